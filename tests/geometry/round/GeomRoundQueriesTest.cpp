// The straight round duct's queries: tap locations by every method (also on a turned part), hangers, the tap
// cutting plane, visible edges, extended bodies, opening and section planes and elevations.
#include "geometry/round/GeomRound.h"

#include "../BendHangerCases.h"
#include "RoundTestSupport.h"

#include <cmath>
#include <vector>

namespace
{
// Holds a straight duct of radius 2 running along X from 0 to 10, the size behind the expected
// points below. The reverse-flow flag and the tap angle are static members of TKVREntity, shared
// by whatever runs in the process, so they are cleared both before and after a test.
class GeomRoundQueriesTest : public FittingTest
{
protected:
    GeomRoundQueriesTest()
    {
        m_round = Add(new GeomRound());
        m_round->m_strAxis = L"10 0 0";
        m_round->m_strRadius1 = L"2";
        m_round->m_strRadius2 = L"2";
        TKVREntity::m_bReverseFlow = false;
        TKVREntity::m_dTapAngle = 0.0;
    }
    ~GeomRoundQueriesTest() override
    {
        // A test may leave the statics changed, even when an assertion ends it early; the
        // destructor still runs and keeps the values from reaching the next test.
        TKVREntity::m_bReverseFlow = false;
        TKVREntity::m_dTapAngle = 0.0;
    }

    // Gathers the out-parameters of one query so that a test can make it in a single expression.
    // The distance starts at -1, which no real distance equals; the offsets are filled by hanger
    // queries and stay empty for taps.
    struct Answer
    {
        bool found = false;
        AcGeMatrix3d matrix;
        double distance = -1.0;
        AcArray<AcGeVector3d> offsets;
    };
    Answer TapAt(const AcGePoint3d& pick, const AcGeVector3d& viewDir, TKVREntity::NearestTapMethod method,
                 bool project = false) const
    {
        Answer tap;
        // The query writes straight into the answer, so the matrix and distance mean something
        // only when found is true.
        tap.found = m_round->FindNearestTapLocation(pick, viewDir, project, tap.matrix, tap.distance, method);
        return tap;
    }
    Answer HangerAt(const AcGePoint3d& pick, const AcGeVector3d& viewDir, bool project = false) const
    {
        Answer hanger;
        hanger.found = m_round->FindNearestHangerLocation(pick, viewDir, project, hanger.matrix,
                                                          hanger.offsets, hanger.distance);
        return hanger;
    }

    GeomRound* m_round = nullptr;
};
} // namespace

// Each case is stated for the identity and checked again on a turned and moved part: pick, view and the
// expected frame all go through the part's transform, the distance stays.
TEST_F(GeomRoundQueriesTest, TapLocationsByMethodOnIdentityAndTurnedParts)
{
    using M = TKVREntity::NearestTapMethod;
    // The expected distance runs from the pick to the tap's origin. In the tie, (5, -3, 3) is
    // sqrt(1 + 9) from the -Y line and just as far from the +Z line. Beyond the end, station 12 is
    // held at 10, so the distance is sqrt(2² + 3²) = sqrt(13); before the start, -3 is held at 0,
    // giving sqrt(3² + 3²) = sqrt(18).
    const struct
    {
        const char* name;
        M method;
        AcGePoint3d pick;
        AcGePoint3d origin;
        AcGeVector3d x;
        AcGeVector3d y;
        double distance;
    } cases[] = {
        {"nearest line", TKVREntity::kNearestSide, AcGePoint3d(5, -7, 0), AcGePoint3d(5, -2, 0),
         AcGeVector3d(0, -1, 0), AcGeVector3d(1, 0, 0), 5.0},
        {"a tie keeps the -Y line", TKVREntity::kNearestSide, AcGePoint3d(5, -3, 3), AcGePoint3d(5, -2, 0),
         AcGeVector3d(0, -1, 0), AcGeVector3d(1, 0, 0), std::sqrt(10.0)},
        {"values outside the methods search the nearest line", static_cast<M>(7), AcGePoint3d(5, -7, 0),
         AcGePoint3d(5, -2, 0), AcGeVector3d(0, -1, 0), AcGeVector3d(1, 0, 0), 5.0},
        {"circumference beyond the end", TKVREntity::kCircumferenceAtStation, AcGePoint3d(12, 0, 5),
         AcGePoint3d(10, 0, 2), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), std::sqrt(13.0)},
        {"circumference before the start", TKVREntity::kCircumferenceAtStation, AcGePoint3d(-3, 0, 5),
         AcGePoint3d(0, 0, 2), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), std::sqrt(18.0)},
        {"by flow", TKVREntity::kByFlowAndAngle, AcGePoint3d(4, 9, 1), AcGePoint3d(4, 2, 0),
         AcGeVector3d(0, 1, 0), AcGeVector3d(1, 0, 0), std::sqrt(50.0)},
    };
    for (const AcGeMatrix3d& xform : {AcGeMatrix3d::kIdentity, TurnedPart()})
    {
        SetTransform(xform);
        for (const auto& c : cases)
        {
            // The view direction turns with the part, so the duct is seen from the same side in
            // both passes.
            const Answer tap = TapAt(xform * c.pick, xform * AcGeVector3d::kZAxis, c.method);
            ASSERT_TRUE(tap.found) << c.name;
            EXPECT_NEAR(tap.distance, c.distance, 1e-9) << c.name;
            const AcGeVector3d x = xform * c.x;
            const AcGeVector3d y = xform * c.y;
            // The table gives two axes: x points out of the duct and y runs along it. The third
            // follows as their cross product, which also requires the returned frame to be
            // right-handed.
            ExpectFrame(tap.matrix, xform * c.origin, x, y, x.crossProduct(y));
        }
    }
}

TEST_F(GeomRoundQueriesTest, UpperAndLowerLinesUnlessTheDuctIsVertical)
{
    // The pick lies beside the -Y line, so an answer at z = 2 shows that the method decides the
    // side and not the nearness.
    const Answer upper = TapAt(AcGePoint3d(5, -7, 0), AcGeVector3d::kZAxis, TKVREntity::kUpperSide);
    ExpectFrame(upper.matrix, AcGePoint3d(5, 0, 2), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0),
                AcGeVector3d(0, 1, 0));
    const Answer lower = TapAt(AcGePoint3d(5, -7, 0), AcGeVector3d::kZAxis, TKVREntity::kLowerSide);
    // The axis along the duct turns round together with the outward one, so the third axis stays
    // at +Y for both the upper and the lower line.
    ExpectFrame(lower.matrix, AcGePoint3d(5, 0, -2), AcGeVector3d(0, 0, -1), AcGeVector3d(-1, 0, 0),
                AcGeVector3d(0, 1, 0));
    // Stood on end, both search the nearest line.
    const AcGeMatrix3d upright = AcGeMatrix3d::rotation(-std::numbers::pi / 2, AcGeVector3d::kYAxis);
    SetTransform(upright);
    const AcGePoint3d pick = upright * AcGePoint3d(5, -7, 0);
    for (const auto method : {TKVREntity::kUpperSide, TKVREntity::kLowerSide})
    {
        const Answer tap = TapAt(pick, AcGeVector3d::kXAxis, method);
        ASSERT_TRUE(tap.found);
        AcGePoint3d origin;
        AcGeVector3d x, y, z;
        tap.matrix.getCoordSystem(origin, x, y, z);
        // The pick keeps its place relative to the duct, so the -Y line at station 5 is expected
        // again. The origin alone tells which line was taken.
        ExpectPointNear(origin, upright * AcGePoint3d(5, -2, 0));
    }
}

TEST_F(GeomRoundQueriesTest, FlowDirectionReversesTheSide)
{
    // With one side reversed, the tap moves from +Y to -Y, although the pick lies on the +Y side.
    // The axis along the duct flips as well, which turns the third axis to -Z.
    AddParameter(L"Flow Direction", L"Reverse");
    const Answer tap = TapAt(AcGePoint3d(4, 9, 1), AcGeVector3d::kZAxis, TKVREntity::kByFlowAndAngle);
    ExpectFrame(tap.matrix, AcGePoint3d(4, -2, 0), AcGeVector3d(0, -1, 0), AcGeVector3d(-1, 0, 0),
                AcGeVector3d(0, 0, -1));
    // The part being tapped reverses too: the signs agree again.
    TKVREntity::m_bReverseFlow = true;
    // The angle is in radians and is measured from the +Y side towards +Z: a quarter turn puts the
    // tap at (4, 0, 2).
    TKVREntity::m_dTapAngle = std::numbers::pi / 2;
    const Answer turned = TapAt(AcGePoint3d(4, 9, 1), AcGeVector3d::kZAxis, TKVREntity::kByFlowAndAngle);
    ExpectFrame(turned.matrix, AcGePoint3d(4, 0, 2), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0),
                AcGeVector3d(0, 1, 0));
}

TEST_F(GeomRoundQueriesTest, EndCapTakesItsTapOnEnd2WhateverTheMethod)
{
    // The part's name is what makes the same geometry answer as an end cap.
    m_part->m_strPart = L"Round End Cap";
    for (const auto method : {TKVREntity::kByFlowAndAngle, TKVREntity::kCircumferenceAtStation,
                              TKVREntity::kNearestSide, TKVREntity::kUpperSide, TKVREntity::kLowerSide})
    {
        const Answer tap = TapAt(AcGePoint3d(3, 4, 0), AcGeVector3d::kZAxis, method);
        ASSERT_TRUE(tap.found);
        ExpectFrame(tap.matrix, AcGePoint3d(10, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                    AcGeVector3d::kZAxis);
        // From (3, 4, 0) to the centre of end 2 at (10, 0, 0) is sqrt(49 + 16).
        EXPECT_NEAR(tap.distance, std::sqrt(65.0), 1e-9);
    }
    AcGePlane plane;
    ASSERT_TRUE(m_round->GetTapCuttingPlane(plane, AcGePoint3d(10, 0, 0), AcGeVector3d(1, 0, 0)));
    // The cap's cutting plane lies 0.001 inside end 2, at 10 - 0.001, and not in the end plane
    // itself.
    EXPECT_TRUE(plane.isOn(AcGePoint3d(9.999, 0, 0)));
    ExpectVectorNear(plane.normal(), AcGeVector3d::kXAxis);
}

TEST_F(GeomRoundQueriesTest, TapCuttingPlanePassesThroughTheCentreLineFacingTheTap)
{
    for (const AcGeMatrix3d& xform : {AcGeMatrix3d::kIdentity, TurnedPart()})
    {
        SetTransform(xform);
        AcGePlane plane;
        // The direction (1, 0, 1) leans along the duct. Its part along the axis is dropped,
        // leaving Z as the normal, and the point is taken to the centre line at the same station,
        // 4.
        ASSERT_TRUE(
            m_round->GetTapCuttingPlane(plane, xform * AcGePoint3d(4, 0, 3), xform * AcGeVector3d(1, 0, 1)));
        EXPECT_TRUE(plane.isOn(xform * AcGePoint3d(4, 0, 0)));
        ExpectVectorNear(plane.normal(), xform * AcGeVector3d::kZAxis);
    }
}

TEST_F(GeomRoundQueriesTest, HangerOnTheCentreLineAroundTheWrap)
{
    const Answer hanger = HangerAt(AcGePoint3d(3, 5, 9), AcGeVector3d::kZAxis);
    ASSERT_TRUE(hanger.found);
    // The hanger's x axis points across the duct and its z axis up, so y comes out as -X, against
    // the duct's direction.
    ExpectFrame(hanger.matrix, AcGePoint3d(3, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0),
                AcGeVector3d(0, 0, 1));
    // The pick is 5 off the axis in Y and 9 in Z: sqrt(25 + 81).
    EXPECT_NEAR(hanger.distance, std::sqrt(106.0), 1e-9);
    ASSERT_EQ(hanger.offsets.length(), 3);
    // The offsets are in the hanger's own frame, whose x axis is world +Y: one above the centre
    // and one at each side, a radius away.
    ExpectVectorNear(hanger.offsets[0], AcGeVector3d(0, 0, 2));
    ExpectVectorNear(hanger.offsets[1], AcGeVector3d(2, 0, 0));
    ExpectVectorNear(hanger.offsets[2], AcGeVector3d(-2, 0, 0));
    // The projected distance is measured in the plane through the pick normal to the view.
    EXPECT_NEAR(HangerAt(AcGePoint3d(3, 5, 9), AcGeVector3d::kZAxis, true).distance, 5.0, 1e-9);
    AddParameter(L"Wrap", L"0.5", Parameter::kLength);
    const Answer wrapped = HangerAt(AcGePoint3d(3, 5, 9), AcGeVector3d::kZAxis);
    // The wrap is added to the radius, 2 + 0.5, so the offsets lie on the outside of the wrap.
    ExpectVectorNear(wrapped.offsets[0], AcGeVector3d(0, 0, 2.5));
    ExpectVectorNear(wrapped.offsets[2], AcGeVector3d(-2.5, 0, 0));
}

TEST_F(GeomRoundQueriesTest, HangerOnATurnedPartButNotOnReducersOrVerticalDucts)
{
    // The matrix product applies the rotation first and then the move. The quarter turn takes +X
    // to +Y, so the hanger's axes turn from +Y and -X to -X and -Y.
    const AcGeMatrix3d turned = AcGeMatrix3d::translation(AcGeVector3d(5, -3, 2)) *
                                AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis);
    SetTransform(turned);
    const Answer hanger = HangerAt(turned * AcGePoint3d(3, 5, 9), AcGeVector3d::kZAxis);
    ASSERT_TRUE(hanger.found);
    ExpectFrame(hanger.matrix, turned * AcGePoint3d(3, 0, 0), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, -1, 0),
                AcGeVector3d(0, 0, 1));
    // A quarter turn about Y points the duct down along -Z; the pick lies beside it at station 3,
    // so the refusal is not for a pick beyond the ends.
    SetTransform(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kYAxis));
    EXPECT_FALSE(HangerAt(AcGePoint3d(0, 5, -3), AcGeVector3d::kXAxis).found);
    // The part is laid flat again so that the unequal radii are the sole reason for the next
    // refusal.
    SetTransform(AcGeMatrix3d::kIdentity);
    m_round->m_strRadius2 = L"1.5";
    EXPECT_FALSE(HangerAt(AcGePoint3d(3, 5, 9), AcGeVector3d::kZAxis).found);
}

TEST_F(GeomRoundQueriesTest, NoOwnerOrNoLengthAnswersNothing)
{
    // This geometry is never added to a part, so it has no owner to take a transform or values
    // from.
    GeomRound orphan;
    AcGeMatrix3d matrix;
    AcArray<AcGeVector3d> offsets;
    // The start values show what a failed query does to its out-parameters: the distance must
    // still be 7, while the two elevations must go from 1 to 0.
    double distance = 7.0;
    AcGePlane plane;
    AcArray<AcGeLineSeg3d> edges;
    double top = 1.0;
    double bottom = 1.0;
    EXPECT_FALSE(orphan.FindNearestTapLocation(AcGePoint3d(), AcGeVector3d::kZAxis, false, matrix, distance,
                                               TKVREntity::kNearestSide));
    EXPECT_FALSE(orphan.FindNearestHangerLocation(AcGePoint3d(), AcGeVector3d::kZAxis, false, matrix, offsets,
                                                  distance));
    EXPECT_FALSE(orphan.GetVisibleEdges(edges, nullptr, true));
    EXPECT_FALSE(orphan.GetElevations(top, bottom, AcGeVector3d::kZAxis, AcGePoint3d()));
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(bottom, 0.0);
    EXPECT_DOUBLE_EQ(distance, 7.0);
    // An axis of no length gives no direction to build a plane from, even though this duct does
    // have an owner.
    m_round->m_strAxis = L"0 0 0";
    EXPECT_FALSE(m_round->GetTapCuttingPlane(plane, AcGePoint3d(), AcGeVector3d::kXAxis));
    EXPECT_FALSE(m_round->GetSectionPlane(AcGeVector3d::kYAxis, plane));
    EXPECT_TRUE(edges.isEmpty());
}

TEST_F(GeomRoundQueriesTest, VisibleEdgesAreTheRingsAndTheFourSurfaceLines)
{
    AcArray<AcGeLineSeg3d> rings;
    ASSERT_TRUE(m_round->GetVisibleEdges(rings, nullptr, false));
    // Each ring is a closed run of 36 segments starting at -Y: segment 35 ends where segment 0
    // starts, and segment 36 begins ring 2.
    ASSERT_EQ(rings.length(), 72);
    ExpectPointNear(rings[0].startPoint(), AcGePoint3d(0, -2, 0));
    ExpectPointNear(rings[35].endPoint(), AcGePoint3d(0, -2, 0));
    ExpectPointNear(rings[36].startPoint(), AcGePoint3d(10, -2, 0));

    AcArray<AcGeLineSeg3d> lines;
    ASSERT_TRUE(m_round->GetVisibleEdges(lines, nullptr, true));
    // The four surface lines sit between the rings, at 36 to 39, which moves ring 2 to 40 to 75.
    // Code that reads these edges by index depends on this order.
    ASSERT_EQ(lines.length(), 76);
    ExpectPointNear(lines[36].startPoint(), AcGePoint3d(0, 0, 2));
    ExpectPointNear(lines[36].endPoint(), AcGePoint3d(10, 0, 2));
    ExpectPointNear(lines[39].startPoint(), AcGePoint3d(0, 2, 0));

    // Reaching back to a plane: the lines start on it, the rings stay; the offset of end 2 is left out.
    m_round->m_strOffset = L"1";
    // The plane lies 5 in front of end 1 and square to the duct, so the four lines are drawn back
    // to x = -5 while ring 1 stays at 0.
    const AcGePlane back(AcGePoint3d(-5, 0, 0), AcGeVector3d::kXAxis);
    AcArray<AcGeLineSeg3d> reaching;
    ASSERT_TRUE(m_round->GetVisibleEdges(reaching, &back, true));
    for (int i = 36; i < 40; ++i)
        EXPECT_NEAR(reaching[i].startPoint().x, -5.0, 1e-9);
    EXPECT_NEAR(reaching[0].startPoint().x, 0.0, 1e-9);
    ExpectPointNear(reaching[40].startPoint(), AcGePoint3d(10, -2, 0));
}

TEST_F(GeomRoundQueriesTest, ExtendedBodiesReachThePlaneAndBeyondTheEnds)
{
    m_round->m_strOffset = L"1";
    AModeler::Body body;
    ASSERT_TRUE(m_round->GetExtendedGeometry(&body, AcGePlane(AcGePoint3d(-5, 0, 0), AcGeVector3d::kXAxis)));
    AModeler::Point3d low;
    AModeler::Point3d high;
    body.boundingBox(low, high);
    EXPECT_NEAR(low.x, -5.0, 1e-6);
    // Reaching the plane lengthens the body at end 1; end 2 stays at the duct's own length.
    EXPECT_NEAR(high.x, 10.0, 1e-6);
    // Ring 2 carries the offset: the hull reaches z = 3 at end 2.
    EXPECT_NEAR(high.z, 3.0, 1e-6);

    AModeler::Body first;
    AModeler::Body second;
    ASSERT_TRUE(m_round->GetExtendedGeometryEnds(&first, &second));
    first.boundingBox(low, high);
    // Each body is 1000 long and starts 0.00001 inside the duct, so it overlaps the duct instead
    // of just touching it: 0.00001 - 1000 = -999.99999 here, and 10 - 0.00001 = 9.99999 for the
    // second.
    EXPECT_NEAR(low.x, -999.99999, 1e-6);
    EXPECT_NEAR(high.x, 0.00001, 1e-6);
    // The first body continues end 1, which carries no offset, so it rises to the radius of 2. The
    // second continues end 2 and rises to 2 + 1 = 3.
    EXPECT_NEAR(high.z, 2.0, 1e-6);
    second.boundingBox(low, high);
    EXPECT_NEAR(low.x, 9.99999, 1e-6);
    EXPECT_NEAR(high.x, 1009.99999, 1e-6);
    EXPECT_NEAR(high.z, 3.0, 1e-6);
}

TEST_F(GeomRoundQueriesTest, OpeningSectionPlanesAndElevations)
{
    // One end is marked open, so one plane is expected, facing out of the duct at end 1.
    m_round->m_strOpenEnd1 = L"1";
    AcArray<AcGePlane> planes;
    ASSERT_TRUE(m_round->GetOpeningPlanes(planes));
    ASSERT_EQ(planes.length(), 1);
    EXPECT_TRUE(planes[0].isOn(AcGePoint3d::kOrigin));
    ExpectVectorNear(planes[0].normal(), -AcGeVector3d::kXAxis);

    AcGePlane section;
    // A section plane has to contain the axis. A normal along Y allows that, whereas one along X
    // would cut straight across the duct and is refused.
    ASSERT_TRUE(m_round->GetSectionPlane(AcGeVector3d::kYAxis, section));
    EXPECT_TRUE(section.isOn(AcGePoint3d::kOrigin));
    ExpectVectorNear(section.normal(), AcGeVector3d::kYAxis);
    EXPECT_FALSE(m_round->GetSectionPlane(AcGeVector3d::kXAxis, section));
    // The request that succeeded above is refused once the part bears this name.
    m_part->m_strPart = L"HET Tap";
    EXPECT_FALSE(m_round->GetSectionPlane(AcGeVector3d::kYAxis, section));

    double top = 0.0;
    double bottom = 0.0;
    // The move puts the centre line at z = 100, and the radius of 2 on either side gives 102 and
    // 98.
    SetTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100)));
    ASSERT_TRUE(m_round->GetElevations(top, bottom, AcGeVector3d::kZAxis, AcGePoint3d(4, 7, 0)));
    EXPECT_DOUBLE_EQ(top, 102.0);
    EXPECT_DOUBLE_EQ(bottom, 98.0);
}

// A tap direction along the duct has no part across it: no cutting plane, and the caller's plane is left as
// it was. An end cap cuts along the duct all the same.
TEST_F(GeomRoundQueriesTest, NoTapCuttingPlaneAlongTheDuct)
{
    // A plane unlike any the query would give for this duct, so a write to it would show.
    const AcGePlane untouched(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 1));
    for (const AcGeMatrix3d& xform : PartTurns())
    {
        SetTransform(xform);
        const AcGeVector3d along = xform * AcGeVector3d(10, 0, 0);
        // On a turned part, rounding can leave a tiny component across the duct, and scaling by
        // 1e6 enlarges it. The test for "along" therefore has to be relative to the direction's
        // length. The zero vector has no direction at all and must be refused too.
        for (const AcGeVector3d& direction : {along, -along, along * 1e6, AcGeVector3d()})
        {
            AcGePlane plane = untouched;
            EXPECT_FALSE(m_round->GetTapCuttingPlane(plane, xform * AcGePoint3d(4, 0, 3), direction));
            EXPECT_TRUE(plane.pointOnPlane().isEqualTo(untouched.pointOnPlane()));
            EXPECT_TRUE(plane.normal().isEqualTo(untouched.normal()));
        }
    }
    SetTransform(AcGeMatrix3d::kIdentity);
    m_part->m_strPart = L"Round End Cap";
    AcGePlane cap;
    ASSERT_TRUE(m_round->GetTapCuttingPlane(cap, AcGePoint3d(10, 0, 0), AcGeVector3d::kXAxis));
    EXPECT_TRUE(cap.isOn(AcGePoint3d(9.999, 0, 0)));
    AcGePlane none = untouched;
    // The cap ignores which way the tap points relative to the duct, but it still needs a
    // direction.
    EXPECT_FALSE(m_round->GetTapCuttingPlane(none, AcGePoint3d(10, 0, 0), AcGeVector3d()));
}

// A plane along a turned duct meets no generator: the body reaching to it is the duct itself, and the
// surface lines reaching back to it start where they are.
TEST_F(GeomRoundQueriesTest, PlaneAlongATurnedDuctExtendsNothing)
{
    for (const AcGeMatrix3d& xform : PartTurns())
    {
        SetTransform(xform);
        AModeler::Body own;
        // A plane square to the duct through the start of end 1 adds nothing, so this body's box
        // is the reference for the duct on its own.
        ASSERT_TRUE(m_round->GetExtendedGeometry(
            &own, AcGePlane(xform * AcGePoint3d::kOrigin, xform * AcGeVector3d::kXAxis)));
        AModeler::Point3d low;
        AModeler::Point3d high;
        own.boundingBox(low, high);
        AcArray<AcGeLineSeg3d> plain;
        ASSERT_TRUE(m_round->GetVisibleEdges(plain, nullptr, true));
        for (const AcGeVector3d& across : {AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0.6, 0.8)})
        {
            // With a radius of 2, these distances put the plane clear of the duct on one side,
            // through its axis, touching its surface and far off on the other side.
            for (const double offset : {-7.0, 0.0, 2.0, 35.0})
            {
                // After the turn, the plane's normal may be square to the axis only to within
                // rounding. An intersection computed from that remainder would lie far away, and
                // the box and line checks below would show it.
                const AcGePlane along(xform * AcGePoint3d(3, 0, 0) + (xform * across) * offset,
                                      xform * across);
                AModeler::Body body;
                ASSERT_TRUE(m_round->GetExtendedGeometry(&body, along));
                ExpectBox(body, AcGePoint3d(low.x, low.y, low.z), AcGePoint3d(high.x, high.y, high.z));
                AcArray<AcGeLineSeg3d> edges;
                ASSERT_TRUE(m_round->GetVisibleEdges(edges, &along, true));
                ASSERT_EQ(edges.length(), plain.length());
                // Indices 36 to 39 are the surface lines between the two rings, the edges a plane
                // can lengthen.
                for (int i = 36; i < 40; ++i)
                    ExpectPointNear(edges[i].startPoint(), plain[i].startPoint(), 1e-9);
            }
        }
    }
}

// A duct of the other unit system, 2 inches in radius and 10 long in its own units: the bodies that continue
// it beyond its ends have its true radius in the drawing, and still reach 1000 drawing units out.
TEST_F(PartInOtherUnitsTest, EndBodiesHaveTheDuctsSizeInTheDrawing)
{
    // For a part in millimetres placed in a drawing in inches, the radius text is 2 * 25.4 = 50.8
    // and the radius expected in the drawing is 2.
    for (const OtherUnits& c : kOtherUnits)
    {
        SCOPED_TRACE(c.name);
        auto* round = Place<GeomRound>(c);
        // Sizes are stated in inches and written in the part's units, as a user would type them;
        // std::to_wstring gives six decimals.
        const auto text = [&](double inches)
        { return CString(std::to_wstring(inches * c.partPerInch).c_str()); };
        round->m_strAxis = text(10) + L" 0 0";
        round->m_strRadius1 = text(2);
        round->m_strRadius2 = text(2);
        const double s = c.drawingPerInch;
        AModeler::Body first;
        AModeler::Body second;
        ASSERT_TRUE(round->GetExtendedGeometryEnds(&first, &second));
        // Two scales meet in these boxes. The length of 1000 is in drawing units and is not
        // scaled, while the overlap of 1e-5 is in part units and is converted by s / partPerInch.
        // The tolerance grows with the drawing's unit.
        ExpectBox(first, AcGePoint3d(-1000 + 1e-5 * s / c.partPerInch, -2 * s, -2 * s),
                  AcGePoint3d(1e-5 * s / c.partPerInch, 2 * s, 2 * s), 1e-6 * s);
        ExpectBox(second, AcGePoint3d(10 * s - 1e-5 * s / c.partPerInch, -2 * s, -2 * s),
                  AcGePoint3d(10 * s + 1000 - 1e-5 * s / c.partPerInch, 2 * s, 2 * s), 1e-6 * s);
    }
}
