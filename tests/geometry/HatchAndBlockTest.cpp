// Hatch geometry (boundary plane, pattern, nested host hatch) and block geometry (placement, drawing, and the
// finding or creating of its block record, confined to the part's library folder).
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomBlock.h"
#include "capture/CaptureTestSupport.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomHatch.h"
#include "win/HostSink.h"

#include "GeometryTestSupport.h"
#include "part/PartTestSupport.h"
#include "support/BlockAppend.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// The items of the nested host hatch (its loop outlines, in this host).
std::vector<const GiDisplayItem*> NestedItems(const GiDisplayList& list)
{
    std::vector<const GiDisplayItem*> items;
    for (const GiDisplayItem& item : list)
        if (item.nestingDepth > 0)
            items.push_back(&item);
    return items;
}
} // namespace

class HatchTest : public GeometryTest
{
protected:
    PartPtr m_part = NewPart();
    GeomHatch* m_hatch = new GeomHatch();

    void SetUp() override { m_part->AddGeometry(m_hatch); }
};

TEST_F(HatchTest, DefaultBoundaryLiesInItsPlaneAtElevationTen)
{
    AcGePlane plane;
    AcArray<AcGePoint3d> boundary;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 10), AcGePoint3d(100, 0, 10), AcGePoint3d(100, 100, 10),
                                 AcGePoint3d(0, 100, 10), AcGePoint3d(0, 0, 10)})
        boundary.append(p);
    ASSERT_TRUE(m_hatch->GetPlane(AcGePoint3d(0, 5, 10), boundary, plane));
    EXPECT_TRUE(plane.normal().isCodirectionalTo(AcGeVector3d::kZAxis));
    double a = 0, b = 0, c = 0, d = 0;
    plane.getCoefficients(a, b, c, d);
    EXPECT_NEAR(-d, 10.0, 1e-12);

    m_hatch->Draw(m_context.Draw(), 1, AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawAll);
    const auto nested = NestedItems(m_context.List());
    ASSERT_FALSE(nested.empty());
    for (const GiDisplayItem* item : nested)
        for (const AcGePoint3d& p : item->worldPoints())
            EXPECT_NEAR(p.z, 10.0, 1e-9);
}

// The loop lies where the boundary points are, whatever point of the plane is given and however the plane
// is turned: the hatch reads its loop in its own frame.
TEST_F(HatchTest, TheLoopCoversTheBoundaryPointsInTheWorld)
{
    const struct
    {
        const char* name;
        const wchar_t* planePoint;
        const wchar_t* boundary;
        AcGePoint3d min;
        AcGePoint3d max;
    } cases[] = {
        {"default", L"0 5 10", L"0 0 10,100 0 10,100 100 10,0 100 10,0 0 10", {0, 0, 10}, {100, 100, 10}},
        {"plane point in the middle",
         L"50 50 10",
         L"0 0 10,100 0 10,100 100 10,0 100 10,0 0 10",
         {0, 0, 10},
         {100, 100, 10}},
        {"upright", L"20 3 10", L"0 3 0,100 3 0,100 3 50,0 3 50", {0, 3, 0}, {100, 3, 50}},
        {"tilted", L"0 0 0", L"0 0 0,10 0 10,10 20 10,0 20 0", {0, 0, 0}, {10, 20, 10}},
    };
    for (const auto& c : cases)
    {
        m_hatch->m_strPlanePoint = c.planePoint;
        m_hatch->m_strBoundaryPoints = c.boundary;
        RecordingContext context;
        m_hatch->Draw(context.Draw(), 1, AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawAll);
        AcDbExtents drawn;
        for (const GiDisplayItem* item : NestedItems(context.List()))
            for (const AcGePoint3d& p : item->worldPoints())
                drawn.addPoint(p);
        ASSERT_TRUE(drawn.isValidExtents()) << c.name;
        EXPECT_TRUE(drawn.minPoint().isEqualTo(c.min)) << c.name << ": min " << drawn.minPoint().x << " "
                                                       << drawn.minPoint().y << " " << drawn.minPoint().z;
        EXPECT_TRUE(drawn.maxPoint().isEqualTo(c.max)) << c.name << ": max " << drawn.maxPoint().x << " "
                                                       << drawn.maxPoint().y << " " << drawn.maxPoint().z;
    }
}

TEST_F(HatchTest, WhatDrawsNothing)
{
    struct Case
    {
        const char* what;
        const wchar_t* boundary;
        const wchar_t* planePoint;
        const wchar_t* pattern;
        TKVREntity::DrawType drawType;
        bool drawn;
    };
    const wchar_t* square = L"0 0 10,100 0 10,100 100 10,0 100 10,0 0 10";
    const Case cases[] = {
        {"default", square, L"0 5 10", L"ANSI31", TKVREntity::kDrawAll, true},
        {"body only", square, L"0 5 10", L"ansi31", TKVREntity::kDrawBody, true},
        {"line extras", square, L"0 5 10", L"ANSI31", TKVREntity::kDrawLineExtras, false},
        {"collinear", L"0 0 10,50 0 10,100 0 10,0 0 10", L"0 5 10", L"ANSI31", TKVREntity::kDrawAll, false},
        {"two points", L"0 0 10,100 0 10", L"0 5 10", L"ANSI31", TKVREntity::kDrawAll, false},
        {"plane point off the plane", square, L"0 5 11", L"ANSI31", TKVREntity::kDrawAll, false},
        {"unknown pattern", square, L"0 5 10", L"NO SUCH PATTERN", TKVREntity::kDrawAll, false},
    };
    for (const Case& c : cases)
    {
        m_hatch->m_strBoundaryPoints = c.boundary;
        m_hatch->m_strPlanePoint = c.planePoint;
        m_hatch->m_strPatternName = c.pattern;
        RecordingContext context;
        m_hatch->Draw(context.Draw(), 1, AcGeVector3d::kZAxis, true, false, c.drawType);
        EXPECT_EQ(!context.List().empty(), c.drawn) << c.what;
    }
}

// Only "true" in some case selects the part outline; anything else keeps the own boundary.
TEST_F(HatchTest, UsePartOutlineTextSelectsTheMode)
{
    for (const wchar_t* text : {L"False", L"no", L"1", L""})
    {
        m_hatch->m_strUsePartOutline = text;
        RecordingContext context;
        m_hatch->Draw(context.Draw(), 1, AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawAll);
        EXPECT_FALSE(context.List().empty());
    }
}

class HatchOutlineTest : public PartDrawingFixture
{
};

// "true" in any case hatches the part's plan outline, carried back into the part's coordinates.
TEST_F(HatchOutlineTest, PartOutlineIsHatchedInAnyCase)
{
    auto* part = new TKVREntity();
    GeomFaceSet* body = NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(20, 8, 3));
    auto* hatch = new GeomHatch();
    hatch->m_strUsePartOutline = L"TRUE";
    part->AddGeometry(body);
    part->AddGeometry(hatch);
    part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)), false);
    const AcDbObjectId id = AppendToBlock(m_database, ACDB_MODEL_SPACE, part);
    ASSERT_EQ(acdbOpenObject(part, id, AcDb::kForRead), Acad::eOk);
    RecordingContext context;
    hatch->Draw(context.Draw(), 1, AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawAll);
    const auto nested = NestedItems(context.List());
    EXPECT_FALSE(nested.empty());
    double maxX = -1.0;
    for (const GiDisplayItem* item : nested)
        for (const AcGePoint3d& p : item->points)
            maxX = std::max(maxX, p.x);
    EXPECT_NEAR(maxX, 20.0, 1e-6);
    // The part's own draw takes its extents and outline, which draw the part again: the hatch drawn meanwhile
    // adds nothing, and the draw ends.
    EXPECT_FALSE(RecordDrawable(part, AcGeVector3d::kZAxis).empty());
    // An unknown pattern draws nothing in this mode too.
    hatch->m_strPatternName = L"NO SUCH PATTERN";
    RecordingContext unknown;
    hatch->Draw(unknown.Draw(), 1, AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawAll);
    EXPECT_TRUE(unknown.List().empty());
    part->close();
}

// The outline hatch lies at the part's top elevation as the part measures it (an air-device face 12 high
// about a point 100 up reaches 106), not at the top of what it draws (a body 3 high).
TEST_F(HatchOutlineTest, OutlineHatchLiesAtThePartsTopElevation)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = L"GRD";
    part->m_strPart = L"Supply Grille";
    part->AddParameter(L"A", L"A", L"24", Parameter::kLength, L"", L"", false, false, false, false, L"");
    part->AddParameter(L"B", L"B", L"12", Parameter::kLength, L"", L"", false, false, false, false, L"");
    auto* hatch = new GeomHatch();
    hatch->m_strUsePartOutline = L"true";
    part->AddGeometry(NewBoxFaceSet(AcGePoint3d(-12, -6, 0), AcGeVector3d(24, 12, 3)));
    part->AddGeometry(hatch);
    part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100)), false);
    const AcDbObjectId id = AppendToBlock(m_database, ACDB_MODEL_SPACE, part);
    ASSERT_EQ(acdbOpenObject(part, id, AcDb::kForRead), Acad::eOk);
    RecordingContext context;
    hatch->Draw(context.Draw(), 1, AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawAll);
    const auto nested = NestedItems(context.List());
    ASSERT_FALSE(nested.empty());
    // Drawn in the part's coordinates: 6 above its origin.
    for (const GiDisplayItem* item : nested)
        for (const AcGePoint3d& p : item->worldPoints())
            EXPECT_NEAR(p.z, 6.0, 1e-9);
    part->close();
}

// A product that hands out a library folder and makes blocks from files, recording what it was asked.
class BlockProduct : public ScriptedCallbackARX
{
public:
    CString m_strFolder = L"C:\\Library\\Ducts\\";
    std::vector<std::wstring> m_created;

    CString GetLibraryFolder(const CString& library) override
    {
        m_library = library;
        return m_strFolder;
    }
    Acad::ErrorStatus CreateBlockFromFile(const wchar_t* name, const CString& path, AcDbDatabase* database,
                                          AcDbObjectId& id) override
    {
        m_created.push_back(std::wstring(name) + L"|" + static_cast<const wchar_t*>(path));
        AcDbBlockTable* table = nullptr;
        database->getBlockTable(table, AcDb::kForWrite);
        auto* record = new AcDbBlockTableRecord();
        record->setName(L"*U1");
        table->add(id, record);
        record->close();
        table->close();
        return Acad::eOk;
    }

    CString m_library;
};

class BlockTest : public PartDrawingFixture
{
protected:
    // A block whose comments hold the text, with one line from the origin along X.
    AcDbObjectId AddBlock(const wchar_t* name, const wchar_t* comments)
    {
        AcDbBlockTable* table = nullptr;
        m_database.getBlockTable(table, AcDb::kForWrite);
        auto* record = new AcDbBlockTableRecord();
        record->setName(name);
        record->setComments(comments);
        AcDbObjectId id;
        table->add(id, record);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        if (record->appendAcDbEntity(line) == Acad::eOk)
            line->close();
        record->close();
        table->close();
        return id;
    }

    GeomBlock* NewBlockGeometry(const wchar_t* source)
    {
        auto* block = new GeomBlock();
        block->m_strBlockSource = source;
        m_part->AddGeometry(block);
        return block;
    }

    PartPtr m_part = NewPart();
};

TEST_F(BlockTest, SearchFindsTheRecordByCommentsIgnoringCase)
{
    const AcDbObjectId id = AddBlock(L"FAN", L"fans\\FAN.DWG");
    // Without the product the name stays relative and is searched as written.
    GeomBlock* block = NewBlockGeometry(L"Fans\\Fan.dwg");
    EXPECT_EQ(block->CreateBlockTableRecord(), Acad::eOk);
    EXPECT_EQ(block->m_idBlockRecord, id);
    // Once set, the record is kept and a second call is refused.
    EXPECT_EQ(int(block->CreateBlockTableRecord()), 76);
    EXPECT_EQ(block->m_idBlockRecord, id);

    GeomBlock* missing = NewBlockGeometry(L"Other.dwg");
    EXPECT_EQ(missing->CreateBlockTableRecord(), Acad::eOk);
    EXPECT_TRUE(missing->m_idBlockRecord.isNull());
    EXPECT_EQ(int(NewBlockGeometry(L"")->CreateBlockTableRecord()), 76);
}

TEST_F(BlockTest, ParameterSymbolNamesTheFileUnderTheLibraryFolder)
{
    BlockProduct product;
    m_part->m_strLibrary = L"Round";
    m_part->AddParameter(L"Block File", L"BF", L"Fans\\Fan.dwg", 0, L"", L"", false, false, false, false,
                         L"");
    const AcDbObjectId id = AddBlock(L"FAN", L"c:\\library\\ducts\\fans\\fan.dwg");
    GeomBlock* block = NewBlockGeometry(L"[BF]");
    EXPECT_EQ(block->CreateBlockTableRecord(), Acad::eOk);
    EXPECT_EQ(block->m_idBlockRecord, id);
    EXPECT_EQ(product.m_library, L"Round");
    EXPECT_TRUE(product.m_created.empty());

    // A bracketed symbol without its parameter is the bare symbol text; the product makes the block and
    // the module writes the path into its comments, so that the next search finds it.
    GeomBlock* made = NewBlockGeometry(L"[Damper.dwg]");
    EXPECT_EQ(made->CreateBlockTableRecord(), Acad::eOk);
    ASSERT_EQ(product.m_created.size(), 1u);
    EXPECT_EQ(product.m_created[0], L"*U|C:\\Library\\Ducts\\Damper.dwg");
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, made->m_idBlockRecord, AcDb::kForRead), Acad::eOk);
    const ACHAR* comments = nullptr;
    record->comments(comments);
    EXPECT_EQ(std::wstring(comments), L"C:\\Library\\Ducts\\Damper.dwg");
    record->close();
}

// A file name read from the drawing never leaves the library folder; each refused name is told once.
TEST_F(BlockTest, NamesThatLeaveTheLibraryFolderAreRefused)
{
    BlockProduct product;
    m_part->AddParameter(L"Block File", L"BF", L"C:\\Windows\\x.dwg", 0, L"", L"", false, false, false, false,
                         L"");
    AddBlock(L"ANY", L"C:\\Library\\Ducts\\..\\x.dwg");
    cadhost::HostSinkRecorder sink;
    for (const wchar_t* source :
         {L"..\\x.dwg", L"Fans\\..\\..\\x.dwg", L"Fans/ .. /x.dwg", L"C:\\x.dwg", L"C:x.dwg",
          L"\\\\server\\share\\x.dwg", L"\\x.dwg", L"/etc/x.dwg", L"\\\\?\\C:\\x.dwg", L"[BF]"})
    {
        GeomBlock* block = NewBlockGeometry(source);
        EXPECT_EQ(block->CreateBlockTableRecord(), Acad::eInvalidInput) << std::wstring(source).c_str();
        EXPECT_TRUE(block->m_idBlockRecord.isNull());
    }
    EXPECT_TRUE(product.m_created.empty());
    NewBlockGeometry(L"..\\x.dwg")->CreateBlockTableRecord();
    const std::wstring& told = sink.CommandLine();
    std::size_t count = 0;
    for (std::size_t at = told.find(L"outside the library folder"); at != std::wstring::npos;
         at = told.find(L"outside the library folder", at + 1))
        ++count;
    EXPECT_EQ(count, 10u);
    // Names inside the folder, with dots that are not a step up, pass.
    EXPECT_EQ(NewBlockGeometry(L"Fans\\v1..2\\.\\Fan.dwg")->CreateBlockTableRecord(), Acad::eOk);
}

// An absolute path is searched for as written (no file is read for that); only loading it is refused.
TEST_F(BlockTest, AbsolutePathOfAParameterIsSearchedForButNeverLoaded)
{
    BlockProduct product;
    m_part->AddParameter(L"Block File", L"BF", L"D:\\Blocks\\Fan.dwg", 0, L"", L"", false, false, false,
                         false, L"");
    m_part->AddParameter(L"Share File", L"SF", L"\\\\server\\blocks\\Fan.dwg", 0, L"", L"", false, false,
                         false, false, L"");
    const AcDbObjectId id = AddBlock(L"FAN", L"d:\\blocks\\FAN.DWG");
    const AcDbObjectId shared = AddBlock(L"SHARED", L"\\\\SERVER\\Blocks\\fan.dwg");
    cadhost::HostSinkRecorder sink;
    GeomBlock* block = NewBlockGeometry(L"[BF]");
    EXPECT_EQ(block->CreateBlockTableRecord(), Acad::eOk);
    EXPECT_EQ(block->m_idBlockRecord, id);
    GeomBlock* onShare = NewBlockGeometry(L"[SF]");
    EXPECT_EQ(onShare->CreateBlockTableRecord(), Acad::eOk);
    EXPECT_EQ(onShare->m_idBlockRecord, shared);
    EXPECT_TRUE(product.m_created.empty());
    EXPECT_EQ(sink.CommandLine().find(L"outside the library folder"), std::wstring::npos);
}

TEST_F(BlockTest, DrawsTheRecordUnderItsPlacementAndGivesTheInsertExtents)
{
    GeomBlock* block = NewBlockGeometry(L"Fan.dwg");
    block->m_idBlockRecord = AddBlock(L"FAN", L"Fan.dwg");
    block->m_strPosition = L"5 0 0";
    block->m_strXDirection = L"0 1 0";
    RecordingContext context;
    block->Draw(context.Draw(), 1, AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawAll);
    const auto lines = context.List().ofType(GiPrimitive::kPolyline);
    ASSERT_EQ(lines.size(), 1u);
    ExpectPointNear(lines[0]->worldPoint(0), AcGePoint3d(5, 0, 0));
    ExpectPointNear(lines[0]->worldPoint(1), AcGePoint3d(5, 1, 0));

    RecordingContext extras;
    block->Draw(extras.Draw(), 1, AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawLineExtras);
    EXPECT_TRUE(extras.List().empty());

    // The extents are where the block is drawn: at its own position, along its own axes, in the part.
    m_part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 7)), false);
    AcDbExtents extents;
    block->GetExtents(extents);
    ExpectPointNear(extents.minPoint(), AcGePoint3d(5, 0, 7));
    ExpectPointNear(extents.maxPoint(), AcGePoint3d(5, 1, 7));
}

// Wherever the part lies, in either unit system in a drawing of either, and however the block is set in the
// part, its extents are the box of what it draws under the part's world transform.
TEST_F(BlockTest, ExtentsAreWhereTheBlockIsDrawn)
{
    const AcDbObjectId record = AddBlock(L"FAN", L"Fan.dwg");
    const AcGeMatrix3d placements[] = {
        AcGeMatrix3d::kIdentity,
        AcGeMatrix3d::translation(AcGeVector3d(10, -4, 5)),
        AcGeMatrix3d::rotation(M_PI / 3.0, AcGeVector3d::kZAxis, AcGePoint3d(4, -2, 0)),
        AcGeMatrix3d::rotation(M_PI / 6.0, AcGeVector3d::kXAxis) *
            AcGeMatrix3d::translation(AcGeVector3d(0, 3, 0)),
    };
    const struct
    {
        const wchar_t* position;
        const wchar_t* xDirection;
        const wchar_t* normal;
    } settings[] = {
        {L"0 0 0", L"1 0 0", L"0 0 1"}, {L"5 2 1", L"0 1 0", L"0 0 1"}, {L"1 1 1", L"0 0 1", L"1 0 0"}};
    for (const UnitPairing& pairing : kUnitPairings)
        for (const AcGeMatrix3d& placement : placements)
            for (const auto& set : settings)
            {
                Data().GetDrawingSettings()->m_eUnitSystem = pairing.drawingUnits;
                PartPtr part = NewPart();
                part->m_eUnitSystem = pairing.partUnits;
                auto* block = new GeomBlock();
                block->m_idBlockRecord = record;
                block->m_strPosition = set.position;
                block->m_strXDirection = set.xDirection;
                block->m_strNormal = set.normal;
                part->AddGeometry(block);
                const double d = PerInch(pairing.drawingUnits);
                part->SetRawXform(TKVRDrawingSettings::ConvertFromDrawingToObject(
                                      pairing.drawingUnits,
                                      TKVRDrawingSettings::UnitSystem(pairing.partUnits),
                                      AcGeMatrix3d::translation(AcGeVector3d(1, 1, 1) * d) * placement),
                                  false);
                RecordingContext context;
                AcGiGeometry* geometry = context.Draw()->rawGeometry();
                geometry->pushModelTransform(part->WcsXform());
                block->Draw(context.Draw(), 1, AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll);
                geometry->popModelTransform();
                AcDbExtents drawn;
                for (const GiDisplayItem& item : context.List())
                    for (const AcGePoint3d& p : item.worldPoints())
                        drawn.addPoint(p);
                ASSERT_TRUE(drawn.isValidExtents()) << pairing.name;
                AcDbExtents extents;
                block->GetExtents(extents);
                ExpectPointNear(extents.minPoint(), drawn.minPoint(), 1e-9 * d);
                ExpectPointNear(extents.maxPoint(), drawn.maxPoint(), 1e-9 * d);
            }
}

// A part shown by blocks snaps to the corners of each block's extents whatever the mode, draws nothing else
// for its snaps and caches nothing; its extents are those corners. A block without a record offers none.
TEST_F(BlockTest, APartOfBlocksSnapsToTheCornersOfItsBlocks)
{
    GeomBlock* block = NewBlockGeometry(L"Fan.dwg");
    block->m_idBlockRecord = AddBlock(L"FAN", L"Fan.dwg");
    NewBlockGeometry(L"Missing.dwg");
    m_part->AddGeometry(NewBoxFaceSet(AcGePoint3d(-50, -50, -50), AcGeVector3d(1, 1, 1)));
    const auto snaps = [&](AcDb::OsnapMode mode)
    {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        EXPECT_EQ(m_part->getOsnapPoints(mode, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                         AcGeMatrix3d::kIdentity, points, ids),
                  Acad::eOk);
        return points;
    };
    // Turned a quarter about Z and raised: the block's line runs from (10, 0, 5) to (10, 1, 5).
    m_part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 5)) *
                            AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kZAxis),
                        false);
    for (AcDb::OsnapMode mode : {AcDb::kOsModeEnd, AcDb::kOsModeMid, AcDb::kOsModeCen, AcDb::kOsModeQuad})
    {
        const AcGePoint3dArray points = snaps(mode);
        ASSERT_EQ(points.length(), 2) << int(mode);
        ExpectPointNear(points[0], AcGePoint3d(10, 0, 5));
        ExpectPointNear(points[1], AcGePoint3d(10, 1, 5));
    }
    AcDbExtents extents;
    ASSERT_EQ(m_part->getGeomExtents(extents), Acad::eOk);
    ExpectPointNear(extents.minPoint(), AcGePoint3d(10, 0, 5));
    ExpectPointNear(extents.maxPoint(), AcGePoint3d(10, 1, 5));
    // Nothing was kept: the moved part snaps where it now is, under the same view.
    m_part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2)), false);
    const AcGePoint3dArray moved = snaps(AcDb::kOsModeEnd);
    ASSERT_EQ(moved.length(), 2);
    ExpectPointNear(moved[1], AcGePoint3d(1, 0, 2));
}
