// Filed spool records through the binary file filer: every truncation of a tag, a view or a spool ends in an
// error status, hostile counts allocate nothing, and the older view and spool versions read as stored.
#include "db/AcDbBinaryFiler.h"
#include "spool/SpoolDetails.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using Dorvantix::Spool::ConnectionTag;
using Dorvantix::Spool::TKVREntityId2ConnectionTagMap;
using Dorvantix::Spool::View;

namespace
{
// The fixture builds filled records and passes them through file filers tied to one drawing. Write
// returns the bytes and Read gives back the status, so a test can cut the bytes in between or
// write them by hand to imitate an older version.
class SpoolFilingTest : public ::testing::Test
{
protected:
    AcDbObjectId Id() { return m_drawing.NewId(); }

    ConnectionTag Tag()
    {
        ConnectionTag tag;
        tag.SetTagId(Id());
        tag.SetEntityId1(Id());
        tag.SetLocation1(AcGePoint3d(1, 2, 3));
        tag.SetConnectorName1(L"1");
        tag.SetEntityId2(Id());
        tag.SetConnectorName2(L"2");
        tag.SetGapDistance(0.25);
        return tag;
    }

    // The tag pairs, the connection mapping and the pending parts get one entry each, so a cut can
    // also fall inside a list and not just at its count.
    View FilledView()
    {
        View view(L"Front");
        view.SetScaleFactor(0.02);
        view.AddSpoolTagId(Id(), Id());
        view.AddTKVREntityId2ConnectionTagMap(Id(), Tag());
        AcDbObjectIdArray pending;
        pending.append(Id());
        view.SetPendingUpdatePartIds(pending, false);
        view.SetLayoutId(Id());
        return view;
    }

    SpoolDetails FilledSpool()
    {
        SpoolDetails spool;
        spool.SetSpoolName(L"S1");
        SpoolItem item(L"4", L"S1");
        // One part and one table pair serve the same purpose for the spool. The ForUpdate getters
        // hand out the live containers, so these changes go straight into the spool.
        item.m_parts.append(ItemID2ObjectIdMap(2, Id()));
        spool.GetSpoolItemsForUpdate().append(item);
        View view = FilledView();
        spool.AddView(view, false);
        spool.GetTableIdsForUpdate()[Id()] = Id();
        spool.SetHasModelSpaceSpoolTable(true);
        return spool;
    }

    template <class T> std::vector<std::uint8_t> Write(const T& record)
    {
        AcDbBinaryFiler writer(AcDb::kFileFiler, m_drawing.Database());
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion can only be used in a
        // function returning void.
        EXPECT_EQ(record.DwgOutFields(&writer), Acad::eOk);
        return writer.bytes();
    }

    // The status is returned unchecked, since some callers need success and others need a failure.
    template <class T> Acad::ErrorStatus Read(T& record, const std::vector<std::uint8_t>& bytes)
    {
        AcDbBinaryFiler reader(AcDb::kFileFiler, m_drawing.Database(), bytes);
        return record.DwgInFields(&reader);
    }

    template <class T> void ExpectEveryTruncationFails(const T& source)
    {
        const std::vector<std::uint8_t> bytes = Write(source);
        T whole;
        // The uncut bytes must read well first, otherwise the failures below would say nothing
        // about the cuts.
        ASSERT_EQ(Read(whole, bytes), Acad::eOk);
        // The lengths run from 0, an empty stream, to one byte short of the whole: a record of 40
        // bytes is tried 40 times.
        for (std::size_t length = 0; length < bytes.size(); ++length)
        {
            // A new record for each length keeps values from an earlier partial read out of the
            // next one.
            T back;
            const std::vector<std::uint8_t> cut(bytes.begin(),
                                                bytes.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_NE(Read(back, cut), Acad::eOk) << "cut at " << length;
        }
    }

    // GoogleTest builds a new fixture for each test, so ids and database are not shared between
    // tests.
    TestDrawing m_drawing;
};

// The records go from the inside out: a tag sits in a mapping entry, the entry in a view and the
// view in a spool. The first failure reported thus points to the innermost record affected.
TEST_F(SpoolFilingTest, EveryTruncationGivesAnErrorStatus)
{
    ExpectEveryTruncationFails(Tag());
    ExpectEveryTruncationFails(TKVREntityId2ConnectionTagMap(Id(), Tag()));
    ExpectEveryTruncationFails(FilledView());
    ExpectEveryTruncationFails(FilledSpool());
}

TEST_F(SpoolFilingTest, HostileCountsAndNewerVersionsStop)
{
    // A count far beyond the bytes that follow reads nothing more and ends in an error status.
    AcDbBinaryFiler filer(AcDb::kFileFiler, m_drawing.Database());
    // These are the version, two texts and the item count that open a spool. No item follows,
    // although the count promises INT_MAX of them.
    filer.writeUInt16(3);
    filer.writeString(L"S");
    filer.writeString(L"New");
    filer.writeInt32(INT_MAX);
    SpoolDetails spool;
    EXPECT_NE(Read(spool, filer.bytes()), Acad::eOk);
    EXPECT_TRUE(spool.GetSpoolItems().isEmpty());

    struct Newer
    {
        const char* what;
        Adesk::UInt16 version;
    };
    for (const Newer& newer : {Newer{"spool", 4}, Newer{"view", 4}, Newer{"tag", 2}})
    {
        AcDbBinaryFiler stream(AcDb::kFileFiler, m_drawing.Database());
        stream.writeUInt16(newer.version);
        // Comparing std::string compares the characters, whereas == on the two char pointers would
        // compare addresses.
        const std::string what = newer.what;
        Acad::ErrorStatus es = Acad::eOk;
        if (what == "spool")
            es = Read(spool, stream.bytes());
        if (what == "view")
        {
            View view;
            es = Read(view, stream.bytes());
        }
        if (what == "tag")
        {
            ConnectionTag tag;
            es = Read(tag, stream.bytes());
        }
        EXPECT_NE(es, Acad::eOk) << newer.what;
    }
}

TEST_F(SpoolFilingTest, AnyStoredConnectorTypeIsReadAsItIs)
{
    // The type is filed in one byte; a number no connector has is kept, not turned into an invalid value.
    AcDbBinaryFiler filer(AcDb::kFileFiler, m_drawing.Database());
    ConnectionTag tag = Tag();
    // 200 fits in one byte, so it comes back unchanged.
    tag.SetConnectorType(static_cast<Connector::ConnectorType>(200));
    tag.DwgOutFields(&filer);
    ConnectionTag back;
    ASSERT_EQ(Read(back, filer.bytes()), Acad::eOk);
    EXPECT_EQ(static_cast<int>(back.GetConnectorType()), 200);
    EXPECT_TRUE(back == tag);
}

// The fields every view version stores up to the spool tag ids.
void WriteViewHead(AcDbBinaryFiler& filer, Adesk::UInt16 version)
{
    // The stream carries no field names, so these writes must keep the order and types in which a
    // view reads them. One field moved would shift the ones after it.
    filer.writeUInt16(version);
    filer.writeString(L"V");
    filer.writeVector3d(AcGeVector3d(0, -1, 0));
    filer.writeDouble(0.5);
    filer.writeString(L"1:2");
    filer.writeBool(true);
    filer.writeSoftPointerId(AcDbObjectId());
    filer.writeSoftPointerId(AcDbObjectId());
    filer.writeString(L"Front");
    filer.writeBool(true);
}

// The fields every view version stores from the height to the auto-update flag.
void WriteViewBody(AcDbBinaryFiler& filer)
{
    // Height comes before width, so 8.5 is the height and 11.0 the width the version 2 test
    // expects.
    filer.writeDouble(8.5);
    filer.writeDouble(11.0);
    filer.writeDouble(17.0);
    filer.writePoint3d(AcGePoint3d(1, 2, 3));
    filer.writePoint2d(AcGePoint2d(4, 5));
    // Sixteen doubles make a 4 by 4 matrix. Indexes 0, 5, 10 and 15 are the diagonal, so this is
    // the identity.
    for (int i = 0; i < 16; ++i)
        filer.writeDouble(i % 5 == 0 ? 1.0 : 0.0);
    filer.writeBool(true);
    filer.writeBool(false);
    for (int i = 0; i < 16; ++i)
        filer.writeDouble(i % 5 == 0 ? 1.0 : 0.0);
    filer.writeString(L"S");
    filer.writeSoftPointerId(AcDbObjectId());
    filer.writeBool(false);
}

TEST_F(SpoolFilingTest, VersionTwoViewsKeepPairsMappingAndPendingPartsButNoTagFlag)
{
    const AcDbObjectId part = Id();
    const AcDbObjectId balloon = Id();
    AcDbBinaryFiler filer(AcDb::kFileFiler, m_drawing.Database());
    WriteViewHead(filer, 2);
    // A count of one, then the pair in fixed order: the part is read as ObjectId1 and the balloon
    // as ObjectId2.
    filer.writeInt32(1);
    filer.writeSoftPointerId(part);
    filer.writeSoftPointerId(balloon);
    WriteViewBody(filer);
    // The mapping and the pending parts each start with their own count. The stream ends after the
    // pending part, where version 2 has no tag flag.
    filer.writeInt32(1);
    TKVREntityId2ConnectionTagMap(part, Tag()).DwgOutFields(&filer);
    filer.writeInt32(1);
    filer.writeSoftPointerId(part);

    View view;
    ASSERT_EQ(Read(view, filer.bytes()), Acad::eOk);
    EXPECT_EQ(view.ViewName(), L"V");
    EXPECT_EQ(view.GetScale().getScaleRatioIndex(), 1);
    EXPECT_EQ(view.SelectedAcadViewName(), L"Front");
    EXPECT_TRUE(view.ShowHiddenLines());
    ASSERT_EQ(view.GetSpoolTagIds().length(), 1);
    EXPECT_EQ(view.GetSpoolTagIds()[0].ObjectId1(), part);
    EXPECT_EQ(view.GetSpoolTagIds()[0].ObjectId2(), balloon);
    EXPECT_EQ(view.Width(), 11.0);
    EXPECT_EQ(view.ViewCenter(), AcGePoint2d(4, 5));
    EXPECT_FALSE(view.GetAutoUpdate());
    ASSERT_EQ(view.GetTKVREntityId2ConnectionTagMapping().length(), 1);
    EXPECT_EQ(view.GetTKVREntityId2ConnectionTagMapping()[0].GetConnectionTag().GetGapDistance(), 0.25);
    ASSERT_EQ(view.GetPendingUpdatePartIds().length(), 1);
    // No flag stored: it stays false until the getter finds a balloon.
    View withoutBalloons(view);
    // The pair is cleared in a copy, so the original view still has its balloon and its getter
    // answers true.
    withoutBalloons.ClearSpoolTagIds();
    EXPECT_FALSE(withoutBalloons.HasHadAnyTags());
    EXPECT_TRUE(view.HasHadAnyTags());
}

TEST_F(SpoolFilingTest, VersionOneSpoolsHaveIntegerItemNumbersAndNoFlags)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, m_drawing.Database());
    filer.writeUInt16(1);
    filer.writeString(L"S");
    filer.writeString(L"Old");
    filer.writeInt32(1);
    // Version 1 files the item number as an integer, and reading turns 12 into the text "12".
    filer.writeInt32(12); // the item number
    // The last of the four texts is the weight. It stays text, so "1.500" keeps its trailing
    // zeros.
    for (const wchar_t* text : {L"S", L"Lib Part", L"", L"1.500"})
        filer.writeString(text);
    // One part: its item id 3, then the object id.
    filer.writeInt32(1);
    filer.writeInt32(3);
    filer.writeSoftPointerId(Id());
    filer.writeInt32(1); // one view, at its own version
    // A view writes its own version number, so a view in the present format can stand inside a
    // version 1 spool.
    FilledView().DwgOutFields(&filer);
    filer.writeInt32(0); // selected view
    filer.writeInt32(0); // tables

    SpoolDetails spool;
    ASSERT_EQ(Read(spool, filer.bytes()), Acad::eOk);
    ASSERT_EQ(spool.GetSpoolItems().length(), 1);
    EXPECT_EQ(spool.GetSpoolItems()[0].m_strItemNumber, L"12");
    EXPECT_EQ(spool.GetSpoolItems()[0].m_strWeight, L"1.500");
    EXPECT_EQ(spool.GetSpoolItems()[0].m_parts[0].m_iItemId, 3);
    EXPECT_EQ(spool.GetViewCount(), 1);
    EXPECT_EQ(spool.GetViewReadOnly(0).ViewName(), L"Front");
    // The stream stops after the table count, so both model-space flags keep the value false.
    EXPECT_FALSE(spool.GetHasModelSpaceSpoolTags());
    EXPECT_FALSE(spool.GetHasModelSpaceSpoolTable());
}
} // namespace
