// Draw of the simple primitives and the point marker into the recording context: what each draws by draw
// type, the centre-line rule of hidden-line runs, the heavy line of rectangular radius elbows, bad data that
// draws nothing, and the marker's double-line geometry.
#include "GeometryTestSupport.h"

#include "connectivity/Connector.h"
#include "formula/Parameter.h"
#include "geometry/GeomArc.h"
#include "geometry/GeomCircle.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomPoint.h"
#include "geometry/GeomPolyline.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "part/PartTestSupport.h"
#include "rectangular/FittingTestSupport.h"

#include <algorithm>
#include <numbers>

namespace
{
class GeomPrimitivesDrawTest : public GeometryTest
{
protected:
    void SetUp() override { m_part.m_bDrawPolygonInPlan = false; }

    // Draws the geometry as its part would, owned by the test's part.
    GiDisplayList DrawOwned(GeomBase& geometry, TKVREntity::DrawType drawType = TKVREntity::kDrawAll)
    {
        geometry.m_pOwner = &m_part;
        RecordingContext context;
        geometry.Draw(context.Draw(), 1, AcGeVector3d::kZAxis, true, false, drawType);
        return context.List();
    }

    TKVREntity m_part;
};

TEST_F(GeomPrimitivesDrawTest, ArcNeedsRadiusAndSweep)
{
    GeomArc arc;
    const GiDisplayList drawn = DrawOwned(arc);
    ASSERT_EQ(drawn.count(GiPrimitive::kArc), 1u);
    EXPECT_DOUBLE_EQ(drawn[0].sweepAngle, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(drawn[0].radius, 1.0);

    const struct
    {
        const wchar_t* radius;
        const wchar_t* sweep;
        std::size_t drawn;
    } cases[] = {{L"0", L"90", 0}, {L"2", L"0", 0}, {L"-1", L"90", 0}, {L"2", L"-90", 1}, {L"", L"90", 0}};
    for (const auto& c : cases)
    {
        GeomArc other;
        other.m_strRadius = c.radius;
        other.m_strSweepAngle = c.sweep;
        const GiDisplayList list = DrawOwned(other);
        ASSERT_EQ(list.size(), c.drawn);
        if (c.drawn == 1)
        {
            EXPECT_DOUBLE_EQ(list[0].sweepAngle, -std::numbers::pi / 2);
        }
    }
    // Without an owner nothing is evaluated or drawn; the line extras alone do not include arcs.
    RecordingContext context;
    arc.m_pOwner = nullptr;
    arc.Draw(context.Draw(), 1, AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll);
    EXPECT_TRUE(context.List().empty());
    EXPECT_TRUE(DrawOwned(arc, TKVREntity::kDrawLineExtras).empty());
    EXPECT_EQ(DrawOwned(arc, TKVREntity::kDrawBody).size(), 1u);
}

TEST_F(GeomPrimitivesDrawTest, UnevaluableVectorsFallBack)
{
    GeomArc arc;
    arc.m_strNormal = L"0 0 0";
    arc.m_strStartVector = L"not a vector";
    arc.m_strCenter = L"1 2 3";
    const GiDisplayList list = DrawOwned(arc);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].normal.isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(list[0].direction.isEqualTo(AcGeVector3d::kXAxis));
    ExpectPointNear(list[0].points[0], AcGePoint3d(1, 2, 3));
}

TEST_F(GeomPrimitivesDrawTest, CenterLinesLeaveHiddenLineRunsButCirclesStay)
{
    GeomArc arc;
    arc.m_strName = L"CenterLines";
    GeomCircle circle;
    circle.m_strName = L"CenterLines";
    GeomPolyline polyline;
    polyline.m_strName = L"MyCenterLines";
    TKVREntity::SetInHLRRun(true);
    EXPECT_TRUE(DrawOwned(arc).empty());
    EXPECT_TRUE(DrawOwned(polyline).empty());
    EXPECT_EQ(DrawOwned(circle).count(GiPrimitive::kCircle), 1u);
    TKVREntity::SetInHLRRun(false);
    EXPECT_EQ(DrawOwned(arc).count(GiPrimitive::kArc), 1u);
    EXPECT_EQ(DrawOwned(polyline).count(GiPrimitive::kPolyline), 1u);
}

TEST_F(GeomPrimitivesDrawTest, PolylinePoints)
{
    GeomPolyline polyline;
    const GiDisplayList unit = DrawOwned(polyline);
    ASSERT_EQ(unit.size(), 1u);
    ASSERT_EQ(unit[0].points.size(), 2u);
    ExpectPointNear(unit[0].points[1], AcGePoint3d(1, 0, 0));
    EXPECT_FALSE(unit[0].hasNormal);
    EXPECT_EQ(unit[0].baseMarker, -1);
    polyline.m_strPoints = L"0 0 0";
    EXPECT_TRUE(DrawOwned(polyline).empty());
}

TEST_F(GeomPrimitivesDrawTest, HeavyLineOfRectangularRadiusElbow)
{
    m_part.m_strLibrary = L"Rectangular";
    m_part.m_strPart = L"Radius Elbow";
    // 30 characters: an ordinary line.
    const wchar_t* longViewMode = L"[0+0+0+0+0+0+0+0+0+0+0+0+0+0+0]";
    ASSERT_GE(CString(longViewMode).GetLength(), 30);
    const struct
    {
        const wchar_t* viewMode;
        TKVREntity::DrawType drawType;
        bool preview;
        // Lineweight drawn with; 0 when nothing is drawn.
        int lineWeight;
    } cases[] = {
        {L"0", TKVREntity::kDrawAll, false, AcDb::kLnWt030},
        {L"0", TKVREntity::kDrawLineExtras, false, AcDb::kLnWt030},
        {L"0", TKVREntity::kDrawBody, false, 0},
        {L"0", TKVREntity::kDrawAll, true, 0},
        {longViewMode, TKVREntity::kDrawBody, false, AcDb::kLnWtByLayer},
        {longViewMode, TKVREntity::kDrawLineExtras, false, 0},
    };
    for (const auto& c : cases)
    {
        GeomPolyline polyline;
        polyline.m_strViewMode = c.viewMode;
        TKVREntity::SetInPreviewDraw(c.preview);
        polyline.m_pOwner = &m_part;
        RecordingContext context;
        polyline.Draw(context.Draw(), 1, AcGeVector3d::kZAxis, true, false, c.drawType);
        const auto lines = context.List().ofType(GiPrimitive::kPolyline);
        if (c.lineWeight == 0)
        {
            EXPECT_TRUE(lines.empty()) << c.drawType << c.preview;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.drawType;
        EXPECT_EQ(lines[0]->traits.lineWeight, c.lineWeight);
        // The heavy lineweight is put back after the line.
        EXPECT_EQ(context.Draw()->subEntityTraits().lineWeight(), AcDb::kLnWtByLayer);
    }
}

TEST_F(GeomPrimitivesDrawTest, FaceSetNeedsMoreThanThreePointsAndAValidFaceList)
{
    GeomFaceSet square;
    const GiDisplayList drawn = DrawOwned(square);
    ASSERT_EQ(drawn.count(GiPrimitive::kShell), 1u);
    EXPECT_EQ(drawn[0].points.size(), 4u);
    EXPECT_EQ(drawn[0].faceList, (std::vector<Adesk::Int32>{4, 0, 1, 2, 3}));
    EXPECT_TRUE(DrawOwned(square, TKVREntity::kDrawLineExtras).empty());

    const struct
    {
        const wchar_t* points;
        const wchar_t* faces;
    } nothing[] = {
        {L"0 0 0,1 0 0,1 1 0", L"3 0 1 2"},         // a triangle: too few points
        {L"0 0 0,1 0 0,1 1 0,0 1 0", L"4 0 1 2 9"}, // an index past the points
        {L"0 0 0,1 0 0,1 1 0,0 1 0", L"7 0 1 2 3"}, // a count past the list
        {L"0 0 0,1 0 0,1 1 0,0 1 0", L"4 0 -1 2 3"}, {L"0 0 0,1 0 0,1 1 0,0 1 0", L"4 0 1 2 3 0 1"},
    };
    for (const auto& c : nothing)
    {
        GeomFaceSet faceSet;
        faceSet.m_strPoints = c.points;
        faceSet.m_strFaceList = c.faces;
        EXPECT_TRUE(DrawOwned(faceSet).empty());
    }

    // Evaluation without an owner leaves the arrays as they were.
    GeomFaceSet orphan;
    AcArray<AcGePoint3d> points;
    points.append(AcGePoint3d(9, 9, 9));
    AcArray<int> faces;
    orphan.EvaluateData(points, faces);
    EXPECT_EQ(points.length(), 1);
    EXPECT_TRUE(faces.isEmpty());
}

// In a body-only draw of a part made of a face set and one geometry after it, each connector shows as a
// closed rectangle across its out vector: first size across, second size along up, centred on it.
TEST_F(GeomPrimitivesDrawTest, FaceSetShowsConnectorRectanglesInBodyOnlyDraws)
{
    TKVREntity part;
    auto* faceSet = new GeomFaceSet();
    part.AddGeometry(faceSet);
    part.AddGeometry(new GeomCircle());
    auto* connector = new Connector();
    connector->m_strName = L"1";
    connector->m_strLocation = L"5 0 0";
    connector->m_strUpVector = L"0 0 3";
    connector->m_strSize1 = L"2";
    connector->m_strSize2 = L"1";
    part.AddConnector(connector);
    auto rectangles = [&](TKVREntity::DrawType drawType)
    {
        RecordingContext context;
        faceSet->Draw(context.Draw(), 1, AcGeVector3d::kZAxis, true, false, drawType);
        std::vector<std::vector<AcGePoint3d>> found;
        for (const GiDisplayItem* line : context.List().ofType(GiPrimitive::kPolyline))
        {
            found.emplace_back();
            for (std::size_t i = 0; i < line->points.size(); ++i)
                found.back().push_back(line->worldPoint(i));
        }
        return found;
    };

    const auto bodyOnly = rectangles(TKVREntity::kDrawBody);
    ASSERT_EQ(bodyOnly.size(), 1u);
    const AcGePoint3d expected[5] = {{5, -1, -0.5}, {5, -1, 0.5}, {5, 1, 0.5}, {5, 1, -0.5}, {5, -1, -0.5}};
    ASSERT_EQ(bodyOnly[0].size(), 5u);
    for (int i = 0; i < 5; ++i)
        ExpectPointNear(bodyOnly[0][i], expected[i]);
    EXPECT_TRUE(rectangles(TKVREntity::kDrawAll).empty());
    part.AddGeometry(new GeomCircle());
    EXPECT_TRUE(rectangles(TKVREntity::kDrawBody).empty());
}

TEST_F(GeomPrimitivesDrawTest, SurveyMarker)
{
    GeomPoint marker;
    marker.m_strSize = L"2";
    marker.m_strPosition = L"10 0 0";
    marker.m_strXDirection = L"0 1 0";
    const GiDisplayList list = DrawOwned(marker);
    const auto circles = list.ofType(GiPrimitive::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    ExpectPointNear(circles[0]->points[0], AcGePoint3d(10, 0, 0));
    EXPECT_DOUBLE_EQ(circles[0]->radius, 1.0);
    // The arms follow the marker's own axes: x along world Y.
    const auto lines = list.ofType(GiPrimitive::kPolyline);
    ASSERT_GE(lines.size(), 2u);
    ExpectPointNear(lines[0]->points[0], AcGePoint3d(10, 2, 0));
    ExpectPointNear(lines[0]->points[1], AcGePoint3d(10, -2, 0));
    ExpectPointNear(lines[1]->points[0], AcGePoint3d(8, 0, 0));
    ExpectPointNear(lines[1]->points[1], AcGePoint3d(12, 0, 0));
    // Two solid quarters, drawn as nested hatches on the draw's layer.
    std::size_t nested = 0;
    for (const GiDisplayItem& item : list)
        nested += item.nestingDepth == 1 ? 1 : 0;
    EXPECT_EQ(nested, 2u);

    marker.m_strKind = L"survey";
    EXPECT_TRUE(DrawOwned(marker).empty());
}

// The marker evaluates against a symbol table filled afresh from its part: a value changed since the part
// cached its table is seen.
TEST_F(GeomPrimitivesDrawTest, MarkerEvaluatesAgainstAFreshSymbolTable)
{
    m_part.AddParameter(L"Size", L"S", L"2", 1, L"", L"", false, false, false, false, L"");
    GeomPoint marker;
    marker.m_pOwner = &m_part;
    marker.m_strSize = L"[S]";
    AcGeMatrix3d placement;
    double size = 0.0;
    CString kind;
    marker.EvaluateData(placement, size, kind);
    EXPECT_EQ(size, 2.0);
    m_part.GetParameterValueMap(false); // the part caches its table, then a value changes behind it
    m_part.GetParameterNamed(L"Size")->m_sValue = L"4";
    const Symbol* cached = m_part.GetParameterValueMap(false).Find(L"S");
    ASSERT_NE(cached, nullptr);
    ASSERT_EQ(cached->Value(), 2.0); // the part's cached table is stale
    marker.EvaluateData(placement, size, kind);
    EXPECT_EQ(size, 4.0);
}

TEST_F(GeomPrimitivesDrawTest, MarkerDoubleLineGeometryRunsAlongWorldAxes)
{
    GeomPoint marker;
    AcArray<AcArray<AcGePoint3d>> lines;
    EXPECT_FALSE(marker.GetDoubleLineGeometry(lines));

    marker.m_pOwner = &m_part;
    marker.m_strSize = L"2";
    marker.m_strPosition = L"10 0 0";
    marker.m_strXDirection = L"0 1 0";
    // The kind is not tested here.
    marker.m_strKind = L"Other";
    ASSERT_TRUE(marker.GetDoubleLineGeometry(lines));
    ASSERT_EQ(lines.length(), 3);
    EXPECT_EQ(lines[0].length(), 19);
    ExpectPointNear(lines[0][0], AcGePoint3d(11, 0, 0));
    ExpectPointNear(lines[1][0], AcGePoint3d(10, -2, 0));
    ExpectPointNear(lines[1][1], AcGePoint3d(10, 2, 0));
    ExpectPointNear(lines[2][0], AcGePoint3d(8, 0, 0));
    ExpectPointNear(lines[2][1], AcGePoint3d(12, 0, 0));

    // The part's placement carries the centre.
    m_part.m_rawXform = AcGeMatrix3d::translation({0, 5, 0});
    AcArray<AcArray<AcGePoint3d>> moved;
    ASSERT_TRUE(marker.GetDoubleLineGeometry(moved));
    ExpectPointNear(moved[1][0], AcGePoint3d(10, 3, 0));

    // A size of 0 gives no circle: true, nothing appended.
    marker.m_strSize = L"0";
    AcArray<AcArray<AcGePoint3d>> none;
    EXPECT_TRUE(marker.GetDoubleLineGeometry(none));
    EXPECT_TRUE(none.isEmpty());
}

// A marker part in the fixture's drawing, of the given units and placement.
class MarkerInDrawingTest : public PartDrawingFixture
{
protected:
    PartPtr Marker(const UnitPairing& units, const AcGeMatrix3d& xform)
    {
        Data().GetDrawingSettings()->m_eUnitSystem = units.drawingUnits;
        PartPtr part = NewPart();
        part->m_strLibrary = L"Survey";
        part->m_eUnitSystem = units.partUnits;
        part->m_rawXform = xform;
        auto* marker = new GeomPoint();
        marker->m_strSize = L"2";
        marker->m_strPosition = L"3 -1 2";
        marker->m_strXDirection = L"0 1 0";
        marker->m_strNormal = L"1 0 1";
        part->AddGeometry(marker);
        return part;
    }
};

// The double lines are the drawn marker laid flat on the world axes: the circle around the drawn circle's
// centre with its radius, the arms as long as the drawn arms, whatever the part's and the drawing's units and
// however the part is turned.
TEST_F(MarkerInDrawingTest, DoubleLinesMatchTheDrawnMarkerInEveryUnitSystemAndPlacement)
{
    for (const UnitPairing& units : kUnitPairings)
    {
        for (const AcGeMatrix3d& xform : PartTurns())
        {
            SCOPED_TRACE(::testing::Message()
                         << units.name << ", placed at " << (xform * AcGePoint3d::kOrigin).x);
            PartPtr part = Marker(units, xform);
            // Drawn as its part draws it: under the part's world transform.
            part->m_bDrawPolygonInPlan = false;
            RecordingContext context;
            context.Draw()->rawGeometry()->pushModelTransform(part->WcsXform());
            part->Geometries()[0]->Draw(context.Draw(), 1, AcGeVector3d::kZAxis, false, false,
                                        TKVREntity::kDrawAll);
            const GiDisplayList& drawn = context.List();
            const auto circles = drawn.ofType(GiPrimitive::kCircle);
            ASSERT_EQ(circles.size(), 1u);
            const GiDisplayItem& circle = *circles[0];
            const AcGePoint3d centre = circle.worldPoint(0);
            const double radius =
                circle.radius *
                AcGeVector3d(circle.normal.perpVector().normal()).transformBy(circle.modelToWorld).length();
            EXPECT_NEAR(radius, units.scale, 1e-9 * units.scale);
            double arm = 0.0;
            for (const GiDisplayItem* line : drawn.ofType(GiPrimitive::kPolyline))
                if (line->nestingDepth == 0)
                    arm = std::max(arm, line->worldPoint(0).distanceTo(line->worldPoint(1)));

            AcArray<AcArray<AcGePoint3d>> lines;
            ASSERT_TRUE(part->GetDoubleLineGeometry(lines));
            ASSERT_EQ(lines.length(), 3);
            for (const AcGePoint3d& point : lines[0])
                EXPECT_NEAR(point.distanceTo(centre), radius, 1e-9 * units.scale);
            const AcGeVector3d axes[2] = {AcGeVector3d::kYAxis, AcGeVector3d::kXAxis};
            for (int i = 0; i < 2; ++i)
            {
                ASSERT_EQ(lines[i + 1].length(), 2);
                ExpectPointNear(lines[i + 1][0], centre - axes[i] * (arm / 2.0), 1e-9 * units.scale);
                ExpectPointNear(lines[i + 1][1], centre + axes[i] * (arm / 2.0), 1e-9 * units.scale);
            }
        }
    }
}
} // namespace
