// Spools filled from parts: items made from a part's data, parts counted in item-id order and given the
// spool's name, equal rows shared, and the spool parts list.
#include "formula/Parameter.h"
#include "part/PartTestSupport.h"
#include "spool/SpoolDetails.h"
#include "spool/SpoolParts.h"
#include "support/ScriptedCallbackARX.h"
#include "support/TestDrawing.h"

#include "db/AcDbLine.h"

#include <gtest/gtest.h>

using Dorvantix::Spool::View;

namespace
{
// The defaults describe a plain inch part, and a test overrides just the fields it is about. A
// null itemNumber, weight or id leaves that parameter off the part altogether, which is not the
// same as adding it with an empty value.
struct PartData
{
    const wchar_t* itemNumber = L"5";
    const wchar_t* partName = L"Elbow";
    const wchar_t* weight = L"10";
    const wchar_t* id = nullptr; // no "ID" parameter
    int unitSystem = TKVRDrawingSettings::kInches;
};

// Gives each test a spool named S1 and a drawing in inches. Parts go into model space through
// AddPart and are handled by id from then on, so a test opens a part again when it needs the
// object.
class SpoolPartsTest : public PartDrawingFixture
{
protected:
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        // Matches the default unitSystem of PartData, so weights come out unconverted unless a
        // test changes one side: L"10" is listed as L"10.000".
        Settings().m_eUnitSystem = TKVRDrawingSettings::kInches;
        m_spool.SetSpoolName(L"S1");
    }

    static TKVRDrawingSettings& Settings() { return *DocData::GetDocData()->GetDrawingSettings(); }

    // Kept as a void helper because ASSERT_TRUE returns from the function it stands in, which
    // AddPart, answering an id, could not allow. A failed assertion therefore ends just this call,
    // and AddPart carries on.
    static void AddParameter(TKVREntity& part, const wchar_t* name, const wchar_t* symbol,
                             const wchar_t* value)
    {
        ASSERT_TRUE(part.AddParameter(name, symbol, value, 0, L"", L"", false, false, false, false, L""));
    }

    AcDbObjectId AddPart(const PartData& data)
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = L"Pipe";
        part->m_strPart = data.partName;
        part->m_eUnitSystem = data.unitSystem;
        if (data.itemNumber != nullptr)
            AddParameter(*part, L"Item Number", L"IN", data.itemNumber);
        if (data.weight != nullptr)
            AddParameter(*part, L"Weight", L"W", data.weight);
        if (data.id != nullptr)
            AddParameter(*part, L"ID", L"ID", data.id);
        AddParameter(*part, L"Length", L"L", L"12");
        // Added empty to every part, since this is where the spool writes its name. SpoolOf uses
        // the parameter without a null check and depends on it being there.
        AddParameter(*part, L"Spool", L"SP", L"");
        return AppendToModelSpace(part);
    }

    // The drawing numbers parts as they are closed: the numbers under test are written while the part is
    // open for write and it is added before it closes.
    static void SetWhileOpen(TKVREntity& part, const wchar_t* name, const wchar_t* value)
    {
        // A null value stands for a part made without the parameter, so there is nothing to look
        // up or set.
        if (value != nullptr)
            part.GetParameterNamed(name)->SetValue(CString(value), true);
    }

    // Opens the part for read by itself, so the caller must have closed any pointer that holds it
    // for write.
    static CString SpoolOf(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        return part->GetParameterNamed(L"Spool")->ValueAsString();
    }

    SpoolDetails m_spool;
};

TEST_F(SpoolPartsTest, EqualRowsShareAnItemAndPartsLearnTheirSpool)
{
    const AcDbObjectId a = AddPart({});
    const AcDbObjectId b = AddPart({});
    const AcDbObjectId heavier = AddPart({.weight = L"12"});
    EXPECT_TRUE(m_spool.AddPart(a));
    EXPECT_TRUE(m_spool.AddPart(b));
    EXPECT_TRUE(m_spool.AddPart(heavier));

    const AcArray<SpoolItem>& items = m_spool.GetSpoolItems();
    // Three parts give two rows: a and b agree in everything listed and merge into items[0] with
    // quantity 2, while the weight of 12 keeps the third part apart.
    ASSERT_EQ(items.length(), 2);
    EXPECT_EQ(items[0].Quantity(), 2);
    EXPECT_EQ(items[0].m_strItemNumber, L"5");
    EXPECT_EQ(items[0].m_strDescription, L"Pipe Elbow");
    EXPECT_EQ(items[0].m_strWeight, L"10.000");
    EXPECT_TRUE(items[0].m_strLength.IsEmpty()); // neither a cut nor a full-length part
    EXPECT_EQ(items[0].m_strSpoolName, L"S1");
    EXPECT_EQ(items[1].m_strWeight, L"12.000");
    for (const AcDbObjectId& id : {a, b, heavier})
        EXPECT_EQ(SpoolOf(id), L"S1");

    // A second add is refused whether the part comes by id or as an open object, and the error
    // names the spool that holds it.
    EXPECT_FALSE(m_spool.AddPart(a));
    EXPECT_EQ(m_spool.GetLastError(), L"Part already belongs to Spool: S1");
    AcDbObjectPointer<TKVREntity> open(a, AcDb::kForRead);
    EXPECT_TRUE(m_spool.ContainsPart(open.object()));
    EXPECT_FALSE(m_spool.AddPart(open.object()));
    EXPECT_EQ(m_spool.GetLastError(), L"Part already belongs to Spool: S1");
}

TEST_F(SpoolPartsTest, ItemsKeepItemNumberTextOrder)
{
    for (const wchar_t* number : {L"2", L"10", L"0", L"3"})
    {
        // The part stays open until the end of this pass of the loop, so the number written next
        // is the one AddPart reads.
        AcDbObjectPointer<TKVREntity> part(AddPart({}), AcDb::kForWrite);
        SetWhileOpen(*part.object(), L"Item Number", number);
        ASSERT_TRUE(m_spool.AddPart(part.object()));
    }
    // The numbers are ordered as text, not by value: "10" comes before "2" because '1' sorts
    // before '2'.
    const wchar_t* expected[] = {L"0", L"10", L"2", L"3"};
    ASSERT_EQ(m_spool.GetSpoolItems().length(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_spool.GetSpoolItems()[i].m_strItemNumber, expected[i]) << i;
    // The argument decides whether the item numbered "0" is counted, hence 4 with it and 3
    // without.
    EXPECT_EQ(m_spool.GetSpoolItemCount(true), 4);
    EXPECT_EQ(m_spool.GetSpoolItemCount(false), 3);
}

TEST_F(SpoolPartsTest, PartsAreCountedInItemIdOrder)
{
    // Ids 5, 3, 4 are kept as 3, 4, 5; a part without an id goes to the end with -1.
    SpoolItem item(L"S1");
    AcDbObjectIdArray ids;
    // The cast gives every element of the braced list the same type; a bare nullptr would leave
    // the list's type impossible to deduce.
    for (const wchar_t* id : {L"5", static_cast<const wchar_t*>(nullptr), L"3", L"4"})
    {
        ids.append(AddPart({.id = id}));
        AcDbObjectPointer<TKVREntity> part(ids.last(), AcDb::kForWrite);
        SetWhileOpen(*part.object(), L"ID", id);
        EXPECT_TRUE(item.AddTKVREntity(part.object()));
        EXPECT_TRUE(part->isWriteEnabled()); // a part open for write stays so
    }
    const Adesk::Int32 expected[] = {3, 4, 5, -1};
    ASSERT_EQ(item.Quantity(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(item.m_parts[i].m_iItemId, expected[i]) << i;
    // ids[1] is the part made without an id. It was added second but ends up last.
    EXPECT_EQ(item.m_parts[3].m_partId, ids[1]);
    EXPECT_EQ(SpoolOf(ids[0]), L"S1");

    // The id overload opens the part for read and upgrades it to set the spool.
    const AcDbObjectId another = AddPart({});
    EXPECT_TRUE(item.AddTKVREntity(another));
    // This part has no id either and lands behind the earlier one without an id, so such parts
    // keep the order in which they were added.
    EXPECT_EQ(item.m_parts[4].m_partId, another);
    EXPECT_EQ(SpoolOf(another), L"S1");

    // The cast selects the pointer overload rather than the one taking an object id.
    EXPECT_FALSE(item.AddTKVREntity(static_cast<TKVREntity*>(nullptr)));
    TKVREntity outside;
    EXPECT_FALSE(item.AddTKVREntity(&outside)); // no object id
    const AcDbObjectId line = AppendToModelSpace(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
    EXPECT_FALSE(item.AddTKVREntity(line));
    EXPECT_FALSE(m_spool.AddPart(line));
    // Refusing an entity that is not a part leaves no error text, while an id that cannot be
    // opened does. A caller has to test the returned value, not the message.
    EXPECT_TRUE(m_spool.GetLastError().IsEmpty());
    EXPECT_FALSE(m_spool.AddPart(AcDbObjectId::kNull));
    EXPECT_EQ(m_spool.GetLastError(), L"Could not open the Part TKVREntity for read access");
}

TEST_F(SpoolPartsTest, WeightsAndLengthsFollowTheDrawingUnits)
{
    struct Case
    {
        int partUnits;
        int drawingUnits;
        const wchar_t* weight;
        const wchar_t* text;
    };
    // Pounds to kilograms and back by 0.4535924; equal systems keep the value.
    const Case cases[] = {
        {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres, L"10", L"4.536"},
        {TKVRDrawingSettings::kMillimetres, TKVRDrawingSettings::kInches, L"4.535924", L"10.000"},
        {TKVRDrawingSettings::kMillimetres, TKVRDrawingSettings::kMillimetres, L"2.5", L"2.500"},
    };
    for (const Case& c : cases)
    {
        // Set before the data is extracted, because the weight is converted from the part's units
        // to the drawing's: 10 * 0.4535924 = 4.535924, shown as 4.536, and 4.535924 / 0.4535924 =
        // 10.
        Settings().m_eUnitSystem = static_cast<TKVRDrawingSettings::UnitSystem>(c.drawingUnits);
        SpoolItem item(L"S1");
        AcDbObjectPointer<TKVREntity> part(AddPart({.weight = c.weight, .unitSystem = c.partUnits}),
                                           AcDb::kForRead);
        item.ExtractData(part.object());
        EXPECT_EQ(item.m_strWeight, c.text) << c.weight;
    }

    // Without a weight parameter the product's weight is used when it has one.
    Settings().m_eUnitSystem = TKVRDrawingSettings::kInches;
    ScriptedCallbackARX callback;
    AcDbObjectPointer<TKVREntity> cut(
        AddPart({.itemNumber = nullptr, .partName = L"Cut Pipe", .weight = nullptr}), AcDb::kForRead);
    SpoolItem item(L"7", L"S1");
    item.ExtractData(cut.object());
    EXPECT_TRUE(item.m_strWeight.IsEmpty());
    EXPECT_EQ(item.m_strItemNumber, L"7"); // no item number parameter: kept
    // A cut pipe gets a length, unlike the elbow of the first test, whose length stays empty
    // although both have the same Length parameter.
    EXPECT_FALSE(item.m_strLength.IsEmpty());
    callback.m_dPartWeight = 3.25;
    // Extracting into the same item again fills in the weight that was empty before.
    item.ExtractData(cut.object());
    EXPECT_EQ(item.m_strWeight, L"3.250");
}

TEST_F(SpoolPartsTest, WorkingDrawingSpoolsAndTheModelSpaceView)
{
    // An empty name is refused even when creation is asked for, and an unknown name is not created
    // when the flag is false.
    EXPECT_EQ(SpoolDetails::GetSpoolDetails(L"", true), nullptr);
    EXPECT_EQ(SpoolDetails::GetSpoolDetails(L"A", false), nullptr);
    SpoolDetails* made = SpoolDetails::GetSpoolDetails(L"A", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSpoolName(), L"A");
    // Comparing pointers shows that both overloads reach the one spool held by the drawing's
    // settings, not a copy.
    EXPECT_EQ(SpoolDetails::GetSpoolDetails(Settings(), L"A"), made);
    EXPECT_EQ(SpoolDetails::GetSpoolDetails(Settings(), L""), nullptr);

    // Without a model space view the answer is false. Creating the view turns it to true, as a new
    // view updates automatically by default.
    EXPECT_FALSE(made->IsModelSpaceSpoolViewAutoUpdateEnabled());
    made->GetModelSpaceView(true);
    EXPECT_TRUE(made->IsModelSpaceSpoolViewAutoUpdateEnabled());
    made->GetModelSpaceView(false).SetAutoUpdate(false);
    EXPECT_FALSE(made->IsModelSpaceSpoolViewAutoUpdateEnabled());

    const SpoolDetails& readOnly = *made;
    EXPECT_EQ(readOnly.GetViewReadOnly(0).ViewName(), View::m_ModelSpaceViewName);
    // The spool has one view, so index 1 is past the end: the caller gets a view with an empty
    // name, and the error is recorded even through a const spool.
    EXPECT_TRUE(readOnly.GetViewReadOnly(1).ViewName().IsEmpty());
    EXPECT_EQ(readOnly.GetLastError(), L"SpoolDetails::GetView: View index is out of bounds.");
}

TEST(SpoolPartsList, AddingAPresentPartAnswersItsIndex)
{
    TestDrawing drawing;
    const AcDbObjectId first = drawing.NewId();
    SpoolParts parts(L"S");
    // -1 means that the part was new and has been appended; an answer of 0 or more is the place of
    // a part already held, and the list does not grow.
    EXPECT_EQ(parts.AddPart(first), -1);
    EXPECT_EQ(parts.AddPart(drawing.NewId()), -1);
    EXPECT_EQ(parts.AddPart(first), 0);
    EXPECT_EQ(parts.GetParts().length(), 2);
    EXPECT_EQ(parts.GetSpoolName(), L"S");
}
} // namespace
