// Colour values: the fixed colours of the colour table, index and RGB round trips, and transparency kept
// as an alpha byte.
#include "gi/AcCmEntityColor.h"
#include "gi/AcCmTransparency.h"

#include <gtest/gtest.h>

TEST(AcCmEntityColor, FixedColoursOfTheTable)
{
    const Adesk::UInt32 expected[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                        0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(i)), expected[i]) << i;
    // Index 10 is the first after the ten fixed entries checked in the loop.
    EXPECT_EQ(AcCmEntityColor::lookUpRGB(10), 0xFF0000u) << "the wheel starts at full red";
    EXPECT_EQ(AcCmEntityColor::lookUpRGB(250), 0x333333u);
    // This blue equals none of the fixed colours exactly; the expected answer is index 5, whose
    // 0x0000FF is only 5 steps of blue away.
    EXPECT_EQ(AcCmEntityColor::lookUpACI(0, 0, 250), 5);
}

TEST(AcCmEntityColor, IndexAndMethodRoundTrips)
{
    AcCmEntityColor color;
    EXPECT_TRUE(color.isByColor()) << "a colour never set is by colour, black";
    EXPECT_EQ(color.color(), 0xC2000000u);

    const struct
    {
        Adesk::Int16 index;
        AcCmEntityColor::ColorMethod method;
    } cases[] = {
        {0, AcCmEntityColor::kByBlock}, {256, AcCmEntityColor::kByLayer}, {3, AcCmEntityColor::kByACI}};
    // The last case leaves index 3 in place, and the refusal checks after the loop rely on it:
    // green 0x00FF00 must still read as red 0 and green 255.
    for (const auto& c : cases)
    {
        ASSERT_EQ(color.setColorIndex(c.index), Acad::eOk);
        EXPECT_EQ(color.colorMethod(), c.method);
        EXPECT_EQ(color.colorIndex(), c.index);
    }
    EXPECT_EQ(color.setColorIndex(300), Acad::eInvalidInput);
    EXPECT_EQ(color.colorIndex(), 3) << "a refused index leaves the colour";
    EXPECT_EQ(color.red(), 0);
    EXPECT_EQ(color.green(), 255);

    color.setRGB(255, 0, 0);
    // Pure red equals fixed entry 1 exactly, so a colour set by RGB still answers that index.
    EXPECT_EQ(color.colorIndex(), 1);
    EXPECT_EQ(color.setColor(0x12000000), Acad::eInvalidInput);
}

TEST(AcCmTransparency, FractionIsKeptAsTheNearestAlphaByte)
{
    const AcCmTransparency t(0.75);
    EXPECT_TRUE(t.isByAlpha());
    // 0.75 * 255 is 191.25, which rounds to 191. Read back, 191 / 255 is about 0.7490, within the
    // half step of 0.5 / 255 that rounding can cost.
    EXPECT_EQ(t.alpha(), 191);
    EXPECT_NEAR(t.alphaPercent(), 0.75, 0.5 / 255);
    EXPECT_TRUE(AcCmTransparency().isByLayer());
    // A fraction above 1 is not refused but ends as solid.
    EXPECT_TRUE(AcCmTransparency(2.0).isSolid());
    AcCmTransparency copy;
    copy.serializeIn(t.serializeOut());
    EXPECT_EQ(copy, t);
    copy.serializeIn(0x7F000000);
    EXPECT_TRUE(copy.isInvalid());
}
