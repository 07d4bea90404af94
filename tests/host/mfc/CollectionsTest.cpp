// CArray and CMap: MFC's array operations and the map's fixed (insertion) iteration order, which the
// filing of maps relies on.
#include "mfc/CArray.h"
#include "mfc/CMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Runs short sequences of edits on the containers and compares what they hold afterwards. The
// first array test takes whole-content snapshots through Items, which copies the range into a
// std::vector that gtest can compare and print; the map tests walk a POSITION until it becomes
// null. Within a test each step starts from the state the earlier ones left, so adding or moving
// an edit changes later expected values.
template <typename Array>
std::vector<typename std::decay_t<decltype(std::declval<Array>()[0])>> Items(const Array& a)
{
    return {a.begin(), a.end()};
}

TEST(CArray, GrowInsertRemove)
{
    CArray<int, int> a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.Add(1), 0);
    EXPECT_EQ(a.Add(2), 1);
    a.InsertAt(1, 9, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2}));
    a.RemoveAt(1, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2}));
    // Index 4 is beyond the two elements, so the size becomes 5 and the gap at 2 and 3 reads as
    // zero.
    a.SetAtGrow(4, 5);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 0, 0, 5}));
    a.InsertAt(7, 8); // past the end: grown to the index first
    EXPECT_EQ(a.GetSize(), 8);
    EXPECT_EQ(a[7], 8);
    a.SetSize(2);
    a.ElementAt(0) = 10;
    a.SetAt(1, 20);
    EXPECT_EQ(Items(a), (std::vector<int>{10, 20}));
    EXPECT_EQ(a.GetData()[1], 20);

    CArray<int, int> b;
    b.Copy(a);
    // Append returns the index of the first element added, here the old size 2.
    EXPECT_EQ(b.Append(a), 2);
    EXPECT_EQ(Items(b), (std::vector<int>{10, 20, 10, 20}));
    // Source and target are the same array, so exactly the original four elements must be doubled
    // although the size changes meanwhile.
    b.Append(b);
    EXPECT_EQ(b.GetCount(), 8);
    b.InsertAt(1, &a);
    EXPECT_EQ(b[1], 10);
    EXPECT_EQ(b[2], 20);
    b.SetSize(-1);
    EXPECT_TRUE(b.IsEmpty());
}

TEST(CArray, StringArrayAddsFromPointersAndSelf)
{
    CStringArray names;
    names.Add(L"first");
    names.Add(CString(L"second"));
    names.Add(names[0]); // an element of the array itself
    // The source element is itself shifted by this insertion, yet its old value must arrive:
    // first, first, second, first.
    names.InsertAt(0, names[2]);
    ASSERT_EQ(names.GetSize(), 4);
    EXPECT_EQ(names.GetAt(0), L"first");
    EXPECT_EQ(names.GetAt(3), L"first");
    CStringArray copy = names;
    names.RemoveAll();
    EXPECT_EQ(copy.GetSize(), 4);
}

TEST(CMap, IteratesInInsertionOrder)
{
    CMap<int, int, double, double> m;
    for (int key : {5, 1, 9, 3})
        m.SetAt(key, key * 0.5);
    m.SetAt(1, 10.0); // set again: keeps its place
    m.RemoveKey(9);
    m[9] = 4.5; // added again: goes to the end
    m[7];       // operator[] adds a zero value

    std::vector<int> keys;
    std::vector<double> values;
    for (POSITION pos = m.GetStartPosition(); pos;)
    {
        int key = 0;
        double value = 0;
        m.GetNextAssoc(pos, key, value);
        keys.push_back(key);
        values.push_back(value);
    }
    // Removing 9 leaves 5, 1, 3; adding 9 again and then 7 puts both at the end.
    EXPECT_EQ(keys, (std::vector<int>{5, 1, 3, 9, 7}));
    EXPECT_EQ(values, (std::vector<double>{2.5, 10.0, 1.5, 4.5, 0.0}));

    double v = 0;
    EXPECT_TRUE(m.Lookup(3, v));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(m.Lookup(4, v));
    EXPECT_FALSE(m.RemoveKey(4));

    // A copy has its own entries in the same order.
    CMap<int, int, double, double> copy(m);
    EXPECT_TRUE(copy == m);
    m.RemoveAll();
    EXPECT_EQ(m.GetStartPosition(), nullptr);
    EXPECT_EQ(copy.GetCount(), 5);
    POSITION pos = copy.GetStartPosition();
    int key = 0;
    copy.GetNextAssoc(pos, key, v);
    EXPECT_EQ(key, 5);
}

TEST(CMap, RemovingTheCurrentEntryWhileIterating)
{
    CMapStringToString m;
    m.SetAt(L"b", L"1");
    m.SetAt(L"a", L"2");
    m.SetAt(L"c", L"3");
    std::vector<std::wstring> seen;
    for (POSITION pos = m.GetStartPosition(); pos;)
    {
        CString key, value;
        // This moves pos on to the next entry before the current one is removed, so erasing "a"
        // must leave the position of "c" valid.
        m.GetNextAssoc(pos, key, value);
        seen.push_back(key.str());
        if (key == L"a")
            m.RemoveKey(key);
    }
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"b", L"a", L"c"}));
    CString value;
    EXPECT_FALSE(m.Lookup(L"a", value));
    EXPECT_TRUE(m.Lookup(L"c", value));
    EXPECT_EQ(value, L"3");
    EXPECT_EQ(m.GetCount(), 2);
}
} // namespace
