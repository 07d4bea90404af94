// Taps on a host: a round tap placed on a duct laid in the drawing, by every tap method that finds a place
// there, stands on the duct's wall with its X axis across a face of the wall there; the same tap described
// in the other unit system lands in the same frame.
#include "Answers.h"
#include "Checks.h"
#include "GridGeometry.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "part/TKVREntity.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Against the faceted wall, as the world-bound answers are.
constexpr double kBodyTolerance = 0.01;
// Between the two descriptions of one tap: rounding only.
constexpr double kExactTolerance = 1e-6;

const Kind& TapKind()
{
    for (const Kind& kind : KindRegistry())
        if (kind.name == "round tap, no host")
            return kind;
    return KindRegistry().front();
}

struct PlacedTap
{
    bool placed = false;
    AcGeMatrix3d frame;
};

PlacedTap PlaceTap(GridDrawing& drawing, EntitySystem& graph, const AcDbObjectId& hostId, int tapUnits,
                   const AcGePoint3d& pick, TKVREntity::NearestTapMethod method)
{
    const Kind& tapKind = TapKind();
    const GridPart tap = drawing.Build(tapKind, tapKind.cases().front(), tapUnits, AcGeMatrix3d::kIdentity);
    AcDbObjectIdArray candidates;
    candidates.append(hostId);
    AcDbObjectId host;
    PlacedTap placed;
    graph.SnapTapEntityToClosestLocationInDrawing(tap.get(), host, pick, AcGeVector3d::kZAxis, false,
                                                  &candidates, method);
    placed.placed = host == hostId;
    placed.frame = tap->WcsXform();
    return placed;
}

// Whether a face of the wall through the point (within the tolerance) stands across the direction: a
// curved wall's facets lean from its true normal by up to half a facet's turn.
bool AcrossWall(const Surface& wall, const AcGePoint3d& point, const AcGeVector3d& direction,
                double tolerance)
{
    for (const Triangle& t : wall.Triangles())
    {
        AcGeVector3d normal = (t.b - t.a).crossProduct(t.c - t.a);
        if (normal.isZeroLength())
            continue;
        normal.normalize();
        if (std::fabs(normal.dotProduct(point - t.a)) > tolerance)
            continue;
        bool inside = true;
        for (int axis = 0; axis < 3 && inside; ++axis)
        {
            const double v = point[axis];
            inside = v >= std::min({t.a[axis], t.b[axis], t.c[axis]}) - tolerance &&
                     v <= std::max({t.a[axis], t.b[axis], t.c[axis]}) + tolerance;
        }
        if (inside && std::fabs(normal.dotProduct(direction)) > 0.99)
            return true;
    }
    return false;
}

std::string TapFault(const PlacedTap& tap, const PlacedTap& other, const Surface& wall, double size)
{
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    tap.frame.getCoordSystem(origin, x, y, z);
    const double off = wall.Distance(origin, 1e300);
    if (off > kBodyTolerance * size)
        return "tap " + NumberText(off) + " off the wall at " + PointText(origin);
    if (!AcrossWall(wall, origin, x.normal(), kBodyTolerance * size))
        return "tap's X axis " + PointText(AcGePoint3d::kOrigin + x.normal()) + " not across the wall at " +
               PointText(origin);
    if (!other.placed)
        return "the tap of the other unit system finds no place";
    const AcGePoint3d otherOrigin = AcGePoint3d::kOrigin + other.frame.translation();
    double skew = origin.distanceTo(otherOrigin);
    for (int axis = 0; axis < 3; ++axis)
    {
        AcGeVector3d a = tap.frame * AcGeVector3d(axis == 0, axis == 1, axis == 2);
        AcGeVector3d b = other.frame * AcGeVector3d(axis == 0, axis == 1, axis == 2);
        skew = std::max(skew, (a.normal() - b.normal()).length() * size);
    }
    if (skew > kExactTolerance * size)
        return "the tap of the other unit system lands " + NumberText(skew) + " away (at " +
               PointText(otherOrigin) + ")";
    return {};
}

void RunHostedTaps(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    if (!kind.traits.takesTaps || kind.coupling)
        return;
    EntitySystem* graph = EntitySystem::GetEntitySystem(&drawing.Database());
    for (const UnitPairing& pairing : plan.pairings)
    {
        drawing.SetDrawingUnits(pairing.drawingUnits);
        for (const Case& parameters : plan.fewCases)
            for (const Placement& placement : plan.worldPlacements)
            {
                TKVREntity* laid =
                    drawing.Build(kind, parameters, pairing.partUnits, placement.matrix).release();
                const Probe probe = ProbeOf(*laid);
                const double size = PartSize(*laid);
                AModeler::Body body;
                laid->GetShellBody(&body);
                const Surface wall(BodyTriangles(body));
                AcDbObjectId id;
                drawing.Database().addAcDbObject(id, laid);
                laid->close();
                for (const auto method :
                     {TKVREntity::kByFlowAndAngle, TKVREntity::kCircumferenceAtStation,
                      TKVREntity::kNearestSide, TKVREntity::kUpperSide, TKVREntity::kLowerSide})
                {
                    const PlacedTap tap =
                        PlaceTap(drawing, *graph, id, pairing.partUnits, probe.topPick, method);
                    // A method that finds no place answers in the upper/lower tap column.
                    if (!tap.placed)
                        continue;
                    const int otherUnits = pairing.partUnits == kInches ? kMillimetres : kInches;
                    const PlacedTap other = PlaceTap(drawing, *graph, id, otherUnits, probe.topPick, method);
                    tally.Record(kind.name, "hosted tap",
                                 Where(parameters, placement, pairing) + " | method " +
                                     std::to_string(int(method)),
                                 TapFault(tap, other, wall, size));
                }
                AcDbObjectPointer<TKVREntity> erased(id, AcDb::kForWrite);
                erased->erase();
            }
    }
}

const CheckRegistration kHostedTaps({"hosted taps", {"hosted tap"}, RunHostedTaps});
} // namespace
