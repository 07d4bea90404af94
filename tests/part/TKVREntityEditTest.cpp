// What the host does to a whole part: move and rotate (mirror keeps the move, scale is refused), erase and
// un-erase, deep clone, listing, and the annotations that follow a part moved while it was open.
#include "annotation/TKVRMText.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "settings/AreaDetails.h"
#include "settings/InsulationDetails.h"
#include "document/DocData.h"
#include "settings/TKVRDrawingSettings.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomCircle.h"
#include "part/TKVREntity.h"
#include "support/ScriptedCallbackARX.h"
#include "win/HostSink.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using cadhost::HostSinkRecorder;

const std::wstring kMirrorMessage = L"\nMirroring Dorvantix entities is not allowed.";
const std::wstring kScaleMessage = L"\nScaling Dorvantix entities is not allowed.";

int Occurrences(const std::wstring& text, const std::wstring& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class PartEditTest : public PartDrawingFixture
{
protected:
    // A part with a circle, a connector 10 along its X axis, a hidden line record and its names.
    static TKVREntity* MakePart()
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = L"Rectangular";
        part->m_strPart = L"Straight";
        auto* circle = new GeomCircle();
        circle->m_strRadius = L"1";
        part->AddGeometry(circle);
        auto* connector = new Connector();
        connector->m_strName = L"1";
        connector->m_strType = L"Rectangular";
        connector->m_strLocation = L"10 0 0";
        connector->m_strSize1 = L"10";
        connector->m_strSize2 = L"10";
        part->AddConnector(connector);
        HiddenLineLineHelper line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        part->AddHiddenLine(line);
        return part;
    }

    AcDbObjectId Append(AcDbEntity* entity)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        return id;
    }

    AcDbObjectId AddPart() { return Append(MakePart()); }

    // Moves the part by xform through the host's transform, as a command would, and closes it.
    Acad::ErrorStatus Transform(const AcDbObjectId& id, const AcGeMatrix3d& xform)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        EXPECT_EQ(part.openStatus(), Acad::eOk);
        return part->transformBy(xform);
    }

    AcGeMatrix3d Raw(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        return part->RawXform();
    }
};

// A move with a rotation carries the placement, the connectors' world places and the stored hidden lines,
// and keeps the part's shape: the connector stays 10 from the origin.
TEST_F(PartEditTest, MoveAndRotateCarryConnectorsAndHiddenLines)
{
    const AcDbObjectId id = AddPart();
    const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(5, 6, 7)) *
                           AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis);
    EXPECT_EQ(Transform(id, m), Acad::eOk);
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    EXPECT_TRUE(part->RawXform().isEqualTo(m));
    const AcGePoint3d connector = part->Connectors()[0]->WcsLocation(false);
    EXPECT_TRUE(connector.isEqualTo(AcGePoint3d(5, 16, 7))) << connector.x << " " << connector.y;
    EXPECT_NEAR(connector.distanceTo(part->WcsXform() * AcGePoint3d::kOrigin), 10.0, 1e-9);
    ASSERT_EQ(part->GetHiddenLines().length(), 1);
    EXPECT_TRUE(part->GetHiddenLines()[0].GetEndPoint().isEqualTo(AcGePoint3d(5, 16, 7)));
}

// A mirror keeps only its move, leaves the hidden lines, and tells it once; a part outside a drawing
// (a jig's copy) stays silent.
TEST_F(PartEditTest, MirrorKeepsOnlyTheMove)
{
    const AcDbObjectId id = AddPart();
    const AcGeMatrix3d mirror =
        AcGeMatrix3d::translation(AcGeVector3d(3, 0, 0)) *
        AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
    HostSinkRecorder sink;
    EXPECT_EQ(Transform(id, mirror), Acad::eOk);
    EXPECT_EQ(Occurrences(sink.CommandLine(), kMirrorMessage), 1) << sink.CommandLine().c_str();
    EXPECT_TRUE(Raw(id).isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(3, 0, 0))));
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        EXPECT_TRUE(part->GetHiddenLines()[0].GetEndPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
    }

    sink.Clear();
    PartPtr loose(MakePart());
    EXPECT_EQ(loose->transformBy(mirror), Acad::eOk);
    EXPECT_TRUE(loose->RawXform().isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(3, 0, 0))));
    EXPECT_EQ(sink.CommandLine(), L"");
}

// The scale band: rounding of a rigid move passes; anything more is refused, told, changes nothing and
// answers a refusal (a mirror, kept as its move, answers eOk).
TEST_F(PartEditTest, ScalingIsRefusedBeyondTheRoundingBand)
{
    const struct
    {
        double scale;
        bool applied;
    } cases[] = {{1.0000005, true}, {1.00001, false}, {0.5, false}, {2.0, false}};
    for (const auto& c : cases)
    {
        const AcDbObjectId id = AddPart();
        const AcGeMatrix3d m = AcGeMatrix3d::scaling(c.scale, AcGePoint3d(1, 1, 0));
        HostSinkRecorder sink;
        EXPECT_EQ(Transform(id, m), c.applied ? Acad::eOk : Acad::eNotApplicable) << c.scale;
        EXPECT_EQ(Raw(id).isEqualTo(AcGeMatrix3d::kIdentity), !c.applied) << c.scale;
        EXPECT_EQ(Occurrences(sink.CommandLine(), kScaleMessage), c.applied ? 0 : 1) << c.scale;
    }
}

// Erasing takes the part out of the drawing's part-id list and its open connections out of the graph; an
// un-erase puts both back.
TEST_F(PartEditTest, EraseAndUneraseUpdatePartListAndGraph)
{
    const AcDbObjectId id = AddPart();
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        part->assertWriteEnabled(); // a change, so that the close refreshes the drawing's data
    }
    const auto openConnections = [&]
    {
        AcArray<Connection> connections;
        Data().GetEntitySystem()->GetOpenConnectionsFor(id, connections);
        return connections.length();
    };
    ASSERT_TRUE(Data().TKVREntityIds().contains(id));
    ASSERT_EQ(openConnections(), 1);
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        EXPECT_EQ(part->erase(), Acad::eOk);
    }
    EXPECT_FALSE(Data().TKVREntityIds().contains(id));
    EXPECT_EQ(openConnections(), 0);
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite, true);
        ASSERT_EQ(part.openStatus(), Acad::eOk);
        EXPECT_EQ(part->erase(false), Acad::eOk);
    }
    EXPECT_TRUE(Data().TKVREntityIds().contains(id));
    EXPECT_EQ(openConnections(), 1);
}

// A deep clone is the same part; once opened it remembers its own id, not its source's.
TEST_F(PartEditTest, DeepCloneGivesAnEqualPartWithItsOwnCachedId)
{
    const AcDbObjectId id = AddPart();
    AcDbIdMapping map;
    AcDbObject* clone = nullptr;
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        EXPECT_EQ(part->GetCachedObjectId(), id);
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(part->deepClone(space.object(), clone, map), Acad::eOk);
    }
    ASSERT_NE(clone, nullptr);
    const AcDbObjectId cloneId = clone->objectId();
    ASSERT_FALSE(cloneId.isNull());
    ASSERT_NE(cloneId, id);
    AcDbObjectPointer<TKVREntity> source(id, AcDb::kForRead);
    AcDbObjectPointer<TKVREntity> copy(cloneId, AcDb::kForRead);
    ASSERT_EQ(copy.openStatus(), Acad::eOk);
    EXPECT_TRUE(copy->PartDataMatches(source.object()));
    EXPECT_EQ(copy->GetCachedObjectId(), cloneId);
}

// The listing names the part and gives its elevations; without the product it ends there, with the product
// every parameter follows with the product's display text.
TEST_F(PartEditTest, ListingNamesThePartAndItsParameters)
{
    const AcDbObjectId id = AddPart();
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        part->AddParameter(L"Length", L"L", L"12", 0, L"", L"", false, false, false, false, L"");
    }
    const auto list = [&]
    {
        HostSinkRecorder sink;
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        part->list();
        return sink.CommandLine();
    };
    const std::wstring bare = list();
    EXPECT_NE(bare.find(L"\nDorvantix Entity\n"), std::wstring::npos) << bare.c_str();
    EXPECT_NE(bare.find(L"\nLibrary = Rectangular"), std::wstring::npos);
    EXPECT_NE(bare.find(L"\nPart    = Straight"), std::wstring::npos);
    EXPECT_NE(bare.find(L"\nTop Elevation    = "), std::wstring::npos);
    EXPECT_NE(bare.find(L"\nBottom Elevation = "), std::wstring::npos);
    EXPECT_EQ(bare.find(L"\nLength = "), std::wstring::npos);
    EXPECT_EQ(bare.substr(bare.rfind(L'\n')).find(L"Bottom Elevation"), 1u);

    ScriptedCallbackARX callback;
    const std::wstring full = list();
    EXPECT_NE(full.find(L"\nLength = "), std::wstring::npos) << full.c_str();
    EXPECT_EQ(callback.Calls("FormatParameterValue"), 1);
}

// Elevations are measured from the part's area level: whole millimetres in a metric drawing, feet and
// inches in an inch drawing; with the drawing's wrap switch, the wrap thickness widens top and bottom. A
// part of the other unit system lists its elevations in the drawing's units, as their labels say. The part
// is a level round elbow of size "A": half of it above and below its origin, centred on its start.
TEST_F(PartEditTest, ListingElevationsFromTheAreaLevel)
{
    const struct
    {
        TKVRDrawingSettings::UnitSystem units;
        int partUnits;
        double height; // in the part's units
        const wchar_t* size;
        double level;
        const wchar_t* wrapThickness; // null: no wrap parameters
        const wchar_t* expected[3];   // top, centre, bottom lines
    } cases[] = {
        {TKVRDrawingSettings::kMillimetres,
         1,
         3500.4,
         L"200",
         3000.0,
         nullptr,
         {L"\nTop Elevation    = 600mm [3600mm]", L"\nCenter Elevation = 500mm [3500mm]",
          L"\nBottom Elevation = 400mm [3400mm]"}},
        {TKVRDrawingSettings::kMillimetres,
         1,
         3500.0,
         L"200",
         3000.0,
         L"25",
         {L"\nTop Elevation    = 625mm [3625mm]", L"\nCenter Elevation = 500mm [3500mm]",
          L"\nBottom Elevation = 375mm [3375mm]"}},
        {TKVRDrawingSettings::kInches,
         0,
         30.0,
         L"6",
         12.0,
         nullptr,
         {L"\nTop Elevation    = 1'-9\" [2'-9\"]", L"\nCenter Elevation = 1'-6\" [2'-6\"]",
          L"\nBottom Elevation = 1'-3\" [2'-3\"]"}},
        // An inch part 100 inches up in a metric drawing: 2540 mm, its 4 inches 101.6 mm, its 1 inch wrap
        // 25.4 mm.
        {TKVRDrawingSettings::kMillimetres,
         0,
         100.0,
         L"4",
         1000.0,
         L"1",
         {L"\nTop Elevation    = 1616mm [2616mm]", L"\nCenter Elevation = 1540mm [2540mm]",
          L"\nBottom Elevation = 1464mm [2464mm]"}},
        // A metric part 2540 mm up in an inch drawing: 100 inches, its 101.6 mm 4 inches, its 25.4 mm wrap
        // 1 inch.
        {TKVRDrawingSettings::kInches,
         1,
         2540.0,
         L"101.6",
         12.0,
         L"25.4",
         {L"\nTop Elevation    = 7'-7\" [8'-7\"]", L"\nCenter Elevation = 7'-4\" [8'-4\"]",
          L"\nBottom Elevation = 7'-1\" [8'-1\"]"}},
    };
    for (const auto& c : cases)
    {
        TKVRDrawingSettings* settings = Data().GetDrawingSettings();
        ASSERT_NE(settings, nullptr);
        settings->m_eUnitSystem = c.units;
        settings->m_bWrapInPartListing = true;
        AreaDetails* area = settings->GetAreaDetails(L"Level 2", true);
        ASSERT_NE(area, nullptr);
        area->m_dElevation = c.level;
        TKVREntity* made = MakePart();
        made->m_strLibrary = L"Round";
        made->m_strPart = L"Radius Elbow";
        made->m_eUnitSystem = c.partUnits;
        made->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(0, 0, c.height));
        made->AddParameter(L"A", L"A", c.size, Parameter::kLength, L"", L"", false, false, false, false, L"");
        made->AddParameter(L"Area", L"AR", L"Level 2", Parameter::kAreaReference, L"", L"", false, false,
                           false, false, L"");
        if (c.wrapThickness != nullptr)
        {
            made->AddParameter(L"Wrap", L"WR", L"Liner", 0, L"", L"", false, false, false, false, L"");
            made->AddParameter(L"Wrap Thickness", L"WT", c.wrapThickness, 0, L"", L"", false, false, false,
                               false, L"");
        }
        const AcDbObjectId id = Append(made);
        HostSinkRecorder sink;
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        part->list();
        for (const wchar_t* line : c.expected)
            EXPECT_NE(sink.CommandLine().find(line), std::wstring::npos) << sink.CommandLine().c_str();
    }
}

// Without a thickness of its own the part's wrap is the insulation record whose name the "Wrap" text is (not
// the record whose identifier it is).
TEST_F(PartEditTest, ListingTakesTheWrapRecordByName)
{
    TKVRDrawingSettings* settings = Data().GetDrawingSettings();
    ASSERT_NE(settings, nullptr);
    settings->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
    settings->m_bWrapInPartListing = true;
    InsulationDetails* named = settings->GetInsulationDetails(L"I1", true);
    named->m_strName = L"Liner";
    named->m_dThickness = 25.0;
    InsulationDetails* decoy = settings->GetInsulationDetails(L"Liner", true);
    decoy->m_strName = L"Other";
    decoy->m_dThickness = 90.0;
    TKVREntity* made = MakePart();
    made->m_strLibrary = L"Round";
    made->m_strPart = L"Radius Elbow";
    made->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
    made->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 3500));
    made->AddParameter(L"A", L"A", L"200", Parameter::kLength, L"", L"", false, false, false, false, L"");
    made->AddParameter(L"Wrap", L"WR", L"Liner", 0, L"", L"", false, false, false, false, L"");
    const AcDbObjectId id = Append(made);
    HostSinkRecorder sink;
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    part->list();
    EXPECT_NE(sink.CommandLine().find(L"\nTop Elevation    = 3625mm [3625mm]"), std::wstring::npos)
        << sink.CommandLine().c_str();
    EXPECT_NE(sink.CommandLine().find(L"\nBottom Elevation = 3375mm [3375mm]"), std::wstring::npos);
}

// An inch part in a metric drawing keeps its placement in inches: a move of 25.4 mm moves it one inch.
TEST_F(PartEditTest, MoveInADrawingOfOtherUnitsIsConvertedIntoThePartsUnits)
{
    ASSERT_NE(Data().GetDrawingSettings(), nullptr);
    Data().GetDrawingSettings()->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
    const AcDbObjectId id = AddPart();
    EXPECT_EQ(Transform(id, AcGeMatrix3d::translation(AcGeVector3d(25.4, 0, 0))), Acad::eOk);
    EXPECT_TRUE(Raw(id).isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))));
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    EXPECT_TRUE((part->WcsXform() * AcGePoint3d::kOrigin).isEqualTo(AcGePoint3d(25.4, 0, 0)));
}

// Annotations attached to a part follow its move on close, with the product present, and only when the
// command does not take care of them itself.
class AttachedAnnotationTest : public PartEditTest
{
protected:
    // A part carrying a line as attached annotation; answers the line's id.
    AcDbObjectId AddPartWithLabel(AcDbObjectId& partId, const wchar_t* partName = L"Straight")
    {
        partId = AddPart();
        const AcDbObjectId label = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
        AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForWrite);
        part->m_strPart = partName;
        part->addPersistentReactor(label);
        return label;
    }

    AcGePoint3d LabelStart(const AcDbObjectId& id)
    {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        return line->startPoint();
    }

    ScriptedCallbackARX m_callback;
};

TEST_F(AttachedAnnotationTest, FollowsTheMoveUnlessTheCommandHandlesIt)
{
    const struct
    {
        const wchar_t* command;
        bool moved;
    } cases[] = {{L"MOVE", true},       {L"COPY", false},      {L"ERASE", false},
                 {L"PASTECLIP", false}, {L"PASTEORIG", false}, {L"COPYCLIP", false}};
    for (const auto& c : cases)
    {
        AcDbObjectId partId;
        const AcDbObjectId label = AddPartWithLabel(partId);
        m_callback.m_strActiveCommand = c.command;
        EXPECT_EQ(Transform(partId, AcGeMatrix3d::translation(AcGeVector3d(0, 4, 0))), Acad::eOk);
        EXPECT_EQ(LabelStart(label).isEqualTo(AcGePoint3d(0, 4, 0)), c.moved) << c.command;
    }
}

TEST_F(AttachedAnnotationTest, StaysWhenThePartDidNotMoveOrTheCommandMovesIt)
{
    AcDbObjectId partId;
    const AcDbObjectId label = AddPartWithLabel(partId);
    m_callback.m_strActiveCommand = L"MOVE";
    {
        AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForWrite);
        part->assertWriteEnabled();
    }
    EXPECT_TRUE(LabelStart(label).isEqualTo(AcGePoint3d::kOrigin));
    m_callback.m_idsMovedByCommand.append(label);
    EXPECT_EQ(Transform(partId, AcGeMatrix3d::translation(AcGeVector3d(0, 4, 0))), Acad::eOk);
    EXPECT_TRUE(LabelStart(label).isEqualTo(AcGePoint3d::kOrigin));
}

// What hangs on an annotation (a leader on a label) moves with it, unless the command moves it itself.
TEST_F(AttachedAnnotationTest, ObjectsAttachedToAnAnnotationMoveWithIt)
{
    AcDbObjectId partId;
    const AcDbObjectId label = AddPartWithLabel(partId);
    const AcDbObjectId leader = Append(new AcDbLine(AcGePoint3d(2, 0, 0), AcGePoint3d(3, 0, 0)));
    const AcDbObjectId pinned = Append(new AcDbLine(AcGePoint3d(5, 0, 0), AcGePoint3d(6, 0, 0)));
    {
        AcDbObjectPointer<AcDbLine> line(label, AcDb::kForWrite);
        line->addPersistentReactor(leader);
        line->addPersistentReactor(pinned);
    }
    m_callback.m_strActiveCommand = L"MOVE";
    m_callback.m_idsMovedByCommand.append(pinned);
    EXPECT_EQ(Transform(partId, AcGeMatrix3d::translation(AcGeVector3d(0, 4, 0))), Acad::eOk);
    EXPECT_TRUE(LabelStart(label).isEqualTo(AcGePoint3d(0, 4, 0)));
    EXPECT_TRUE(LabelStart(leader).isEqualTo(AcGePoint3d(2, 4, 0)));
    EXPECT_TRUE(LabelStart(pinned).isEqualTo(AcGePoint3d(5, 0, 0)));
}

// While the product changes a survey hanger's elevation, its elevation texts (a template with a "-" after its
// first character) stay where they are; its other annotations follow it.
TEST_F(AttachedAnnotationTest, SurveyHangerElevationTextsStayWhenTheElevationChanges)
{
    TKVRMText::rxInit();
    AcDbObjectId partId;
    const AcDbObjectId line = AddPartWithLabel(partId, L"Trapeze Hanger");
    const auto addText = [&](const wchar_t* equation)
    {
        auto* text = new TKVRMText();
        text->m_strEquation = equation;
        const AcDbObjectId id = Append(text);
        AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForWrite);
        part->addPersistentReactor(id);
        return id;
    };
    const AcDbObjectId elevation = addText(L"EL [TE]-[AR]");
    const AcDbObjectId leading = addText(L"-[TE]");
    const auto at = [](const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVRMText> text(id, AcDb::kForRead);
        return text->location();
    };
    const struct
    {
        const wchar_t* library;
        const wchar_t* command;
        bool elevationTextMoves;
    } cases[] = {{L"Survey", L"TKVRCHANGEELEVATION", false},
                 {L"Survey", L"MOVE", true},
                 {L"Rectangular", L"TKVRCHANGEELEVATION", true}};
    double height = 0.0;
    for (const auto& c : cases)
    {
        {
            AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForWrite);
            part->m_strLibrary = c.library;
        }
        m_callback.m_strActiveCommand = c.command;
        const double before = at(elevation).z;
        ASSERT_EQ(Transform(partId, AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2))), Acad::eOk);
        height += 2.0;
        EXPECT_EQ(at(elevation).z, c.elevationTextMoves ? before + 2.0 : before) << c.command;
        EXPECT_EQ(at(leading).z, height) << c.command;
        EXPECT_EQ(LabelStart(line).z, height) << c.command;
    }
}

// A tap turned onto another face of its host carries its annotations by the origin's move only.
TEST_F(AttachedAnnotationTest, TapTurnedToAnotherFaceMovesLabelsByTheOriginOnly)
{
    AcDbObjectId partId;
    const AcDbObjectId label = AddPartWithLabel(partId, L"HET Tap");
    m_callback.m_strActiveCommand = L"ROTATE";
    // A quarter turn about X through (0, 0, 5): the origin goes to (0, 5, 5), Z turns onto -Y. The turn
    // itself would take the label's end (0, 1, 0) to (0, 5, 6).
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kXAxis, AcGePoint3d(0, 0, 5));
    EXPECT_EQ(Transform(partId, turn), Acad::eOk);
    AcDbObjectPointer<AcDbLine> line(label, AcDb::kForRead);
    EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(0, 5, 5)));
    EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(0, 6, 5)));
}

// In every pairing of unit systems the annotations move as the part moves in the drawing: by a move, by a
// turn about Z through a point other than the origin, and a tap turned onto another face by its origin's
// move only.
TEST_F(AttachedAnnotationTest, FollowTheMoveInTheDrawingInEveryUnitPairing)
{
    m_callback.m_strActiveCommand = L"MOVE";
    for (const UnitPairing& pairing : kUnitPairings)
    {
        Data().GetDrawingSettings()->m_eUnitSystem = pairing.drawingUnits;
        const double d = PerInch(pairing.drawingUnits);
        const struct
        {
            const char* name;
            const wchar_t* part;
            AcGeMatrix3d move;
            bool originOnly;
        } cases[] = {
            {"move", L"Straight", AcGeMatrix3d::translation(AcGeVector3d(3, 4, 5) * d), false},
            {"turn about Z", L"Straight",
             AcGeMatrix3d::rotation(M_PI / 3.0, AcGeVector3d::kZAxis, AcGePoint3d(7, -2, 0) * d), false},
            {"tap onto another face", L"HET Tap",
             AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis, AcGePoint3d(0, 0, 5) * d), true},
        };
        AcGeTol tolerance;
        tolerance.setEqualPoint(1e-9 * d);
        for (const auto& c : cases)
        {
            AcDbObjectId partId;
            const AcDbObjectId label = AddPartWithLabel(partId, c.part);
            {
                AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForWrite);
                part->m_eUnitSystem = pairing.partUnits;
            }
            ASSERT_EQ(Transform(partId, c.move), Acad::eOk);
            const AcGeVector3d originMove = c.move * AcGePoint3d::kOrigin - AcGePoint3d::kOrigin;
            const AcGePoint3d start =
                c.originOnly ? AcGePoint3d::kOrigin + originMove : c.move * AcGePoint3d::kOrigin;
            const AcGePoint3d end =
                c.originOnly ? AcGePoint3d(0, 1, 0) + originMove : c.move * AcGePoint3d(0, 1, 0);
            AcDbObjectPointer<AcDbLine> line(label, AcDb::kForRead);
            EXPECT_TRUE(line->startPoint().isEqualTo(start, tolerance)) << pairing.name << ", " << c.name;
            EXPECT_TRUE(line->endPoint().isEqualTo(end, tolerance)) << pairing.name << ", " << c.name;
        }
    }
}
} // namespace
