// GeomHelper's joint symbols: the flange or seam profile of a catalogue joint drawn around a connector's
// opening, as 2D profiles where the opening's edges are seen edge-on and as 3D ribbons, frames or rings
// otherwise. Invalid input draws nothing and reports nothing.
#include "geometry/GeomHelper.h"

#include "formula/Parameter.h"
#include "settings/JointDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/FaceHelper.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiEdgeData.h"
#include "gi/AcGiGeometry.h"
#include "part/TKVREntity.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <vector>

namespace
{
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Rings around round and flat-oval openings: one point every 10 degrees; a flat oval is two half rings of
// 19 points each (0 to 180 degrees) joined by its straight sides.
constexpr double kRingStep = 10.0 * kRadiansPerDegree;
constexpr int kRoundRingPoints = 36;
constexpr int kHalfRingPoints = 19;
constexpr int kFlatOvalRingPoints = 2 * kHalfRingPoints;
// Ring points whose line along the axis is shown on a sleeve: the quarter points of a round ring, the ends
// and middles of a flat oval's half rings.
constexpr std::array<int, 4> kRoundAxialLines = {0, 9, 18, 27};
constexpr std::array<int, 6> kFlatOvalAxialLines = {0, 9, 18, 19, 28, 37};

constexpr unsigned char kHidden = 0;
constexpr unsigned char kVisible = 1;

// One joint profile in the part's units; angles in degrees. A leg of length 0 ends the profile.
struct Profile
{
    double L1 = 0.0;
    double A1 = 90.0;
    double L2 = 0.0;
    double A2 = 90.0;
    double L3 = 0.0;
    double A3 = 90.0;
    double L4 = 0.0;
};

// The record's lengths converted from its unit system into the part's (by 25.4); angles stay.
Profile ProfileOf(const JointDetails& joint, int partUnits)
{
    Profile profile{joint.m_dOffset, joint.m_dAngle1, joint.m_dLeg1, joint.m_dAngle2,
                    joint.m_dLeg2,   joint.m_dAngle3, joint.m_dLeg3};
    const auto from = static_cast<TKVRDrawingSettings::UnitSystem>(joint.m_uiUnitSystem);
    const auto to = static_cast<TKVRDrawingSettings::UnitSystem>(partUnits);
    for (double* length : {&profile.L1, &profile.L2, &profile.L3, &profile.L4})
        TKVRDrawingSettings::ConvertDistance(*length, from, to);
    return profile;
}

// The points of one profile: P0 = base + offsetDir·L1; the first leg outward·L2 turned by (90 − A1)°
// about the axis; when L3 ≠ 0 the second leg secondDir·L3 turned by (180 − A2 − A1)°; when L4 ≠ 0 as well
// the third leg −outward·L4 turned by (270 − A3 − A2 − A1)°. Every turn is right-handed about the axis,
// so with all angles 90 the legs run out, along and back in. Answers the number of points (2 to 4).
int ProfileChain(const AcGePoint3d& base, const AcGeVector3d& offsetDir, const AcGeVector3d& outward,
                 const AcGeVector3d& secondDir, const AcGeVector3d& axis, const Profile& p,
                 AcGePoint3d chain[4])
{
    chain[0] = base + offsetDir * p.L1;
    chain[1] = chain[0] + (outward * p.L2).rotateBy((90.0 - p.A1) * kRadiansPerDegree, axis);
    if (p.L3 == 0.0)
        return 2;
    chain[2] = chain[1] + (secondDir * p.L3).rotateBy((180.0 - p.A2 - p.A1) * kRadiansPerDegree, axis);
    if (p.L4 == 0.0)
        return 3;
    chain[3] = chain[2] - (outward * p.L4).rotateBy((270.0 - p.A3 - p.A2 - p.A1) * kRadiansPerDegree, axis);
    return 4;
}

AcGiGeometry* RawGeometry(AcGiCommonDraw* draw)
{
    return draw == nullptr ? nullptr : draw->rawGeometry();
}

// A shell without face or vertex data, normals left to the host; visibility, when given, one byte per edge.
void DrawRawShell(AcGiGeometry& geometry, const std::vector<AcGePoint3d>& points, const AcArray<int>& faces,
                  const AcArray<unsigned char>* visibility)
{
    AcGiEdgeData edges;
    if (visibility != nullptr)
        edges.setVisibility(visibility->asArrayPtr());
    geometry.shell(static_cast<Adesk::UInt32>(points.size()), points.data(),
                   static_cast<Adesk::UInt32>(faces.length()), faces.asArrayPtr(),
                   visibility != nullptr ? &edges : nullptr, nullptr, nullptr, nullptr, true);
}

// One flat face: the outline loop of n points from outlineStart and the hole loop of n points from
// holeStart.
void DrawRingFace(AcGiGeometry& geometry, const std::vector<AcGePoint3d>& points, int n, int outlineStart,
                  int holeStart)
{
    AcArray<int> faces;
    faces.append(n);
    for (int i = 0; i < n; ++i)
        faces.append(outlineStart + i);
    faces.append(-n);
    for (int i = 0; i < n; ++i)
        faces.append(holeStart + i);
    DrawRawShell(geometry, points, faces, nullptr);
}

// The joint around a round or flat-oval opening, record 1's profile at every ring point: edge[k] on the
// opening's rim, radial[k] the unit direction out of the rim there. The first leg is a flat ring (outer
// ring with the rim as hole); the second a sleeve of quadrilaterals between the outer ring and the sleeve
// ring, showing the ring edges and the axial lines at axialLines; the third a flat ring inside the sleeve.
template <std::size_t N>
void DrawRingJoint(AcGiGeometry& geometry, const std::vector<AcGePoint3d>& edge,
                   const std::vector<AcGeVector3d>& radial, const AcGeVector3d& out, const Profile& p,
                   const std::array<int, N>& axialLines)
{
    const int n = static_cast<int>(edge.size());
    // Points 0 to n-1 hold the inner ring (the rim, later the sleeve ring), n to 2n-1 the outer ring (later
    // the third leg's ring).
    std::vector<AcGePoint3d> points(2 * static_cast<std::size_t>(n));
    std::vector<AcGePoint3d> sleeve(edge.size());
    std::vector<AcGePoint3d> third(edge.size());
    for (int k = 0; k < n; ++k)
    {
        AcGePoint3d chain[4];
        ProfileChain(edge[k], -out, radial[k], -out, -radial[k].crossProduct(out), p, chain);
        points[k] = chain[0];
        points[n + k] = chain[1];
        sleeve[k] = chain[2];
        third[k] = chain[3];
    }
    DrawRingFace(geometry, points, n, n, 0);
    if (p.L3 == 0.0)
        return;

    std::copy(sleeve.begin(), sleeve.end(), points.begin());
    AcArray<int> faces;
    AcArray<unsigned char> visibility;
    faces.setLogicalLength(5 * n);
    visibility.setLogicalLength(4 * n);
    FaceHelper quads(faces, visibility);
    const auto axial = [&axialLines](int point)
    {
        for (int line : axialLines)
            if (line == point)
                return kVisible;
        return kHidden;
    };
    for (int i = 0; i < n; ++i)
    {
        const int next = (i + 1) % n;
        quads.addFace(i, kVisible, next, axial(next), n + next, kVisible, n + i, axial(i));
    }
    DrawRawShell(geometry, points, faces, &visibility);
    if (p.L4 == 0.0)
        return;

    std::copy(third.begin(), third.end(), points.begin() + n);
    DrawRingFace(geometry, points, n, 0, n);
}

// The four quadrilaterals of a rectangular frame between the inner ring 0-3 and the outer ring 4-7.
void DrawFrame(AcGiGeometry& geometry, const std::vector<AcGePoint3d>& points, unsigned char cornerLines)
{
    AcArray<int> faces;
    AcArray<unsigned char> visibility;
    faces.setLogicalLength(20);
    visibility.setLogicalLength(16);
    FaceHelper quads(faces, visibility);
    for (int i = 0; i < 4; ++i)
    {
        const int next = (i + 1) % 4;
        quads.addFace(4 + i, kVisible, 4 + next, cornerLines, next, kVisible, i, cornerLines);
    }
    DrawRawShell(geometry, points, faces, &visibility);
}
} // namespace

void GeomHelper::DrawJoint(AcGiCommonDraw* draw, const TKVREntity* part, const Connector::ConnectorType& type,
                           const Connector::ConnectorFlow& flow, const double& width, const double& height,
                           const AcGePoint3d& location, AcGeVector3d out, AcGeVector3d up,
                           const JointDetails* top, const JointDetails* bottom, const JointDetails* side1,
                           const JointDetails* side2, const AcGeVector3d& viewDir, const bool& /*planView*/,
                           const bool& hideOrShade)
{
    if (RawGeometry(draw) == nullptr || part == nullptr || top == nullptr || bottom == nullptr ||
        side1 == nullptr || side2 == nullptr)
        return;
    if (type != Connector::kRectangular && type != Connector::kRound && type != Connector::kFlatOval &&
        type != Connector::kPhenolic)
        return;
    if (!(width > 0.0) || !(height > 0.0) || out.isZeroLength() || up.isZeroLength())
        return;
    out.normalize();
    up.normalize();
    if (!out.isPerpendicularTo(up))
        return;
    const AcGeVector3d side = up.crossProduct(out).normal();

    const int units = part->GetUnitSystem();
    const Profile profiles[4] = {ProfileOf(*top, units), ProfileOf(*bottom, units), ProfileOf(*side1, units),
                                 ProfileOf(*side2, units)};
    if (profiles[0].L2 == 0.0 && profiles[1].L2 == 0.0 && profiles[2].L2 == 0.0 && profiles[3].L2 == 0.0)
        return;

    // An end cap's opening grows by its adjustments.
    double w = width;
    double h = height;
    if (part->m_strPart.Find(L"Cap") >= 0)
    {
        const Parameter* adjustA = part->GetParameterNamed(L"AADJ");
        const Parameter* adjustB = part->GetParameterNamed(L"BADJ");
        if (adjustA != nullptr && adjustB != nullptr)
        {
            w += adjustA->ValueAsDouble();
            h += adjustB->ValueAsDouble();
        }
    }

    const AcGePoint3d& p = location;
    const bool in = flow == Connector::kIn;
    // 2D only in wireframe plan and elevation views (looking along world Z or Y), and only where two
    // opposite edges of the opening are seen edge-on; looking straight down into the opening shows nothing.
    if (!hideOrShade &&
        (viewDir.isParallelTo(AcGeVector3d::kYAxis) || viewDir.isParallelTo(AcGeVector3d::kZAxis)))
    {
        const AcGeMatrix3d toWorld = part->WcsXform();
        const AcGeVector3d worldOut = AcGeVector3d(out).transformBy(toWorld).normal();
        const AcGeVector3d worldSide = AcGeVector3d(side).transformBy(toWorld).normal();
        const AcGeVector3d worldUp = AcGeVector3d(up).transformBy(toWorld).normal();
        if (viewDir.isParallelTo(worldSide))
        {
            const Profile& t = profiles[0];
            const Profile& b = profiles[1];
            DrawConnectorEdge2D(draw, p + up * (h / 2.0), -out, up, -side, t.L1, t.A1, t.L2, t.A2, t.L3, t.A3,
                                t.L4);
            DrawConnectorEdge2D(draw, p - up * (h / 2.0), -out, -up, side, b.L1, b.A1, b.L2, b.A2, b.L3, b.A3,
                                b.L4);
            if (top->m_bTransverseLine && bottom->m_bTransverseLine)
                DrawConnectorTransverseLine(draw, p, -out, up, -side, t.L1, t.A1, t.L2, t.A2, t.L3, t.A3,
                                            t.L4, h);
            return;
        }
        if (viewDir.isParallelTo(worldUp))
        {
            // Flow In puts record 3 on the -side edge, any other flow on the +side edge.
            const double toSide3 = in ? -1.0 : 1.0;
            const Profile& s3 = profiles[2];
            const Profile& s4 = profiles[3];
            DrawConnectorEdge2D(draw, p + side * (toSide3 * w / 2.0), -out, side * toSide3, up * toSide3,
                                s3.L1, s3.A1, s3.L2, s3.A2, s3.L3, s3.A3, s3.L4);
            DrawConnectorEdge2D(draw, p - side * (toSide3 * w / 2.0), -out, side * -toSide3, up * -toSide3,
                                s4.L1, s4.A1, s4.L2, s4.A2, s4.L3, s4.A3, s4.L4);
            // The line's profiles turn about -up whatever the flow.
            if (side1->m_bTransverseLine && side2->m_bTransverseLine)
                DrawConnectorTransverseLine(draw, p, -out, side, -up, s3.L1, s3.A1, s3.L2, s3.A2, s3.L3,
                                            s3.A3, s3.L4, w);
            return;
        }
        if (viewDir.isParallelTo(worldOut) && viewDir.isParallelTo(AcGeVector3d::kZAxis))
            return;
    }

    const Profile& r = profiles[0];
    AcGiGeometry& geometry = *RawGeometry(draw);
    switch (type)
    {
    case Connector::kRectangular:
    case Connector::kPhenolic:
    {
        if (top->m_strName == side1->m_strName && bottom->m_strName == side2->m_strName &&
            top->m_strName == bottom->m_strName && top->m_bAllAround)
        {
            DrawConnectorEdgeAllAround3D(draw, p, out, side, up, r.L1, r.A1, r.L2, r.A2, r.L3, r.A3, r.L4, w,
                                         h);
            return;
        }
        const Profile& t = profiles[0];
        const Profile& b = profiles[1];
        const Profile& s3 = profiles[2];
        const Profile& s4 = profiles[3];
        const AcGeVector3d halfW = side * (w / 2.0);
        const AcGeVector3d halfH = up * (h / 2.0);
        DrawConnectorEdge3D(draw, p + halfH + halfW, out, up, -side, t.L1, t.A1, t.L2, t.A2, t.L3, t.A3, t.L4,
                            w);
        DrawConnectorEdge3D(draw, p - halfH - halfW, out, -up, side, b.L1, b.A1, b.L2, b.A2, b.L3, b.A3, b.L4,
                            w);
        // Flow In puts record 3 on the -side edge, any other flow on the +side edge; each side ribbon runs
        // from its own corner so that the four ribbons go round the opening in one sense.
        const double toSide3 = in ? -1.0 : 1.0;
        DrawConnectorEdge3D(draw, p + (halfW - halfH) * toSide3, out, side * toSide3, up * toSide3, s3.L1,
                            s3.A1, s3.L2, s3.A2, s3.L3, s3.A3, s3.L4, h);
        DrawConnectorEdge3D(draw, p - (halfW - halfH) * toSide3, out, side * -toSide3, up * -toSide3, s4.L1,
                            s4.A1, s4.L2, s4.A2, s4.L3, s4.A3, s4.L4, h);
        return;
    }
    case Connector::kRound:
    {
        std::vector<AcGePoint3d> edge(kRoundRingPoints);
        std::vector<AcGeVector3d> radial(kRoundRingPoints);
        for (int k = 0; k < kRoundRingPoints; ++k)
        {
            radial[k] = AcGeVector3d(up).rotateBy(k * kRingStep, out);
            edge[k] = p + radial[k] * (w / 2.0);
        }
        DrawRingJoint(geometry, edge, radial, out, r, kRoundAxialLines);
        return;
    }
    case Connector::kFlatOval:
    {
        // Half rings of radius h/2 about the centres of the two round ends, the first on the -side end
        // starting at up, the second on the +side end starting at -up.
        std::vector<AcGePoint3d> edge(kFlatOvalRingPoints);
        std::vector<AcGeVector3d> radial(kFlatOvalRingPoints);
        const AcGePoint3d centres[2] = {p + side * (h / 2.0 - w / 2.0), p + side * (w / 2.0 - h / 2.0)};
        const AcGeVector3d starts[2] = {up, -up};
        for (int k = 0; k < kFlatOvalRingPoints; ++k)
        {
            const int half = k / kHalfRingPoints;
            radial[k] = AcGeVector3d(starts[half]).rotateBy((k % kHalfRingPoints) * kRingStep, out);
            edge[k] = centres[half] + radial[k] * (h / 2.0);
        }
        DrawRingJoint(geometry, edge, radial, out, r, kFlatOvalAxialLines);
        return;
    }
    default:
        return;
    }
}

void GeomHelper::DrawConnectorEdge2D(AcGiCommonDraw* draw, const AcGePoint3d& base, const AcGeVector3d& along,
                                     const AcGeVector3d& outward, const AcGeVector3d& turnAxis,
                                     const double& L1, const double& A1, const double& L2, const double& A2,
                                     const double& L3, const double& A3, const double& L4)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    // Without a first leg there is no profile.
    if (geometry == nullptr || L2 == 0.0)
        return;
    AcGePoint3d chain[4];
    const int count =
        ProfileChain(base, along, outward, along, turnAxis, {L1, A1, L2, A2, L3, A3, L4}, chain);
    geometry->polyline(static_cast<Adesk::UInt32>(count), chain, nullptr, -1);
}

void GeomHelper::DrawConnectorEdge3D(AcGiCommonDraw* draw, const AcGePoint3d& base, const AcGeVector3d& along,
                                     const AcGeVector3d& outward, const AcGeVector3d& turnAxis,
                                     const double& L1, const double& A1, const double& L2, const double& A2,
                                     const double& L3, const double& A3, const double& L4,
                                     const double& edgeLength)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr || !(L2 > 0.0))
        return;
    // The ribbon's offset goes +L1 along the given direction and its second leg comes back against it,
    // each leg turning about the edge direction.
    const Profile profile{L1, A1, L2, A2, L3, A3, L4};
    AcGePoint3d start[4];
    AcGePoint3d end[4];
    const int count = ProfileChain(base, along, outward, -along, turnAxis, profile, start);
    ProfileChain(base + turnAxis * edgeLength, along, outward, -along, turnAxis, profile, end);
    // Points 2j and 2j+1: the j-th chain point at the start and at the end of the edge.
    std::vector<AcGePoint3d> points;
    for (int j = 0; j < count; ++j)
    {
        points.push_back(start[j]);
        points.push_back(end[j]);
    }
    const int legs = count - 1;
    AcArray<int> faces;
    AcArray<unsigned char> visibility;
    faces.setLogicalLength(5 * legs);
    visibility.setLogicalLength(4 * legs);
    FaceHelper strips(faces, visibility);
    for (int leg = 0; leg < legs; ++leg)
    {
        const int i = 2 * leg;
        strips.addFace(i, kVisible, i + 2, kVisible, i + 3, kVisible, i + 1, kVisible);
    }
    DrawRawShell(*geometry, points, faces, nullptr);
}

void GeomHelper::DrawConnectorEdgeAllAround3D(AcGiCommonDraw* draw, const AcGePoint3d& location,
                                              const AcGeVector3d& along, const AcGeVector3d& side,
                                              const AcGeVector3d& up, const double& L1, const double& A1,
                                              const double& L2, const double& A2, const double& L3,
                                              const double& A3, const double& L4, const double& width,
                                              const double& height)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr)
        return;
    // Corners in order round the opening: (+side, +up), (-side, +up), (-side, -up), (+side, -up). Each
    // corner's legs run diagonally out along both side and up and turn about ±side, as the top (+up) and
    // bottom (-up) ribbons do.
    const double signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const Profile profile{L1, A1, L2, A2, L3, A3, L4};
    std::vector<AcGePoint3d> points(8);
    AcGePoint3d sleeve[4];
    AcGePoint3d third[4];
    for (int k = 0; k < 4; ++k)
    {
        const double s = signs[k][0];
        const double u = signs[k][1];
        const AcGePoint3d corner = location + side * (s * width / 2.0) + up * (u * height / 2.0);
        AcGePoint3d chain[4];
        ProfileChain(corner, -along, side * s + up * u, -along, side * -u, profile, chain);
        points[k] = chain[0];
        points[4 + k] = chain[1];
        sleeve[k] = chain[2];
        third[k] = chain[3];
    }
    DrawFrame(*geometry, points, kHidden);
    if (L3 == 0.0)
        return;
    std::copy(sleeve, sleeve + 4, points.begin());
    DrawFrame(*geometry, points, kVisible);
    if (L4 == 0.0)
        return;
    std::copy(third, third + 4, points.begin() + 4);
    DrawFrame(*geometry, points, kHidden);
}

void GeomHelper::DrawConnectorTransverseLine(AcGiCommonDraw* draw, const AcGePoint3d& location,
                                             const AcGeVector3d& along, const AcGeVector3d& outward,
                                             const AcGeVector3d& turnAxis, const double& L1, const double& A1,
                                             const double& L2, const double& A2, const double& L3,
                                             const double& A3, const double& L4, const double& size)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr)
        return;
    // The profile on the outward edge and its mirror on the opposite edge; the line joins their tips.
    const Profile profile{L1, A1, L2, A2, L3, A3, L4};
    AcGePoint3d chain[4];
    AcGePoint3d mirror[4];
    const int count =
        ProfileChain(location + outward * (size / 2.0), along, outward, along, turnAxis, profile, chain);
    ProfileChain(location - outward * (size / 2.0), along, -outward, along, -turnAxis, profile, mirror);
    const AcGePoint3d tips[2] = {chain[count - 1], mirror[count - 1]};
    geometry->polyline(2, tips, nullptr, -1);
}
