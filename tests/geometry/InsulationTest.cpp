// Insulation from the part's 2D outline: wrap outside it in plan, lining inside it in any wireframe view, the
// switches and records they depend on, and the filled 2D outline's colour.
#include "capture/CaptureTestSupport.h"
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
#include <initializer_list>
#include <tuple>
#include <utility>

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

    // A duct 20 long and 10 wide (y from -5 to 5), open at both ends, in the drawing with the given texts.
    TKVREntity* Duct(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> texts)
    {
        auto* part = new TKVREntity();
        part->AddGeometry(NewBoxFaceSet(AcGePoint3d(0, -5, -3), AcGeVector3d(20, 10, 6)));
        for (const auto& [name, location, out] :
             {std::tuple{L"1", L"0 0 0", L"-1 0 0"}, std::tuple{L"2", L"20 0 0", L"1 0 0"}})
        {
            auto* connector = new Connector();
            connector->m_strName = name;
            connector->m_strType = L"Rectangular";
            connector->m_strLocation = location;
            connector->m_strOutVector = out;
            part->AddConnector(connector);
        }
        for (const auto& [name, value] : texts)
            part->AddParameter(name, L"", value, Parameter::kUntypedText, L"", L"", false, false, false,
                               false, L"");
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
