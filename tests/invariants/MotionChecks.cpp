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
        // A triangle the ray runs along (a wall standing in the ray's plane) is not met: its rounding would
        // give any answer.
        if (std::fabs(det) <= 1e-12 * e1.length() * e2.length())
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

// How far a straight run's body reaches along its axis from the point.
void AxialRange(const std::vector<Triangle>& triangles, const AcGeVector3d& axis, const AcGePoint3d& from,
                double& low, double& high)
{
    low = 1e300;
    high = -1e300;
    for (const Triangle& t : triangles)
        for (const AcGePoint3d& p : {t.a, t.b, t.c})
        {
            low = std::min(low, (p - from).dotProduct(axis));
            high = std::max(high, (p - from).dotProduct(axis));
        }
}

// A frame across a straight run's axis at the point, the axis its Y.
AcGeMatrix3d AcrossRun(const AcGePoint3d& at, const AcGeVector3d& axis)
{
    const AcGeVector3d across = axis.perpVector().normal();
    AcGeMatrix3d frame;
    frame.setCoordSystem(at, across, axis, across.crossProduct(axis));
    return frame;
}

// Whether a straight run keeps one section along its axis: its sections across the axis near either end
// agree.
bool KeepsItsSection(const std::vector<Triangle>& triangles, const AcGeVector3d& axis, double tolerance)
{
    if (triangles.empty())
        return false;
    const AcGePoint3d base = triangles.front().a;
    double low = 0.0, high = 0.0;
    AxialRange(triangles, axis, base, low, high);
    const auto extents = [&](double at)
    {
        std::vector<double> box = {1e300, 1e300, -1e300, -1e300};
        for (const auto& [a, b] : SectionInFrame(triangles, AcrossRun(base + axis * at, axis)))
            for (const AcGePoint3d& p : {a, b})
                box = {std::min(box[0], p.x), std::min(box[1], p.z), std::max(box[2], p.x),
                       std::max(box[3], p.z)};
        return box;
    };
    const std::vector<double> first = extents(low + 0.1 * (high - low));
    const std::vector<double> last = extents(high - 0.1 * (high - low));
    for (std::size_t i = 0; i < first.size(); ++i)
        if (std::fabs(first[i] - last[i]) > tolerance)
            return false;
    return true;
}

// The section of a straight run of one section, taken across its axis halfway along it, seen in the frame's
// plane along the axis: the run's whole section through the frame's origin, were the run long enough to hold
// it there.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>>
RunSectionInFrame(const std::vector<Triangle>& triangles, const AcGeMatrix3d& frame, const AcGeVector3d& axis)
{
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    double low = 0.0, high = 0.0;
    AxialRange(triangles, axis, origin, low, high);
    const AcGeMatrix3d across = AcrossRun(origin + axis * ((low + high) / 2.0), axis);
    AcGeMatrix3d toFrame = frame;
    toFrame.invert();
    auto segments = SectionInFrame(triangles, across);
    for (auto& [a, b] : segments)
        for (AcGePoint3d* p : {&a, &b})
        {
            const AcGePoint3d world = across * *p;
            *p = toFrame * (world - axis * ((world - origin).dotProduct(y) / axis.dotProduct(y)));
        }
    return segments;
}

// How far a duct's wrap of the given thickness reaches out along the direction e in the plane of normal n:
// the wrap's section, across the run's axis (a square about a rectangular duct, a circle about a round or
// oval one), seen in that plane along the axis. On a level run that is the thickness; on a sloped or rolled
// run the plane cuts the wrap aslant and it reaches farther.
double WrapReach(double wrap, bool square, const AcGeMatrix3d& run, const AcGeVector3d& e,
                 const AcGeVector3d& n)
{
    const AcGeVector3d axis = (run * AcGeVector3d::kXAxis).normal();
    const AcGeVector3d u1 = (run * AcGeVector3d::kYAxis).normal();
    const AcGeVector3d u2 = (run * AcGeVector3d::kZAxis).normal();
    const double slant = axis.dotProduct(n);
    if (wrap == 0.0 || std::fabs(slant) < 1e-9)
        return wrap;
    // A point k of the wrap's section, moved along the axis into the plane, lies at k.v along e.
    const AcGeVector3d v = e - n * (axis.dotProduct(e) / slant);
    const double a = v.dotProduct(u1), b = v.dotProduct(u2);
    return wrap * (square ? std::fabs(a) + std::fabs(b) : std::hypot(a, b));
}

// A part that takes no hanger where it is (a reducer, a vertical run) answers none: no case to check; the
// motion check sees a hanger that comes or goes with the part's placement.
const char* const kNoHanger = "no hanger";

std::string HangerFault(const TKVREntity& part, const Probe& probe, const std::vector<Triangle>& body,
                        const AcGeMatrix3d& run, double size)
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
    // A straight run of one section is measured by its whole section, seen in the hanger's plane: near an
    // end of a sloped run that plane leaves the body through the end face, and at the very end it lies in
    // the end face, while the hanger stands on the run's whole section as anywhere along a longer run.
    const AcGeVector3d axis = (run * AcGeVector3d::kXAxis).normal();
    const bool straight = part.m_strPart == L"Straight" || part.m_strPart == L"Coupler";
    const bool crosses = std::fabs(axis.dotProduct(y)) > 1e-9;
    const auto section = straight && crosses && KeepsItsSection(body, axis, tolerance)
                             ? RunSectionInFrame(body, frame, axis)
                             : SectionInFrame(body, frame);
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
    // The hanger goes around the duct's wrap (part units, taken into the drawing's): the wrapped section is
    // the body's grown by the wrap's own section in the hanger's plane.
    const double wrap = GeomHelper::DuctWrapThickness(&part) * part.PartToDrawingUnits();
    const bool square = part.m_strLibrary == L"Rectangular";
    left -= WrapReach(wrap, square, run, -x, y);
    right += WrapReach(wrap, square, run, x, y);
    bottom -= WrapReach(wrap, square, run, -z, y);
    top += WrapReach(wrap, square, run, z, y);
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
                                     HangerFault(part, probe, BodyTriangles(body), placement.matrix, size);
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
