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
