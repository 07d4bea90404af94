// Silhouette classification of shell edges, alone and through GeomHelper::DrawShell: folded and flat
// neighbours, vertices in the edge's view plane, preset visibility values and broken input.
#include "GeometryTestSupport.h"

#include "geometry/ShellEdgeVisibility.h"
#include "gi/AcGiEdgeData.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace
{
// Two triangles sharing the edge 0-1 along X; where the fourth vertex lies decides the fold.
std::vector<AcGePoint3d> TwoTriangles(const AcGePoint3d& fourth)
{
    return {{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, fourth};
}

// Faces 0-1-2 (edges 0, 1, 2) and 1-0-3 (edges 3, 4, 5): edges 0 and 3 are the two occurrences of the shared
// edge.
const std::vector<int> kFaces = {3, 0, 1, 2, 3, 1, 0, 3};
const AcGePoint3d kFlat(0.5, -1, 0);
const AcGePoint3d kFolded(0.5, 1, 1);
const AcGePoint3d kInViewPlane(0.5, 0, 1);

std::vector<Adesk::UInt8> Classify(const std::vector<AcGePoint3d>& vertices,
                                   std::vector<Adesk::UInt8> visibility, const AcGeVector3d* view,
                                   const std::vector<int>& faces = kFaces)
{
    ShellEdgeVisibility::TransformVertices(static_cast<unsigned int>(vertices.size()), vertices.data(),
                                           nullptr);
    ShellEdgeVisibility classifier(view, visibility.data());
    classifier.AddFaces(static_cast<int>(faces.size()), faces.data());
    classifier.ClassifyEdges();
    return visibility;
}

TEST(ShellEdgeVisibilityTest, SharedEdgeFirstOccurrenceByFold)
{
    const AcGeVector3d view = AcGeVector3d::kZAxis;
    const struct
    {
        const char* name;
        AcGePoint3d fourth;
        std::vector<Adesk::UInt8> before;
        std::vector<Adesk::UInt8> after;
    } cases[] = {
        {"preset 1 never changes", kFlat, {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
        {"boundary edges and the second occurrence keep theirs",
         kFlat,
         {0, 2, 2, 2, 0, 0},
         {0, 2, 2, 2, 0, 0}},
        {"folded: silhouette", kFolded, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
        {"in the view plane: drawn", kInViewPlane, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
        {"preset 2 on an inner edge becomes 0", kFolded, {2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"flat: hidden", kFlat, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Classify(TwoTriangles(c.fourth), c.before, &view), c.after) << c.name;

    // An entry already visible is never recorded; the other occurrence of its edge is then classified.
    EXPECT_EQ(Classify(TwoTriangles(kFlat), {1, 0, 0, 1, 0, 0}, &view),
              (std::vector<Adesk::UInt8>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(Classify(TwoTriangles(kFlat), {1, 0, 0, 2, 0, 0}, &view),
              (std::vector<Adesk::UInt8>{1, 0, 0, 0, 0, 0}));
}

// A face with no extent across an edge (its other corners on the edge's line, as where a fan collapses onto
// one point) and an edge with no length against its faces show nothing of a fold: a flat fan seen from any
// side but edge-on keeps its hidden edges hidden, however small or large it is drawn. A face whose first
// other corner lies nearly on the edge (1e-8 off it) shows the fold by its farthest corner instead.
TEST(ShellEdgeVisibilityTest, FacesWithoutExtentMakeNoEdgeVisible)
{
    const struct
    {
        const char* name;
        std::vector<AcGePoint3d> vertices;
        std::vector<int> faces;
    } cases[] = {
        // A fan about 0 whose points 2 and 3 coincide: the middle triangle has no extent.
        {"collapsed fan",
         {{0, 0, 0}, {2, -1, 0}, {2, 0.5, 0}, {2, 0.5, 0}, {2, 2, 0}},
         {3, 0, 1, 2, 3, 0, 2, 3, 3, 0, 3, 4}},
        // Every point of the middle of the fan on one: two triangles of no extent between real ones.
        {"fan collapsed onto one point",
         {{0, 0, 0}, {2, -1, 0}, {2, 0.5, 0}, {2, 0.5, 0}, {2, 0.5, 0}, {2, 2, 0}},
         {3, 0, 1, 2, 3, 0, 2, 3, 3, 0, 3, 4, 3, 0, 4, 5}},
        // A quadrilateral whose second and third corners lie 1e-8 apart beside a triangle: the shared edge
        // 0-1 is seen through the quadrilateral's far corner.
        {"nearly coincident corners",
         {{0, 0, 0}, {1, 0.2, 0}, {1, 0.20000001, 0}, {0, 1, 0}, {0.5, -1, 0}},
         {4, 0, 1, 2, 3, 3, 1, 0, 4}},
        // An edge 1e-8 long between two real faces.
        {"edge of no length", {{0, 0, 0}, {0, 1e-8, 0}, {1, 0, 0}, {-1, 0, 0}}, {3, 0, 1, 2, 3, 1, 0, 3}},
    };
    for (const auto& c : cases)
    {
        for (const double scale : {1.0, 1e-3, 25.4, 1e5})
        {
            std::vector<AcGePoint3d> vertices;
            for (const AcGePoint3d& p : c.vertices)
                vertices.push_back(AcGePoint3d(p.x * scale, p.y * scale, p.z * scale));
            std::size_t edges = 0;
            for (std::size_t f = 0; f < c.faces.size(); f += static_cast<std::size_t>(c.faces[f]) + 1)
                edges += static_cast<std::size_t>(c.faces[f]);
            for (int k = 0; k < 24; ++k)
            {
                for (const double up : {-0.8, -0.3, 0.2, 0.9})
                {
                    const double turn = k * std::numbers::pi / 12.0;
                    const AcGeVector3d view(std::cos(turn), std::sin(turn), up);
                    const std::vector<Adesk::UInt8> classified =
                        Classify(vertices, std::vector<Adesk::UInt8>(edges, 0), &view, c.faces);
                    EXPECT_EQ(std::count(classified.begin(), classified.end(), 1), 0)
                        << c.name << ", scale " << scale << ", view " << turn << ' ' << up;
                }
            }
        }
    }
    // A fold still shows across a face without extent listed between the two that fold: the next face that
    // shares the edge stands in for it.
    const std::vector<AcGePoint3d> folded = {{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, kFolded, {0.5, 0, 0}};
    const AcGeVector3d view = AcGeVector3d::kZAxis;
    const std::vector<int> faces = {3, 0, 1, 2, 3, 1, 0, 4, 3, 1, 0, 3};
    EXPECT_EQ(Classify(folded, std::vector<Adesk::UInt8>(9, 0), &view, faces)[0], 1);
    const std::vector<AcGePoint3d> flat = {{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, kFlat, {0.5, 0, 0}};
    EXPECT_EQ(Classify(flat, std::vector<Adesk::UInt8>(9, 0), &view, faces)[0], 0);
}

TEST(ShellEdgeVisibilityTest, NothingWithoutViewOrVisibility)
{
    EXPECT_EQ(Classify(TwoTriangles(kFolded), {2, 2, 0, 2, 0, 0}, nullptr),
              (std::vector<Adesk::UInt8>{2, 2, 0, 2, 0, 0}));
    const AcGeVector3d view = AcGeVector3d::kZAxis;
    ShellEdgeVisibility classifier(&view, nullptr);
    classifier.AddFaces(static_cast<int>(kFaces.size()), kFaces.data());
    classifier.ClassifyEdges();
    EXPECT_TRUE(classifier.Records().isEmpty());
}

TEST(ShellEdgeVisibilityTest, RecordsHoldBothOppositeVertices)
{
    std::vector<Adesk::UInt8> visibility(6, 0);
    const AcGeVector3d view = AcGeVector3d::kZAxis;
    ShellEdgeVisibility classifier(&view, visibility.data());
    classifier.AddFaces(static_cast<int>(kFaces.size()), kFaces.data());
    // Five distinct edges; the shared one recorded once, from its first occurrence.
    ASSERT_EQ(classifier.Records().length(), 5);
    const ShellEdgeVisibility::EdgeRecord& shared = classifier.Records()[0];
    EXPECT_EQ(shared.edge, 0);
    EXPECT_EQ(shared.ownOpposite, 2);
    EXPECT_EQ(shared.neighbourOpposite, 3);
    EXPECT_EQ(classifier.Records()[1].neighbourOpposite, -1);
}

TEST(ShellEdgeVisibilityTest, BrokenFaceListsAreSafe)
{
    const AcGeVector3d view = AcGeVector3d::kZAxis;
    // A count past the end stops the walk; an index past the vertices leaves its entry alone.
    EXPECT_EQ(Classify(TwoTriangles(kFolded), {0, 0, 0, 0, 0, 0}, &view, {3, 0, 1, 2, 9, 1, 0}),
              (std::vector<Adesk::UInt8>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Classify(TwoTriangles(kFolded), {0, 0, 0, 0, 0, 0}, &view, {3, 0, 1, 2, 3, 1, 0, 42}),
              (std::vector<Adesk::UInt8>{0, 0, 0, 0, 0, 0}));
    // A hole loop is stepped over with its indices.
    EXPECT_EQ(Classify(TwoTriangles(kFolded), {0, 0, 0, 0, 0, 0, 0, 0, 0}, &view,
                       {3, 0, 1, 2, -3, 0, 1, 2, 3, 1, 0, 3}),
              (std::vector<Adesk::UInt8>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ShellEdgeVisibilityTest, TriangulatedGridFoldedAlongItsMiddle)
{
    // An n x n grid of squares, each split into two triangles, folded into a ridge along x = n / 2.
    const int n = 40;
    std::vector<AcGePoint3d> vertices;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            vertices.emplace_back(i, j, -std::abs(i - n / 2.0));
    std::vector<int> faces;
    const auto at = [n](int i, int j) { return j * (n + 1) + i; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            faces.insert(faces.end(), {3, at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            faces.insert(faces.end(), {3, at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    const std::size_t edges = static_cast<std::size_t>(n) * n * 6;
    const AcGeVector3d fromAbove = AcGeVector3d::kZAxis;
    // Seen from above no faces overlap, not even across the ridge: every inner edge is hidden.
    std::size_t visible = 0;
    for (const Adesk::UInt8 entry :
         Classify(vertices, std::vector<Adesk::UInt8>(edges, 0), &fromAbove, faces))
        visible += entry == 1 ? 1 : 0;
    EXPECT_EQ(visible, 0u);
    // Preset silhouettes: boundary edges (4n) keep theirs, and so does the second occurrence of every inner
    // edge.
    std::size_t kept = 0;
    for (const Adesk::UInt8 entry :
         Classify(vertices, std::vector<Adesk::UInt8>(edges, 2), &fromAbove, faces))
        kept += entry == 2 ? 1 : 0;
    const std::size_t inner = edges / 2 - 2 * static_cast<std::size_t>(n);
    EXPECT_EQ(kept, 4u * n + inner);

    // Seen along the ridge (Y) both slopes are edge-on: their edges are drawn.
    const AcGeVector3d alongRidge = AcGeVector3d::kYAxis;
    const std::vector<Adesk::UInt8> side =
        Classify(vertices, std::vector<Adesk::UInt8>(edges, 0), &alongRidge, faces);
    std::size_t drawn = 0;
    for (const Adesk::UInt8 entry : side)
        drawn += entry == 1 ? 1 : 0;
    EXPECT_EQ(drawn, inner);
}

TEST(ShellEdgeVisibilityTest, DrawShellClassifiesInPlaceOnlyWhenAsked)
{
    RecordingContext context;
    const std::vector<AcGePoint3d> vertices = TwoTriangles(kFolded);
    std::vector<Adesk::UInt8> visibility(6, 0);
    AcGiEdgeData edges;
    edges.setVisibility(visibility.data());
    const AcGeVector3d view = AcGeVector3d::kZAxis;
    GeomHelper::DrawShell(context.Draw(), AcGeMatrix3d::kIdentity, 4, vertices.data(), 8, kFaces.data(),
                          &edges, nullptr, nullptr, nullptr, true, false, &view, nullptr);
    EXPECT_EQ(visibility[0], 0);
    GeomHelper::DrawShell(context.Draw(), AcGeMatrix3d::kIdentity, 4, vertices.data(), 8, kFaces.data(),
                          &edges, nullptr, nullptr, nullptr, true, true, &view, nullptr);
    EXPECT_EQ(visibility[0], 1);
    ASSERT_EQ(context.List().size(), 2u);
    EXPECT_EQ(context.List()[1].edgeVisibility[0], 1);

    // The world matrix takes the drawn vertices into the view's space: a flat pair standing in the XZ plane
    // is seen edge-on along Z (drawn); turned a quarter about X it lies flat (hidden).
    const std::vector<AcGePoint3d> standing = {{0, 0, 0}, {1, 0, 0}, {0.5, 0, 1}, {0.5, 0, -1}};
    const AcGeMatrix3d quarter = AcGeMatrix3d::rotation(-std::numbers::pi / 2, AcGeVector3d::kXAxis);
    for (const auto& [matrix, expected] : {std::pair<const AcGeMatrix3d*, int>{nullptr, 1}, {&quarter, 0}})
    {
        std::fill(visibility.begin(), visibility.end(), 0);
        GeomHelper::DrawShell(context.Draw(), AcGeMatrix3d::kIdentity, 4, standing.data(), 8, kFaces.data(),
                              &edges, nullptr, nullptr, nullptr, true, true, &view, matrix);
        EXPECT_EQ(visibility[0], expected);
    }
}
} // namespace
