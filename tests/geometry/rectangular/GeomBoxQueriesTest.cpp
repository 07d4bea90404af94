// The straight rectangular duct's queries: tap and hanger locations, tap cutting plane, visible edges,
// extended bodies, opening and section planes, local transform and elevations, each under the identity and
// under a turned part.
#include "geometry/rectangular/GeomBox.h"
#include "geometry/rectangular/GeomBoxAngle.h"
#include "geometry/rectangular/GeomBoxTransition.h"
#include "modeler/AModeler.h"

#include "../BendHangerCases.h"
#include "FittingTestSupport.h"

#include <initializer_list>

namespace
{
class GeomBoxQueriesTest : public FittingTest
{
protected:
    GeomBoxQueriesTest()
    {
        m_box = Add(new GeomBox());
        m_box->m_strAxis = L"10 0 0";
        m_box->m_strStartWidth = L"4";
        m_box->m_strStartDepth = L"2";
        m_box->m_strEndWidth = L"4";
        m_box->m_strEndDepth = L"2";
        TKVREntity::m_bReverseFlow = false;
        TKVREntity::m_dTapAngle = 0.0;
    }
    ~GeomBoxQueriesTest() override
    {
        TKVREntity::m_bReverseFlow = false;
        TKVREntity::m_dTapAngle = 0.0;
    }

    struct Tap
    {
        bool found = false;
        AcGeMatrix3d matrix;
        double distance = -1.0;
    };
    Tap TapAt(const AcGePoint3d& pick, const AcGeVector3d& viewDir, TKVREntity::NearestTapMethod method,
              bool project = false) const
    {
        Tap tap;
        tap.found = m_box->FindNearestTapLocation(pick, viewDir, project, tap.matrix, tap.distance, method);
        return tap;
    }

    GeomBox* m_box = nullptr;
};

const AcGeMatrix3d kTransforms[] = {AcGeMatrix3d::kIdentity, TurnedPart()};
} // namespace

// The flow-direction method: +Y side by default, +Z at a quarter-turn tap angle, -Y against a reversed flow.
TEST_F(GeomBoxQueriesTest, TapByFlowDirectionAndAngle)
{
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        Tap tap = TapAt(t * AcGePoint3d(5, 7, 0), t * AcGeVector3d::kZAxis, TKVREntity::kByFlowAndAngle);
        ASSERT_TRUE(tap.found);
        EXPECT_NEAR(tap.distance, 5.0, 1e-9);
        ExpectFrame(tap.matrix, t * AcGePoint3d(5, 2, 0), t * AcGeVector3d::kYAxis, t * AcGeVector3d::kXAxis,
                    t * -AcGeVector3d::kZAxis);

        TKVREntity::m_dTapAngle = std::numbers::pi / 2;
        tap = TapAt(t * AcGePoint3d(5, 0, 7), t * AcGeVector3d::kZAxis, TKVREntity::kByFlowAndAngle);
        ASSERT_TRUE(tap.found);
        ExpectFrame(tap.matrix, t * AcGePoint3d(5, 0, 1), t * AcGeVector3d::kZAxis, t * AcGeVector3d::kXAxis,
                    t * AcGeVector3d::kYAxis);
        TKVREntity::m_dTapAngle = 0.0;
    }
    SetTransform(AcGeMatrix3d::kIdentity);
    AddParameter(L"Flow Direction", L"Reverse");
    Tap reversed = TapAt(AcGePoint3d(5, 7, 0), AcGeVector3d::kZAxis, TKVREntity::kByFlowAndAngle);
    ASSERT_TRUE(reversed.found);
    ExpectFrame(reversed.matrix, AcGePoint3d(5, -2, 0), -AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                -AcGeVector3d::kZAxis);
    // The part being tapped runs reversed as well: the two agree and the flow counts as forward.
    TKVREntity::m_bReverseFlow = true;
    reversed = TapAt(AcGePoint3d(5, 7, 0), AcGeVector3d::kZAxis, TKVREntity::kByFlowAndAngle);
    ExpectPointNear(reversed.matrix * AcGePoint3d::kOrigin, AcGePoint3d(5, 2, 0));
}

TEST_F(GeomBoxQueriesTest, TapOnUpperLowerOrNearestSide)
{
    const AcGePoint3d pick(3, 0, 9);
    Tap upper = TapAt(pick, AcGeVector3d::kZAxis, TKVREntity::kUpperSide);
    ASSERT_TRUE(upper.found);
    ExpectFrame(upper.matrix, AcGePoint3d(3, 0, 1), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                AcGeVector3d::kYAxis);
    EXPECT_NEAR(upper.distance, 8.0, 1e-9);
    Tap lower = TapAt(pick, AcGeVector3d::kZAxis, TKVREntity::kLowerSide);
    ExpectPointNear(lower.matrix * AcGePoint3d::kOrigin, AcGePoint3d(3, 0, -1));

    // Rolled a quarter turn about its axis, the +Y side starts highest.
    SetTransform(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kXAxis));
    upper = TapAt(AcGePoint3d(3, 0, 9), AcGeVector3d::kZAxis, TKVREntity::kUpperSide);
    ExpectPointNear(upper.matrix * AcGePoint3d::kOrigin, AcGePoint3d(3, 0, 2));

    // Standing upright, upper and lower fall back to the nearest side.
    SetTransform(AcGeMatrix3d::rotation(-std::numbers::pi / 2, AcGeVector3d::kYAxis));
    const AcGePoint3d sidePick(0, 9, 5);
    for (TKVREntity::NearestTapMethod method : {TKVREntity::kUpperSide, TKVREntity::kNearestSide})
    {
        const Tap tap = TapAt(sidePick, AcGeVector3d::kXAxis, method);
        ExpectPointNear(tap.matrix * AcGePoint3d::kOrigin, AcGePoint3d(0, 2, 5));
    }
}

// Equidistant from the -Y and +Z sides, the earlier side in the table order wins; the distance is measured
// in the view plane when projecting.
TEST_F(GeomBoxQueriesTest, NearestSideTieAndProjection)
{
    m_box->m_strStartDepth = m_box->m_strEndDepth = L"4";
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        const Tap tap = TapAt(t * AcGePoint3d(5, -2, 2), t * AcGeVector3d::kZAxis, TKVREntity::kNearestSide);
        ASSERT_TRUE(tap.found);
        ExpectFrame(tap.matrix, t * AcGePoint3d(5, -2, 0), t * -AcGeVector3d::kYAxis,
                    t * AcGeVector3d::kXAxis, t * AcGeVector3d::kZAxis);
        EXPECT_NEAR(tap.distance, 2.0, 1e-9);
        const Tap projected =
            TapAt(t * AcGePoint3d(5, -9, 1), t * AcGeVector3d::kZAxis, TKVREntity::kNearestSide, true);
        EXPECT_NEAR(projected.distance, 7.0, 1e-9);
    }
}

TEST_F(GeomBoxQueriesTest, HangerAroundTheWrappedSection)
{
    m_box->m_strStartWidth = m_box->m_strEndWidth = L"20";
    m_box->m_strStartDepth = m_box->m_strEndDepth = L"10";
    AddParameter(L"Wrap", L"1", Parameter::kLength);
    const AcGeMatrix3d quarter = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)) *
                                 AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis);
    for (const AcGeMatrix3d& t : {AcGeMatrix3d::kIdentity, quarter})
    {
        SetTransform(t);
        AcGeMatrix3d matrix;
        AcArray<AcGeVector3d> offsets;
        offsets.append(AcGeVector3d(9, 9, 9));
        double distance = -1.0;
        ASSERT_TRUE(m_box->FindNearestHangerLocation(t * AcGePoint3d(3, 5, 9), AcGeVector3d::kZAxis, false,
                                                     matrix, offsets, distance));
        ExpectFrame(matrix, t * AcGePoint3d(3, 0, 0), t * AcGeVector3d::kYAxis, t * -AcGeVector3d::kXAxis,
                    AcGeVector3d::kZAxis);
        EXPECT_NEAR(distance, std::sqrt(106.0), 1e-9);
        ASSERT_EQ(offsets.length(), 2);
        ExpectVectorNear(offsets[0], AcGeVector3d(11, 0, -6));
        ExpectVectorNear(offsets[1], AcGeVector3d(-11, 0, -6));
        ASSERT_TRUE(m_box->FindNearestHangerLocation(t * AcGePoint3d(3, 5, 9), AcGeVector3d::kZAxis, true,
                                                     matrix, offsets, distance));
        EXPECT_NEAR(distance, 5.0, 1e-9);
    }
}

// Rolled about its axis, the duct's width no longer lies level: the hanger still runs level across the duct
// (an upright frame, not a skewed or singular one) and its rods reach the section's lowest corners. Turned
// over, the width lies level again and the frame follows the world image of local Y.
TEST_F(GeomBoxQueriesTest, HangerOnARolledDuct)
{
    m_box->m_strStartWidth = m_box->m_strEndWidth = L"20";
    m_box->m_strStartDepth = m_box->m_strEndDepth = L"10";
    AddParameter(L"Wrap", L"1", Parameter::kLength);
    const double pi = std::numbers::pi;
    const double c = std::cos(pi / 6);
    const struct
    {
        double roll;
        AcGeVector3d across;
        double half;
        double below;
    } cases[] = {
        {0.0, AcGeVector3d::kYAxis, 11, 6},
        {pi, -AcGeVector3d::kYAxis, 11, 6},
        {pi / 2, AcGeVector3d::kYAxis, 6, 11},
        {-pi / 2, AcGeVector3d::kYAxis, 6, 11},
        {pi / 6, AcGeVector3d::kYAxis, 11 * c + 3, 5.5 + 6 * c},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.roll);
        SetTransform(AcGeMatrix3d::rotation(k.roll, AcGeVector3d::kXAxis));
        AcGeMatrix3d matrix;
        AcArray<AcGeVector3d> offsets;
        double distance = -1.0;
        ASSERT_TRUE(m_box->FindNearestHangerLocation(AcGePoint3d(3, 5, 9), AcGeVector3d::kZAxis, false,
                                                     matrix, offsets, distance));
        ExpectFrame(matrix, AcGePoint3d(3, 0, 0), k.across, AcGeVector3d::kZAxis.crossProduct(k.across),
                    AcGeVector3d::kZAxis);
        ASSERT_EQ(offsets.length(), 2);
        ExpectVectorNear(offsets[0], AcGeVector3d(k.half, 0, -k.below));
        ExpectVectorNear(offsets[1], AcGeVector3d(-k.half, 0, -k.below));
    }
}

// A tapered duct's hanger section follows the taper; a vertical duct and a duct of no length take none.
TEST_F(GeomBoxQueriesTest, HangerRefusals)
{
    m_box->m_strEndWidth = L"8";
    AcGeMatrix3d matrix;
    AcArray<AcGeVector3d> offsets;
    double distance = 0.0;
    ASSERT_TRUE(m_box->FindNearestHangerLocation(AcGePoint3d(5, 0, 9), AcGeVector3d::kZAxis, false, matrix,
                                                 offsets, distance));
    ExpectVectorNear(offsets[0], AcGeVector3d(3, 0, -1));
    SetTransform(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kYAxis));
    EXPECT_FALSE(m_box->FindNearestHangerLocation(AcGePoint3d(0, 0, 5), AcGeVector3d::kXAxis, false, matrix,
                                                  offsets, distance));
    SetTransform(AcGeMatrix3d::kIdentity);
    m_box->m_strAxis = L"0 0 0";
    distance = -1.0;
    EXPECT_FALSE(m_box->FindNearestHangerLocation(AcGePoint3d(5, 0, 9), AcGeVector3d::kZAxis, false, matrix,
                                                  offsets, distance));
    EXPECT_EQ(distance, -1.0);
}

// A duct of no length draws nothing and has no axis to turn a tap's frame by: every tap method answers false
// and leaves the caller's frame and distance alone, on a part turned or not.
TEST_F(GeomBoxQueriesTest, NoTapOnADuctOfNoLength)
{
    m_box->m_strAxis = L"0 0 0";
    for (const AcGeMatrix3d& t : {AcGeMatrix3d::kIdentity, TurnedPart(),
                                  AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis)})
    {
        SetTransform(t);
        for (const TKVREntity::NearestTapMethod method :
             {TKVREntity::kByFlowAndAngle, TKVREntity::kCircumferenceAtStation, TKVREntity::kNearestSide,
              TKVREntity::kUpperSide, TKVREntity::kLowerSide})
        {
            const Tap tap = TapAt(t * AcGePoint3d(0, 3, 1), t * AcGeVector3d::kZAxis, method);
            EXPECT_FALSE(tap.found) << method;
            EXPECT_EQ(tap.matrix, AcGeMatrix3d::kIdentity) << method;
            EXPECT_EQ(tap.distance, -1.0) << method;
        }
    }
}

// A duct of no length has no ends to open and no side to cut a tap's hole in: open-ended or not, turned or
// not, it appends no opening plane and answers no tap cut, while the same duct with length answers both.
TEST_F(GeomBoxQueriesTest, NoOpeningsOrTapCutOnADuctOfNoLength)
{
    m_box->m_strOpenEnds = L"1";
    for (const AcGeMatrix3d& t : {AcGeMatrix3d::kIdentity, TurnedPart()})
    {
        SetTransform(t);
        for (const wchar_t* axis : {L"0 0 0", L"", L"10 0 0"})
        {
            m_box->m_strAxis = axis;
            const bool hasLength = m_box->m_strAxis == L"10 0 0";
            AcArray<AcGePlane> planes;
            EXPECT_EQ(m_box->GetOpeningPlanes(planes), hasLength);
            EXPECT_EQ(planes.length(), hasLength ? 2 : 0);
            AcGePlane cut;
            EXPECT_EQ(m_box->GetTapCuttingPlane(cut, t * AcGePoint3d(5, 2, 0), t * AcGeVector3d::kYAxis),
                      hasLength);
        }
    }
}

TEST_F(GeomBoxQueriesTest, EndCapsAndNoOwner)
{
    m_box->m_strOpenEnds = L"1";
    AcArray<AcGePlane> planes;
    ASSERT_TRUE(m_box->GetOpeningPlanes(planes));
    ASSERT_EQ(planes.length(), 2);
    ExpectPointNear(planes[1].pointOnPlane(), AcGePoint3d(10, 0, 0));
    ExpectVectorNear(planes[0].normal(), -AcGeVector3d::kXAxis);

    m_part->m_strPart = L"Rect End Cap 2";
    planes.removeAll();
    ASSERT_TRUE(m_box->GetOpeningPlanes(planes));
    EXPECT_EQ(planes.length(), 1);
    AcGePlane cut;
    EXPECT_FALSE(m_box->GetTapCuttingPlane(cut, AcGePoint3d(5, 2, 0), AcGeVector3d::kYAxis));
    Tap tap = TapAt(AcGePoint3d(5, 7, 0), AcGeVector3d::kZAxis, TKVREntity::kNearestSide);
    EXPECT_FALSE(tap.found);

    m_part->m_strPart = L"Straight";
    ASSERT_TRUE(m_box->GetTapCuttingPlane(cut, AcGePoint3d(5, 2, 0), AcGeVector3d(0, 3, 0)));
    ExpectPointNear(cut.pointOnPlane(), AcGePoint3d(5, 1.999, 0));
    m_box->m_strOpenEnds = L"";
    planes.removeAll();
    EXPECT_TRUE(m_box->GetOpeningPlanes(planes));
    EXPECT_EQ(planes.length(), 0);

    GeomBox loose;
    AcArray<AcGeLineSeg3d> edges;
    double top = 7.0;
    double bottom = 7.0;
    EXPECT_FALSE(loose.GetVisibleEdges(edges, nullptr, false));
    EXPECT_FALSE(loose.GetOpeningPlanes(planes));
    EXPECT_FALSE(loose.GetElevations(top, bottom, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(bottom, 0.0);
    EXPECT_EQ(loose.LocalXform(), AcGeMatrix3d::kIdentity);
    EXPECT_FALSE(loose.GetTapCuttingPlane(cut, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
}

TEST_F(GeomBoxQueriesTest, VisibleEdgesReachBackToAPlane)
{
    m_box->m_strStartWidth = L"20";
    m_box->m_strEndWidth = L"30";
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        AcArray<AcGeLineSeg3d> edges;
        edges.append(AcGeLineSeg3d());
        ASSERT_TRUE(m_box->GetVisibleEdges(edges, nullptr, true));
        ASSERT_EQ(edges.length(), 13);
        EXPECT_NEAR(edges[1].length(), 20.0, 1e-9);
        EXPECT_NEAR(edges[9].length(), 30.0, 1e-9);
        ExpectPointNear(edges[5].startPoint(), t * AcGePoint3d(0, -10, -1));
        ExpectPointNear(edges[5].endPoint(), t * AcGePoint3d(10, -15, -1));

        // A plane through the start face changes nothing.
        edges.removeAll();
        const AcGePlane startFace(t * AcGePoint3d::kOrigin, t * AcGeVector3d::kXAxis);
        m_box->GetVisibleEdges(edges, &startFace, false);
        ExpectPointNear(edges[4].startPoint(), t * AcGePoint3d(0, -10, -1));
    }
    SetTransform(AcGeMatrix3d::kIdentity);
    m_box->m_strEndWidth = L"20";
    AcArray<AcGeLineSeg3d> edges;
    const AcGePlane behind(AcGePoint3d(-5, 0, 0), AcGeVector3d::kXAxis);
    m_box->GetVisibleEdges(edges, &behind, false);
    for (int i = 4; i < 8; ++i)
    {
        EXPECT_NEAR(edges[i].startPoint().x, -5.0, 1e-9) << i;
        EXPECT_NEAR(edges[i].length(), 15.0, 1e-9) << i;
    }
    // The start rectangle keeps its corners.
    EXPECT_NEAR(edges[0].startPoint().x, 0.0, 1e-9);
}

// The straight duct, the angle piece and the transition, all with their lengthwise edges along X, on parts
// turned every way.
TEST_F(GeomBoxQueriesTest, PlaneAlongATurnedPieceLeavesItsEdges)
{
    auto* angle = Add(new GeomBoxAngle());
    angle->m_strAxis = L"10 0 0";
    angle->m_strStartWidth = angle->m_strEndWidth = L"4";
    angle->m_strStartDepth = angle->m_strEndDepth = L"2";
    const GeomBoxTransition* transition = Add(new GeomBoxTransition());
    for (const AcGeMatrix3d& xform : PartTurns())
    {
        SetTransform(xform);
        for (const GeomBase* piece : std::initializer_list<const GeomBase*>{m_box, angle, transition})
        {
            SCOPED_TRACE(piece->Type());
            ExpectPlanesAlongLeaveTheEdges(*piece, xform);
        }
    }
}

TEST_F(GeomBoxQueriesTest, ExtendedBodies)
{
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        AModeler::Body body;
        ASSERT_TRUE(m_box->GetExtendedGeometry(
            &body, AcGePlane(t * AcGePoint3d(-5, 0, 0), t * AcGeVector3d::kXAxis)));
        double area = 0, volume = 0;
        AModeler::Point3d centroid, moments, products;
        body.massProperties(area, volume, centroid, moments, products);
        EXPECT_NEAR(volume, 15.0 * 4.0 * 2.0, 1e-6);

        AModeler::Body start;
        AModeler::Body end;
        ASSERT_TRUE(m_box->GetExtendedGeometryEnds(&start, &end));
        start.massProperties(area, volume, centroid, moments, products);
        EXPECT_NEAR(volume, 1000.0 * 4.0 * 2.0, 1e-3);
        ExpectPointNear(centroid.toAcGe(), t * AcGePoint3d(-500 + 0.00001, 0, 0), 1e-6);
        end.massProperties(area, volume, centroid, moments, products);
        ExpectPointNear(centroid.toAcGe(), t * AcGePoint3d(10 + 500 - 0.00001, 0, 0), 1e-6);
    }
    // The modeler refuses a piece of no length (a flat hull) and a section of no size: the queries say so.
    AModeler::Body body;
    m_box->m_strAxis = L"0 0 0";
    EXPECT_FALSE(m_box->GetExtendedGeometry(&body, AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)));
    m_box->m_strAxis = L"10 0 0";
    m_box->m_strStartWidth = L"0";
    AModeler::Body end;
    EXPECT_FALSE(m_box->GetExtendedGeometryEnds(&body, &end));
}

TEST_F(GeomBoxQueriesTest, SectionPlanesAndElevations)
{
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        AcGePlane plane;
        ASSERT_TRUE(m_box->GetSectionPlane(t * AcGeVector3d(0, -3, 0), plane));
        ExpectPointNear(plane.pointOnPlane(), t * AcGePoint3d(0, -2, 0));
        ASSERT_TRUE(m_box->GetSectionPlane(t * AcGeVector3d::kZAxis, plane));
        ExpectPointNear(plane.pointOnPlane(), t * AcGePoint3d(0, 0, 1));
        EXPECT_FALSE(m_box->GetSectionPlane(t * AcGeVector3d::kXAxis, plane));
    }
    SetTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100)));
    m_box->m_strEndDepth = L"4";
    double top = 0, bottom = 0;
    ASSERT_TRUE(m_box->GetElevations(top, bottom, AcGeVector3d::kZAxis, AcGePoint3d(5, 0, 0)));
    EXPECT_NEAR(top, 101.5, 1e-9);
    EXPECT_NEAR(bottom, 98.5, 1e-9);
    // Upside down, nothing reorders the two.
    SetTransform(AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis));
    ASSERT_TRUE(m_box->GetElevations(top, bottom, AcGeVector3d::kZAxis, AcGePoint3d(5, 0, 0)));
    EXPECT_LT(top, bottom);
    m_box->m_strAxis = L"1e-9 0 0";
    EXPECT_FALSE(m_box->GetElevations(top, bottom, AcGeVector3d::kZAxis, AcGePoint3d(5, 0, 0)));
    EXPECT_EQ(top, 0.0);
}

// The local transform squares up along the axis; along world Z it takes Y by the arbitrary-axis rule.
TEST_F(GeomBoxQueriesTest, LocalTransform)
{
    m_box->m_strOrigin = L"1 2 3";
    m_box->m_strAxis = L"0 10 0";
    ExpectFrame(m_box->LocalXform(), AcGePoint3d(1, 2, 3), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                AcGeVector3d::kZAxis);
    m_box->m_strAxis = L"0 0 5";
    const AcGeVector3d y = AcGeVector3d::kZAxis.perpVector().normal();
    ExpectFrame(m_box->LocalXform(), AcGePoint3d(1, 2, 3), AcGeVector3d::kZAxis, y,
                AcGeVector3d::kZAxis.crossProduct(y));
    m_box->m_strAxis = L"0.001 0 0";
    EXPECT_EQ(m_box->LocalXform(), AcGeMatrix3d::kIdentity);
}

// Sizes are in the part's units and the answers in the drawing's: a section plane's offset and the end bodies
// of a part in a drawing of the other unit system are as large as the piece drawn there.
TEST_F(PartInOtherUnitsTest, StraightPiecePlanesAndEndBodiesAreInTheDrawingsUnits)
{
    for (const OtherUnits& c : kOtherUnits)
    {
        SCOPED_TRACE(c.name);
        const double p = c.partPerInch;
        const double d = c.drawingPerInch;
        auto* box = Place<GeomBox>(c);
        box->m_strAxis.Format(L"%g 0 0", 10 * p);
        box->m_strStartWidth.Format(L"%g", 4 * p);
        box->m_strStartDepth.Format(L"%g", 2 * p);
        box->m_strEndWidth.Format(L"%g", 6 * p);
        box->m_strEndDepth.Format(L"%g", 3 * p);
        auto* angle = new GeomBoxAngle();
        angle->m_strAxis = box->m_strAxis;
        angle->m_strStartWidth = box->m_strStartWidth;
        angle->m_strStartDepth = box->m_strStartDepth;
        m_part->AddGeometry(angle);
        for (const GeomBase* piece : std::initializer_list<const GeomBase*>{box, angle})
        {
            AcGePlane plane;
            ASSERT_TRUE(piece->GetSectionPlane(AcGeVector3d(0, -3, 0), plane));
            ExpectPointNear(plane.pointOnPlane(), AcGePoint3d(0, -2 * d, 0), 1e-9 * d);
            ASSERT_TRUE(piece->GetSectionPlane(AcGeVector3d::kZAxis, plane));
            ExpectPointNear(plane.pointOnPlane(), AcGePoint3d(0, 0, d), 1e-9 * d);
        }
        AModeler::Body start;
        AModeler::Body end;
        ASSERT_TRUE(box->GetExtendedGeometryEnds(&start, &end));
        double area = 0, volume = 0;
        AModeler::Point3d centroid, moments, products;
        start.massProperties(area, volume, centroid, moments, products);
        EXPECT_NEAR(volume, 1000.0 * 4 * d * 2 * d, 1e-6 * volume);
        ExpectPointNear(centroid.toAcGe(), AcGePoint3d(-500 + 0.00001, 0, 0), 1e-6);
        end.massProperties(area, volume, centroid, moments, products);
        EXPECT_NEAR(volume, 1000.0 * 6 * d * 3 * d, 1e-6 * volume);
        ExpectPointNear(centroid.toAcGe(), AcGePoint3d(10 * d + 500 - 0.00001, 0, 0), 1e-6);
    }
}
