// GeomBoxMiter: evaluation and drawing of the rectangular mitred elbow: two straight legs of one centre-line
// length meeting in a joint section on the bisecting plane; its top or bottom edges seen along local Z, its
// shell otherwise.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/rectangular/GeomBoxMiter.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr int kVertexCount = 12;
// A turn whose half-angle cosine is this small puts the joint section at infinity (a half turn): the elbow
// has no shape to draw.
constexpr double kHalfTurnCosine = 1e-9;

struct Miter
{
    double angle = std::numbers::pi / 2;
    double length = 1.0;
    double inletWidth = 1.0;
    double inletDepth = 1.0;
    double outletWidth = 1.0;
    double outletDepth = 1.0;
    AcGeMatrix3d placement;
    bool openEnds = false;
};

// Inlet face 0 to 3, joint section 4 to 7, outlet face 8 to 11, each (-y, -z), (+y, -z), (+y, +z), (-y, +z)
// before turning about the joint point J = (length, 0, 0); the flow turns from +x toward +y.
AcGePoint3dArray Vertices(const Miter& m)
{
    const AcGePoint3d joint(m.length, 0, 0);
    const double hw = (m.inletWidth + m.outletWidth) / 4 / std::cos(m.angle / 2);
    const double hd = (m.inletDepth + m.outletDepth) / 4;
    const double w1 = m.inletWidth / 2;
    const double d1 = m.inletDepth / 2;
    const double w2 = m.outletWidth / 2;
    const double d2 = m.outletDepth / 2;
    const AcGeVector3d outletMove(m.length * std::cos(m.angle), m.length * std::sin(m.angle), 0);
    AcGePoint3dArray vertices;
    vertices.setPhysicalLength(kVertexCount);
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, -w1, -d1), AcGePoint3d(0, w1, -d1), AcGePoint3d(0, w1, d1), AcGePoint3d(0, -w1, d1)})
        vertices.append(p);
    for (const AcGePoint3d& p : {AcGePoint3d(m.length, -hw, -hd), AcGePoint3d(m.length, hw, -hd),
                                 AcGePoint3d(m.length, hw, hd), AcGePoint3d(m.length, -hw, hd)})
        vertices.append(AcGePoint3d(p).rotateBy(m.angle / 2, AcGeVector3d::kZAxis, joint));
    for (const AcGePoint3d& p : {AcGePoint3d(m.length, -w2, -d2), AcGePoint3d(m.length, w2, -d2),
                                 AcGePoint3d(m.length, w2, d2), AcGePoint3d(m.length, -w2, d2)})
        vertices.append(AcGePoint3d(p).rotateBy(m.angle, AcGeVector3d::kZAxis, joint) + outletMove);
    return vertices;
}
} // namespace

void GeomBoxMiter::EvaluateData(double& angle, double& length, double& inletWidth, double& inletDepth,
                                double& outletWidth, double& outletDepth, AcGeMatrix3d& placement,
                                bool& openEnds) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGePoint3d origin;
    AcGeVector3d axis;
    frame.Point(m_strOrigin, origin);
    frame.Vector(m_strAxis, axis);
    frame.Angle(m_strAngle, angle);
    frame.Number(m_strLength, length);
    frame.Number(m_strInletWidth, inletWidth);
    frame.Number(m_strInletDepth, inletDepth);
    frame.Number(m_strOutletWidth, outletWidth);
    frame.Number(m_strOutletDepth, outletDepth);
    placement = FittingFrame::DirectionAsZPlacement(origin, axis);
    frame.Flag(m_strOpenEnds, openEnds);
}

void GeomBoxMiter::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                        const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    Miter m;
    EvaluateData(m.angle, m.length, m.inletWidth, m.inletDepth, m.outletWidth, m.outletDepth, m.placement,
                 m.openEnds);
    if (!(std::fabs(std::cos(m.angle / 2)) > kHalfTurnCosine))
        return;
    const AcGePoint3dArray v = Vertices(m);
    if (!FittingFrame::AllFinite(v) || FittingFrame::IsDegenerate(m.placement))
        return;
    const FittingFrame frame(*this);
    using Axis = FittingFrame::ViewAxis;
    const Axis seen = frame.FindViewAxis(m.placement, viewDir, hideOrShade, {Axis::kPlusZ, Axis::kMinusZ});
    if (seen != Axis::kNoAxis)
    {
        if (!DrawsBody(drawType))
            return;
        // The top level's (-y, +y) corners are 3, 2 of each section; the bottom level's 0, 1.
        const int minusY = seen == Axis::kPlusZ ? 3 : 0;
        const int plusY = seen == Axis::kPlusZ ? 2 : 1;
        for (int section = 0; section < 3; ++section)
        {
            const AcGePoint3d across[] = {v[4 * section + minusY], v[4 * section + plusY]};
            GeomHelper::DrawPolyline(draw, m.placement, 2, across, nullptr, -1);
        }
        for (const int corner : {minusY, plusY})
        {
            const AcGePoint3d side[] = {v[corner], v[4 + corner], v[8 + corner]};
            GeomHelper::DrawPolyline(draw, m.placement, 3, side, nullptr, -1);
        }
        return;
    }
    if (!DrawsBody(drawType))
        return;
    FittingShell shell;
    shell.SetVertices(v);
    // Inlet to joint, joint to outlet; every edge shows, the joint seam included.
    for (int band = 0; band < 2; ++band)
    {
        for (int j = 0; j < 4; ++j)
        {
            const int next = (j + 1) % 4;
            shell.AddFace({4 * band + j, 4 * band + next, 4 * band + 4 + next, 4 * band + 4 + j});
        }
    }
    if (!m.openEnds)
    {
        shell.AddFace({0, 3, 2, 1});
        shell.AddFace({8, 9, 10, 11});
    }
    shell.Draw(draw, frame, m.placement);
}
