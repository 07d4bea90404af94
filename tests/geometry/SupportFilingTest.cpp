// Filing of the hatch, block, extrusion, hanger, truss and boolean geometries through the geometry factory:
// round trips of default and filled-in objects to identical bytes, the data comparison, and the older stored
// versions each class still reads.
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbCircle.h"
#include "db/AcDbPolyline.h"
#include "frame/DwgFilingHelpers.h"
#include "frame/DwgTextFiler.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomBlock.h"
#include "geometry/GeomBoolean.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomHanger.h"
#include "geometry/GeomHatch.h"
#include "geometry/GeomTruss.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Files the geometry and returns the raw bytes. The status check is an EXPECT because a function
// that returns a value cannot use ASSERT, so after a failed write the test goes on with whatever
// bytes came out.
Bytes Write(const GeomBase& geometry)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr);
    EXPECT_EQ(WriteGeometry(geometry, &filer), Acad::eOk);
    return filer.bytes();
}

// The caller owns the result, which can be null, so tests check it before use. The atEnd check
// catches a reader that takes fewer bytes than the writer put out, which the status alone would
// not show.
std::unique_ptr<GeomBase> Read(const Bytes& bytes)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr, bytes);
    GeomBase* geometry = nullptr;
    EXPECT_EQ(ReadGeometry(geometry, &filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    return std::unique_ptr<GeomBase>(geometry);
}

// Reads back from the filer a test has just filled, hence the rewind first. A caller testing a
// broken record passes the status it expects. Leftover items are not checked here, unlike in the
// overload for bytes.
std::unique_ptr<GeomBase> Read(DwgTextFiler& filer, Acad::ErrorStatus expected = Acad::eOk)
{
    filer.seek(0, 0);
    GeomBase* geometry = nullptr;
    EXPECT_EQ(ReadGeometry(geometry, &filer), expected);
    return std::unique_ptr<GeomBase>(geometry);
}

// Type code, class version and a base block of version 5 with default fields.
void WriteHeader(DwgTextFiler& filer, GeomBase::GeomType type, Adesk::UInt16 classVersion)
{
    // Eight items go in, at indexes 0 to 7, so the fields of the class itself start at index 8.
    // The order must stay as it is, since the reader takes the items by position.
    WriteDwgUInt16(&filer, type);
    WriteDwgUInt16(&filer, classVersion);
    WriteDwgUInt16(&filer, 5);
    WriteDwgBool(&filer, false);
    WriteDwgBool(&filer, false);
    WriteDwgString(&filer, L"0");
    WriteDwgString(&filer, L"");
    WriteDwgString(&filer, L"0");
}

// Writes the texts in the order given, with no count in front. The caller must list them in the
// reader's field order, or every later field shifts.
void WriteStrings(DwgTextFiler& filer, std::initializer_list<const wchar_t*> texts)
{
    for (const wchar_t* text : texts)
        WriteDwgString(&filer, text);
}

// Makes a nested member for the hanger and truss lists. Its profile is a closed unit square in the
// YZ plane: five points, the last repeating the first, give four segments, which matches a flag
// list such as "false,true,false,false". The tests append the raw pointer to a geometry's list and
// do not delete it themselves.
GeomExtrusion* Member(const wchar_t* length, const wchar_t* arcFlags, const wchar_t* arcCenter)
{
    auto* extrusion = new GeomExtrusion();
    extrusion->m_strProfile = L"0 0 0,0 1 0,0 1 1,0 0 1,0 0 0";
    extrusion->m_strLength = length;
    extrusion->m_strArcSegments = arcFlags;
    extrusion->m_strArcCenter = arcCenter;
    extrusion->m_strNoEndCap = L"true";
    return extrusion;
}

// One geometry class as a test parameter. It holds functions rather than objects, so every run
// starts from a newly made geometry that nothing has changed.
struct Case
{
    // Becomes the last part of the generated test name, so it must be unique among the cases and
    // hold only characters that GoogleTest accepts there.
    const char* name;
    // Returns a new object, which the test takes into a unique_ptr.
    std::function<GeomBase*()> make;
    // Fills in every kind of stored data, nested records included.
    std::function<void(GeomBase&)> fill;
    // Changes one compared member.
    std::function<void(GeomBase&)> changeOne;
};

// The cast to a reference throws std::bad_cast on a mismatch, so a case whose make and fill
// disagree on the class fails instead of writing into the wrong type.
template <class T> T& As(GeomBase& geometry)
{
    return dynamic_cast<T&>(geometry);
}

// A circle base profile and a subtracted square.
void AddProfiles(GeomBoolean& solid)
{
    // The two profiles use different curve members, a circle and a polyline, so both kinds are
    // filed and copied. The base keeps the default boolean operation; only the hole sets one.
    auto* base = new BooleanBoundary();
    base->m_pCircle = new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 5.0);
    solid.m_Boundaries.append(base);
    auto* hole = new BooleanBoundary();
    hole->m_iBoolOperation = 2;
    hole->m_pPolyline = new AcDbPolyline();
    // The conditions walk round the unit square: i = 0 gives (0, 0), 1 gives (1, 0), 2 gives (1,
    // 1) and 3 gives (0, 1).
    for (unsigned int i = 0; i < 4; ++i)
        hole->m_pPolyline->addVertexAt(i, AcGePoint2d(i == 1 || i == 2 ? 1 : 0, i >= 2 ? 1 : 0));
    solid.m_Boundaries.append(hole);
}

// The list is a static inside the function, so it is built on the first call and is ready whenever
// the suite's registration asks for it, whatever the order of static initialization.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"Hatch", [] { return new GeomHatch(); },
         [](GeomBase& g)
         {
             auto& hatch = As<GeomHatch>(g);
             hatch.m_strUsePartOutline = L"TRUE";
             // Bracketed texts here and below must come back as written: filing stores the text,
             // not a value worked out from it.
             hatch.m_strPatternName = L"[Pattern]";
             hatch.m_strPatternAngle = L"45";
         },
         [](GeomBase& g) { As<GeomHatch>(g).m_strPatternScale = L"20"; }},
        {"Block", [] { return new GeomBlock(); },
         [](GeomBase& g)
         {
             auto& block = As<GeomBlock>(g);
             block.m_strBlockSource = L"[BlockFile]";
             block.m_strNormal = L"0 1 0";
             block.m_strName = L"CenterLines";
         },
         [](GeomBase& g) { As<GeomBlock>(g).m_strPosition = L"1 2 3"; }},
        {"Extrusion", [] { return new GeomExtrusion(); },
         [](GeomBase& g)
         {
             auto& extrusion = As<GeomExtrusion>(g);
             extrusion.m_strProfile = L"0 0 0,0 2 0,0 2 2,0 0 0";
             // The mixed case matters: a flag text equal to "true" in any case lets the arc centre
             // follow the flags, which the centre set below relies on.
             extrusion.m_strArcSegments = L"True";
             extrusion.m_strArcCenter = L"0 1 1";
             extrusion.m_strNoStartCap = L"[Open]";
             extrusion.m_strBooleanRole = L"2";
         },
         [](GeomBase& g) { As<GeomExtrusion>(g).m_strZAxis = L"0 1 0"; }},
        {"Hanger", [] { return new GeomHanger(); },
         [](GeomBase& g)
         {
             auto& hanger = As<GeomHanger>(g);
             hanger.m_strRodName = L"Rod";
             hanger.m_strSpare2 = L"7";
             hanger.m_strRod1Extension = L"2";
             hanger.m_strSecondAttachmentName = L"Nut";
             // The two rods cover both ways a centre is filed when the flags are not plain "true":
             // this one has the default centre, the next a centre of its own beside a flag list.
             hanger.m_rodList.append(Member(L"[L]", L"false", L"0 0 0"));
             hanger.m_rodList.append(Member(L"5", L"false,true,false,false", L"0 0.5 0.5"));
             hanger.m_lowerAttachmentList.append(Member(L"[L]", L"true", L"0 0.5 0.5"));
             hanger.m_secondAttachmentList.append(Member(L"1", L"false", L"0 0 0"));
             // Each map gets its own value, so a reader that mixed the maps up would change the
             // bytes of the second write.
             hanger.m_rodMap.SetAt(L"L", Symbol(L"12", 12.0));
             hanger.m_lowerAttachmentMap.SetAt(L"IDD", Symbol(L"4.5", 4.5));
             hanger.m_secondAttachmentMap.SetAt(L"L", Symbol(L"3", 3.0));
             hanger.m_translations.append(AcGeVector3d(1, 0, 0));
             hanger.m_translations.append(AcGeVector3d(-1, 0, 0));
         },
         [](GeomBase& g) { As<GeomHanger>(g).m_strSpare1 = L"1"; }},
        {"Truss", [] { return new GeomTruss(); },
         [](GeomBase& g)
         {
             auto& truss = As<GeomTruss>(g);
             truss.m_strLength = L"100";
             truss.m_strDisplacement = L"2";
             truss.m_strVerticalsAtBottomNodes = L"Yes";
             truss.m_angleBeams.append(Member(L"[L]", L"false", L"0 0 0"));
             truss.m_bottomBeams.append(Member(L"[L]", L"TRUE", L"0 0.5 0.5"));
             truss.m_topBeams.append(Member(L"[L]", L"false", L"0 0 0"));
             truss.m_verticalBeams.append(Member(L"[L]", L"false", L"0 0 0"));
             truss.m_topMap.SetAt(L"S", Symbol(L"0", 0.0));
             truss.m_verticalMap.SetAt(L"L", Symbol(L"3.5", 3.5));
             // The keys go in as 3 and then 1. The second write gives the same bytes only if the
             // map is filed in an order that the rebuilt map repeats.
             GeomTruss::DiagonalOffsets offsets;
             offsets.SetAt(3, 30.0);
             offsets.SetAt(1, 12.5);
             truss.SetDiagonalOffsetsMap(offsets);
         },
         [](GeomBase& g) { As<GeomTruss>(g).m_strVerticalBeamRotation = L"90"; }},
        {"Boolean", [] { return new GeomBoolean(); },
         [](GeomBase& g)
         {
             auto& solid = As<GeomBoolean>(g);
             solid.m_sThickness = L"[Thickness]";
             AddProfiles(solid);
         },
         [](GeomBase& g) { As<GeomBoolean>(g).m_sThickness = L"3"; }},
    };
    return cases;
}

// Empty on purpose: it only carries the Case parameter to the tests below.
class SupportFilingTest : public ::testing::TestWithParam<Case>
{
};

// Writes, reads and writes again, once with the defaults and once filled in. Equal bytes stand in
// for a check of each field and also cover data that GeometryDataMatches leaves out, such as the
// rod extensions and the diagonal offsets.
TEST_P(SupportFilingTest, RoundTripsToIdenticalBytesAndComparesFiledData)
{
    const Case& c = GetParam();
    for (const bool filled : {false, true})
    {
        SCOPED_TRACE(filled ? "filled" : "default");
        std::unique_ptr<GeomBase> original(c.make());
        if (filled)
            c.fill(*original);
        const Bytes bytes = Write(*original);
        std::unique_ptr<GeomBase> read = Read(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Type(), original->Type());
        EXPECT_EQ(Write(*read), bytes);
        EXPECT_TRUE(original->GeometryDataMatches(read.get()));
        // Asked from both sides, since each object runs the comparison from its own data.
        EXPECT_TRUE(read->GeometryDataMatches(original.get()));
        // This spoils the copy, so it has to come after the checks for equality.
        c.changeOne(*read);
        EXPECT_FALSE(original->GeometryDataMatches(read.get()));
        EXPECT_FALSE(original->GeometryDataMatches(nullptr));
    }
}

// Cuts a filled record in half and then one byte short; the second cut shows that even the very
// last field is checked. The half cut lands in the class fields only while fill makes the record
// long enough, so keep the fills rich.
TEST_P(SupportFilingTest, TruncatedRecordFailsWithoutCrash)
{
    const Case& c = GetParam();
    std::unique_ptr<GeomBase> original(c.make());
    c.fill(*original);
    const Bytes bytes = Write(*original);
    // Cut inside the class fields (past the type code, the versions and the base block).
    for (const size_t keep : {bytes.size() / 2, bytes.size() - 1})
    {
        AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr, Bytes(bytes.begin(), bytes.begin() + keep));
        GeomBase* geometry = nullptr;
        EXPECT_NE(ReadGeometry(geometry, &filer), Acad::eOk);
        // The factory hands the geometry over whatever its status.
        EXPECT_NE(geometry, nullptr);
        // The caller frees the half-read geometry even though the read failed.
        delete geometry;
    }
}

// The generator puts the case name at the end, giving names such as
// Classes/SupportFilingTest.TruncatedRecordFailsWithoutCrash/Hatch.
INSTANTIATE_TEST_SUITE_P(Classes, SupportFilingTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Pins the exact spelling of the defaults, case included: the hatch has "False" where the
// extrusion has "false". These texts are filed as they stand, so changing one changes the bytes of
// a default record.
TEST(SupportFilingQuirks, DefaultTextsAndTypeCodes)
{
    EXPECT_EQ(GeomHatch().m_strBoundaryPoints, L"0 0 10,100 0 10,100 100 10,0 100 10,0 0 10");
    EXPECT_EQ(GeomHatch().m_strUsePartOutline, L"False");
    EXPECT_EQ(GeomBlock().m_idBlockRecord, AcDbObjectId::kNull);
    EXPECT_EQ(GeomExtrusion().m_strArcSegments, L"false");
    EXPECT_EQ(GeomHanger().m_strRodAlignment, L"Center");
    EXPECT_EQ(GeomTruss().m_strVerticalsAtTopNodes, L"No");
    EXPECT_TRUE(GeomTruss().m_strDisplacement.IsEmpty());
    // The code stored in a record must lead the factory to a class that reports the same code, or
    // a written geometry would reopen as another type.
    for (const Adesk::UInt16 code : {GeomBase::kBlock, GeomBase::kExtrusion, GeomBase::kTruss,
                                     GeomBase::kHanger, GeomBase::kHatch, GeomBase::kBoolean})
    {
        std::unique_ptr<GeomBase> created(CreateGeometry(code));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->Type(), code);
    }
}

// Version 1 of the block ends with the view mode as a single byte, while the object holds it as
// text. Byte 2 therefore comes back as "2", and 9 is tried as a value out of range.
TEST(SupportFilingQuirks, BlockVersion1TrailingViewMode)
{
    for (const int mode : {2, 9})
    {
        DwgTextFiler old;
        WriteHeader(old, GeomBase::kBlock, 1);
        WriteStrings(old, {L"1 2 3", L"0 1 0", L"1 0 0", L"Valve.dwg"});
        WriteDwgHardPointerId(&old, AcDbObjectId::kNull);
        WriteDwgUInt8(&old, mode);
        const std::unique_ptr<GeomBase> read = Read(old);
        const auto* block = dynamic_cast<GeomBlock*>(read.get());
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->m_strBlockSource, L"Valve.dwg");
        // A value outside 0 to 3 keeps the base block's view mode.
        EXPECT_EQ(block->m_strViewMode, mode == 2 ? L"2" : L"0");
    }
}

// Version 1 of the extrusion has one Bool for all segments instead of a flag text. True becomes
// the text "true" and brings a centre with it; false becomes "false" and leaves the centre at "0 0
// 0".
TEST(SupportFilingQuirks, ExtrusionVersion1AllArcsFlag)
{
    for (const bool allArcs : {true, false})
    {
        DwgTextFiler old;
        WriteHeader(old, GeomBase::kExtrusion, 1);
        WriteDwgString(&old, L"0 0 0,0 1 0,0 0 0");
        WriteDwgBool(&old, allArcs);
        // The centre is in the record only after a true flag. Written after a false one, it would
        // be read as the length and shift the texts behind it.
        if (allArcs)
            WriteDwgString(&old, L"0 0.5 0");
        WriteStrings(old, {L"4", L"1 1 1", L"0 1 0", L"1 0 0"});
        const std::unique_ptr<GeomBase> read = Read(old);
        const auto* extrusion = dynamic_cast<GeomExtrusion*>(read.get());
        ASSERT_NE(extrusion, nullptr);
        EXPECT_EQ(extrusion->m_strArcSegments, allArcs ? L"true" : L"false");
        EXPECT_EQ(extrusion->m_strArcCenter, allArcs ? L"0 0.5 0" : L"0 0 0");
        EXPECT_EQ(extrusion->m_strLength, L"4");
        EXPECT_EQ(extrusion->m_strZAxis, L"1 0 0");
        // The record above holds no cap texts, so both caps stay at their default.
        EXPECT_EQ(extrusion->m_strNoStartCap, L"false");
        EXPECT_EQ(extrusion->m_strNoEndCap, L"false");
    }
}

// The arc centre follows the flags when they read "true" in any case; for other flag texts a centre that is
// not the default rides in the old every-segment-is-an-arc field, so the record reopens as it was saved.
TEST(SupportFilingQuirks, ExtrusionArcCentreSurvivesEveryFlagText)
{
    for (const wchar_t* flags : {L"TRUE", L"true", L"false,true,false,false", L"[Arcs]", L"false"})
    {
        SCOPED_TRACE(CString(flags).GetString());
        GeomExtrusion extrusion;
        extrusion.m_strArcSegments = flags;
        extrusion.m_strArcCenter = L"0 3 4";
        DwgTextFiler filer;
        ASSERT_EQ(WriteGeometry(extrusion, &filer), Acad::eOk);
        // CompareNoCase gives 0 on a match, so "TRUE" and "true" make this false, and the other
        // three flag texts make it true.
        const bool inOldField = CString(flags).CompareNoCase(L"true") != 0;
        // Type code, class version, six base block fields: the profile is text 8, the Bool text 9.
        EXPECT_EQ(filer.Texts()[9], CString(inOldField ? L"true" : L"false"));
        const std::unique_ptr<GeomBase> read = Read(filer);
        const auto* copy = dynamic_cast<GeomExtrusion*>(read.get());
        ASSERT_NE(copy, nullptr);
        // A true value in the old field must not turn the flags into "true" here, as it does for a
        // version 1 record: "[Arcs]" and "false" come back unchanged.
        EXPECT_EQ(copy->m_strArcSegments, flags);
        EXPECT_EQ(copy->m_strArcCenter, L"0 3 4");
    }
    // The default centre with a flag list stays out of the record.
    GeomExtrusion plain;
    // Neither reason to use the old field holds: the flags are not "true", but there is no centre
    // worth keeping either.
    plain.m_strArcSegments = L"false,true";
    DwgTextFiler filer;
    WriteGeometry(plain, &filer);
    EXPECT_EQ(filer.Texts()[9], L"false");
}

// Hanger versions 1 to 3 lack the spares, the rod extensions and the second lower attachment in turn.
TEST(SupportFilingQuirks, HangerOlderVersionsKeepDefaultsOfLaterFields)
{
    // Builds each record by hand. The three layouts share everything up to the translations, and
    // later versions only add texts at the end, so one body with two conditions serves them all.
    for (const Adesk::UInt16 version : {1, 2, 3})
    {
        SCOPED_TRACE(version);
        DwgTextFiler old;
        WriteHeader(old, GeomBase::kHanger, version);
        WriteStrings(old, {L"Rod", L"1", L"2", L"3", L"4", L"Left", L"5", L"6", L"Band", L"7", L"Right", L"8",
                           L"9", L"1 1 1", L"0 1 0", L"1 0 0"});
        // From here on each list or map is a count followed by its entries: one rod, one rod map
        // entry, two empty counts, then one translation.
        WriteDwgInt32(&old, 1);
        GeomExtrusion rod;
        rod.m_strLength = L"[L]";
        // A nested rod is written through its own DwgOutFields, not through WriteGeometry as a
        // geometry on its own is.
        rod.DwgOutFields(&old);
        WriteDwgInt32(&old, 1);
        // A map entry is filed here as two texts, the key and then the symbol's value.
        WriteStrings(old, {L"L", L"10"});
        WriteDwgInt32(&old, 0);
        WriteDwgInt32(&old, 0);
        WriteDwgInt32(&old, 1);
        WriteDwgVector3d(&old, AcGeVector3d(0, 2, 0));
        if (version >= 2)
            WriteStrings(old, {L"s1", L"s2"});
        if (version >= 3)
            WriteStrings(old, {L"e1", L"e2"});
        const std::unique_ptr<GeomBase> read = Read(old);
        const auto* hanger = dynamic_cast<GeomHanger*>(read.get());
        ASSERT_NE(hanger, nullptr);
        EXPECT_EQ(hanger->m_strLowerAttachmentName, L"Band");
        EXPECT_EQ(hanger->m_strZAxis, L"1 0 0");
        ASSERT_EQ(hanger->m_rodList.length(), 1);
        EXPECT_EQ(hanger->m_rodList[0]->m_strLength, L"[L]");
        ASSERT_NE(hanger->m_rodMap.Find(L"L"), nullptr);
        EXPECT_EQ(hanger->m_rodMap.Find(L"L")->m_sValue, L"10");
        ASSERT_EQ(hanger->m_translations.length(), 1);
        EXPECT_EQ(hanger->m_translations[0], AcGeVector3d(0, 2, 0));
        // Version 1 gives "0" for both this and the rod extension, version 2 gives "s1" and "0",
        // and version 3 gives "s1" and "e2".
        EXPECT_EQ(hanger->m_strSpare1, version >= 2 ? L"s1" : L"0");
        EXPECT_EQ(hanger->m_strRod2Extension, version >= 3 ? L"e2" : L"0");
        // None of the three versions stores the second attachment, so it keeps its defaults each
        // time.
        EXPECT_EQ(hanger->m_strSecondAttachmentAlignment, L"Center");
        EXPECT_EQ(hanger->m_secondAttachmentList.length(), 0);
    }
}

// The hanger compares its texts except the rod extensions, and its nested members up to its own list's
// length; the truss leaves its diagonal offsets and maps out of the comparison.
TEST(SupportFilingQuirks, HangerAndTrussComparisonLeaveOutUncomparedData)
{
    GeomHanger first;
    GeomHanger second;
    second.m_strRod1Extension = L"3";
    second.m_translations.append(AcGeVector3d(1, 0, 0));
    second.m_rodMap.SetAt(L"L", Symbol(L"1", 1.0));
    second.m_rodList.append(Member(L"1", L"false", L"0 0 0"));
    EXPECT_TRUE(first.GeometryDataMatches(&second));
    // Here the object's own list is the longer one, and its single rod without a counterpart does
    // not count as a difference.
    EXPECT_TRUE(second.GeometryDataMatches(&first));
    // Now both lists have a rod at index 0, with lengths "2" and "1", so the members are really
    // compared and differ.
    first.m_rodList.append(Member(L"2", L"false", L"0 0 0"));
    EXPECT_FALSE(first.GeometryDataMatches(&second));

    GeomTruss truss;
    GeomTruss other;
    GeomTruss::DiagonalOffsets offsets;
    offsets.SetAt(0, 1.0);
    other.SetDiagonalOffsetsMap(offsets);
    other.m_topMap.SetAt(L"S", Symbol(L"2", 2.0));
    EXPECT_TRUE(truss.GeometryDataMatches(&other));
    // A geometry of another class does not match, whatever its data.
    EXPECT_FALSE(truss.GeometryDataMatches(&first));
}

// Copies own their boundaries and curves.
TEST(SupportFilingQuirks, BooleanCopiesOwnTheirBoundaries)
{
    // Checks the copy constructor and the assignment together, as both must copy the boundaries
    // and the curves inside them rather than the pointers.
    GeomBoolean original(nullptr, L"2");
    AddProfiles(original);
    original.m_Boundaries[1]->m_iGSMarker = 7;
    const GeomBoolean copy(original);
    GeomBoolean assigned;
    // The target starts with three boundaries, so the two expected after the assignment show that
    // the old ones are replaced, not added to or partly kept.
    AddProfiles(assigned);
    assigned.m_Boundaries.append(new BooleanBoundary());
    assigned = original;
    // The cast gives both pointers the same type, which the braced list needs to be deduced.
    for (const GeomBoolean* other : {&copy, const_cast<const GeomBoolean*>(&assigned)})
    {
        ASSERT_EQ(other->m_Boundaries.length(), 2);
        // A pointer shared by two owners would be deleted twice when the objects go out of scope.
        EXPECT_NE(other->m_Boundaries[0], original.m_Boundaries[0]);
        ASSERT_NE(other->m_Boundaries[0]->m_pCircle, nullptr);
        EXPECT_NE(other->m_Boundaries[0]->m_pCircle, original.m_Boundaries[0]->m_pCircle);
        EXPECT_DOUBLE_EQ(other->m_Boundaries[0]->m_pCircle->radius(), 5.0);
        EXPECT_EQ(other->m_Boundaries[1]->m_iBoolOperation, 2);
        EXPECT_EQ(other->m_Boundaries[1]->m_iGSMarker, 7);
        EXPECT_EQ(other->m_sThickness, L"2");
        // GeometryDataMatches takes a non-const pointer, so the const is cast away for the call
        // alone.
        EXPECT_TRUE(original.GeometryDataMatches(const_cast<GeomBoolean*>(other)));
    }
}

// A profile without a curve files an empty class name and reads back in step with the profiles after it. A
// record laid out without the name (as earlier builds wrote it) reads as far as its bytes allow and ends in
// an error status.
TEST(SupportFilingQuirks, ProfileWithoutCurveKeepsTheRecordInStep)
{
    // The profile without a curve comes first, so a reader out of step would damage the circle and
    // the square behind it.
    GeomBoolean solid(nullptr, L"1");
    solid.m_Boundaries.append(new BooleanBoundary());
    AddProfiles(solid);
    const std::unique_ptr<GeomBase> back = Read(Write(solid));
    const auto* read = dynamic_cast<GeomBoolean*>(back.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->m_Boundaries.length(), 3);
    EXPECT_EQ(read->m_Boundaries[0]->GetCircle(), nullptr);
    ASSERT_NE(read->m_Boundaries[1]->GetCircle(), nullptr);
    EXPECT_DOUBLE_EQ(read->m_Boundaries[1]->GetCircle()->radius(), 5.0);
    EXPECT_EQ(read->m_Boundaries[2]->GetBoolOperation(), 2);

    // The earlier layout: the same bytes without the first profile's empty name (it ends where the record of
    // a solid holding that profile alone ends).
    GeomBoolean first(nullptr, L"1");
    first.m_Boundaries.append(new BooleanBoundary());
    // The offset carries over to the larger record because the two differ before this point only
    // in the profile count, which takes the same room whether it is 1 or 3.
    const std::size_t nameEnd = Write(first).size();
    // Comes to 1 + 4 = 5 bytes, the range erased just before nameEnd.
    constexpr std::size_t kEmptyName = 1 + sizeof(std::uint32_t); // tag and length of an empty text
    Bytes unnamed = Write(solid);
    unnamed.erase(unnamed.begin() + std::ptrdiff_t(nameEnd - kEmptyName),
                  unnamed.begin() + std::ptrdiff_t(nameEnd));
    AcDbBinaryFiler older(AcDb::kFileFiler, nullptr, unnamed);
    GeomBase* partial = nullptr;
    EXPECT_NE(ReadGeometry(partial, &older), Acad::eOk);
    // Takes ownership before the ASSERT below, which could otherwise leave the test without
    // freeing the geometry.
    const std::unique_ptr<GeomBase> owned(partial);
    ASSERT_NE(owned, nullptr);
    // When the profiles fail to read, none of them is kept, not even those read before the error.
    EXPECT_EQ(dynamic_cast<GeomBoolean*>(owned.get())->m_Boundaries.length(), 0);
}

// A list count far beyond the data reads members one by one and stops at the end of the stream.
TEST(SupportFilingQuirks, HostileListCountStopsAtEndOfData)
{
    // The count claims 2147483647 members and nothing follows it. Reserving room for that many up
    // front would exhaust memory before the end of the data was noticed.
    DwgTextFiler hostile;
    WriteHeader(hostile, GeomBase::kTruss, 1);
    // These fill the truss's text fields ahead of its first list. The number must match the fields
    // of version 1, or the count below would be read as something else.
    for (int i = 0; i < 26; ++i)
        WriteDwgString(&hostile, L"1");
    WriteDwgInt32(&hostile, 0x7fffffff);
    const std::unique_ptr<GeomBase> read = Read(hostile, Acad::eEndOfFile);
    const auto* truss = dynamic_cast<GeomTruss*>(read.get());
    ASSERT_NE(truss, nullptr);
    // Allows for the one member that was begun when the data ran out, whether or not it is kept.
    EXPECT_LE(truss->m_angleBeams.length(), 1);
}
} // namespace
