// Tessellation of display-list items: arc conventions, shells with holes and edge visibility, mesh edge
// numbering, and malformed face lists.
#include "gi/GiTessellator.h"

#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

namespace
{
GiDisplayItem Item(GiPrimitive primitive, std::vector<AcGePoint3d> points)
{
    GiDisplayItem item;
    item.primitive = primitive;
    item.points = std::move(points);
    return item;
}

GiShape Shape(const GiDisplayItem& item)
{
    GiShape shape;
    GiTessellate(item, shape);
    return shape;
}
} // namespace

// An arc by centre starts at centre + radius·startVector and turns counter-clockwise about the normal.
TEST(Tessellator, ArcByCentreTurnsCounterClockwiseAboutItsNormal)
{
    GiDisplayItem arc = Item(GiPrimitive::kArc, {{0, 0, 0}});
    arc.radius = 2.0;
    arc.normal = AcGeVector3d::kZAxis;
    arc.direction = AcGeVector3d(5, 0, 0); // only its direction counts
    arc.sweepAngle = std::numbers::pi / 2;
    GiShape shape = Shape(arc);
    ASSERT_EQ(shape.lines.size(), 1u);
    EXPECT_TRUE(shape.lines[0].front().isEqualTo(AcGePoint3d(2, 0, 0)));
    EXPECT_TRUE(shape.lines[0].back().isEqualTo(AcGePoint3d(0, 2, 0)));
    EXPECT_GE(shape.lines[0].size(), 19u); // chords of at most 5 degrees

    arc.normal = -AcGeVector3d::kZAxis;
    shape = Shape(arc);
    EXPECT_TRUE(shape.lines[0].back().isEqualTo(AcGePoint3d(0, -2, 0)));

    arc.arcType = kAcGiArcSector;
    shape = Shape(arc);
    EXPECT_TRUE(shape.lines[0].rbegin()[1].isEqualTo(AcGePoint3d(0, 0, 0)))
        << "a sector closes through the centre";
}

// A three-point arc runs from its start through its middle point to its end.
TEST(Tessellator, ThreePointArcPassesItsMiddlePoint)
{
    const GiShape shape = Shape(Item(GiPrimitive::kArc3P, {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}}));
    ASSERT_EQ(shape.lines.size(), 1u);
    const auto& run = shape.lines[0];
    EXPECT_TRUE(run.front().isEqualTo(AcGePoint3d(1, 0, 0)));
    EXPECT_TRUE(run.back().isEqualTo(AcGePoint3d(-1, 0, 0)));
    EXPECT_LT(run[run.size() / 2].distanceTo(AcGePoint3d(0, -1, 0)), 1e-9);
    EXPECT_TRUE(Shape(Item(GiPrimitive::kArc3P, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}})).lines.empty())
        << "collinear points make no arc";
}

// An arc through three points whose sweep is a whole number of chord angles (a right angle, half of one, a
// half turn) takes that many chords wherever it lies, however large and however turned: the sweep found
// from the points comes out a hair over or under, and the same arc drawn at another scale (a part of the
// other unit system) must not gain a chord by that.
TEST(Tessellator, ThreePointArcOfWholeChordsKeepsItsChordCount)
{
    const struct
    {
        double sweepDegrees;
        std::size_t points;
    } sweeps[] = {{90, 19}, {45, 10}, {180, 37}};
    constexpr double kDegree = std::numbers::pi / 180;
    for (const auto& sweep : sweeps)
        for (const double radius : {1.0, 0.3937007874015748, 16.0, 25.4, 406.4})
            for (const double centre : {0.0, 12.3, 60000.0})
                for (const double startDegrees : {0.0, 15.0, 30.0, 45.0, 90.0, 135.0, 200.0, 330.0})
                {
                    const auto at = [&](double degrees)
                    {
                        const double a = degrees * kDegree;
                        return AcGePoint3d(centre + radius * std::cos(a), centre + radius * std::sin(a), 5);
                    };
                    const GiShape shape = Shape(Item(
                        GiPrimitive::kArc3P, {at(startDegrees), at(startDegrees + sweep.sweepDegrees / 2),
                                              at(startDegrees + sweep.sweepDegrees)}));
                    ASSERT_EQ(shape.lines.size(), 1u);
                    EXPECT_EQ(shape.lines[0].size(), sweep.points)
                        << sweep.sweepDegrees << " degrees of radius " << radius << " about " << centre
                        << " from " << startDegrees;
                }
}

TEST(Tessellator, ItemsAreShownInWorldCoordinates)
{
    GiDisplayItem circle = Item(GiPrimitive::kCircle, {{0, 0, 0}});
    circle.radius = 1.0;
    circle.modelToWorld = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 7));
    const GiShape shape = Shape(circle);
    ASSERT_EQ(shape.lines.size(), 1u);
    for (const AcGePoint3d& p : shape.lines[0])
        EXPECT_NEAR(p.z, 7.0, 1e-12);
    EXPECT_TRUE(shape.lines[0].front().isEqualTo(shape.lines[0].back()));
}

// A negative count adds a hole to the face before it; edge k of the face list is shown only when its
// visibility byte is 1 (visible).
TEST(Tessellator, ShellHolesAndEdgeVisibility)
{
    GiDisplayItem shell =
        Item(GiPrimitive::kShell,
             {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}});
    shell.faceList = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
    shell.edgeVisibility = {1, 0, 2, 1, 1, 1, 1, 0};
    const GiShape shape = Shape(shell);
    ASSERT_EQ(shape.faces.size(), 1u);
    EXPECT_EQ(shape.faces[0].loops.size(), 2u);
    EXPECT_EQ(shape.lines.size(), 5u);
}

TEST(Tessellator, MalformedShellFaceListsDrawOnlyTheWellFormedLoops)
{
    const struct
    {
        std::vector<Adesk::Int32> faceList;
        std::size_t faces;
    } cases[] = {
        {{3, 0, 1, 2, 3, 0, 1}, 1},    // second loop runs past the end
        {{3, 0, 1, 9, 3, 0, 1, 2}, 1}, // index outside the vertex list skips that loop
        {{3, 0, -1, 2}, 0},            // negative index
        {{INT_MIN, 0, 1, 2}, 0},       // the most negative count
        {{INT_MAX}, 0},
        {{0, 3, 0, 1, 2}, 1}, // an empty loop is skipped
    };
    for (const auto& c : cases)
    {
        GiDisplayItem shell = Item(GiPrimitive::kShell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        shell.faceList = c.faceList;
        EXPECT_EQ(Shape(shell).faces.size(), c.faces) << c.faceList.size();
    }
}

// Mesh edges are numbered along the rows first (rows × (columns − 1)), then across.
TEST(Tessellator, MeshEdgesAreNumberedRowsFirst)
{
    GiDisplayItem mesh = Item(GiPrimitive::kMesh, {});
    mesh.rows = 2;
    mesh.columns = 3;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            mesh.points.emplace_back(c, r, 0);
    // 4 row edges, then 3 column edges: show only the first column edge.
    mesh.edgeVisibility = {0, 0, 0, 0, 1, 0, 0};
    GiShape shape = Shape(mesh);
    EXPECT_EQ(shape.faces.size(), 2u);
    ASSERT_EQ(shape.lines.size(), 1u);
    EXPECT_TRUE(shape.lines[0][0].isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(shape.lines[0][1].isEqualTo(AcGePoint3d(0, 1, 0)));

    mesh.points.pop_back();
    EXPECT_TRUE(Shape(mesh).faces.empty()) << "a vertex count other than rows × columns draws nothing";
}
