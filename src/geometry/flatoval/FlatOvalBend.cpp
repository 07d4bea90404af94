// FlatOvalBend: centre, heel, rings, shell and plan outlines of the flat-oval elbows' bend.
#include "geometry/flatoval/FlatOvalBend.h"

#include "geometry/GeomBase.h"
#include "geometry/GeomHelper.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kRingPoints = FlatOvalSection::kRingPoints;
constexpr int kGoreCorners = 4;
// Sizes that differ by less than this share of the bend's outer radius differ only by rounding.
constexpr double kSizeRounding = 1e-9;
} // namespace

// The tests against zero also fail for a NaN radius or angle. The round ends have to fit into the
// width: radius 3 goes with a width of 6 (a plain circle) or more, not with 5. The extensions are
// not tested here.
bool FlatOvalBend::Elbow::IsValid() const
{
    return bendAxis.length() != 0.0 && throatRadius > 0.0 && angle > 0.0 && orientation.length() != 0.0 &&
           startCrossOrientation.length() != 0.0 && radius1 > 0.0 && radius2 > 0.0 && 2 * radius1 <= width1 &&
           2 * radius2 <= width2;
}

// Everything is copied as it stands but the axis, which is taken back through the placement: Build
// and the ring methods work in the frame before placement, where the inlet runs along x, while
// bendAxis is given in the placed one.
FlatOvalBend::Sizes FlatOvalBend::Elbow::BendSizes() const
{
    Sizes sizes;
    sizes.throatRadius = throatRadius;
    sizes.angle = angle;
    sizes.radius1 = radius1;
    sizes.radius2 = radius2;
    sizes.width1 = width1;
    sizes.width2 = width2;
    sizes.extension1 = extension1;
    sizes.extension2 = extension2;
    sizes.orientation = orientation;
    sizes.axis = placement.inverse() * bendAxis;
    sizes.heightInPlane = heightInPlane;
    return sizes;
}

// Without an owner the caller's variables keep the values they came with. The order matters: the
// cross orientation is computed from the normalized orientation, and heightInPlane from both that
// and the normalized bend axis.
void FlatOvalBend::EvaluateElbow(const FittingFrame& frame, const ElbowTexts& texts, AcGeVector3d& bendAxis,
                                 double& throatRadius, double& angle, AcGeVector3d& orientation,
                                 AcGeVector3d& startCrossOrientation, double& radius1, double& radius2,
                                 double& width1, double& width2, double& extension1, double& extension2,
                                 bool& openEnds, bool& heightInPlane)
{
    if (!frame.HasOwner())
        return;
    frame.Vector(texts.bendAxis, bendAxis);
    bendAxis.normalize(AcGeContext::gTol);
    frame.Number(texts.throatRadius, throatRadius);
    frame.Angle(texts.angle, angle);
    frame.Vector(texts.orientation, orientation);
    orientation.normalize(AcGeContext::gTol);
    startCrossOrientation = AcGeVector3d::kXAxis.crossProduct(orientation).normal(AcGeContext::gTol);
    frame.Number(texts.radius1, radius1);
    frame.Number(texts.radius2, radius2);
    frame.Number(texts.width1, width1);
    frame.Number(texts.width2, width2);
    frame.Number(texts.extension1, extension1);
    frame.Number(texts.extension2, extension2);
    frame.Flag(texts.openEnds, openEnds);
    // An axis along the cross orientation, in either sense, leaves the width in the bend plane;
    // any other axis, oblique ones included, counts as height in plane. With orientation y the
    // cross orientation is z, so a bend axis z gives false and a bend axis y gives true.
    heightInPlane = !bendAxis.isParallelTo(startCrossOrientation, AcGeContext::gTol);
}

// Gives the matrix from the outline's canonical bend coordinates (inlet along x, heel towards -y,
// level along z) to the ring frame. With the width in the plane and orientation (0, 1, 0) it is
// the identity; with the height in the plane and orientation (0, 0, 1) it takes y to -z and z to
// y.
AcGeMatrix3d FlatOvalBend::ToRing(const AcGeVector3d& orientation, bool heightInPlane)
{
    // u, from the throat side to the heel side: the orientation's components read in the ring frame.
    const AcGeVector3d heel = heightInPlane ? orientation : -orientation;
    const AcGeVector3d level = heightInPlane ? AcGeVector3d::kYAxis : AcGeVector3d::kZAxis;
    AcGeMatrix3d toRing;
    toRing.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, -heel, level);
    return toRing;
}

// Has to succeed before any other member that uses the bend is called: it sets the sizes, the ring
// matrix, the outline, the centre and the outlet direction they read. The sizes and matrix are
// stored before the outline is tried, so after a false return the object holds a mixture and must
// not be drawn.
bool FlatOvalBend::Build(const Sizes& sizes)
{
    m_sizes = sizes;
    const bool height = sizes.heightInPlane;
    m_toRing = ToRing(sizes.orientation, height);
    BendOutline::Sizes bend;
    bend.inletLength = sizes.extension1;
    bend.throatRadius = sizes.throatRadius;
    bend.angle = sizes.angle;
    // The outline knows one size per end, the one measured in the bend plane. With radius 3 and
    // width 20 that is 6 when the height lies in the plane and 20 when the width does.
    bend.inletSize = height ? 2 * sizes.radius1 : sizes.width1;
    bend.outletSize = height ? 2 * sizes.radius2 : sizes.width2;
    bend.outletLength = sizes.extension2;
    if (!m_outline.Build(bend, BendOutline::kHeelAboutBendCentre))
        return false;
    // The centre comes out of the outline in canonical coordinates, but Turned and AppendRing
    // rotate points of the ring frame about it, hence the matrix.
    m_centre = m_toRing * m_outline.Centre();
    m_end = AcGeVector3d::kXAxis;
    m_end.rotateBy(sizes.angle, sizes.axis).normalize(AcGeContext::gTol);
    return FittingFrame::AllFinite({m_centre.x, m_centre.y, m_centre.z, m_end.x, m_end.y, m_end.z,
                                    sizes.axis.x, sizes.axis.y, sizes.axis.z});
}

AcGePoint3d FlatOvalBend::Turned(const AcGePoint3d& point, double angle) const
{
    AcGePoint3d turned = point;
    return turned.rotateBy(angle, m_sizes.axis, m_centre);
}

// Sizes of the section at joint k of 0..gores, where gores must be above 0 because it divides.
// They change evenly along the bend: widths 20 and 12 over 4 gores give (3 * 20 + 12) / 4 = 18 at
// k = 1. Under kOnThePlan the size in the bend plane is then replaced by the one measured on the
// outline, unless both ends have the same in-plane size.
FlatOvalBend::RingSizes FlatOvalBend::SizesOfRing(int k, int gores, RingRule rule) const
{
    const Sizes& s = m_sizes;
    RingSizes ring;
    ring.width = ((gores - k) * s.width1 + k * s.width2) / gores;
    ring.radius = ((gores - k) * s.radius1 + k * s.radius2) / gores;
    const double inlet = InletSize();
    const double outlet = OutletSize();
    if (rule != kOnThePlan || inlet == outlet)
        return ring;
    // Across the bend from the throat to the plan's heel on this ring's radial line; within rounding of an
    // end's size, that size, so that the bend's end rings are the faces there.
    double across = m_outline.HeelDistance(k * s.angle / gores) - s.throatRadius;
    // The tolerance grows with the bend: throat radius 10 and in-plane sizes 20 and 12 give 1e-9 *
    // 30 = 3e-8.
    const double rounding = kSizeRounding * (s.throatRadius + std::max(inlet, outlet));
    if (std::fabs(across - inlet) <= rounding)
        across = inlet;
    else if (std::fabs(across - outlet) <= rounding)
        across = outlet;
    // The measured size is a diameter here, so the radius is half of it. The width is raised where
    // needed to keep twice the radius within it: across 10 with an even width of 8 gives radius 5
    // and width 10.
    if (s.heightInPlane)
    {
        ring.radius = across / 2;
        ring.width = std::max(ring.width, across);
        return ring;
    }
    // The measured size is the width here, and the radius is cut back to fit into it: across 6
    // with an even radius of 4 gives radius 3.
    ring.width = across;
    ring.radius = std::min(ring.radius, across / 2);
    return ring;
}

// Tells whether the ring at joint k has the evenly changing sizes, which at k = 0 and k = gores
// are those of the end faces. The rule can make a difference only when it is kOnThePlan, as
// SizesOfRing treats the others alike. Rings and Shell both ask this, so that the vertices and the
// bands joining them agree.
bool FlatOvalBend::RingIsFace(int k, int gores, RingRule rule) const
{
    const RingSizes ring = SizesOfRing(k, gores, rule);
    const RingSizes face = SizesOfRing(k, gores, kThroatKept);
    const double rounding = kSizeRounding * (m_sizes.throatRadius + std::max(InletSize(), OutletSize()));
    return std::fabs(ring.width - face.width) <= rounding && std::fabs(ring.radius - face.radius) <= rounding;
}

// Appends kRingPoints points, built upright at x, then shifted within the section, turned about
// the bend centre and finally moved. Since the move comes after the turn, it must be given in
// final directions: Rings passes the outlet's extension along m_end, which is already turned.
void FlatOvalBend::AppendRing(AcGePoint3dArray& points, const RingSizes& sizes, double x, double turn,
                              const AcGeVector3d& moved, RingRule rule) const
{
    const Sizes& s = m_sizes;
    AcGePoint3dArray ring;
    ring.setPhysicalLength(kRingPoints);
    FlatOvalSection::AppendFlushRing(ring, x, sizes.width, sizes.radius, s.width1 / 2);
    AcGeVector3d shift;
    // Equal end sizes keep the flush rings exactly: the evenly changing sizes differ from them only by
    // rounding.
    const bool reducing = s.width1 != s.width2 || s.radius1 != s.radius2;
    if (rule != kFlushRings && reducing)
    {
        // From the flush ring's centre (x, W1/2 - W/2, 0) to the section's: on the inlet's centre line along
        // the bend axis, and half the change of the in-plane size from it towards the heel, so that the
        // throat side stays on the inlet's.
        const AcGeVector3d heel = -(m_toRing * AcGeVector3d::kYAxis);
        const double across = s.heightInPlane ? 2 * sizes.radius : sizes.width;
        // The second term undoes the flush ring's own offset. For orientation y with the width in
        // the plane the heel is -y, and a width going from 20 to 18 gives +1 - 1 = 0: the flush
        // ring already keeps that throat side. For orientation -y the same sizes give -2, which
        // moves the ring to the other side.
        shift = heel * ((across - InletSize()) / 2) - AcGeVector3d(0.0, (s.width1 - sizes.width) / 2, 0.0);
    }
    const AcGeMatrix3d turned = AcGeMatrix3d::rotation(turn, s.axis, m_centre);
    for (const AcGePoint3d& point : ring)
    {
        const AcGePoint3d shifted = point + shift;
        // A turn of 0 skips the matrix, so the inlet's points take no rounding from a rotation.
        points.append((turn == 0.0 ? shifted : turned * shifted) + moved);
    }
}

// Shell finds its vertices by this order: the gores + 1 rings of the bend, then the inlet face,
// then the outlet face, each of kRingPoints points. With 4 gores, rings 0 to 4 are the bend, 5 the
// inlet face and 6 the outlet face. Both faces are listed even when their extension is 0.
AcGePoint3dArray FlatOvalBend::Rings(int gores, RingRule rule) const
{
    const Sizes& s = m_sizes;
    AcGePoint3dArray v;
    v.setPhysicalLength(kRingPoints * (gores + 3));
    for (int k = 0; k <= gores; ++k)
        AppendRing(v, SizesOfRing(k, gores, rule), s.extension1, k * s.angle / gores, AcGeVector3d(), rule);
    // The bend's first ring stands at x = extension1, so this brings the inlet face to x = 0.
    const AcGeVector3d back = -AcGeVector3d::kXAxis * s.extension1;
    const AcGeVector3d on = m_end * s.extension2;
    if (RingIsFace(0, gores, rule))
    {
        // The face has the shape of the bend's first ring, so its points are copied along the
        // extension and the straight piece between them keeps one section.
        for (int i = 0; i < kRingPoints; ++i)
            v.append(v[i] + back);
    }
    else
    {
        // The first ring has sizes taken from the plan, so the face is built anew from the inlet's
        // own sizes, and the piece between them changes section.
        AppendRing(v, SizesOfRing(0, gores, kThroatKept), s.extension1, 0.0, back, rule);
    }
    if (RingIsFace(gores, gores, rule))
    {
        for (int i = 0; i < kRingPoints; ++i)
            v.append(v[kRingPoints * gores + i] + on);
    }
    else
    {
        AppendRing(v, SizesOfRing(gores, gores, kThroatKept), s.extension1, s.angle, on, rule);
    }
    return v;
}

// Joins the rings into bands and caps by index, so the rings must come from Rings with the same
// gores and rule. A different count would shift the start and end rings, and a different rule
// would misjudge whether the ends need a joining section.
FittingShell FlatOvalBend::Shell(const AcGePoint3dArray& rings, int gores, bool mitred, bool caps,
                                 const FlatOvalSection::Generators& shown, RingRule rule) const
{
    const Sizes& s = m_sizes;
    const int start = kRingPoints * (gores + 1);
    const int end = kRingPoints * (gores + 2);
    // The mitred form joins its caps only through straight pieces of some length: without extensions its
    // bend ends are its caps' rings. A bend end that is not its face's ring is joined to it even without an
    // extension.
    const bool startSection =
        s.extension1 > 0.0 || (!mitred && (s.width2 > s.width1 || !RingIsFace(0, gores, rule)));
    // Example: a smooth bend without extensions, widths 12 and 20 and end rings equal to their
    // faces gets a start section but no end section; with the widths exchanged it is the other way
    // round.
    const bool endSection =
        s.extension2 > 0.0 || (!mitred && (s.width2 < s.width1 || !RingIsFace(gores, gores, rule)));
    const int faces = kRingPoints * (gores + (startSection ? 1 : 0) + (endSection ? 1 : 0));
    FittingShell shell(true);
    // Five entries for a four-sided face are its corner count and four indices; a cap takes its
    // count and kRingPoints indices.
    shell.Reserve(rings.length(), 5 * faces + (caps ? 2 * (kRingPoints + 1) : 0));
    shell.SetVertices(rings);
    // The mitred form sets both joint flags on every gore, the smooth form just at the two ends of
    // the bend.
    for (int k = 0; k < gores; ++k)
        FlatOvalSection::AddBand(shell, kRingPoints * k, kRingPoints * (k + 1), mitred || k == 0,
                                 mitred || k == gores - 1, shown);
    // A section whose extension is 0 has no length but is still listed when the widths call for it.
    if (startSection)
        FlatOvalSection::AddBand(shell, start, 0, true, true, shown);
    if (endSection)
        FlatOvalSection::AddBand(shell, kRingPoints * gores, end, true, true, shown);
    if (caps)
    {
        FlatOvalSection::AddCap(shell, start, true);
        FlatOvalSection::AddCap(shell, end, false);
    }
    // Where a straight section or a mitred gore meets the next with its flat sides in the bend plane, their
    // flats are one wall: no seam is drawn across it.
    shell.HideCoplanarSeams();
    return shell;
}

void FlatOvalBend::DrawShell(AcGiCommonDraw* draw, const FittingFrame& frame, const AcGeMatrix3d& placement,
                             int gores, bool mitred, bool caps, const FlatOvalSection::Generators& shown,
                             bool silhouettes, const AcGeVector3d& viewDir, RingRule rule) const
{
    // The placement is applied to the points here, so the shell is drawn with the identity;
    // handing the placement on as well would apply it twice.
    const AcGePoint3dArray rings = FittingSearch::Transformed(Rings(gores, rule), placement);
    Shell(rings, gores, mitred, caps, shown, rule)
        .Draw(draw, frame, AcGeMatrix3d::kIdentity, silhouettes, &viewDir);
}

// Returns 1 when the view runs along the bend axis, -1 when it runs against it and 0 for an
// oblique view, a hide or shade run or a missing owner. The axis is normalized before the
// comparison, so viewDir must have unit length to match.
double FlatOvalBend::ViewSide(const FittingFrame& frame, const AcGeVector3d& bendAxis,
                              const AcGeVector3d& viewDir, bool hideOrShade)
{
    if (hideOrShade || !frame.HasOwner())
        return 0.0;
    const AcGeVector3d axis = (frame.Owner()->WcsXform() * bendAxis).normal(AcGeContext::gTol);
    if (axis.isEqualTo(viewDir, AcGeContext::gTol))
        return 1.0;
    if (axis.isEqualTo(-viewDir, AcGeContext::gTol))
        return -1.0;
    return 0.0;
}

// Fills the outline's levels at the inlet, the middle and the outlet: half the section's size
// across the bend plane, the middle one being the mean of the ends. With sigma 1, radii 3 and 5
// give 3, 4, 5; with the height in the plane, widths 20 and 12 give -10, -8, -6.
void FlatOvalBend::Levels(double sigma, double (&levels)[3]) const
{
    const Sizes& s = m_sizes;
    levels[0] = sigma * s.radius1;
    levels[1] = sigma * (s.radius1 + s.radius2) / 2;
    levels[2] = sigma * s.radius2;
    if (s.heightInPlane)
    {
        levels[0] = -sigma * s.width1 / 2;
        levels[1] = -sigma * (s.width1 + s.width2) / 4;
        levels[2] = -sigma * s.width2 / 2;
    }
}

void FlatOvalBend::DrawPlan(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, double sigma, bool polygon,
                            const GeomBase& geometry) const
{
    double levels[3];
    Levels(sigma, levels);
    const BendOutline::Plan plan = m_outline.PlanAt(levels[0], levels[1], levels[2]);
    const AcGePoint3d points[] = {plan.g0, plan.g1, plan.f0, plan.f1, plan.e0,
                                  plan.e1, plan.d0, plan.d1, plan.c0, plan.c1};
    // Tested before either form draws, so a degenerate plan leaves nothing half drawn.
    if (!FittingFrame::AllFinite(points, static_cast<int>(std::size(points))))
        return;
    // Read from right to left: canonical to ring frame, then ring frame to its place. The
    // outline's points are canonical, unlike those of Rings, which need the placement alone.
    const AcGeMatrix3d matrix = placement * m_toRing;
    if (!polygon)
    {
        m_outline.DrawLinesAndArcs(draw, matrix, plan);
        return;
    }
    const AcGePoint3dArray outline =
        m_outline.PolygonPoints(geometry, plan, BendOutline::kEndsWithStraightPieces);
    GeomHelper::DrawPolygon(draw, matrix, static_cast<unsigned int>(outline.length()), outline.asArrayPtr(),
                            false);
}

// Draws the segmented plan: the two end lines, the heel and throat as polylines with a corner at
// each joint, and the straight pieces where there is an extension. The joints are computed in
// canonical coordinates, so gores must be above 0.
void FlatOvalBend::DrawGoreWalls(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, double sigma,
                                 int gores) const
{
    const Sizes& s = m_sizes;
    double levels[3];
    Levels(sigma, levels);
    const BendOutline::Plan plan = m_outline.PlanAt(levels[0], levels[1], levels[2]);
    // The walls at each joint, in canonical bend coordinates: the throat, and the heel where the joint's
    // radial line meets the plan's heel (the shell's rings reach there), the level changing evenly.
    AcGePoint3dArray heel;
    AcGePoint3dArray throat;
    for (int k = 0; k <= gores; ++k)
    {
        // The last joint takes the angle itself, since gores * angle / gores may differ from it by
        // rounding.
        const double turn = k == gores ? s.angle : k * s.angle / gores;
        const AcGeVector3d level(0, 0, levels[0] + (levels[2] - levels[0]) * k / gores);
        // Points from the centre to the heel: (0, -1) at the inlet and (1, 0) after a quarter
        // turn.
        const AcGeVector3d radial(std::sin(turn), -std::cos(turn), 0);
        heel.append(m_outline.Centre() + radial * m_outline.HeelDistance(turn) + level);
        throat.append(m_outline.ThroatPoint(turn) + level);
    }
    if (!FittingFrame::AllFinite(heel.asArrayPtr(), heel.length()) ||
        !FittingFrame::AllFinite(throat.asArrayPtr(), throat.length()))
        return;
    const AcGeMatrix3d matrix = placement * m_toRing;
    const auto line = [&](const AcGePoint3d& from, const AcGePoint3d& to)
    {
        const AcGePoint3d points[2] = {from, to};
        GeomHelper::DrawPolyline(draw, matrix, 2, points, nullptr, -1);
    };
    line(plan.g0, plan.g1);
    line(plan.c0, plan.c1);
    GeomHelper::DrawPolyline(draw, matrix, static_cast<unsigned int>(heel.length()), heel.asArrayPtr(),
                             nullptr, -1);
    GeomHelper::DrawPolyline(draw, matrix, static_cast<unsigned int>(throat.length()), throat.asArrayPtr(),
                             nullptr, -1);
    if (s.extension1 > 0.0)
    {
        line(plan.g0, heel.first());
        line(plan.g1, throat.first());
    }
    if (s.extension2 > 0.0)
    {
        line(heel.last(), plan.c0);
        line(throat.last(), plan.c1);
    }
}

// Draws one flat four-cornered polygon per gore by turning the inlet's line p-q about the bend
// centre; the outlet's sizes play no part. Unlike the plan, it works in the ring frame and so uses
// the placement alone.
void FlatOvalBend::DrawGores(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, double sigma,
                             int gores) const
{
    const Sizes& s = m_sizes;
    const double x = s.extension1;
    // The line spans the section's in-plane size at the side sigma picks. With extension 5, width
    // 20, radius 3 and sigma 1 it runs from (5, -10, 3) to (5, 10, 3), or from (5, 10, -3) to (5,
    // 10, 3) with the height in the plane.
    AcGePoint3d p(x, -s.width1 / 2, sigma * s.radius1);
    AcGePoint3d q(x, s.width1 / 2, sigma * s.radius1);
    if (s.heightInPlane)
    {
        p.set(x, sigma * s.width1 / 2, -s.radius1);
        q.set(x, sigma * s.width1 / 2, s.radius1);
    }
    const double step = s.angle / gores;
    for (int k = 0; k < gores; ++k)
    {
        // The far side is listed from q back to p so that the corners go round the gore; p, q, p,
        // q would cross over itself. Neighbouring gores share an edge, as the far angle of one is
        // the near angle of the next.
        const AcGePoint3d corners[kGoreCorners] = {Turned(p, k * step), Turned(q, k * step),
                                                   Turned(q, (k + 1) * step), Turned(p, (k + 1) * step)};
        if (!FittingFrame::AllFinite(corners, kGoreCorners))
            return;
        GeomHelper::DrawPolygon(draw, placement, kGoreCorners, corners, false);
    }
}
