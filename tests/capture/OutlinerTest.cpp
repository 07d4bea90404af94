// Outliner: tracing, the plan outline of parts in a drawing (cache, end caps, couplers with wrap lines), the
// body road for parts outside a drawing, re-entry, splitting at open ends, and connectors kept out of it.
#include "capture/Outliner.h"
#include "connectivity/Connector.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "document/DocData.h"
#include "formula/Parameter.h"
#include "settings/TKVRDrawingSettings.h"
#include "gi/GiRecordingDraw.h"
#include "support/BlockAppend.h"
#include "support/DisplayedKeys.h"

#include "CaptureTestSupport.h"
#include "CouplerSections.h"
#include "geometry/GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using PointList = Outliner::PointList;
using PointLists = Outliner::PointLists;

PointList MakeList(std::initializer_list<AcGePoint3d> points)
{
    PointList list;
    for (const AcGePoint3d& point : points)
        list.append(point);
    return list;
}

void ExpectLoop(const PointList& loop, const std::vector<AcGePoint3d>& expected)
{
    ASSERT_EQ(static_cast<size_t>(loop.length()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(loop[static_cast<int>(i)].isEqualTo(expected[i]))
            << i << ": " << loop[static_cast<int>(i)].x << " " << loop[static_cast<int>(i)].y;
}

// The corners (x, y) a loop of a plan outline passes through, checked against a rectangle.
void ExpectRectangle(const PointList& loop, double x0, double y0, double x1, double y1)
{
    ASSERT_GT(loop.length(), 4);
    EXPECT_TRUE(loop.first().isEqualTo(loop.last())) << "a loop ends on its first point";
    for (const AcGePoint3d& point : loop)
    {
        const bool onSide = std::fabs(point.x - x0) < 1e-6 || std::fabs(point.x - x1) < 1e-6 ||
                            std::fabs(point.y - y0) < 1e-6 || std::fabs(point.y - y1) < 1e-6;
        EXPECT_TRUE(onSide) << point.x << " " << point.y;
    }
    for (const AcGePoint2d corner :
         {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)})
    {
        bool found = false;
        for (const AcGePoint3d& point : loop)
            found = found || (std::fabs(point.x - corner.x) < 1e-6 && std::fabs(point.y - corner.y) < 1e-6);
        EXPECT_TRUE(found) << corner.x << " " << corner.y;
    }
}

void AddParameter(TKVREntity& part, const wchar_t* name, const wchar_t* value, Parameter::ParameterType type)
{
    ASSERT_TRUE(
        part.AddParameter(name, name, value, type, L"Edit", L"Edit", false, false, false, false, L""));
}

// A drawing that is the working drawing while the test runs; parts added to its model space are outlined
// through their plan drawing.
class OutlinerTest : public CaptureTest
{
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        TKVREntity::rxInit();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_database);
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        EXPECT_FALSE(Outliner::IsOutlining());
        Outliner::SetOutlining(false);
        CaptureTest::TearDown();
    }

    AcDbObjectId Add(TKVREntity* part) { return AppendToBlock(m_database, ACDB_MODEL_SPACE, part); }

    bool Outline(const AcDbObjectId& id, PointLists& loops, bool usePlan = true, bool includeWrap = false)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        EXPECT_EQ(part.openStatus(), Acad::eOk);
        return Outliner::GetPartOutlines(nullptr, part.object(), loops, usePlan, true, includeWrap);
    }

    AcDbDatabase m_database{true, true};
    AcDbDatabase* m_previous = nullptr;
};
} // namespace

TEST(OutlinerTrace, FourSidesInAnyOrderTraceTheSquare)
{
    PointLists lists;
    lists.append(MakeList({{1, 1, 0}, {0, 1, 0}}));
    lists.append(MakeList({{1, 0, 0}, {1, 1, 0}}));
    lists.append(MakeList({{0, 1, 0}, {0, 0, 0}}));
    lists.append(MakeList({{0, 0, 0}, {1, 0, 0}}));
    PointList loop;
    ASSERT_TRUE(Outliner::TraceOutline(nullptr, lists, loop));
    ExpectLoop(loop, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
    EXPECT_FALSE(Outliner::TraceOutline(nullptr, PointLists(), loop));

    // A single line leads nowhere back: the trace gives up after its step limit.
    PointLists open;
    open.append(MakeList({{0, 0, 0}, {1, 0, 0}}));
    EXPECT_FALSE(Outliner::TraceOutline(nullptr, open, loop));
}

// What is drawn crossing or ending on another line without a shared point still bounds the outline: two
// rectangles drawn as a cross trace to the outline of their union (the point-to-point trace went round
// one and left the other's arms out), and a side drawn in pieces keeps only the corners.
TEST(OutlinerTrace, CrossingListsTraceTheOuterBoundaryCornersOnly)
{
    PointLists cross;
    cross.append(MakeList({{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {0, 1, 0}, {0, 0, 0}}));
    cross.append(MakeList({{1, -1, 0}, {2, -1, 0}, {2, 3, 0}, {1, 3, 0}, {1, -1, 0}}));
    PointList loop;
    ASSERT_TRUE(Outliner::TraceOutline(nullptr, cross, loop));
    ExpectLoop(loop, {{0, 0, 0},
                      {1, 0, 0},
                      {1, -1, 0},
                      {2, -1, 0},
                      {2, 0, 0},
                      {4, 0, 0},
                      {4, 1, 0},
                      {2, 1, 0},
                      {2, 3, 0},
                      {1, 3, 0},
                      {1, 1, 0},
                      {0, 1, 0},
                      {0, 0, 0}});

    PointLists pieces;
    pieces.append(MakeList({{0, 0, 0}, {0.5, 0, 0}}));
    pieces.append(MakeList({{0.5, 0, 0}, {1, 0, 0}}));
    pieces.append(MakeList({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}));
    ASSERT_TRUE(Outliner::TraceOutline(nullptr, pieces, loop));
    ExpectLoop(loop, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
}

// Lines across the two ends of a duct that stand out past its sides (the wrap lines of a duct without a
// wrap drawn along it) lead nowhere: the outline is the duct's own, traced rather than given up. Lines
// apart from the rest still fail the trace.
TEST(OutlinerTrace, LinesStandingOutPastTheSidesAreLeftOut)
{
    PointLists duct;
    duct.append(MakeList({{0, -5, 3}, {20, -5, 3}, {20, 5, 3}, {0, 5, 3}, {0, -5, 3}}));
    duct.append(MakeList({{0, 7, 0}, {0, -7, 0}}));
    duct.append(MakeList({{20, -7, 0}, {20, 7, 0}}));
    PointList loop;
    ASSERT_TRUE(Outliner::TraceOutline(nullptr, duct, loop));
    ExpectLoop(loop, {{0, -5, 3}, {20, -5, 3}, {20, 5, 3}, {0, 5, 3}, {0, -5, 3}});

    duct.append(MakeList({{30, 0, 0}, {40, 0, 0}}));
    EXPECT_FALSE(Outliner::TraceOutline(nullptr, duct, loop));
}

// Splitting at open ends: both short sides on opening planes across the direction leave the two long sides;
// one such side leaves the other three as one run from its end round to its start; no planes leave the loop
// flattened onto z = 0.
TEST(OutlinerOffset, SplitsAtOpeningPlanes)
{
    const PointList rectangle = MakeList({{0, 0, 3}, {10, 0, 3}, {10, 2, 3}, {0, 2, 3}, {0, 0, 3}});
    AcArray<AcGePlane> ends;
    ends.append(AcGePlane(AcGePoint3d(10, 0, 0), AcGeVector3d::kXAxis));
    ends.append(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis));
    AcGeTol tolerance;
    tolerance.setEqualPoint(0.0001);
    tolerance.setEqualVector(0.0001);
    PointLists runs;
    Outliner::OffsetOutlines(rectangle, ends, 0.0, AcGeVector3d::kZAxis, runs, tolerance);
    ASSERT_EQ(runs.length(), 2);
    ExpectLoop(runs[0], {{0, 0, 0}, {10, 0, 0}});
    ExpectLoop(runs[1], {{10, 2, 0}, {0, 2, 0}});

    AcArray<AcGePlane> oneEnd;
    oneEnd.append(ends[0]);
    runs.removeAll();
    Outliner::OffsetOutlines(rectangle, oneEnd, 0.0, AcGeVector3d::kZAxis, runs, tolerance);
    ASSERT_EQ(runs.length(), 1);
    ExpectLoop(runs[0], {{10, 2, 0}, {0, 2, 0}, {0, 0, 0}, {10, 0, 0}});

    runs.removeAll();
    Outliner::OffsetOutlines(rectangle, AcArray<AcGePlane>(), 0.0, AcGeVector3d::kZAxis, runs, tolerance);
    ASSERT_EQ(runs.length(), 1);
    ExpectLoop(runs[0], {{0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {0, 2, 0}, {0, 0, 0}});

    // A run offset by a distance: the long sides move outwards (to the right of a counter-clockwise loop).
    runs.removeAll();
    Outliner::OffsetOutlines(rectangle, ends, 0.5, AcGeVector3d::kZAxis, runs, tolerance);
    ASSERT_EQ(runs.length(), 2);
    ExpectLoop(runs[0], {{0, -0.5, 0}, {10, -0.5, 0}});
}

// An outline none of whose sides is an opening is offset all round as the closed loop it is, the same
// whichever corner the trace started it at: inward for a lining, outward for a wrap.
TEST(OutlinerOffset, WholeOutlineIsOffsetAsAClosedLoop)
{
    AcGeTol tolerance;
    tolerance.setEqualPoint(0.0001);
    tolerance.setEqualVector(0.0001);
    const std::vector<AcGePoint3d> corners = {{0, 0, 3}, {10, 0, 3}, {10, 2, 3}, {0, 2, 3}};
    for (const double distance : {0.5, -0.25})
        for (std::size_t start = 0; start < corners.size(); ++start)
        {
            SCOPED_TRACE(::testing::Message() << "offset " << distance << ", starting at corner " << start);
            PointList loop;
            for (std::size_t k = 0; k <= corners.size(); ++k)
                loop.append(corners[(start + k) % corners.size()]);
            PointLists runs;
            Outliner::OffsetOutlines(loop, AcArray<AcGePlane>(), distance, AcGeVector3d::kZAxis, runs,
                                     tolerance);
            ASSERT_EQ(runs.length(), 1);
            ASSERT_EQ(runs[0].length(), 5);
            EXPECT_TRUE(runs[0].first().isEqualTo(runs[0].last()));
            const double d = distance;
            const std::vector<AcGePoint3d> grown = {
                {-d, -d, 0}, {10 + d, -d, 0}, {10 + d, 2 + d, 0}, {-d, 2 + d, 0}};
            for (std::size_t k = 0; k < grown.size(); ++k)
                EXPECT_TRUE(runs[0][static_cast<int>(k)].isEqualTo(grown[(start + k) % grown.size()]))
                    << "corner " << k;
        }
}

// A box part's plan outline is one closed loop around its footprint; the next plan call answers the cached
// loops without drawing (a change of shape is not seen), a call with the wrap neither uses nor changes it.
TEST_F(OutlinerTest, PlanOutlineIsOneLoopAndIsCached)
{
    auto* box = NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(2, 1, 1));
    CapturePartPtr owned = NewPartWith({box});
    owned->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
    const AcDbObjectId id = Add(owned.release());
    PointLists loops;
    ASSERT_TRUE(Outline(id, loops));
    ASSERT_EQ(loops.length(), 1);
    ExpectRectangle(loops[0], 10, 0, 12, 1);

    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        auto* face = static_cast<GeomFaceSet*>(const_cast<GeomBase*>(part->Geometries()[0]));
        const std::unique_ptr<GeomFaceSet> longer(NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(5, 1, 1)));
        face->m_strPoints = longer->m_strPoints;
    }
    // Closing the part for write empties its outline cache; put the old loops back as a cache would hold
    // them.
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        part->Cached2DOUtlines() = loops;
    }
    PointLists again;
    ASSERT_TRUE(Outline(id, again));
    ExpectRectangle(again[0], 10, 0, 12, 1);
    PointLists withWrap;
    ASSERT_TRUE(Outline(id, withWrap, true, true));
    ExpectRectangle(withWrap[0], 10, 0, 15, 1);
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    ExpectRectangle(part->Cached2DOUtlines()[0], 10, 0, 12, 1);
}

// End caps without length have no outline; while an outline is computed another call answers false and
// leaves its output as it was.
TEST_F(OutlinerTest, EndCapsAndReentry)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* length;
        bool outlined;
    };
    for (const Case& c : {Case{L"Flat End Cap", nullptr, false}, Case{L"End Cap", L"0", false},
                          Case{L"End Cap", L"0.5", true}})
    {
        CapturePartPtr part = NewPartWith({NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 1))});
        part->m_strPart = c.name;
        if (c.length != nullptr)
            AddParameter(*part, L"Length", c.length, Parameter::kLength);
        const AcDbObjectId id = Add(part.release());
        PointLists loops;
        EXPECT_EQ(Outline(id, loops), c.outlined) << c.name << " " << (c.length ? c.length : L"");
    }

    CapturePartPtr part = NewPartWith({NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 1))});
    PointLists loops;
    loops.append(MakeList({{7, 7, 7}}));
    Outliner::SetOutlining(true);
    EXPECT_FALSE(Outliner::GetPartOutlines(nullptr, part.get(), loops, true, true, false));
    Outliner::SetOutlining(false);
    ASSERT_EQ(loops.length(), 1);
    EXPECT_TRUE(loops[0][0].isEqualTo(AcGePoint3d(7, 7, 7)));
}

// Outside a drawing there is no plan drawing to capture: the outline comes from the solid's hidden-line
// view from above.
TEST_F(OutlinerTest, PartOutsideADrawingIsOutlinedFromItsBody)
{
    CapturePartPtr part = NewPartWith({NewBoxFaceSet(AcGePoint3d(1, 1, 0), AcGeVector3d(3, 2, 1))});
    PointLists loops;
    ASSERT_TRUE(Outliner::GetPartOutlines(nullptr, part.get(), loops, true, true, false));
    ASSERT_EQ(loops.length(), 1);
    ExpectRectangle(loops[0], 1, 1, 4, 3);
}

// The wrap lines of a part's plan drawing: a line across each connector, reaching the wrap beyond the body's
// own outline seen from above on both sides, in drawing units (the connector sizes and the wrap of a part
// in the other unit system are converted with its places), however the part is laid, sloped, rolled about
// its axis or turned over. A round or flat-oval coupler adds its two sides and is outlined by these lines
// alone, whatever it draws.
TEST_F(OutlinerTest, WrapLinesStandTheWrapOutsideTheBodyInEveryUnitSystemAndPlacement)
{
    TKVRDrawingSettings* settings = DocData::GetDocData(&m_database)->GetDrawingSettings(false);
    ASSERT_NE(settings, nullptr);
    for (const SectionShape& shape : SectionShapes())
    {
        const bool coupler = shape.library != std::wstring(L"Rectangular");
        for (const UnitPairing& units : kUnitPairings)
        {
            settings->m_eUnitSystem = units.drawingUnits;
            const double s = units.scale;
            for (const Placement& placement : LevelAndRolledPlacements())
            {
                SCOPED_TRACE(::testing::Message()
                             << "a " << shape.name << (coupler ? " coupler, " : " duct, ") << units.name
                             << ", " << placement.name);
                const double tolerance = (placement.level ? 1e-9 : 0.025) * s;
                CapturePartPtr part = NewPartWith({NewPrismFaceSet(shape.polygon, 4)});
                part->m_strLibrary = shape.library;
                part->m_strPart = coupler ? L"Coupler" : L"Straight";
                part->m_eUnitSystem = units.partUnits;
                part->m_rawXform = placement.xform;
                AddParameter(*part, L"Wrap Thickness", L"1", Parameter::kLength);
                AddParameter(*part, L"Display Wrap", L"Yes", Parameter::kUntypedText);
                for (const wchar_t* name : {L"1", L"2"})
                {
                    auto* connector = new Connector();
                    connector->m_strName = name;
                    connector->m_strType = shape.type;
                    connector->m_strLocation = name[0] == L'1' ? L"0 0 0" : L"4 0 0";
                    connector->m_strOutVector = name[0] == L'1' ? L"-1 0 0" : L"1 0 0";
                    connector->m_strSize1 = std::to_wstring(shape.size1).c_str();
                    connector->m_strSize2 = std::to_wstring(shape.size2).c_str();
                    part->AddConnector(connector);
                }
                const AcDbObjectId id = Add(part.release());
                AcDbObjectPointer<TKVREntity> added(id, AcDb::kForRead);
                const AcGePoint3d start = added->WcsXform() * AcGePoint3d::kOrigin;
                const AcGePoint3d end = added->WcsXform() * AcGePoint3d(4, 0, 0);
                const auto [right, left] = PlanReach(BodyCorners(*added), start, end);
                PointLists lists;
                Outliner::GetPlanSegments(added.object(), lists);
                added.close();
                ASSERT_EQ(lists.length() == 4, coupler) << "a coupler's lists are its wrap lines";
                ASSERT_GE(lists.length(), 2);
                for (const int across :
                     {lists.length() - (coupler ? 4 : 2), lists.length() - (coupler ? 3 : 1)})
                {
                    const auto [least, greatest] = PlanReach(
                        std::vector<AcGePoint3d>(lists[across].begin(), lists[across].end()), start, end);
                    EXPECT_NEAR(least, right - s, tolerance) << across;
                    EXPECT_NEAR(greatest, left + s, tolerance) << across;
                }
                if (!coupler)
                    continue;
                PointLists loops;
                ASSERT_TRUE(Outline(id, loops));
                ASSERT_EQ(loops.length(), 1);
                const auto [least, greatest] =
                    PlanReach(std::vector<AcGePoint3d>(loops[0].begin(), loops[0].end()), start, end);
                EXPECT_NEAR(least, right - s, tolerance);
                EXPECT_NEAR(greatest, left + s, tolerance);
                if (placement.xform == AcGeMatrix3d::kIdentity)
                    ExpectRectangle(loops[0], 0, -6 * s, 4 * s, 6 * s);
            }
        }
    }
    settings->m_eUnitSystem = TKVRDrawingSettings::kInches;
}

// Connectors draw nothing while an outline is computed (their icons shown otherwise).
static bool ShowConnectorIcons(AcDbDatabase*, const CString& key, DisplayDetails& record, bool& batch,
                               bool& plot)
{
    batch = false;
    plot = false;
    record.m_strKey = key;
    return key == L"ConnectorIcons";
}

TEST_F(OutlinerTest, ConnectorsStayOutOfOutlines)
{
    SetDisplayOverride::m_pfnLookup = &ShowConnectorIcons;
    CapturePartPtr part = NewPartWith({});
    auto* connector = new Connector();
    connector->m_strName = L"1";
    connector->m_strType = L"Round";
    part->AddConnector(connector);
    part->AddGeometry(NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 1)));
    const size_t drawn = RecordDrawable(part.get()).size();
    Outliner::SetOutlining(true);
    const size_t whileOutlining = RecordDrawable(part.get()).size();
    Outliner::SetOutlining(false);
    EXPECT_LT(whileOutlining, drawn);
    EXPECT_EQ(whileOutlining, 1u) << "only the box";
}
