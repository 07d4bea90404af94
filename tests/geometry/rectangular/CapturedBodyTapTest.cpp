// Taps on the captured body of the rectangular fittings without a tap search of their own: a part moved, or
// moved and turned about Z, answers every tap method with the unmoved answer carried along; a part tilted,
// rolled or turned over still finds its upper and lower sides; an outlet opening takes no tap.
#include "geometry/rectangular/GeomBoxAngle.h"
#include "geometry/rectangular/GeomBoxOffsetRadius.h"
#include "geometry/rectangular/GeomBoxOffsetRectangular.h"
#include "geometry/rectangular/GeomBoxOffsetZ.h"
#include "geometry/rectangular/GeomBoxPants.h"
#include "geometry/rectangular/GeomBoxParker.h"
#include "geometry/rectangular/GeomBoxSquareCross.h"
#include "geometry/rectangular/GeomBoxSquareTee.h"
#include "geometry/rectangular/GeomBoxToFlatOval.h"
#include "geometry/rectangular/GeomBoxToRound.h"
#include "geometry/rectangular/GeomBoxTransition.h"
#include "geometry/rectangular/GeomBoxWyeBranch2.h"
#include "modeler/AModeler.h"

#include "FittingTestSupport.h"

#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One fitting with one set of texts, as a fresh geometry each time.
struct FittingCase
{
    const char* name;
    std::function<GeomBase*()> make;
};

GeomBoxAngle* Angle(const wchar_t* startAngle, const wchar_t* endAngle, const wchar_t* tilt,
                    const wchar_t* offsetZ)
{
    auto* g = new GeomBoxAngle();
    g->m_strAxis = L"10 0 0";
    g->m_strStartWidth = L"4";
    g->m_strStartDepth = L"2";
    g->m_strEndWidth = L"3";
    g->m_strEndDepth = L"2.5";
    g->m_strStartAngle = startAngle;
    g->m_strEndAngle = endAngle;
    g->m_strEndTilt = tilt;
    g->m_strEndOffsetY = L"0.5";
    g->m_strEndOffsetZ = offsetZ;
    return g;
}

GeomBoxTransition* Transition(const wchar_t* endWidth, const wchar_t* endDepth, const wchar_t* offsetY,
                              const wchar_t* offsetZ)
{
    auto* g = new GeomBoxTransition();
    g->m_strLength = L"10";
    g->m_strStartWidth = L"6";
    g->m_strStartDepth = L"4";
    g->m_strEndWidth = endWidth;
    g->m_strEndDepth = endDepth;
    g->m_strEndOffsetY = offsetY;
    g->m_strEndOffsetZ = offsetZ;
    return g;
}

GeomBoxOffsetRadius* OffsetRadius(const wchar_t* offset, const wchar_t* rise)
{
    auto* g = new GeomBoxOffsetRadius();
    g->m_strInletWidth = L"4";
    g->m_strOutletWidth = L"3";
    g->m_strInletDepth = g->m_strOutletDepth = L"2";
    g->m_strLength = L"12";
    g->m_strOffset = offset;
    g->m_strOutletRise = rise;
    return g;
}

GeomBoxToRound* ToRound(const wchar_t* radius, const wchar_t* offsetY, const wchar_t* turn)
{
    auto* g = new GeomBoxToRound();
    g->m_strLength = L"10";
    g->m_strWidth = L"6";
    g->m_strDepth = L"4";
    g->m_strRadius = radius;
    g->m_strOffsetY = offsetY;
    g->m_strTurnAngle = turn;
    return g;
}

GeomBoxToFlatOval* ToFlatOval(const wchar_t* radius, const wchar_t* ovalWidth, const wchar_t* offsetZ)
{
    auto* g = new GeomBoxToFlatOval();
    g->m_strLength = L"10";
    g->m_strWidth = L"6";
    g->m_strDepth = L"4";
    g->m_strRadius = radius;
    g->m_strOvalWidth = ovalWidth;
    g->m_strOffsetZ = offsetZ;
    return g;
}

GeomBoxWyeBranch2* Wye(const wchar_t* width, const wchar_t* angle1, const wchar_t* angle2)
{
    auto* g = new GeomBoxWyeBranch2();
    g->m_strWidth = width;
    g->m_strDepth = L"12";
    g->m_strBranch1Start = g->m_strBranch2Start = L"2";
    g->m_strBranch1Width = g->m_strBranch2Width = L"6";
    g->m_strBranch1Radius = g->m_strBranch2Radius = L"4";
    g->m_strBranch1Angle = angle1;
    g->m_strBranch2Angle = angle2;
    g->m_strBranch1Length = g->m_strBranch2Length = L"4";
    return g;
}

GeomBoxWyeBranch2* SquareWye()
{
    auto* g = new GeomBoxWyeBranch2();
    g->m_strWidth = g->m_strDepth = L"12";
    g->m_strBranch1Start = g->m_strBranch2Start = L"6";
    g->m_strBranch1Width = g->m_strBranch2Width = L"10";
    g->m_strBranch1Radius = g->m_strBranch2Radius = L"8";
    g->m_strBranch1Length = g->m_strBranch2Length = L"4";
    return g;
}

GeomBoxOffsetZ* OffsetZ(const wchar_t* outletWidth, const wchar_t* rise)
{
    auto* g = new GeomBoxOffsetZ();
    g->m_strInletWidth = L"16";
    g->m_strOutletWidth = outletWidth;
    g->m_strDepth = L"12";
    g->m_strInletLength = g->m_strOutletLength = L"12";
    g->m_strLength = L"48";
    g->m_strRise = rise;
    return g;
}

GeomBoxSquareTee* SquareTee(const wchar_t* plusWidth, const wchar_t* minusLength)
{
    auto* g = new GeomBoxSquareTee();
    g->m_strWidth = L"3";
    g->m_strDepth = L"2";
    g->m_strPlusStart = L"1";
    g->m_strMinusStart = L"2";
    g->m_strPlusWidth = plusWidth;
    g->m_strMinusWidth = L"1.5";
    g->m_strPlusLength = L"2";
    g->m_strMinusLength = minusLength;
    return g;
}

// The main 10 wide and 6 deep, a branch 4 wide each side reaching 5 beyond its walls.
GeomBoxSquareCross* SquareCross()
{
    auto* g = new GeomBoxSquareCross();
    g->m_strDepth = L"6";
    g->m_strWidth = L"10";
    g->m_strMainLength = L"8";
    g->m_strBranchWidth = L"4";
    g->m_strBranchLength = L"5";
    return g;
}

// A main as wide and deep as its branches are long, the branches narrower than it is deep.
GeomBoxSquareTee* WideTee()
{
    auto* g = new GeomBoxSquareTee();
    g->m_strWidth = L"16";
    g->m_strDepth = L"10";
    g->m_strPlusStart = g->m_strMinusStart = L"6";
    g->m_strPlusWidth = g->m_strMinusWidth = L"6";
    g->m_strPlusLength = g->m_strMinusLength = L"6";
    return g;
}

GeomBoxOffsetRectangular* Offset(const wchar_t* outletWidth, const wchar_t* constantWidth)
{
    auto* g = new GeomBoxOffsetRectangular();
    g->m_strInletWidth = L"16";
    g->m_strOutletWidth = outletWidth;
    g->m_strDepth = L"12";
    g->m_strInletLength = g->m_strOutletLength = L"12";
    g->m_strLength = L"48";
    g->m_strRise = L"24";
    g->m_strConstantWidth = constantWidth;
    return g;
}

GeomBoxParker* RaisedParker()
{
    auto* g = new GeomBoxParker();
    g->m_strWidth = L"16";
    g->m_strOutletWidth = L"12";
    g->m_strInletDepth = g->m_strOutletDepth = L"10";
    g->m_strLength = L"12";
    g->m_strOutletRise = L"4";
    return g;
}

GeomBoxPants* Pants(const wchar_t* plusRise, const wchar_t* crotch)
{
    auto* g = new GeomBoxPants();
    g->m_strWidth = L"4";
    g->m_strDepth = L"2";
    g->m_strInletLength = L"2";
    g->m_strPlusWidth = L"2.5";
    g->m_strMinusWidth = L"2";
    g->m_strPlusLength = g->m_strMinusLength = L"1.5";
    g->m_strPlusRise = plusRise;
    g->m_strMinusRise = L"1";
    g->m_strLength = L"8";
    g->m_strCrotch = crotch;
    return g;
}

const std::vector<FittingCase>& Fittings()
{
    static const std::vector<FittingCase> cases = {
        {"angle piece", [] { return Angle(L"10", L"-15", L"7", L"0.3"); }},
        {"angle piece, small angles", [] { return Angle(L"0.5", L"0.25", L"0.1", L"0"); }},
        {"transition", [] { return Transition(L"3", L"2", L"1", L"0.5"); }},
        {"transition, reducing", [] { return Transition(L"0.5", L"0.25", L"-2", L"0"); }},
        {"radius offset", [] { return OffsetRadius(L"3", L"0"); }},
        {"radius offset with a rise", [] { return OffsetRadius(L"1", L"1.5"); }},
        {"rectangular to round", [] { return ToRound(L"2", L"0", L"0"); }},
        {"rectangular to round, offset and turned", [] { return ToRound(L"1.5", L"1", L"20"); }},
        {"rectangular to flat oval", [] { return ToFlatOval(L"1.5", L"5", L"0"); }},
        {"rectangular to flat oval, offset", [] { return ToFlatOval(L"1", L"3", L"0.75"); }},
        {"two-branch wye", [] { return Wye(L"10", L"45", L"45"); }},
        {"two-branch wye, uneven", [] { return Wye(L"16", L"30", L"60"); }},
        // Its heels meet at a crotch whose two corners lie 1e-8 apart: merged or not as a move rounds them.
        {"two-branch wye, square branches", [] { return SquareWye(); }},
        {"Z offset", [] { return OffsetZ(L"16", L"24"); }},
        {"Z offset, reducing", [] { return OffsetZ(L"10", L"8"); }},
        {"square tee", [] { return SquareTee(L"1", L"1"); }},
        {"square tee, short branch", [] { return SquareTee(L"2", L"0.25"); }},
        {"square cross", [] { return SquareCross(); }},
        {"offset", [] { return Offset(L"16", L"1"); }},
        {"offset, reducing", [] { return Offset(L"12", L"0"); }},
        {"pants", [] { return Pants(L"1", L"1"); }},
        {"pants, deep crotch", [] { return Pants(L"0.5", L"5"); }},
        {"quarter-round side outlet", [] { return new GeomBoxParker(); }},
        {"quarter-round side outlet, narrower and raised", [] { return RaisedParker(); }},
    };
    return cases;
}

// A part holding one fitting, placed by the transform.
struct PlacedFitting
{
    PlacedFitting(const FittingCase& fitting, const AcGeMatrix3d& xform)
    {
        geometry = fitting.make();
        part->AddGeometry(geometry);
        part->m_rawXform = xform;
    }
    std::unique_ptr<TKVREntity> part{new TKVREntity()};
    GeomBase* geometry = nullptr;
};

struct Tap
{
    bool found = false;
    AcGeMatrix3d frame;
    double distance = 0.0;
};

Tap TapOn(const GeomBase& geometry, const AcGePoint3d& pick, const AcGeVector3d& viewDir,
          TKVREntity::NearestTapMethod method)
{
    Tap tap;
    tap.found = geometry.FindNearestTapLocation(pick, viewDir, false, tap.frame, tap.distance, method);
    return tap;
}

std::string Text(const AcGePoint3d& p)
{
    std::ostringstream out;
    out << '(' << p.x << ' ' << p.y << ' ' << p.z << ')';
    return out.str();
}

std::string Text(const AcGeVector3d& v)
{
    return Text(AcGePoint3d::kOrigin + v);
}

// Where the two frames differ (origin, X or Z axis beyond 1e-6), or empty.
std::string Difference(const Tap& expected, const Tap& actual)
{
    if (expected.found != actual.found)
        return expected.found ? "found unmoved, not moved" : "found moved, not unmoved";
    if (!expected.found)
        return {};
    AcGeTol tol;
    tol.setEqualPoint(1e-6);
    tol.setEqualVector(1e-6);
    AcGePoint3d o0, o1;
    AcGeVector3d x0, y0, z0, x1, y1, z1;
    expected.frame.getCoordSystem(o0, x0, y0, z0);
    actual.frame.getCoordSystem(o1, x1, y1, z1);
    if (!o0.isEqualTo(o1, tol))
        return "origin " + Text(o1) + " for " + Text(o0);
    if (!x0.isEqualTo(x1, tol))
        return "X axis " + Text(x1) + " for " + Text(x0);
    if (!z0.isEqualTo(z1, tol))
        return "Z axis " + Text(z1) + " for " + Text(z0);
    if (std::fabs(expected.distance - actual.distance) > 1e-6)
        return "distance " + std::to_string(actual.distance) + " for " + std::to_string(expected.distance);
    return {};
}

// Picks over the part's extent: from above, looking down; from the side and above, looking across; and from
// ahead and from the side at mid height. Some lie on the middle of the extent: on a symmetric part's plane of
// symmetry, as near one face as its mirror image.
struct Pick
{
    AcGePoint3d point;
    AcGeVector3d viewDir;
};

std::vector<Pick> PicksOver(const GeomBase& geometry)
{
    AModeler::Point3d lo, hi;
    geometry.GetCachedBody()->boundingBox(lo, hi);
    const auto at = [&](double u, double v, double w)
    { return AcGePoint3d(lo.x + (hi.x - lo.x) * u, lo.y + (hi.y - lo.y) * v, lo.z + (hi.z - lo.z) * w); };
    const AcGeVector3d slanted = AcGeVector3d(0.3, -1, -0.4).normal();
    return {{at(0.13, 0.21, 1) + AcGeVector3d(0, 0, 3), -AcGeVector3d::kZAxis},
            {at(0.87, 0.5, 1) + AcGeVector3d(0, 0, 3), -AcGeVector3d::kZAxis},
            {at(0.52, 0.91, 1) + AcGeVector3d(0, 0, 3), -AcGeVector3d::kZAxis},
            {at(0.87, 0.21, 0.5) - slanted * 20.0, slanted},
            {at(0.13, 0.91, 0.5) - slanted * 20.0, slanted},
            {at(1, 0.5, 0.25) + AcGeVector3d(20, 0, 0), -AcGeVector3d::kXAxis},
            {at(0.5, 0, 0.52) - AcGeVector3d(0, 20, 0), AcGeVector3d::kYAxis},
            {at(0.5, 0.5, 0.5) + AcGeVector3d(0.1, 1, 0.05) * at(0, 0, 0).distanceTo(at(1, 1, 1)),
             AcGeVector3d::kYAxis}};
}

class CapturedBodyTap : public FittingTest
{
};
} // namespace

// A part moved far, or moved and turned about Z, answers each tap method with the unmoved part's answer
// carried by the same move: same point, same axes, same distance.
TEST_F(CapturedBodyTap, MovedPartCarriesItsAnswers)
{
    const double pi = std::numbers::pi;
    const AcGeMatrix3d moves[] = {
        AcGeMatrix3d::translation(AcGeVector3d(2500, -4000, 300)),
        AcGeMatrix3d::translation(AcGeVector3d(-50, 20, 5)) *
            AcGeMatrix3d::rotation(pi / 3, AcGeVector3d::kZAxis),
        AcGeMatrix3d::translation(AcGeVector3d(700, 90, -12)) *
            AcGeMatrix3d::rotation(1.1, AcGeVector3d::kZAxis),
        AcGeMatrix3d::rotation(pi, AcGeVector3d::kZAxis),
        // Far from the origin, where the rounding of coordinates tilts a face's normal by about 1e-12.
        AcGeMatrix3d::translation(AcGeVector3d(-60000, 80000, 0)) *
            AcGeMatrix3d::rotation(0.75 * pi, AcGeVector3d::kZAxis),
    };
    const TKVREntity::NearestTapMethod methods[] = {
        TKVREntity::kByFlowAndAngle, TKVREntity::kCircumferenceAtStation, TKVREntity::kNearestSide,
        TKVREntity::kUpperSide, TKVREntity::kLowerSide};
    for (const FittingCase& fitting : Fittings())
    {
        const PlacedFitting unmoved(fitting, AcGeMatrix3d::kIdentity);
        ASSERT_NE(unmoved.geometry->GetCachedBody(), nullptr) << fitting.name;
        const std::vector<Pick> picks = PicksOver(*unmoved.geometry);
        std::vector<Tap> expected;
        for (const Pick& pick : picks)
            for (const auto method : methods)
                expected.push_back(TapOn(*unmoved.geometry, pick.point, pick.viewDir, method));
        for (const AcGeMatrix3d& move : moves)
        {
            const PlacedFitting moved(fitting, move);
            int differing = 0;
            std::string first;
            size_t k = 0;
            for (const Pick& pick : picks)
                for (const auto method : methods)
                {
                    Tap carried = expected[k++];
                    carried.frame = move * carried.frame;
                    const std::string difference = Difference(
                        carried, TapOn(*moved.geometry, move * pick.point, move * pick.viewDir, method));
                    if (difference.empty())
                        continue;
                    if (differing++ == 0)
                        first = "method " + std::to_string(method) + " at " + Text(pick.point) + ": " +
                                difference;
                }
            EXPECT_EQ(differing, 0) << fitting.name << " moved to " << Text(move * AcGePoint3d::kOrigin)
                                    << "; first: " << first;
        }
    }
}

// A part tilted about X or Y, turned about Z, turned over or moved far has upper and lower taps: each on the
// body, its X axis along the outward normal of a face most nearly facing the way asked, nothing of the body
// beyond it (a tee tilted steeply has its branch's top partly under its main). The angle piece's top is
// warped (none of its triangles faces straight up even when level): its triangles face up together, each
// within a few degrees of the face as a whole.
TEST_F(CapturedBodyTap, TiltedPartFindsItsUpperAndLowerSides)
{
    const double pi = std::numbers::pi;
    const AcGeMatrix3d moved = AcGeMatrix3d::translation(AcGeVector3d(120, -75, 33));
    const struct
    {
        const char* name;
        AcGeMatrix3d xform;
    } placements[] = {
        {"level", AcGeMatrix3d::kIdentity},
        {"tilted 30 degrees about X", moved * AcGeMatrix3d::rotation(pi / 6, AcGeVector3d::kXAxis)},
        {"tilted 45 degrees about Y", moved * AcGeMatrix3d::rotation(pi / 4, AcGeVector3d::kYAxis)},
        {"tilted 60 degrees about Y", moved * AcGeMatrix3d::rotation(pi / 3, AcGeVector3d::kYAxis)},
        {"turned about Z", moved * AcGeMatrix3d::rotation(pi / 3, AcGeVector3d::kZAxis)},
        {"rolled and pitched", moved * AcGeMatrix3d::rotation(0.3, AcGeVector3d::kYAxis) *
                                   AcGeMatrix3d::rotation(1.2, AcGeVector3d::kXAxis)},
        {"turned over", moved * AcGeMatrix3d::rotation(pi, AcGeVector3d::kXAxis)},
        {"moved far", AcGeMatrix3d::translation(AcGeVector3d(-30000, 45000, 1200))},
    };
    const struct
    {
        FittingCase fitting;
        // How far (radians) a tap's face may lie from the body face it belongs to.
        double facetSpread;
        // False where the body is lumps run into each other (the two-branch wye's branches into its main):
        // a face most nearly facing the way asked may run inside another lump, where the tap goes to the
        // next face on the body's outside, and the containment test finds body on either side of such a
        // face. There the tap is only asked to lie on the body facing that way.
        bool oneLump = true;
    } fittings[] = {
        {{"square tee", [] { return SquareTee(L"1", L"1"); }}, 1e-6},
        {{"square tee, wide and deep", WideTee}, 1e-6},
        {{"pants", [] { return Pants(L"1", L"1"); }}, 1e-6},
        {{"Z offset", [] { return OffsetZ(L"10", L"8"); }}, 1e-6},
        {{"two-branch wye", [] { return Wye(L"10", L"45", L"45"); }}, 1e-6, false},
        {{"transition", [] { return Transition(L"3", L"2", L"1", L"0.5"); }}, 1e-6},
        {{"angle piece with a warped top", [] { return Angle(L"10", L"-15", L"7", L"0"); }}, 0.1},
    };
    for (const auto& [fitting, facetSpread, oneLump] : fittings)
    {
        for (const auto& placement : placements)
        {
            const PlacedFitting placed(fitting, placement.xform);
            const AModeler::Body& body = *placed.geometry->GetCachedBody();
            AModeler::Point3d lo, hi;
            body.boundingBox(lo, hi);
            const double size = lo.toAcGe().distanceTo(hi.toAcGe());
            // Over the middle of the extent, and off it a little as a pick by hand would be.
            for (const AcGeVector3d& off : {AcGeVector3d(), AcGeVector3d(0.1, 0.05, 0) * size})
                for (const bool upper : {true, false})
                {
                    SCOPED_TRACE(std::string(fitting.name) + ", " + placement.name +
                                 (upper ? ", upper" : ", lower") + ", off " + Text(off));
                    const AcGeVector3d wanted = upper ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
                    double nearest = pi;
                    for (int f = 0; f < body.faceCount(); ++f)
                        nearest = std::min(nearest, body.face(f)->normal().toAcGe().angleTo(wanted));
                    const AcGePoint3d pick =
                        AcGePoint3d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, hi.z + 50) + off;
                    const Tap tap = TapOn(*placed.geometry, pick, -AcGeVector3d::kZAxis,
                                          upper ? TKVREntity::kUpperSide : TKVREntity::kLowerSide);
                    ASSERT_TRUE(tap.found);
                    AcGePoint3d origin;
                    AcGeVector3d x, y, z;
                    tap.frame.getCoordSystem(origin, x, y, z);
                    if (oneLump)
                    {
                        EXPECT_NEAR(x.angleTo(wanted), nearest, facetSpread) << Text(x);
                    }
                    EXPECT_GT(x.normal().dotProduct(wanted), 0.2) << Text(x);
                    EXPECT_NE(body.contains(AModeler::Point3d(origin)), AModeler::kPointOutside)
                        << Text(origin);
                    EXPECT_NE(body.contains(AModeler::Point3d(origin)), AModeler::kPointInside)
                        << Text(origin);
                    // The body's actual top (bottom) there: nothing of it above (below) the tap (a wall
                    // that rises from the tap's edge straight up is beside it, not beyond).
                    int beyond = 0;
                    for (int k = 1; k <= 100 && beyond == 0 && oneLump; ++k)
                        if (body.contains(AModeler::Point3d(origin + wanted * (size * k / 100.0))) ==
                            AModeler::kPointInside)
                            beyond = k;
                    EXPECT_EQ(beyond, 0) << "the body lies beyond the tap at " << Text(origin) << ", "
                                         << beyond << "% of its size off";
                }
        }
    }
}

// The quarter-round side-outlet fitting's throat-side wall runs around its outlet and doubles back along the
// outlet's top and bottom edges: the wall covers x 0 to 1 of the plane y = 0.5, the outlet x 1 to 2 is open.
// A pick over the outlet, however the part is placed, finds no tap inside the opening.
TEST_F(CapturedBodyTap, OutletOpeningTakesNoTap)
{
    for (const AcGeMatrix3d& xform : {AcGeMatrix3d::kIdentity, TurnedPart()})
    {
        const PlacedFitting placed({"quarter-round side outlet", [] { return new GeomBoxParker(); }}, xform);
        for (const double x : {1.2, 1.5, 1.8})
            for (const double z : {-0.3, 0.0, 0.4})
            {
                const Tap tap = TapOn(*placed.geometry, xform * AcGePoint3d(x, 5, z),
                                      xform * -AcGeVector3d::kYAxis, TKVREntity::kNearestSide);
                ASSERT_TRUE(tap.found);
                const AcGePoint3d local = xform.inverse() * (tap.frame * AcGePoint3d::kOrigin);
                const bool inOpening = std::fabs(local.y - 0.5) < 1e-6 && local.x > 1 + 1e-6 &&
                                       local.x < 2 - 1e-6 && std::fabs(local.z) < 0.5 - 1e-6;
                EXPECT_FALSE(inOpening) << "pick at " << x << ", " << z << " lands at " << Text(local);
            }
    }
}

// A pick on a symmetric part's plane of symmetry is as near one heel of a wye as the other, and as near
// either triangle a heel's face is cut into: wherever the part stands (which moves the rounding that decides
// whether the crotch's two corners, 1e-8 apart, are merged), the tie goes the same way.
TEST_F(CapturedBodyTap, TiesOnAPlaneOfSymmetryGoTheSameWayWhereverThePartStands)
{
    const FittingCase wye{"two-branch wye, square branches", [] { return SquareWye(); }};
    const PlacedFitting unmoved(wye, AcGeMatrix3d::kIdentity);
    // Looking back along the inlet at the crotch (6 + 8 sqrt 2 along) from 3 ahead of it.
    std::vector<Pick> picks;
    for (const double z : {-3.0, 0.0, 3.0})
        picks.push_back({AcGePoint3d(6 + 8 * std::numbers::sqrt2 + 3, 0, z), -AcGeVector3d::kXAxis});
    std::vector<Tap> expected;
    for (const Pick& pick : picks)
        expected.push_back(TapOn(*unmoved.geometry, pick.point, pick.viewDir, TKVREntity::kNearestSide));
    for (const double turn : {0.0, 1.0, std::numbers::pi / 2, 2.5})
        for (const double along : {0.0, 137.25, -981.5, 12345.0})
        {
            const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(along, -0.37 * along, 3)) *
                                      AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis);
            const PlacedFitting moved(wye, move);
            for (size_t k = 0; k < picks.size(); ++k)
            {
                Tap carried = expected[k];
                carried.frame = move * carried.frame;
                EXPECT_EQ(Difference(carried, TapOn(*moved.geometry, move * picks[k].point,
                                                    move * picks[k].viewDir, TKVREntity::kNearestSide)),
                          "")
                    << "turned " << turn << ", moved " << along << ", pick at " << Text(picks[k].point);
            }
        }
}

// A part turned any way (stood on end, rolled a quarter, tilted) answers the taps by flow, at a station and
// on the nearest side with the unturned part's place and X axis carried: a face seen edge-on (a branch's side
// seen from above once the part stands upright) gives its point at the part's own depth along the view, and
// that place lies on the body.
TEST_F(CapturedBodyTap, TurnedPartCarriesItsTapPlace)
{
    const double pi = std::numbers::pi;
    const AcGeMatrix3d moved = AcGeMatrix3d::translation(AcGeVector3d(40, -25, 16));
    const AcGeMatrix3d turns[] = {
        moved * AcGeMatrix3d::rotation(pi / 2, AcGeVector3d::kXAxis),
        moved * AcGeMatrix3d::rotation(-pi / 2, AcGeVector3d::kXAxis),
        moved * AcGeMatrix3d::rotation(pi / 2, AcGeVector3d::kYAxis),
        moved * AcGeMatrix3d::rotation(pi / 3, AcGeVector3d::kYAxis),
        moved * AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3)),
    };
    for (const FittingCase& fitting : Fittings())
    {
        const PlacedFitting unturned(fitting, AcGeMatrix3d::kIdentity);
        const std::vector<Pick> picks = PicksOver(*unturned.geometry);
        for (const AcGeMatrix3d& turn : turns)
        {
            const PlacedFitting turned(fitting, turn);
            const AModeler::Body& body = *turned.geometry->GetCachedBody();
            for (const Pick& pick : picks)
                for (const auto method : {TKVREntity::kByFlowAndAngle, TKVREntity::kCircumferenceAtStation,
                                          TKVREntity::kNearestSide})
                {
                    SCOPED_TRACE(std::string(fitting.name) + ", method " + std::to_string(method) +
                                 ", pick " + Text(pick.point) + " along " + Text(pick.viewDir) +
                                 ", turned to Z " + Text(turn * AcGeVector3d::kZAxis));
                    const Tap expected = TapOn(*unturned.geometry, pick.point, pick.viewDir, method);
                    const Tap actual =
                        TapOn(*turned.geometry, turn * pick.point, turn * pick.viewDir, method);
                    ASSERT_EQ(expected.found, actual.found);
                    if (!actual.found)
                        continue;
                    const AcGePoint3d carried = turn * (expected.frame * AcGePoint3d::kOrigin);
                    const AcGePoint3d place = actual.frame * AcGePoint3d::kOrigin;
                    EXPECT_LT(place.distanceTo(carried), 1e-6) << Text(place) << " for " << Text(carried);
                    const AcGeVector3d carriedX = (turn * (expected.frame * AcGeVector3d::kXAxis)).normal();
                    EXPECT_LT(((actual.frame * AcGeVector3d::kXAxis).normal() - carriedX).length(), 1e-6);
                    const AModeler::PointInBodyLocation where = body.contains(AModeler::Point3d(place));
                    EXPECT_TRUE(where != AModeler::kPointOutside && where != AModeler::kPointInside)
                        << Text(place);
                }
        }
    }
}
