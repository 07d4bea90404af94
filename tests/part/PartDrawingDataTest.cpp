// What the part takes from and gives to its drawing's run-time data: the unit scaling of its world
// transform, its place in the drawing's part-id list (read from a file, closed after a change), the
// batch-status display, the proxy graphics the settings ask for and the true outlines of the part whose
// hidden lines are being computed.
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "document/DocData.h"
#include "document/EventReactor.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/GeomCircle.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"
#include "support/ScriptedCallbackARX.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
class PartDrawingTest : public PartDrawingFixture
{
protected:
    // A part with one circle of radius 1 at its origin, added to model space and closed.
    AcDbObjectId AddPart(const wchar_t* batch = nullptr)
    {
        auto* part = new TKVREntity();
        auto* circle = new GeomCircle();
        circle->m_strRadius = L"1";
        part->AddGeometry(circle);
        if (batch != nullptr)
            part->AddParameter(L"Batch", L"BT", batch, 0, L"", L"", false, false, false, false, L"");
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, part), Acad::eOk);
        part->close();
        return id;
    }

    GiDisplayList Record(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        EXPECT_EQ(part.openStatus(), Acad::eOk);
        return RecordDrawable(part.object());
    }
};

bool HasPrimitive(const GiDisplayList& list, GiPrimitive primitive)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].primitive == primitive)
            return true;
    return false;
}
} // namespace

// Circles of the part whose hidden lines are being computed are drawn as true circles, not plan polygons.
TEST_F(PartDrawingTest, PartInHiddenLineCalculationDrawsTrueCircles)
{
    const AcDbObjectId id = AddPart();
    EXPECT_FALSE(HasPrimitive(Record(id), GiPrimitive::kCircle));
    DocData::GetDocData(nullptr)->m_idPartInHiddenLineCalculation = id;
    EXPECT_TRUE(HasPrimitive(Record(id), GiPrimitive::kCircle));
    DocData::GetDocData(nullptr)->m_idPartInHiddenLineCalculation = AcDbObjectId::kNull;
}

// The override, then the scaling from the part's unit system into the drawing's, then the placement.
TEST_F(PartDrawingTest, WorldTransformScalesIntoTheDrawingsUnits)
{
    const struct
    {
        TKVRDrawingSettings::UnitSystem drawing;
        int part;
        double factor;
    } cases[] = {{TKVRDrawingSettings::kInches, 0, 1.0},
                 {TKVRDrawingSettings::kMillimetres, 1, 1.0},
                 {TKVRDrawingSettings::kMillimetres, 0, 25.4},
                 {TKVRDrawingSettings::kInches, 1, 1.0 / 25.4}};
    const AcDbObjectId id = AddPart();
    for (const auto& c : cases)
    {
        ASSERT_NE(Data().GetDrawingSettings(), nullptr);
        Data().GetDrawingSettings()->m_eUnitSystem = c.drawing;
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        part->m_eUnitSystem = c.part;
        part->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
        part->SetXformOverride(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
        const AcGePoint3d world = part->WcsXform() * AcGePoint3d(1, 0, 0);
        EXPECT_TRUE(world.isEqualTo(AcGePoint3d(10 + 2 * c.factor, 2 * c.factor, 3 * c.factor)))
            << c.drawing << "/" << c.part;
        part->SetXformOverride(AcGeMatrix3d::kIdentity);
    }
}

// An inch part in a metric drawing is drawn 25.4 times its own size about the drawing's origin.
TEST_F(PartDrawingTest, InchPartInAMetricDrawingDrawsInMillimetres)
{
    const AcDbObjectId id = AddPart();
    ASSERT_NE(Data().GetDrawingSettings(), nullptr);
    Data().GetDrawingSettings()->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        part->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0));
    }
    DocData::GetDocData(nullptr)->m_idPartInHiddenLineCalculation = id; // true circles
    const GiDisplayList list = Record(id);
    DocData::GetDocData(nullptr)->m_idPartInHiddenLineCalculation = AcDbObjectId::kNull;
    ASSERT_EQ(list.size(), 1u) << list.describe();
    EXPECT_TRUE(list[0].worldPoint(0).isEqualTo(AcGePoint3d(25.4, 0, 0))) << list.describe();
}

// A part closed after a change joins its drawing's part-id list, unless the product is present (it refreshes
// parts itself), the drawing's parts are being updated or saved, or the product is copying to the clipboard.
TEST_F(PartDrawingTest, ClosingAChangedPartRecordsItInItsDrawing)
{
    const AcDbObjectId first = AddPart();
    EXPECT_TRUE(Data().TKVREntityIds().contains(first));
    EXPECT_FALSE(Data().m_bUpdatingParts);

    Data().m_bUpdatingParts = true;
    const AcDbObjectId second = AddPart();
    EXPECT_FALSE(Data().TKVREntityIds().contains(second));
    EXPECT_TRUE(Data().m_bUpdatingParts);
    Data().m_bUpdatingParts = false;

    {
        EventReactor events;
        events.beginSave(&m_database, L"saved.dwgdb");
        const AcDbObjectId whileSaving = AddPart();
        EXPECT_FALSE(Data().TKVREntityIds().contains(whileSaving));
        events.abortSave(&m_database);
    }

    ScriptedCallbackARX product;
    const AcDbObjectId third = AddPart();
    EXPECT_FALSE(Data().TKVREntityIds().contains(third));
    AcDbObjectPointer<TKVREntity> part(third, AcDb::kForWrite);
    product.m_strActiveCommand = L"COPYCLIP";
    part->UpdateVisibility();
    EXPECT_FALSE(Data().TKVREntityIds().contains(third));
    product.m_strActiveCommand = L"MOVE";
    part->UpdateVisibility();
    EXPECT_TRUE(Data().TKVREntityIds().contains(third));
}

namespace
{
struct ModifiedCounter : AcDbObjectReactor
{
    int count = 0;
    void modified(const AcDbObject*) override { ++count; }
};

// A part with one rectangular connector at x = 10 facing along out.
TKVREntity* NewConnectedPart(const wchar_t* out)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = L"Rectangular";
    auto* connector = new Connector();
    connector->m_strName = L"1";
    connector->m_strType = L"Rectangular";
    connector->m_strLocation = L"10 0 0";
    connector->m_strOutVector = out;
    connector->m_strSize1 = L"10";
    connector->m_strSize2 = L"10";
    part->AddConnector(connector);
    return part;
}
} // namespace

// Closing a changed part connects it and refreshes each part it meets once; those parts' own closes, made
// while the drawing's parts are being updated, refresh nothing further.
TEST_F(PartDrawingTest, ClosingAPartRefreshesThePartsItMeets)
{
    AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId first;
    TKVREntity* part = NewConnectedPart(L"1 0 0");
    ASSERT_EQ(space->appendAcDbEntity(first, part), Acad::eOk);
    ModifiedCounter counter;
    part->addReactor(&counter);
    part->close();
    const int afterOwnClose = counter.count;

    AcDbObjectId second;
    part = NewConnectedPart(L"-1 0 0");
    ASSERT_EQ(space->appendAcDbEntity(second, part), Acad::eOk);
    part->close();
    EXPECT_EQ(counter.count, afterOwnClose + 1);
    AcDbObjectIdArray connected;
    Data().GetEntitySystem()->GetConnectedEntitiesFor(second, connected, false);
    EXPECT_TRUE(connected.contains(first));
    EXPECT_FALSE(Data().m_bUpdatingParts);

    AcDbObjectPointer<TKVREntity> reopened(first, AcDb::kForRead);
    reopened->removeReactor(&counter);
}

// Reading a drawing file lists its parts as they are read (closing them records nothing here).
TEST_F(PartDrawingTest, PartsReadFromAFileJoinTheDrawingsList)
{
    AddPart();
    AddPart();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("part-ids-" + std::to_string(::getpid()) + ".dwgdb");
    ASSERT_EQ(m_database.saveAs(path.wstring().c_str()), Acad::eOk);
    {
        AcDbDatabase reread(false, true);
        DocData* data = DocData::GetDocData(&reread);
        data->m_bUpdatingParts = true;
        ASSERT_EQ(reread.readDwgFile(path.wstring().c_str()), Acad::eOk);
        EXPECT_EQ(data->TKVREntityIds().length(), 2);
        DocDataManager::Instance()->databaseToBeDestroyed(&reread);
    }
    std::filesystem::remove(path);
}

// In the batch-status display a hidden batch is not drawn and a batch record's colour replaces the
// settings' batch colour; parts without a record of their own take the settings' values.
TEST_F(PartDrawingTest, BatchStatusDisplayHidesOrColoursParts)
{
    const AcDbObjectId held = AddPart(L"Hold");
    const AcDbObjectId shop = AddPart(L"Shop");
    const AcDbObjectId plain = AddPart();
    BatchStatusDisplay hold;
    hold.m_strName = L"Hold";
    hold.m_bVisible = false;
    Data().SetBatchStatusDisplay(L"Hold", hold);
    BatchStatusDisplay shopRecord;
    shopRecord.m_strName = L"Shop";
    shopRecord.m_ui16ColorIndex = 3;
    Data().SetBatchStatusDisplay(L"Shop", shopRecord);
    ASSERT_NE(Data().GetDrawingSettings(), nullptr);
    Data().GetDrawingSettings()->m_ui16BatchDisplayColor = 5;

    Data().m_bBatchStatusDisplay = true;
    EXPECT_TRUE(Record(held).empty());
    const GiDisplayList coloured = Record(shop);
    ASSERT_FALSE(coloured.empty());
    EXPECT_EQ(coloured[0].traits.color, 3);
    const GiDisplayList settingsColour = Record(plain);
    ASSERT_FALSE(settingsColour.empty());
    EXPECT_EQ(settingsColour[0].traits.color, 5);

    Data().m_bBatchStatusDisplay = false;
    EXPECT_FALSE(Record(held).empty());
}

// Proxy graphics are stored in plan (mode 1) or as an isometric view (mode 2); any other mode and a copy to
// the clipboard store none.
TEST_F(PartDrawingTest, ProxyGraphicsFollowTheSettingsMode)
{
    const AcDbObjectId id = AddPart();
    ASSERT_NE(Data().GetDrawingSettings(), nullptr);
    ScriptedCallbackARX product;
    const struct
    {
        Adesk::UInt32 mode;
        const wchar_t* command;
        bool stored;
    } cases[] = {{0, L"", false}, {1, L"", true}, {2, L"", true}, {3, L"", false}, {1, L"COPYCLIP", false}};
    for (const auto& c : cases)
    {
        Data().GetDrawingSettings()->m_eProxyGraphicsMode = TKVRDrawingSettings::ProxyGraphicsMode(c.mode);
        product.m_strActiveCommand = c.command;
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        GiRegenOptions options;
        options.regenType = kAcGiSaveWorldDrawForProxy;
        GiDisplayList list;
        GiRecordingDraw recorder(list, options);
        EXPECT_EQ(bool(part->worldDraw(&recorder.worldDraw())), c.stored) << c.mode;
        EXPECT_EQ(!list.empty(), c.stored) << c.mode;
    }
}
