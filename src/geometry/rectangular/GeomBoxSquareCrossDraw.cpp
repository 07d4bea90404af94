// GeomBoxSquareCross: evaluation of the rectangular cross, its outline seen along local Z and its shell from
// anywhere else.
#include "geometry/FittingFrame.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/ProfilePrism.h"
#include "geometry/rectangular/GeomBoxSquareCross.h"

// Turns the cross's expression texts into numbers, the numbers into one closed outline of twelve
// corners, and that outline into either a plan polygon or a prism left open at its four ends. Draw
// evaluates afresh on each call and keeps nothing between calls. Without an owner the evaluation
// leaves its arguments alone, so the presets of the evaluation struct decide the shape.
void GeomBoxSquareCross::EvaluateData(double& depth, double& width, double& mainLength, double& branchWidth,
                                      double& branchLength, AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Number(m_strDepth, depth);
    frame.Number(m_strWidth, width);
    frame.Number(m_strMainLength, mainLength);
    frame.Number(m_strBranchWidth, branchWidth);
    frame.Number(m_strBranchLength, branchLength);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = FittingFrame::FixedPlacement(origin);
}

GeomBoxSquareCross::Evaluation GeomBoxSquareCross::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.depth, e.width, e.mainLength, e.branchWidth, e.branchLength, e.placement);
    return e;
}

void GeomBoxSquareCross::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                              const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    const double half = e.width / 2.0;
    const double s = e.mainLength;
    const double b = e.branchWidth;
    // Measured from the centre line: width 4 and branch length 3 give half 2 and branch outlets at
    // Y 5 and -5.
    const double reach = half + e.branchLength;
    AcGePoint3dArray corners;
    // With main length 2 and branch width 3 the branches span X 2 to 5 and the main outlet lies at
    // X 7. The walk order fixes the wall numbers used for the prism below.
    for (const AcGePoint3d& corner :
         {AcGePoint3d(0, -half, 0), AcGePoint3d(s, -half, 0), AcGePoint3d(s, -reach, 0),
          AcGePoint3d(s + b, -reach, 0), AcGePoint3d(s + b, -half, 0), AcGePoint3d(2 * s + b, -half, 0),
          AcGePoint3d(2 * s + b, half, 0), AcGePoint3d(s + b, half, 0), AcGePoint3d(s + b, reach, 0),
          AcGePoint3d(s, reach, 0), AcGePoint3d(s, half, 0), AcGePoint3d(0, half, 0)})
        corners.append(corner);
    // The corners lie at Z 0 and carry no depth, so it is tested separately.
    if (!FittingFrame::AllFinite(corners) || !FittingFrame::AllFinite({e.depth}))
        return;
    if (!DrawsBody(drawType))
        return;
    const FittingFrame frame(*this);
    double level = 0.0;
    if (ProfilePrism::PlanLevel(frame, e.placement, viewDir, hideOrShade, e.depth, level))
    {
        ProfilePrism::DrawPlanPolygon(draw, e.placement, corners, level);
        return;
    }
    // The inlet (11-0), the main outlet (5-6) and the branch outlets (2-3, 8-9) stay open.
    ProfilePrism::DrawPrism(draw, frame, e.placement, corners, e.depth, {0, 1, 3, 4, 6, 7, 9, 10});
}
