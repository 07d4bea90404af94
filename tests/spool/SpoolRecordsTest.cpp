// Records of other subsystems that the drawing settings file: the connection list, connection tags, the
// spool scale list, spool view definitions and spools with their items.
#include "connectivity/EntitySystem.h"
#include "frame/DwgTextFiler.h"
#include "support/TestDrawing.h"
#include "spool/SpoolDetails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using Dorvantix::Spool::ConnectionTag;
using Dorvantix::Spool::Scale;
using Dorvantix::Spool::TKVREntityId2ConnectionTagMap;
using Dorvantix::Spool::View;

namespace
{
// Ids of real objects: the filing helpers file only ids of live objects. The same number gives the same id.
AcDbObjectId FakeId(Adesk::IntPtr value)
{
    // Kept for the whole run, so that ids handed out in one test still belong to live objects in
    // the next.
    static TestDrawing* drawing = new TestDrawing();
    static std::map<Adesk::IntPtr, AcDbObjectId> ids;
    // The first use of a number creates an object and later uses find it again. Zero is a number
    // like the others here and gives a live id, so a test that needs a null id has to call
    // setNull.
    auto found = ids.find(value);
    if (found == ids.end())
        found = ids.emplace(value, drawing->NewId()).first;
    return found->second;
}

// Builds a closed connection: both ends lie at (1, 2, 3) and point in opposite directions. The
// first out vector keeps its default, the X axis, and one joint text is set so that a round trip
// can show the joints are filed.
Connection MakeConnection(Adesk::IntPtr part1, Adesk::IntPtr part2)
{
    Connection c;
    c.m_eType = 9;
    c.m_dSize1 = 2.0;
    c.m_entityId1 = FakeId(part1);
    c.m_strConnectorName1 = L"1";
    c.m_ptLocation1.set(1, 2, 3);
    c.m_entityId2 = FakeId(part2);
    c.m_strConnectorName2 = L"2";
    c.m_ptLocation2.set(1, 2, 3);
    c.m_vecOut2 = -AcGeVector3d::kXAxis;
    c.m_strJoints1[3] = L"Std";
    return c;
}

template <class T> DwgTextFiler Written(const T& record)
{
    DwgTextFiler filer;
    record.DwgOutFields(&filer);
    // Rewinds the filer, so the caller can hand it straight to a reader.
    filer.seek(0, 0);
    return filer;
}

TEST(ConnectionRecords, ConnectionGraphListFilesAndDropsRecordsWithoutAFirstPart)
{
    // Copy filers record ids by value, so the records keep their (unopened) ids through the round trip.
    EntitySystem graph;
    graph.Append(MakeConnection(0x10, 0x20));
    Connection open = MakeConnection(0x30, 0);
    // Clearing the second id leaves a connection with a free end. It has a first part, so it
    // survives the filing.
    open.m_entityId2.setNull();
    EXPECT_FALSE(open.IsClosed());
    graph.Append(open);
    Connection orphan = MakeConnection(0, 0x40);
    // With no first part the record belongs to nothing, and it is the one that does not come back.
    orphan.m_entityId1.setNull();
    graph.Append(orphan);

    DwgTextFiler filer;
    EXPECT_EQ(graph.DwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    EntitySystem back;
    back.Append(MakeConnection(0x50, 0x60)); // emptied by the reader
    EXPECT_EQ(back.DwgInFields(&filer), Acad::eOk);
    // Three records went in and two come back: the closed one and the open one. The connection
    // that was in the list before reading is gone as well.
    ASSERT_EQ(back.Count(), 2);
    Connection first;
    ASSERT_TRUE(back.GetConnection(0, first));
    EXPECT_EQ(first.m_entityId1, FakeId(0x10));
    EXPECT_EQ(first.m_strJoints1[3], L"Std");
    EXPECT_TRUE(first.IsClosed());
    // Valid indexes are 0 and 1; one past the end and a negative index both answer false.
    EXPECT_FALSE(back.GetConnection(2, first));
    EXPECT_FALSE(back.GetConnection(-1, first));
}

TEST(ConnectionRecords, UnitConversionScalesLocationsOnly)
{
    EntitySystem graph;
    graph.Append(MakeConnection(0x10, 0x20));
    // A new list counts as being in system 0, so going to 1 multiplies the locations by 25.4: (1,
    // 2, 3) becomes (25.4, 50.8, 76.2). The size of 2.0 and the out vectors stay as they are.
    graph.ConvertUnitSystemTo(1);
    Connection c;
    graph.GetConnection(0, c);
    EXPECT_TRUE(c.m_ptLocation1.isEqualTo(AcGePoint3d(25.4, 50.8, 76.2)));
    EXPECT_EQ(c.m_vecOut1, AcGeVector3d::kXAxis);
    EXPECT_EQ(c.m_dSize1, 2.0);
    // Going back to 0 divides by the same factor. The call with 7 after it must leave both the
    // locations and the current system alone.
    graph.ConvertUnitSystemTo(0);
    graph.ConvertUnitSystemTo(7); // not a unit system: nothing
    graph.GetConnection(0, c);
    EXPECT_TRUE(c.m_ptLocation1.isEqualTo(AcGePoint3d(1, 2, 3)));
}

TEST(ConnectionRecords, TapTypes)
{
    Connection c;
    // Runs through every type from 0 to 14, so a type wrongly taken for a tap fails as well as a
    // missed one.
    for (Adesk::UInt32 type = 0; type <= 14; ++type)
    {
        c.m_eType = type;
        const bool tap = type == 4 || type == 5 || type == 6 || type == 10 || type == 13;
        EXPECT_EQ(c.IsTapConnection(), tap) << type;
    }
}

TEST(ConnectionTags, DefaultsAndComparison)
{
    const ConnectionTag tag;
    EXPECT_EQ(tag.GetConnectorType(), Connector::kPiping);
    EXPECT_EQ(tag.GetOutVector1(), AcGeVector3d(1, 0, 0));
    EXPECT_EQ(tag.GetOutVector2(), AcGeVector3d(-1, 0, 0));
    EXPECT_FALSE(tag.IsClosed());

    const Connection connection = MakeConnection(0x10, 0x20);
    ConnectionTag a(connection);
    EXPECT_TRUE(a.IsClosed());
    // The comparison accepts a plain connection, and a null pointer is simply unequal.
    EXPECT_TRUE(a.Compare(&connection, false, false));
    EXPECT_FALSE(a.Compare(static_cast<const Connection*>(nullptr), true, true));

    // The same connection told from the other end.
    ConnectionTag swapped = a;
    // Each value is read from a and not from swapped, since a field already overwritten would
    // otherwise be copied back.
    swapped.SetEntityId1(a.GetEntityId2());
    swapped.SetLocation1(a.GetLocation2());
    swapped.SetOutVector1(a.GetOutVector2());
    swapped.SetConnectorName1(a.GetConnectorName2());
    swapped.SetEntityId2(a.GetEntityId1());
    swapped.SetLocation2(a.GetLocation1());
    swapped.SetOutVector2(a.GetOutVector1());
    swapped.SetConnectorName2(a.GetConnectorName1());
    // Equality ignores which end is called first, provided that id, location, out vector and
    // connector name all change ends together.
    EXPECT_TRUE(a == swapped);

    ConnectionTag tagged = a;
    tagged.SetTagId(FakeId(0x99));
    tagged.SetGapDistance(0.5);
    // The first flag ignores the tag id and the second ignores the gap. This tag differs in both,
    // so it matches only with both flags set.
    EXPECT_TRUE(a.Compare(tagged, true, true));
    EXPECT_FALSE(a.Compare(tagged, false, true));
    EXPECT_FALSE(a.Compare(tagged, true, false));

    ConnectionTag nearGap = a;
    // Gaps count as equal up to a difference of 1e-5: this one still matches, and 2e-5 does not.
    nearGap.SetGapDistance(1e-5);
    EXPECT_TRUE(a.Compare(nearGap, true, false));
    nearGap.SetGapDistance(2e-5);
    EXPECT_FALSE(a.Compare(nearGap, true, false));

    ConnectionTag otherCase = a;
    otherCase.SetConnectorName1(L"A");
    // Changes a itself, so this has to follow the comparisons above. The names now differ in case
    // alone, which is enough to make the tags unequal.
    a.SetConnectorName1(L"a");
    EXPECT_FALSE(a == otherCase);

    TKVREntityId2ConnectionTagMap pair(FakeId(0x10), tagged);
    DwgTextFiler filer = Written(pair);
    TKVREntityId2ConnectionTagMap back;
    EXPECT_EQ(back.DwgInFields(&filer), Acad::eOk);
    // With all three flags false nothing is left out of the comparison, so the id, the tag and its
    // gap must all have been filed.
    EXPECT_TRUE(back.Compare(pair, false, false, false));
    EXPECT_EQ(back.GetConnectionTag().GetGapDistance(), 0.5);
}

TEST(SpoolScale, ValidTextsAndSelection)
{
    Scale scale;
    // The list order is part of the contract, because selections are plain indexes into it: 26 is
    // Custom and 27, the last, is Scale to fit.
    ASSERT_EQ(scale.getScaleRatios().length(), 28);
    EXPECT_EQ(scale.getScaleRatios()[11].m_strText, L"1/128\"=1'");
    EXPECT_DOUBLE_EQ(scale.getScaleRatios()[22].m_dFactor, 1.0 / 12);

    struct Case
    {
        const wchar_t* text;
        bool valid;
        int index;
        double factor;
    };
    // A listed ratio gives its own index, and another positive number falls to Custom with that
    // number as its factor. Zero, negative numbers and other text are refused with index -1; the
    // factor given in those rows is not compared.
    const Case cases[] = {
        {L"1:8", true, 3, 0.125},          {L"0.3", true, 26, 0.3}, {L"Custom", true, 26, 1.0},
        {L"Scale to fit", true, 27, -1.0}, {L"0", false, -1, 0.0},  {L"-2", false, -1, -2.0},
        {L"abc", false, -1, 0.0},          {L"2:1", true, 26, 2.0}, // not a ratio text: its leading number
    };
    for (const Case& c : cases)
    {
        // Starting values that no case expects, so an output left unwritten shows up as a failure.
        int index = 99;
        double factor = 42.0;
        EXPECT_EQ(scale.isAValidScale(c.text, index, factor), c.valid) << c.text;
        EXPECT_EQ(index, c.index) << c.text;
        if (c.valid)
        {
            EXPECT_DOUBLE_EQ(factor, c.factor) << c.text;
        }
    }
    int index = 5;
    double factor = 42.0;
    EXPECT_FALSE(scale.isAValidScale(L"", index, factor));
    EXPECT_EQ(factor, 42.0); // the empty text leaves the factor

    // Each selection on a fresh list: a factor set on Custom or Scale to fit is found there afterwards.
    const std::tuple<double, int, int> selections[] = {
        {0.5, 26, 1}, {0.3, 27, 27}, {0.3, 5, 26}, {1.0, 27, 0}};
    for (const auto& [factor, index, selected] : selections)
    {
        Scale fresh;
        fresh.setScaleFactor(factor, index);
        EXPECT_EQ(fresh.getScaleRatioIndex(), selected) << factor << " " << index;
        EXPECT_EQ(fresh.getScaleFactor(), factor);
    }
    scale.setScaleFactor(0.0125, 26);
    EXPECT_EQ(scale.getScaleRatio(), L"0.0125");
    // 28 is one past the last index and is ignored, so Custom stays selected.
    scale.setScaleRatioIndex(28);
    EXPECT_EQ(scale.getScaleRatioIndex(), 26);
    // Factors are equal within 1e-5: a difference of 0.000009 passes and one of 0.00002 does not.
    EXPECT_TRUE(Scale::valsAreEqual(1.0, 1.000009));
    EXPECT_FALSE(Scale::valsAreEqual(1.0, 1.00002));
}

TEST(SpoolViews, NewViewDefaultsAndPresetNames)
{
    View view;
    EXPECT_EQ(view.ViewName(), L"0");
    EXPECT_EQ(view.SelectedAcadViewName(), L"Top");
    EXPECT_EQ(view.ViewDirection(), AcGeVector3d(0, 0, 1));
    EXPECT_FALSE(view.IsDefined());
    EXPECT_TRUE(view.GetAutoUpdate());

    // A direction has to match a preset as given, length included: (0.577, 0.577, 0.577) points
    // the same way as (1, 1, 1) but is Custom.
    const std::pair<AcGeVector3d, const wchar_t*> directions[] = {
        {AcGeVector3d(0.577, 0.577, 0.577), L"Custom"},
        {AcGeVector3d(1, 1, 1), L"NE Iso"},
        {AcGeVector3d(0, -1, 0), L"Front"},
        {AcGeVector3d(0, 0, -1), L"Bottom"},
    };
    for (const auto& [direction, name] : directions)
    {
        view.SetSelectedAcadViewName(direction);
        EXPECT_EQ(view.SelectedAcadViewName(), name);
    }
    EXPECT_EQ(view.ViewName(), L"0"); // a direction never names the view
    // Names are looked up without regard to case.
    view.SetSelectedAcadViewName(L"right");
    EXPECT_EQ(view.GetSelectedAcadPresetViewNameIndex(), 3);

    view.AddSpoolTagId(FakeId(1), FakeId(2));
    view.AddSpoolTagId(FakeId(1), FakeId(2));
    EXPECT_EQ(view.GetSpoolTagIds().length(), 1);
    // Has no effect while the view holds a tag. The flag also outlives the clearing of the ids
    // further down, so it tells that tags once existed, not that there are any now.
    view.SetHasHadAnyTags(false);
    EXPECT_TRUE(view.HasHadAnyTags());

    // A copy keeps the flag; an assignment leaves the target's.
    view.ClearSpoolTagIds();
    EXPECT_TRUE(View(view).HasHadAnyTags());
    View target;
    target = view;
    EXPECT_FALSE(target.HasHadAnyTags());
}

// Sets nearly every field to something other than its default, so that a field lost in filing
// shows. The scale 1/30.5 matches no listed ratio and is therefore filed as Custom.
View FilledView()
{
    View view(L"Front view");
    view.SetViewDirection(AcGeVector3d(0, -1, 0));
    view.SetScaleFactor(1.0 / 30.5);
    AcGeMatrix3d transform;
    transform.setToTranslation(AcGeVector3d(10, 20, 0));
    view.SetViewTransform(transform);
    view.SetTKVRHLRViewId(FakeId(0x77));
    view.SetHeight(8.5);
    view.SetWidth(11);
    view.SetViewHeight(100);
    view.SetViewTarget(AcGePoint3d(1, 2, 3));
    view.SetViewCenter(AcGePoint2d(4, 5));
    view.SetModelSpaceToViewSpaceTransform(transform);
    view.SetInsertInModelSpace(true);
    view.SetSpoolName(L"S1");
    view.SetAutoUpdate(false);
    view.AddSpoolTagId(FakeId(1), FakeId(2));
    view.AddTKVREntityId2ConnectionTagMap(FakeId(0x10), ConnectionTag(MakeConnection(0x10, 0x20)));
    return view;
}

TEST(SpoolViews, RoundTripAndCustomScaleText)
{
    const View view = FilledView();
    DwgTextFiler filer = Written(view);
    // The custom factor 1/30.5 is written in full and as its "%g" text.
    EXPECT_EQ(filer.Texts()[4], L"0.0327869");
    View back;
    EXPECT_EQ(back.DwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.ViewName(), L"Front view");
    EXPECT_EQ(back.GetScale().getScaleRatioIndex(), 26);
    // The factor is taken from the rounded text and not from the full number: 1/30.5 is
    // 0.03278688..., and 0.0327869 comes back.
    EXPECT_DOUBLE_EQ(back.ScaleFactor(), 0.0327869);
    EXPECT_TRUE(back.IsViewTransformDefined());
    EXPECT_FALSE(back.IsModelSpaceToViewSpaceTranformDefined()); // not filed
    EXPECT_EQ(back.TKVRHLRViewId(), FakeId(0x77));
    EXPECT_EQ(back.GetSpoolTagIds().length(), 1);
    EXPECT_EQ(back.GetTKVREntityId2ConnectionTagMapping().length(), 1);
    // The centre point is the translation of the view transform; the (4, 5) given to SetViewCenter
    // is a separate value.
    EXPECT_EQ(back.CenterPoint(), AcGePoint3d(10, 20, 0));
    EXPECT_FALSE(back.GetAutoUpdate());
    EXPECT_TRUE(back.InsertInModelSpace());
}

TEST(SpoolViews, ScaleToFitIsReadBackFromItsFactor)
{
    struct Case
    {
        double fitted;
        int index;
        double factor;
    };
    // A fitted factor comes back as Custom; the unfitted -1 as Scale to fit.
    const Case cases[] = {{0.0213, 26, 0.0213}, {-1.0, 27, -1.0}};
    for (const Case& c : cases)
    {
        View view;
        Scale scale;
        // Index 27 keeps the fitted factor on Scale to fit before writing, so a change of index
        // seen afterwards comes from the filing.
        scale.setScaleFactor(c.fitted, 27);
        view.SetScale(scale);
        view.SetScaledToFit(true);
        DwgTextFiler filer = Written(view);
        View back;
        back.DwgInFields(&filer);
        EXPECT_EQ(back.GetScale().getScaleRatioIndex(), c.index) << c.fitted;
        EXPECT_DOUBLE_EQ(back.ScaleFactor(), c.factor) << c.fitted;
        // The flag is filed apart from the scale, so the view still counts as fitted even where
        // its scale comes back as Custom.
        EXPECT_TRUE(back.ScaledToFit());
    }
}

TEST(SpoolViews, VersionOneKeepsBalloonIdsAlone)
{
    // A version-1 record: single balloon ids, no mapping, no pending ids, no flag.
    View view;
    DwgTextFiler filer;
    // The record is written field by field, since the reader picks its layout from this leading
    // version number. The order and types of the calls below must stay exactly as they are.
    filer.writeUInt16(1);
    filer.writeString(L"V");
    filer.writeVector3d(AcGeVector3d(0, 0, 1));
    filer.writeDouble(1.0);
    filer.writeString(L"1:1");
    filer.writeBool(false);
    filer.writeSoftPointerId(AcDbObjectId());
    filer.writeSoftPointerId(AcDbObjectId());
    filer.writeString(L"Top");
    filer.writeBool(false);
    // The count that goes with the two balloon ids written next.
    filer.writeInt32(2);
    filer.writeSoftPointerId(FakeId(0x31));
    filer.writeSoftPointerId(FakeId(0x32));
    for (int i = 0; i < 3; ++i)
        filer.writeDouble(0.0);
    filer.writePoint3d(AcGePoint3d());
    filer.writePoint2d(AcGePoint2d());
    // Indexes 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix, so this writes the identity.
    for (int i = 0; i < 16; ++i)
        filer.writeDouble(i % 5 == 0 ? 1.0 : 0.0);
    filer.writeBool(false);
    filer.writeBool(false);
    for (int i = 0; i < 16; ++i)
        filer.writeDouble(i % 5 == 0 ? 1.0 : 0.0);
    filer.writeString(L"S");
    filer.writeSoftPointerId(AcDbObjectId());
    filer.writeBool(true);
    filer.seek(0, 0);
    EXPECT_EQ(view.DwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(view.GetSpoolTagIds().length(), 2);
    // The old record does not say which part a balloon belongs to, so the first id of the pair is
    // null and the balloon is the second.
    EXPECT_TRUE(view.GetSpoolTagIds()[0].ObjectId1().isNull());
    EXPECT_EQ(view.GetSpoolTagIds()[1].ObjectId2(), FakeId(0x32));
    EXPECT_EQ(view.GetTKVREntityId2ConnectionTagMapping().length(), 0);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

// Holds one item with two parts and one numbered "0" without parts, which lets the counts with and
// without that number differ.
SpoolDetails FilledSpool()
{
    SpoolDetails spool;
    spool.SetSpoolName(L"S1");
    SpoolItem item(L"10", L"S1");
    item.m_strDescription = L"Lib Part";
    item.m_parts.append(ItemID2ObjectIdMap(3, FakeId(0x10)));
    item.m_parts.append(ItemID2ObjectIdMap(5, FakeId(0x11)));
    spool.GetSpoolItemsForUpdate().append(item);
    spool.GetSpoolItemsForUpdate().append(SpoolItem(L"0", L"S1"));
    // A named variable is needed because AddView writes the spool's name into the view it is
    // given.
    View view = FilledView();
    spool.AddView(view, false);
    spool.GetTableIdsForUpdate()[FakeId(0x90)] = FakeId(0x91);
    spool.SetHasModelSpaceSpoolTags(true);
    return spool;
}

TEST(Spools, RoundTripAndLookUps)
{
    const SpoolDetails spool = FilledSpool();
    DwgTextFiler filer = Written(spool);
    SpoolDetails back;
    EXPECT_EQ(back.DwgInFields(&filer), Acad::eOk);
    // Writing the spool read back and comparing the two records covers fields that have no check
    // of their own below.
    DwgTextFiler again = Written(back);
    filer.seek(0, 0);
    EXPECT_TRUE(again == filer);

    EXPECT_TRUE(back.ContainsPart(FakeId(0x11)));
    EXPECT_EQ(back.GetSpoolItemCount(true), 2);
    EXPECT_EQ(back.GetSpoolItemCount(false), 1);
    EXPECT_EQ(back.GetEntityIds().length(), 2);
    EXPECT_EQ(back.GetEntityIds(L"10").length(), 2);
    EXPECT_EQ(back.GetEntityIds(L"11").length(), 0);
    EXPECT_TRUE(back.GetHasModelSpaceSpoolTags());

    View scratch;
    EXPECT_EQ(back.GetView(scratch, L"Front view"), 0);
    View named(L"Front view");
    EXPECT_EQ(back.AddView(named, false), -1);
    EXPECT_EQ(back.GetLastError(), L"SpoolDetails::AddView: View name, 'Front view', already exists.");
    // With the flag set, the view of the same name is replaced in its place: the answer is its
    // index, 0, and the view count does not grow.
    EXPECT_EQ(back.AddView(named, true), 0);
    EXPECT_EQ(named.SpoolName(), L"S1");

    // A bad index still gives a usable reference, to a view with an empty name, so the error text
    // is what tells a caller that the lookup failed.
    View& undefined = back.GetView(-1);
    EXPECT_EQ(back.GetLastError(), L"SpoolDetails::GetView: View index is a negative value.");
    EXPECT_TRUE(undefined.ViewName().IsEmpty());
    back.GetView(back.GetViewCount());
    EXPECT_EQ(back.GetLastError(), L"SpoolDetails::GetView: View index is out of bounds.");
    EXPECT_FALSE(back.GetModelSpaceView(false).IsDefined());
    // Asking with true creates the model space view behind the existing one, which gives two views
    // and makes index 1 valid for SelectView.
    EXPECT_TRUE(back.GetModelSpaceView(true).IsDefined());
    EXPECT_EQ(back.GetViewCount(), 2);

    EXPECT_EQ(back.GetSelectedViewName(), L"Front view");
    EXPECT_TRUE(back.SelectView(1));
    EXPECT_EQ(back.GetSelectedViewName(), View::m_ModelSpaceViewName);
    EXPECT_FALSE(back.SelectView(2));
    EXPECT_EQ(back.SelectView(L"nothing"), -1);
    EXPECT_EQ(back.GetLastError(), L"SpoolDetails::SelectView: View not found: nothing");

    EXPECT_TRUE(back.RemovePart(FakeId(0x10)));
    // The part is already gone, so a second removal answers false.
    EXPECT_FALSE(back.RemovePart(FakeId(0x10)));
    SpoolDetails copy(back);
    EXPECT_TRUE(copy.GetLastError().IsEmpty()); // the last error is not copied
}

TEST(Spools, VersionTwoItemNumbersAreIntegers)
{
    DwgTextFiler filer;
    // Version 2 files the item number as an integer where the current form has text; reading must
    // turn 7 into L"7".
    filer.writeUInt16(2);
    filer.writeString(L"S");
    filer.writeString(L"New");
    filer.writeInt32(1);
    filer.writeInt32(7); // the item number
    for (int i = 0; i < 4; ++i)
        filer.writeString(L"");
    filer.writeInt32(0);
    filer.writeInt32(0); // views
    filer.writeInt32(0); // selected view
    filer.writeInt32(0); // tables
    filer.writeBool(true);
    filer.writeBool(true);
    filer.seek(0, 0);
    SpoolDetails spool;
    EXPECT_EQ(spool.DwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(spool.GetSpoolItems().length(), 1);
    EXPECT_EQ(spool.GetSpoolItems()[0].m_strItemNumber, L"7");
    EXPECT_TRUE(spool.GetHasModelSpaceSpoolTable());
}
} // namespace
