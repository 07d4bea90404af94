// FlatOvalSection: rings, bands, caps, end outlines, world edges and hulls of the flat-oval section, and the
// male-coupler rule of the flat-oval pieces.
#include "geometry/flatoval/FlatOvalSection.h"

#include "connectivity/EntitySystem.h"
#include "document/DocData.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomHelper.h"

#include <vector>

namespace
{
// IsConnectedCouplerEnd compares the owner's library and part names with these two strings by
// CString's !=, which is case-sensitive, so a differently cased name counts as another part.
constexpr const wchar_t* kFlatOvalLibrary = L"Flat Oval";
constexpr const wchar_t* kMaleCouplerName = L"Male Coupler";
// A coupler's geometry list: the first geometry is end 1, the fifth end 2.
constexpr int kCouplerGeometries = 5;
constexpr int kSecondEnd = 4;
// A local transform needs a direction longer than this.
constexpr double kMinimumLocalAxis = 0.001;
// Points turned per semicircle after its first point.
constexpr int kSemicircleSteps = 17;
// The flush ring starts at the ring's upper extreme.
constexpr int kFlushRingStart = FlatOvalSection::kUpperExtreme;
// Edge bytes per quadrilateral, and where its lengthwise edges sit among them.
constexpr int kQuadEdges = 4;
// AddBand adds each quadrilateral as a[i], a[next], b[next], b[i], so byte 1 is the lengthwise
// edge at the next point and byte 3 the one at its own point. For quadrilateral 19 these are bytes
// 4 * 19 + 1 = 77 (the edge at point 20) and 79 (the edge at point 19).
constexpr int kNextLengthwise = 1;
constexpr int kOwnLengthwise = 3;

// Appends 18 points: the given one and 17 turned from it step by step. The far end of the half
// turn is left out; AppendRing adds it exactly, so rounding from the repeated turns never shifts
// the corner where the flat side begins.
void AppendSemicircle(AcGePoint3dArray& points, AcGePoint3d point, const AcGeVector3d& axis,
                      const AcGePoint3d& centre)
{
    points.append(point);
    for (int k = 0; k < kSemicircleSteps; ++k)
    {
        point.rotateBy(FlatOvalSection::kRingStep, axis, centre);
        points.append(point);
    }
}
} // namespace

// Equality in the width tests lets a round section through: with radius 0.5 a width of 1.0 passes
// and 0.9 fails. A smaller width would make width / 2 - radius negative in AppendRing and swap the
// two semicircle centres.
bool FlatOvalSection::Straight::IsValid() const
{
    return direction.length() != 0.0 && up.length() != 0.0 && side.length() != 0.0 && radius1 > 0.0 &&
           radius2 > 0.0 && 2 * radius1 <= width1 && 2 * radius2 <= width2;
}

void FlatOvalSection::EvaluateStraight(const FittingFrame& frame, const StraightTexts& texts,
                                       AcGeVector3d& direction, AcGeVector3d& up, AcGeVector3d& side,
                                       double& radius1, double& radius2, double& width1, double& width2,
                                       AcGeMatrix3d& placement, bool& openStart, bool& openEnd)
{
    // Without an owner the texts are not evaluated, and every output keeps the value the caller
    // gave it.
    if (!frame.HasOwner())
        return;
    frame.Vector(texts.direction, direction);
    // The direction only turns the up vector into the side vector; a zero one counts as +X there.
    AcGeVector3d along = direction;
    if (along.isZeroLength())
        along = AcGeVector3d::kXAxis;
    along.normalize(AcGeContext::gTol);
    frame.Vector(texts.up, up);
    up.normalize(AcGeContext::gTol);
    // Direction +X and up +Y give side +Z. If up is also +X the cross product is zero, and IsValid
    // rejects the piece for its side vector.
    side = along.crossProduct(up).normal(AcGeContext::gTol);
    frame.Number(texts.radius1, radius1);
    frame.Number(texts.radius2, radius2);
    frame.Number(texts.width1, width1);
    frame.Number(texts.width2, width2);
    AcGePoint3d origin;
    frame.Point(texts.origin, origin);
    // The placement is made from the origin alone; the direction has no part in it.
    placement = FittingFrame::FixedPlacement(origin);
    frame.Flag(texts.openStart, openStart);
    frame.Flag(texts.openEnd, openEnd);
}

// Builds a right-handed frame at the origin with X along the direction and Y level, so that Z
// leans upwards as far as the direction allows. Direction (0, 5, 0) gives X = (0, 1, 0), Y = (-1,
// 0, 0) and Z = (0, 0, 1).
AcGeMatrix3d FlatOvalSection::LocalXform(const FittingFrame& frame, const CString& originText,
                                         const CString& directionText)
{
    if (!frame.HasOwner())
        return AcGeMatrix3d::kIdentity;
    AcGePoint3d origin;
    AcGeVector3d direction;
    frame.Point(originText, origin);
    frame.Vector(directionText, direction);
    // Written as a negated test so that a NaN length also ends here. The identity returned drops
    // the origin as well as the direction.
    if (!(direction.length() > kMinimumLocalAxis))
        return AcGeMatrix3d::kIdentity;
    const AcGeVector3d x = direction.normal(AcGeContext::gTol);
    // The cross product with Z vanishes for a vertical direction, so a perpendicular vector is
    // taken there instead. For a sloping direction it is shorter than 1, hence the normalising
    // that follows.
    AcGeVector3d y = x.isParallelTo(AcGeVector3d::kZAxis, AcGeContext::gTol)
                         ? x.perpVector()
                         : AcGeVector3d::kZAxis.crossProduct(x);
    y.normalize(AcGeContext::gTol);
    AcGeMatrix3d transform;
    transform.setCoordSystem(origin, x, y, x.crossProduct(y).normal(AcGeContext::gTol));
    return transform;
}

FlatOvalSection::Generators FlatOvalSection::Positions(std::initializer_list<int> positions)
{
    Generators shown;
    for (const int position : positions)
        shown.set(static_cast<std::size_t>(position));
    return shown;
}

// Widths grow by twice the thickness and radii by once, so width / 2 - radius, half the flat side,
// does not change. Width 2 and radius 0.5 wrapped by 0.1 become 2.2 and 0.6, and the half stays
// 0.5.
void FlatOvalSection::AddWrap(double thickness, double& width1, double& width2, double& radius1,
                              double& radius2)
{
    width1 += 2 * thickness;
    width2 += 2 * thickness;
    radius1 += thickness;
    radius2 += thickness;
}

// The order fixes the point numbers used throughout: 0 and 1 end the flat on the plus side, 2 to
// 18 go round the lower semicircle, 19 and 20 end the flat on the minus side, and 21 to 37 go
// round the upper one. The axis has to agree with up x side, as Y, Z and X do in AppendFlushRing,
// for the semicircles to bulge outwards.
void FlatOvalSection::AppendRing(AcGePoint3dArray& points, const AcGePoint3d& centre, double width,
                                 double radius, const AcGeVector3d& up, const AcGeVector3d& side,
                                 const AcGeVector3d& axis)
{
    // For a round section this is 0: the two centres coincide, and so do points 0 and 1 and points
    // 19 and 20. The ring still has its full count, so bands can join it to any other ring.
    const double half = width / 2 - radius;
    const AcGePoint3d upper = centre + up * half;
    const AcGePoint3d lower = centre - up * half;
    points.append(upper + side * radius);
    AppendSemicircle(points, lower + side * radius, axis, lower);
    points.append(lower - side * radius);
    AppendSemicircle(points, upper - side * radius, axis, upper);
}

// The centre lies half a width below flushY, so the top stays at flushY whatever the width. With
// flushY 1 and width 1.5 the centre is at y = 0.25 and the ring spans 1 to -0.5.
void FlatOvalSection::AppendFlushRing(AcGePoint3dArray& points, double x, double width, double radius,
                                      double flushY)
{
    AcGePoint3dArray ring;
    ring.setPhysicalLength(kRingPoints);
    AppendRing(ring, AcGePoint3d(x, flushY - width / 2, 0.0), width, radius, AcGeVector3d::kYAxis,
               AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);
    // Starting at the upper extreme renumbers the ring: its point 0 is AppendRing's kUpperExtreme.
    // The named positions therefore do not index a flush ring directly.
    for (int i = 0; i < kRingPoints; ++i)
        points.append(ring[(i + kFlushRingStart) % kRingPoints]);
}

// Joins two rings whose first vertices are a and b; both must list their points in the same order,
// or the band twists. The result is the band's first edge byte, read before any face is added, so
// quadrilateral i has its bytes from result + 4 * i.
int FlatOvalSection::AddBand(FittingShell& shell, int a, int b, bool ringA, bool ringB,
                             const Generators& shown)
{
    using Byte = Adesk::UInt8;
    const int first = shell.EdgeCount();
    const Byte alongA = ringA ? 1 : 0;
    const Byte alongB = ringB ? 1 : 0;
    for (int i = 0; i < kRingPoints; ++i)
    {
        const int next = (i + 1) % kRingPoints;
        // A position in shown is flagged in both faces that share its edge: as the next edge of
        // the face before it and as the own edge of the face starting there.
        const Byte nextShows = shown.test(static_cast<std::size_t>(next)) ? 1 : 0;
        const Byte ownShows = shown.test(static_cast<std::size_t>(i)) ? 1 : 0;
        shell.AddFace({{a + i, alongA}, {a + next, nextShows}, {b + next, alongB}, {b + i, ownShows}});
    }
    return first;
}

// Reversing runs the same corners backwards, which turns the face the other way: with first = 38
// the corners go from 75 down to 38.
void FlatOvalSection::AddCap(FittingShell& shell, int first, bool reversed)
{
    std::vector<int> corners(static_cast<std::size_t>(kRingPoints));
    for (int k = 0; k < kRingPoints; ++k)
        corners[static_cast<std::size_t>(k)] = reversed ? first + kRingPoints - 1 - k : first + k;
    shell.AddFace(corners);
}

// Expects the start ring in vertices 0 to 37 and the end ring from 38 on, both in AppendRing's
// order. The band is made with no lengthwise edges, and the wanted ones are then switched on
// singly.
FittingShell FlatOvalSection::StraightShell(const AcGePoint3dArray& rings, bool extremes)
{
    FittingShell shell(true);
    shell.SetVertices(rings);
    const int band = AddBand(shell, 0, kRingPoints, true, true, Generators());
    // Each lengthwise edge shows through one of the two faces beside it: the face before it for points 1
    // and 20, its own face (the one that starts there) for the others.
    const int once[] = {
        kQuadEdges * kUpperPlusSide + kNextLengthwise, kQuadEdges * kUpperPlusSide + kOwnLengthwise,
        kQuadEdges * kLowerMinusSide + kNextLengthwise, kQuadEdges * kLowerMinusSide + kOwnLengthwise};
    for (const int edge : once)
        shell.SetEdgeVisibility(band + edge, 1);
    if (extremes)
    {
        shell.SetEdgeVisibility(band + kQuadEdges * kLowerExtreme + kOwnLengthwise, 1);
        shell.SetEdgeVisibility(band + kQuadEdges * kUpperExtreme + kOwnLengthwise, 1);
    }
    return shell;
}

void FlatOvalSection::DrawCap(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                              const AcGePoint3dArray& points, int first, bool reversed)
{
    AcGePoint3d cap[kRingPoints];
    for (int k = 0; k < kRingPoints; ++k)
        cap[k] = points[reversed ? first + kRingPoints - 1 - k : first + k];
    // One coordinate that is not finite drops the whole cap; nothing is drawn for it.
    if (!FittingFrame::AllFinite(cap, kRingPoints))
        return;
    GeomHelper::DrawPolygon(draw, placement, kRingPoints, cap, false);
}

void FlatOvalSection::DrawStraight(AcGiCommonDraw* draw, const FittingFrame& frame, const Straight& piece,
                                   const AcGePoint3dArray& rings, bool hideOrShade,
                                   const AcGeVector3d& viewDir)
{
    bool extremes = false;
    bool silhouettes = false;
    GeomHelper::GetEdgeLineTogglesOnHideOrShade(hideOrShade, extremes, silhouettes);
    StraightShell(rings, extremes).Draw(draw, frame, piece.placement, silhouettes, &viewDir);
    // Caps are drawn as polygons apart from the shell. Both rings run the same way round, so
    // reversing the start cap makes the two caps face in opposite directions.
    if (!piece.openStart)
        DrawCap(draw, piece.placement, rings, 0, true);
    if (!piece.openEnd)
        DrawCap(draw, piece.placement, rings, kRingPoints, false);
}

void FlatOvalSection::DrawLine(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, const AcGePoint3d& from,
                               const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    GeomHelper::DrawPolyline(draw, placement, 2, points, nullptr, -1);
}

// Draws the true outline, two lines and two three-point arcs, not the ring's chords. With width 2
// and radius 0.5 the lines run between +0.5 and -0.5 along up, and the arcs pass through +1 and
// -1.
void FlatOvalSection::DrawEndOutline(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                                     const AcGePoint3d& centre, double width, double radius,
                                     const AcGeVector3d& up, const AcGeVector3d& side)
{
    const double half = width / 2 - radius;
    const AcGePoint3d upperPlus = centre + up * half + side * radius;
    const AcGePoint3d lowerPlus = centre - up * half + side * radius;
    const AcGePoint3d upperMinus = centre + up * half - side * radius;
    const AcGePoint3d lowerMinus = centre - up * half - side * radius;
    DrawLine(draw, placement, upperPlus, lowerPlus);
    DrawLine(draw, placement, upperMinus, lowerMinus);
    GeomHelper::DrawCircularArc(draw, placement, upperPlus, centre + up * (width / 2), upperMinus,
                                kAcGiArcSimple);
    GeomHelper::DrawCircularArc(draw, placement, lowerPlus, centre - up * (width / 2), lowerMinus,
                                kAcGiArcSimple);
}

// Takes world points laid out as two successive rings. The plane concerns the lengthwise edges
// only; the ring edges are added as they are.
void FlatOvalSection::AppendEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePoint3dArray& world,
                                  bool lengthwise, const AcGePlane* plane)
{
    for (int i = 0; i < kRingPoints; ++i)
        edges.append(AcGeLineSeg3d(world[i], world[(i + 1) % kRingPoints]));
    if (lengthwise)
    {
        for (const int i :
             {kUpperPlusSide, kLowerPlusSide, kLowerExtreme, kLowerMinusSide, kUpperMinusSide, kUpperExtreme})
            FittingSearch::AppendEdges(edges, world, {{i, i + kRingPoints}}, plane);
    }
    // The wrap is applied before the ring offset, so the last edge runs from point 75 back to 38
    // and not past the end of the array.
    for (int i = 0; i < kRingPoints; ++i)
        edges.append(AcGeLineSeg3d(world[kRingPoints + i], world[kRingPoints + (i + 1) % kRingPoints]));
}

bool FlatOvalSection::ReplaceByExtendedHull(AModeler::Body* body, const AcGePoint3dArray& world,
                                            const AcGePlane& plane)
{
    AcGePoint3dArray hull;
    hull.setPhysicalLength(2 * kRingPoints);
    for (int i = 0; i < kRingPoints; ++i)
    {
        const AcGePoint3d& start = world[i];
        const AcGePoint3d& end = world[kRingPoints + i];
        // Each start point moves along its own lengthwise line, so the walls of a tapering piece
        // keep their slope up to the plane. The end ring is taken unchanged.
        hull.append(FittingSearch::OntoPlane(start, plane, start - end));
        hull.append(end);
    }
    return FittingSearch::ReplaceByHull(body, hull);
}

bool FlatOvalSection::IsConnectedCouplerEnd(const GeomBase& geometry)
{
    const TKVREntity* owner = geometry.m_pOwner;
    // An owner without an object id cannot be looked up in the connection graph, so its ends count
    // as unconnected.
    if (owner == nullptr || owner->objectId().isNull())
        return false;
    if (owner->m_strLibrary != kFlatOvalLibrary || owner->m_strPart != kMaleCouplerName)
        return false;
    const AcArray<GeomBase*>& geometries = owner->Geometries();
    // Guarantees that index 4 exists before it is read below.
    if (geometries.length() < kCouplerGeometries)
        return false;
    CString connector;
    // The end is recognised by address, so a copy of an end geometry does not match, and the
    // geometries between the two ends give false.
    if (geometries[0] == &geometry)
        connector = L"1";
    else if (geometries[kSecondEnd] == &geometry)
        connector = L"2";
    else
        return false;
    const EntitySystem* graph = EntitySystem::GetEntitySystem(owner->database());
    if (graph == nullptr)
        return false;
    AcGePoint3d meeting;
    // The call also yields a meeting point, which is not used here; only the yes or no is
    // returned.
    return graph->IsConnectionClosed(owner->objectId(), connector, meeting);
}
