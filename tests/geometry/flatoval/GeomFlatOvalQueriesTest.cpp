// The straight flat-oval piece's queries, on pieces whose part is turned about the piece's own axis (and,
// where the answer follows the part's frame, turned and moved as well): opening and section planes,
// elevations, the tap cutting plane, visible edges, extended bodies, hanger and tap locations.
#include "geometry/flatoval/GeomFlatOval.h"

#include "../BendHangerCases.h"
#include "FlatOvalTestSupport.h"

#include <cmath>

namespace
{
// Turns of the part about the piece's axis (local X), and a part turned, tipped and moved.
const AcGeMatrix3d kRolled = AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kXAxis);
const AcGeMatrix3d kTransforms[] = {AcGeMatrix3d::kIdentity, kRolled,
                                    AcGeMatrix3d::rotation(std::numbers::pi / 3, AcGeVector3d::kXAxis),
                                    TurnedPart()};

// The area of the ring's polygon: two semicircles of 18 ten-degree steps and the flats between them.
double RingArea(double width, double radius)
{
    return (width - 2 * radius) * 2 * radius + 18 * radius * radius * std::sin(std::numbers::pi / 18);
}

double Volume(const AModeler::Body& body, AcGePoint3d* centroid = nullptr)
{
    double area = 0, volume = 0;
    AModeler::Point3d c, moments, products;
    body.massProperties(area, volume, c, moments, products);
    if (centroid != nullptr)
        *centroid = c.toAcGe();
    return volume;
}

class GeomFlatOvalQueriesTest : public FittingTest
{
protected:
    // A piece 10 long along X, 4 wide along Y, 2 high along Z.
    GeomFlatOvalQueriesTest()
    {
        m_piece = Add(new GeomFlatOval());
        m_piece->m_strDirection = L"10 0 0";
        m_piece->m_strRadius1 = m_piece->m_strRadius2 = L"1";
        m_piece->m_strWidth1 = m_piece->m_strWidth2 = L"4";
        TKVREntity::m_bReverseFlow = false;
        TKVREntity::m_dTapAngle = 0.0;
    }
    ~GeomFlatOvalQueriesTest() override
    {
        TKVREntity::m_bReverseFlow = false;
        TKVREntity::m_dTapAngle = 0.0;
    }

    struct Found
    {
        bool found = false;
        AcGeMatrix3d matrix;
        double distance = -1.0;
        AcArray<AcGeVector3d> offsets;
    };
    Found Tap(const AcGePoint3d& pick, const AcGeVector3d& viewDir, TKVREntity::NearestTapMethod method,
              bool project = false) const
    {
        Found tap;
        tap.found = m_piece->FindNearestTapLocation(pick, viewDir, project, tap.matrix, tap.distance, method);
        return tap;
    }
    Found Hanger(const AcGePoint3d& pick, bool project = false) const
    {
        Found hanger;
        hanger.found = m_piece->FindNearestHangerLocation(pick, AcGeVector3d::kZAxis, project, hanger.matrix,
                                                          hanger.offsets, hanger.distance);
        return hanger;
    }

    GeomFlatOval* m_piece = nullptr;
};
} // namespace

TEST_F(GeomFlatOvalQueriesTest, OpeningAndSectionPlanes)
{
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        AcArray<AcGePlane> planes;
        m_piece->m_strOpenStart = m_piece->m_strOpenEnd = L"";
        ASSERT_TRUE(m_piece->GetOpeningPlanes(planes));
        EXPECT_EQ(planes.length(), 0);
        m_piece->m_strOpenEnd = L"1";
        ASSERT_TRUE(m_piece->GetOpeningPlanes(planes));
        ASSERT_EQ(planes.length(), 1);
        ExpectPointNear(planes[0].pointOnPlane(), t * AcGePoint3d(10, 0, 0));
        ExpectVectorNear(planes[0].normal(), Through(t, AcGeVector3d::kXAxis));
        m_piece->m_strOpenStart = L"1";
        planes.removeAll();
        m_piece->GetOpeningPlanes(planes);
        ASSERT_EQ(planes.length(), 2);
        ExpectPointNear(planes[0].pointOnPlane(), t * AcGePoint3d::kOrigin);
        ExpectVectorNear(planes[0].normal(), Through(t, -AcGeVector3d::kXAxis));

        // Across the part's Y or Z axis, through the first end's centre; never along the piece.
        AcGePlane plane;
        for (const AcGeVector3d& across : {AcGeVector3d(0, -3, 0), AcGeVector3d(0, 0, 2)})
        {
            ASSERT_TRUE(m_piece->GetSectionPlane(t * across, plane));
            ExpectPointNear(plane.pointOnPlane(), t * AcGePoint3d::kOrigin);
            ExpectVectorNear(plane.normal(), Through(t, across));
        }
        EXPECT_FALSE(m_piece->GetSectionPlane(t * AcGeVector3d(0, 1, 1), plane));
        EXPECT_FALSE(m_piece->GetSectionPlane(t * AcGeVector3d::kXAxis, plane));
    }
}

// The top and bottom lines lie at +-r along the part's Z: rolled a quarter turn both lie level; upside down
// nothing reorders them.
TEST_F(GeomFlatOvalQueriesTest, ElevationsFollowTheSectionsFixedAxes)
{
    m_piece->m_strRadius2 = L"2";
    const AcGeMatrix3d up = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100));
    const struct
    {
        AcGeMatrix3d transform;
        double top;
        double bottom;
    } cases[] = {
        {up, 101.5, 98.5},
        {up * kRolled, 100, 100},
        {up * AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis), 98.5, 101.5},
    };
    for (const auto& c : cases)
    {
        SetTransform(c.transform);
        double top = 7, bottom = 7;
        ASSERT_TRUE(m_piece->GetElevations(top, bottom, AcGeVector3d::kZAxis, AcGePoint3d(5, 0, 0)));
        EXPECT_NEAR(top, c.top, 1e-9);
        EXPECT_NEAR(bottom, c.bottom, 1e-9);
    }
}

TEST_F(GeomFlatOvalQueriesTest, TapCuttingPlaneOnTheFlatsAndSemicircles)
{
    const struct
    {
        const char* name;
        AcGeVector3d direction;
        AcGePoint3d at;
        AcGeVector3d normal;
    } cases[] = {
        {"up", AcGeVector3d(0, 2, 0), AcGePoint3d(5, 1, 0), AcGeVector3d::kYAxis},
        {"down", AcGeVector3d(0, -1, 0), AcGePoint3d(5, -1, 0), -AcGeVector3d::kYAxis},
        // On a flat the cut lies a little inside the section.
        {"side", AcGeVector3d(0, 0, 1), AcGePoint3d(5, 0, 0.99), AcGeVector3d::kZAxis},
        {"other side, tilted along the piece", AcGeVector3d(1, 0, -1), AcGePoint3d(5, 0, -0.99),
         -AcGeVector3d::kZAxis},
        {"oblique up", AcGeVector3d(0, 1, 1), AcGePoint3d(5, 1, 0), AcGeVector3d(0, 1, 1).normal()},
        {"oblique down", AcGeVector3d(0, -1, 1), AcGePoint3d(5, -1, 0), AcGeVector3d(0, -1, 1).normal()},
    };
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        for (const auto& c : cases)
        {
            AcGePlane plane;
            ASSERT_TRUE(m_piece->GetTapCuttingPlane(plane, t * AcGePoint3d(5, 3, 2), t * c.direction))
                << c.name;
            ExpectPointNear(plane.pointOnPlane(), t * c.at);
            ExpectVectorNear(plane.normal(), Through(t, c.normal));
        }
    }
    SetTransform(AcGeMatrix3d::kIdentity);
    AcGePlane plane(AcGePoint3d(1, 2, 3), AcGeVector3d::kXAxis);
    // A tap along the piece has nothing to cut across: no plane, the caller's kept.
    EXPECT_FALSE(m_piece->GetTapCuttingPlane(plane, AcGePoint3d(5, 3, 0), AcGeVector3d(2, 0, 0)));
    ExpectPointNear(plane.pointOnPlane(), AcGePoint3d(1, 2, 3));
    // An end cap cuts along the tap's own direction, a little behind the flat's point.
    m_part->m_strPart = L"FO End Cap";
    ASSERT_TRUE(m_piece->GetTapCuttingPlane(plane, AcGePoint3d(5, 3, 0), AcGeVector3d(1, 0, 0)));
    ExpectVectorNear(plane.normal(), AcGeVector3d::kXAxis);
    // The tap runs along the piece, so the point first goes to the lower flat's side.
    ExpectPointNear(plane.pointOnPlane(), AcGePoint3d(4.999, -1, 0));
    // A transition or an offset piece has no cutting plane.
    m_part->m_strPart = L"Straight";
    m_piece->m_strUpOffset = L"1";
    EXPECT_FALSE(m_piece->GetTapCuttingPlane(plane, AcGePoint3d(5, 3, 0), AcGeVector3d::kYAxis));
}

// A plane along a turned piece meets none of its lengthwise edges.
TEST_F(GeomFlatOvalQueriesTest, PlaneAlongATurnedPieceLeavesItsEdges)
{
    for (const AcGeMatrix3d& xform : PartTurns())
    {
        SetTransform(xform);
        ExpectPlanesAlongLeaveTheEdges(*m_piece, xform);
    }
}

TEST_F(GeomFlatOvalQueriesTest, VisibleEdgesAndTheHullReachBackToAPlane)
{
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        AcArray<AcGeLineSeg3d> edges;
        edges.append(AcGeLineSeg3d());
        ASSERT_TRUE(m_piece->GetVisibleEdges(edges, nullptr, false));
        EXPECT_EQ(edges.length(), 77);
        edges.removeAll();
        const AcGePlane behind(t * AcGePoint3d(-5, 0, 0), t * AcGeVector3d::kXAxis);
        ASSERT_TRUE(m_piece->GetVisibleEdges(edges, &behind, true));
        ASSERT_EQ(edges.length(), 82);
        ExpectPointNear(edges[0].startPoint(), t * AcGePoint3d(0, 1, 1));
        ExpectPointNear(edges[37].endPoint(), t * AcGePoint3d(0, 1, 1));
        // The lengthwise edges at ring points 0, 1, 10, 19, 20 and 29 start on the plane.
        const AcGePoint3d ends[] = {{10, 1, 1},   {10, -1, 1}, {10, -2, 0},
                                    {10, -1, -1}, {10, 1, -1}, {10, 2, 0}};
        for (int i = 0; i < 6; ++i)
        {
            ExpectPointNear(edges[38 + i].endPoint(), t * ends[i]);
            EXPECT_NEAR(edges[38 + i].length(), 15.0, 1e-9) << i;
        }
        ExpectPointNear(edges[44].startPoint(), t * AcGePoint3d(10, 1, 1));

        AModeler::Body body = AModeler::Body::box(AModeler::Point3d(), AModeler::Vector3d(1, 1, 1));
        ASSERT_TRUE(m_piece->GetExtendedGeometry(&body, behind));
        EXPECT_NEAR(Volume(body), 15 * RingArea(4, 1), 1e-6);
    }
}

// Each end's body reaches 1000 on from just inside it: two cylinders and the box between them, one cylinder
// for a round end. (One turned part only: the modeler's unions take their time in a sanitized build.)
TEST_F(GeomFlatOvalQueriesTest, EndBodies)
{
    const double cylinder = 18 * std::sin(std::numbers::pi / 18);
    m_piece->m_strWidth2 = L"2";
    SetTransform(TurnedPart());
    AModeler::Body start;
    AModeler::Body end;
    ASSERT_TRUE(m_piece->GetExtendedGeometryEnds(&start, &end));
    AcGePoint3d centroid;
    EXPECT_NEAR(Volume(start, &centroid), 1000 * (4 + cylinder), 1e-3);
    ExpectPointNear(centroid, TurnedPart() * AcGePoint3d(0.00001 - 500, 0, 0), 1e-6);
    EXPECT_NEAR(Volume(end, &centroid), 1000 * cylinder, 1e-3);
    ExpectPointNear(centroid, TurnedPart() * AcGePoint3d(510 - 0.00001, 0, 0), 1e-6);
    EXPECT_FALSE(m_piece->GetExtendedGeometryEnds(nullptr, nullptr));
}

// The hanger's frame by how the part is rolled about the piece: width across (Y along world Z or -Z) or
// width level, world Z up either way; the offsets are the lower corners of the wrapped section.
TEST_F(GeomFlatOvalQueriesTest, HangerFrameByRoll)
{
    AddParameter(L"Wrap", L"0.5", Parameter::kLength);
    const struct
    {
        double roll;
        AcGeVector3d x;
        AcGeVector3d offset;
    } cases[] = {
        {0, AcGeVector3d::kYAxis, AcGeVector3d(2.5, 0, -1.5)},
        {std::numbers::pi / 2, -AcGeVector3d::kYAxis, AcGeVector3d(1.5, 0, -2.5)},
        {-std::numbers::pi / 2, AcGeVector3d::kYAxis, AcGeVector3d(1.5, 0, -2.5)},
        {std::numbers::pi, AcGeVector3d::kYAxis, AcGeVector3d(2.5, 0, -1.5)},
    };
    for (const auto& c : cases)
    {
        SetTransform(AcGeMatrix3d::rotation(c.roll, AcGeVector3d::kXAxis));
        const Found hanger = Hanger(AcGePoint3d(3, 5, 9));
        ASSERT_TRUE(hanger.found) << c.roll;
        ExpectFrame(hanger.matrix, AcGePoint3d(3, 0, 0), c.x, AcGeVector3d::kZAxis.crossProduct(c.x),
                    AcGeVector3d::kZAxis);
        EXPECT_NEAR(hanger.distance, std::sqrt(106.0), 1e-9);
        ASSERT_EQ(hanger.offsets.length(), 2);
        ExpectVectorNear(hanger.offsets[0], c.offset);
        ExpectVectorNear(hanger.offsets[1], AcGeVector3d(-c.offset.x, 0, c.offset.z));
    }
    // Measured in the view plane, the point stays on the piece.
    SetTransform(AcGeMatrix3d::kIdentity);
    const Found projected = Hanger(AcGePoint3d(3, 5, 9), true);
    EXPECT_NEAR(projected.distance, 5.0, 1e-9);
    ExpectPointNear(projected.matrix * AcGePoint3d::kOrigin, AcGePoint3d(3, 0, 0));
}

TEST_F(GeomFlatOvalQueriesTest, NoHangerOnATransitionOrAVerticalPiece)
{
    SetTransform(AcGeMatrix3d::rotation(-std::numbers::pi / 2, AcGeVector3d::kYAxis));
    Found hanger = Hanger(AcGePoint3d(0, 5, 5));
    EXPECT_FALSE(hanger.found);
    EXPECT_EQ(hanger.distance, -1.0);
    SetTransform(AcGeMatrix3d::kIdentity);
    m_piece->m_strWidth2 = L"5";
    EXPECT_FALSE(Hanger(AcGePoint3d(3, 5, 9)).found);
}

TEST_F(GeomFlatOvalQueriesTest, TapByFlowDirectionAndAngle)
{
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        Found tap = Tap(t * AcGePoint3d(5, 7, 0), t * AcGeVector3d::kZAxis, TKVREntity::kByFlowAndAngle);
        ASSERT_TRUE(tap.found);
        // On the upper semicircle's extreme line.
        ExpectFrame(tap.matrix, t * AcGePoint3d(5, 2, 0), Through(t, AcGeVector3d::kYAxis),
                    Through(t, AcGeVector3d::kXAxis), Through(t, -AcGeVector3d::kZAxis));
        EXPECT_NEAR(tap.distance, 5.0, 1e-9);
        // A quarter-turn tap angle: on the +s flat.
        TKVREntity::m_dTapAngle = std::numbers::pi / 2;
        tap = Tap(t * AcGePoint3d(5, 0, 7), t * AcGeVector3d::kZAxis, TKVREntity::kByFlowAndAngle);
        ExpectPointNear(tap.matrix * AcGePoint3d::kOrigin, t * AcGePoint3d(5, 0, 1));
        TKVREntity::m_dTapAngle = 0.0;
    }
    SetTransform(AcGeMatrix3d::kIdentity);
    AddParameter(L"Flow Direction", L"Reverse");
    const Found reversed = Tap(AcGePoint3d(5, 7, 0), AcGeVector3d::kZAxis, TKVREntity::kByFlowAndAngle);
    ExpectFrame(reversed.matrix, AcGePoint3d(5, -2, 0), -AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                -AcGeVector3d::kZAxis);
}

// The surface under the pick: the section at the pick's station (an end's beyond the piece), its nearest
// semicircle or flat; a transition's section grows along it.
TEST_F(GeomFlatOvalQueriesTest, TapOnTheSurfaceAtTheStation)
{
    m_piece->m_strWidth2 = L"6";
    const struct
    {
        const char* name;
        AcGePoint3d pick;
        AcGePoint3d at;
        AcGeVector3d normal;
        double distance;
    } cases[] = {
        {"upper semicircle", {5, 9, 0}, {5, 2.5, 0}, AcGeVector3d::kYAxis, 6.5},
        {"lower semicircle",
         {0, -2, -1},
         {0, -1 - std::sqrt(0.5), -std::sqrt(0.5)},
         AcGeVector3d(0, -1, -1).normal(),
         std::sqrt(2.0) - 1},
        {"top flat beyond the end", {15, 0, 5}, {10, 0, 1}, AcGeVector3d::kZAxis, std::sqrt(41.0)},
        {"bottom flat before the start", {-3, 0.5, -5}, {0, 0.5, -1}, -AcGeVector3d::kZAxis, 5},
    };
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        for (const auto& c : cases)
        {
            const Found tap = Tap(t * c.pick, t * AcGeVector3d::kZAxis, TKVREntity::kCircumferenceAtStation);
            ASSERT_TRUE(tap.found) << c.name;
            const AcGeVector3d normal = Through(t, c.normal);
            ExpectFrame(tap.matrix, t * c.at, normal, Through(t, AcGeVector3d::kXAxis),
                        normal.crossProduct(Through(t, AcGeVector3d::kXAxis)));
            EXPECT_NEAR(tap.distance, c.distance, 1e-9) << c.name;
        }
    }
}

TEST_F(GeomFlatOvalQueriesTest, TapOnTheExtremeLines)
{
    for (const AcGeMatrix3d& t : {AcGeMatrix3d::kIdentity, kRolled})
    {
        SetTransform(t);
        // Upper and lower: the line that starts highest, lowest; rolled a quarter turn, the width stands up.
        const bool rolled = t == kRolled;
        Found tap = Tap(AcGePoint3d(3, 0, 9), AcGeVector3d::kZAxis, TKVREntity::kUpperSide);
        ASSERT_TRUE(tap.found);
        ExpectPointNear(tap.matrix * AcGePoint3d::kOrigin, AcGePoint3d(3, 0, rolled ? 2 : 1));
        ExpectVectorNear(tap.matrix * AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
        EXPECT_NEAR(tap.distance, rolled ? 7 : 8, 1e-9);
        tap = Tap(AcGePoint3d(3, 0, 9), AcGeVector3d::kZAxis, TKVREntity::kLowerSide);
        ExpectPointNear(tap.matrix * AcGePoint3d::kOrigin, AcGePoint3d(3, 0, rolled ? -2 : -1));
    }
    // Nearest: the upper semicircle's extreme line, its frame (point, normal, axis x normal, axis); measured
    // in the view plane when projecting.
    SetTransform(AcGeMatrix3d::kIdentity);
    Found tap = Tap(AcGePoint3d(5, 9, 3), AcGeVector3d::kZAxis, TKVREntity::kNearestSide);
    ExpectFrame(tap.matrix, AcGePoint3d(5, 2, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                AcGeVector3d::kZAxis);
    EXPECT_NEAR(tap.distance, std::sqrt(58.0), 1e-9);
    tap = Tap(AcGePoint3d(5, 9, 3), AcGeVector3d::kZAxis, TKVREntity::kNearestSide, true);
    EXPECT_NEAR(tap.distance, 7.0, 1e-9);
    // Standing upright, upper and lower fall back to the nearest line.
    SetTransform(AcGeMatrix3d::rotation(-std::numbers::pi / 2, AcGeVector3d::kYAxis));
    tap = Tap(AcGePoint3d(0, 9, 5), AcGeVector3d::kXAxis, TKVREntity::kUpperSide);
    ExpectPointNear(tap.matrix * AcGePoint3d::kOrigin, AcGePoint3d(0, 2, 5));
}

// An end cap's tap sits on the centre of its second end whatever the method.
TEST_F(GeomFlatOvalQueriesTest, EndCapTapAtTheSecondEndsCentre)
{
    m_part->m_strPart = L"Flat Oval End Cap";
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        for (const auto method :
             {TKVREntity::kByFlowAndAngle, TKVREntity::kCircumferenceAtStation, TKVREntity::kLowerSide})
        {
            const Found tap = Tap(t * AcGePoint3d(3, 4, 0), t * AcGeVector3d::kZAxis, method);
            ASSERT_TRUE(tap.found);
            ExpectFrame(tap.matrix, t * AcGePoint3d(10, 0, 0), Through(t, AcGeVector3d::kXAxis),
                        Through(t, AcGeVector3d::kYAxis), Through(t, AcGeVector3d::kZAxis));
            EXPECT_NEAR(tap.distance, std::sqrt(65.0), 1e-9);
        }
    }
}

TEST_F(GeomFlatOvalQueriesTest, NoOwnerOrInvalidPieceAnswersFalse)
{
    GeomFlatOval loose;
    m_piece->m_strRadius1 = L"0";
    for (const GeomFlatOval* piece :
         {static_cast<const GeomFlatOval*>(&loose), static_cast<const GeomFlatOval*>(m_piece)})
    {
        AcArray<AcGeLineSeg3d> edges;
        AcArray<AcGePlane> planes;
        AcGePlane plane;
        AModeler::Body body;
        AcGeMatrix3d matrix;
        AcArray<AcGeVector3d> offsets;
        double distance = 0, top = 7, bottom = 7;
        EXPECT_FALSE(piece->GetVisibleEdges(edges, nullptr, true));
        EXPECT_FALSE(piece->GetOpeningPlanes(planes));
        EXPECT_FALSE(piece->GetSectionPlane(AcGeVector3d::kYAxis, plane));
        EXPECT_FALSE(piece->GetTapCuttingPlane(plane, AcGePoint3d::kOrigin, AcGeVector3d::kYAxis));
        EXPECT_FALSE(piece->GetExtendedGeometry(&body, plane));
        EXPECT_FALSE(piece->GetExtendedGeometryEnds(&body, &body));
        EXPECT_FALSE(piece->FindNearestHangerLocation(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, false,
                                                      matrix, offsets, distance));
        EXPECT_FALSE(piece->FindNearestTapLocation(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, false, matrix,
                                                   distance, TKVREntity::kNearestSide));
        EXPECT_FALSE(piece->GetElevations(top, bottom, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
        EXPECT_EQ(top + bottom, 0.0);
    }
    EXPECT_EQ(loose.LocalXform(), AcGeMatrix3d::kIdentity);
}

// The local transform squares up along the direction, ignoring the up vector; along world Z it takes Y by
// the arbitrary-axis rule.
TEST_F(GeomFlatOvalQueriesTest, LocalTransform)
{
    m_piece->m_strOrigin = L"1 2 3";
    m_piece->m_strDirection = L"0 10 0";
    m_piece->m_strUpVector = L"0 0 1";
    ExpectFrame(m_piece->LocalXform(), AcGePoint3d(1, 2, 3), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis,
                AcGeVector3d::kZAxis);
    m_piece->m_strDirection = L"0 0 5";
    const AcGeVector3d y = AcGeVector3d::kZAxis.perpVector().normal();
    ExpectFrame(m_piece->LocalXform(), AcGePoint3d(1, 2, 3), AcGeVector3d::kZAxis, y,
                AcGeVector3d::kZAxis.crossProduct(y));
    m_piece->m_strDirection = L"0.001 0 0";
    EXPECT_EQ(m_piece->LocalXform(), AcGeMatrix3d::kIdentity);
}

namespace
{
// A piece of one unit system in a drawing of the other, 10 long, 4 wide and 2 high in inches, its texts in
// the part's units.
class FlatOvalInOtherUnitsTest : public PartInOtherUnitsTest
{
protected:
    GeomFlatOval* PlacePiece(const OtherUnits& units)
    {
        auto* piece = Place<GeomFlatOval>(units);
        const auto text = [&](double inches)
        { return CString(std::to_wstring(inches * units.partPerInch).c_str()); };
        piece->m_strDirection = text(10) + L" 0 0";
        piece->m_strRadius1 = piece->m_strRadius2 = text(1);
        piece->m_strWidth1 = piece->m_strWidth2 = text(4);
        return piece;
    }
};
} // namespace

// The cut of a tap on a semicircle moves out from the axis to the semicircle's centre in the drawing's units.
TEST_F(FlatOvalInOtherUnitsTest, TapCuttingPlaneIsInTheDrawingsUnits)
{
    for (const OtherUnits& c : kOtherUnits)
    {
        SCOPED_TRACE(c.name);
        const GeomFlatOval* piece = PlacePiece(c);
        const double s = c.drawingPerInch;
        const struct
        {
            AcGeVector3d direction;
            AcGePoint3d at;
        } cases[] = {
            {AcGeVector3d::kYAxis, AcGePoint3d(5, 1, 0)},
            {-AcGeVector3d::kYAxis, AcGePoint3d(5, -1, 0)},
            {AcGeVector3d(0, 1, 1), AcGePoint3d(5, 1, 0)},
        };
        for (const auto& tap : cases)
        {
            AcGePlane plane;
            ASSERT_TRUE(piece->GetTapCuttingPlane(plane, AcGePoint3d(5 * s, 3 * s, 2 * s), tap.direction));
            ExpectPointNear(plane.pointOnPlane(), AcGePoint3d(tap.at.x * s, tap.at.y * s, tap.at.z * s),
                            1e-9 * s);
        }
    }
}

// The hanger's and the taps' frames are unit frames in the drawing, whatever the part's units.
TEST_F(FlatOvalInOtherUnitsTest, HangerAndTapFramesAreUnitFrames)
{
    const AcGeVector3d x = AcGeVector3d::kXAxis;
    const AcGeVector3d y = AcGeVector3d::kYAxis;
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    const AcGeVector3d n = AcGeVector3d(0, 1, 1).normal();
    for (const OtherUnits& c : kOtherUnits)
    {
        SCOPED_TRACE(c.name);
        GeomFlatOval* piece = PlacePiece(c);
        const double s = c.drawingPerInch;
        const AcGePoint3d pick(5 * s, 3 * s, 2 * s);
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> offsets;
        double distance = 0.0;
        ASSERT_TRUE(piece->FindNearestHangerLocation(pick, z, false, frame, offsets, distance));
        ExpectFrame(frame, AcGePoint3d(5 * s, 0, 0), y, -x, z, 1e-9 * s);
        const struct
        {
            const char* name;
            TKVREntity::NearestTapMethod method;
            AcGePoint3d at;
            AcGeVector3d x, y, z;
        } taps[] = {
            {"by flow", TKVREntity::kByFlowAndAngle, AcGePoint3d(5, 2, 0), y, x, -z},
            {"on the surface", TKVREntity::kCircumferenceAtStation,
             AcGePoint3d(5, 1 + std::sqrt(0.5), std::sqrt(0.5)), n, x, n.crossProduct(x)},
            {"nearest side", TKVREntity::kNearestSide, AcGePoint3d(5, 2, 0), y, -x, z},
        };
        for (const auto& tap : taps)
        {
            ASSERT_TRUE(piece->FindNearestTapLocation(pick, z, false, frame, distance, tap.method))
                << tap.name;
            ExpectFrame(frame, AcGePoint3d(tap.at.x * s, tap.at.y * s, tap.at.z * s), tap.x, tap.y, tap.z,
                        1e-9 * s);
        }
        m_part->m_strPart = L"Flat Oval End Cap";
        ASSERT_TRUE(piece->FindNearestTapLocation(pick, z, false, frame, distance, TKVREntity::kNearestSide));
        ExpectFrame(frame, AcGePoint3d(10 * s, 0, 0), x, y, z, 1e-9 * s);
    }
}
