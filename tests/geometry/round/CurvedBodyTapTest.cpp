// Taps on the captured body of the round, pipe and flat-oval fittings without a tap search of their own: the
// upper and lower methods find the body's upper and lower side wherever the part stands; the other methods
// find no place on them.
#include "geometry/flatoval/GeomFlatOvalElbowSquare.h"
#include "geometry/round/GeomPipeElbowRadius.h"
#include "geometry/round/GeomRoundAngle.h"
#include "geometry/round/GeomRoundElbowAngle.h"
#include "geometry/round/GeomRoundElbowRadius.h"

#include "RoundTestSupport.h"

#include <functional>
#include <memory>
#include <numbers>
#include <string>

namespace
{
// Couples a label for failure messages with a factory. Each call of make must return a new
// geometry, since the test hands the bare pointer to a part through AddGeometry and never deletes
// it.
struct CurvedFitting
{
    const char* name;
    std::function<GeomBase*()> make;
};

// Both radius elbow rows of the table come from here, so they share all dimensions and differ in
// m_strGored alone.
GeomRoundElbowRadius* RadiusElbow(const wchar_t* gored)
{
    auto* g = new GeomRoundElbowRadius();
    g->m_strThroatRadius = L"6";
    g->m_strAngle = L"60";
    g->m_strDiameter1 = g->m_strDiameter2 = L"12";
    g->m_strExtension1 = g->m_strExtension2 = L"4";
    g->m_strGored = gored;
    g->m_strSegments = L"5";
    return g;
}

// The lambdas run when make is called, not when the table is built, so each pairing of fitting and
// placement gets its own fresh geometry.
const CurvedFitting kFittings[] = {
    {"smooth radius elbow", [] { return RadiusElbow(L""); }},
    {"gored radius elbow", [] { return RadiusElbow(L"1"); }},
    {"mitred angle elbow",
     []
     {
         auto* g = new GeomRoundElbowAngle();
         g->m_strAngle = L"45";
         g->m_strDiameter = L"8";
         g->m_strExtension1 = g->m_strExtension2 = L"3";
         return g;
     }},
    {"pipe elbow", [] { return new GeomPipeElbowRadius(); }},
    {"angle-cut round piece",
     []
     {
         auto* g = new GeomRoundAngle();
         // At radius 5 the cuts shift the rim by at most 5 * tan 20 = 1.8 and 5 * tan 30 = 2.9, so
         // on a length of 20 they do not meet.
         g->m_strAxis = L"20 0 0";
         g->m_strRadius1 = g->m_strRadius2 = L"5";
         g->m_strAngle1 = L"20";
         g->m_strAngle2 = L"-30";
         return g;
     }},
    {"flat-oval square elbow",
     []
     {
         auto* g = new GeomFlatOvalElbowSquare();
         g->m_strRadius1 = g->m_strRadius2 = L"3";
         g->m_strWidth1 = g->m_strWidth2 = L"14";
         g->m_strExtension1 = g->m_strExtension2 = L"2";
         return g;
     }},
};

class CurvedBodyTap : public FittingTest
{
};
} // namespace

// However the part is turned, tilted, rolled or moved, the upper (lower) tap lies on the body's surface, its
// X axis points out of the body upwards (downwards) and nothing of the body lies above (below) it.
TEST_F(CurvedBodyTap, UpperAndLowerTapsLieOnTheBodysUpperAndLowerSide)
{
    const double degree = std::numbers::pi / 180;
    // So far out, a tap that lost the part's translation would miss the body by tens of thousands
    // of units.
    const AcGeMatrix3d moved = AcGeMatrix3d::translation(AcGeVector3d(-40000, 25000, 30));
    // In a matrix product the right factor acts first: the rolled part turns about X before Z, and
    // the last one is turned over before it is moved.
    const struct
    {
        const char* name;
        AcGeMatrix3d xform;
    } placements[] = {
        {"level", AcGeMatrix3d::kIdentity},
        {"turned 30 about Z", AcGeMatrix3d::rotation(30 * degree, AcGeVector3d::kZAxis)},
        {"standing: turned 90 about X", AcGeMatrix3d::rotation(90 * degree, AcGeVector3d::kXAxis)},
        {"tilted 60 about Y", AcGeMatrix3d::rotation(60 * degree, AcGeVector3d::kYAxis)},
        {"rolled 30", AcGeMatrix3d::rotation(30 * degree, AcGeVector3d::kZAxis) *
                          AcGeMatrix3d::rotation(30 * degree, AcGeVector3d::kXAxis)},
        {"turned over and moved far", moved * AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis)},
    };
    for (const CurvedFitting& fitting : kFittings)
        for (const auto& placement : placements)
        {
            const std::unique_ptr<TKVREntity> part(new TKVREntity());
            GeomBase* geometry = fitting.make();
            part->AddGeometry(geometry);
            // The placement has to be set before the body is fetched, because the box, the pick
            // and the tap are all compared in the placed position.
            part->m_rawXform = placement.xform;
            const AModeler::Body* body = geometry->GetCachedBody();
            ASSERT_NE(body, nullptr) << fitting.name;
            AModeler::Point3d lo, hi;
            body->boundingBox(lo, hi);
            const AcGePoint3d low = lo.toAcGe(), high = hi.toAcGe();
            // No two points of the body are farther apart than the box diagonal, which makes it
            // the scale for the pick, the tolerance and the march below.
            const double size = low.distanceTo(high);
            const AcGePoint3d centre = low + (high - low) / 2;
            for (const bool upper : {true, false})
            {
                SCOPED_TRACE(std::string(fitting.name) + ", " + placement.name +
                             (upper ? ", upper" : ", lower"));
                const AcGeVector3d away = upper ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
                // The pick stands a whole diagonal above or below the centre, clear of the box,
                // and a little to the side: for a size of 40 the offset is (4, 2, 40) or (4, 2,
                // -40).
                const AcGePoint3d pick = centre + AcGeVector3d(0.1 * size, 0.05 * size, 0) + away * size;
                AcGeMatrix3d frame;
                double distance = 0.0;
                ASSERT_TRUE(geometry->FindNearestTapLocation(
                    pick, AcGeVector3d::kZAxis, false, frame, distance,
                    upper ? TKVREntity::kUpperSide : TKVREntity::kLowerSide));
                AcGePoint3d origin;
                AcGeVector3d x, y, z;
                frame.getCoordSystem(origin, x, y, z);
                const AModeler::Point3d at(origin);
                // Neither outside nor inside leaves the surface itself.
                EXPECT_NE(body->contains(at), AModeler::kPointOutside) << origin.x << ' ' << origin.y;
                EXPECT_NE(body->contains(at), AModeler::kPointInside) << origin.x << ' ' << origin.y;
                // 0.2 lets the X axis lean up to about 78 degrees from the vertical, since the
                // surface may slope at the tap.
                EXPECT_GT(x.normal().dotProduct(away), 0.2);
                EXPECT_NEAR(distance, pick.distanceTo(origin), 1e-9 * size);
                // Starts at 1% because the tap itself is on the surface, and ends a whole diagonal
                // off, where nothing of the body can be.
                for (int k = 1; k <= 100; ++k)
                    ASSERT_EQ(body->contains(AModeler::Point3d(origin + away * (size * k / 100.0))),
                              AModeler::kPointOutside)
                        << "the body lies beyond the tap, " << k << "% of its size off";
            }
            // The other methods find no place on these bodies.
            for (const auto method :
                 {TKVREntity::kByFlowAndAngle, TKVREntity::kCircumferenceAtStation, TKVREntity::kNearestSide})
            {
                AcGeMatrix3d frame;
                double distance = 0.0;
                EXPECT_FALSE(geometry->FindNearestTapLocation(
                    centre + AcGeVector3d(0, 0, size), AcGeVector3d::kZAxis, false, frame, distance, method))
                    << fitting.name << ", method " << int(method);
            }
        }
}
