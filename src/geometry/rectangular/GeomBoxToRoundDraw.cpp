// GeomBoxToRound: evaluation and drawing of the rectangular-to-round transition: a rectangular collar, corner
// fans to the four quarters of the round end, and a round collar. Its outline by view, or its shell with
// silhouettes, followed by the end outlines in an interference-check draw.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/rectangular/GeomBoxToRound.h"
#include "geometry/rectangular/RectangularSection.h"
#include "gi/AcGiCommonDraw.h"

namespace
{
constexpr int kRingPoints = 36;
constexpr double kRingStep = 0.17453292519943295;
constexpr int kFirstRing = 8;
constexpr int kSecondRing = 44;
// Ring positions facing the rectangle's sides (top, -Y, bottom, +Y: 0, 9, 18, 27) are a quarter ring apart.
constexpr int kQuadrantStep = kRingPoints / 4;
// A capture of a transition with no middle shortens both collars by this, so that the fans show.
constexpr double kCaptureShortening = 0.001;

using Axis = FittingFrame::ViewAxis;
using Evaluation = GeomBoxToRound::Evaluation;

bool IsQuadrant(int position)
{
    return position % kQuadrantStep == 0;
}

FittingShell Shell(const Evaluation& e, bool transition)
{
    using E = Adesk::UInt8;
    const E middle = transition ? 1 : 0;
    FittingShell shell(true);
    shell.SetVertices(GeomBoxToRound::Vertices(e));
    RectangularSection::AddSides(shell, 0, 4);
    // Each corner fans out to its quarter of the first ring: corner 7 (-Y, +Z) from the top to -Y, then 4,
    // 5 and 6. The ring edges show with the middle; the lines to the quadrant points bound each fan.
    const int corners[] = {7, 4, 5, 6};
    for (int fan = 0; fan < 4; ++fan)
    {
        for (int i = 0; i < 9; ++i)
        {
            const int a = kFirstRing + 9 * fan + i;
            const int b = fan == 3 && i == 8 ? kFirstRing : a + 1;
            const E first = i == 0 ? middle : 0;
            const E second = i == 8 ? middle : 0;
            shell.AddFace({{a, first}, {corners[fan], second}, {b, middle}});
        }
    }
    // The round collar: ring edges show, lengthwise edges only at the quadrants.
    for (int j = 0; j < kRingPoints; ++j)
    {
        const int next = (j + 1) % kRingPoints;
        shell.AddFace({{kSecondRing + j, IsQuadrant(j) ? E(1) : E(0)},
                       {kFirstRing + j, 1},
                       {kFirstRing + next, IsQuadrant(next) ? E(1) : E(0)},
                       {kSecondRing + next, 1}});
    }
    // Each rectangle edge joined to the quadrant point facing it.
    shell.AddFace({{6, middle}, {7, middle}, {8, middle}});
    shell.AddFace({{7, middle}, {4, middle}, {17, middle}});
    shell.AddFace({{4, middle}, {5, middle}, {26, middle}});
    shell.AddFace({{5, middle}, {6, middle}, {35, middle}});
    // An end that reaches as far out as the collar's side continues that side in its plane: no seam shows
    // between faces of one plane.
    shell.HideCoplanarSeams();
    return shell;
}

// The outline seen along local Y or Z: the collar, the transition with its centre line, the round collar.
void DrawSideOutline(AcGiCommonDraw* draw, const Evaluation& e, Axis seen, bool transition)
{
    const double L = e.length;
    const double c1 = e.rectangularCollar;
    const double x2 = L - e.roundCollar;
    const double R = e.radius;
    const double w = e.width / 2;
    const double d = e.depth / 2;
    AcGePoint3d p[8];
    if (seen == Axis::kPlusZ || seen == Axis::kMinusZ)
    {
        const double z = seen == Axis::kPlusZ ? d : -d;
        p[0].set(0, -w, z);
        p[1].set(c1, -w, z);
        p[2].set(x2, e.offsetY - R, z);
        p[3].set(L, e.offsetY - R, z);
        p[4].set(L, e.offsetY + R, z);
        p[5].set(x2, e.offsetY + R, z);
        p[6].set(c1, w, z);
        p[7].set(0, w, z);
    }
    else
    {
        const double y = seen == Axis::kPlusY ? w : -w;
        const double yRound = seen == Axis::kPlusY ? R : -R;
        p[0].set(0, y, -d);
        p[1].set(c1, y, -d);
        p[2].set(x2, yRound, e.offsetZ - R);
        p[3].set(L, yRound, e.offsetZ - R);
        p[4].set(L, yRound, e.offsetZ + R);
        p[5].set(x2, yRound, e.offsetZ + R);
        p[6].set(c1, y, d);
        p[7].set(0, y, d);
    }
    if (e.turn != 0.0)
    {
        for (int i = 2; i <= 5; ++i)
            p[i].rotateBy(e.turn, AcGeVector3d::kZAxis);
    }
    if (!FittingFrame::AllFinite(p, 8))
        return;
    if (c1 > 0.0)
    {
        const AcGePoint3d collar[] = {p[0], p[1], p[6], p[7]};
        GeomHelper::DrawPolygon(draw, e.placement, 4, collar, false);
    }
    if (transition)
    {
        const AcGePoint3d middle[] = {p[1], p[2], p[5], p[6]};
        GeomHelper::DrawPolygon(draw, e.placement, 4, middle, false);
    }
    if (e.roundCollar > 0.0)
    {
        const AcGePoint3d collar[] = {p[2], p[3], p[4], p[5]};
        GeomHelper::DrawPolygon(draw, e.placement, 4, collar, false);
    }
    if (transition)
    {
        const AcGePoint3d centre[] = {p[1], p[2] + (p[5] - p[2]) / 2, p[6]};
        GeomHelper::DrawPolyline(draw, e.placement, 3, centre, nullptr, -1);
    }
}

// The outline seen along the axis: the rectangle and the circle nearest the viewer, and with a middle the
// four lines from corner to corner through the circle.
void DrawEndOutline(AcGiCommonDraw* draw, const TKVREntity* owner, const Evaluation& e, bool fromEnd,
                    bool transition)
{
    const double x = fromEnd ? e.rectangularCollar : 0.0;
    const double w = e.width / 2;
    const double d = e.depth / 2;
    const AcGePoint3d corners[] = {AcGePoint3d(x, -w, -d), AcGePoint3d(x, w, -d), AcGePoint3d(x, w, d),
                                   AcGePoint3d(x, -w, d)};
    const AcGePoint3d centre(fromEnd ? e.length : e.length - e.roundCollar, e.offsetY, e.offsetZ);
    if (!FittingFrame::AllFinite(corners, 4) || !FittingFrame::AllFinite(&centre, 1))
        return;
    GeomHelper::DrawPolygon(draw, e.placement, 4, corners, false);
    GeomHelper::DrawCircle(draw, e.placement, centre, e.radius,
                           fromEnd ? AcGeVector3d::kXAxis : -AcGeVector3d::kXAxis, owner);
    if (!transition)
        return;
    const AcGeVector3d y = AcGeVector3d::kYAxis * e.radius;
    const AcGeVector3d z = AcGeVector3d::kZAxis * e.radius;
    const AcGePoint3d lines[4][3] = {{corners[0], centre - z, corners[1]},
                                     {corners[1], centre + y, corners[2]},
                                     {corners[2], centre + z, corners[3]},
                                     {corners[3], centre - y, corners[0]}};
    for (const auto& line : lines)
        GeomHelper::DrawPolyline(draw, e.placement, 3, line, nullptr, -1);
}
} // namespace

void GeomBoxToRound::EvaluateData(AcGeMatrix3d& placement, double& length, double& width, double& depth,
                                  double& rectangularCollar, double& radius, double& roundCollar,
                                  double& offsetY, double& offsetZ, double& turn) const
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
    frame.Number(m_strRoundCollar, roundCollar);
    frame.Number(m_strOffsetY, offsetY);
    frame.Number(m_strOffsetZ, offsetZ);
    frame.Angle(m_strTurnAngle, turn);
    placement = FittingFrame::UnitAxisPlacement(origin, direction);
}

GeomBoxToRound::Evaluation GeomBoxToRound::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.placement, e.length, e.width, e.depth, e.rectangularCollar, e.radius, e.roundCollar,
                 e.offsetY, e.offsetZ, e.turn);
    return e;
}

AcGePoint3dArray GeomBoxToRound::Vertices(const Evaluation& e)
{
    AcGePoint3dArray v;
    v.setPhysicalLength(kSecondRing + kRingPoints);
    RectangularSection::AppendCentredRing(v, 0.0, e.width, e.depth);
    RectangularSection::AppendCentredRing(v, e.rectangularCollar, e.width, e.depth);
    for (const double x : {e.length - e.roundCollar, e.length})
    {
        const AcGePoint3d centre(x, e.offsetY, e.offsetZ);
        AcGePoint3d point(x, e.offsetY, e.offsetZ + e.radius);
        // Each point the previous turned by 10 degrees about the ring's axis: the second lies toward -Y.
        for (int k = 0; k < kRingPoints; ++k)
        {
            v.append(point);
            point.rotateBy(kRingStep, AcGeVector3d::kXAxis, centre);
        }
    }
    if (e.turn != 0.0)
    {
        for (int i = kFirstRing; i < v.length(); ++i)
            v[i].rotateBy(e.turn, AcGeVector3d::kZAxis);
    }
    return v;
}

void GeomBoxToRound::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                          const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    bool edgeLines = false;
    bool silhouettes = false;
    bool silhouettesOnHideOrShade = false;
    GeomHelper::GetEdgeLineToggles(edgeLines, silhouettes, silhouettesOnHideOrShade);
    Evaluation e = Evaluate();
    // Captured for bodies, edges or an explode (contexts without a class), a transition with no middle is
    // drawn with its collars a little shorter, so that its fans and rings take part.
    if (draw->isA() == nullptr && e.length == e.rectangularCollar + e.roundCollar)
    {
        e.rectangularCollar -= kCaptureShortening;
        e.roundCollar -= kCaptureShortening;
    }
    const bool transition = e.length > e.rectangularCollar + e.roundCollar;
    const FittingFrame frame(*this);
    if (!DrawsBody(drawType))
        return;
    const FittingShell shell = Shell(e, transition);
    if (!FittingFrame::AllFinite(shell.Vertices()))
        return;
    const bool straight = e.turn == 0.0;
    const Axis seen = straight
                          ? frame.FindViewAxis(e.placement, viewDir, hideOrShade,
                                               {Axis::kPlusZ, Axis::kMinusZ, Axis::kPlusY, Axis::kMinusY,
                                                Axis::kPlusX, Axis::kMinusX})
                          : frame.FindViewAxis(e.placement, viewDir, hideOrShade,
                                               {Axis::kPlusZ, Axis::kMinusZ, Axis::kPlusY, Axis::kMinusY});
    if (seen == Axis::kPlusX || seen == Axis::kMinusX)
    {
        DrawEndOutline(draw, frame.Owner(), e, seen == Axis::kPlusX, transition);
        return;
    }
    if (seen != Axis::kNoAxis)
    {
        DrawSideOutline(draw, e, seen, transition);
        return;
    }
    shell.Draw(draw, frame, e.placement, silhouettes, &viewDir);
    if (frame.InInterferenceCheck())
    {
        shell.DrawOutline(draw, e.placement, kSecondRing, kRingPoints);
        shell.DrawOutline(draw, e.placement, {0, 1, 2, 3});
    }
}
