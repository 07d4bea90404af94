// CAD utilities over plain values: the tolerant comparisons, the leader offset from a part's sizes and the
// even growth of a box's height and width.
#include "formula/Parameter.h"
#include "document/CADUtils.h"
#include "part/TKVREntity.h"

#include "part/PartTestSupport.h"

#include <gtest/gtest.h>

using Dorvantix::CAD::CADUtils;

// Both are compared exactly with the literal; the cases in the next two tests lie just inside or
// outside this distance.
TEST(CADUtilsValues, ToleranceIsOneHundredThousandth)
{
    EXPECT_EQ(CADUtils::getDoubleTolerance(), 1e-5);
    EXPECT_EQ(CADUtils::k_doubleTolerance, 1e-5);
}

TEST(CADUtilsValues, NumberComparisonsAreTolerant)
{
    using Compare = bool (*)(double, double);
    // Traced against 1e-5: 1.0 and 1.000009 differ by 9e-6 and count as equal, 1.00002 is 2e-5
    // away and does not. The ordered comparisons are loosened by the same amount, so 0.999995
    // still passes as >= 1.0, being 5e-6 short, while 0.9999 is 1e-4 short and fails.
    const struct
    {
        const char* name;
        Compare compare;
        double a, b;
        bool expected;
    } cases[] = {
        {"equal within", CADUtils::valsAreEqual, 1.0, 1.000009, true},
        {"equal beyond", CADUtils::valsAreEqual, 1.0, 1.00002, false},
        {"equal either way", CADUtils::valsAreEqual, 1.000009, 1.0, true},
        {">= just below", CADUtils::valIsGreaterThanOrEqualTo, 0.999995, 1.0, true},
        {">= clearly below", CADUtils::valIsGreaterThanOrEqualTo, 0.9999, 1.0, false},
        {">= above", CADUtils::valIsGreaterThanOrEqualTo, 7.0, 1.0, true},
        {"<= just above", CADUtils::valIsLessThanOrEqualTo, 1.000005, 1.0, true},
        {"<= clearly above", CADUtils::valIsLessThanOrEqualTo, 1.0001, 1.0, false},
        {"<= below", CADUtils::valIsLessThanOrEqualTo, -3.0, 1.0, true},
    };
    // The row's name is streamed into the message, since the loop reports every failure from the
    // same line.
    for (const auto& c : cases)
        EXPECT_EQ(c.compare(c.a, c.b), c.expected) << c.name;
}

TEST(CADUtilsValues, PointComparisonsAskEveryCoordinateAndTheTwoDimensionalOnesIgnoreZ)
{
    using Compare = bool (*)(const AcGePoint3d&, const AcGePoint3d&);
    // The points differ by 4e-6 in x, within the tolerance, not at all in y, and by 200 in z. Any
    // difference between the 2D and 3D answers for them therefore comes from z alone.
    const AcGePoint3d low(1, 1, -100);
    const AcGePoint3d high(1.000004, 1, 100);
    const struct
    {
        const char* name;
        Compare compare;
        AcGePoint3d p, q;
        bool expected;
    } cases[] = {
        {"2D equal, z apart", CADUtils::points2dAreEqual, low, high, true},
        {"3D equal, z apart", CADUtils::points3dAreEqual, low, high, false},
        {"3D equal within", CADUtils::points3dAreEqual, AcGePoint3d(1, 2, 3), AcGePoint3d(1, 2, 3.000009),
         true},
        {"2D >=, z below", CADUtils::point2dIsGreaterThanOrEqualTo, low, high, true},
        {"3D >=, z below", CADUtils::point3dIsGreaterThanOrEqualTo, low, high, false},
        {"2D <=, z above", CADUtils::point2dIsLessThanOrEqualTo, high, low, true},
        {"3D <=, z above", CADUtils::point3dIsLessThanOrEqualTo, high, low, false},
        {"2D >= needs y too", CADUtils::point2dIsGreaterThanOrEqualTo, AcGePoint3d(2, 0.5, 0),
         AcGePoint3d(1, 1, 0), false},
        {"2D <= needs y too", CADUtils::point2dIsLessThanOrEqualTo, AcGePoint3d(0, 2, 0),
         AcGePoint3d(1, 1, 0), false},
        {"3D >= all", CADUtils::point3dIsGreaterThanOrEqualTo, AcGePoint3d(2, 2, 2),
         AcGePoint3d(1, 1, 1.999995), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.compare(c.p, c.q), c.expected) << c.name;
}

// Each size that beats the running size doubles into it; the later ones then compare with the doubled value.
TEST(CADUtilsValues, LeaderOffsetFromTheLargestSize)
{
    // The running size starts at 1. Here 10 beats it and makes it 20; 15 and 0.5 then fall short
    // of 20. The order matters: had 15 been met first, the size would have become 30.
    PartPtr part = NewPart();
    part->AddParameter(L"Size", L"S", L"10", Parameter::kLength, L"", L"", false, false, false, false, L"");
    part->AddParameter(L"Size 1", L"S1", L"15", Parameter::kLength, L"", L"", false, false, false, false,
                       L"");
    part->AddParameter(L"A", L"A", L"0.5", Parameter::kLength, L"", L"", false, false, false, false, L"");
    // The size times the second argument, plus twice the third: 20 * 1.0 + 2 * 0.5 = 21. The next
    // call gives 20 * 2.0 + 0 = 40, so type 3 brings no doubling, whereas the pipe-gap type
    // doubles the whole sum, 21 to 42.
    EXPECT_DOUBLE_EQ(CADUtils::calculateLeaderOffset(part.get(), 1.0, 0.5, 0), 21.0);
    EXPECT_DOUBLE_EQ(CADUtils::calculateLeaderOffset(part.get(), 2.0, 0.0, 3), 40.0);
    // Pipe-gap annotations stand off twice as far.
    EXPECT_DOUBLE_EQ(CADUtils::calculateLeaderOffset(part.get(), 1.0, 0.5, CADUtils::kPipeGapAnnotationType),
                     42.0);
    // Without a part or sizes the size is 1.
    EXPECT_DOUBLE_EQ(CADUtils::calculateLeaderOffset(nullptr, 3.0, 0.25, 0), 3.5);
    // A size of 0.75 does not beat the starting 1, so it is not doubled to 1.5 and the offset
    // stays 1.
    PartPtr small = NewPart();
    small->AddParameter(L"D", L"D", L"0.75", Parameter::kLength, L"", L"", false, false, false, false, L"");
    EXPECT_DOUBLE_EQ(CADUtils::calculateLeaderOffset(small.get(), 1.0, 0.0, 0), 1.0);
}

TEST(CADUtilsValues, FudgeGrowsBothSidesByTheLargerGrowth)
{
    // Each side's growth is its length times the factor less the length itself, and the larger one
    // is added to both. For 2 x 4 by 1.5 the growths are 1 and 2, giving 4 x 6. For 4 x 2 by 0.5
    // they are -2 and -1, so both sides lose only 1, giving 3 x 1. The proportions are therefore
    // not kept.
    const struct
    {
        double height, width, factor;
        double expectedHeight, expectedWidth;
    } cases[] = {
        {2, 4, 1.5, 4, 6}, // the width grows more
        {4, 2, 1.5, 6, 4}, // the height grows more
        {3, 3, 2, 6, 6},   // equal growths take the width's branch
        {4, 2, 0.5, 3, 1}, // shrinking: the smaller loss is the "larger" growth
    };
    for (const auto& c : cases)
    {
        // The function writes its results through its arguments, so it works on copies and the
        // messages can still show the sizes it was given.
        double height = c.height, width = c.width;
        CADUtils::fudgeHeightAndWidth(height, width, c.factor);
        EXPECT_DOUBLE_EQ(height, c.expectedHeight) << c.height << " x " << c.width << " by " << c.factor;
        EXPECT_DOUBLE_EQ(width, c.expectedWidth) << c.height << " x " << c.width << " by " << c.factor;
    }
}
