// Host objects a part hands to the draw as nested drawables (boundary and outline hatches, blocks, a survey
// marker's solid quarters, a hanger's plan discs, an oval's end ellipse, a riser flex's own spline) come out
// of a spool view's hidden-line run where the part's on-screen drawing puts them, for parts turned about X
// and Y, turned over and placed away from the origin.
#include "capture/CaptureTestSupport.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomBlock.h"
#include "geometry/GeomBoolean.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomHanger.h"
#include "geometry/GeomHatch.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPoint.h"
#include "geometry/round/GeomOval.h"
#include "geometry/round/GeomRoundFlex.h"
#include "gi/GiRecordingDraw.h"
#include "part/PartTestSupport.h"
#include "part/TKVREntity.h"
#include "spool/TKVRHLRView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr double kTolerance = 1e-6;
constexpr double kDegree = std::numbers::pi / 180.0;

struct ViewDeleter
{
    void operator()(TKVRHLRView* view) const { delete view; }
};
using ViewPtr = std::unique_ptr<TKVRHLRView, ViewDeleter>;

void AddNumber(TKVREntity& part, const wchar_t* name, const wchar_t* symbol, const wchar_t* value)
{
    part.AddParameter(name, symbol, value, 1, L"", L"", false, false, false, false, L"");
}

// A unit square bar along local X, as long as the map's "L".
GeomExtrusion* Bar()
{
    auto* bar = new GeomExtrusion();
    bar->m_strProfile = L"0 0 0,0 1 0,0 1 1,0 0 1,0 0 0";
    bar->m_strLength = L"[L]";
    return bar;
}

class SpoolViewNestedDrawingTest : public PartDrawingFixture
{
protected:
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        TKVRHLRView::rxInit();
    }

    // A block of two lines, one along X and one rising across it.
    AcDbObjectId AddBlock()
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(m_database.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord();
        record->setName(L"DAMPER");
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        for (auto* line : {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0)),
                           new AcDbLine(AcGePoint3d(0, -1, 0), AcGePoint3d(1, 2, 1.5))})
            if (record->appendAcDbEntity(line) == Acad::eOk)
                line->close();
        record->close();
        table->close();
        return id;
    }

    // The chords of what the part draws as nested drawables on screen, looking along the direction, in
    // world coordinates.
    static std::vector<std::pair<AcGePoint3d, AcGePoint3d>> NestedChordsOnScreen(const AcDbObjectId& id,
                                                                                 const AcGeVector3d& viewDir)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        EXPECT_EQ(part.openStatus(), Acad::eOk);
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> chords;
        if (part.openStatus() != Acad::eOk)
            return chords;
        const GiDisplayList list = RecordDrawable(part.object(), viewDir);
        for (const GiDisplayItem& item : list)
        {
            if (item.nestingDepth == 0)
                continue;
            const std::vector<AcGePoint3d> points = item.worldPoints();
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                chords.emplace_back(points[i], points[i + 1]);
        }
        return chords;
    }

    // Every nested chord's middle, carried into the view and onto its plane, lies on a curve the view
    // holds for the part (visible or hidden), seen across the view.
    static void ExpectNestedChordsInTheView(const TKVRHLRView& view, const AcDbObjectId& part,
                                            const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& chords,
                                            const std::string& what)
    {
        int curves = 0;
        for (const AcArray<SubEntityMap>* maps : {&view.visibleSubEntityMaps(), &view.hiddenSubEntityMaps()})
            for (int m = 0; m < maps->length(); ++m)
                curves += (*maps)[m].m_sourceId == part ? (*maps)[m].m_curves.length() : 0;
        ASSERT_GT(curves, 0) << what;
        int missed = 0;
        for (const auto& [a, b] : chords)
        {
            AcGePoint3d middle = view.modelSpaceToViewSpaceTransform() * (a + (b - a) / 2.0);
            middle.z = 0.0;
            double nearest = std::numeric_limits<double>::max();
            for (const AcArray<SubEntityMap>* maps :
                 {&view.visibleSubEntityMaps(), &view.hiddenSubEntityMaps()})
                for (int m = 0; m < maps->length(); ++m)
                {
                    if ((*maps)[m].m_sourceId != part)
                        continue;
                    // Measured across the view: a line seen end-on has no projection and keeps its depth.
                    for (const AcGeCurve3d* curve : (*maps)[m].m_curves)
                    {
                        const AcGePoint3d closest = curve->closestPointTo(middle);
                        nearest = std::min(nearest, std::hypot(closest.x - middle.x, closest.y - middle.y));
                    }
                }
            if (nearest > kTolerance && ++missed <= 3)
                ADD_FAILURE() << what << ": the nested chord through " << middle.x << "," << middle.y
                              << " is " << nearest << " off the view's curves";
        }
        EXPECT_EQ(missed, 0) << what << ": of " << chords.size() << " chords";
    }

    // The part's spool view along the direction, at scale 1 about the origin, run through the hidden-line
    // service.
    static ViewPtr RunView(const AcDbObjectId& part, const AcGeVector3d& direction)
    {
        ViewPtr view(new TKVRHLRView());
        AcDbObjectIdArray ids;
        ids.append(part);
        view->setCandidateEntities(ids);
        view->setWidth(200.0);
        view->setHeight(200.0);
        view->setViewHeight(200.0);
        view->setScaledToFit(true);
        view->setViewDirection(direction);
        view->setModelSpaceToViewSpaceTransform(GeomHelper::GetModelToViewTransform(
            AcGePoint3d::kOrigin, direction, 1.0, AcGeMatrix3d::kIdentity));
        EXPECT_EQ(view->runHLR(), Dorvantix::Spool::SpoolErrors::kSuccess);
        return view;
    }
};

// What one case builds: the part's geometries, and the world view direction in which the part draws them
// as nested drawables (from its placement).
struct NestedCase
{
    const char* name;
    std::function<void(TKVREntity&, AcDbObjectId block, const AcGeMatrix3d& placement)> build;
    std::function<AcGeVector3d(const AcGeMatrix3d& placement)> viewDir;
    // Outlines the nested drawables must show, in the part's coordinates, beside what the screen shows.
    std::vector<std::vector<AcGePoint3d>> outlines = {};
};

// Seen along a direction fixed to the part, slanted to the faces it draws.
AcGeVector3d FixedToPart(const AcGeMatrix3d& placement, const AcGeVector3d& local)
{
    return (placement * local).normal();
}

TEST_F(SpoolViewNestedDrawingTest, EveryNestedDrawableLandsWhereThePartsScreenDrawingPutsIt)
{
    const NestedCase cases[] = {
        {"a boundary hatch whose plane point is not the origin's foot on its plane",
         [](TKVREntity& part, AcDbObjectId, const AcGeMatrix3d&)
         {
             auto* level = new GeomHatch();
             level->m_strBoundaryPoints = L"0 0 2,4 0 2,4 4 2,0 4 2,0 0 2";
             level->m_strPlanePoint = L"1 1 2";
             level->m_strPatternName = L"ANSI31";
             part.AddGeometry(level);
             // A second loop on a plane sloping up along X, given by a point inside it.
             auto* sloped = new GeomHatch();
             sloped->m_strBoundaryPoints = L"6 0 0,12 0 3,12 5 3,6 5 0,6 0 0";
             sloped->m_strPlanePoint = L"8 1 1";
             sloped->m_strPatternName = L"SOLID";
             part.AddGeometry(sloped);
         },
         [](const AcGeMatrix3d& placement) { return FixedToPart(placement, AcGeVector3d(-0.3, -0.4, 1.0)); },
         {{{0, 0, 2}, {4, 0, 2}, {4, 4, 2}, {0, 4, 2}, {0, 0, 2}},
          {{6, 0, 0}, {12, 0, 3}, {12, 5, 3}, {6, 5, 0}, {6, 0, 0}}}},
        {"an outline hatch over a box",
         [](TKVREntity& part, AcDbObjectId, const AcGeMatrix3d&)
         {
             part.m_strLibrary = L"GRD";
             AddNumber(part, L"A", L"A", L"24");
             part.AddGeometry(NewBoxFaceSet(AcGePoint3d(-6, -3, 0), AcGeVector3d(12, 6, 3)));
             auto* hatch = new GeomHatch();
             hatch->m_strUsePartOutline = L"true";
             part.AddGeometry(hatch);
         },
         // The outline lies level in the world: seen from above at a slant.
         [](const AcGeMatrix3d&) { return AcGeVector3d(0.3, -0.4, 1.0).normal(); }},
        {"a block placed by its own axes",
         [](TKVREntity& part, AcDbObjectId block, const AcGeMatrix3d&)
         {
             auto* geometry = new GeomBlock();
             geometry->m_strBlockSource = L"Damper.dwg";
             geometry->m_idBlockRecord = block;
             geometry->m_strPosition = L"5 1 0";
             geometry->m_strXDirection = L"0 1 0";
             geometry->m_strNormal = L"1 0 0";
             part.AddGeometry(geometry);
         },
         [](const AcGeMatrix3d& placement) { return FixedToPart(placement, AcGeVector3d(1.0, -0.6, 0.8)); }},
        {"a survey marker's solid quarters",
         [](TKVREntity& part, AcDbObjectId, const AcGeMatrix3d&)
         {
             auto* marker = new GeomPoint();
             marker->m_strSize = L"4";
             marker->m_strPosition = L"3 1 2";
             marker->m_strXDirection = L"0 1 0";
             part.AddGeometry(marker);
         },
         [](const AcGeMatrix3d& placement) { return FixedToPart(placement, AcGeVector3d(0.2, -0.3, 1.0)); }},
        {"a hanger's plan discs",
         [](TKVREntity& part, AcDbObjectId, const AcGeMatrix3d&)
         {
             AddNumber(part, L"Hanger Length", L"HL", L"30");
             AddNumber(part, L"Hanger Count", L"HC", L"0");
             AddNumber(part, L"Hanger Trapeze Length", L"HTL", L"0");
             AddNumber(part, L"Hanger Band Diameter", L"HBD", L"0");
             auto* hanger = new GeomHanger();
             hanger->m_strRodName = L"Rod";
             hanger->m_rodList.append(Bar());
             hanger->m_translations.append(AcGeVector3d(10, 0, 0));
             hanger->m_translations.append(AcGeVector3d(-10, 0, 0));
             hanger->m_rodMap[L"W"] = Symbol(L"0", 0.0);
             hanger->m_rodMap[L"D"] = Symbol(L"2", 2.0);
             part.AddGeometry(hanger);
         },
         // The plan symbol is drawn only looking down the world's Z axis.
         [](const AcGeMatrix3d&) { return AcGeVector3d::kZAxis; }},
        {"an oval's end ellipse",
         [](TKVREntity& part, AcDbObjectId, const AcGeMatrix3d&)
         {
             auto* oval = new GeomOval();
             oval->m_strOrigin = L"2 -1 3";
             oval->m_strAxis = L"10 0 0";
             oval->m_strSemiAxis1A = oval->m_strSemiAxis2A = L"1.5";
             oval->m_strSemiAxis1B = oval->m_strSemiAxis2B = L"0.75";
             part.AddGeometry(oval);
         },
         // Looking back along the oval's axis onto its far end.
         [](const AcGeMatrix3d& placement) { return FixedToPart(placement, AcGeVector3d::kXAxis); }},
        {"a boolean part's ellipse and raised circle",
         [](TKVREntity& part, AcDbObjectId, const AcGeMatrix3d& placement)
         {
             auto* boolean = new GeomBoolean();
             boolean->m_sThickness = L"2.5";
             const AcDbEllipse ellipse(placement * AcGePoint3d(4, 1, 0), placement * AcGeVector3d::kZAxis,
                                       placement * AcGeVector3d(3, 0, 0), 0.5);
             const AcDbCircle circle(placement * AcGePoint3d(-3, 2, 0), placement * AcGeVector3d::kZAxis,
                                     1.5);
             boolean->m_Boundaries.append(new BooleanBoundary(&ellipse, AcDb::kBoolUnite, placement));
             boolean->m_Boundaries.append(new BooleanBoundary(&circle, AcDb::kBoolUnite, placement));
             part.AddGeometry(boolean);
         },
         [](const AcGeMatrix3d& placement) { return FixedToPart(placement, AcGeVector3d(0.5, -0.7, 1.0)); }},
        {"a riser flex's own spline",
         [](TKVREntity& part, AcDbObjectId, const AcGeMatrix3d& placement)
         {
             // A flex standing up in the world has no plan projection: its spline is drawn as it is.
             const AcGeMatrix3d toPart = placement.inverse();
             const AcGePoint3d bottom(1, 2, 3);
             const AcGePoint3d top = bottom + toPart * AcGeVector3d(0, 0, 10);
             const AcGeVector3d up = (toPart * AcGeVector3d::kZAxis).normal();
             const auto text = [](double x, double y, double z)
             {
                 wchar_t buffer[96];
                 std::swprintf(buffer, 96, L"%.17g %.17g %.17g", x, y, z);
                 return std::wstring(buffer);
             };
             auto* flex = new GeomRoundFlex();
             flex->m_strFitPoints =
                 (text(bottom.x, bottom.y, bottom.z) + L"," + text(top.x, top.y, top.z)).c_str();
             flex->m_strStartTangent = flex->m_strEndTangent = text(up.x, up.y, up.z).c_str();
             part.AddGeometry(flex);
         },
         [](const AcGeMatrix3d&) { return AcGeVector3d::kZAxis; }},
    };
    const struct
    {
        const char* name;
        AcGeMatrix3d placement;
    } placements[] = {
        {"turned about X, away from the origin",
         AcGeMatrix3d::translation(AcGeVector3d(40, -25, 15)) *
             AcGeMatrix3d::rotation(30 * kDegree, AcGeVector3d::kXAxis)},
        {"turned about Y and Z", AcGeMatrix3d::translation(AcGeVector3d(-35, 20, -10)) *
                                     AcGeMatrix3d::rotation(-25 * kDegree, AcGeVector3d::kYAxis) *
                                     AcGeMatrix3d::rotation(35 * kDegree, AcGeVector3d::kZAxis)},
        {"turned over", AcGeMatrix3d::translation(AcGeVector3d(30, 30, 5)) *
                            AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis) *
                            AcGeMatrix3d::rotation(20 * kDegree, AcGeVector3d::kZAxis)},
    };
    const AcDbObjectId block = AddBlock();
    for (const NestedCase& c : cases)
        for (const auto& p : placements)
        {
            const std::string what = std::string(c.name) + ", " + p.name;
            auto* part = new TKVREntity();
            c.build(*part, block, p.placement);
            part->SetRawXform(p.placement, false);
            const AcDbObjectId id = AppendToModelSpace(part);
            const AcGeVector3d viewDir = c.viewDir(p.placement);
            auto chords = NestedChordsOnScreen(id, viewDir);
            ASSERT_FALSE(chords.empty()) << what << ": nothing nested on screen";
            for (const std::vector<AcGePoint3d>& outline : c.outlines)
                for (std::size_t i = 0; i + 1 < outline.size(); ++i)
                    chords.emplace_back(p.placement * outline[i], p.placement * outline[i + 1]);
            const ViewPtr view = RunView(id, viewDir);
            ExpectNestedChordsInTheView(*view, id, chords, what);
        }
}

} // namespace
