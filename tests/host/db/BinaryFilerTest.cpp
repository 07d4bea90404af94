// The tagged byte-stream filer: every item type round trips, a stream cut anywhere reads as an error with
// zero values, a wrong tag is an error, and ids travel as handles in files and as themselves in copies.
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHandle.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "host/db/DbTestClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// Writes one of every item.
void WriteAll(AcDbDwgFiler& f, AcDbObjectId id)
{
    f.writeBool(true);
    f.writeBoolean(false);
    f.writeChar(L'\u00e9');
    f.writeInt8(-8);
    f.writeInt16(-1600);
    f.writeInt32(-320000);
    // Needs more than 32 bits (the signed 32-bit limit is 2147483647), so a value narrowed
    // anywhere on the way comes back different.
    f.writeInt64(-6400000000LL);
    // This and the next three unsigned values lie above the signed maximum of their width, for
    // example 200 against 127 and 60000 against 32767, so a reader that treats them as signed is
    // caught.
    f.writeUInt8(200);
    f.writeUInt16(60000);
    f.writeUInt32(4000000000u);
    f.writeUInt64(18000000000000000000ull);
    f.writeInt(-42);
    f.writeDouble(3.25);
    // Mixes characters that take one, two, three and four bytes in UTF-8, so the stored byte count
    // differs from the character count.
    f.writeString(L"caf\u00e9 \u6f22\U0001F600");
    f.writeString(AcString(L""));
    const char raw[4] = {1, 2, 3, 4};
    f.writeBytes(raw, 4);
    f.writeAcDbHandle(AcDbHandle(0xABCDull));
    f.writeHardOwnershipId(id);
    // One null id among the real ones, so that null has to survive the trip under both filer
    // types.
    f.writeSoftOwnershipId(AcDbObjectId::kNull);
    f.writeHardPointerId(id);
    f.writeSoftPointerId(id);
    f.writePoint2d(AcGePoint2d(1, 2));
    f.writePoint3d(AcGePoint3d(1, 2, 3));
    f.writeVector2d(AcGeVector2d(4, 5));
    f.writeVector3d(AcGeVector3d(4, 5, 6));
    // Keep this item last: the test that cuts the stream relies on it being the one value no
    // shortened stream can complete.
    f.writeScale3d(AcGeScale3d(7, 8, 9));
}

// Reads them back; answers whether every value came back (or, with zeros, whether every value is zero).
struct ReadBack
{
    // The plain values start out different from what WriteAll stores, so a read that leaves its
    // target untouched shows up. The numbers also start non-zero, which makes the zero written by
    // a failed read visible.
    bool b = false, B = true;
    ACHAR c = 1;
    Adesk::Int8 i8 = 1;
    Adesk::Int16 i16 = 1;
    Adesk::Int32 i32 = 1;
    Adesk::Int64 i64 = 1;
    Adesk::UInt8 u8 = 1;
    Adesk::UInt16 u16 = 1;
    Adesk::UInt32 u32 = 1;
    Adesk::UInt64 u64 = 1;
    int i = 1;
    double d = 1;
    AcString s1, s2;
    char raw[4] = {9, 9, 9, 9};
    AcDbHandle h{1};
    AcDbHardOwnershipId ho;
    AcDbSoftOwnershipId so;
    AcDbHardPointerId hp;
    AcDbSoftPointerId sp;
    AcGePoint2d p2{1, 1};
    AcGePoint3d p3{1, 1, 1};
    AcGeVector2d v2{1, 1};
    AcGeVector3d v3{1, 1, 1};
    AcGeScale3d sc{1, 1, 1};

    // The order must mirror WriteAll exactly, because each item carries a tag and the first
    // mismatch makes all later reads fail. For the same reason the single results are not checked
    // here: the caller looks at filerStatus() once at the end.
    void read(AcDbDwgFiler& f)
    {
        f.readBool(&b);
        f.readBoolean(&B);
        f.readChar(&c);
        f.readInt8(&i8);
        f.readInt16(&i16);
        f.readInt32(&i32);
        f.readInt64(&i64);
        f.readUInt8(&u8);
        f.readUInt16(&u16);
        f.readUInt32(&u32);
        f.readUInt64(&u64);
        f.readInt(&i);
        f.readDouble(&d);
        f.readString(s1);
        f.readString(s2);
        f.readBytes(raw, 4);
        f.readAcDbHandle(&h);
        f.readHardOwnershipId(&ho);
        f.readSoftOwnershipId(&so);
        f.readHardPointerId(&hp);
        f.readSoftPointerId(&sp);
        f.readPoint2d(&p2);
        f.readPoint3d(&p3);
        f.readVector2d(&v2);
        f.readVector3d(&v3);
        f.readScale3d(&sc);
    }
};

TEST(BinaryFiler, EveryItemRoundTrips)
{
    AcDbDatabase db;
    AcDbObjectId id = AppendTestEntity(db, 1.0);
    // Both types run through the same checks because they store ids differently. Reading against
    // the same database makes the two agree: a stored handle resolves back to the id it came from.
    for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kCopyFiler})
    {
        AcDbBinaryFiler out(type, &db);
        WriteAll(out, id);
        ASSERT_EQ(out.filerStatus(), Acad::eOk);
        AcDbBinaryFiler in(type, &db, out.bytes());
        ReadBack r;
        r.read(in);
        EXPECT_EQ(in.filerStatus(), Acad::eOk);
        // Nothing may be left over: together with the good status this shows that the reads
        // consumed exactly what was written.
        EXPECT_TRUE(in.atEnd());
        EXPECT_TRUE(r.b);
        EXPECT_FALSE(r.B);
        EXPECT_EQ(r.c, L'\u00e9');
        EXPECT_EQ(r.i8, -8);
        EXPECT_EQ(r.i16, -1600);
        EXPECT_EQ(r.i32, -320000);
        EXPECT_EQ(r.i64, -6400000000LL);
        EXPECT_EQ(r.u8, 200);
        EXPECT_EQ(r.u16, 60000);
        EXPECT_EQ(r.u32, 4000000000u);
        EXPECT_EQ(r.u64, 18000000000000000000ull);
        EXPECT_EQ(r.i, -42);
        EXPECT_EQ(r.d, 3.25);
        EXPECT_STREQ(r.s1.kwszPtr(), L"caf\u00e9 \u6f22\U0001F600");
        EXPECT_TRUE(r.s2.isEmpty());
        EXPECT_EQ(std::memcmp(r.raw, "\1\2\3\4", 4), 0);
        EXPECT_EQ(r.h, AcDbHandle(0xABCDull));
        EXPECT_EQ(r.ho, id);
        EXPECT_TRUE(r.so.isNull());
        EXPECT_EQ(r.hp, id);
        EXPECT_EQ(r.sp, id);
        EXPECT_EQ(r.p2, AcGePoint2d(1, 2));
        EXPECT_EQ(r.p3, AcGePoint3d(1, 2, 3));
        EXPECT_EQ(r.v2, AcGeVector2d(4, 5));
        EXPECT_EQ(r.v3, AcGeVector3d(4, 5, 6));
        EXPECT_EQ(r.sc.sx, 7);
        EXPECT_EQ(r.sc.sz, 9);
    }
}

TEST(BinaryFiler, CutAtEveryLengthFailsWithZeroValues)
{
    AcDbDatabase db;
    AcDbBinaryFiler out(AcDb::kFileFiler, &db);
    WriteAll(out, db.modelSpaceId());
    const std::vector<std::uint8_t>& whole = out.bytes();
    // Starts with an empty stream and stops one byte short of the whole, since the full length
    // would read without error. Cuts between two items are covered as well as cuts inside a tag or
    // a value.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        AcDbBinaryFiler in(AcDb::kFileFiler, &db,
                           std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut));
        ReadBack r;
        r.read(in);
        ASSERT_EQ(in.filerStatus(), Acad::eEndOfFile) << "cut at " << cut;
        // The last value always failed: zero.
        EXPECT_EQ(r.sc.sx, 0.0);
        EXPECT_EQ(r.sc.sz, 0.0);
    }
}

TEST(BinaryFiler, WrongTagIsAnErrorAndStops)
{
    // No database is needed, as the stream holds no ids.
    AcDbBinaryFiler out(AcDb::kCopyFiler, nullptr);
    out.writeInt32(5);
    out.writeDouble(2.5);
    AcDbBinaryFiler in(AcDb::kCopyFiler, nullptr, out.bytes());
    Adesk::Int16 wrong = 7;
    EXPECT_EQ(in.readInt16(&wrong), Acad::eFilerError);
    EXPECT_EQ(wrong, 0);
    // The refused read did not move past the tag, which is what allows the same item to be read
    // again further down.
    EXPECT_EQ(in.tell(), 0);
    // Once failed, later reads fail too, even a matching one.
    Adesk::Int32 right = 7;
    EXPECT_EQ(in.readInt32(&right), Acad::eFilerError);
    EXPECT_EQ(right, 0);
    // Clears only the error. The position is still 0, so the next read finds the Int32 item
    // holding 5.
    in.resetFilerStatus();
    EXPECT_EQ(in.readInt32(&right), Acad::eOk);
    EXPECT_EQ(right, 5);
}

TEST(BinaryFiler, HugeStoredLengthsAreRefusedBeforeAllocating)
{
    // A string item claiming 4 GB with 3 bytes behind it.
    std::vector<std::uint8_t> bytes = {AcDbBinaryFiler::kTagString, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'};
    AcDbBinaryFiler in(AcDb::kFileFiler, nullptr, bytes);
    AcString text(L"x");
    EXPECT_EQ(in.readString(text), Acad::eEndOfFile);
    EXPECT_TRUE(text.isEmpty());

    // The same oversized length under the tag of a byte item, whose reader also takes its size
    // from the stream.
    bytes[0] = AcDbBinaryFiler::kTagBytes;
    AcDbBinaryFiler items(AcDb::kFileFiler, nullptr, bytes);
    std::vector<std::uint8_t> out;
    EXPECT_EQ(items.readByteItem(out), Acad::eEndOfFile);
    EXPECT_TRUE(out.empty());
}

TEST(BinaryFiler, InvalidUtf8ReadsAsReplacementCharacters)
{
    // The length is stored low byte first, here 4. 0xC3 opens a two-byte sequence but 0xFF cannot
    // continue it, so each becomes its own U+FFFD and the b after them is kept.
    std::vector<std::uint8_t> bytes = {AcDbBinaryFiler::kTagString, 4, 0, 0, 0, 'a', 0xC3, 0xFF, 'b'};
    AcDbBinaryFiler in(AcDb::kFileFiler, nullptr, bytes);
    ACHAR* text = nullptr;
    EXPECT_EQ(in.readString(&text), Acad::eOk);
    EXPECT_STREQ(text, L"a\uFFFD\uFFFDb");
    // This overload hands back an array that the caller must release.
    delete[] text;
}

TEST(BinaryFiler, FileFilerIdsAreHandlesResolvedInTheReadingDatabase)
{
    AcDbDatabase db;
    AcDbObjectId id = AppendTestEntity(db, 1.0);
    AcDbBinaryFiler out(AcDb::kFileFiler, &db);
    out.writeHardPointerId(id);
    // Eight handle bytes after the tag.
    ASSERT_EQ(out.bytes().size(), 9u);
    AcDbHandle stored;
    // Skips the one tag byte and copies the raw handle, which works only while AcDbHandle is
    // exactly the eight stored bytes in memory.
    std::memcpy(&stored, out.bytes().data() + 1, 8);
    EXPECT_EQ(stored, id.handle());

    // In another database the same handle names that database's object (or a new id for it).
    AcDbDatabase other;
    AcDbBinaryFiler in(AcDb::kFileFiler, &other, out.bytes());
    AcDbHardPointerId read;
    in.readHardPointerId(&read);
    // The id belongs to the database given to the reading filer, not to the one that wrote the
    // stream.
    EXPECT_EQ(read.database(), &other);
    EXPECT_EQ(read.handle(), id.handle());
}

TEST(BinaryFiler, CopyFilerClonesAnObject)
{
    AcDbDatabase db;
    AcDbObjectId id = AppendTestEntity(db, 4.5);
    DbTestEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    // The clone has not been added to a database, so the test owns it and must delete it.
    std::unique_ptr<DbTestEntity> copy(DbTestEntity::cast(ent->clone()));
    ent->close();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_value, 4.5);
    // The copy gets no identity of its own until it is added to a database, yet its reference to
    // the layer is carried over.
    EXPECT_TRUE(copy->objectId().isNull());
    EXPECT_EQ(copy->layerId(), db.clayer());
}
} // namespace
