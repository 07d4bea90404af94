// GeomBoxToFlatOval: evaluation and drawing of the rectangular-to-flat-oval transition: a rectangular collar,
// flat faces to the oval's flats, corner fans to the quarters of its semicircles, side triangles to its
// extremes, and an oval collar. Its outline seen along local Y or Z, or its shell with silhouettes.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/flatoval/FlatOvalSection.h"
#include "geometry/rectangular/GeomBoxToFlatOval.h"
#include "geometry/rectangular/RectangularSection.h"

namespace
{
constexpr int kRingPoints = FlatOvalSection::kRingPoints;
constexpr int kFirstRing = 8;
constexpr int kSecondRing = 46;

using Axis = FittingFrame::ViewAxis;

struct ToFlatOval
{
    AcGeMatrix3d placement;
    double length = 1.0;
    double width = 1.0;
    double depth = 1.0;
    double rectangularCollar = 1.0;
    double radius = 1.0;
    double ovalWidth = 3.0;
    double ovalCollar = 1.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
};

// The oval at local x, the flat-oval ring with the width along local Y and the small dimension along local
// Z: the top flat's ends (0, 1), the -Y semicircle from its top down (2 to 18), the bottom flat's ends (19,
// 20), the +Y semicircle from its bottom up (21 to 37).
void AppendRing(AcGePoint3dArray& v, const ToFlatOval& o, double x)
{
    FlatOvalSection::AppendRing(v, AcGePoint3d(x, o.offsetY, o.offsetZ), o.ovalWidth, o.radius,
                                AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);
}

AcGePoint3dArray Vertices(const ToFlatOval& o)
{
    AcGePoint3dArray v;
    v.setPhysicalLength(kSecondRing + kRingPoints);
    RectangularSection::AppendCentredRing(v, 0.0, o.width, o.depth);
    RectangularSection::AppendCentredRing(v, o.rectangularCollar, o.width, o.depth);
    AppendRing(v, o, o.length - o.ovalCollar);
    AppendRing(v, o, o.length);
    return v;
}

// The oval collar's lengthwise edges show only through the ends of the flats and the extremes.
bool ShowsLengthwise(int ringVertex)
{
    return ringVertex == 8 || ringVertex == 9 || ringVertex == 18 || ringVertex == 27 || ringVertex == 28 ||
           ringVertex == 37;
}

void AddCurvedQuad(FittingShell& shell, int s, int next)
{
    shell.AddFace({{s + 38, ShowsLengthwise(s) ? Adesk::UInt8(1) : Adesk::UInt8(0)},
                   {s, 1},
                   {next, ShowsLengthwise(next) ? Adesk::UInt8(1) : Adesk::UInt8(0)},
                   {next + 38, 1}});
}

FittingShell Shell(const AcGePoint3dArray& vertices)
{
    FittingShell shell(true);
    shell.SetVertices(vertices);
    RectangularSection::AddSides(shell, 0, 4);
    // Corner 7 (-Y, +Z) fans to ring points 1 to 10, corner 4 to 10 to 19, corner 5 to 20 to 29, corner 6 to
    // 29 to 37 and 0. Ring edges show, and the lines that bound each fan.
    const struct
    {
        int first;
        int corner;
    } fans[] = {{9, 7}, {18, 4}, {28, 5}, {37, 6}};
    for (const auto& fan : fans)
    {
        for (int i = 0; i < 9; ++i)
        {
            const int a = fan.first + i;
            const int b = fan.corner == 6 && i == 8 ? kFirstRing : a + 1;
            shell.AddFace({{a, i == 0 ? Adesk::UInt8(1) : Adesk::UInt8(0)},
                           {fan.corner, i == 8 ? Adesk::UInt8(1) : Adesk::UInt8(0)},
                           {b, 1}});
        }
    }
    // The rectangle's top and bottom joined to the flats, and the oval collar's top flat.
    shell.AddFace({8, 6, 7, 9});
    shell.AddFace({27, 4, 5, 28});
    shell.AddFace({46, 8, 9, 47});
    for (int s = 9; s <= 26; ++s)
        AddCurvedQuad(shell, s, s + 1);
    shell.AddFace({65, 27, 28, 66});
    for (int s = 28; s <= 44; ++s)
        AddCurvedQuad(shell, s, s + 1);
    AddCurvedQuad(shell, 45, kFirstRing);
    // The rectangle's sides joined to the oval's extremes.
    shell.AddFace({7, 4, 18});
    shell.AddFace({5, 6, 37});
    // An end that reaches as far out as the collar's side continues that side in its plane: no seam shows
    // between faces of one plane.
    shell.HideCoplanarSeams();
    return shell;
}

void DrawOutline(AcGiCommonDraw* draw, const ToFlatOval& o, Axis seen)
{
    const double L = o.length;
    const double c1 = o.rectangularCollar;
    const double x2 = L - o.ovalCollar;
    const double w = o.width / 2;
    const double d = o.depth / 2;
    const double R = o.radius;
    AcGePoint3d p[8];
    if (seen == Axis::kPlusZ || seen == Axis::kMinusZ)
    {
        const double z = seen == Axis::kPlusZ ? d : -d;
        const double yLow = o.offsetY - o.ovalWidth / 2;
        const double yHigh = o.offsetY + o.ovalWidth / 2;
        p[0].set(0, -w, z);
        p[1].set(c1, -w, z);
        p[2].set(x2, yLow, 0);
        p[3].set(L, yLow, 0);
        p[4].set(L, yHigh, 0);
        p[5].set(x2, yHigh, 0);
        p[6].set(c1, w, z);
        p[7].set(0, w, z);
    }
    else
    {
        const double sign = seen == Axis::kPlusY ? 1.0 : -1.0;
        const double y = sign * w;
        const double yOval = o.offsetY + sign * o.ovalWidth / 2;
        p[0].set(0, y, -d);
        p[1].set(c1, y, -d);
        p[2].set(x2, yOval, o.offsetZ - R);
        p[3].set(L, yOval, o.offsetZ - R);
        p[4].set(L, yOval, o.offsetZ + R);
        p[5].set(x2, yOval, o.offsetZ + R);
        p[6].set(c1, y, d);
        p[7].set(0, y, d);
    }
    // The lines from the collar's end to where the oval's curve meets its straight side.
    const AcGeVector3d u = (p[5] - p[2]).normal(AcGeContext::gTol);
    const AcGePoint3d first[] = {p[1], p[2] + u * R};
    const AcGePoint3d second[] = {p[6], p[5] - u * R};
    GeomHelper::DrawPolyline(draw, o.placement, 2, first, nullptr, -1);
    GeomHelper::DrawPolyline(draw, o.placement, 2, second, nullptr, -1);
    if (c1 > 0.0)
    {
        const AcGePoint3d collar[] = {p[0], p[1], p[6], p[7]};
        GeomHelper::DrawPolygon(draw, o.placement, 4, collar, false);
    }
    const AcGePoint3d middle[] = {p[1], p[2], p[5], p[6]};
    GeomHelper::DrawPolygon(draw, o.placement, 4, middle, false);
    if (o.ovalCollar > 0.0)
    {
        const AcGePoint3d collar[] = {p[2], p[3], p[4], p[5]};
        GeomHelper::DrawPolygon(draw, o.placement, 4, collar, false);
    }
}
} // namespace

void GeomBoxToFlatOval::EvaluateData(AcGeMatrix3d& placement, double& length, double& width, double& depth,
                                     double& rectangularCollar, double& radius, double& ovalWidth,
                                     double& ovalCollar, double& offsetY, double& offsetZ) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGePoint3d origin;
    AcGeVector3d direction;
    frame.Point(m_strOrigin, origin);
    frame.Vector(m_strDirection, direction);
    frame.Number(m_strLength, length);
    frame.Number(m_strWidth, width);
    frame.Number(m_strDepth, depth);
    frame.Number(m_strRectangularCollar, rectangularCollar);
    frame.Number(m_strRadius, radius);
    frame.Number(m_strOvalWidth, ovalWidth);
    frame.Number(m_strOvalCollar, ovalCollar);
    frame.Number(m_strOffsetY, offsetY);
    frame.Number(m_strOffsetZ, offsetZ);
    placement = FittingFrame::UnitAxisPlacement(origin, direction);
}

void GeomBoxToFlatOval::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                             const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    bool edgeLines = false;
    bool silhouettes = false;
    bool silhouettesOnHideOrShade = false;
    GeomHelper::GetEdgeLineToggles(edgeLines, silhouettes, silhouettesOnHideOrShade);
    ToFlatOval o;
    EvaluateData(o.placement, o.length, o.width, o.depth, o.rectangularCollar, o.radius, o.ovalWidth,
                 o.ovalCollar, o.offsetY, o.offsetZ);
    const FittingFrame frame(*this);
    if (!DrawsBody(drawType))
        return;
    const AcGePoint3dArray vertices = Vertices(o);
    if (!FittingFrame::AllFinite(vertices))
        return;
    // Seen along its axis the piece draws its shell: local X is not tested.
    const Axis seen = frame.FindViewAxis(o.placement, viewDir, hideOrShade,
                                         {Axis::kPlusZ, Axis::kMinusZ, Axis::kPlusY, Axis::kMinusY});
    if (seen != Axis::kNoAxis)
    {
        DrawOutline(draw, o, seen);
        return;
    }
    const FittingShell shell = Shell(vertices);
    shell.Draw(draw, frame, o.placement, silhouettes, &viewDir);
    if (frame.InInterferenceCheck())
    {
        shell.DrawOutline(draw, o.placement, kSecondRing, kRingPoints);
        shell.DrawOutline(draw, o.placement, {0, 1, 2, 3});
    }
}
