// What a part takes from its drawing and neighbours: a tap's parameters from its duct, its item number,
// its named points, its blocks, and the hanger and truss data a copy of part data keeps.
#include "connectivity/GraphTestDrawing.h"
#include "geometry/GeomFaceSet.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "document/DocData.h"
#include "formula/Parameter.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/GeomBlock.h"
#include "geometry/GeomHanger.h"
#include "geometry/GeomPoint.h"
#include "geometry/GeomTruss.h"

#include "part/PartTestSupport.h"
#include "support/BlockAppend.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace
{
void Add(TKVREntity& part, const wchar_t* name, const wchar_t* symbol, const wchar_t* value, int type = 1)
{
    part.AddParameter(name, symbol, value, type, L"", L"", false, false, false, false, L"");
}

std::wstring Text(const TKVREntity& part, const wchar_t* name)
{
    const Parameter* parameter = part.GetParameterNamed(name);
    return parameter == nullptr ? L"<none>" : static_cast<const wchar_t*>(parameter->ValueAsString());
}

std::wstring Number(double value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%g", value);
    return text;
}

// A round duct from 0 to 10 along X with its size and reference, drawn as a closed box so that taps bind. Its
// lengths are written k times larger in the given unit system (k = 25.4 for a metric part of these inches).
TKVREntity* RoundDuct(const wchar_t* size, double k = 1.0, int units = 0)
{
    const std::wstring end = Number(10 * k) + L" 0 0";
    auto* duct = GraphTestDrawing::NewPart(
        {{L"1", L"Round", L"0 0 0", L"-1 0 0"}, {L"2", L"Round", end.c_str(), L"1 0 0"}});
    duct->m_eUnitSystem = units;
    auto* box = new GeomFaceSet();
    std::wstring points;
    for (const wchar_t* corner :
         {L"0 -1 -1", L"1 -1 -1", L"1 1 -1", L"0 1 -1", L"0 -1 1", L"1 -1 1", L"1 1 1", L"0 1 1"})
    {
        double x = 0, y = 0, z = 0;
        std::swscanf(corner, L"%lf %lf %lf", &x, &y, &z);
        points +=
            (points.empty() ? L"" : L",") + Number(10 * k * x) + L" " + Number(k * y) + L" " + Number(k * z);
    }
    box->m_strPoints = points.c_str();
    box->m_strFaceList = L"4 0 3 2 1 4 4 5 6 7 4 0 1 5 4 4 1 2 6 5 4 2 3 7 6 4 3 0 4 7";
    duct->AddGeometry(box);
    Add(*duct, L"Diameter", L"A", Number(std::wcstod(size, nullptr) * k).c_str());
    Add(*duct, L"Reference A", L"RA", L"BOT", 0);
    Add(*duct, L"Material Thickness", L"MT", Number(0.05 * k).c_str());
    return duct;
}

// A round tap on the duct's top at x = 5, its X axis up; its opening is 2 across the duct's axis (lengths k
// times larger in the given unit system).
TKVREntity* Tap(double k = 1.0, int units = 0)
{
    TKVREntity* tap = GraphTestDrawing::NewPart({{L"1", L"RoundTap", L"0 0 0", L"-1 0 0", L"0 0 1"}});
    tap->m_eUnitSystem = units;
    AcGeMatrix3d placement;
    placement.setCoordSystem(AcGePoint3d(5 * k, 0, k), AcGeVector3d::kZAxis, AcGeVector3d::kYAxis,
                             -AcGeVector3d::kXAxis);
    tap->SetRawXform(placement, false);
    for (const wchar_t* name : {L"Tap Radius", L"Tap Offset", L"Tap Angle"})
        Add(*tap, name, L"", L"99");
    Add(*tap, L"Duct Reference A", L"", L"?", 0);
    Add(*tap, L"Duct Material Thickness", L"", L"?", 0);
    Add(*tap, L"Y", L"Y", Number(2 * k).c_str());
    Add(*tap, L"Z", L"Z", L"0");
    return tap;
}
} // namespace

TEST(UpdateTapParameters, TapTakesItsDuctsSizeOffsetAngleAndTexts)
{
    GraphTestDrawing drawing;
    const AcDbObjectId duct = drawing.Append(RoundDuct(L"12"));
    drawing.Update(duct);
    TKVREntity* apart = RoundDuct(L"20");
    apart->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 50, 0)), false);
    const AcDbObjectId other = drawing.Append(apart);
    const AcDbObjectId tapId = drawing.Append(Tap());
    drawing.Update(tapId);

    AcDbObjectPointer<TKVREntity> tap(tapId, AcDb::kForWrite);
    // Closing the tap after its change already refreshed it from its duct: start again from other values.
    EXPECT_EQ(Text(*tap, L"Tap Radius"), L"6");
    tap->GetParameterNamed(L"Tap Radius")->m_sValue = L"99";
    {
        // A part the tap is not connected to changes nothing.
        AcDbObjectPointer<TKVREntity> third(other, AcDb::kForRead);
        tap->UpdateTapParameters(third.object());
        EXPECT_EQ(Text(*tap, L"Tap Radius"), L"99");
        tap->UpdateTapParameters(nullptr);
        EXPECT_EQ(Text(*tap, L"Tap Radius"), L"99");
    }
    AcDbObjectPointer<TKVREntity> host(duct, AcDb::kForRead);
    tap->UpdateTapParameters(host.object());
    EXPECT_EQ(Text(*tap, L"Tap Radius"), L"6");
    // The tap's point (0, Y, Z) lies 2 across the duct's axis.
    EXPECT_EQ(Text(*tap, L"Tap Offset"), L"2");
    // From the duct's X to the tap's Y, about the tap's X (up).
    EXPECT_EQ(Text(*tap, L"Tap Angle"), L"90");
    EXPECT_EQ(Text(*tap, L"Duct Reference A"), L"BOT");
    EXPECT_EQ(Text(*tap, L"Duct Material Thickness"), L"0.05");
}

// The tap's radius, offset and duct thickness are lengths of the tap's units, whatever the duct's and the
// drawing's: a duct of 12 in diameter and 0.05 in thickness gives a radius of 6 in or 152.4 mm, an offset of
// 2 in or 50.8 mm, a thickness of 0.05 in or 1.27 mm.
TEST(UpdateTapParameters, RadiusAndOffsetInTheTapsUnits)
{
    constexpr int kInches = TKVRDrawingSettings::kInches;
    constexpr int kMillimetres = TKVRDrawingSettings::kMillimetres;
    const struct
    {
        const char* name;
        TKVRDrawingSettings::UnitSystem drawing;
        int duct;
        int tap;
        const wchar_t* radius;
        const wchar_t* offset;
        const wchar_t* thickness;
    } cases[] = {
        {"metric parts, inch drawing", TKVRDrawingSettings::kInches, kMillimetres, kMillimetres, L"152.4",
         L"50.8", L"1.27"},
        {"inch parts, metric drawing", TKVRDrawingSettings::kMillimetres, kInches, kInches, L"6", L"2",
         L"0.05"},
        {"metric duct, inch tap", TKVRDrawingSettings::kInches, kMillimetres, kInches, L"6", L"2", L"0.05"},
        {"inch duct, metric tap", TKVRDrawingSettings::kMillimetres, kInches, kMillimetres, L"152.4", L"50.8",
         L"1.27"},
        {"inch duct, metric tap, inch drawing", TKVRDrawingSettings::kInches, kInches, kMillimetres, L"152.4",
         L"50.8", L"1.27"},
        {"metric duct, inch tap, metric drawing", TKVRDrawingSettings::kMillimetres, kMillimetres, kInches,
         L"6", L"2", L"0.05"},
    };
    for (const auto& c : cases)
    {
        GraphTestDrawing drawing;
        DocData::GetDocData(drawing.Database())->GetDrawingSettings()->m_eUnitSystem = c.drawing;
        const auto scaleOf = [](int units) { return units == kMillimetres ? 25.4 : 1.0; };
        const AcDbObjectId duct = drawing.Append(RoundDuct(L"12", scaleOf(c.duct), c.duct));
        drawing.Update(duct);
        const AcDbObjectId tapId = drawing.Append(Tap(scaleOf(c.tap), c.tap));
        drawing.Update(tapId);
        AcDbObjectPointer<TKVREntity> tap(tapId, AcDb::kForWrite);
        for (const wchar_t* name : {L"Tap Radius", L"Tap Offset"})
            tap->GetParameterNamed(name)->m_sValue = L"99";
        AcDbObjectPointer<TKVREntity> host(duct, AcDb::kForRead);
        tap->UpdateTapParameters(host.object());
        EXPECT_EQ(Text(*tap, L"Tap Radius"), c.radius) << c.name;
        EXPECT_EQ(Text(*tap, L"Tap Offset"), c.offset) << c.name;
        EXPECT_EQ(Text(*tap, L"Tap Angle"), L"90") << c.name;
        EXPECT_EQ(Text(*tap, L"Duct Material Thickness"), c.thickness) << c.name;
    }
}

// While the tap is being undone it takes nothing from its duct: the refresh its close runs keeps what the
// undo brought back.
TEST(UpdateTapParameters, NothingIsTakenWhileTheTapIsUndone)
{
    GraphTestDrawing drawing;
    const AcDbObjectId duct = drawing.Append(RoundDuct(L"12"));
    drawing.Update(duct);
    const AcDbObjectId tapId = drawing.Append(Tap());
    drawing.Update(tapId);
    AcDbDatabase& database = *drawing.Database();
    {
        // With the product present a closed part does not refresh its neighbours: the tap keeps 99 and then
        // 50, the edit that is undone.
        ScriptedCallbackARX product;
        {
            AcDbObjectPointer<TKVREntity> tap(tapId, AcDb::kForWrite);
            tap->GetParameterNamed(L"Tap Radius")->SetValue(CString(L"99"), false);
        }
        database.beginUndoGroup();
        {
            AcDbObjectPointer<TKVREntity> tap(tapId, AcDb::kForWrite);
            tap->GetParameterNamed(L"Tap Radius")->SetValue(CString(L"50"), false);
        }
        database.endUndoGroup();
    }
    ASSERT_EQ(database.undo(), Acad::eOk);
    AcDbObjectPointer<TKVREntity> tap(tapId, AcDb::kForRead);
    EXPECT_EQ(Text(*tap, L"Tap Radius"), L"99");
}

class PartDataTest : public PartDrawingFixture
{
};

TEST_F(PartDataTest, ItemNumberIsGivenOnlyToAPartWithout)
{
    struct Case
    {
        const wchar_t* value;
        bool numbered;
    };
    for (const Case& c : {Case{L"", true}, Case{L"0", true}, Case{L"A-7", false}})
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = L"Rectangular";
        part->m_strPart = L"Straight";
        Add(*part, L"Item Number", L"IN", L"", 0);
        const AcDbObjectId id = AppendToBlock(m_database, ACDB_MODEL_SPACE, part);
        AcDbObjectPointer<TKVREntity> opened(id, AcDb::kForWrite);
        opened->GetParameterNamed(L"Item Number")->m_sValue = c.value;
        opened->GetItemNumber();
        const std::wstring after = Text(*opened, L"Item Number");
        if (c.numbered)
            EXPECT_FALSE(after.empty() || after == L"0");
        else
            EXPECT_EQ(after, c.value);
    }
}

TEST_F(PartDataTest, NamedPointsOfASurveyPart)
{
    AcGePoint3dArray points;
    AcGeDoubleArray numbers;
    CStringArray names;
    names.Add(L"earlier");
    CStringArray descriptions;
    auto pointPart = NewPart();
    pointPart->AddGeometry(new GeomPoint());
    Add(*pointPart, L"ID", L"ID", L"P1", 0);
    Add(*pointPart, L"Name", L"NM", L"", 0);
    Add(*pointPart, L"Description", L"DS", L"Corner", 0);
    Add(*pointPart, L"Point Type", L"PT", L"survey", 0);
    EXPECT_FALSE(pointPart->GetPointInfo(TKVREntity::kSurveyPoint, points, numbers, names, descriptions));
    pointPart->GetParameterNamed(L"Point Type")->m_sValue = L"Survey";
    ASSERT_TRUE(pointPart->GetPointInfo(TKVREntity::kSurveyPoint, points, numbers, names, descriptions));
    // The lists are appended to; an empty name gives the ID.
    EXPECT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[1], L"P1");
}

// A hanger's rod tops, named after its ID, raised by the hanger length in the drawing's units: an inch hanger
// 100 in up with rods of 30 in reaches 130 in, or 3302 mm in a metric drawing; a metric one 2540 mm up with
// rods of 762 mm reaches 130 in in an inch drawing.
TEST_F(PartDataTest, NamedRodTopsOfAHanger)
{
    const struct
    {
        TKVRDrawingSettings::UnitSystem drawing;
        int part;
        double height;
        const wchar_t* length;
        double top;
    } cases[] = {
        {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kInches, 100.0, L"30", 130.0},
        {TKVRDrawingSettings::kMillimetres, TKVRDrawingSettings::kInches, 100.0, L"30", 3302.0},
        {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres, 2540.0, L"762", 130.0},
    };
    for (const auto& c : cases)
    {
        Data().GetDrawingSettings()->m_eUnitSystem = c.drawing;
        auto hangerPart = NewPart();
        hangerPart->m_eUnitSystem = c.part;
        auto* hanger = new GeomHanger();
        hanger->m_strRodName = L"Rod";
        hanger->m_translations.append(AcGeVector3d(10, 0, 0));
        hanger->m_translations.append(AcGeVector3d(-10, 0, 0));
        hangerPart->AddGeometry(hanger);
        Add(*hangerPart, L"ID", L"ID", L"H7", 0);
        Add(*hangerPart, L"Description", L"DS", L"Trapeze", 0);
        Add(*hangerPart, L"Hanger Length", L"HL", c.length);
        hangerPart->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, c.height)), false);
        AcArray<AcArray<AcGePoint3d>> lines;
        hanger->GetDoubleLineGeometry(lines); // computes the hanger points
        AcGePoint3dArray points;
        AcGeDoubleArray numbers;
        CStringArray names;
        CStringArray descriptions;
        ASSERT_TRUE(
            hangerPart->GetPointInfo(TKVREntity::kHangerPoints, points, numbers, names, descriptions));
        ASSERT_EQ(points.length(), 2);
        EXPECT_EQ(names[1], L"H7-2");
        EXPECT_EQ(descriptions[0], L"Trapeze");
        EXPECT_NEAR(points[0].z, c.top, 1e-9) << int(c.drawing);
        EXPECT_NEAR(points[1].z, c.top, 1e-9) << int(c.drawing);
        EXPECT_FALSE(
            hangerPart->GetPointInfo(TKVREntity::kSurveyPoint, points, numbers, names, descriptions));
    }
}

TEST_F(PartDataTest, CreateBlocksFindsTheRecordOfEveryBlockGeometry)
{
    AcDbBlockTable* table = nullptr;
    m_database.getBlockTable(table, AcDb::kForWrite);
    AcDbObjectId blockIds[2];
    const wchar_t* files[2] = {L"a.dwg", L"b.dwg"};
    for (int i = 0; i < 2; ++i)
    {
        auto* record = new AcDbBlockTableRecord();
        record->setName(files[i]);
        record->setComments(files[i]);
        table->add(blockIds[i], record);
        record->close();
    }
    table->close();
    auto part = NewPart();
    for (const wchar_t* file : files)
    {
        auto* block = new GeomBlock();
        block->m_strBlockSource = file;
        part->AddGeometry(block);
    }
    part->CreateBlocks();
    EXPECT_EQ(static_cast<GeomBlock*>(part->Geometries()[0])->m_idBlockRecord, blockIds[0]);
    EXPECT_EQ(static_cast<GeomBlock*>(part->Geometries()[1])->m_idBlockRecord, blockIds[1]);
}

// A copy of part data brings the source's geometries but keeps this part's rod translations and moved
// truss nodes, which belong to where this part stands.
TEST(CopyPartData, KeepsHangerTranslationsAndTrussOffsets)
{
    auto target = NewPart();
    auto* keptHanger = new GeomHanger();
    keptHanger->m_translations.append(AcGeVector3d(3, 0, 0));
    auto* keptTruss = new GeomTruss();
    GeomTruss::DiagonalOffsets moved;
    moved.SetAt(2, 7.5);
    keptTruss->SetDiagonalOffsetsMap(moved);
    target->AddGeometry(keptHanger);
    target->AddGeometry(keptTruss);

    auto source = NewPart();
    auto* sourceHanger = new GeomHanger();
    sourceHanger->m_strRodName = L"Rod";
    sourceHanger->m_translations.append(AcGeVector3d(9, 0, 0));
    source->AddGeometry(sourceHanger);
    source->AddGeometry(new GeomTruss());

    target->CopyPartDataFrom(source.get());
    ASSERT_EQ(target->Geometries().length(), 2);
    const auto* hanger = dynamic_cast<const GeomHanger*>(target->Geometries()[0]);
    ASSERT_NE(hanger, nullptr);
    EXPECT_EQ(hanger->m_strRodName, L"Rod");
    ASSERT_EQ(hanger->GetHangerTranslations().length(), 1);
    EXPECT_TRUE(hanger->GetHangerTranslations()[0].isEqualTo(AcGeVector3d(3, 0, 0)));
    GeomTruss::DiagonalOffsets offsets;
    static_cast<const GeomTruss*>(target->Geometries()[1])->GetDiagonalOffsetsMap(offsets);
    double x = 0;
    EXPECT_TRUE(offsets.Lookup(2, x));
    EXPECT_EQ(x, 7.5);
}
