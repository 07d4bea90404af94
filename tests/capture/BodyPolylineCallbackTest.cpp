// BodyPolylineCallback, GeomHelper::JoinPolylines and PlanePolylineHelper: segment filters and duplicates,
// chains handed back, and a section outline split by a cut.
#include "capture/BodyPolylineCallback.h"
#include "capture/PlanePolylineHelper.h"
#include "geometry/GeomHelper.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/GiRecordingDraw.h"
#include "modeler/AModeler.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Chain = AcArray<AcGePoint3d>;
using Chains = AcArray<Chain>;

// Feeds one polyline to the callback the way the modeler reports it: a point array and a parallel
// bulge array of the same length. Both arrays are locals, so the pointers are valid only during
// the call. A closed outline is marked by the flag, not by repeating its first point.
void Report(BodyPolylineCallback& callback, std::vector<AcGePoint3d> points, bool closed = false,
            bool visible = true)
{
    std::vector<AModeler::Point3d> modelerPoints;
    for (const AcGePoint3d& point : points)
        modelerPoints.emplace_back(point);
    // A zero bulge is a straight segment, so there must be one entry per point even though no test
    // here uses arcs.
    std::vector<double> bulges(points.size(), 0.0);
    callback.outputPolyline(nullptr, modelerPoints.data(), bulges.data(), static_cast<int>(points.size()),
                            closed, visible);
}

Chain MakeChain(std::initializer_list<AcGePoint3d> points)
{
    Chain chain;
    for (const AcGePoint3d& point : points)
        chain.append(point);
    return chain;
}

const bool kNoFlatten = false;
} // namespace

TEST(BodyPolylineCallback, ClosedPolylinesAndDuplicates)
{
    BodyPolylineCallback callback(nullptr, nullptr, nullptr, nullptr, nullptr, kNoFlatten, nullptr);
    const std::vector<AcGePoint3d> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Closing adds the side from the last point back to the first, so four points give four
    // segments; left open they would give three.
    Report(callback, square, true);
    EXPECT_EQ(callback.Segments().length(), 4);
    Report(callback, square, true);
    // This is the square's bottom side run backwards with one end 0.00005 off, so the comparison
    // must ignore direction and allow a small tolerance.
    Report(callback, {{1, 0.00005, 0}, {0, 0, 0}});
    Report(callback, {{5, 5, 5}, {6, 6, 6}}, false, false);
    // A single point spans no segment, so nothing may be added.
    Report(callback, {{5, 5, 5}});
    EXPECT_EQ(callback.Segments().length(), 4) << "repeats, reversed near-repeats, hidden and short lines";
}

TEST(BodyPolylineCallback, PlaneFiltersAndFlattening)
{
    const AcGePlane ground(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    BodyPolylineCallback onPlane(nullptr, nullptr, nullptr, &ground, nullptr, kNoFlatten, nullptr);
    // The far end is 0.002 off the plane in this line and 0.0005 in the next; only one may stay,
    // which puts the tolerance between the two.
    Report(onPlane, {{0, 0, 0}, {1, 0, 0.002}});
    Report(onPlane, {{0, 0, 0}, {1, 0, 0.0005}});
    EXPECT_EQ(onPlane.Segments().length(), 1);

    BodyPolylineCallback front(nullptr, nullptr, nullptr, nullptr, &ground, kNoFlatten, nullptr);
    // This segment crosses from z = -1 to z = 1, while the next starts on the plane and rises from
    // it. Touching the plane does not disqualify a segment, but reaching behind it does.
    Report(front, {{0, 0, -1}, {1, 0, 1}});
    Report(front, {{0, 0, 0}, {1, 0, 1}});
    EXPECT_EQ(front.Segments().length(), 1);

    const bool flatten = true;
    BodyPolylineCallback flat(nullptr, nullptr, nullptr, nullptr, nullptr, flatten, nullptr);
    Report(flat, {{0, 0, 1}, {1, 0, 1}});
    // At z = 1 and z = 2 these are different segments; both become the same one at z = 0, so
    // duplicates have to be looked for after flattening.
    Report(flat, {{0, 0, 2}, {1, 0, 2}});
    ASSERT_EQ(flat.Segments().length(), 1);
    EXPECT_EQ(flat.Segments()[0][0].z, 0.0);
}

// Segments touching the inside of a body are dropped; an on-boundary body keeps only its boundary.
TEST(BodyPolylineCallback, BodyFilters)
{
    AModeler::Body cube = AModeler::Body::box(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(2, 2, 2));
    BodyPolylineCallback inside(&cube, nullptr, nullptr, nullptr, nullptr, kNoFlatten, nullptr);
    // Both ends lie outside the cube and only the middle runs through it, so testing end points
    // alone would keep this segment.
    Report(inside, {{-1, 1, 1}, {3, 1, 1}});
    Report(inside, {{0, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(inside.Segments().length(), 1);

    BodyPolylineCallback onBoundary(nullptr, nullptr, &cube, nullptr, nullptr, kNoFlatten, nullptr);
    Report(onBoundary, {{0, 0, 0}, {2, 0, 0}});
    // The first two units follow the cube's edge, but the last runs past the corner at x = 2, so
    // the segment as a whole is not on the boundary.
    Report(onBoundary, {{0, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(onBoundary.Segments().length(), 1);

    BodyPolylineCallback notOn(nullptr, &cube, nullptr, nullptr, nullptr, kNoFlatten, nullptr);
    // The same edge that the on-boundary filter keeps is refused when the cube is given as the
    // second argument.
    Report(notOn, {{0, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(notOn.Segments().length(), 0);
}

// Without a translation the chains consume the collection; with one every point moves and the collection
// stays for the next call.
TEST(BodyPolylineCallback, ChainsWithAndWithoutTranslation)
{
    BodyPolylineCallback plain(nullptr, nullptr, nullptr, nullptr, nullptr, kNoFlatten, nullptr);
    Report(plain, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    Chains chains = plain.getPolylines();
    ASSERT_EQ(chains.length(), 1);
    EXPECT_EQ(chains[0].length(), 3);
    EXPECT_TRUE(plain.getPolylines().isEmpty());

    AModeler::Vector3d offset(0, 0, 10);
    BodyPolylineCallback moved(nullptr, nullptr, nullptr, nullptr, nullptr, kNoFlatten, &offset);
    Report(moved, {{0, 0, 0}, {1, 0, 0}});
    // The second pass shows that the offset goes onto the returned points, not the stored ones:
    // otherwise it would add up and give z = 20.
    for (int call = 0; call < 2; ++call)
    {
        chains = moved.getPolylines();
        ASSERT_EQ(chains.length(), 1) << "call " << call;
        EXPECT_TRUE(chains[0][0].isEqualTo(AcGePoint3d(0, 0, 10)));
    }
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    // Drawing uses the same translation, and still finds the segment after two calls to
    // getPolylines.
    moved.Draw(&recorder.viewportDraw());
    ASSERT_EQ(list.count(GiPrimitive::kPolyline), 1u);
    EXPECT_TRUE(list[0].points[1].isEqualTo(AcGePoint3d(1, 0, 10)));
}

TEST(GeomHelperJoinPolylines, JoinsChainsThatShareEnds)
{
    const AcGePoint3d A(0, 0, 0), B(1, 0, 0), C(1, 1, 0), D(5, 5, 0);
    Chains touching;
    touching.append(MakeChain({A, B}));
    // Stored from C to B, this chain meets the first one end to end, so it has to be reversed to
    // give A, B, C.
    touching.append(MakeChain({C, B}));
    Chains joined = GeomHelper::JoinPolylines(touching);
    // The input array is emptied by the join, so a caller that still needs the chains must copy
    // them first.
    EXPECT_TRUE(touching.isEmpty());
    ASSERT_EQ(joined.length(), 1);
    ASSERT_EQ(joined[0].length(), 3);
    EXPECT_TRUE(joined[0][2].isEqualTo(C));

    Chains apart;
    apart.append(MakeChain({A, B}));
    apart.append(MakeChain({C, D}));
    EXPECT_EQ(GeomHelper::JoinPolylines(apart).length(), 2);

    Chains reversedFirst;
    reversedFirst.append(MakeChain({B, C}));
    // Both chains start at B, so appending alone cannot join them; the result must still run from
    // A through B to C.
    reversedFirst.append(MakeChain({B, A}));
    joined = GeomHelper::JoinPolylines(reversedFirst);
    ASSERT_EQ(joined.length(), 1);
    EXPECT_TRUE(joined[0][0].isEqualTo(A));
    EXPECT_TRUE(joined[0][2].isEqualTo(C));
}

// An outline crossed once by a cut is split at the crossing (its drawn outline gains the crossing as a
// vertex); the cut's two pieces are single segments, and the one that meets a touch chain's last point
// lengthens that chain by one point. Group polylines are projected onto the plane.
TEST(PlanePolylineHelper, CutsSplitOutlinesAndSingleSegmentsExtendTouchChains)
{
    const AcGePlane ground(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    Chains primary;
    // The closing side from (4, 3) back to the origin is at y = 1.5 where x = 2. The cut stops at
    // y = 1, so it crosses only the bottom side, at (2, 0).
    primary.append(MakeChain({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}));
    AcArray<Chains> firstGroups;
    Chains touchGroup;
    touchGroup.append(MakeChain({{2, -3, 5}, {2, -1, 5}}));
    firstGroups.append(touchGroup);
    AcArray<Chains> secondGroups;
    Chains crossing;
    // The cut lies at z = 3 and the touch chain at z = 5, so they meet at (2, -1) only once both
    // are projected.
    crossing.append(MakeChain({{2, -1, 3}, {2, 1, 3}}));
    secondGroups.append(crossing);

    GiDisplayList list;
    GiRecordingDraw recorder(list);
    PlanePolylineHelper helper(primary, ground, firstGroups, secondGroups);
    helper.Draw(&recorder.viewportDraw());

    const std::vector<const GiDisplayItem*> polygons = list.ofType(GiPrimitive::kPolygon);
    ASSERT_EQ(polygons.size(), 1u) << list.describe();
    // Three corners plus the crossing, which comes between (0, 0) and (4, 0) and so has index 1.
    ASSERT_EQ(polygons[0]->points.size(), 4u);
    EXPECT_TRUE(polygons[0]->points[1].isEqualTo(AcGePoint3d(2, 0, 0)));

    const std::vector<const GiDisplayItem*> lines = list.ofType(GiPrimitive::kPolyline);
    // Only the lengthened touch chain is drawn as a polyline; the piece from (2, 0) to (2, 1)
    // inside the outline adds none.
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->points.size(), 3u);
    EXPECT_TRUE(lines[0]->points[0].isEqualTo(AcGePoint3d(2, -3, 0)));
    EXPECT_TRUE(lines[0]->points[2].isEqualTo(AcGePoint3d(2, 0, 0)));
}
