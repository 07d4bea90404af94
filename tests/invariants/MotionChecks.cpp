// Motion invariance: a part moved and turned about Z answers what the unmoved part answers, carried by the
// motion; turned about X or Y, rolled or turned over, what is fixed to the body is carried, and what is bound
// to the world stays true to the body: a hanger's frame is orthonormal with Z up and its rods reach the
// body's underside straight below the hanger point, beside the body and level with its lowest point; the
// upper and lower tap methods find the body's upper and lower side.
#include "Answers.h"
#include "Checks.h"
#include "GridGeometry.h"

#include "part/TKVREntity.h"

#include "ge/AcGeMatrix3d.h"
#include "geometry/GeomHelper.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
// Relative to the part's size, as the unit check; a part moved 100,000 units away also carries the rounding
// of its coordinates there (about 1e-11 of the distance).
constexpr double kRelativeTolerance = 1e-6;
constexpr double kFarRounding = 1e-9;
// World-bound answers against the faceted body: the body's facets leave a curved wall by up to a chord's
// height, well under 1% of the part's size.
constexpr double kBodyTolerance = 0.01;

void RunMotion(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    for (const UnitPairing& pairing : plan.pairings)
    {
        drawing.SetDrawingUnits(pairing.drawingUnits);
        for (const Case& parameters : plan.fewCases)
        {
            const GridPart still =
                drawing.Build(kind, parameters, pairing.partUnits, AcGeMatrix3d::kIdentity);
            const Probe probe = ProbeOf(*still);
            const double size = PartSize(*still);
            const Answers unmoved = CollectAnswers(*still, probe);
            for (const Placement& placement : plan.allPlacements)
            {
                if (placement.kind == MotionKind::kNone)
                    continue;
                const GridPart moved = drawing.Build(kind, parameters, pairing.partUnits, placement.matrix);
                const Answers actual = CollectAnswers(*moved, probe.Carried(placement.matrix));
                const double tolerance =
                    kRelativeTolerance * size + kFarRounding * placement.matrix.translation().length();
                tally.Record(kind.name, "motion", Where(parameters, placement, pairing),
                             CompareAnswers(CarriedAnswers(unmoved, placement.matrix, placement.kind), actual,
                                            tolerance, size));
            }
        }
    }
}

// Where the plane through the frame's origin normal to its Y axis cuts the triangles: segments in the frame's
// coordinates (x across, z up, y 0).
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> SectionInFrame(const std::vector<Triangle>& triangles,
                                                                const AcGeMatrix3d& frame)
{
    AcGeMatrix3d toFrame = frame;
    toFrame.invert();
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segments;
    for (const Triangle& t : triangles)
    {
        const AcGePoint3d corners[3] = {toFrame * t.a, toFrame * t.b, toFrame * t.c};
        std::vector<AcGePoint3d> cut;
        for (int i = 0; i < 3; ++i)
        {
            const AcGePoint3d& p = corners[i];
            const AcGePoint3d& q = corners[(i + 1) % 3];
            if (p.y == 0.0)
                cut.push_back(p);
            else if ((p.y < 0.0) != (q.y < 0.0) && q.y != 0.0)
                cut.push_back(p + (q - p) * (p.y / (p.y - q.y)));
        }
        if (cut.size() >= 2)
            segments.emplace_back(cut[0], cut[1]);
    }
    return segments;
}

// Where a ray first meets the triangles (distance along the unit direction); false when it meets none.
bool RayHits(const std::vector<Triangle>& triangles, const AcGePoint3d& from, const AcGeVector3d& direction)
{
    for (const Triangle& t : triangles)
    {
        const AcGeVector3d e1 = t.b - t.a, e2 = t.c - t.a;
        const AcGeVector3d p = direction.crossProduct(e2);
        const double det = e1.dotProduct(p);
        if (std::fabs(det) < 1e-300)
            continue;
        const AcGeVector3d s = from - t.a;
        const double u = s.dotProduct(p) / det;
        if (u < 0.0 || u > 1.0)
            continue;
        const AcGeVector3d q = s.crossProduct(e1);
        const double v = direction.dotProduct(q) / det;
        if (v < 0.0 || u + v > 1.0)
            continue;
        if (e2.dotProduct(q) / det > 0.0)
            return true;
    }
    return false;
}

// A part that takes no hanger where it is (a reducer, a vertical run) answers none: no case to check; the
// motion check sees a hanger that comes or goes with the part's placement.
const char* const kNoHanger = "no hanger";

std::string HangerFault(const TKVREntity& part, const Probe& probe, const std::vector<Triangle>& body,
                        double size)
{
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> rods;
    if (!part.FindNearestHangerLocation(probe.topPick, AcGeVector3d::kZAxis, false, frame, rods))
        return kNoHanger;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    const double skew =
        std::max({std::fabs(x.length() - 1), std::fabs(y.length() - 1), std::fabs(z.length() - 1),
                  std::fabs(x.dotProduct(y)), std::fabs(y.dotProduct(z)), std::fabs(z.dotProduct(x)),
                  (x.crossProduct(y) - z).length(), (z - AcGeVector3d::kZAxis).length()});
    if (skew > 1e-9)
        return "frame not orthonormal with Z up: X (" + NumberText(x.x) + ", " + NumberText(x.y) + ", " +
               NumberText(x.z) + ") Y (" + NumberText(y.x) + ", " + NumberText(y.y) + ", " + NumberText(y.z) +
               ") Z (" + NumberText(z.x) + ", " + NumberText(z.y) + ", " + NumberText(z.z) + ")";
    if (rods.isEmpty())
        return "no rods";
    // In the hanger's frame (x across, z up) the body's section, grown by its wrap, through the hanger point
    // has a bounding rectangle: each rod end lies on its boundary (a trapeze's rods at its lower corners, a
    // ring's at its top and sides), never inside the body nor short of it; the rods stand beside the body,
    // not through it; and a trapeze's bar (rod ends all below the hanger point) is level with the body's
    // lowest point.
    const double tolerance = kBodyTolerance * size;
    const auto section = SectionInFrame(body, frame);
    if (section.empty())
        return "the hanger's plane misses the body";
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (const auto& [a, b] : section)
    {
        left = std::min({left, a.x, b.x});
        right = std::max({right, a.x, b.x});
        bottom = std::min({bottom, a.z, b.z});
        top = std::max({top, a.z, b.z});
    }
    // The hanger goes around the duct's wrap (part units, taken into the drawing's).
    const double wrap = GeomHelper::DuctWrapThickness(&part) * part.PartToDrawingUnits();
    left -= wrap;
    right += wrap;
    bottom -= wrap;
    top += wrap;
    const std::string box = "the body across " + NumberText(left) + ".." + NumberText(right) + ", up " +
                            NumberText(bottom) + ".." + NumberText(top) + " in the hanger's frame";
    double rodLeft = 1e300, rodRight = -1e300, barLow = 1e300, barHigh = -1e300;
    for (int i = 0; i < rods.length(); ++i)
    {
        const AcGeVector3d& end = rods[i];
        const double outside = std::max({left - end.x, end.x - right, bottom - end.z, end.z - top});
        const double inside = std::min({end.x - left, right - end.x, end.z - bottom, top - end.z});
        if (outside > tolerance || inside > tolerance)
            return "rod " + std::to_string(i) + " ends at (" + NumberText(end.x) + ", " + NumberText(end.z) +
                   "), " + NumberText(outside > tolerance ? outside : inside) +
                   (outside > tolerance ? " short of " : " inside ") + box;
        rodLeft = std::min(rodLeft, end.x);
        rodRight = std::max(rodRight, end.x);
        barLow = std::min(barLow, end.z);
        barHigh = std::max(barHigh, end.z);
    }
    if (rodRight - rodLeft > tolerance && (left < rodLeft - tolerance || right > rodRight + tolerance))
        return "rods at " + NumberText(rodLeft) + ".." + NumberText(rodRight) + " stand inside " + box;
    if (barHigh < -tolerance && (barHigh - barLow > tolerance || std::fabs(barLow - bottom) > tolerance))
        return "trapeze at " + NumberText(barLow) + ".." + NumberText(barHigh) +
               " not level with the underside of " + box;
    return {};
}

std::string TapSideFault(const TKVREntity& part, const Probe& probe, const Surface& shell, bool upper,
                         double size)
{
    const AcGePoint3d pick = upper ? probe.topPick : probe.centre - (probe.topPick - probe.centre);
    AcGeMatrix3d frame;
    if (!part.FindNearestTapLocation(pick, AcGeVector3d::kZAxis, false, frame,
                                     upper ? TKVREntity::kUpperSide : TKVREntity::kLowerSide))
        return upper ? "no upper tap found" : "no lower tap found";
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    const double off = shell.Distance(origin, 1e300);
    if (off > kBodyTolerance * size)
        return "tap " + NumberText(off) + " off the body";
    // X points out of the face: up from the upper side, down from the lower.
    const double outward = upper ? x.normal().z : -x.normal().z;
    if (outward < 0.2)
        return std::string(upper ? "upper" : "lower") + " tap's X " +
               (outward < 0 ? "points the other way" : "does not point that way") + " (vertical part " +
               NumberText(x.normal().z) + ")";
    const AcGeVector3d away = upper ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
    if (RayHits(shell.Triangles(), origin + away * (kBodyTolerance * size), away))
        return std::string("tap not on the ") + (upper ? "upper" : "lower") +
               " side (the body lies beyond it)";
    return {};
}

void RunWorldBound(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    if (!kind.traits.takesHangers && !kind.traits.takesTaps)
        return;
    ForEachWorldCase(drawing, kind, plan,
                     [&](const TKVREntity& part, const Placement& placement, const std::string& where)
                     {
                         const Probe probe = ProbeOf(part);
                         const double size = PartSize(part);
                         if (kind.traits.takesHangers)
                         {
                             // A run whose axis stands vertical takes no hanger.
                             const AcGeVector3d axis = placement.matrix * AcGeVector3d::kXAxis;
                             if (std::fabs(axis.z) < 0.99)
                             {
                                 AModeler::Body body;
                                 part.GetShellBody(&body);
                                 const std::string fault =
                                     HangerFault(part, probe, BodyTriangles(body), size);
                                 if (fault != kNoHanger)
                                     tally.Record(kind.name, "hanger", where, fault);
                             }
                         }
                         if (kind.traits.takesTaps)
                         {
                             AModeler::Body body;
                             part.GetShellBody(&body);
                             const Surface shell(BodyTriangles(body));
                             std::string fault = TapSideFault(part, probe, shell, true, size);
                             if (fault.empty())
                                 fault = TapSideFault(part, probe, shell, false, size);
                             tally.Record(kind.name, "upper/lower tap", where, fault);
                         }
                     });
}

const CheckRegistration kMotion({"motion invariance", {"motion"}, RunMotion});
const CheckRegistration kWorldBound({"world-bound answers", {"hanger", "upper/lower tap"}, RunWorldBound});
} // namespace
