// Hangers and taps on straight rectangular, round and flat-oval pieces laid every way: sloped, rolled about
// their axes, turned about Z and over, in either unit system (the part's transform carrying the scale). The
// hanger's frame is a level unit frame with world Z up, across the piece; its rods reach the piece's
// underside straight below the hanger's ends, never inside the piece and never short of it; a round band
// reaches the duct's top, bottom and sides. The upper and lower taps of a round duct lie on its world top and
// bottom; every tap frame is a unit frame.
#include "geometry/rectangular/GeomBox.h"
#include "geometry/round/GeomRound.h"
#include "geometry/flatoval/GeomFlatOval.h"

#include "rectangular/FittingTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace
{
constexpr double kPi = std::numbers::pi;

// A straight piece's section in its local (y, z): how far out a point lies, 1 on the surface, less inside.
using Level = std::function<double(double, double)>;
// The same for a piece at a local point (a tapered piece's section changes along it).
using LocalLevel = std::function<double(const AcGePoint3d&)>;

struct Laying
{
    double slope;
    double roll;
    double turn;
    bool over;
    double scale;
};

std::vector<Laying> Layings()
{
    std::vector<Laying> layings;
    for (const double scale : {1.0, 25.4, 1 / 25.4})
        for (const double slope : {0.0, 30.0, 45.0})
            for (const double roll : {0.0, 30.0, 60.0, 90.0})
                for (const bool over : {false, true})
                    layings.push_back({slope, roll, scale == 1.0 ? 70.0 : 0.0, over, scale});
    return layings;
}

AcGeMatrix3d Transform(const Laying& l)
{
    const double deg = kPi / 180;
    AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(12, -7, 3)) *
                     AcGeMatrix3d::rotation(l.turn * deg, AcGeVector3d::kZAxis) *
                     AcGeMatrix3d::rotation(-l.slope * deg, AcGeVector3d::kYAxis) *
                     AcGeMatrix3d::rotation(l.roll * deg, AcGeVector3d::kXAxis) *
                     AcGeMatrix3d::scaling(l.scale);
    if (l.over)
        m = m * AcGeMatrix3d::rotation(kPi, AcGeVector3d::kXAxis);
    return m;
}

class StraightHangerTest : public FittingTest
{
protected:
    // A prism's level: a local point slid along the lengthwise direction (local generator) into the local
    // section plane normal to normal, and measured there on the section axes.
    static LocalLevel PrismLevel(const Level& level, const AcGeVector3d& generator,
                                 const AcGeVector3d& normal, const AcGeVector3d& sectionY,
                                 const AcGeVector3d& sectionZ)
    {
        return [=](const AcGePoint3d& local)
        {
            const AcGeVector3d q = local - AcGePoint3d::kOrigin;
            const AcGeVector3d slid = q - generator * (q.dotProduct(normal) / generator.dotProduct(normal));
            return level(slid.dotProduct(sectionY), slid.dotProduct(sectionZ));
        };
    }

    void ExpectHangersReachTheUnderside(const GeomBase& piece, const AcGePoint3d& at, const Level& level,
                                        bool band, const AcGeVector3d& generator = AcGeVector3d::kXAxis,
                                        const AcGeVector3d& sectionY = AcGeVector3d::kYAxis,
                                        const AcGeVector3d& sectionZ = AcGeVector3d::kZAxis)
    {
        ExpectHangersReachTheUnderside(piece, at,
                                       PrismLevel(level, generator, AcGeVector3d::kXAxis, sectionY, sectionZ),
                                       band, generator);
    }

    // Hangs the piece from above the local point at, laid every way, and checks the frame and the rods.
    void ExpectHangersReachTheUnderside(const GeomBase& piece, const AcGePoint3d& at, const LocalLevel& level,
                                        bool band, const AcGeVector3d& generator)
    {
        const AcGeVector3d up = AcGeVector3d::kZAxis;
        for (const Laying& l : Layings())
        {
            SCOPED_TRACE(::testing::Message()
                         << "slope " << l.slope << ", roll " << l.roll << ", turn " << l.turn
                         << (l.over ? ", turned over" : "") << ", scale " << l.scale);
            SetTransform(Transform(l));
            const AcGePoint3d point = m_part->m_rawXform * at;
            AcGeMatrix3d frame;
            AcArray<AcGeVector3d> offsets;
            double distance = 0.0;
            ASSERT_TRUE(piece.FindNearestHangerLocation(point + up * (5 * l.scale), up, false, frame, offsets,
                                                        distance));
            AcGePoint3d origin;
            AcGeVector3d x, y, z;
            frame.getCoordSystem(origin, x, y, z);
            const double tol = 1e-9 * l.scale;
            ExpectPointNear(origin, point, tol * 10);
            const AcGeVector3d axis = (m_part->m_rawXform * generator).normal();
            EXPECT_NEAR(x.length(), 1.0, 1e-12);
            EXPECT_NEAR(x.z, 0.0, 1e-12);
            EXPECT_NEAR(x.dotProduct(axis), 0.0, 1e-12);
            ExpectVectorNear(z, up, 1e-12);
            ExpectVectorNear(y, up.crossProduct(x), 1e-12);
            const auto levelAt = [&](const AcGePoint3d& p)
            { return level(m_part->m_rawXform.inverse() * p); };
            if (band)
            {
                ASSERT_EQ(offsets.length(), 3);
                const double b = offsets[0].z;
                const double h = offsets[1].x;
                EXPECT_NEAR(offsets[2].x, -h, 1e-12);
                for (const AcGePoint3d& p : {point + z * b, point - z * b, point + x * h, point - x * h})
                    EXPECT_NEAR(levelAt(p), 1.0, 1e-9);
                continue;
            }
            // The rods on either side (the first on the +X side), both down to the bar.
            ASSERT_EQ(offsets.length(), 2);
            const double right = offsets[0].x;
            const double left = -offsets[1].x;
            const double b = -offsets[0].z;
            EXPECT_NEAR(offsets[1].z, -b, 1e-12);
            // Neither the rods nor the bar pass inside the piece; the bar and each rod touch it.
            double bar = 1e300;
            double rods[2] = {1e300, 1e300};
            const int steps = 2000;
            for (int i = 0; i <= steps; ++i)
            {
                const double t = -1.0 + 2.0 * i / steps;
                const double onBar =
                    levelAt(point + x * ((right - left) / 2 + (right + left) / 2 * t) - z * b);
                const double onRods[2] = {levelAt(point + x * right + z * (b * t)),
                                          levelAt(point - x * left + z * (b * t))};
                EXPECT_GE(onBar, 1.0 - 1e-9);
                bar = std::min(bar, onBar);
                for (int r = 0; r < 2; ++r)
                {
                    EXPECT_GE(onRods[r], 1.0 - 1e-9);
                    rods[r] = std::min(rods[r], onRods[r]);
                }
            }
            EXPECT_NEAR(bar, 1.0, 5e-3);
            EXPECT_NEAR(rods[0], 1.0, 5e-3);
            EXPECT_NEAR(rods[1], 1.0, 5e-3);
        }
        SetTransform(AcGeMatrix3d::kIdentity);
    }
};

double FlatOvalLevel(double width, double radius, double y, double z)
{
    const double half = width / 2 - radius;
    return std::hypot(std::max(0.0, std::fabs(y) - half), z) / radius;
}
} // namespace

TEST_F(StraightHangerTest, RectangularRodsReachTheUndersideLaidEveryWay)
{
    auto* box = Add(new GeomBox());
    box->m_strAxis = L"10 0 0";
    box->m_strStartWidth = box->m_strEndWidth = L"3";
    box->m_strStartDepth = box->m_strEndDepth = L"1.5";
    ExpectHangersReachTheUnderside(
        *box, AcGePoint3d(5, 0, 0),
        [](double y, double z) { return std::max(std::fabs(y) / 1.5, std::fabs(z) / 0.75); }, false);
}

// A tapered duct's sides and top and bottom close in along it: cut obliquely by the hanger's upright plane on
// a sloped run, its section's corners lie at the sizes of their own places along the duct, which the rods
// stand beside and the bar reaches under.
TEST_F(StraightHangerTest, TaperedRectangularRodsReachTheUndersideLaidEveryWay)
{
    auto* box = Add(new GeomBox());
    box->m_strAxis = L"10 0 0";
    box->m_strStartWidth = L"3";
    box->m_strEndWidth = L"2";
    box->m_strStartDepth = L"1.5";
    box->m_strEndDepth = L"2.5";
    ExpectHangersReachTheUnderside(
        *box, AcGePoint3d(5, 0, 0),
        [](const AcGePoint3d& p)
        {
            const double halfWidth = (3 - p.x / 10) / 2;
            const double halfDepth = (1.5 + p.x / 10) / 2;
            return std::max(std::fabs(p.y) / halfWidth, std::fabs(p.z) / halfDepth);
        },
        false, AcGeVector3d::kXAxis);
}

TEST_F(StraightHangerTest, RoundBandReachesTheDuctLaidEveryWay)
{
    auto* round = Add(new GeomRound());
    round->m_strAxis = L"10 0 0";
    round->m_strRadius1 = round->m_strRadius2 = L"2";
    ExpectHangersReachTheUnderside(
        *round, AcGePoint3d(5, 0, 0), [](double y, double z) { return std::hypot(y, z) / 2; }, true);
}

TEST_F(StraightHangerTest, FlatOvalRodsReachTheUndersideLaidEveryWay)
{
    auto* oval = Add(new GeomFlatOval());
    oval->m_strDirection = L"10 0 0";
    oval->m_strWidth1 = oval->m_strWidth2 = L"4";
    oval->m_strRadius1 = oval->m_strRadius2 = L"0.75";
    ExpectHangersReachTheUnderside(
        *oval, AcGePoint3d(5, 0, 0), [](double y, double z) { return FlatOvalLevel(4, 0.75, y, z); }, false);
}

// On a sloped piece the hanger's vertical plane cuts the piece obliquely, reaching along it by the section's
// half height above the centre line times the slope's tangent. Picked anywhere, beyond the ends too, the
// hanger stands at the nearest point where that cut lies on the piece, so that its bar meets the underside
// rather than passing under an end; a level piece keeps the nearest point of its centre line.
TEST_F(StraightHangerTest, FlatOvalHangerOnASlopeStaysWhereItsCutLiesOnThePiece)
{
    auto* oval = Add(new GeomFlatOval());
    oval->m_strDirection = L"10 0 0";
    oval->m_strWidth1 = oval->m_strWidth2 = L"4";
    oval->m_strRadius1 = oval->m_strRadius2 = L"0.75";
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    for (const double scale : {1.0, 25.4})
        for (const double slope : {0.0, 30.0, 60.0})
            for (const auto& [roll, halfHeight] : {std::pair{0.0, 0.75}, std::pair{90.0, 2.0}})
            {
                SCOPED_TRACE(::testing::Message()
                             << "slope " << slope << ", roll " << roll << ", scale " << scale);
                SetTransform(Transform({slope, roll, 70.0, false, scale}));
                const double reach = halfHeight * std::tan(slope * kPi / 180);
                for (const double x : {-3.0, 0.0, 0.5, 2.0, 5.0, 8.5, 10.0, 13.0})
                {
                    AcGeMatrix3d frame;
                    AcArray<AcGeVector3d> offsets;
                    double distance = 0.0;
                    const AcGePoint3d pick = m_part->m_rawXform * AcGePoint3d(x, 0, 0) + up * (5 * scale);
                    ASSERT_TRUE(oval->FindNearestHangerLocation(pick, up, false, frame, offsets, distance));
                    const AcGePoint3d station =
                        m_part->m_rawXform * AcGePoint3d(std::clamp(x, reach, 10 - reach), 0, 0);
                    ExpectPointNear(frame * AcGePoint3d::kOrigin, station, 1e-9 * scale);
                    EXPECT_NEAR(distance, station.distanceTo(pick), 1e-9 * scale);
                    // The bar's middle touches the underside on the piece.
                    const AcGePoint3d under = frame * AcGePoint3d(0, 0, offsets[0].z);
                    const double along = (m_part->m_rawXform.inverse() * under).x;
                    EXPECT_GE(along, -1e-9);
                    EXPECT_LE(along, 10 + 1e-9);
                }
            }
    SetTransform(AcGeMatrix3d::kIdentity);
}

// The second end offset along the up or the side vector: the hanger stands on the centre line from the
// origin to the offset end, its rods outside the slanting piece, and the taps and elevations follow it.
TEST_F(StraightHangerTest, FlatOvalWithAnOffsetEndFollowsItsCentreLine)
{
    auto* oval = Add(new GeomFlatOval());
    oval->m_strDirection = L"10 0 0";
    oval->m_strWidth1 = oval->m_strWidth2 = L"2";
    oval->m_strRadius1 = oval->m_strRadius2 = L"0.5";
    const struct
    {
        const wchar_t* up;
        const wchar_t* side;
        AcGeVector3d offset;
    } cases[] = {{L"3", L"0", {0, 3, 0}}, {L"-2", L"1", {0, -2, 1}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset.y << ", " << c.offset.z);
        oval->m_strUpOffset = c.up;
        oval->m_strSideOffset = c.side;
        const AcGeVector3d generator = AcGeVector3d(10, 0, 0) + c.offset;
        const AcGePoint3d middle = AcGePoint3d::kOrigin + generator / 2;
        const Level level = [](double y, double z) { return FlatOvalLevel(2, 0.5, y, z); };
        ExpectHangersReachTheUnderside(*oval, middle, level, false, generator);
        const LocalLevel prism =
            PrismLevel(level, generator, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
        // Nearest-line taps picked around the middle section lie on the surface there.
        for (const AcGeVector3d& from :
             {AcGeVector3d(0, 5, 0), AcGeVector3d(0, -5, 0), AcGeVector3d(0, 0, 5)})
        {
            AcGeMatrix3d tap;
            double distance = 0.0;
            ASSERT_TRUE(oval->FindNearestTapLocation(middle + from, -from.normal(), false, tap, distance,
                                                     TKVREntity::kNearestSide));
            EXPECT_NEAR(prism(m_part->m_rawXform.inverse() * (tap * AcGePoint3d::kOrigin)), 1.0, 1e-9);
            ASSERT_TRUE(oval->FindNearestTapLocation(middle + from, -from.normal(), false, tap, distance,
                                                     TKVREntity::kCircumferenceAtStation));
            EXPECT_NEAR(prism(m_part->m_rawXform.inverse() * (tap * AcGePoint3d::kOrigin)), 1.0, 1e-9);
        }
        double top = 0.0;
        double bottom = 0.0;
        ASSERT_TRUE(oval->GetElevations(top, bottom, AcGeVector3d::kZAxis, middle));
        EXPECT_NEAR(top, middle.z + 0.5, 1e-9);
        EXPECT_NEAR(bottom, middle.z - 0.5, 1e-9);
    }
}

// A round duct's upper and lower taps lie on its world top and bottom line however it is rolled and sloped,
// its elevations are that top's and bottom's over the picked point, and every tap frame it answers is a unit
// frame, in either unit system.
TEST_F(StraightHangerTest, RoundTapsFindTheWorldTopAndAnswerUnitFrames)
{
    auto* round = Add(new GeomRound());
    round->m_strAxis = L"10 0 0";
    round->m_strRadius1 = round->m_strRadius2 = L"2";
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    for (const Laying& l : Layings())
    {
        SCOPED_TRACE(::testing::Message() << "slope " << l.slope << ", roll " << l.roll << ", turn " << l.turn
                                          << (l.over ? ", turned over" : "") << ", scale " << l.scale);
        SetTransform(Transform(l));
        const AcGePoint3d centre = m_part->m_rawXform * AcGePoint3d(5, 0, 0);
        const AcGeVector3d axis = (m_part->m_rawXform * AcGeVector3d::kXAxis).normal();
        const AcGeVector3d top = (up - axis * up.dotProduct(axis)).normal();
        for (const auto& [method, side] :
             {std::pair{TKVREntity::kUpperSide, 1.0}, std::pair{TKVREntity::kLowerSide, -1.0}})
        {
            AcGeMatrix3d tap;
            double distance = 0.0;
            ASSERT_TRUE(round->FindNearestTapLocation(centre + up * (9 * l.scale), -up, false, tap, distance,
                                                      method));
            AcGePoint3d origin;
            AcGeVector3d x, y, z;
            tap.getCoordSystem(origin, x, y, z);
            const AcGeVector3d out = origin - centre;
            const AcGeVector3d across = out - axis * out.dotProduct(axis);
            EXPECT_NEAR(across.length(), 2 * l.scale, 1e-9 * l.scale);
            ExpectVectorNear(across.normal(), top * side, 1e-9);
            ExpectVectorNear(x, top * side, 1e-9);
        }
        // Over the centre the vertical meets the body r / cos(slope) above and below the axis.
        double high = 0.0;
        double low = 0.0;
        ASSERT_TRUE(round->GetElevations(high, low, -up, centre + up * (9 * l.scale)));
        const double reach = 2 * l.scale / std::cos(l.slope * kPi / 180);
        EXPECT_NEAR(high, centre.z + reach, 1e-9 * l.scale);
        EXPECT_NEAR(low, centre.z - reach, 1e-9 * l.scale);
        for (const TKVREntity::NearestTapMethod method :
             {TKVREntity::kByFlowAndAngle, TKVREntity::kCircumferenceAtStation, TKVREntity::kNearestSide})
        {
            AcGeMatrix3d tap;
            double distance = 0.0;
            ASSERT_TRUE(round->FindNearestTapLocation(centre + up * (9 * l.scale), -up, false, tap, distance,
                                                      method));
            AcGePoint3d origin;
            AcGeVector3d x, y, z;
            tap.getCoordSystem(origin, x, y, z);
            EXPECT_NEAR(x.length(), 1.0, 1e-12) << method;
            EXPECT_NEAR(y.length(), 1.0, 1e-12) << method;
            EXPECT_NEAR(z.length(), 1.0, 1e-12) << method;
        }
    }
}
