// Hangers: plan symbols and 3D rods, band and trapeze sizes written into the part, hanger length from the
// cut-off elevation of the host's hanger standard or area, grips and the double-line geometry.
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "settings/AreaDetails.h"
#include "geometry/GeomHanger.h"

#include "GeometryTestSupport.h"
#include "part/PartTestSupport.h"
#include "support/BlockAppend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <utility>
#include <vector>

namespace
{
// A unit square bar along local X, as long as the map's "L" (1 without it).
GeomExtrusion* Bar()
{
    auto* bar = new GeomExtrusion();
    bar->m_strProfile = L"0 0 0,0 1 0,0 1 1,0 0 1,0 0 0";
    bar->m_strLength = L"[L]";
    return bar;
}

void AddNumber(TKVREntity& part, const wchar_t* name, const wchar_t* symbol, const wchar_t* value)
{
    part.AddParameter(name, symbol, value, 1, L"", L"", false, false, false, false, L"");
}

double Value(const TKVREntity& part, const wchar_t* name)
{
    const Parameter* parameter = part.GetParameterNamed(name);
    return parameter == nullptr ? -1.0 : parameter->ValueAsDouble();
}

// A hanger part: two rods at x = +10 and -10 with offsets 1 and extensions 2 under a trapeze bar.
struct HangerPart
{
    PartPtr part = NewPart();
    GeomHanger* hanger = new GeomHanger();

    explicit HangerPart(int rods = 2)
    {
        AddNumber(*part, L"Hanger Length", L"HL", L"30");
        AddNumber(*part, L"Hanger Count", L"HC", L"0");
        AddNumber(*part, L"Hanger Trapeze Length", L"HTL", L"0");
        AddNumber(*part, L"Hanger Band Diameter", L"HBD", L"0");
        AddNumber(*part, L"Hanger1 Offset", L"H1", L"1");
        AddNumber(*part, L"Hanger2 Offset", L"H2", L"1");
        hanger->m_strRodName = L"Rod";
        hanger->m_strRod1Offset = L"[H1]";
        hanger->m_strRod2Offset = L"[H2]";
        hanger->m_strTrapezeExtension1 = L"2";
        hanger->m_strTrapezeExtension2 = L"2";
        hanger->m_strLowerAttachmentName = L"Trapeze";
        hanger->m_rodList.append(Bar());
        hanger->m_lowerAttachmentList.append(Bar());
        hanger->m_translations.append(AcGeVector3d(10, 0, 0));
        if (rods == 2)
            hanger->m_translations.append(AcGeVector3d(-10, 0, 0));
        part->AddGeometry(hanger);
    }
};

const AcGeVector3d kIso(1, 1, 1);
} // namespace

class HangerTest : public GeometryTest
{
};

TEST_F(HangerTest, TrapezeBetweenTwoRodsIsLongAsRodsOffsetsAndExtensions)
{
    HangerPart h;
    h.hanger->Draw(m_context.Draw(), 1, kIso, false, true, TKVREntity::kDrawAll);
    EXPECT_NEAR(h.hanger->TrapezeAngle(), 0.0, 1e-12);
    EXPECT_NEAR(h.hanger->TrapezeLength(), 26.0, 1e-9);
    EXPECT_NEAR(Value(*h.part, L"Hanger Trapeze Length"), 26.0, 1e-9);
    // Two rods and the trapeze bar, each a shell; the rods as long as the hanger length.
    ASSERT_EQ(m_context.List().count(GiPrimitive::kShell), 3u);
    AcArray<AcGePoint3d> points;
    h.hanger->GetHangerPoints(points);
    ASSERT_EQ(points.length(), 2);
    EXPECT_NEAR(points[0].y, points[1].y, 1e-9);
    EXPECT_GT(points[0].x, points[1].x);
}

// The host may give the rods in either order: with the -X rod first the trapeze still lies level, is as long
// and reaches as far beyond each rod as with the +X rod first; the length written is never negative.
TEST_F(HangerTest, TheTrapezeDoesNotDependOnTheOrderOfTheRods)
{
    const auto barSpan = [&](HangerPart& h, double& angle, double& length)
    {
        RecordingContext context;
        h.hanger->Draw(context.Draw(), 1, kIso, false, true, TKVREntity::kDrawAll);
        angle = h.hanger->TrapezeAngle();
        length = Value(*h.part, L"Hanger Trapeze Length");
        const auto shells = context.List().ofType(GiPrimitive::kShell);
        AcDbExtents bar;
        if (shells.size() == 3u)
            for (const AcGePoint3d& p : shells[2]->worldPoints())
                bar.addPoint(p);
        return bar;
    };
    HangerPart hostOrder;
    std::swap(hostOrder.hanger->m_translations[0], hostOrder.hanger->m_translations[1]);
    HangerPart usual;
    double angle = 0.0, length = 0.0, usualAngle = 0.0, usualLength = 0.0;
    const AcDbExtents swapped = barSpan(hostOrder, angle, length);
    const AcDbExtents expected = barSpan(usual, usualAngle, usualLength);
    EXPECT_NEAR(angle, 0.0, 1e-12);
    EXPECT_NEAR(length, 26.0, 1e-9);
    EXPECT_NEAR(usualLength, 26.0, 1e-9);
    ASSERT_TRUE(expected.isValidExtents());
    ASSERT_TRUE(swapped.isValidExtents());
    ExpectPointNear(swapped.minPoint(), expected.minPoint());
    ExpectPointNear(swapped.maxPoint(), expected.maxPoint());
    EXPECT_NEAR(expected.maxPoint().x - expected.minPoint().x, 26.0, 1e-9);
}

TEST_F(HangerTest, PlanSymbolsStandInForRodsSeenFromAbove)
{
    struct Case
    {
        const wchar_t* width;
        const wchar_t* diameter;
        std::vector<double> radii; // of the circles drawn per rod, in order
        std::size_t lines;         // 2-point polylines per rod
    };
    const Case cases[] = {
        {L"0.375", L"0", {0.1875}, 1},
        {L"0", L"0.5", {0.5, 0.25}, 0},
    };
    for (const Case& c : cases)
    {
        HangerPart h;
        h.hanger->m_rodMap[L"W"] = Symbol(c.width, std::wcstod(c.width, nullptr));
        h.hanger->m_rodMap[L"D"] = Symbol(c.diameter, std::wcstod(c.diameter, nullptr));
        // As on screen: true circles, not the polygons of plotted plans.
        h.part->m_bDrawPolygonInPlan = false;
        RecordingContext context;
        h.hanger->Draw(context.Draw(), 1, AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawAll);
        const auto circles = context.List().ofType(GiPrimitive::kCircle);
        ASSERT_EQ(circles.size(), 2 * c.radii.size());
        for (std::size_t i = 0; i < c.radii.size(); ++i)
            EXPECT_NEAR(circles[i]->radius, c.radii[i], 1e-12);
        std::size_t lines = 0;
        std::size_t nested = 0;
        for (const GiDisplayItem& item : context.List())
        {
            // The cross lines are as long as the rod is wide (the trapeze outline's edges are longer).
            lines += item.primitive == GiPrimitive::kPolyline && item.points.size() == 2 &&
                     std::fabs(item.points[0].distanceTo(item.points[1]) - 0.375) < 1e-12;
            nested += item.nestingDepth > 0;
        }
        EXPECT_EQ(lines, 2 * c.lines);
        // A rod without width shows a solid disc (a nested hatch); the rods themselves are not drawn, the
        // trapeze is (as its plan outline).
        EXPECT_EQ(nested > 0, c.lines == 0);
        EXPECT_EQ(context.List().count(GiPrimitive::kShell), 0u);
        EXPECT_FALSE(context.List().empty());
    }
}

TEST_F(HangerTest, WithoutRodNameOnlyTheBandIsDrawn)
{
    HangerPart h(1);
    h.hanger->m_strRodName = L"";
    h.hanger->m_strLowerAttachmentName = L"Band";
    h.hanger->m_lowerAttachmentMap[L"IDD"] = Symbol(L"1", 1.0);
    h.hanger->m_lowerAttachmentMap[L"L"] = Symbol(L"2", 2.0);
    h.hanger->m_translations[0] = AcGeVector3d(0, 0, -5);
    h.hanger->Draw(m_context.Draw(), 1, kIso, false, true, TKVREntity::kDrawAll);
    AcArray<AcGePoint3d> points;
    h.hanger->GetHangerPoints(points);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_EQ(m_context.List().count(GiPrimitive::kShell), 1u);
    EXPECT_NEAR(h.hanger->BandDiameter(), 10.0, 1e-12);
    EXPECT_NEAR(Value(*h.part, L"Hanger Band Diameter"), 10.0, 1e-12);
    EXPECT_EQ(h.hanger->m_lowerAttachmentMap.Find(L"IDD")->ValueString(), L"10.000000");
}

// Three translations (never made by this module) still give no grip beyond the points returned.
TEST_F(HangerTest, GripCountMatchesGripPoints)
{
    for (int extra = 0; extra < 2; ++extra)
    {
        HangerPart h;
        if (extra == 1)
            h.hanger->m_translations.append(AcGeVector3d(0, 5, 0));
        AcArray<AcGePoint3d> points;
        const int count = h.hanger->NumGripPoints();
        h.hanger->GetGripPoints(points);
        EXPECT_EQ(count, 4);
        ASSERT_EQ(points.length(), count);
        ExpectPointNear(points[0], AcGePoint3d(11, 0, 0));
        ExpectPointNear(points[1], AcGePoint3d(-11, 0, 0));
        ExpectPointNear(points[2], AcGePoint3d(11, 0, 30));
    }
}

TEST_F(HangerTest, RodOffsetGripMovesThePartSoThatTheOtherRodStays)
{
    struct Case
    {
        AcGeVector3d offset;
        double newOffset;
    };
    // Pulled inward past the rod, the offset stops at 0 and the rest of the move is lost.
    for (const Case& c : {Case{AcGeVector3d(2, 3, 0), 3.0}, Case{AcGeVector3d(-5, 3, 0), 0.0}})
    {
        HangerPart h;
        h.hanger->NumGripPoints();
        h.hanger->MoveGripPoint(0, c.offset);
        EXPECT_NEAR(Value(*h.part, L"Hanger1 Offset"), c.newOffset, 1e-12);
        const double span = 10.0 + (10.0 + c.newOffset) + 1.0;
        const double partMove = (1.0 + 10.0) * 3.0 / span;
        const AcGePoint3d origin = h.part->WcsXform() * AcGePoint3d::kOrigin;
        EXPECT_NEAR(origin.y, partMove, 1e-9);
        // In the world the first rod followed the grip across, the second stayed.
        EXPECT_NEAR(origin.y + h.hanger->m_translations[0].y, 3.0, 1e-9);
        EXPECT_NEAR(origin.y + h.hanger->m_translations[1].y, 0.0, 1e-9);
    }
}

TEST_F(HangerTest, RodTopGripChangesTheLengthButNotBelowOne)
{
    HangerPart h(1);
    // One rod: no offset grips, index 0 is the rod top.
    EXPECT_EQ(h.hanger->NumGripPoints(), 1);
    h.hanger->MoveGripPoint(0, AcGeVector3d(0, 0, 5));
    EXPECT_NEAR(Value(*h.part, L"Hanger Length"), 35.0, 1e-12);
    h.hanger->MoveGripPoint(0, AcGeVector3d(0, 0, -100));
    EXPECT_NEAR(Value(*h.part, L"Hanger Length"), 1.0, 1e-12);
}

TEST_F(HangerTest, DoubleLineGeometryIsInWorldCoordinates)
{
    HangerPart h(1);
    h.hanger->m_rodMap[L"W"] = Symbol(L"0.5", 0.5);
    h.part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)), false);
    AcArray<AcArray<AcGePoint3d>> polylines;
    ASSERT_TRUE(h.hanger->GetDoubleLineGeometry(polylines));
    ASSERT_EQ(polylines.length(), 2);
    EXPECT_EQ(polylines[0].length(), 19);
    ASSERT_EQ(polylines[1].length(), 2);
    EXPECT_NEAR(polylines[1][0].distanceTo(polylines[1][1]), 0.5, 1e-12);
    AcArray<AcGePoint3d> points;
    h.hanger->GetHangerPoints(points);
    ExpectPointNear(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)) * points[0],
                    polylines[1][0] + (polylines[1][1] - polylines[1][0]) / 2.0);
    EXPECT_FALSE(GeomHanger().GetDoubleLineGeometry(polylines));
}

class HangerLengthTest : public PartDrawingFixture
{
protected:
    void TearDown() override
    {
        AreaDetails::ClearInvalidCutoffElevAreaNames();
        PartDrawingFixture::TearDown();
    }

    // A round duct in the drawing in area "A1", and settings whose round hanger standard cuts off at 100
    // and whose area "Level 2" stands at 50 with the reference "Roof" at 200.
    AcDbObjectId AddHost(const wchar_t* library)
    {
        TKVRDrawingSettings* settings = Data().GetDrawingSettings();
        settings->m_strRoundHangerStandard = L"Round Standard";
        HangerStandardDetails* standard = settings->GetHangerStandardDetails(L"S1", true);
        standard->m_strName = L"Round Standard";
        standard->m_dDefaultCutoffElevation = 100.0;
        AreaDetails* area = settings->GetAreaDetails(L"A1", true);
        area->m_strName = L"Level 2";
        area->m_dElevation = 50.0;
        area->m_saReferenceNames.Add(L"Roof");
        area->m_saReferenceTexts.Add(L"Roof");
        area->m_adReferenceElevations.append(200.0);
        auto* host = new TKVREntity();
        host->m_strLibrary = library;
        host->AddParameter(L"Area", L"AR", L"A1", Parameter::kAreaReference, L"", L"", false, false, false,
                           false, L"");
        return AppendToBlock(m_database, ACDB_MODEL_SPACE, host);
    }
};

TEST_F(HangerLengthTest, CutOffComesFromAreaReferenceStandardOrDefault)
{
    struct Case
    {
        const wchar_t* library;
        const wchar_t* reference;
        double expected; // rod top at z = 20
    };
    const Case cases[] = {
        {L"Round", L"Roof", 50 + 200 - 20},   // the area's relative elevation replaces the standard's
        {L"Round", L"Other", 50 + 100 - 20},  // no such reference: the standard's cut-off
        {L"Piping", L"Other", 50 + 120 - 20}, // no standard for the service: 120
    };
    for (const Case& c : cases)
    {
        const AcDbObjectId host = AddHost(c.library);
        Data().GetDrawingSettings()->m_strElevationReferenceName = c.reference;
        HangerPart h(1);
        h.hanger->m_translations[0] = AcGeVector3d(0, 0, 20);
        h.hanger->CalculateHangerLength(host);
        EXPECT_NEAR(Value(*h.part, L"Hanger Length"), c.expected, 1e-9) << c.library << " " << c.reference;
        EXPECT_NEAR(Value(*h.part, L"Hanger Count"), 1.0, 1e-12);
    }
    EXPECT_EQ(AreaDetails::InvalidCutoffElevAreaNames().GetSize(), 0);
}

TEST_F(HangerLengthTest, RodAboveTheCutOffGetsLengthOneAndIsReported)
{
    const AcDbObjectId host = AddHost(L"Round");
    Data().GetDrawingSettings()->m_strElevationReferenceName = L"Roof";
    HangerPart h(1);
    h.hanger->m_strRod1Drop = L"5";
    // Exactly at area elevation + cut-off + drop.
    h.hanger->m_translations[0] = AcGeVector3d(0, 0, 255);
    h.hanger->CalculateHangerLength(host);
    EXPECT_NEAR(Value(*h.part, L"Hanger Length"), 1.0, 1e-12);
    ASSERT_EQ(AreaDetails::InvalidCutoffElevAreaNames().GetSize(), 1);
    EXPECT_EQ(AreaDetails::InvalidCutoffElevAreaNames()[0], L"Level 2");
    EXPECT_NEAR(AreaDetails::InvalidCutoffElevs()[0], 200.0, 1e-12);

    // Without a host part the default cut-off applies and no area is named.
    AreaDetails::ClearInvalidCutoffElevAreaNames();
    h.hanger->m_translations[0] = AcGeVector3d(0, 0, 200);
    h.hanger->CalculateHangerLength(AcDbObjectId::kNull);
    EXPECT_NEAR(Value(*h.part, L"Hanger Length"), 1.0, 1e-12);
    ASSERT_EQ(AreaDetails::InvalidCutoffElevAreaNames().GetSize(), 1);
    EXPECT_EQ(AreaDetails::InvalidCutoffElevAreaNames()[0], L"");
}

TEST_F(HangerLengthTest, TakingOverTranslationsRecalculatesLengthAndCountForTheHost)
{
    const AcDbObjectId host = AddHost(L"Round");
    Data().GetDrawingSettings()->m_strElevationReferenceName = L"Other";
    HangerPart h(1);
    // A trapeze takes the two sides a host offers; the first side's rod top stands at z = 20.
    AcArray<AcGeVector3d> offered;
    offered.append(AcGeVector3d(0, 0, 0));
    offered.append(AcGeVector3d(10, 0, 20));
    offered.append(AcGeVector3d(-10, 0, 20));
    h.hanger->SetHangerTranslations(offered, host);
    EXPECT_NEAR(Value(*h.part, L"Hanger Length"), 50 + 100 - 20, 1e-9);
    EXPECT_NEAR(Value(*h.part, L"Hanger Count"), 2.0, 1e-12);

    // No translation kept: the count drops to none and the length is taken from the part's origin.
    h.hanger->SetHangerTranslations(AcArray<AcGeVector3d>(), host);
    EXPECT_NEAR(Value(*h.part, L"Hanger Length"), 50 + 100, 1e-9);
    EXPECT_NEAR(Value(*h.part, L"Hanger Count"), 0.0, 1e-12);
}

// The cut-off, the area's elevation and the rod's height are the drawing's lengths; the drop and the length
// the hanger keeps are its part's. A metric hanger in an inch drawing (area 50, cut-off 100, rod top 20 in,
// drop 5 in) hangs 135 in = 3429 mm; an inch hanger in a metric drawing (rod top 50.8 mm, drop 1 in) hangs
// 124.6 mm = 4.9055... in.
TEST_F(HangerLengthTest, TheLengthIsKeptInTheHangersUnits)
{
    const struct
    {
        TKVRDrawingSettings::UnitSystem drawing;
        int hanger;
        double rodTop; // hanger units
        const wchar_t* drop;
        double expected;
    } cases[] = {
        {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres, 20 * 25.4, L"127", 135 * 25.4},
        {TKVRDrawingSettings::kMillimetres, TKVRDrawingSettings::kInches, 2.0, L"1", 124.6 / 25.4},
    };
    for (const auto& c : cases)
    {
        const AcDbObjectId host = AddHost(L"Round");
        Data().GetDrawingSettings()->m_eUnitSystem = c.drawing;
        Data().GetDrawingSettings()->m_strElevationReferenceName = L"Other";
        HangerPart h(1);
        h.part->m_eUnitSystem = c.hanger;
        h.hanger->m_strRod1Drop = c.drop;
        h.hanger->m_translations[0] = AcGeVector3d(0, 0, c.rodTop);
        h.hanger->CalculateHangerLength(host);
        // Parameters keep six decimals.
        EXPECT_NEAR(Value(*h.part, L"Hanger Length"), c.expected, 1e-6) << int(c.drawing);
    }
}
