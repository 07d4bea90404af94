// Explode capture: lines, 3D faces and regions made from what is drawn, under the model-transform stack; the
// entities outlive the draw object and belong to the caller.
#include "capture/ExplodeViewportDraw.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbFace.h"
#include "db/AcDbLine.h"
#include "gi/AcGiEdgeData.h"
#include "rx/AcRxClass.h"

#include "CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
// Takes the entities a capture made and deletes them with the test.
class Made
{
public:
    explicit Made(ExplodeViewportDraw& draw)
    {
        for (AcDbEntity* entity : draw.m_entities)
            m_entities.emplace_back(entity);
        draw.m_entities.removeAll();
    }
    size_t Count(AcRxClass* type) const
    {
        size_t count = 0;
        for (const auto& entity : m_entities)
            count += entity->isA() == type ? 1 : 0;
        return count;
    }
    size_t Size() const { return m_entities.size(); }
    template <class T> const T* At(size_t i) const { return static_cast<const T*>(m_entities[i].get()); }

private:
    std::vector<std::unique_ptr<AcDbEntity>> m_entities;
};

const AcGePoint3d kSquare[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
} // namespace

TEST(ExplodeCapture, PolylinesAndPolygonsBecomeLines)
{
    const AcGePoint3d closedTriangle[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    const AcGePoint3d closedTwoPoints[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    struct Case
    {
        bool polygon;
        const AcGePoint3d* points;
        Adesk::UInt32 count;
        size_t lines;
    };
    const Case cases[] = {{false, kSquare, 4, 3},
                          {true, kSquare, 4, 4},
                          {true, closedTriangle, 4, 3},
                          {true, closedTwoPoints, 3, 0},
                          {false, kSquare, 1, 0}};
    for (const Case& c : cases)
    {
        ExplodeViewportDraw draw(nullptr, AcGeVector3d::kZAxis);
        if (c.polygon)
            draw.geometry().polygon(c.count, c.points);
        else
            draw.geometry().polyline(c.count, c.points);
        Made made(draw);
        EXPECT_EQ(made.Count(AcDbLine::desc()), c.lines)
            << (c.polygon ? "polygon of " : "polyline of ") << c.count;
    }
    ExplodeViewportDraw draw(nullptr, AcGeVector3d::kZAxis);
    draw.geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
    draw.geometry().circularArc(kSquare[0], kSquare[1], kSquare[2]);
    EXPECT_TRUE(draw.m_entities.isEmpty()) << "a circle and an arc give nothing";
}

// A 3 x 4 mesh gives six faces column by column; invisible edge entries and entries past the edge count
// make face edges invisible.
TEST(ExplodeCapture, MeshCellsBecomeFacesColumnByColumn)
{
    std::vector<AcGePoint3d> grid;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            grid.emplace_back(column, row, 0);
    std::vector<Adesk::UInt8> visibility(17, 1);
    visibility[0] = 0; // the first row edge of cell (0, 0)
    AcGiEdgeData edgeData;
    edgeData.setVisibility(visibility.data());
    ExplodeViewportDraw draw(nullptr, AcGeVector3d::kZAxis);
    draw.geometry().mesh(3, 4, grid.data(), &edgeData);
    Made made(draw);
    ASSERT_EQ(made.Count(AcDbFace::desc()), 6u);
    const auto corner = [&](size_t face, Adesk::UInt16 i)
    {
        AcGePoint3d point;
        made.At<AcDbFace>(face)->getVertexAt(i, point);
        return point;
    };
    EXPECT_TRUE(corner(0, 2).isEqualTo(grid[5]));
    EXPECT_TRUE(corner(1, 0).isEqualTo(grid[4]));
    EXPECT_TRUE(corner(1, 2).isEqualTo(grid[9]));
    EXPECT_TRUE(corner(2, 0).isEqualTo(grid[1])) << "the third face starts column 1";
    Adesk::Boolean visible = Adesk::kTrue;
    made.At<AcDbFace>(0)->isEdgeVisibleAt(0, visible);
    EXPECT_FALSE(visible);
    made.At<AcDbFace>(0)->isEdgeVisibleAt(2, visible);
    EXPECT_TRUE(visible);
}

// One listed quadrilateral gives a 3D face; any other single face, and every loop of a longer list (hole
// loops too), gives regions; a loop with two equal consecutive corners gives nothing.
TEST(ExplodeCapture, ShellsBecomeFacesOrRegions)
{
    const AcGePoint3d points[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 6, 0}, {0, 4, 0}, {2, 2, 0}};
    const Adesk::Int32 quad[] = {4, 0, 1, 2, 3};
    const Adesk::Int32 pentagon[] = {5, 1, 2, 3, 4, 0};
    const Adesk::Int32 pentagonInOrder[] = {5, 0, 1, 2, 3, 4};
    const Adesk::Int32 twoLoops[] = {3, 0, 1, 2, -3, 3, 4, 5};
    const Adesk::Int32 degenerate[] = {4, 0, 1, 1, 2};
    struct Case
    {
        Adesk::UInt32 vertices;
        const Adesk::Int32* faceList;
        Adesk::UInt32 size;
        size_t faces;
        size_t regions;
    };
    const Case cases[] = {
        {4, quad, 5, 1, 0},     {5, pentagonInOrder, 6, 0, 1}, {5, pentagon, 6, 0, 1},
        {6, twoLoops, 8, 0, 2}, {3, degenerate, 5, 0, 0},
    };
    for (const Case& c : cases)
    {
        ExplodeViewportDraw draw(nullptr, AcGeVector3d::kZAxis);
        draw.geometry().shell(c.vertices, points, c.size, c.faceList);
        Made made(draw);
        EXPECT_EQ(made.Count(AcDbFace::desc()), c.faces) << c.size;
        EXPECT_EQ(made.Count(AcDbRegion::desc()), c.regions) << c.size;
        EXPECT_EQ(made.Size(), c.faces + c.regions) << "no temporary line is left behind";
    }
}

// Lines carry A·B·p after pushes A then B, also for a nested drawable's world draw; the entities stay alive
// after the draw object is gone and take the layer and colour of the traits (colour by layer).
TEST(ExplodeCapture, StackAppliesAndEntitiesOutliveTheDraw)
{
    const AcGeMatrix3d A = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0));
    const AcGeMatrix3d B = AcGeMatrix3d::rotation(AcGe::kPi / 2, AcGeVector3d::kZAxis);
    TestDrawable nested;
    nested.world = [&](AcGiWorldDraw* wd)
    {
        AcGeMatrix3d query = A;
        wd->geometry().getModelToWorldTransform(query);
        EXPECT_TRUE(query.isEqualTo(AcGeMatrix3d::kIdentity));
        wd->geometry().polyline(2, kSquare);
        return true;
    };
    AcArray<AcDbEntity*> kept;
    {
        ExplodeViewportDraw draw(nullptr, AcGeVector3d(1, 1, 1));
        EXPECT_EQ(draw.regenType(), kAcGiHideOrShadeCommand);
        EXPECT_TRUE(draw.viewport().viewDir().isEqualTo(AcGeVector3d(1, 1, 1)));
        draw.geometry().pushModelTransform(A);
        draw.geometry().pushModelTransform(B);
        draw.geometry().polyline(2, kSquare);
        draw.geometry().draw(&nested);
        kept = draw.m_entities;
    }
    ASSERT_EQ(kept.length(), 2);
    for (AcDbEntity* entity : kept)
    {
        const auto* line = AcDbLine::cast(entity);
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->endPoint().isEqualTo(A * (B * kSquare[1])));
        EXPECT_EQ(line->colorIndex(), 256);
        delete entity;
    }
}

// A drawing that throws part-way through an explode leaves nothing behind (what it made is deleted, which
// the leak check sees) and answers a failure; one that draws through gives its entities to the caller.
TEST(ExplodeCapture, ExplodeDrawableKeepsNothingOfAFailedDrawing)
{
    TestDrawable failing;
    failing.viewport = [](AcGiViewportDraw* vd)
    {
        vd->geometry().polyline(3, kSquare);
        throw std::runtime_error("fails part-way");
    };
    AcDbVoidPtrArray set;
    EXPECT_EQ(ExplodeViewportDraw::ExplodeDrawable(&failing, nullptr, AcGeVector3d::kZAxis, set),
              Acad::eGeneralModelingFailure);
    EXPECT_TRUE(set.isEmpty());

    TestDrawable drawing;
    drawing.viewport = [](AcGiViewportDraw* vd) { vd->geometry().polyline(3, kSquare); };
    ASSERT_EQ(ExplodeViewportDraw::ExplodeDrawable(&drawing, nullptr, AcGeVector3d::kZAxis, set), Acad::eOk);
    ASSERT_EQ(set.length(), 2);
    for (void* entity : set)
        delete static_cast<AcDbEntity*>(entity);
}
