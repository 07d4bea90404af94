// GeomBoxTransition: evaluation and drawing of the rectangular transition: its outline seen along local Y or
// Z (one line, one flat face, or collars and middle apart), or its open shell whose bends are hidden where a
// side stays flat.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/rectangular/GeomBoxTransition.h"
#include "geometry/rectangular/RectangularSection.h"

namespace
{
constexpr int kVertexCount = 16;
constexpr int kOutlinePoints = 9;
// Outline segments no longer than this do not count as a direction.
constexpr double kShortSegment = 0.000001;
constexpr int kEdgesPerSection = 16;

using Axis = FittingFrame::ViewAxis;
using Evaluation = GeomBoxTransition::Evaluation;

// The nine outline points on the face nearest the viewer (the ninth repeats the first).
void OutlinePoints(const Evaluation& e, Axis seen, AcGePoint3d (&p)[kOutlinePoints])
{
    const double L = e.length;
    const double c1 = e.startCollar;
    const double x2 = L - e.endCollar;
    if (seen == Axis::kPlusZ || seen == Axis::kMinusZ)
    {
        const double sign = seen == Axis::kPlusZ ? 1.0 : -1.0;
        const double z1 = sign * e.startDepth / 2;
        const double z2 = e.endOffsetZ + sign * e.endDepth / 2;
        const double w1 = e.startWidth / 2;
        const double yLow = e.endOffsetY - e.endWidth / 2;
        const double yHigh = e.endOffsetY + e.endWidth / 2;
        p[0].set(0, -w1, z1);
        p[1].set(c1, -w1, z1);
        p[2].set(x2, yLow, z2);
        p[3].set(L, yLow, z2);
        p[4].set(L, yHigh, z2);
        p[5].set(x2, yHigh, z2);
        p[6].set(c1, w1, z1);
        p[7].set(0, w1, z1);
    }
    else
    {
        const double sign = seen == Axis::kPlusY ? 1.0 : -1.0;
        const double y1 = sign * e.startWidth / 2;
        const double y2 = e.endOffsetY + sign * e.endWidth / 2;
        const double d1 = e.startDepth / 2;
        const double zLow = e.endOffsetZ - e.endDepth / 2;
        const double zHigh = e.endOffsetZ + e.endDepth / 2;
        p[0].set(0, y1, -d1);
        p[1].set(c1, y1, -d1);
        p[2].set(x2, y2, zLow);
        p[3].set(L, y2, zLow);
        p[4].set(L, y2, zHigh);
        p[5].set(x2, y2, zHigh);
        p[6].set(c1, y1, d1);
        p[7].set(0, y1, d1);
    }
    p[8] = p[0];
}

// No two consecutive segments of some length turn: the outline lies on one line.
bool IsOneLine(const AcGePoint3d (&p)[kOutlinePoints])
{
    for (int i = 0; i + 2 < kOutlinePoints; ++i)
    {
        const AcGeVector3d first = p[i + 1] - p[i];
        const AcGeVector3d second = p[i + 2] - p[i + 1];
        if (first.length() > kShortSegment && second.length() > kShortSegment &&
            !first.normal().isParallelTo(second.normal(), AcGeContext::gTol))
            return false;
    }
    return true;
}

void DrawOutline(AcGiCommonDraw* draw, const Evaluation& e, Axis seen)
{
    AcGePoint3d p[kOutlinePoints];
    OutlinePoints(e, seen, p);
    if (!FittingFrame::AllFinite(p, kOutlinePoints))
        return;
    if (IsOneLine(p))
    {
        GeomHelper::DrawPolyline(draw, e.placement, kOutlinePoints, p, nullptr, -1);
        return;
    }
    const bool alongY = seen == Axis::kPlusY || seen == Axis::kMinusY;
    // A side that continues the collars' plane is seen as one flat face.
    if ((alongY && p[1].y == p[2].y) || (!alongY && p[1].z == p[2].z))
    {
        GeomHelper::DrawPolygon(draw, e.placement, kOutlinePoints - 1, p, false);
        return;
    }
    // Otherwise the bends between the collars and the middle show.
    if (e.startCollar > 0.0)
    {
        const AcGePoint3d collar[] = {p[0], p[1], p[6], p[7]};
        GeomHelper::DrawPolygon(draw, e.placement, 4, collar, false);
    }
    const AcGePoint3d middle[] = {p[1], p[2], p[5], p[6]};
    GeomHelper::DrawPolygon(draw, e.placement, 4, middle, false);
    if (e.endCollar > 0.0)
    {
        const AcGePoint3d collar[] = {p[2], p[3], p[4], p[5]};
        GeomHelper::DrawPolygon(draw, e.placement, 4, collar, false);
    }
}

// Three sections of four faces (bottom, -Y, top, +Y), four edges each in face-list order. The bends of a
// flat side are seams in one plane and hidden.
FittingShell Shell(const Evaluation& e, const AcGePoint3dArray& vertices)
{
    FittingShell shell(true);
    shell.SetVertices(vertices);
    for (int section = 0; section < 3; ++section)
        RectangularSection::AddSides(shell, 4 * section, 4 * section + 4);
    const bool middle = e.HasMiddle();
    if (!middle)
    {
        for (int edge = kEdgesPerSection; edge < 2 * kEdgesPerSection; ++edge)
            shell.SetEdgeVisibility(edge, 0);
    }
    const struct
    {
        bool flat;
        int withMiddle[3];
        int always;
    } sides[] = {{e.TopFlat(), {9, 27, 43}, 25},
                 {e.BottomFlat(), {2, 16, 32}, 18},
                 {e.PlusYFlat(), {13, 31, 47}, 29},
                 {e.MinusYFlat(), {5, 23, 39}, 21}};
    for (const auto& side : sides)
    {
        if (!side.flat)
            continue;
        if (middle)
        {
            for (int edge : side.withMiddle)
                shell.SetEdgeVisibility(edge, 0);
        }
        shell.SetEdgeVisibility(side.always, 0);
    }
    return shell;
}
} // namespace

void GeomBoxTransition::EvaluateData(AcGeMatrix3d& placement, double& length, double& startWidth,
                                     double& startDepth, double& startCollar, double& endWidth,
                                     double& endDepth, double& endCollar, double& endOffsetY,
                                     double& endOffsetZ) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGePoint3d origin;
    AcGeVector3d axis;
    frame.Point(m_strOrigin, origin);
    frame.Vector(m_strAxis, axis);
    placement = FittingFrame::UnitAxisPlacement(origin, axis);
    frame.Number(m_strLength, length);
    frame.Number(m_strStartWidth, startWidth);
    frame.Number(m_strStartDepth, startDepth);
    frame.Number(m_strStartCollar, startCollar);
    frame.Number(m_strEndWidth, endWidth);
    frame.Number(m_strEndDepth, endDepth);
    frame.Number(m_strEndCollar, endCollar);
    frame.Number(m_strEndOffsetY, endOffsetY);
    frame.Number(m_strEndOffsetZ, endOffsetZ);
}

GeomBoxTransition::Evaluation GeomBoxTransition::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.placement, e.length, e.startWidth, e.startDepth, e.startCollar, e.endWidth, e.endDepth,
                 e.endCollar, e.endOffsetY, e.endOffsetZ);
    return e;
}

AcGePoint3dArray GeomBoxTransition::Vertices(const Evaluation& e)
{
    const double yLow = e.endOffsetY - e.endWidth / 2;
    const double yHigh = e.endOffsetY + e.endWidth / 2;
    const double zLow = e.endOffsetZ - e.endDepth / 2;
    const double zHigh = e.endOffsetZ + e.endDepth / 2;
    AcGePoint3dArray vertices;
    vertices.setPhysicalLength(kVertexCount);
    RectangularSection::AppendCentredRing(vertices, 0.0, e.startWidth, e.startDepth);
    RectangularSection::AppendCentredRing(vertices, e.startCollar, e.startWidth, e.startDepth);
    RectangularSection::AppendRing(vertices, e.length - e.endCollar, yLow, yHigh, zLow, zHigh);
    RectangularSection::AppendRing(vertices, e.length, yLow, yHigh, zLow, zHigh);
    return vertices;
}

void GeomBoxTransition::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                             const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    const AcGePoint3dArray vertices = Vertices(e);
    if (!FittingFrame::AllFinite(vertices))
        return;
    const FittingFrame frame(*this);
    // Seen along its axis the piece draws its shell: local X is not tested.
    const Axis seen = frame.FindViewAxis(e.placement, viewDir, hideOrShade,
                                         {Axis::kPlusZ, Axis::kMinusZ, Axis::kPlusY, Axis::kMinusY});
    if (!DrawsBody(drawType))
        return;
    if (seen != Axis::kNoAxis)
    {
        DrawOutline(draw, e, seen);
        return;
    }
    Shell(e, vertices).Draw(draw, frame, e.placement);
}
