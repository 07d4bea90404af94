// GeomBoxSquareTee: evaluation of the rectangular bull-head tee, its outline with a row of turning vanes into
// each branch seen along local Z, its shell from anywhere else, and the lengths of its two vane rails.
#include "geometry/FittingFrame.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/ProfilePrism.h"
#include "geometry/TurningVanes.h"
#include "geometry/rectangular/GeomBoxSquareTee.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

#include <numbers>

// Evaluates the tee's expression texts into sizes and a placement, and derives eight corners from
// them that serve the plan outline, the shell and the vane rails alike. The point where the end
// wall meets the main run's centre line ties the vanes to the corners: both the drawn rows and the
// reported rail lengths run between it and the two throats. Without an owner the evaluation
// returns at once and the caller's presets stand.
void GeomBoxSquareTee::EvaluateData(double& width, double& depth, double& plusStart, double& minusStart,
                                    double& plusWidth, double& plusLength, double& minusWidth,
                                    double& minusLength, AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Number(m_strWidth, width);
    frame.Number(m_strDepth, depth);
    frame.Number(m_strPlusStart, plusStart);
    frame.Number(m_strMinusStart, minusStart);
    frame.Number(m_strPlusWidth, plusWidth);
    frame.Number(m_strPlusLength, plusLength);
    frame.Number(m_strMinusWidth, minusWidth);
    frame.Number(m_strMinusLength, minusLength);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = FittingFrame::FixedPlacement(origin);
}

GeomBoxSquareTee::Evaluation GeomBoxSquareTee::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.width, e.depth, e.plusStart, e.minusStart, e.plusWidth, e.plusLength, e.minusWidth,
                 e.minusLength, e.placement);
    return e;
}

AcGePoint3dArray GeomBoxSquareTee::Corners(const Evaluation& e, double level)
{
    const double half = e.width / 2.0;
    AcGePoint3dArray corners;
    // The branches are placed independently, so the end wall may slant: with width 2, both starts
    // and both lengths 1, plus width 1 and minus width 3, it runs from (4, -2) to (2, 2).
    for (const AcGePoint3d& corner : {AcGePoint3d(0, -half, level), AcGePoint3d(e.minusStart, -half, level),
                                      AcGePoint3d(e.minusStart, -half - e.minusLength, level),
                                      AcGePoint3d(e.minusStart + e.minusWidth, -half - e.minusLength, level),
                                      AcGePoint3d(e.plusStart + e.plusWidth, half + e.plusLength, level),
                                      AcGePoint3d(e.plusStart, half + e.plusLength, level),
                                      AcGePoint3d(e.plusStart, half, level), AcGePoint3d(0, half, level)})
        corners.append(corner);
    return corners;
}

// Intersects a bounded segment with an unbounded line, so a crossing counts only between P3 and
// P4. The line takes its height from the corners, because at another Z the two would not meet. An
// end wall from (4, -2) to (2, 2) gives the heel (3, 0).
bool GeomBoxSquareTee::HeelPoint(const AcGePoint3dArray& corners, AcGePoint3d& heel)
{
    const AcGeLineSeg3d endWall(corners[3], corners[4]);
    const AcGeLine3d centreLine(AcGePoint3d(0, 0, corners[3].z), AcGeVector3d::kXAxis);
    return endWall.intersectWith(centreLine, heel, AcGeContext::gTol);
}

void GeomBoxSquareTee::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                            const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    const FittingFrame frame(*this);
    double level = e.depth / 2.0;
    // Has to come before Corners, which builds the outline at the level settled here.
    const bool plan = ProfilePrism::PlanLevel(frame, e.placement, viewDir, hideOrShade, e.depth, level);
    const AcGePoint3dArray p = Corners(e, level);
    if (!FittingFrame::AllFinite(p))
        return;
    if (plan)
    {
        if (DrawsBody(drawType))
            ProfileOutline::DrawClosed(draw, e.placement, p);
        AcGePoint3d heel;
        // Both rows turn from the main run's centre on the end wall into their branch; they have no walls to
        // stop them.
        if (DrawsLineExtras(drawType) && HeelPoint(p, heel))
        {
            // 45 degrees, half of the quarter turn from the main run into a square branch.
            const double half = std::numbers::pi / 4.0;
            TurningVanes::Draw(
                draw, frame.Owner(), e.placement,
                {TurningVanes::Row::Open(p[1], heel, half), TurningVanes::Row::Open(p[6], heel, half)});
        }
        return;
    }
    if (!DrawsBody(drawType))
        return;
    // The inlet (7-0) and both branch outlets (2-3, 4-5) stay open; 3-4 is the end wall.
    ProfilePrism::DrawPrism(draw, frame, e.placement, p, e.depth, {0, 1, 3, 5, 6});
}

// Measures from the heel to each throat, the same points Draw gives its vane rows, but on a copy
// of the sizes reduced by the thickness. The lengths are appended, so entries already in the array
// stay.
bool GeomBoxSquareTee::TurningVaneTrackLengths(AcArray<double>& lengths, const double& thickness) const
{
    Evaluation e = Evaluate();
    e.width -= 2.0 * thickness;
    e.plusWidth -= 2.0 * thickness;
    e.minusWidth -= 2.0 * thickness;
    e.depth -= 2.0 * thickness;
    // Moving the start in by one thickness while the width loses two brings both branch walls in
    // equally: start 5, width 6 and thickness 1 turn walls at 5 and 11 into 6 and 10.
    e.plusStart += thickness;
    e.minusStart += thickness;
    // Makes up for the narrower main run, so the outlets stay put: width 10 and length 3 reach 8
    // from the centre line, as do width 8 and length 4.
    e.plusLength += thickness;
    e.minusLength += thickness;
    const AcGePoint3dArray p = Corners(e, 0.0);
    AcGePoint3d heel;
    // The result is true here as well; a caller learns that there are no rails from the array not
    // having grown.
    if (!HeelPoint(p, heel))
        return true;
    lengths.append(heel.distanceTo(p[1]));
    lengths.append(heel.distanceTo(p[6]));
    return true;
}
