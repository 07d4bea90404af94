// Connector drawing into the recording context: the icon of each kind, open and closed, the flow arrow and
// its spacing, and what keeps a connector from drawing.
#include "GraphTestDrawing.h"

#include "document/DocData.h"
#include "settings/JointDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/SetDisplayOverride.h"
#include "gi/GiRecordingDraw.h"
#include "part/PartTestSupport.h"
#include "support/DisplayedKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

const std::vector<CString> kAllIcons = {L"ConnectorIcons", L"PipingConnectorIcons",
                                        L"ElectricalConnectorIcons", L"FlowArrows"};

// What the connector of marker drew, looking down +Z.
std::vector<GiDisplayItem> ConnectorItems(TKVREntity* part, int connectorIndex = 0)
{
    const GiDisplayList list = RecordDrawable(part, AcGeVector3d::kZAxis);
    std::vector<GiDisplayItem> items;
    const int marker = part->Connectors()[connectorIndex]->GetGSMarker();
    for (const GiDisplayItem& item : list)
        if (item.traits.selectionMarker == marker)
            items.push_back(item);
    return items;
}

// Every point of an icon lies within half its size t of the centre along X and Y, at the centre's height.
void ExpectCentredOn(const GiDisplayItem& item, const AcGePoint3d& centre, double halfWidth,
                     double halfHeight)
{
    for (std::size_t i = 0; i < item.points.size(); ++i)
    {
        const AcGePoint3d p = item.worldPoint(i);
        EXPECT_LE(std::fabs(p.x - centre.x), halfWidth + 1e-9);
        EXPECT_LE(std::fabs(p.y - centre.y), halfHeight + 1e-9);
        EXPECT_NEAR(p.z, centre.z, 1e-9);
    }
}

// A single-connector part outside the drawing: sizes 16 and 16 give an icon and arrow size of 2.
TKVREntity* LoosePart(const wchar_t* type, const wchar_t* name = L"1")
{
    return GraphTestDrawing::NewPart({{name, type, L"4 5 0", L"1 0 0", L"0 0 1", L"16", L"16"}});
}
} // namespace

// Open: a square outline, a stadium of two sides and two arcs, a circle; no fill.
TEST(ConnectorDraw, OpenIconsByKind)
{
    const DisplayedKeys keys(kAllIcons);
    const AcGePoint3d centre(4, 5, 0);
    {
        PartPtr part(LoosePart(L"Rectangular"));
        const auto items = ConnectorItems(part.get());
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].primitive, GiPrimitive::kPolyline);
        ASSERT_EQ(items[0].points.size(), 5u);
        EXPECT_TRUE(items[0].points[0].isEqualTo(items[0].points[4]));
        EXPECT_NEAR(items[0].points[0].distanceTo(items[0].points[1]), 2.0, 1e-9);
        EXPECT_EQ(items[0].traits.fillType, kAcGiFillNever);
        ExpectCentredOn(items[0], centre, 1.0, 1.0);
    }
    {
        PartPtr part(LoosePart(L"FlatOval"));
        const auto items = ConnectorItems(part.get());
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[0].primitive, GiPrimitive::kPolyline);
        EXPECT_EQ(items[1].primitive, GiPrimitive::kPolyline);
        EXPECT_EQ(items[2].primitive, GiPrimitive::kArc3P);
        EXPECT_EQ(items[3].primitive, GiPrimitive::kArc3P);
        for (const auto& item : items)
            ExpectCentredOn(item, centre, 2.0, 1.0);
    }
    for (const wchar_t* round : {L"Round", L"RoundTap", L"Piping", L"Conduit"})
    {
        PartPtr part(LoosePart(round));
        const auto items = ConnectorItems(part.get());
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].primitive, GiPrimitive::kCircle);
        EXPECT_DOUBLE_EQ(items[0].radius, 1.0);
        EXPECT_TRUE(items[0].worldPoint(0).isEqualTo(centre));
    }
    for (const wchar_t* none : {L"Hanger", L"PhenolicTap", L"UnknownType"})
    {
        PartPtr part(LoosePart(none));
        EXPECT_TRUE(ConnectorItems(part.get()).empty());
    }
}

// Closed: filled square and stadium polygons at the meeting point, the fill put back afterwards.
TEST(ConnectorDraw, ClosedIconsAreFilledAtTheMeetingPoint)
{
    const DisplayedKeys keys(kAllIcons);
    struct Case
    {
        const wchar_t* type;
        GiPrimitive primitive;
        std::size_t points;
        double halfWidth; // sizes 10 and 10 give t = 1.25
    } cases[] = {{L"Rectangular", GiPrimitive::kPolygon, 4, 0.625},
                 {L"FlatOval", GiPrimitive::kPolygon, 38, 1.25},
                 {L"Piping", GiPrimitive::kCircle, 1, 0.0}};
    for (const Case& c : cases)
    {
        GraphTestDrawing drawing;
        const AcDbObjectId a = drawing.AddDuct(0, 10, c.type);
        drawing.AddDuct(10, 20, c.type);
        AcDbObjectPointer<TKVREntity> part(a, AcDb::kForRead);
        const auto items = ConnectorItems(part.object(), 1);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].primitive, c.primitive);
        EXPECT_EQ(items[0].points.size(), c.points);
        EXPECT_EQ(items[0].traits.fillType, kAcGiFillAlways);
        ExpectCentredOn(items[0], AcGePoint3d(10, 0, 0), c.halfWidth, std::min(c.halfWidth, 0.625));
        const auto open = ConnectorItems(part.object(), 0);
        ASSERT_FALSE(open.empty());
        EXPECT_EQ(open[0].traits.fillType, kAcGiFillNever) << "the fill is restored after a closed icon";
    }
}

// The arrow of connector "1" points against its out vector unless the flow is reversed; its tip lies
// 1.5 a + t/2 out from the connector, with t the icon size when icons are drawn and 3 drawing units
// otherwise.
TEST(ConnectorDraw, FlowArrowDirectionAndSpacing)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* flow;
        bool icons;
        double tipX; // the connector sits at x = 4 facing +X; a = 2
    } cases[] = {
        {L"1", L"Forward", true, 4 - 4.0},  {L"1", L"Reverse", true, 4 + 4.0},
        {L"2", L"Forward", true, 4 + 4.0},  {L"2", L"Reverse", true, 4 - 4.0},
        {L"2", L"Forward", false, 4 + 4.5},
    };
    for (const Case& c : cases)
    {
        std::vector<CString> shown = {L"FlowArrows"};
        if (c.icons)
            shown.push_back(L"ConnectorIcons");
        const DisplayedKeys keys(shown);
        PartPtr part(LoosePart(L"Rectangular", c.name));
        part->AddParameter(L"Flow Direction", L"FD", c.flow, 0, L"", L"", false, false, false, false, L"");
        part->AddParameter(L"Display Flow Arrows", L"DFA", L"Yes", 0, L"", L"", false, false, false, false,
                           L"");
        const auto items = ConnectorItems(part.get());
        ASSERT_EQ(items.size(), c.icons ? 2u : 1u);
        const GiDisplayItem& arrow = items.back();
        EXPECT_EQ(arrow.primitive, GiPrimitive::kPolygon);
        EXPECT_EQ(arrow.traits.fillType, kAcGiFillAlways);
        ASSERT_EQ(arrow.points.size(), 3u);
        EXPECT_TRUE(arrow.worldPoint(0).isEqualTo(AcGePoint3d(c.tipX, 5, 0))) << c.name << " " << c.flow;
        EXPECT_NEAR(arrow.worldPoint(1).distanceTo(arrow.worldPoint(2)), 4.0, 1e-9) << "base 2a wide";
    }
}

// In a metric drawing the arrow is spaced with 75 units while no icon is drawn.
TEST(ConnectorDraw, FlowArrowSpacingInAMetricDrawing)
{
    TKVRDrawingSettings* settings = DocData::GetDocData(nullptr)->GetDrawingSettings(false);
    ASSERT_NE(settings, nullptr);
    const TKVRDrawingSettings::UnitSystem previous = settings->m_eUnitSystem;
    settings->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
    const DisplayedKeys keys({L"FlowArrows"});
    PartPtr part(LoosePart(L"Rectangular", L"2"));
    part->m_eUnitSystem = 1; // a metric part: its world transform does not scale
    part->AddParameter(L"Flow Direction", L"FD", L"Forward", 0, L"", L"", false, false, false, false, L"");
    part->AddParameter(L"Display Flow Arrows", L"DFA", L"Yes", 0, L"", L"", false, false, false, false, L"");
    const auto items = ConnectorItems(part.get());
    settings->m_eUnitSystem = previous;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].worldPoint(0).isEqualTo(AcGePoint3d(4 + 3.0 + 37.5, 5, 0)));
}

// Icon and arrow sizes given in drawing units (the settings' icon size, 3 or 75 without an icon) keep their
// size in the drawing for a part of the other unit system, while sizes taken from the connector scale with
// the part. The connector "2" sits at (4, 5) facing +X in part units; a is 2 part units.
TEST(ConnectorDraw, IconAndArrowSizesOfAPartInTheOtherUnitSystem)
{
    struct Case
    {
        int partUnits;
        TKVRDrawingSettings::UnitSystem drawingUnits;
        double scale; // drawing units per part unit
        bool icons;
        double t; // drawing units
    } cases[] = {
        {1, TKVRDrawingSettings::kInches, 1.0 / 25.4, true, 2.0},
        {1, TKVRDrawingSettings::kInches, 1.0 / 25.4, false, 3.0},
        {0, TKVRDrawingSettings::kMillimetres, 25.4, true, 2.0},
        {0, TKVRDrawingSettings::kMillimetres, 25.4, false, 75.0},
    };
    TKVRDrawingSettings* settings = DocData::GetDocData(nullptr)->GetDrawingSettings(false);
    ASSERT_NE(settings, nullptr);
    const TKVRDrawingSettings::UnitSystem savedUnits = settings->m_eUnitSystem;
    const double savedIconSize = settings->m_dConnectorIconSize1;
    for (const Case& c : cases)
    {
        settings->m_eUnitSystem = c.drawingUnits;
        settings->m_dConnectorIconSize1 = 2.0;
        std::vector<CString> shown = {L"FlowArrows"};
        if (c.icons)
            shown.push_back(L"ConnectorIcons");
        const DisplayedKeys keys(shown);
        PartPtr part(LoosePart(L"Rectangular", L"2"));
        part->m_eUnitSystem = c.partUnits;
        part->AddParameter(L"Flow Direction", L"FD", L"Forward", 0, L"", L"", false, false, false, false,
                           L"");
        part->AddParameter(L"Display Flow Arrows", L"DFA", L"Yes", 0, L"", L"", false, false, false, false,
                           L"");
        const auto items = ConnectorItems(part.get());
        ASSERT_EQ(items.size(), c.icons ? 2u : 1u) << c.partUnits;
        if (c.icons)
        {
            ASSERT_EQ(items[0].points.size(), 5u);
            EXPECT_NEAR(items[0].worldPoint(0).distanceTo(items[0].worldPoint(1)), c.t, 1e-9) << c.partUnits;
        }
        const double a = 2.0 * c.scale;
        const AcGePoint3d tip = items.back().worldPoint(0);
        EXPECT_NEAR(tip.x, 4.0 * c.scale + 1.5 * a + c.t / 2.0, 1e-9) << c.partUnits << " " << c.icons;
        EXPECT_NEAR(tip.y, 5.0 * c.scale, 1e-9);
    }
    settings->m_eUnitSystem = savedUnits;
    settings->m_dConnectorIconSize1 = savedIconSize;
}

// Nothing without the display entries, for a disabled connector, or without "Yes" for the arrows.
TEST(ConnectorDraw, SwitchedOffConnectorsDrawNothing)
{
    {
        PartPtr part(LoosePart(L"Rectangular"));
        EXPECT_TRUE(ConnectorItems(part.get()).empty()) << "no display entries";
    }
    const DisplayedKeys keys(kAllIcons);
    PartPtr part(LoosePart(L"Rectangular"));
    part->AddParameter(L"Flow Direction", L"FD", L"Forward", 0, L"", L"", false, false, false, false, L"");
    part->AddParameter(L"Display Flow Arrows", L"DFA", L"yes", 0, L"", L"", false, false, false, false, L"");
    EXPECT_EQ(ConnectorItems(part.get()).size(), 1u) << "the arrow needs exactly \"Yes\"";
    part->Connectors()[0]->m_strEnabled = L"FALSE";
    EXPECT_TRUE(ConnectorItems(part.get()).empty());
}

// A rectangular connector whose joint parameters name catalogue joints draws the joint symbol under the
// "Connectors" display, its records in the connector's letter order (A1, A2, B1, B2) although the second
// size is the larger. Looking down in plan with hidden lines displayed, a part in a drawing leaves it out.
TEST(ConnectorDraw, RectangularConnectorDrawsItsJoint)
{
    GraphTestDrawing drawing;
    TKVRDrawingSettings* settings = DocData::GetDocData(drawing.Database())->GetDrawingSettings(false);
    ASSERT_NE(settings, nullptr);
    // The A joints stand 1 out from the opening, the B joints 2.
    for (const auto& [id, leg] : {std::pair{L"FA", 1.0}, std::pair{L"FB", 2.0}})
    {
        auto* joint = new JointDetails();
        joint->m_strId = id;
        joint->m_strName = id;
        joint->m_dLeg1 = leg;
        settings->m_joints.append(joint);
    }
    // Connector "1" at the origin facing +X, 4 wide and 8 high.
    TKVREntity* loose =
        GraphTestDrawing::NewPart({{L"1", L"Rectangular", L"0 0 0", L"1 0 0", L"0 0 1", L"4", L"8"}});
    for (const wchar_t* name : {L"Connector A1", L"Connector A2", L"Connector B1", L"Connector B2"})
        loose->AddParameter(name, L"", name[10] == L'A' ? L"FA" : L"FB", 0, L"", L"", false, false, false,
                            false, L"");
    const AcDbObjectId id = drawing.Append(loose);
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    ASSERT_EQ(part.openStatus(), Acad::eOk);

    const auto polylines = [&part](const AcGeVector3d& view)
    {
        std::vector<GiDisplayItem> lines;
        for (const GiDisplayItem& item : RecordDrawable(part.object(), view))
            if (item.primitive == GiPrimitive::kPolyline)
                lines.push_back(item);
        return lines;
    };
    {
        const DisplayedKeys keys({L"Connectors"});
        // Seen from the side: the top (A1) and bottom (A2) edges, 8 apart.
        const auto side = polylines(AcGeVector3d::kYAxis);
        ASSERT_EQ(side.size(), 2u);
        EXPECT_TRUE(side[0].worldPoint(0).isEqualTo(AcGePoint3d(0, 0, 4)));
        EXPECT_TRUE(side[0].worldPoint(1).isEqualTo(AcGePoint3d(0, 0, 5)));
        EXPECT_TRUE(side[1].worldPoint(1).isEqualTo(AcGePoint3d(0, 0, -5)));
        // From above: the side edges (B1, B2), 4 apart.
        const auto plan = polylines(AcGeVector3d::kZAxis);
        ASSERT_EQ(plan.size(), 2u);
        EXPECT_NEAR(std::fabs(plan[0].worldPoint(1).y), 4.0, 1e-9);
    }
    {
        const DisplayedKeys keys({L"Connectors", L"HiddenLines"});
        EXPECT_TRUE(polylines(AcGeVector3d::kZAxis).empty());
        EXPECT_EQ(polylines(AcGeVector3d::kYAxis).size(), 2u);
    }
    const DisplayedKeys none({});
    EXPECT_TRUE(polylines(AcGeVector3d::kYAxis).empty());
}
