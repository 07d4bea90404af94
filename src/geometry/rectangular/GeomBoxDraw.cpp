// GeomBox: evaluation of the straight rectangular duct and its drawing: the outline of the face or side seen
// along a local axis, or the shell, followed by the end outlines in an interference-check draw.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/rectangular/GeomBox.h"
#include "geometry/rectangular/RectangularSection.h"

namespace
{
constexpr int kCornerCount = 8;
constexpr int kOutlineCorners = 4;
} // namespace

void GeomBox::EvaluateData(double& length, double& startWidth, double& startDepth, double& endWidth,
                           double& endDepth, AcGeMatrix3d& placement, bool& openEnds) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGeVector3d axis;
    frame.Vector(m_strAxis, axis);
    frame.Number(m_strStartWidth, startWidth);
    frame.Number(m_strStartDepth, startDepth);
    frame.Number(m_strEndWidth, endWidth);
    frame.Number(m_strEndDepth, endDepth);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = FittingFrame::AxisWithLengthPlacement(origin, axis, length);
    frame.Flag(m_strOpenEnds, openEnds);
}

GeomBox::Evaluation GeomBox::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.length, e.startWidth, e.startDepth, e.endWidth, e.endDepth, e.placement, e.openEnds);
    return e;
}

AcGePoint3dArray GeomBox::Corners(const Evaluation& e)
{
    AcGePoint3dArray corners;
    corners.setPhysicalLength(kCornerCount);
    RectangularSection::AppendCentredRing(corners, 0.0, e.startWidth, e.startDepth);
    RectangularSection::AppendCentredRing(corners, e.length, e.endWidth, e.endDepth);
    return corners;
}

void GeomBox::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                   const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    // A zero, empty or unreadable axis gives no piece; NaN fails the test as well.
    if (!(e.length > 0.0))
        return;
    const AcGePoint3dArray corners = Corners(e);
    if (!FittingFrame::AllFinite(corners))
        return;
    const FittingFrame frame(*this);
    using Axis = FittingFrame::ViewAxis;
    const Axis seen = frame.FindViewAxis(
        e.placement, viewDir, hideOrShade,
        {Axis::kPlusX, Axis::kMinusX, Axis::kPlusY, Axis::kMinusY, Axis::kPlusZ, Axis::kMinusZ});
    // Seen along its axis only a piece of one size shows a face; a tapered one draws its shell.
    const bool uniform = e.startWidth == e.endWidth && e.startDepth == e.endDepth;
    const int* outline = nullptr;
    static const int kOutlines[6][kOutlineCorners] = {{4, 5, 6, 7}, {0, 3, 2, 1}, {5, 1, 2, 6},
                                                      {0, 4, 7, 3}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    if (seen != Axis::kNoAxis && (uniform || (seen != Axis::kPlusX && seen != Axis::kMinusX)))
        outline = kOutlines[seen];
    if (outline != nullptr)
    {
        if (!DrawsBody(drawType))
            return;
        AcGePoint3d points[kOutlineCorners];
        for (int i = 0; i < kOutlineCorners; ++i)
            points[i] = corners[outline[i]];
        GeomHelper::DrawPolygon(draw, e.placement, kOutlineCorners, points, false);
        return;
    }
    if (!DrawsBody(drawType))
        return;
    FittingShell shell;
    shell.SetVertices(corners);
    // Sides wound so that their normals point outwards in a right-handed placement.
    RectangularSection::AddSides(shell, 0, 4);
    if (!e.openEnds)
    {
        shell.AddFace({0, 3, 2, 1});
        shell.AddFace({4, 5, 6, 7});
    }
    shell.Draw(draw, frame, e.placement);
    if (frame.InInterferenceCheck())
    {
        shell.DrawOutline(draw, e.placement, {0, 1, 2, 3});
        shell.DrawOutline(draw, e.placement, {4, 5, 6, 7});
    }
}
