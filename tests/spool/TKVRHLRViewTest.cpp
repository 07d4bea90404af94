// The hidden-line spool view entity: its filed record (all stored versions, damaged records), the
// hidden-line run (maps per sub-entity, derived layers, projection and trimming) and its drawing.
#include "annotation/TKVRMLeader.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "ge/AcGeExtents3d.h"
#include "document/DocData.h"
#include "frame/DwgFilingHelpers.h"
#include "ge/AcGe.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomHatch.h"
#include "geometry/rectangular/GeomBox.h"
#include "gi/GiRecordingDraw.h"
#include "part/PartTestSupport.h"
#include "part/TKVREntity.h"
#include "settings/BatchStatusDisplay.h"
#include "settings/DisplayDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/Helper.h"
#include "spool/TKVRHLRView.h"
#include "support/DisplayedKeys.h"
#include "support/ScriptedCallbackARX.h"
#include "win/HostSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

using Dorvantix::Spool::ConnectionTag;
using Dorvantix::Spool::ObjectId2ObjectIdMap;
using Dorvantix::Spool::SpoolErrors;
using Dorvantix::Spool::TKVREntityId2ConnectionTagMap;

namespace
{
struct ViewDeleter
{
    void operator()(TKVRHLRView* view) const { delete view; }
};
using ViewPtr = std::unique_ptr<TKVRHLRView, ViewDeleter>;

// A drawing that is the host's working drawing while the test runs, with the spool classes registered.
class SpoolViewTest : public PartDrawingFixture
{
protected:
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        TKVRHLRView::rxInit();
        TKVRMLeader::rxInit();
    }

    AcDbObjectId Append(AcDbEntity* entity) { return AppendToModelSpace(entity); }

    AcDbObjectId AddLayer(const wchar_t* name, Adesk::Int16 color)
    {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(m_database.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord();
        record->setName(name);
        record->setColorIndex(color);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        record->close();
        table->close();
        return id;
    }

    bool LayerExists(const wchar_t* name)
    {
        AcDbLayerTable* table = nullptr;
        m_database.getLayerTable(table, AcDb::kForRead);
        const bool found = table->has(name);
        table->close();
        return found;
    }

    // A view of the 10 x 10 rectangle about the origin, looking down Z, placed and projected as is.
    static void SetUpTopView(TKVRHLRView& view, const AcDbObjectIdArray& candidates)
    {
        view.setCandidateEntities(candidates);
        view.setWidth(10.0);
        view.setHeight(10.0);
        view.setViewHeight(10.0);
        view.setScaledToFit(false);
    }

    // The view looks along the direction at the origin, at scale 1.
    static void LookFrom(TKVRHLRView& view, const AcGeVector3d& direction)
    {
        view.setViewDirection(direction);
        view.setModelSpaceToViewSpaceTransform(GeomHelper::GetModelToViewTransform(
            AcGePoint3d::kOrigin, direction, 1.0, AcGeMatrix3d::kIdentity));
    }

    // A box solid over x -1..1, y -2..2, z 1..2.
    static AcDb3dSolid* Box()
    {
        AcDbVoidPtrArray curves, regions;
        AcDbLine edges[4] = {AcDbLine({-1, -2, 1}, {1, -2, 1}), AcDbLine({1, -2, 1}, {1, 2, 1}),
                             AcDbLine({1, 2, 1}, {-1, 2, 1}), AcDbLine({-1, 2, 1}, {-1, -2, 1})};
        for (AcDbLine& e : edges)
            curves.append(&e);
        EXPECT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
        auto* solid = new AcDb3dSolid();
        if (regions.length() == 1)
        {
            EXPECT_EQ(solid->extrude(static_cast<AcDbRegion*>(regions[0]), 1.0), Acad::eOk);
        }
        for (int i = 0; i < regions.length(); ++i)
            delete static_cast<AcDbRegion*>(regions[i]);
        return solid;
    }

    // A line along X at y = 0, its middle covered by a box above it: two visible pieces and one hidden.
    AcDbObjectIdArray CoveredLine(const wchar_t* layer = nullptr)
    {
        auto* line = new AcDbLine(AcGePoint3d(-4, 0, 0), AcGePoint3d(4, 0, 0));
        if (layer != nullptr)
            line->setLayer(layer);
        AcDbObjectIdArray ids;
        ids.append(Append(line));
        ids.append(Append(Box()));
        return ids;
    }

    static const SubEntityMap* MapOf(const AcArray<SubEntityMap>& maps, const AcDbObjectId& source)
    {
        for (int i = 0; i < maps.length(); ++i)
            if (maps[i].m_sourceId == source)
                return &maps[i];
        return nullptr;
    }
};

// Maps of two drawings: their ids compare by handle.
void ExpectSameCurves(const AcArray<SubEntityMap>& a, const AcArray<SubEntityMap>& b)
{
    ASSERT_EQ(a.length(), b.length());
    for (int i = 0; i < a.length(); ++i)
    {
        EXPECT_EQ(a[i].m_sourceId.handle(), b[i].m_sourceId.handle());
        EXPECT_EQ(a[i].m_iMarker, b[i].m_iMarker);
        EXPECT_EQ(a[i].m_layerId.handle(), b[i].m_layerId.handle());
        EXPECT_EQ(a[i].m_ui16ColorIndex, b[i].m_ui16ColorIndex);
        EXPECT_EQ(a[i].m_dLinetypeScale, b[i].m_dLinetypeScale);
        ASSERT_EQ(a[i].m_curves.length(), b[i].m_curves.length());
        for (int c = 0; c < a[i].m_curves.length(); ++c)
            EXPECT_TRUE(a[i].m_curves[c]->isEqualTo(*b[i].m_curves[c])) << "map " << i << " curve " << c;
    }
}

std::vector<std::uint8_t> Written(const TKVRHLRView& view)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr);
    EXPECT_EQ(view.dwgOutFields(&filer), Acad::eOk);
    return filer.takeBytes();
}

// Seen from (0, 1, 1), circles of the XY plane project to ellipses: the stored curves then hold lines,
// circular arcs and elliptical arcs.
TEST_F(SpoolViewTest, AViewSavedAndReadBackKeepsItsMembersMapsAndCurves)
{
    AcDbObjectIdArray candidates = CoveredLine();
    candidates.append(Append(new AcDbCircle(AcGePoint3d(2, 2, 0), AcGeVector3d::kZAxis, 1.0)));
    candidates.append(Append(new AcDbArc(AcGePoint3d(-2, 2, 0), AcGeVector3d::kYAxis, 1.0, 0.0, 2.0)));

    auto* view = new TKVRHLRView();
    SetUpTopView(*view, candidates);
    LookFrom(*view, AcGeVector3d(0, 1, 1));
    view->setScaledToFit(true);
    view->setSpoolName(L"S-1");
    view->setViewName(L"Front");
    view->setAcadViewName(L"Custom");
    view->setScale(CString(L"1:4"));
    view->setHiddenSubEntityColor(5);
    view->setHiddenSubEntityLineWeight(AcDb::kLnWt035);
    view->setLayoutId(candidates[1]);
    view->addSpoolTagId(candidates[0], candidates[1]);
    ConnectionTag tag;
    tag.SetEntityId1(candidates[0]);
    tag.SetEntityId2(candidates[1]);
    tag.SetGapDistance(0.25);
    view->addTKVREntityId2ConnectionTagMap(candidates[0], tag);
    view->setPendingUpdatePartIds(candidates);
    view->setHasHadAnyTags(true);
    view->setAutoUpdate(false);
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    bool hasEllipse = false;
    for (int i = 0; i < view->visibleSubEntityMaps().length(); ++i)
        for (const AcGeCurve3d* curve : view->visibleSubEntityMaps()[i].m_curves)
            hasEllipse = hasEllipse || curve->type() == AcGe::kEllipArc3d;
    EXPECT_TRUE(hasEllipse);
    const AcDbObjectId viewId = Append(view);

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("hlr-view-" + std::to_string(::getpid()) + ".dwgdb");
    ASSERT_EQ(m_database.saveAs(path.wstring().c_str()), Acad::eOk);
    {
        AcDbDatabase reread(false, true);
        ASSERT_EQ(reread.readDwgFile(path.wstring().c_str()), Acad::eOk);
        AcDbObjectPointer<TKVRHLRView> original(viewId, AcDb::kForRead);
        AcDbObjectId rereadId;
        ASSERT_EQ(reread.getAcDbObjectId(rereadId, false, viewId.handle()), Acad::eOk);
        AcDbObjectPointer<TKVRHLRView> copy(rereadId, AcDb::kForRead);
        ASSERT_EQ(copy.openStatus(), Acad::eOk);
        ExpectSameCurves(original->visibleSubEntityMaps(), copy->visibleSubEntityMaps());
        ExpectSameCurves(original->hiddenSubEntityMaps(), copy->hiddenSubEntityMaps());
        EXPECT_EQ(copy->spoolName(), L"S-1");
        EXPECT_EQ(copy->viewName(), L"Front");
        EXPECT_EQ(copy->acadViewName(), L"Custom");
        EXPECT_EQ(copy->scale().getScaleRatio(), L"1:4");
        EXPECT_EQ(copy->hiddenSubEntityColor(), 5);
        EXPECT_EQ(copy->hiddenSubEntityLineWeight(), AcDb::kLnWt035);
        EXPECT_TRUE(copy->viewDirection().isEqualTo(AcGeVector3d(0, 1, 1)));
        EXPECT_TRUE(
            copy->modelSpaceToViewSpaceTransform().isEqualTo(original->modelSpaceToViewSpaceTransform()));
        EXPECT_EQ(copy->candidateEntities().length(), 4);
        EXPECT_EQ(copy->pendingUpdatePartIds().length(), 4);
        ASSERT_EQ(copy->spoolTagIds().length(), 1);
        EXPECT_FALSE(copy->spoolTagIds()[0].ObjectId1().isNull());
        ASSERT_EQ(copy->getTKVREntityId2ConnectionTagMapping().length(), 1);
        EXPECT_EQ(copy->getTKVREntityId2ConnectionTagMapping()[0].GetConnectionTag().GetGapDistance(), 0.25);
        EXPECT_TRUE(copy->hasHadAnyTags());
        EXPECT_FALSE(copy->autoUpdate());
        EXPECT_EQ(copy->borderPoints().length(), 5);
        DocDataManager::Instance()->databaseToBeDestroyed(&reread);
    }
    std::filesystem::remove(path);
}

// Every shortened record ends in an error status with the view left usable; none crashes.
TEST_F(SpoolViewTest, ATruncatedRecordGivesAnErrorStatus)
{
    AcDbObjectIdArray candidates = CoveredLine();
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, candidates);
    view->addSpoolTagId(candidates[0], candidates[1]);
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    const std::vector<std::uint8_t> bytes = Written(*view);
    ASSERT_GT(bytes.size(), 100u);
    for (size_t length = 0; length < bytes.size(); length += 7)
    {
        AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr,
                              std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length));
        ViewPtr read(new TKVRHLRView());
        EXPECT_NE(read->dwgInFields(&filer), Acad::eOk) << "length " << length;
        EXPECT_EQ(read->visibleLayerSuffix().IsEmpty(), false);
    }
}

// Writes the fields of a record of the version up to its spool tag list, with the maps the test gives:
// a 4 by 6 view looking down, its layer suffixes "-V" and "-H", spool "S", view "V", scale "1:2".
void WriteRecordHead(AcDbDwgFiler* filer, const TKVRHLRView& base, Adesk::UInt16 version,
                     const std::function<void(AcDbDwgFiler*)>& maps, Adesk::Int32 hiddenLineWeight = 0)
{
    base.AcDbEntity::dwgOutFields(filer);
    WriteDwgUInt16(filer, version);
    WriteDwgBool(filer, true);
    WriteDwgDouble(filer, 4.0);
    WriteDwgDouble(filer, 6.0);
    WriteDwgVector3d(filer, AcGeVector3d::kZAxis);
    WriteDwgDouble(filer, 4.0);
    WriteDwgPoint3d(filer, AcGePoint3d::kOrigin);
    maps(filer);
    for (int i = 0; i < 3; ++i)
        WriteDwgBool(filer, true);
    WriteDwgSoftPointerId(filer, AcDbObjectId::kNull);
    WriteDwgInt32(filer, 0);
    WriteDwgBool(filer, false);
    WriteDwgSoftPointerId(filer, AcDbObjectId::kNull);
    WriteDwgInt32(filer, hiddenLineWeight);
    WriteDwgBool(filer, false);
    WriteDwgString(filer, L"-V");
    WriteDwgString(filer, L"-H");
    WriteDwgPoint2d(filer, AcGePoint2d::kOrigin);
    for (int i = 0; i < 3; ++i)
        WriteDwgMatrix3d(filer, AcGeMatrix3d::kIdentity);
    WriteDwgBool(filer, false);
    WriteDwgBool(filer, false);
    for (int i = 0; i < 5; ++i)
        WriteDwgPoint3d(filer, AcGePoint3d::kOrigin);
    for (const wchar_t* text : {L"S", L"V", L"Top", L"1:2"})
        WriteDwgString(filer, text);
}

// Writes a record of an older version: the fields the entity's reader expects up to the spool tag list,
// with spool tags as pairs from version 2 and single ids before.
void WriteOldRecord(AcDbDwgFiler* filer, const TKVRHLRView& base, Adesk::UInt16 version,
                    const AcDbObjectId& tag, const AcDbObjectId& part)
{
    WriteRecordHead(filer, base, version,
                    [](AcDbDwgFiler* f)
                    {
                        WriteDwgInt32(f, 0);
                        WriteDwgInt32(f, 0);
                    });
    WriteDwgInt32(filer, 1);
    if (version >= 2)
        WriteDwgSoftPointerId(filer, part);
    WriteDwgSoftPointerId(filer, tag);
    WriteDwgSoftPointerId(filer, AcDbObjectId::kNull);
    WriteDwgBool(filer, true);
    if (version < 2)
        return;
    WriteDwgInt32(filer, 1);
    WriteDwgSoftPointerId(filer, part);
    WriteDwgInt32(filer, 0);
    WriteDwgInt32(filer, 1);
    WriteDwgSoftPointerId(filer, part);
}

TEST_F(SpoolViewTest, OlderRecordsReadTheirOwnFieldsOnly)
{
    const AcDbObjectIdArray ids = CoveredLine();
    ViewPtr base(new TKVRHLRView());
    for (Adesk::UInt16 version : {1, 2})
    {
        AcDbBinaryFiler out(AcDb::kFileFiler, nullptr);
        WriteOldRecord(&out, *base, version, ids[1], ids[0]);
        AcDbBinaryFiler in(AcDb::kFileFiler, nullptr, out.takeBytes());
        ViewPtr view(new TKVRHLRView());
        ASSERT_EQ(view->dwgInFields(&in), Acad::eOk) << version;
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(view->visibleLayerSuffix(), L"-V");
        EXPECT_EQ(view->scale().getScaleRatio(), L"1:2");
        ASSERT_EQ(view->spoolTagIds().length(), 1);
        EXPECT_EQ(view->spoolTagIds()[0].ObjectId2(), ids[1]);
        EXPECT_EQ(view->spoolTagIds()[0].ObjectId1().isNull(), version == 1);
        EXPECT_EQ(view->candidateEntities().length(), version == 1 ? 0 : 1);
        EXPECT_EQ(view->pendingUpdatePartIds().length(), version == 1 ? 0 : 1);
        EXPECT_FALSE(view->hasHadAnyTags());
    }
}

// A curve code other than 11, 17 or 23 is followed directly by the next curve record.
TEST(SpoolViewMaps, UnknownCurveCodesAreSkipped)
{
    AcDbBinaryFiler out(AcDb::kFileFiler, nullptr);
    WriteDwgUInt16(&out, SubEntityMap::m_ui16Version);
    WriteDwgSoftPointerId(&out, AcDbObjectId::kNull);
    WriteDwgInt32(&out, 3);
    WriteDwgInt32(&out, 2);
    WriteDwgInt32(&out, 99);
    const AcGeLineSeg3d line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0));
    Dorvantix::Spool::Helper::writeCurve(&out, &line);
    WriteDwgInt32(&out, 7);
    WriteDwgSoftPointerId(&out, AcDbObjectId::kNull);
    WriteDwgSoftPointerId(&out, AcDbObjectId::kNull);
    WriteDwgDouble(&out, 2.0);
    WriteDwgDouble(&out, 2.0);
    WriteDwgInt32(&out, 25);
    AcDbBinaryFiler in(AcDb::kFileFiler, nullptr, out.takeBytes());
    SubEntityMap map;
    ASSERT_EQ(map.dwgInFields(&in), Acad::eOk);
    ASSERT_EQ(map.m_curves.length(), 1);
    EXPECT_TRUE(map.m_curves[0]->isEqualTo(line));
    EXPECT_EQ(map.m_iMarker, 3);
    EXPECT_EQ(map.m_ui16ColorIndex, 7);
    EXPECT_EQ(map.m_dLinetypeScale, 2.0);
    EXPECT_EQ(map.m_eLineWeight, AcDb::kLnWt025);
    map.deleteAllMemberData();
}

TEST(SpoolViewMaps, EllipsesWithEqualAxesAreStoredAsCircularArcs)
{
    AcDbEllipse partial(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 1.0, 0.5, 2.0);
    AcDbEllipse full(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 1.0);
    AcDbEllipse oval(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5, 0.5, 2.0);
    AcArray<AcDbCurve*> dbCurves;
    dbCurves.append(&partial);
    dbCurves.append(&full);
    dbCurves.append(&oval);
    AcArray<AcGeCurve3d*> curves;
    TKVRHLRView::convertToAcGeCurveGeometry(dbCurves, curves);
    ASSERT_EQ(curves.length(), 3);
    ASSERT_EQ(curves[0]->type(), AcGe::kCircArc3d);
    const auto* arc = static_cast<const AcGeCircArc3d*>(curves[0]);
    EXPECT_DOUBLE_EQ(arc->radius(), 2.0);
    EXPECT_DOUBLE_EQ(arc->startAng(), 0.5);
    EXPECT_DOUBLE_EQ(arc->endAng(), 2.0);
    ASSERT_EQ(curves[1]->type(), AcGe::kCircArc3d);
    EXPECT_NEAR(static_cast<const AcGeCircArc3d*>(curves[1])->endAng(), AcGe::kTwoPi, 1e-12);
    EXPECT_EQ(curves[2]->type(), AcGe::kEllipArc3d);
    Dorvantix::Spool::Helper::clearAcGeCurve3dArray(curves);
}

TEST_F(SpoolViewTest, AViewWithoutCandidatesAnswersNoCandidatesAndHoldsNoMaps)
{
    ViewPtr view(new TKVRHLRView());
    EXPECT_EQ(view->runHLR(), SpoolErrors::kNoCandidateEntityIds);
    EXPECT_FALSE(view->foundHiddenGeometry());
    EXPECT_EQ(view->viewWidth(), 0.0);
}

// The covered line's pieces share one map per (source, marker); its layer P gives P-VIS and P-HID made
// from P's record; the face, on layer 0, gives 0-VIS and 0-HID.
TEST_F(SpoolViewTest, RunSortsPiecesIntoMapsOnDerivedLayers)
{
    AddLayer(L"P", 3);
    const AcDbObjectIdArray ids = CoveredLine(L"P");
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, ids);
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);

    const SubEntityMap* visible = MapOf(view->visibleSubEntityMaps(), ids[0]);
    const SubEntityMap* hidden = MapOf(view->hiddenSubEntityMaps(), ids[0]);
    ASSERT_NE(visible, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(visible->m_curves.length(), 2);
    EXPECT_EQ(hidden->m_curves.length(), 1);
    EXPECT_TRUE(visible->m_dbCurves.isEmpty());
    EXPECT_NE(MapOf(view->visibleSubEntityMaps(), ids[1]), nullptr);

    // A view in the drawing becomes a persistent reactor of every source it projects.
    auto* resident = new TKVRHLRView();
    SetUpTopView(*resident, ids);
    const AcDbObjectId viewId = Append(resident);
    {
        AcDbObjectPointer<TKVRHLRView> open(viewId, AcDb::kForWrite);
        ASSERT_EQ(open->runHLR(), SpoolErrors::kSuccess);
    }
    for (int i = 0; i < ids.length(); ++i)
    {
        AcDbObjectPointer<AcDbEntity> source(ids[i], AcDb::kForRead);
        EXPECT_TRUE(source->hasPersistentReactor(viewId)) << i;
    }

    for (const wchar_t* name : {L"P-VIS", L"P-HID", L"0-VIS", L"0-HID"})
        EXPECT_TRUE(LayerExists(name));
    AcDbObjectPointer<AcDbLayerTableRecord> derived(visible->m_layerId, AcDb::kForRead);
    ASSERT_EQ(derived.openStatus(), Acad::eOk);
    const ACHAR* name = nullptr;
    derived->getName(name);
    EXPECT_STREQ(name, L"P-VIS");
    EXPECT_EQ(derived->colorIndex(), 3);
    EXPECT_EQ(view->borderPoints().length(), 5);
}

TEST_F(SpoolViewTest, WithoutHiddenGeometryNoHiddenLayerIsMadeAndNoHiddenMapKept)
{
    const AcDbObjectIdArray ids = CoveredLine();
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, ids);
    view->setShowHiddenGeometry(false);
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    EXPECT_TRUE(view->hiddenSubEntityMaps().isEmpty());
    EXPECT_FALSE(view->visibleSubEntityMaps().isEmpty());
    EXPECT_TRUE(LayerExists(L"0-VIS"));
    EXPECT_FALSE(LayerExists(L"0-HID"));
}

// In a 10 x 10 rectangle: a crossing line keeps its inside piece, a circle outside goes, a circle that only
// touches the rectangle from outside goes too (whatever the order of the list), and a fitted view trims
// nothing.
TEST_F(SpoolViewTest, CurvesAreCutToTheViewRectangleUnlessScaledToFit)
{
    AcDbObjectIdArray ids;
    ids.append(Append(new AcDbCircle(AcGePoint3d(7, 0, 0), AcGeVector3d::kZAxis, 2.0)));
    ids.append(Append(new AcDbLine(AcGePoint3d(-20, 1, 0), AcGePoint3d(20, 1, 0))));
    ids.append(Append(new AcDbCircle(AcGePoint3d(20, 20, 0), AcGeVector3d::kZAxis, 1.0)));
    for (bool fitted : {false, true})
    {
        ViewPtr view(new TKVRHLRView());
        SetUpTopView(*view, ids);
        view->setScaledToFit(fitted);
        ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
        const SubEntityMap* touching = MapOf(view->visibleSubEntityMaps(), ids[0]);
        const SubEntityMap* line = MapOf(view->visibleSubEntityMaps(), ids[1]);
        const SubEntityMap* outside = MapOf(view->visibleSubEntityMaps(), ids[2]);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->m_curves.length(), 1);
        const auto* segment = static_cast<const AcGeLineSeg3d*>(line->m_curves[0]);
        if (fitted)
        {
            EXPECT_NE(touching, nullptr);
            EXPECT_NE(outside, nullptr);
            EXPECT_NEAR(segment->startPoint().distanceTo(segment->endPoint()), 40.0, 1e-9);
            continue;
        }
        EXPECT_TRUE(touching == nullptr || touching->m_curves.isEmpty());
        EXPECT_TRUE(outside == nullptr || outside->m_curves.isEmpty());
        EXPECT_NEAR(segment->startPoint().distanceTo(segment->endPoint()), 10.0, 1e-9);
    }
}

// Seen obliquely, a circle crossing the rectangle's side projects to an ellipse and keeps only its inside
// arc.
TEST_F(SpoolViewTest, AnEllipseCrossingTheRectangleKeepsItsInsideArc)
{
    AcDbObjectIdArray ids;
    ids.append(Append(new AcDbCircle(AcGePoint3d(4, 0, 0), AcGeVector3d::kZAxis, 2.0)));
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, ids);
    LookFrom(*view, AcGeVector3d(0, 1, 1));
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    const SubEntityMap* map = MapOf(view->visibleSubEntityMaps(), ids[0]);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->m_curves.length(), 1);
    ASSERT_EQ(map->m_curves[0]->type(), AcGe::kEllipArc3d);
    const auto* arc = static_cast<const AcGeEllipArc3d*>(map->m_curves[0]);
    EXPECT_LT(arc->endAng() - arc->startAng(), AcGe::kTwoPi - 0.1);
    for (int i = 0; i <= 16; ++i)
        EXPECT_LE(arc->evalPoint(arc->startAng() + (arc->endAng() - arc->startAng()) * i / 16).x, 5.0 + 1e-9);

    // Drawn as an elliptical arc that starts where the stored one does (the host measures the tilt from the
    // normal's own X axis).
    const GiDisplayList drawn = RecordDrawable(view.get());
    const std::vector<const GiDisplayItem*> drawnArcs = drawn.ofType(GiPrimitive::kEllipticalArc);
    ASSERT_EQ(drawnArcs.size(), 1u);
    const GiDisplayItem& item = *drawnArcs[0];
    const AcGeVector3d normal = item.normal.normal();
    AcGeVector3d major = normal.perpVector().normal();
    major.rotateBy(item.tilt, normal);
    const AcGePoint3d start = item.points[0] + major * (item.majorAxis * std::cos(item.startAngle)) +
                              normal.crossProduct(major) * (item.minorAxis * std::sin(item.startAngle));
    EXPECT_TRUE(start.isEqualTo(arc->evalPoint(arc->startAng())));
}

// Markers run over the visible maps and on over the hidden ones; hidden maps take the view's hidden
// colour, and its hidden linetype only when they carry a linetype.
TEST_F(SpoolViewTest, DrawingNumbersMapsAndGivesHiddenMapsTheViewsTraits)
{
    const AcDbObjectIdArray ids = CoveredLine();
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, ids);
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    view->setHiddenSubEntityColor(6);
    view->setHiddenSubEntityLineTypeId(ids[1]);
    const int visibleMaps = view->visibleSubEntityMaps().length();
    const int hiddenMaps = view->hiddenSubEntityMaps().length();
    ASSERT_GT(hiddenMaps, 0);

    const GiDisplayList drawn = RecordDrawable(view.get());
    const std::vector<Adesk::LongPtr> markers = drawn.selectionMarkers();
    ASSERT_EQ(markers.size(), static_cast<size_t>(visibleMaps + hiddenMaps));
    for (size_t i = 0; i < markers.size(); ++i)
        EXPECT_EQ(markers[i], static_cast<Adesk::LongPtr>(i + 1));
    for (const GiDisplayItem& item : drawn)
    {
        if (item.traits.selectionMarker <= visibleMaps)
            continue;
        EXPECT_EQ(item.traits.color, 6);
        const SubEntityMap& map = view->hiddenSubEntityMaps()[item.traits.selectionMarker - visibleMaps - 1];
        EXPECT_EQ(item.traits.lineTypeId, map.m_linetypeId.isNull() ? AcDbObjectId::kNull : ids[1]);
    }

    view->setShowHiddenGeometry(false);
    EXPECT_EQ(RecordDrawable(view.get()).selectionMarkers().size(), static_cast<size_t>(visibleMaps));
    view->setOff();
    EXPECT_TRUE(RecordDrawable(view.get()).empty());
}
// Asked for snap points, a view whose product asks for dimension scaling sets its drawing's DIMLFAC to the
// negated view-to-model scale (paper-space dimensions measure model lengths) and says so; otherwise the
// factor stays.
TEST_F(SpoolViewTest, SnappingSetsTheDimensionFactorWhenTheProductAsks)
{
    ScriptedCallbackARX product;
    auto* view = new TKVRHLRView();
    SetUpTopView(*view, CoveredLine());
    view->setModelSpaceToViewSpaceTransform(AcGeMatrix3d::scaling(0.5));
    const AcDbObjectId viewId = Append(view);
    for (const bool asked : {false, true})
    {
        product.m_bDimensionScalingRequested = asked;
        AcDbObjectPointer<TKVRHLRView> opened(viewId, AcDb::kForRead);
        AcGePoint3dArray points;
        AcDbIntArray geomIds;
        ASSERT_EQ(opened->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                         AcGeMatrix3d::kIdentity, points, geomIds),
                  Acad::eOk);
        EXPECT_DOUBLE_EQ(m_database.dimlfac(), asked ? -2.0 : 1.0);
        EXPECT_EQ(product.m_bDimensionScalingDone, asked);
    }
}
// Scale factor -1 fits the parts' extents into the rectangle with a margin of 1.1 and looks at their middle.
TEST_F(SpoolViewTest, ApplyingAViewWithFactorMinusOneFitsThePartsIntoTheRectangle)
{
    AcDbObjectIdArray ids;
    ids.append(Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 10, 0))));
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, ids);
    view->setScaleFactor(-1.0);
    ASSERT_EQ(view->applyView(nullptr, CString(), false, false, false), SpoolErrors::kSuccess);
    const double factor = (10.0 / 20.0) / 1.1;
    EXPECT_NEAR(view->scaleFactor(), factor, 1e-12);
    EXPECT_NEAR(view->viewHeight(), 10.0 / factor, 1e-9);
    EXPECT_TRUE(view->viewTarget().isEqualTo(AcGePoint3d(10, 5, 0)));
    const SubEntityMap* map = MapOf(view->visibleSubEntityMaps(), ids[0]);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->m_curves.length(), 1);
    const auto* line = static_cast<const AcGeLineSeg3d*>(map->m_curves[0]);
    EXPECT_NEAR(line->startPoint().distanceTo(line->endPoint()), std::sqrt(500.0) * factor, 1e-9);
    EXPECT_TRUE(
        (line->startPoint() + (line->endPoint() - line->startPoint()) / 2.0).isEqualTo(AcGePoint3d::kOrigin));
}

// The edge cache is shared by every view and emptied at the start of each run.
TEST_F(SpoolViewTest, EachRunStartsWithAnEmptyEdgeCache)
{
    EdgeMapCache cache;
    const AcDbObjectIdArray ids = CoveredLine();
    cache.add(ids[0], AcArray<AcGeLineSeg3d>());
    cache.add(ids[0], AcArray<AcGeLineSeg3d>(1, 1));
    EXPECT_EQ(EdgeMapCache::m_aEdgeMap.length(), 1);
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, ids);
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    EXPECT_FALSE(cache.exists(ids[0]));
}
// A spool-tag leader whose part is no longer a candidate is erased and its pair dropped; an erased pending
// part is dropped even when the pending list is longer than the candidates.
TEST_F(SpoolViewTest, AuditsDropTagsAndPendingPartsThatNoLongerCount)
{
    const AcDbObjectIdArray parts = CoveredLine();
    const auto leader = [&]()
    {
        auto* made = new TKVRMLeader();
        made->SetAnnotationType(static_cast<TKVRMLeader::AnnotationType>(12));
        return Append(made);
    };
    const AcDbObjectId kept = leader();
    const AcDbObjectId stale = leader();
    const AcDbObjectId gone = Append(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
    {
        AcDbObjectPointer<AcDbLine> line(gone, AcDb::kForWrite);
        line->erase();
    }
    auto* made = new TKVRHLRView();
    AcDbObjectIdArray candidates;
    candidates.append(parts[0]);
    made->setCandidateEntities(candidates);
    const AcDbObjectId viewId = Append(made);

    AcDbObjectPointer<TKVRHLRView> view(viewId, AcDb::kForWrite);
    view->addSpoolTagId(parts[0], kept);
    view->addSpoolTagId(parts[1], stale);
    EXPECT_TRUE(view->hasSpoolTags());
    EXPECT_FALSE(view->hasPipeGapTags());
    EXPECT_EQ(view->auditAttachedSpoolTags(), 1);
    ASSERT_EQ(view->spoolTagIds().length(), 1);
    EXPECT_EQ(view->spoolTagIds()[0].ObjectId2(), kept);
    EXPECT_FALSE(view->hasPersistentReactor(stale));
    {
        AcDbObject* erased = nullptr;
        EXPECT_NE(acdbOpenAcDbObject(erased, stale, AcDb::kForRead), Acad::eOk);
    }

    AcDbObjectIdArray& pending = view->pendingUpdatePartIdsForUpdate();
    pending.append(parts[0]);
    pending.append(gone);
    pending.append(parts[1]);
    EXPECT_EQ(view->auditPendingUpdateParts(), 2);
    EXPECT_FALSE(view->pendingUpdatePartIds().contains(gone));
}
// With the product present, only the candidates its crossing selection of the view's model window finds
// are processed; a selection it refuses leaves every candidate.
TEST_F(SpoolViewTest, WithTheProductOnlyCandidatesInsideTheViewWindowAreProjected)
{
    const AcDbObjectIdArray ids = CoveredLine();
    ScriptedCallbackARX product;
    AcGeExtents3d asked;
    bool answer = true;
    product.m_selectByCrossingWindow = [&](AcDbObjectIdArray& selected, const AcGeExtents3d& window)
    {
        asked = window;
        selected.append(ids[0]);
        selected.append(AcDbObjectId::kNull);
        return answer;
    };
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, ids);
    view->setScaleFactor(0.5);
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    EXPECT_TRUE(asked.minPoint().isEqualTo(AcGePoint3d(-10, -5, 0)));
    EXPECT_TRUE(asked.maxPoint().isEqualTo(AcGePoint3d(10, 5, 0)));
    EXPECT_NE(MapOf(view->visibleSubEntityMaps(), ids[0]), nullptr);
    EXPECT_EQ(MapOf(view->visibleSubEntityMaps(), ids[1]), nullptr);

    answer = false;
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    EXPECT_NE(MapOf(view->visibleSubEntityMaps(), ids[1]), nullptr);
}

// A part's display record of the geometry drawn under the marker gives the map its colour, linetype and
// lineweight; other markers keep the part's own.
TEST_F(SpoolViewTest, PartDisplayRecordsOverrideTheSourceProperties)
{
    TKVRDrawingSettings* settings = DocData::GetDocData(nullptr)->GetDrawingSettings();
    ASSERT_NE(settings, nullptr);
    DisplayDetails* display = settings->GetDisplayDetails(L"Duct", true);
    ASSERT_NE(display, nullptr);
    display->m_ui16ColorIndex = 4;
    display->m_iLineweight = AcDb::kLnWt050;
    TKVREntity part;
    part.setColorIndex(2);
    auto* box = new GeomBox();
    box->m_strName = L"Duct";
    box->m_nGSMarker = 3;
    part.AddGeometry(box);

    SubEntityMap named;
    named.setSourceEntity(&part, 3, false);
    EXPECT_EQ(named.m_ui16ColorIndex, 4);
    EXPECT_EQ(named.m_eLineWeight, AcDb::kLnWt050);
    EXPECT_EQ(named.m_iMarker, 3);
    SubEntityMap other;
    other.setSourceEntity(&part, 2, true);
    EXPECT_EQ(other.m_ui16ColorIndex, 2);
    EXPECT_EQ(other.m_layerId, part.layerId());
}
// A mirror moves the view by its translation only and says so once; a scaling under the command "SCALE"
// multiplies the scale factor, under another command it leaves the factor alone.
TEST_F(SpoolViewTest, MirroringOnlyMovesAndOnlyTheScaleCommandRescales)
{
    const AcDbObjectIdArray ids = CoveredLine();
    auto* made = new TKVRHLRView();
    SetUpTopView(*made, ids);
    ASSERT_EQ(made->runHLR(), SpoolErrors::kSuccess);
    const AcGePoint3dArray before = made->borderPoints();
    const AcDbObjectId viewId = Append(made);

    AcGeMatrix3d mirror;
    mirror.setToMirroring(AcGePlane(AcGePoint3d(3, 0, 0), AcGeVector3d::kXAxis));
    {
        cadhost::HostSinkRecorder sink;
        AcDbObjectPointer<TKVRHLRView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view->transformBy(mirror), Acad::eOk);
        const std::wstring said = sink.CommandLine();
        const std::wstring message = L"\nMirroring Dorvantix entities is not allowed.";
        ASSERT_NE(said.find(message), std::wstring::npos);
        EXPECT_EQ(said.find(message, said.find(message) + 1), std::wstring::npos);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(view->borderPoints()[i].isEqualTo(before[i] + mirror.translation()));
    }

    ScriptedCallbackARX product;
    for (const wchar_t* command : {L"SCALE", L"MOVE"})
    {
        product.m_strActiveCommand = command;
        AcDbObjectPointer<TKVRHLRView> view(viewId, AcDb::kForWrite);
        view->setScaleFactor(0.5);
        AcGeMatrix3d doubling;
        doubling.setToScaling(2.0);
        ASSERT_EQ(view->transformBy(doubling), Acad::eOk);
        EXPECT_DOUBLE_EQ(view->scaleFactor(), CString(command) == L"SCALE" ? 1.0 : 0.5) << command;
    }
}
// A duct part seen from above: its outline comes back visible (lines kept only on its own edges), the
// part flag for hidden-line runs is down again afterwards, and the part's edges were cached once.
TEST_F(SpoolViewTest, APartIsProjectedThroughItsOwnEdges)
{
    auto* duct = new TKVREntity();
    duct->m_strLibrary = L"Rectangular";
    auto* box = new GeomBox();
    box->m_strAxis = L"8 0 0";
    box->m_strStartWidth = box->m_strEndWidth = L"4";
    box->m_strStartDepth = box->m_strEndDepth = L"2";
    duct->AddGeometry(box);
    AcDbObjectIdArray ids;
    ids.append(Append(duct));
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, ids);
    view->setWidth(40.0);
    view->setHeight(40.0);
    ASSERT_FALSE(TKVREntity::InHLRRun());
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    EXPECT_FALSE(TKVREntity::InHLRRun());
    EXPECT_TRUE(EdgeMapCache().exists(ids[0]));
    AcGePoint3d lo(1e9, 1e9, 0);
    AcGePoint3d hi(-1e9, -1e9, 0);
    int lines = 0;
    for (int m = 0; m < view->visibleSubEntityMaps().length(); ++m)
        for (const AcGeCurve3d* curve : view->visibleSubEntityMaps()[m].m_curves)
        {
            if (curve->type() != AcGe::kLineSeg3d)
                continue;
            ++lines;
            for (const AcGePoint3d& p : {static_cast<const AcGeLineSeg3d*>(curve)->startPoint(),
                                         static_cast<const AcGeLineSeg3d*>(curve)->endPoint()})
            {
                lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), 0);
                hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), 0);
            }
        }
    ASSERT_GE(lines, 4);
    EXPECT_NEAR(hi.x - lo.x, 8.0, 1e-6);
    EXPECT_NEAR(hi.y - lo.y, 4.0, 1e-6);
}
// Arcs keep their own centre, normal, radius and angles when stored: a piece too short to be drawn through
// three of its points, arcs turned about X and Y and over, and one sweeping more than half a turn, each with
// its start and end where the host's arc has them.
TEST(SpoolViewMaps, ArcsAreStoredFromTheirOwnCentreNormalRadiusAndAngles)
{
    struct Case
    {
        const char* what;
        AcGePoint3d center;
        AcGeVector3d normal;
        double radius;
        double start;
        double end;
    };
    const Case cases[] = {
        {"a sliver of 1e-6 rad", {3, 4, 0}, AcGeVector3d::kZAxis, 5.0, 0.25, 0.25 + 1e-6},
        {"three quarters of a turn", {-2, 1, 7}, AcGeVector3d::kZAxis, 2.5, 0.5, 0.5 + 1.5 * M_PI},
        {"turned about X", {1, 2, 3}, {0, -1, 0}, 1.5, 0.3, 2.0},
        {"turned about Y, wrapping past 0", {0, 0, 2}, {1, 0, 0}, 3.0, 5.5, 1.0},
        {"turned over", {4, -1, 0}, {0, 0, -1}, 0.75, 1.0, 4.0},
        {"oblique", {1, 1, 1}, AcGeVector3d(1, 2, 2).normal(), 2.0, 2.0, 2.0 + 0.01},
    };
    for (const Case& c : cases)
    {
        AcDbArc arc(c.center, c.normal, c.radius, c.start, c.end);
        AcArray<AcDbCurve*> dbCurves;
        dbCurves.append(&arc);
        AcArray<AcGeCurve3d*> curves;
        TKVRHLRView::convertToAcGeCurveGeometry(dbCurves, curves);
        ASSERT_EQ(curves.length(), 1) << c.what;
        ASSERT_EQ(curves[0]->type(), AcGe::kCircArc3d) << c.what;
        const auto* stored = static_cast<const AcGeCircArc3d*>(curves[0]);
        AcGePoint3d start, end;
        arc.getStartPoint(start);
        arc.getEndPoint(end);
        EXPECT_TRUE(stored->center().isEqualTo(c.center)) << c.what;
        EXPECT_NEAR(stored->radius(), c.radius, 1e-12) << c.what;
        EXPECT_TRUE(stored->normal().isParallelTo(c.normal)) << c.what;
        EXPECT_TRUE(stored->startPoint().isEqualTo(start)) << c.what;
        EXPECT_TRUE(stored->endPoint().isEqualTo(end)) << c.what;
        EXPECT_NEAR(stored->endAng() - stored->startAng(), arc.totalAngle(), 1e-9) << c.what;
        Dorvantix::Spool::Helper::clearAcGeCurve3dArray(curves);
    }
}

// An arc of three quarters of a turn seen from above is drawn with its whole sweep, not the quarter between
// its start and end directions; a full circle stays a full circle.
TEST_F(SpoolViewTest, AnArcOverHalfATurnIsDrawnWithItsSweep)
{
    AcDbObjectIdArray ids;
    ids.append(
        Append(new AcDbArc(AcGePoint3d(1, -1, 0), AcGeVector3d::kZAxis, 2.0, 0.25, 0.25 + 1.5 * M_PI)));
    ids.append(Append(new AcDbCircle(AcGePoint3d(-3, 2, 0), AcGeVector3d::kZAxis, 1.0)));
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, ids);
    view->setScaledToFit(true);
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    std::vector<double> sweeps;
    const GiDisplayList drawn = RecordDrawable(view.get());
    for (const GiDisplayItem* item : drawn.ofType(GiPrimitive::kArc))
        sweeps.push_back(item->sweepAngle);
    std::sort(sweeps.begin(), sweeps.end());
    ASSERT_EQ(sweeps.size(), 2u);
    EXPECT_NEAR(sweeps[0], 1.5 * M_PI, 1e-9);
    EXPECT_NEAR(sweeps[1], 2.0 * M_PI, 1e-9);
}

// Fitting by scale factor -1 takes the x and y spans of the parts' extents as the view sees them: a run along
// X seen from above and a riser seen from the front have one span of nothing and fit by the other; a riser
// seen from above (neither) cannot be fitted: an error, and nothing that is not a number is kept.
TEST_F(SpoolViewTest, AFittedViewFitsByTheSpanItHasAndFailsWithNone)
{
    const AcDbObjectId run = Append(new AcDbLine(AcGePoint3d(0, 3, 0), AcGePoint3d(20, 3, 0)));
    const AcDbObjectId riser = Append(new AcDbLine(AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 40)));
    struct Case
    {
        const char* what;
        AcDbObjectId part;
        AcGeVector3d direction;
        double factor; // 0: no fit
        AcGePoint3d target;
    };
    const Case cases[] = {
        {"run from above", run, AcGeVector3d::kZAxis, (10.0 / 20.0) / 1.1, AcGePoint3d(10, 3, 0)},
        {"riser from the front", riser, AcGeVector3d(0, -1, 0), (10.0 / 40.0) / 1.1, AcGePoint3d(5, 5, 20)},
        {"riser from above", riser, AcGeVector3d::kZAxis, 0.0, AcGePoint3d::kOrigin},
    };
    for (const Case& c : cases)
    {
        AcDbObjectIdArray ids;
        ids.append(c.part);
        ViewPtr view(new TKVRHLRView());
        SetUpTopView(*view, ids);
        LookFrom(*view, c.direction);
        view->setScaleFactor(-1.0);
        const TKVRHLRView::ErrorStatus status = view->applyView(nullptr, CString(), false, false, false);
        if (c.factor == 0.0)
        {
            EXPECT_EQ(status, SpoolErrors::kOperationFailed) << c.what;
            EXPECT_EQ(view->scaleFactor(), -1.0) << c.what;
            EXPECT_EQ(view->viewHeight(), 10.0) << c.what;
            EXPECT_FALSE(view->foundHiddenGeometry()) << c.what;
            continue;
        }
        ASSERT_EQ(status, SpoolErrors::kSuccess) << c.what;
        EXPECT_NEAR(view->scaleFactor(), c.factor, 1e-12) << c.what;
        EXPECT_NEAR(view->viewHeight(), 10.0 / c.factor, 1e-9) << c.what;
        EXPECT_TRUE(view->viewTarget().isEqualTo(c.target)) << c.what;
        EXPECT_TRUE(view->foundHiddenGeometry()) << c.what;
    }
}

// A filer that fails at its first 2D point (the view's centre, well after the entity's own fields): what the
// view's writer then answers.
class FailingPointFiler : public AcDbBinaryFiler
{
public:
    FailingPointFiler() : AcDbBinaryFiler(AcDb::kFileFiler, nullptr) {}
    Acad::ErrorStatus writePoint2d(const AcGePoint2d&) override
    {
        setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
};

TEST_F(SpoolViewTest, TheWriterAnswersTheFilersStatus)
{
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, CoveredLine());
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);
    FailingPointFiler filer;
    EXPECT_EQ(view->dwgOutFields(&filer), Acad::eFilerError);
}

// Writes a version-4 record of an empty view up to and including its lists, with the maps and
// connection-tag records the test gives.
void WriteRecord(AcDbDwgFiler* filer, const TKVRHLRView& base, const std::function<void(AcDbDwgFiler*)>& maps,
                 const std::function<void(AcDbDwgFiler*)>& tagMaps, Adesk::Int32 hiddenLineWeight = 0)
{
    WriteRecordHead(filer, base, 4, maps, hiddenLineWeight);
    WriteDwgInt32(filer, 0);
    WriteDwgSoftPointerId(filer, AcDbObjectId::kNull);
    WriteDwgBool(filer, true);
    WriteDwgInt32(filer, 0);
    tagMaps(filer);
    WriteDwgInt32(filer, 0);
    WriteDwgBool(filer, false);
}

// Writes a curve-map record of the version holding one line, with the filed line weight.
void WriteLineMap(AcDbDwgFiler* filer, Adesk::UInt16 version, const AcGeLineSeg3d& line,
                  Adesk::Int32 lineWeight)
{
    WriteDwgUInt16(filer, version);
    WriteDwgSoftPointerId(filer, AcDbObjectId::kNull);
    WriteDwgInt32(filer, 4);
    WriteDwgInt32(filer, 1);
    Dorvantix::Spool::Helper::writeCurve(filer, &line);
    WriteDwgInt32(filer, 7);
    for (int i = 0; i < 2; ++i)
        WriteDwgSoftPointerId(filer, AcDbObjectId::kNull);
    WriteDwgDouble(filer, 1.0);
    WriteDwgDouble(filer, 1.0);
    WriteDwgInt32(filer, lineWeight);
}

// A map record of a later version ends the reading there with the version's status: neither it nor what
// follows it is taken (reading on would take the rest of its record for the next fields).
TEST_F(SpoolViewTest, ReadingStopsAtTheFirstNestedRecordThatRefusesItsVersion)
{
    ViewPtr base(new TKVRHLRView());
    const AcGeLineSeg3d line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    const auto map = [&line](AcDbDwgFiler* filer, Adesk::UInt16 version)
    { WriteLineMap(filer, version, line, 0); };
    const auto none = [](AcDbDwgFiler* filer) { WriteDwgInt32(filer, 0); };
    const auto twoMapsSecondNewer = [&map](AcDbDwgFiler* filer)
    {
        WriteDwgInt32(filer, 2);
        map(filer, 1);
        map(filer, 2);
        WriteDwgInt32(filer, 1);
        map(filer, 1);
    };
    const auto tagMap = [](AcDbDwgFiler* filer, Adesk::UInt16 version)
    {
        WriteDwgUInt16(filer, version);
        WriteDwgSoftPointerId(filer, AcDbObjectId::kNull);
        ConnectionTag().DwgOutFields(filer);
    };
    const auto twoTagMapsFirstNewer = [&tagMap](AcDbDwgFiler* filer)
    {
        WriteDwgInt32(filer, 2);
        tagMap(filer, 2);
        tagMap(filer, 1);
    };
    struct Case
    {
        const char* what;
        std::function<void(AcDbDwgFiler*)> maps;
        std::function<void(AcDbDwgFiler*)> tagMaps;
        int visibleMaps;
        int hiddenMaps;
    };
    const Case cases[] = {
        {"curve map", [&](AcDbDwgFiler* f) { twoMapsSecondNewer(f); }, none, 1, 0},
        {"connection-tag map", [&](AcDbDwgFiler* f) { none(f), none(f); }, twoTagMapsFirstNewer, 0, 0},
    };
    for (const Case& c : cases)
    {
        AcDbBinaryFiler out(AcDb::kFileFiler, nullptr);
        WriteRecord(&out, *base, c.maps, c.tagMaps);
        AcDbBinaryFiler in(AcDb::kFileFiler, nullptr, out.takeBytes());
        ViewPtr view(new TKVRHLRView());
        EXPECT_EQ(view->dwgInFields(&in), kNewerVersionStatus) << c.what;
        EXPECT_EQ(view->visibleSubEntityMaps().length(), c.visibleMaps) << c.what;
        EXPECT_EQ(view->hiddenSubEntityMaps().length(), c.hiddenMaps) << c.what;
        EXPECT_TRUE(view->getTKVREntityId2ConnectionTagMapping().isEmpty()) << c.what;
    }
}
// The hidden-line service draws the candidates through its own context, and each part draws for it as it
// does for the hidden-line result: a duct's connector icons and flow arrows stay out of the view; a part
// hidden by its batch status still hides the duct under it; a hatch's loop (part coordinates, on a part
// turned about X and Y) comes back where the part's transform puts it.
TEST_F(SpoolViewTest, PartsDrawForTheHiddenLineServicesOwnContext)
{
    const auto duct = [this](const AcGeMatrix3d& placement, const wchar_t* batch)
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = L"Rectangular";
        auto* box = new GeomBox();
        box->m_strAxis = L"20 0 0";
        box->m_strStartWidth = box->m_strEndWidth = L"6";
        box->m_strStartDepth = box->m_strEndDepth = L"4";
        part->AddGeometry(box);
        for (Connector* end : {AddTestConnector(*part, L"1", L"Rectangular", L"0 0 0", L"-1 0 0"),
                               AddTestConnector(*part, L"2", L"Rectangular", L"20 0 0", L"1 0 0")})
        {
            end->m_strSize1 = L"6";
            end->m_strSize2 = L"4";
        }
        if (batch != nullptr)
            part->AddParameter(L"Batch", L"", batch, 0, L"", L"", false, false, false, false, L"");
        part->AddParameter(L"Flow Direction", L"", L"Forward", 0, L"", L"", false, false, false, false, L"");
        part->AddParameter(L"Display Flow Arrows", L"", L"Yes", 0, L"", L"", false, false, false, false, L"");
        part->SetRawXform(placement, false);
        return Append(part);
    };
    // The lower duct runs along X; the upper one, held back by its batch, crosses its middle 10 above.
    const AcDbObjectId lower = duct(AcGeMatrix3d::kIdentity, nullptr);
    const AcDbObjectId upper = duct(AcGeMatrix3d::translation(AcGeVector3d(13, -10, 10)) *
                                        AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis),
                                    L"Hold");
    // Connector icons and flow arrows are shown on screen.
    const DisplayedKeys shown({L"ConnectorIcons", L"FlowArrows"});
    BatchStatusDisplay hold;
    hold.m_strName = L"Hold";
    hold.m_bVisible = false;
    Data().SetBatchStatusDisplay(L"Hold", hold);
    Data().m_bBatchStatusDisplay = true;
    // A square hatch loop at z = 2 of a plate part turned a quarter about X and then about Y, set aside.
    auto* plate = new TKVREntity();
    auto* hatch = new GeomHatch();
    hatch->m_strBoundaryPoints = L"0 0 2,4 0 2,4 4 2,0 4 2,0 0 2";
    hatch->m_strPlanePoint = L"0 0 2";
    hatch->m_strPatternName = L"SOLID";
    plate->AddGeometry(hatch);
    const AcGeMatrix3d plateXform = AcGeMatrix3d::translation(AcGeVector3d(-30, 5, 0)) *
                                    AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kYAxis) *
                                    AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kXAxis);
    plate->SetRawXform(plateXform, false);
    const AcDbObjectId plateId = Append(plate);

    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : {lower, upper, plateId})
        ids.append(id);
    ViewPtr view(new TKVRHLRView());
    SetUpTopView(*view, ids);
    view->setScaledToFit(true);
    ASSERT_EQ(view->runHLR(), SpoolErrors::kSuccess);

    // No curve comes from a connector's own drawing (its icon or arrow), also in a view from aside, where the
    // whole duct is drawn.
    ViewPtr aside(new TKVRHLRView());
    SetUpTopView(*aside, ids);
    LookFrom(*aside, AcGeVector3d(1, -2, 1));
    aside->setScaledToFit(true);
    ASSERT_EQ(aside->runHLR(), SpoolErrors::kSuccess);
    std::vector<Adesk::Int32> connectorMarkers;
    for (const AcDbObjectId& id : {lower, upper})
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        for (const Connector* connector : part->Connectors())
            connectorMarkers.push_back(connector->m_iGSMarker);
    }
    for (const AcArray<SubEntityMap>* maps : {&view->visibleSubEntityMaps(), &view->hiddenSubEntityMaps(),
                                              &aside->visibleSubEntityMaps(), &aside->hiddenSubEntityMaps()})
        for (int i = 0; i < maps->length(); ++i)
        {
            const SubEntityMap& map = (*maps)[i];
            const bool fromConnector =
                std::count(connectorMarkers.begin(), connectorMarkers.end(), map.m_iMarker) > 0;
            EXPECT_FALSE(map.m_sourceId != plateId && fromConnector) << "marker " << map.m_iMarker;
        }

    // The held-back duct hides the lower duct's edges under it (x 10..16); it draws none of its own in the
    // view, being held back.
    const SubEntityMap* hiddenLower = MapOf(view->hiddenSubEntityMaps(), lower);
    ASSERT_NE(hiddenLower, nullptr);
    for (const AcGeCurve3d* curve : hiddenLower->m_curves)
    {
        AcGeInterval range;
        curve->getInterval(range);
        const AcGePoint3d middle = curve->evalPoint((range.lowerBound() + range.upperBound()) / 2.0);
        EXPECT_GE(middle.x, 10.0 - 1e-6);
        EXPECT_LE(middle.x, 16.0 + 1e-6);
    }

    // Every point of the hatch's loop lies on the plate's turned square.
    const SubEntityMap* loop = MapOf(view->visibleSubEntityMaps(), plateId);
    ASSERT_NE(loop, nullptr);
    AcDbExtents expected;
    for (const AcGePoint3d& corner : {AcGePoint3d(0, 0, 2), AcGePoint3d(4, 4, 2)})
        expected.addPoint(plateXform * corner);
    for (const AcGeCurve3d* curve : loop->m_curves)
    {
        ASSERT_EQ(curve->type(), AcGe::kLineSeg3d);
        const auto* line = static_cast<const AcGeLineSeg3d*>(curve);
        for (const AcGePoint3d& p : {line->startPoint(), line->endPoint()})
        {
            EXPECT_GE(p.x, expected.minPoint().x - 1e-6);
            EXPECT_LE(p.x, expected.maxPoint().x + 1e-6);
            EXPECT_GE(p.y, expected.minPoint().y - 1e-6);
            EXPECT_LE(p.y, expected.maxPoint().y + 1e-6);
        }
    }
}

// A view record from a damaged drawing whose hidden line weight or map line weight is none of the platform's
// values reads them as by layer, so that neither the view nor its maps ever hold a value the line-weight type
// cannot hold; the platform's values read as filed.
TEST_F(SpoolViewTest, AFiledLineWeightThatIsNoneOfThePlatformsReadsAsByLayer)
{
    ViewPtr base(new TKVRHLRView());
    const AcGeLineSeg3d line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    for (const Adesk::Int32 filed : {1000, 7, -4, INT32_MIN, 50, -3})
    {
        const auto maps = [&](AcDbDwgFiler* filer)
        {
            WriteDwgInt32(filer, 1);
            WriteLineMap(filer, SubEntityMap::m_ui16Version, line, filed);
            WriteDwgInt32(filer, 0);
        };
        AcDbBinaryFiler out(AcDb::kFileFiler, nullptr);
        WriteRecord(
            &out, *base, maps, [](AcDbDwgFiler* filer) { WriteDwgInt32(filer, 0); }, filed);
        AcDbBinaryFiler in(AcDb::kFileFiler, nullptr, out.takeBytes());
        ViewPtr view(new TKVRHLRView());
        ASSERT_EQ(view->dwgInFields(&in), Acad::eOk) << filed;
        const AcDb::LineWeight expected =
            filed == 50 || filed == -3 ? static_cast<AcDb::LineWeight>(filed) : AcDb::kLnWtByLayer;
        EXPECT_EQ(view->hiddenSubEntityLineWeight(), expected) << filed;
        ASSERT_EQ(view->visibleSubEntityMaps().length(), 1) << filed;
        EXPECT_EQ(view->visibleSubEntityMaps()[0].m_eLineWeight, expected) << filed;
    }
}
} // namespace
