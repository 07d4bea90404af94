// Tests of the point welder the modeler and the hidden-line code read meshes through: each point gets the
// index of the first point kept near it, in the order points come, however many there are.
#include "modeler/FaceMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

using namespace AModeler;

// Without a tolerance only equal points merge (0 and -0 are equal, a point that is not a number equals
// nothing); checked against a plain map on tens of thousands of points, each coming several times.
TEST(PointWelder, WithoutAToleranceEqualPointsShareTheFirstIndex)
{
    PointWelder welder(0.0);
    std::vector<Point3d> kept;
    std::map<std::tuple<double, double, double>, int> first;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 20000; ++i)
        {
            const int k = (i * 7919 + round * 13) % 20000; // every point, in a different order each round
            const Point3d p(0.5 * (k % 40), 0.25 * (k / 40 % 25), 700.0 * (k / 1000));
            const std::size_t before = kept.size();
            const int index = welder.add(p, kept);
            const auto [it, added] = first.emplace(std::make_tuple(p.x, p.y, p.z), index);
            ASSERT_EQ(index, it->second) << p.x << " " << p.y << " " << p.z;
            ASSERT_EQ(kept.size(), before + (added ? 1 : 0));
        }
    EXPECT_EQ(kept.size(), 20000u);

    const int zero = welder.add({0.0, 0.0, 0.0}, kept);
    EXPECT_EQ(welder.add({-0.0, 0.0, -0.0}, kept), zero);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int a = welder.add({nan, 1.0, 1.0}, kept);
    EXPECT_NE(welder.add({nan, 1.0, 1.0}, kept), a);
    EXPECT_NE(welder.add({1e-12, 0.0, 0.0}, kept), zero);
}

// With a tolerance a point merges into the first point kept within it, also across the welder's cells;
// points farther apart stay apart.
TEST(PointWelder, WithAToleranceNearPointsMergeIntoTheFirstKept)
{
    PointWelder welder(1e-3);
    std::vector<Point3d> kept;
    const int a = welder.add({1.0, 1.0, 1.0}, kept);
    EXPECT_EQ(welder.add({1.0 + 9e-4, 1.0, 1.0}, kept), a);
    EXPECT_EQ(welder.add({1.0, 1.0 - 5e-4, 1.0 + 5e-4}, kept), a);
    const int b = welder.add({1.0 + 1.5e-3, 1.0, 1.0}, kept);
    EXPECT_NE(b, a);
    // Within the tolerance of both: the first kept wins.
    EXPECT_EQ(welder.add({1.0 + 7e-4, 1.0, 1.0}, kept), a);
    EXPECT_EQ(kept.size(), 2u);
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(welder.add({10.0 + 0.01 * i, 0.0, 0.0}, kept), 2 + i);
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(welder.add({10.0 + 0.01 * i + 2e-4, 2e-4, 0.0}, kept), 2 + i);
}
