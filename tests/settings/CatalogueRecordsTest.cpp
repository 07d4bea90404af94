// Catalogue records: every record round-trips at its own version, older stored versions (built by hand as
// the older writers laid them out) read with their legacy rules, newer ones stop the read, and the look-ups
// the records answer themselves.
#include "settings/AreaDetails.h"
#include "settings/BatchStatusDetails.h"
#include "settings/DisplayDetails.h"
#include "frame/DwgTextFiler.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLinetypeTable.h"
#include "settings/FlexDuctDetails.h"
#include "settings/HangerStandardDetails.h"
#include "settings/InsulationDetails.h"
#include "settings/Interference.h"
#include "settings/JointDetails.h"
#include "settings/LayerDetails.h"
#include "settings/MaterialDetails.h"
#include "settings/PipingConnectorDetails.h"
#include "settings/PipingStandardDetails.h"
#include "settings/ReinforcementDetails.h"
#include "settings/SeamDetails.h"
#include "settings/SpecificationDetails.h"
#include "settings/SystemDetails.h"
#include "settings/TieRodDetails.h"
#include "settings/TurningVaneDetails.h"
#include "win/HostSink.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The identifier an old numeric id "7" must read back as: the digits go into the last group,
// padded with zeros to twelve places. They are carried over as text, so "12" ends in 12 and not in
// its hexadecimal form.
constexpr const wchar_t* kGuid7 = L"00000000-0000-0000-0000-000000000007";

// Files a record into a fresh text filer and hands the filer back, positioned after the last
// write; ReadFrom rewinds it. The checks in these two helpers are EXPECT ones because an ASSERT
// contains a bare return, which a function with a result cannot hold.
template <class T> DwgTextFiler Written(const T& record)
{
    DwgTextFiler filer;
    EXPECT_EQ(record.DwgOutFields(&filer), Acad::eOk);
    return filer;
}

// Reads a record from what the filer holds, from its start.
template <class T> T ReadFrom(DwgTextFiler& filer, Acad::ErrorStatus expected = Acad::eOk)
{
    // Writing leaves the position at the end, so without this the read would start past the data.
    // It also lets one filer be read twice, as the reinforcement and tie rod case does.
    filer.seek(0, 0);
    T record;
    EXPECT_EQ(record.DwgInFields(&filer), expected);
    return record;
}

CStringArray Texts(std::initializer_list<const wchar_t*> texts)
{
    CStringArray array;
    for (const wchar_t* text : texts)
        array.Add(text);
    return array;
}

AcGeDoubleArray Doubles(std::initializer_list<double> values)
{
    AcGeDoubleArray array;
    for (double value : values)
        array.append(value);
    return array;
}

// Each record filled with values that differ from every default, so a field that is not read back shows.
FlexDuctDetails FilledFlexDuct()
{
    // A field added to a record needs a line in its filler too: left at its default it would look
    // the same whether the read fetched it or skipped it, and ExpectRoundTrip would pass either
    // way.
    FlexDuctDetails r;
    r.m_strId = L"fd-id";
    r.m_strName = L"Flex";
    r.m_strText2 = L"second";
    r.m_dNumber1 = 2.5;
    r.m_uiKind = 3;
    r.m_bFlag = true;
    r.m_dNumber2 = 4.25;
    return r;
}

AreaDetails FilledArea()
{
    AreaDetails r;
    r.m_strId = L"a-id";
    r.m_strId2 = L"a-id2";
    r.m_strName = L"Level 1";
    r.m_dElevation = 120.0;
    // The three reference lists are parallel: entry 1 is text t2, name Roof and elevation 300,
    // which the look-up test relies on. Their lengths must stay equal, since GetRelativeElevation
    // refuses uneven lists.
    r.m_saReferenceTexts.Copy(Texts({L"t1", L"t2"}));
    r.m_saReferenceNames.Copy(Texts({L"Slab", L"Roof"}));
    r.m_adReferenceElevations = Doubles({10.0, 300.0});
    r.m_bFlag = true;
    return r;
}

BatchStatusDetails FilledBatchStatus()
{
    BatchStatusDetails r;
    r.m_strId = L"b-id";
    r.m_strName = L"Shipped";
    r.m_bFlag1 = false;
    // Above 32767, so a passage through a signed 16-bit number would bring it back as -25536.
    r.m_ui16Number = 40000;
    r.m_bFlag2 = true;
    return r;
}

DisplayDetails FilledDisplay()
{
    DisplayDetails r;
    r.m_strKey = L"Vanes";
    r.m_bShowOnScreen = false;
    r.m_ui16ColorIndex = 5;
    // 35 is one of the platform's line weights and so survives reading; a number outside that set
    // would come back as by layer and break the round trip.
    r.m_iLineweight = 35;
    r.m_bShowWhenPlotting = false;
    r.m_dTransparencyPercent = 50.0;
    r.m_strLinetype = L"HIDDEN";
    return r;
}

HangerStandardDetails FilledHangerStandard()
{
    HangerStandardDetails r;
    r.m_strId = L"h-id";
    r.m_strName = L"Std";
    r.m_strServiceType = L"Round";
    r.m_dDefaultCutoffElevation = 96.0;
    r.m_adMaxSizes = Doubles({4, 8});
    r.m_adMaxWidthPlusDepths = Doubles({8, 16});
    r.m_saHangerLibraryNames.Copy(Texts({L"LibA", L"LibB"}));
    r.m_saHangerPartNames.Copy(Texts({L"PartA", L"PartB"}));
    r.m_bFlag = true;
    r.m_adMaxSpacingToBranch = Doubles({1, 2});
    r.m_adMaxSpacingToElbow = Doubles({3, 4});
    r.m_adMaxSpan = Doubles({5, 6});
    r.m_adMinDistanceFromConnector = Doubles({7, 8});
    r.m_adMinDistanceFromTap = Doubles({9, 10});
    r.m_bFlag2 = true;
    r.m_dNumber = 61.0;
    r.m_dFlexDuctOversize = 0.5;
    return r;
}

InsulationDetails FilledInsulation()
{
    InsulationDetails r;
    r.m_strId = L"i-id";
    r.m_strName = L"Wrap";
    r.m_strText2 = L"second";
    r.m_iKind1 = 1;
    r.m_uiKind2 = 4;
    r.m_dThickness = 1.5;
    r.m_dNumber2 = 2.0;
    r.m_bFlag = true;
    r.m_bThicknessCounted = true;
    r.m_dNumber3 = 3.0;
    return r;
}

JointDetails FilledJoint()
{
    JointDetails r;
    r.m_strId = L"j-id";
    r.m_strName = L"Flange";
    r.m_strText2 = L"second";
    r.m_strText3 = L"third";
    r.m_uiUnitSystem = 1;
    // Offset, legs and angles all differ from each other, and the angles avoid the default of 90,
    // so both a skipped field and two exchanged ones show.
    r.m_dOffset = 1;
    r.m_dAngle1 = 45;
    r.m_dLeg1 = 2;
    r.m_dAngle2 = 30;
    r.m_dLeg2 = 3;
    r.m_dAngle3 = 60;
    r.m_dLeg3 = 4;
    r.m_dGap = 0.125;
    r.m_bTransverseLine = true;
    r.m_bAllAround = true;
    r.m_dNumber = 7;
    r.m_saCompatibleJointIds.Copy(Texts({L"j-other"}));
    r.m_bFlag = true;
    return r;
}

LayerDetails FilledLayer()
{
    LayerDetails r;
    r.m_strName = L"Duct";
    return r;
}

MaterialDetails FilledMaterial()
{
    MaterialDetails r;
    r.m_strId = L"m-id";
    r.m_strName = L"Galv";
    r.m_strText2 = L"second";
    r.m_saGauges.Copy(Texts({L"26", L"24"}));
    r.m_saThicknesses.Copy(Texts({L"0.0217", L"0.0276"}));
    r.m_bFlag = true;
    r.m_iType = 3;
    return r;
}

PipingConnectorDetails FilledPipingConnector()
{
    PipingConnectorDetails r;
    r.m_strId = L"pc-id";
    r.m_strName = L"Groove";
    r.m_strText2 = L"second";
    r.m_saCompatibleIds.Copy(Texts({L"pc-a", L"pc-b"}));
    r.m_bFlag = true;
    return r;
}

PipingStandardDetails FilledPipingStandard()
{
    PipingStandardDetails r;
    r.m_strId = L"ps-id";
    r.m_strName = L"Std";
    r.m_saSizes.Copy(Texts({L"2", L"4"}));
    r.m_saGaps.Copy(Texts({L"0.125", L"0.25"}));
    r.m_uiUnitSystem = 1;
    r.m_bFlag = true;
    return r;
}

ReinforcementDetails FilledReinforcement()
{
    ReinforcementDetails r;
    r.m_strId = L"r-id";
    r.m_strName = L"Angle";
    r.m_strText2 = L"second";
    r.m_bFlag = true;
    // Longer than 255 characters, so a length kept in a single byte could not carry it.
    r.m_strLongText = CString(L'x', 600);
    return r;
}

SeamDetails FilledSeam()
{
    SeamDetails r;
    r.m_strId = L"s-id";
    r.m_strName = L"Pittsburgh";
    r.m_strText2 = L"second";
    r.m_strText3 = L"third";
    r.m_dNumber1 = 1;
    r.m_dNumber2 = 2;
    r.m_bFlag = true;
    return r;
}

SpecificationDetails FilledSpecification()
{
    SpecificationDetails r;
    r.m_strId = L"sp-id";
    r.m_strText2 = L"t2";
    r.m_strText3 = L"t3";
    r.m_strText4 = L"t4";
    r.m_strText5 = L"t5";
    r.m_strText6 = L"t6";
    r.m_bFlag1 = false;
    r.m_bFlag2 = true;
    r.m_bFlag3 = true;
    return r;
}

SystemDetails FilledSystem()
{
    SystemDetails r;
    r.m_strId = L"sy-id";
    r.m_strName = L"Supply";
    r.m_strText2 = L"second";
    r.m_bFlag = true;
    // Neither the empty default nor the Duct that older versions fill in, so the stored text
    // itself must have been read.
    r.m_strKind = L"Pipe";
    return r;
}

TieRodDetails FilledTieRod()
{
    TieRodDetails r;
    r.m_strId = L"t-id";
    r.m_strName = L"Rod";
    r.m_strText2 = L"second";
    r.m_bFlag = true;
    return r;
}

TurningVaneDetails FilledTurningVane()
{
    TurningVaneDetails r;
    r.m_strId = L"tv-id";
    r.m_strName = L"Double Vane";
    r.m_strText2 = L"second";
    r.m_dVaneSpacing = 3.25;
    r.m_dOffset1 = -1.0;
    r.m_bFlag = true;
    r.m_dNumber2 = -0.5;
    return r;
}

// Writing a filled record, reading it into a default one and writing that again gives the same record;
// the default record's writing differs, so every field is shown to come back.
template <class T> void ExpectRoundTrip(const T& filled, const char* name)
{
    // The comparison goes through the filed form, so the records need no equality operator of
    // their own. If the read skipped or exchanged a field, the second writing would carry other
    // values than the first.
    DwgTextFiler first = Written(filled);
    T back = ReadFrom<T>(first);
    EXPECT_TRUE(Written(back) == first) << name;
    // Guards the filler: were it equal to a default record, a read that did nothing would still
    // pass the check above.
    EXPECT_TRUE(Written(T()) != first) << name;
    // A copy is the same record.
    T copy(filled);
    // Made first and assigned afterwards, so this runs the assignment operator, while the line
    // before runs the copy constructor. A field forgotten in one of them fails that one's own
    // check below.
    T assigned;
    assigned = filled;
    EXPECT_TRUE(Written(copy) == first) << name;
    EXPECT_TRUE(Written(assigned) == first) << name;
}

TEST(CatalogueRecords, EveryRecordRoundTripsAtItsOwnVersion)
{
    ExpectRoundTrip(FilledFlexDuct(), "FlexDuctDetails");
    ExpectRoundTrip(FilledArea(), "AreaDetails");
    ExpectRoundTrip(FilledBatchStatus(), "BatchStatusDetails");
    ExpectRoundTrip(FilledDisplay(), "DisplayDetails");
    ExpectRoundTrip(FilledHangerStandard(), "HangerStandardDetails");
    ExpectRoundTrip(FilledInsulation(), "InsulationDetails");
    ExpectRoundTrip(FilledJoint(), "JointDetails");
    ExpectRoundTrip(FilledLayer(), "LayerDetails");
    ExpectRoundTrip(FilledMaterial(), "MaterialDetails");
    ExpectRoundTrip(FilledPipingConnector(), "PipingConnectorDetails");
    ExpectRoundTrip(FilledPipingStandard(), "PipingStandardDetails");
    ExpectRoundTrip(FilledReinforcement(), "ReinforcementDetails");
    ExpectRoundTrip(FilledSeam(), "SeamDetails");
    ExpectRoundTrip(FilledSpecification(), "SpecificationDetails");
    ExpectRoundTrip(FilledSystem(), "SystemDetails");
    ExpectRoundTrip(FilledTieRod(), "TieRodDetails");
    ExpectRoundTrip(FilledTurningVane(), "TurningVaneDetails");
}

// A display record from a damaged drawing whose line weight is none of the platform's reads as by layer, so
// that nothing casts it into the line-weight type; the platform's values stay.
TEST(CatalogueRecords, ADisplayRecordsUnknownLineWeightReadsAsByLayer)
{
    // 1000 lies above the platform's range, 7 falls between two of its weights and -4 lies just
    // below its special values, so these three turn into by layer. 35 and -2, by block, are real
    // values and come back unchanged.
    for (const Adesk::Int32 filed : {1000, 7, -4, 35, -2})
    {
        DisplayDetails record = FilledDisplay();
        record.m_iLineweight = filed;
        DwgTextFiler filer = Written(record);
        const DisplayDetails back = ReadFrom<DisplayDetails>(filer);
        const bool valid = filed == 35 || filed == -2;
        EXPECT_EQ(back.m_iLineweight, valid ? filed : Adesk::Int32{AcDb::kLnWtByLayer}) << filed;
        EXPECT_EQ(back.m_strLinetype, record.m_strLinetype) << filed;
    }
}

template <class T> void ExpectNewerVersionStops(const char* name)
{
    DwgTextFiler filer;
    // One above the class's own version, so the test keeps its meaning when a version is raised.
    // The addition yields an int, hence the cast back to the stored 16 bits.
    filer.writeUInt16(static_cast<Adesk::UInt16>(T::m_ui16Version + 1));
    filer.writeString(L"must not be read");
    ReadFrom<T>(filer, Acad::eMakeMeProxy);
    CString next;
    ACHAR* text = nullptr;
    // Starts over from the beginning and steps past the version number: the text behind it must
    // still be there whole after the refused read.
    filer.seek(0, 0);
    Adesk::UInt16 skipped = 0;
    filer.readUInt16(&skipped);
    filer.readString(&text);
    EXPECT_STREQ(text, L"must not be read") << name;
    // readString allocates the text with new[], and the caller owns it.
    delete[] text;
}

TEST(CatalogueRecords, NewerStoredVersionsStopTheRead)
{
    cadhost::HostSinkRecorder messages; // the warning goes to the recorder, not the console
    ExpectNewerVersionStops<FlexDuctDetails>("FlexDuctDetails");
    ExpectNewerVersionStops<AreaDetails>("AreaDetails");
    ExpectNewerVersionStops<BatchStatusDetails>("BatchStatusDetails");
    ExpectNewerVersionStops<DisplayDetails>("DisplayDetails");
    ExpectNewerVersionStops<HangerStandardDetails>("HangerStandardDetails");
    ExpectNewerVersionStops<InsulationDetails>("InsulationDetails");
    ExpectNewerVersionStops<JointDetails>("JointDetails");
    ExpectNewerVersionStops<LayerDetails>("LayerDetails");
    ExpectNewerVersionStops<MaterialDetails>("MaterialDetails");
    ExpectNewerVersionStops<PipingConnectorDetails>("PipingConnectorDetails");
    ExpectNewerVersionStops<PipingStandardDetails>("PipingStandardDetails");
    ExpectNewerVersionStops<ReinforcementDetails>("ReinforcementDetails");
    ExpectNewerVersionStops<SeamDetails>("SeamDetails");
    ExpectNewerVersionStops<SpecificationDetails>("SpecificationDetails");
    ExpectNewerVersionStops<SystemDetails>("SystemDetails");
    ExpectNewerVersionStops<TieRodDetails>("TieRodDetails");
    ExpectNewerVersionStops<TurningVaneDetails>("TurningVaneDetails");
    ExpectNewerVersionStops<Interference>("Interference");
}

TEST(CatalogueRecords, Defaults)
{
    EXPECT_EQ(FlexDuctDetails().m_dNumber1, 1.0);
    EXPECT_EQ(InsulationDetails().m_iKind1, 2);
    const JointDetails joint;
    EXPECT_EQ(joint.m_dAngle1, 90.0);
    EXPECT_EQ(joint.m_dAngle2, 90.0);
    EXPECT_EQ(joint.m_dAngle3, 90.0);
    const TurningVaneDetails vane;
    EXPECT_EQ(vane.m_dVaneSpacing, 2.125);
    EXPECT_EQ(vane.m_dOffset1, -1.5);
    EXPECT_EQ(vane.m_dNumber2, -0.125);
    const DisplayDetails display;
    EXPECT_TRUE(display.m_bShowOnScreen);
    EXPECT_TRUE(display.m_bShowWhenPlotting);
    EXPECT_EQ(display.m_iLineweight, -2);
    EXPECT_EQ(display.Linetype(), L"ByBlock");
    EXPECT_TRUE(display.LinetypeId().isNull());
    EXPECT_TRUE(BatchStatusDetails().m_bFlag1);
    EXPECT_TRUE(SpecificationDetails().m_bFlag1);
    EXPECT_EQ(HangerStandardDetails().m_dNumber, 60.0);
    EXPECT_TRUE(SystemDetails().m_strKind.IsEmpty()); // only records from before the kind read as "Duct"
}

// A display record's linetype is looked up by name in the working drawing's linetype table, erased records
// included; "ByBlock" and names the drawing lacks give the null id.
TEST(CatalogueRecords, DisplayLinetypeIsLookedUpInTheWorkingDrawing)
{
    AcDbDatabase drawing;
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    // LinetypeId takes no drawing as an argument and uses the working one. The previous drawing is
    // put back at the end, before this local one is destroyed; otherwise the host would keep a
    // pointer to a dead object.
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(drawing.getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId continuous;
    AcDbObjectId byLayer;
    EXPECT_EQ(table->getAt(L"Continuous", continuous), Acad::eOk);
    EXPECT_EQ(table->getAt(L"ByLayer", byLayer), Acad::eOk);
    auto* dashed = new AcDbLinetypeTableRecord();
    dashed->setName(L"Dashed");
    AcDbObjectId dashedId;
    // From here on the drawing owns the record, so it is closed and not deleted. Erasing marks the
    // record but keeps its id, which is what the look-up further down has to find.
    ASSERT_EQ(table->add(dashedId, dashed), Acad::eOk);
    EXPECT_EQ(dashed->erase(), Acad::eOk);
    dashed->close();
    // Must come before the look-ups: while the table is open for write, they could not open it for
    // reading.
    table->close();

    DisplayDetails display;
    display.SetLinetype(L"Continuous");
    EXPECT_EQ(display.Linetype(), L"Continuous");
    EXPECT_EQ(display.LinetypeId(), continuous);
    EXPECT_EQ(DisplayDetails::GetLinetypeIdByName(L"ByLayer"), byLayer);
    EXPECT_EQ(DisplayDetails::GetLinetypeIdByName(L"Dashed"), dashedId);
    EXPECT_TRUE(DisplayDetails::GetLinetypeIdByName(L"Missing").isNull());
    display.SetLinetype(L"ByBlock");
    EXPECT_TRUE(display.LinetypeId().isNull());
    acdbHostApplicationServices()->setWorkingDatabase(previous);
}

// One legacy case: the stream an older writer produced, and what reading it must give.
struct LegacyCase
{
    const char* name;
    // Fills an empty filer with the version number and then the fields in the order that version
    // stored them; a field out of place shifts everything after it.
    std::function<void(DwgTextFiler&)> write;
    std::function<void(DwgTextFiler&)> check;
};

void WriteStrings(DwgTextFiler& f, std::initializer_list<const wchar_t*> texts)
{
    for (const wchar_t* text : texts)
        f.writeString(text);
}

TEST(CatalogueRecords, OlderStoredVersionsReadWithTheirLegacyRules)
{
    const LegacyCase cases[] = {
        {"flex duct v1: second text from the name, numeric id upgraded",
         [](DwgTextFiler& f)
         {
             // The stream ends after the kind. The second text is copied from the name, the flag
             // and the second number keep their defaults, and "7" becomes the long identifier.
             f.writeUInt16(1);
             WriteStrings(f, {L"7", L"Flex"});
             f.writeDouble(3.0);
             f.writeUInt8(2);
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<FlexDuctDetails>(f);
             EXPECT_EQ(r.m_strId, kGuid7);
             EXPECT_EQ(r.m_strText2, L"Flex");
             EXPECT_EQ(r.m_dNumber1, 3.0);
             EXPECT_EQ(r.m_uiKind, 2u);
             EXPECT_FALSE(r.m_bFlag);
             EXPECT_EQ(r.m_dNumber2, 0.0);
         }},
        {"flex duct v3: identifier kept as read",
         [](DwgTextFiler& f)
         {
             // Version 3 stores its own second text and a flag, and its identifier is taken as it
             // stands: even a plain "7" must stay as it is, unlike in version 1.
             f.writeUInt16(3);
             WriteStrings(f, {L"7", L"Flex"});
             f.writeDouble(3.0);
             f.writeUInt8(2);
             f.writeString(L"own");
             f.writeBool(true);
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<FlexDuctDetails>(f);
             EXPECT_EQ(r.m_strId, L"7");
             EXPECT_EQ(r.m_strText2, L"own");
             EXPECT_TRUE(r.m_bFlag);
         }},
        {"area v2: elevation, no references, both ids upgraded",
         [](DwgTextFiler& f)
         {
             f.writeUInt16(2);
             WriteStrings(f, {L"7", L"Level"});
             f.writeDouble(12.0);
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<AreaDetails>(f);
             EXPECT_EQ(r.m_strId, kGuid7);
             EXPECT_EQ(r.m_strId2, L"");
             EXPECT_EQ(r.m_dElevation, 12.0);
             EXPECT_EQ(r.m_saReferenceNames.GetSize(), 0);
         }},
        {"hanger standard v2: one value per rule spread over every row, name from the identifier",
         [](DwgTextFiler& f)
         {
             // The six numbers after the service type are single values from before the rules had
             // one value per row. The first five, 11 to 15, are each repeated for the three rows
             // given by the lists that follow; 16 must still be read to keep the later fields in
             // place.
             f.writeUInt16(2);
             f.writeString(L"7");
             f.writeDouble(96.0);
             f.writeString(L"Rectangular");
             for (double v : {11.0, 12.0, 13.0, 14.0, 15.0, 16.0})
                 f.writeDouble(v);
             for (int list = 0; list < 2; ++list)
             {
                 f.writeInt32(3);
                 for (double v : {10.0, 20.0, 30.0})
                     f.writeDouble(v);
             }
             for (int list = 0; list < 2; ++list)
             {
                 f.writeUInt32(3);
                 WriteStrings(f, {L"a", L"b", L"c"});
             }
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<HangerStandardDetails>(f);
             EXPECT_EQ(r.m_strId, kGuid7);
             EXPECT_EQ(r.m_strName, kGuid7);
             EXPECT_EQ(r.m_strServiceType, L"Rectangular");
             // The array names the fields in the stored order of their numbers: rule 0 must hold
             // 11 in each row and rule 4 must hold 15.
             const AcGeDoubleArray* rules[] = {&r.m_adMaxSpacingToBranch, &r.m_adMaxSpacingToElbow,
                                               &r.m_adMaxSpan, &r.m_adMinDistanceFromConnector,
                                               &r.m_adMinDistanceFromTap};
             for (int rule = 0; rule < 5; ++rule)
             {
                 ASSERT_EQ(rules[rule]->length(), 3);
                 for (int row = 0; row < 3; ++row)
                     EXPECT_EQ((*rules[rule])[row], 11.0 + rule);
             }
             EXPECT_EQ(r.m_dNumber, 60.0);
         }},
        {"hanger standard v1: identifier and cut-off only",
         [](DwgTextFiler& f)
         {
             f.writeUInt16(1);
             f.writeString(L"x1");
             f.writeDouble(50.0);
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<HangerStandardDetails>(f);
             // The filer is shared with the read above, so a good status shows that the read
             // stopped after the two stored values and did not run past the end.
             EXPECT_EQ(f.filerStatus(), Acad::eOk);
             EXPECT_EQ(r.m_strName, L"x1");
             EXPECT_EQ(r.m_dDefaultCutoffElevation, 50.0);
         }},
        {"material v1: Int32 gauge count, one thickness 0 per gauge, read ends after thicknesses",
         [](DwgTextFiler& f)
         {
             f.writeUInt16(1);
             WriteStrings(f, {L"7", L"Galv"});
             // No thicknesses are stored in this version: two gauges must give two entries of "0",
             // so that gauge and thickness still share an index.
             f.writeInt32(2);
             WriteStrings(f, {L"26", L"24"});
             f.writeBool(true); // would be a later field: not read
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<MaterialDetails>(f);
             EXPECT_EQ(r.m_strId, kGuid7);
             EXPECT_EQ(r.m_strText2, L"Galv");
             ASSERT_EQ(r.m_saThicknesses.GetSize(), 2);
             EXPECT_EQ(r.m_saThicknesses[1], L"0");
             EXPECT_FALSE(r.m_bFlag);
             EXPECT_EQ(r.GetThicknessFromGauge(L"24"), L"0");
         }},
        {"piping connector v1: a dropped text before the compatible list, all upgraded",
         [](DwgTextFiler& f)
         {
             f.writeUInt16(1);
             // The fourth text has no field to go to but must be consumed; left unread, it would
             // be taken for the list's count.
             WriteStrings(f, {L"7", L"Groove", L"second", L"dropped"});
             f.writeUInt32(2);
             WriteStrings(f, {L"8", L"abc"});
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<PipingConnectorDetails>(f);
             EXPECT_EQ(r.m_strId, kGuid7);
             EXPECT_EQ(r.m_strText2, L"second");
             ASSERT_EQ(r.m_saCompatibleIds.GetSize(), 2);
             EXPECT_EQ(r.m_saCompatibleIds[0], L"00000000-0000-0000-0000-000000000008");
             // An identifier that is not a number passes through unchanged, while the "8" in the
             // same list is rewritten.
             EXPECT_EQ(r.m_saCompatibleIds[1], L"abc");
         }},
        {"joint v4: compatible list upgraded with the identifier",
         [](DwgTextFiler& f)
         {
             f.writeUInt16(4);
             WriteStrings(f, {L"7", L"Flange", L"third"});
             f.writeUInt8(1);
             // Writes 0 to 7, so each number tells its position: the gap is the eighth and has to
             // read as 7.
             for (int i = 0; i < 8; ++i)
                 f.writeDouble(i);
             f.writeBool(true);
             f.writeBool(false);
             f.writeString(L"second");
             f.writeDouble(9.0);
             f.writeUInt32(1);
             f.writeString(L"12");
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<JointDetails>(f);
             EXPECT_EQ(r.m_strId, kGuid7);
             EXPECT_EQ(r.m_dGap, 7.0);
             EXPECT_EQ(r.m_dNumber, 9.0);
             ASSERT_EQ(r.m_saCompatibleJointIds.GetSize(), 1);
             EXPECT_EQ(r.m_saCompatibleJointIds[0], L"00000000-0000-0000-0000-000000000012");
         }},
        {"fabrication standard v3: text 6 from text 5, no upgrade",
         [](DwgTextFiler& f)
         {
             f.writeUInt16(3);
             // Five texts are stored, the identifier among them, and the sixth text field is
             // filled from the last one. The flag's default is true, so the stored false shows
             // that it was read.
             WriteStrings(f, {L"7", L"t2", L"t3", L"t4", L"t5"});
             f.writeBool(false);
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<SpecificationDetails>(f);
             EXPECT_EQ(r.m_strId, L"7");
             EXPECT_EQ(r.m_strText6, L"t5");
             EXPECT_FALSE(r.m_bFlag1);
         }},
        {"system v3: kind Duct",
         [](DwgTextFiler& f)
         {
             f.writeUInt16(3);
             // Version 3 has no kind. Its records read as Duct, whereas a newly made SystemDetails
             // has an empty kind; the difference lies in the read, not in the constructor.
             WriteStrings(f, {L"7", L"Supply", L"second"});
             f.writeBool(true);
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<SystemDetails>(f);
             EXPECT_EQ(r.m_strId, L"7");
             EXPECT_EQ(r.m_strKind, L"Duct");
         }},
        {"turning vane v2: second text from the name, id upgraded",
         [](DwgTextFiler& f)
         {
             f.writeUInt16(2);
             WriteStrings(f, {L"7", L"Single"});
             // Two numbers are stored, 3 and -2; m_dNumber2 is newer than this version and keeps
             // its default of -0.125.
             f.writeDouble(3.0);
             f.writeDouble(-2.0);
         },
         [](DwgTextFiler& f)
         {
             const auto r = ReadFrom<TurningVaneDetails>(f);
             EXPECT_EQ(r.m_strId, kGuid7);
             EXPECT_EQ(r.m_strText2, L"Single");
             EXPECT_EQ(r.m_dVaneSpacing, 3.0);
             EXPECT_EQ(r.m_dNumber2, -0.125);
         }},
        {"reinforcement v1 and tie rod v1: id upgraded, text 2 from the name",
         [](DwgTextFiler& f)
         {
             f.writeUInt16(1);
             // Both record types share this layout, so one stream serves for two reads. The second
             // works because ReadFrom goes back to the start.
             WriteStrings(f, {L"7", L"Name"});
         },
         [](DwgTextFiler& f)
         {
             const auto reinforcement = ReadFrom<ReinforcementDetails>(f);
             EXPECT_EQ(reinforcement.m_strId, kGuid7);
             EXPECT_EQ(reinforcement.m_strText2, L"Name");
             const auto tieRod = ReadFrom<TieRodDetails>(f);
             EXPECT_EQ(tieRod.m_strId, kGuid7);
             EXPECT_EQ(tieRod.m_strText2, L"Name");
         }},
    };
    for (const LegacyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        DwgTextFiler filer;
        c.write(filer);
        c.check(filer);
    }
}

HangerStandardDetails RoundStandard(const wchar_t* service)
{
    HangerStandardDetails r;
    // The three rows are the same whatever service is asked for: sizes up to 4, 8 and 12, sums up
    // to 10, 20 and 30, spans 100, 200 and 300. A test can tell the chosen row from the span
    // alone.
    r.m_strServiceType = service;
    r.m_adMaxSizes = Doubles({4, 8, 12});
    r.m_adMaxWidthPlusDepths = Doubles({10, 20, 30});
    r.m_adMaxSpan = Doubles({100, 200, 300});
    r.m_saHangerLibraryNames.Copy(Texts({L"L1", L"L2", L"L3"}));
    r.m_saHangerPartNames.Copy(Texts({L"P1", L"P2", L"P3"}));
    return r;
}

TEST(CatalogueRecords, HangerStandardRowLookUp)
{
    struct Case
    {
        const wchar_t* service;
        double size;
        double depth;
        double span;
        bool oversize;
    };
    // The first row that fits wins. For the rectangular 2 by 9, row 1 takes the size, 2 <= 4, but
    // not the sum, 11 > 10, so row 2 gives 200.
    const Case cases[] = {
        {L"Round", 6, 100, 200, false}, // round kinds test the size only
        {L"Round", 4, 0, 100, false},   // limits are inclusive
        {L"Round", 14, 0, 300, true},   // larger than every row: last row, oversize
        {L"Piping", 12, 0, 300, false},      {L"Rectangular", 6, 10, 200, false}, // 16 <= 20 and 6 <= 8
        {L"Rectangular", 6, 15, 300, false},                                      // the sum rules out row 2
        {L"Rectangular", 2, 9, 200, false},                             // both tests must pass on one row
        {L"Cable Tray", 13, 0, 300, true},   {L"Oval", 6, 0, 0, false}, // unknown service type
    };
    for (const Case& c : cases)
    {
        const HangerStandardDetails standard = RoundStandard(c.service);
        bool oversize = false;
        EXPECT_EQ(standard.MaxSpan(c.size, c.depth, oversize), c.span) << c.service << " " << c.size;
        EXPECT_EQ(oversize, c.oversize) << c.service << " " << c.size;
    }

    HangerStandardDetails inconsistent = RoundStandard(L"Round");
    // Leaves two spans for three sizes. With lists of unequal length the look-up answers 0 and
    // does not fall back to the last row, although 20 is beyond every size.
    inconsistent.m_adMaxSpan.removeLast();
    bool oversize = true;
    EXPECT_EQ(inconsistent.MaxSpan(20, 0, oversize), 0.0);
    EXPECT_TRUE(oversize); // left unchanged

    const HangerStandardDetails round = RoundStandard(L"Round");
    wchar_t* library = nullptr;
    wchar_t* part = nullptr;
    oversize = true;
    // An ASSERT because the lines after it read through both pointers. Size 6 is over 4 and within
    // 8, so the second row supplies L2 and P2.
    ASSERT_TRUE(round.RequiredHangerLibraryAndPartName(6, 0, library, part, oversize));
    EXPECT_STREQ(library, L"L2");
    EXPECT_STREQ(part, L"P2");
    EXPECT_FALSE(oversize);
    // The look-up hands out its own copies of both names, allocated with new[]; the caller
    // releases them.
    delete[] library;
    delete[] part;
    EXPECT_FALSE(HangerStandardDetails().RequiredHangerLibraryAndPartName(6, 0, library, part, oversize));
}

TEST(CatalogueRecords, RecordLookUps)
{
    const MaterialDetails material = FilledMaterial();
    EXPECT_EQ(material.GetThicknessFromGauge(L"24"), L"0.0276");
    // An unknown gauge gives the text "0", the same answer as an old record without thicknesses,
    // so a caller cannot tell the two apart.
    EXPECT_EQ(material.GetThicknessFromGauge(L"22"), L"0");
    EXPECT_EQ(material.GetThicknessFromGauge(L""), L"0");

    JointDetails joint = FilledJoint();
    JointDetails other;
    other.m_strId = L"j-other";
    // The joint asked searches its own list for the other's identifier, so the relation is
    // one-way: FilledJoint lists j-other, but the newly made joint lists nothing.
    EXPECT_TRUE(joint.IsCompatibleWith(&other));
    EXPECT_FALSE(other.IsCompatibleWith(&joint));
    EXPECT_FALSE(joint.IsCompatibleWith(nullptr));
    other.m_strId = L"J-OTHER";
    // Identifiers are compared with regard to case, so the capital form does not match.
    EXPECT_FALSE(joint.IsCompatibleWith(&other));

    const AreaDetails area = FilledArea();
    double elevation = 0;
    // Roof is entry 1 of the names and takes entry 1 of the elevations, 300. The name must match
    // in case, as the next check shows.
    EXPECT_TRUE(area.GetRelativeElevation(L"Roof", elevation));
    EXPECT_EQ(elevation, 300.0);
    EXPECT_FALSE(area.GetRelativeElevation(L"roof", elevation));
    AreaDetails uneven = area;
    // The texts play no part in finding the name, yet emptying them makes the three lists uneven,
    // and the look-up then refuses.
    uneven.m_saReferenceTexts.RemoveAll();
    EXPECT_FALSE(uneven.GetRelativeElevation(L"Roof", elevation));
}

TEST(CatalogueRecords, InvalidCutoffElevationListKeepsEachAreaOnce)
{
    // The list is static and outlives a test, so it is emptied both before and after.
    AreaDetails::ClearInvalidCutoffElevAreaNames();
    AreaDetails::AddInvalidCutoffElevAreaName(L"A", 1.0);
    AreaDetails::AddInvalidCutoffElevAreaName(L"B", 2.0);
    AreaDetails::AddInvalidCutoffElevAreaName(L"A", 3.0);
    ASSERT_EQ(AreaDetails::InvalidCutoffElevAreaNames().GetSize(), 2);
    EXPECT_EQ(AreaDetails::InvalidCutoffElevs()[0], 1.0);
    AreaDetails::ShowInvalidCutoffElevAreaNamesMessage(); // without the product: nothing happens
    AreaDetails::ClearInvalidCutoffElevAreaNames();
    EXPECT_EQ(AreaDetails::InvalidCutoffElevs().length(), 0);
}

TEST(CatalogueRecords, InterferencePairsAreUnordered)
{
    AcDbObjectId a;
    AcDbObjectId b;
    a.setFromOldId(0x10);
    b.setFromOldId(0x20);
    Interference ab;
    ab.m_id1 = a;
    ab.m_id2 = b;
    Interference ba;
    ba.m_id1 = b;
    ba.m_id2 = a;
    Interference aa;
    aa.m_id1 = a;
    aa.m_id2 = a;
    EXPECT_TRUE(ab == ba);
    // Both ids of aa occur in ab, so a comparison that merely looked for each id in the other pair
    // would call them equal; the two ids have to match one to one.
    EXPECT_TRUE(ab != aa);
}
} // namespace
