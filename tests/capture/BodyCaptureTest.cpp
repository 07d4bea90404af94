// Body capture: polygons fanned into faces, shells face by face (holes skipped, a bad index stopping the
// shell), the model-transform stack, nested drawables, and the fixed answers a drawing code sees.
#include "capture/BodyViewportDraw.h"
#include "db/AcDbDatabase.h"
#include "gi/AcGiEdgeData.h"
#include "modeler/AModeler.h"
#include "rx/AcRxClass.h"

#include "CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<AcGePoint3d> FacePoints(const AModeler::Body& body, int face)
{
    std::vector<AcGePoint3d> points;
    for (const AModeler::Point3d& point : body.face(face)->points())
        points.push_back(point.toAcGe());
    return points;
}

const AcGePoint3d kSquare[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
} // namespace

// A polygon is fanned from its first point; a closing point that repeats the first is dropped first.
TEST(BodyCapture, PolygonsAreFannedFromTheirFirstPoint)
{
    struct Case
    {
        std::vector<AcGePoint3d> points;
        int faces;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, 1},
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 0},
        {{{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 2, 0}, {-1, 1, 0}}, 3},
        {{{0, 0, 0}, {1, 0, 0}}, 0},
    };
    for (const Case& c : cases)
    {
        AModeler::Body body;
        BodyViewportDraw draw(&body, nullptr);
        EXPECT_FALSE(draw.geometry().polygon(static_cast<Adesk::UInt32>(c.points.size()), c.points.data()));
        ASSERT_EQ(body.faceCount(), c.faces) << c.points.size() << " points";
        for (int i = 0; i < c.faces; ++i)
        {
            const std::vector<AcGePoint3d> face = FacePoints(body, i);
            ASSERT_EQ(face.size(), 3u);
            EXPECT_TRUE(face[0].isEqualTo(c.points[0]));
            EXPECT_TRUE(face[1].isEqualTo(c.points[i + 1]));
            EXPECT_TRUE(face[2].isEqualTo(c.points[i + 2]));
        }
    }
}

// A face, a hole loop and a face give two faces in their drawn order; the hole is skipped, not cut.
TEST(BodyCapture, ShellFacesKeepTheirOrderAndHolesAreSkipped)
{
    const AcGePoint3d vertices[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0},
                                    {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {9, 9, 0}};
    const Adesk::Int32 faceList[] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7, 3, 1, 8, 2};
    AModeler::Body body;
    BodyViewportDraw draw(&body, nullptr);
    draw.rawGeometry()->shell(9, vertices, 14, faceList, nullptr, nullptr, nullptr, nullptr, true);
    ASSERT_EQ(body.faceCount(), 2);
    EXPECT_EQ(body.face(0)->vertexCount(), 4);
    EXPECT_TRUE(FacePoints(body, 0)[1].isEqualTo(vertices[1]));
    ASSERT_EQ(body.face(1)->vertexCount(), 3);
    EXPECT_TRUE(FacePoints(body, 1)[1].isEqualTo(vertices[8]));
}

// A face naming a vertex outside the list, or running past the end of the list, ends that shell's capture:
// nothing is read out of range and the faces before it stay.
TEST(BodyCapture, MalformedShellFaceStopsTheShell)
{
    const Adesk::Int32 badIndex[] = {3, 0, 1, 2, 3, 0, 1, 9, 3, 1, 2, 3};
    const Adesk::Int32 shortList[] = {3, 0, 1, 2, 4, 0, 1};
    const Adesk::Int32 hugeCount[] = {3, 0, 1, 2, 2147483647, 0};
    struct Case
    {
        const Adesk::Int32* faceList;
        Adesk::UInt32 size;
    };
    for (const Case& c : {Case{badIndex, 12}, Case{shortList, 7}, Case{hugeCount, 6}})
    {
        AModeler::Body body;
        BodyViewportDraw draw(&body, nullptr);
        draw.rawGeometry()->shell(4, kSquare, c.size, c.faceList, nullptr, nullptr, nullptr, nullptr, true);
        EXPECT_EQ(body.faceCount(), 1) << c.size;
    }
}

// The current transform is the product of the pushes in push order; a pop of an empty stack is ignored and
// a normal-vector push records nothing (its pop takes off the matrix pushed before it).
TEST(BodyCapture, ModelTransformStackCarriesTheFaces)
{
    const AcGeMatrix3d A = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
    const AcGeMatrix3d B = AcGeMatrix3d::rotation(AcGe::kPi / 2, AcGeVector3d::kZAxis);
    const Adesk::Int32 faceList[] = {4, 0, 1, 2, 3};
    const AcGePoint3d p = kSquare[1];

    AModeler::Body body;
    BodyViewportDraw draw(&body, nullptr);
    AcGiViewportGeometry& geometry = draw.geometry();
    EXPECT_TRUE(geometry.popModelTransform()) << "a pop of the empty stack answers true";
    geometry.pushModelTransform(A);
    geometry.pushModelTransform(B);
    geometry.shell(4, kSquare, 5, faceList, nullptr, nullptr, nullptr, nullptr, true);
    geometry.popModelTransform();
    geometry.shell(4, kSquare, 5, faceList, nullptr, nullptr, nullptr, nullptr, true);
    geometry.pushModelTransform(AcGeVector3d::kXAxis);
    geometry.popModelTransform();
    geometry.shell(4, kSquare, 5, faceList, nullptr, nullptr, nullptr, nullptr, true);
    ASSERT_EQ(body.faceCount(), 3);
    EXPECT_TRUE(FacePoints(body, 0)[1].isEqualTo(A * (B * p)));
    EXPECT_TRUE(FacePoints(body, 1)[1].isEqualTo(A * p));
    EXPECT_TRUE(FacePoints(body, 2)[1].isEqualTo(p)) << "the normal push took nothing, its pop took A";
    EXPECT_EQ(draw.GetBodyViewportGeometry()->ModelTransformDepth(), 0);
}

// A nested drawable's world draw reaches a world geometry that takes shells but no polygons; the same
// polygon drawn by its viewport draw becomes faces, under the transform in force at the nesting.
TEST(BodyCapture, NestedDrawablesDrawThroughWorldThenViewport)
{
    const AcGeMatrix3d A = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5));
    const Adesk::Int32 faceList[] = {4, 0, 1, 2, 3};
    TestDrawable worldOnly;
    worldOnly.world = [&](AcGiWorldDraw* wd)
    {
        EXPECT_FALSE(wd->geometry().polygon(4, kSquare));
        wd->geometry().shell(4, kSquare, 5, faceList, nullptr, nullptr, nullptr, nullptr, true);
        return true;
    };
    TestDrawable viewportOnly;
    viewportOnly.viewport = [&](AcGiViewportDraw* vd) { vd->geometry().polygon(4, kSquare); };

    AModeler::Body body;
    BodyViewportDraw draw(&body, nullptr);
    draw.geometry().pushModelTransform(A);
    EXPECT_TRUE(draw.geometry().draw(&worldOnly));
    ASSERT_EQ(body.faceCount(), 1) << "the polygon of the world draw is not captured";
    EXPECT_TRUE(FacePoints(body, 0)[0].isEqualTo(A * kSquare[0]));
    EXPECT_TRUE(draw.geometry().draw(&viewportOnly));
    EXPECT_EQ(viewportOnly.worldCalls, 1);
    EXPECT_EQ(viewportOnly.viewportCalls, 1);
    EXPECT_EQ(body.faceCount(), 3);
    EXPECT_TRUE(draw.geometry().draw(nullptr));
}

// What drawing code reads from a body capture: a hide-or-shade regeneration seen along (1, 1, 1), fixed
// traits, and no run-time class of the host's own viewport draw.
TEST(BodyCapture, AnswersAHideOrShadeViewAlongOneOneOne)
{
    AcDbDatabase database(true, true);
    AModeler::Body body;
    BodyViewportDraw draw(&body, &database);
    EXPECT_EQ(draw.regenType(), kAcGiHideOrShadeCommand);
    EXPECT_TRUE(draw.viewport().viewDir().isEqualTo(AcGeVector3d(1, 1, 1)));
    EXPECT_EQ(draw.isA(), nullptr);
    EXPECT_EQ(draw.context()->database(), &database);
    EXPECT_EQ(draw.rawGeometry(), &draw.geometry());
    EXPECT_DOUBLE_EQ(draw.deviation(kAcGiMaxDevForFacet, AcGePoint3d::kOrigin), 1.0);
    EXPECT_EQ(draw.numberOfIsolines(), 3u);
    AcGiSubEntityTraits& traits = draw.subEntityTraits();
    traits.setColor(1);
    traits.setFillType(kAcGiFillNever);
    EXPECT_EQ(traits.color(), 256);
    EXPECT_EQ(traits.fillType(), kAcGiFillAlways);
    EXPECT_EQ(traits.lineWeight(), AcDb::kLnWtByLayer);
    EXPECT_EQ(traits.trueColor().colorMethod(), AcCmEntityColor::kByColor);
    EXPECT_DOUBLE_EQ(traits.thickness(), 1.0);
    EXPECT_TRUE(draw.geometry()
                    .pushPositionTransform(kAcGiScreenPosition, AcGePoint3d(1, 2, 3))
                    .isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_FALSE(draw.geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis));
    EXPECT_EQ(body.faceCount(), 0);

    BodyWorldDraw world(&body, &database);
    EXPECT_EQ(world.regenType(), kAcGiHideOrShadeCommand);
    EXPECT_EQ(world.isA(), AcGiWorldDraw::desc());
    EXPECT_EQ(world.database(), &database);
}

// Without a body nothing is captured and nothing fails.
TEST(BodyCapture, NoBodyCapturesNothing)
{
    const Adesk::Int32 faceList[] = {4, 0, 1, 2, 3};
    BodyViewportDraw draw(nullptr, nullptr);
    EXPECT_FALSE(draw.geometry().polygon(4, kSquare));
    EXPECT_FALSE(draw.geometry().shell(4, kSquare, 5, faceList, nullptr, nullptr, nullptr, nullptr, true));
}

// Corners of one shell a hair apart are one corner, and a face left without area is not captured: the side
// faces between repeated profile points (as an extrusion draws its straight sides), a sliver wall between
// two corners 1e-8 apart (as a wye keeps its crotch points apart), and the caps' repeated corners. A corner
// in the middle of a side is kept with its two faces. The same wherever the shell is placed or scaled.
TEST(BodyCapture, ShellFacesWithoutAreaAreLeftOut)
{
    const AcGePoint3d a(0, 0, 0), b(3, 0, 0), c(3, 2, 0), d(0, 2, 0);
    const AcGeVector3d gap(0, 1e-8, 0);
    struct Case
    {
        const char* name;
        std::vector<AcGePoint3d> profile;
        int sides;
        int capCorners;
    };
    const Case cases[] = {
        {"corners repeated", {a, b, b, c, c, d, d}, 4, 4},
        {"a corner split by a hair", {a, b, b + gap, c, d}, 4, 4},
        {"a corner on a side", {a, b, c, AcGePoint3d(1.5, 2, 0), d}, 5, 5},
    };
    for (const Case& c : cases)
        for (const AcGeMatrix3d& placement : CapturePlacements())
        {
            const ProfileShell shell = ExtrudedProfile(c.profile);
            AModeler::Body body;
            BodyViewportDraw draw(&body, nullptr);
            draw.geometry().pushModelTransform(placement);
            draw.geometry().shell(static_cast<Adesk::UInt32>(shell.vertices.size()), shell.vertices.data(),
                                  static_cast<Adesk::UInt32>(shell.faceList.size()), shell.faceList.data(),
                                  nullptr, nullptr, nullptr, nullptr, true);
            ASSERT_EQ(body.faceCount(), c.sides + 2) << c.name;
            const double scale = placement.scale();
            for (int f = 0; f < body.faceCount(); ++f)
            {
                const std::vector<AcGePoint3d> corners = FacePoints(body, f);
                EXPECT_EQ(static_cast<int>(corners.size()), f < c.sides ? 4 : c.capCorners) << c.name;
                for (std::size_t k = 0; k < corners.size(); ++k)
                    EXPECT_GT(corners[k].distanceTo(corners[(k + 1) % corners.size()]), 0.5 * scale)
                        << c.name;
            }
        }
}

// A fan triangle whose corners lie on one line is left out; the others stay.
TEST(BodyCapture, PolygonFanTrianglesWithoutAreaAreLeftOut)
{
    const AcGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    AModeler::Body body;
    BodyViewportDraw draw(&body, nullptr);
    draw.geometry().polygon(5, points);
    ASSERT_EQ(body.faceCount(), 2);
    EXPECT_TRUE(FacePoints(body, 0)[1].isEqualTo(points[2]));
    EXPECT_TRUE(FacePoints(body, 1)[1].isEqualTo(points[3]));
}
