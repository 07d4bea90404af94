// Insulation from the part's 2D outline: wrap outside it in plan, lining inside it in any wireframe view, the
// switches and records they depend on, and the filled 2D outline's colour.
#include "capture/CaptureTestSupport.h"
#include "capture/CouplerSections.h"
#include "capture/Outliner.h"
#include "connectivity/Connector.h"
#include "formula/Parameter.h"
#include "geometry/GeomHelper.h"
#include "gi/GiRecordingDraw.h"
#include "settings/InsulationDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "support/BlockAppend.h"
#include "support/DisplayedKeys.h"

#include "GeometryTestSupport.h"
#include "part/PartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// The largest |y| the polylines reach: the wrap runs along the sides at 5 + 2, the lining at 5 - 1.
double ReachAcross(const GiDisplayList& list)
{
    double reach = 0.0;
    for (const GiDisplayItem* line : list.ofType(GiPrimitive::kPolyline))
        for (const AcGePoint3d& p : line->worldPoints())
            reach = std::max(reach, std::fabs(p.y));
    return reach;
}
} // namespace

class InsulationTest : public PartDrawingFixture
{
protected:
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        TKVRDrawingSettings* settings = Data().GetDrawingSettings();
        InsulationDetails* wrap = settings->GetInsulationDetails(L"I1", true);
        wrap->m_strName = L"Wrap 2";
        wrap->m_dNumber3 = 2.0;
        InsulationDetails* lining = settings->GetInsulationDetails(L"I2", true);
        lining->m_strName = L"Lining 1";
        lining->m_dNumber3 = 1.0;
    }

    using Texts = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

    // A duct 20 long and 10 wide (y from -5 to 5), open at both ends, in the drawing with the given texts.
    TKVREntity* Duct(const Texts& texts)
    {
        auto* part = new TKVREntity();
        part->AddGeometry(NewBoxFaceSet(AcGePoint3d(0, -5, -3), AcGeVector3d(20, 10, 6)));
        AddTestConnector(*part, L"1", L"Rectangular", L"0 0 0", L"-1 0 0");
        AddTestConnector(*part, L"2", L"Rectangular", L"20 0 0", L"1 0 0");
        return Keep(part, texts);
    }

    // A coupler 4 long along its X on the section, of the given units and placement.
    TKVREntity* Coupler(const Texts& texts, const SectionShape& shape, int units, const AcGeMatrix3d& xform)
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = shape.library;
        part->m_strPart = L"Coupler";
        part->m_eUnitSystem = units;
        part->m_rawXform = xform;
        part->AddGeometry(NewPrismFaceSet(shape.polygon, 4));
        for (const auto& [name, location, out] :
             {std::tuple{L"1", L"0 0 0", L"-1 0 0"}, std::tuple{L"2", L"4 0 0", L"1 0 0"}})
        {
            Connector* connector = AddTestConnector(*part, name, shape.type, location, out);
            connector->m_strSize1 = std::to_wstring(shape.size1).c_str();
            connector->m_strSize2 = std::to_wstring(shape.size2).c_str();
        }
        return Keep(part, texts);
    }

    // Gives the part the texts, adds it to the drawing and keeps it open for read (closing the one kept
    // before).
    TKVREntity* Keep(TKVREntity* part, const Texts& texts)
    {
        for (const auto& [name, value] : texts)
            part->AddParameter(name, L"", value, Parameter::kUntypedText, L"", L"", false, false, false,
                               false, L"");
        if (m_part != nullptr)
            m_part->close();
        m_partId = AppendToBlock(m_database, ACDB_MODEL_SPACE, part);
        acdbOpenObject(part, m_partId, AcDb::kForRead);
        m_part = part;
        return part;
    }

    void TearDown() override
    {
        if (m_part != nullptr)
            m_part->close();
        Outliner::SetInsulationSuppressed(false);
        PartDrawingFixture::TearDown();
    }

    GiDisplayList Draw(const AcGeVector3d& viewDir, bool hideOrShade = false)
    {
        RecordingContext context;
        GeomHelper::DrawInsulation(context.Draw(), viewDir, hideOrShade, m_part);
        return context.List();
    }

    DisplayedKeys m_keys{{L"DuctWrap", L"DuctLining", L"DoubleWall", L"Fill2D"}};
    AcDbObjectId m_partId;
    TKVREntity* m_part = nullptr;
};

TEST_F(InsulationTest, WrapOutsideInPlanLiningInsideInAnyWireframeView)
{
    Duct({{L"Wrap", L"Wrap 2"}, {L"Display Wrap", L"Yes"}});
    EXPECT_NEAR(ReachAcross(Draw(AcGeVector3d::kZAxis)), 7.0, 1e-6);
    EXPECT_TRUE(Draw(AcGeVector3d(1, 1, 1)).empty()) << "wrap only in plan";
    EXPECT_TRUE(Draw(AcGeVector3d::kZAxis, true).empty()) << "nothing when hidden or shaded";
}

// The wrap drawn and the wrap a hanger goes around are one record, found by its name: another record whose
// identifier is that name counts for neither.
TEST_F(InsulationTest, DrawnWrapAndWrapThicknessComeFromOneRecord)
{
    TKVRDrawingSettings* settings = Data().GetDrawingSettings();
    InsulationDetails* named = settings->GetInsulationDetails(L"I1", true);
    named->m_dThickness = 1.5;
    named->m_bThicknessCounted = true;
    InsulationDetails* decoy = settings->GetInsulationDetails(L"Wrap 2", true);
    decoy->m_strName = L"Other";
    decoy->m_dNumber3 = 4.0;
    decoy->m_dThickness = 9.0;
    decoy->m_bThicknessCounted = true;
    Duct({{L"Wrap", L"Wrap 2"}, {L"Display Wrap", L"Yes"}});
    EXPECT_NEAR(ReachAcross(Draw(AcGeVector3d::kZAxis)), 7.0, 1e-6);
    EXPECT_EQ(GeomHelper::DuctWrapThickness(m_part), 1.5);
}

TEST_F(InsulationTest, LiningIsDrawnOutsidePlanAndNeedsItsSwitchExactly)
{
    Duct({{L"Lining", L"Lining 1"}, {L"Display Lining", L"Yes"}});
    EXPECT_NEAR(ReachAcross(Draw(AcGeVector3d::kZAxis)), 4.0, 1e-6);
    EXPECT_FALSE(Draw(AcGeVector3d(1, 1, 1)).empty());
    m_part->upgradeOpen();
    m_part->GetParameterNamed(L"Display Lining")->m_sValue = L"yes";
    m_part->downgradeOpen();
    EXPECT_TRUE(Draw(AcGeVector3d::kZAxis).empty());
}

TEST_F(InsulationTest, WhatLeavesInsulationOut)
{
    // An unknown wrap ends the drawing after the lining.
    Duct({{L"Lining", L"Lining 1"},
          {L"Display Lining", L"Yes"},
          {L"Wrap", L"No Such Wrap"},
          {L"Display Wrap", L"Yes"}});
    EXPECT_NEAR(ReachAcross(Draw(AcGeVector3d::kZAxis)), 4.0, 1e-6);
    // While an outline is being computed nothing is drawn.
    Outliner::SetInsulationSuppressed(true);
    EXPECT_TRUE(Draw(AcGeVector3d::kZAxis).empty());
}

TEST_F(InsulationTest, FilledOutlineTakesItsColourUpTo256)
{
    Duct({});
    for (const auto& [text, color] : {std::pair{L"7", 7}, std::pair{L"300", 256}})
    {
        RecordingContext context;
        GeomHelper::DrawFilled2DPartOutline(context.Draw(), m_part, text);
        const auto polygons = context.List().ofType(GiPrimitive::kPolygon);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0]->traits.color, color);
        EXPECT_EQ(polygons[0]->traits.fillType, kAcGiFillAlways);
        EXPECT_NEAR(polygons[0]->points[0].z, 0.01, 1e-12);
    }
}

// A coupler's lining and wrap are lines along its sides where its body's outline runs seen from above, the
// record's thickness inside or outside it: its size in its own units, the thickness in the drawing's, for
// round and flat-oval sections however the part is laid, sloped, rolled about its axis or turned over.
TEST_F(InsulationTest, CouplerLinesStandOffItsAxisInEveryUnitSystemAndPlacement)
{
    // The lining lies 1 inside, the wrap 2 outside the body.
    const std::pair<Texts, double> insulations[] = {
        {{{L"Lining", L"Lining 1"}, {L"Display Lining", L"Yes"}}, -1.0},
        {{{L"Wrap", L"Wrap 2"}, {L"Display Wrap", L"Yes"}}, 2.0},
    };
    TKVRDrawingSettings* settings = Data().GetDrawingSettings();
    for (const SectionShape& shape : SectionShapes())
    {
        if (shape.library == std::wstring(L"Rectangular"))
            continue; // not a coupler drawn by its lines
        for (const UnitPairing& units : kUnitPairings)
        {
            settings->m_eUnitSystem = units.drawingUnits;
            const double s = units.scale;
            settings->GetInsulationDetails(L"I1", false)->m_dNumber3 = 2.0 * s;
            settings->GetInsulationDetails(L"I2", false)->m_dNumber3 = 1.0 * s;
            for (const Placement& placement : LevelAndRolledPlacements())
            {
                SCOPED_TRACE(::testing::Message()
                             << "a " << shape.name << " coupler, " << units.name << ", " << placement.name);
                const double tolerance = (placement.level ? 1e-9 : 0.025) * s;
                for (const auto& [texts, reach] : insulations)
                {
                    Coupler(texts, shape, units.partUnits, placement.xform);
                    const AcGeMatrix3d world = m_part->WcsXform();
                    const AcGePoint3d start = world * AcGePoint3d::kOrigin;
                    const AcGePoint3d end = world * AcGePoint3d(4, 0, 0);
                    const auto [right, left] = PlanReach(BodyCorners(*m_part), start, end);
                    const GiDisplayList drawn = Draw(AcGeVector3d::kZAxis);
                    const auto lines = drawn.ofType(GiPrimitive::kPolyline);
                    ASSERT_EQ(lines.size(), 2u) << reach;
                    std::vector<double> offsets;
                    for (const GiDisplayItem* line : lines)
                    {
                        const auto [least, greatest] = PlanReach(line->worldPoints(), start, end);
                        EXPECT_NEAR(least, greatest, 1e-9 * s) << "a line along the axis";
                        offsets.push_back(least);
                    }
                    std::sort(offsets.begin(), offsets.end());
                    EXPECT_NEAR(offsets[0], right - reach * s, tolerance) << reach;
                    EXPECT_NEAR(offsets[1], left + reach * s, tolerance) << reach;
                }
            }
        }
    }
}
