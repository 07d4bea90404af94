// AcArray: the index-based editing operations and lookups the platform's arrays offer.
#include "rx/AcArray.h"

#include <gtest/gtest.h>

namespace
{
// Checks AcArray with short, hand-worked sequences, each on arrays of its own, so no test depends
// on another. Edits are judged by comparing the whole array or its ends and length, and lookups by
// the index they report. The last two tests repeat the basics with bool and with arrays as the
// items.
TEST(AcArray, EditingKeepsOrder)
{
    AcArray<int> a;
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.append(5), 0);
    EXPECT_EQ(a.append(7), 1);
    // Starting from 5 7: 3 goes to the front, 9 at index 3 (the length, so it appends), then 6 at
    // index 2.
    a.insertAt(0, 3).insertAt(3, 9).insertAt(2, 6); // 3 5 6 7 9
    EXPECT_EQ(a, (AcArray<int>{3, 5, 6, 7, 9}));
    a.removeAt(1).removeFirst().removeLast(); // 6 7
    EXPECT_EQ(a, (AcArray<int>{6, 7}));
    EXPECT_EQ(a.first(), 6);
    EXPECT_EQ(a.last(), 7);
    a.reverse();
    EXPECT_EQ(a[0], 7);
    a.setLogicalLength(4);
    EXPECT_EQ(a.logicalLength(), 4);
    EXPECT_EQ(a[3], 0);
    a.setPhysicalLength(1);
    EXPECT_EQ(a.length(), 1);
    a.removeAll();
    EXPECT_EQ(a.length(), 0);
}

TEST(AcArray, FindAndContains)
{
    AcArray<int> a{4, 8, 4, 2};
    int at = -1;
    EXPECT_TRUE(a.find(4, at));
    EXPECT_EQ(at, 0);
    EXPECT_TRUE(a.find(4, at, 1));
    EXPECT_EQ(at, 2);
    // From index 3 only the 2 is left to look at, and a failed find leaves the index as it was.
    EXPECT_FALSE(a.find(4, at, 3));
    EXPECT_EQ(at, 2);
    EXPECT_TRUE(a.contains(2));
    EXPECT_FALSE(a.contains(8, 2));
    EXPECT_EQ(a.find(9), -1);
    EXPECT_TRUE(a.remove(8));
    EXPECT_FALSE(a.remove(8));
    int sum = 0;
    for (int v : a)
        sum += v;
    EXPECT_EQ(sum, 10);
    EXPECT_EQ(a.asArrayPtr()[2], 2);
}
TEST(AcArray, BoolItemsAreAddressable)
{
    AcArray<bool> flags{true, false};
    flags.append(true);
    // A plain bool& binds only if items are stored as real bools, not packed into bits.
    bool& second = flags[1];
    second = true;
    int set = 0;
    for (bool f : flags)
        set += f ? 1 : 0;
    EXPECT_EQ(set, 3);
    EXPECT_FALSE(flags.contains(false));
    EXPECT_TRUE(flags.asArrayPtr()[2]);
}

TEST(AcArray, NestedArraysCopyWhole)
{
    AcArray<AcArray<int>> loops;
    AcArray<int> loop{1, 2, 3};
    loops.append(loop);
    loops.insertAt(0, AcArray<int>{7});
    ASSERT_EQ(loops.length(), 2);
    EXPECT_EQ(loops[1], loop);
    EXPECT_EQ(loops[0].length(), 1);
}
} // namespace
