// The in-memory text filer: what it records, how it rounds doubles, how two filers compare, and that reading
// more than was written gives an error status and zero values instead of a crash.
#include "frame/DwgTextFiler.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace
{
// Each write adds one tag and one text at the same index. A point or vector is a single record
// with its coordinates separated by spaces, not one record per coordinate. An AcString gets a tag
// of its own, so it does not compare equal to a plain string with the same characters.
TEST(DwgTextFiler, RecordsEachValueAsTagAndText)
{
    DwgTextFiler filer;
    filer.writeBool(true);
    filer.writeBoolean(false);
    filer.writeChar(L'x');
    filer.writeDouble(2.5);
    filer.writeInt8(-3);
    filer.writeInt16(-300);
    filer.writeInt32(-70000);
    filer.writeUInt8(200);
    filer.writeUInt16(60000);
    filer.writeUInt32(7);
    filer.writeString(L"text");
    filer.writeString(AcString(L"ac"));
    filer.writePoint2d(AcGePoint2d(1, 2));
    filer.writePoint3d(AcGePoint3d(1, 2, 3));
    filer.writeVector2d(AcGeVector2d(0, 1));
    filer.writeVector3d(AcGeVector3d(0, 0, 1));

    const wchar_t* tags[] = {L"b",    L"B",    L"C", L"D",   L"I8",  L"I16", L"I32", L"UI8",
                             L"UI16", L"UI32", L"S", L"AcS", L"P2d", L"P3d", L"V2d", L"V3d"};
    const wchar_t* texts[] = {L"true",
                              L"FALSE",
                              L"x",
                              L"2.500000",
                              L"-3",
                              L"-300",
                              L"-70000",
                              L"200",
                              L"60000",
                              L"7",
                              L"text",
                              L"ac",
                              L"1.000000 2.000000",
                              L"1.000000 2.000000 3.000000",
                              L"0.000000 1.000000",
                              L"0.000000 0.000000 1.000000"};
    // The count is asserted first because the loop indexes both lists up to it.
    ASSERT_EQ(filer.Tags().GetSize(), 16);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(filer.Tags()[i], tags[i]) << i;
        EXPECT_EQ(filer.Texts()[i], texts[i]) << i;
    }
}

TEST(DwgTextFiler, ReadsBackWhatWasWrittenWithDoublesRoundedToSixDecimals)
{
    DwgTextFiler filer;
    AcDbSoftPointerId id;
    // The id is wider than 32 bits, so a filer that cut it to its lower half would return a
    // different one.
    id.setFromOldId(static_cast<Adesk::IntPtr>(0x7fffffff12345678LL));
    filer.writeDouble(1.23456789);
    filer.writeUInt32(4000000000u); // recorded as a negative number
    filer.writeSoftPointerId(id);
    filer.writePoint3d(AcGePoint3d(1.0000004, -2.5, 1e-9));
    filer.writeString(L"");
    filer.writeChar(L'q');
    filer.seek(0, 0);

    double d = 0;
    Adesk::UInt32 u = 0;
    AcDbSoftPointerId readId;
    AcGePoint3d p;
    ACHAR* s = nullptr;
    ACHAR c = 0;
    EXPECT_EQ(filer.readDouble(&d), Acad::eOk);
    EXPECT_EQ(d, 1.234568);
    filer.readUInt32(&u);
    EXPECT_EQ(u, 4000000000u);
    // 4000000000 doesn't fit a signed 32-bit number and is recorded as 4000000000 - 4294967296 =
    // -294967296. Reading turns it back into the unsigned value.
    EXPECT_EQ(filer.Texts()[1], L"-294967296");
    filer.readSoftPointerId(&readId);
    EXPECT_EQ(readId, id);
    filer.readPoint3d(&p);
    EXPECT_EQ(p, AcGePoint3d(1.0, -2.5, 0.0));
    filer.readString(&s);
    // An empty text still comes back as an allocated buffer holding just the terminator, unlike a
    // failed read, which gives null.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s[0], L'\0');
    // The filer allocates the buffer with each text read, and the caller owns it and has to
    // release it with delete[].
    delete[] s;
    filer.readChar(&c);
    EXPECT_EQ(c, L'q');
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

// One kind is recorded as true and the other as TRUE, and each reader accepts only its own
// spelling. Reading them crosswise gives false for both, so the read call must be of the same kind
// as the write.
TEST(DwgTextFiler, BoolAndBooleanTextsDifferInCase)
{
    DwgTextFiler filer;
    filer.writeBool(true);
    filer.writeBoolean(true);
    filer.seek(0, 0);
    // Both destinations start as true, so the false results below come from the reads.
    Adesk::Boolean asBoolean = true;
    bool asBool = true;
    filer.readBoolean(&asBoolean); // reads "true"
    filer.readBool(&asBool);       // reads "TRUE"
    EXPECT_FALSE(asBoolean);
    EXPECT_FALSE(asBool);
}

// One value is read first, so the filer stands at the second. If one of the four seeks in the loop
// rewound it, the next read would give 1 instead of 2.
TEST(DwgTextFiler, OnlyASeekToTheStartRewinds)
{
    DwgTextFiler filer;
    filer.writeInt32(1);
    filer.writeInt32(2);
    Adesk::Int32 value = 0;
    filer.seek(0, 0);
    filer.readInt32(&value);
    for (const auto& [offset, method] : {std::pair<Adesk::Int64, int>{1, 0}, {0, 1}, {0, 2}, {-1, 0}})
        filer.seek(offset, method);
    filer.readInt32(&value);
    EXPECT_EQ(value, 2);
    // Stays 0 although two values have been read, so tell can't be used to remember a position and
    // return to it.
    EXPECT_EQ(filer.tell(), 0);
}

TEST(DwgTextFiler, ReadingPastTheEndGivesAnErrorStatusAndZeroValues)
{
    DwgTextFiler filer;
    filer.writeInt32(5);
    filer.seek(0, 0);
    Adesk::Int32 i = 0;
    filer.readInt32(&i);
    EXPECT_EQ(i, 5);

    double d = 9;
    // A made-up address that is only compared, not followed. The failed read must replace it with
    // null, so that a caller does not go on to use or release a pointer it was not given.
    ACHAR* s = reinterpret_cast<ACHAR*>(1);
    AcGePoint3d p(1, 1, 1);
    AcDbHardPointerId id;
    id.setFromOldId(1234);
    // Each kind of read past the end reports the end of the file and clears its own destination:
    // number, text pointer, point and id alike.
    EXPECT_EQ(filer.readDouble(&d), Acad::eEndOfFile);
    EXPECT_EQ(filer.readString(&s), Acad::eEndOfFile);
    EXPECT_EQ(filer.readPoint3d(&p), Acad::eEndOfFile);
    EXPECT_EQ(filer.readHardPointerId(&id), Acad::eEndOfFile);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(p, AcGePoint3d::kOrigin);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(filer.filerStatus(), Acad::eEndOfFile);

    // A rewind does not clear the error; resetting the status does.
    filer.seek(0, 0);
    EXPECT_EQ(filer.filerStatus(), Acad::eEndOfFile);
    filer.resetFilerStatus();
    // The seek above already put the filer back at the start, so once the status is cleared this
    // reads the first value again.
    EXPECT_EQ(filer.readInt32(&i), Acad::eOk);
}

// These calls leave no record, and the matching read reports success without touching its
// argument. A class that filed a member this way would lose it without an error, so the status
// alone does not show that a value was kept.
TEST(DwgTextFiler, UnrecordedKindsWriteNothingAndLeaveTheirDestination)
{
    DwgTextFiler filer;
    filer.writeInt64(5);
    filer.writeInt(5);
    filer.writeBytes("ab", 2);
    EXPECT_EQ(filer.Tags().GetSize(), 0);
    Adesk::Int64 v = 42;
    EXPECT_EQ(filer.readInt64(&v), Acad::eOk);
    EXPECT_EQ(v, 42);
    EXPECT_EQ(filer.filerType(), AcDb::kCopyFiler);
}

// Each case fills two filers; the expectation is whether they compare equal.
struct CompareCase
{
    const char* name;
    // Functions rather than ready filers, so that each case starts from two empty ones and states
    // only what it writes.
    std::function<void(DwgTextFiler&)> fillA;
    std::function<void(DwgTextFiler&)> fillB;
    bool equal;
};

// Equality is decided by the recorded tags and texts, so it inherits the rounding: 0.1234561 and
// 0.1234564 are both recorded as 0.123456 and compare equal. The tag counts as well: 1 written as
// 32 bits differs from 1 written as 16 bits.
TEST(DwgTextFiler, ComparesTagsAndTextsInOrder)
{
    const CompareCase cases[] = {
        {"both empty", [](DwgTextFiler&) {}, [](DwgTextFiler&) {}, true},
        {"same values",
         [](DwgTextFiler& f)
         {
             f.writeInt32(1);
             f.writeString(L"a");
         },
         [](DwgTextFiler& f)
         {
             f.writeInt32(1);
             f.writeString(L"a");
         },
         true},
        {"different order",
         [](DwgTextFiler& f)
         {
             f.writeInt32(1);
             f.writeInt32(2);
         },
         [](DwgTextFiler& f)
         {
             f.writeInt32(2);
             f.writeInt32(1);
         },
         false},
        {"one more value", [](DwgTextFiler& f) { f.writeInt32(1); },
         [](DwgTextFiler& f)
         {
             f.writeInt32(1);
             f.writeInt32(1);
         },
         false},
        {"same text, other tag", [](DwgTextFiler& f) { f.writeInt32(1); },
         [](DwgTextFiler& f) { f.writeInt16(1); }, false},
        {"doubles equal to six decimals", [](DwgTextFiler& f) { f.writeDouble(0.1234561); },
         [](DwgTextFiler& f) { f.writeDouble(0.1234564); }, true},
        {"doubles differing in the sixth decimal", [](DwgTextFiler& f) { f.writeDouble(0.123456); },
         [](DwgTextFiler& f) { f.writeDouble(0.123457); }, false},
        {"texts differing in case", [](DwgTextFiler& f) { f.writeString(L"Abc"); },
         [](DwgTextFiler& f) { f.writeString(L"abc"); }, false},
    };
    for (const CompareCase& c : cases)
    {
        DwgTextFiler a;
        DwgTextFiler b;
        c.fillA(a);
        c.fillB(b);
        EXPECT_EQ(a == b, c.equal) << c.name;
        // Inequality is an operator of its own and is checked for each case, so the two can't
        // drift apart.
        EXPECT_EQ(a != b, !c.equal) << c.name;
    }
}

// The target starts with a different record and an error status, so the checks below prove that
// both are replaced and not merely added to.
TEST(DwgTextFiler, AssignmentCopiesTheRecordAndRewinds)
{
    DwgTextFiler source;
    source.writeInt32(3);
    DwgTextFiler target;
    target.writeString(L"old");
    target.setFilerStatus(Acad::eEndOfFile);
    target = source;
    EXPECT_TRUE(target == source);
    EXPECT_EQ(target.filerStatus(), Acad::eOk);
    Adesk::Int32 value = 0;
    // Read without a seek: the assignment itself must leave the target standing at its first
    // value.
    target.readInt32(&value);
    EXPECT_EQ(value, 3);
    target.ClearAll();
    EXPECT_EQ(target.Tags().GetSize(), 0);
}
} // namespace
