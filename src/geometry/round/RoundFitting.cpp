// RoundFitting: rings, bands, discs, edge-line toggles and the male-coupler rule of the round fittings.
#include "geometry/round/RoundFitting.h"

#include "connectivity/EntitySystem.h"
#include "document/DocData.h"
#include "ge/AcGePlane.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomHelper.h"

#include <vector>

namespace
{
// Builds the point rings, shell faces and edge visibility that round pieces draw with. Ring points
// come first; AddBand then joins two rings by their vertex indices and answers the edge offset
// that ShowGenerator and ShowQuarterLines need to turn single lines on. AddDisc closes a ring by
// reusing its vertices, whereas DrawDisc sends a polygon straight to the draw. The coupler check
// stands apart and reads the owner's geometry list and the drawing's connection graph.
constexpr const wchar_t* kRoundLibrary = L"Round";
constexpr const wchar_t* kMaleCouplerName = L"Male Coupler";
// A coupler's geometry list: the first geometry sleeves end 1, the fifth end 2.
constexpr int kCouplerGeometries = 5;
constexpr int kSecondSleeve = 4;
// Edge bytes per quadrilateral and the positions of the generators' bytes within a face.
constexpr int kQuadEdges = 4;
// Both offsets follow from the corner order of AddBand's faces; reordering those corners means
// changing them too.
constexpr int kNextGenerator = 1;
constexpr int kOwnGenerator = 3;
constexpr double kViewVectorTolerance = 0.001;
} // namespace

RoundFitting::EdgeToggles RoundFitting::ReadToggles(bool hideOrShade)
{
    EdgeToggles toggles;
    GeomHelper::GetEdgeLineTogglesOnHideOrShade(hideOrShade, toggles.quarterLines, toggles.silhouettes);
    return toggles;
}

bool RoundFitting::SilhouetteToggle()
{
    bool edgeLines = false;
    bool silhouettes = true;
    bool onHideOrShade = false;
    GeomHelper::GetEdgeLineToggles(edgeLines, silhouettes, onHideOrShade);
    return silhouettes;
}

AcGeTol RoundFitting::ViewTolerance()
{
    AcGeTol tol;
    tol.setEqualVector(kViewVectorTolerance);
    return tol;
}

AcGeMatrix3d RoundFitting::BendPlacement(const AcGePoint3d& origin, const AcGeVector3d& x,
                                         const AcGeVector3d& z)
{
    AcGeMatrix3d placement;
    // X and Z go in as given, so the matrix may be skewed or scaled; don't invert it as if it were
    // a rigid motion.
    placement.setCoordSystem(origin, x, z.crossProduct(x).normal(AcGeContext::gTol), z);
    return placement;
}

void RoundFitting::AppendRing(AcGePoint3dArray& points, const AcGePoint3d& centre, const AcGeVector3d& start,
                              const AcGeVector3d& axis, int count)
{
    AcGeVector3d running = start;
    for (int k = 0; k < count; ++k)
    {
        points.append(centre + running);
        running.rotateBy(kRingStep, axis);
    }
}

AcGeVector3dArray RoundFitting::AxisRingDirections(const AcGeVector3d& axis)
{
    const AcGeVector3d unit = axis.normal(AcGeContext::gTol);
    // The cross product with Z vanishes for an axis along either Z direction, so X stands in
    // there; an axis along +X gives X x Z = -Y.
    AcGeVector3d start = unit.isEqualTo(AcGeVector3d::kZAxis, AcGeContext::gTol) ||
                                 unit.isEqualTo(-AcGeVector3d::kZAxis, AcGeContext::gTol)
                             ? AcGeVector3d::kXAxis
                             : axis.crossProduct(AcGeVector3d::kZAxis).normal(AcGeContext::gTol);
    AcGeVector3dArray directions;
    directions.setPhysicalLength(kRingPoints);
    for (int k = 0; k < kRingPoints; ++k)
    {
        directions.append(start);
        start.rotateBy(kRingStep, axis);
    }
    return directions;
}

void RoundFitting::AppendRingEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePoint3dArray& points, int first)
{
    // With first = 36 the loop joins 36-37 up to 70-71, and the closing edge 71-36 is the 36th.
    for (int k = 1; k < kRingPoints; ++k)
        edges.append(AcGeLineSeg3d(points[first + k - 1], points[first + k]));
    edges.append(AcGeLineSeg3d(points[first + kRingPoints - 1], points[first]));
}

bool RoundFitting::ExtendToPlane(AModeler::Body* body, const AcGePoint3dArray& rings, const AcGePlane& plane)
{
    AcGePoint3dArray points;
    points.setPhysicalLength(2 * kRingPoints);
    for (int k = 0; k < kRingPoints; ++k)
    {
        // Ring 2 stays put: with ring 1 at x = 0, ring 2 at x = 10 and the plane at x = -5, the
        // duct grows from 10 to 15.
        const AcGePoint3d& end2 = rings[kRingPoints + k];
        points.append(FittingSearch::OntoPlane(rings[k], plane, rings[k] - end2));
        points.append(end2);
    }
    return FittingSearch::ReplaceByHull(body, points);
}

int RoundFitting::AddBand(FittingShell& shell, int a, int b, int n, bool ringA, bool ringB)
{
    using Byte = Adesk::UInt8;
    // Taken before the first face is added, as each face appends its own edge bytes; the bytes of
    // face i then start at first + 4i.
    const int first = shell.EdgeCount();
    const Byte alongA = ringA ? 1 : 0;
    const Byte alongB = ringB ? 1 : 0;
    for (int i = 0; i < n; ++i)
    {
        const int next = (i + 1) % n;
        shell.AddFace({{a + i, alongA}, {a + next, 0}, {b + next, alongB}, {b + i, 0}});
    }
    return first;
}

void RoundFitting::ShowGenerator(FittingShell& shell, int bandEdge, int position, int n, bool bothSides)
{
    shell.SetEdgeVisibility(bandEdge + kQuadEdges * position + kOwnGenerator, 1);
    // Adding n before the remainder keeps position 0 from going negative: with n = 36 it yields
    // face 35, so byte 4 x 35 + 1 = 141 of the band.
    if (bothSides)
        shell.SetEdgeVisibility(bandEdge + kQuadEdges * ((position + n - 1) % n) + kNextGenerator, 1);
}

void RoundFitting::ShowQuarterLines(FittingShell& shell, int bandEdge, int n, bool bothSides)
{
    // For n = 36 these are 0, 9, 18 and 27; an n that four does not divide gives uneven quarters,
    // such as 0, 2, 5 and 7 for n = 10.
    for (const int position : {0, n / 4, n / 2, 3 * n / 4})
        ShowGenerator(shell, bandEdge, position, n, bothSides);
}

void RoundFitting::AddDisc(FittingShell& shell, int first, int n, bool reversed)
{
    std::vector<int> corners(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        corners[static_cast<std::size_t>(k)] = reversed ? first + n - 1 - k : first + k;
    shell.AddFace(corners);
}

void RoundFitting::DrawDisc(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                            const AcGePoint3dArray& points, int first, int count, bool reversed)
{
    AcGePoint3dArray disc;
    disc.setPhysicalLength(count);
    for (int k = 0; k < count; ++k)
        disc.append(points[reversed ? first + count - 1 - k : first + k]);
    // One non-finite coordinate drops the whole disc before it reaches the draw.
    if (!FittingFrame::AllFinite(disc))
        return;
    GeomHelper::DrawPolygon(draw, placement, static_cast<unsigned int>(count), disc.asArrayPtr(), false);
}

bool RoundFitting::IsConnectedCouplerSleeve(const GeomBase& geometry)
{
    const TKVREntity* owner = geometry.m_pOwner;
    if (owner == nullptr || owner->objectId().isNull())
        return false;
    if (owner->m_strLibrary != kRoundLibrary || owner->m_strPart != kMaleCouplerName)
        return false;
    const AcArray<GeomBase*>& geometries = owner->Geometries();
    if (geometries.length() < kCouplerGeometries)
        return false;
    CString connector;
    // Matching is by address, so a copy of a sleeve's geometry matches neither end.
    if (geometries[0] == &geometry)
        connector = L"1";
    else if (geometries[kSecondSleeve] == &geometry)
        connector = L"2";
    else
        return false;
    DocData* data = DocData::GetDocData(owner->database());
    EntitySystem* graph = data != nullptr ? data->GetEntitySystem() : nullptr;
    // Without drawing data or a graph the answer is no, so the sleeve stays visible.
    if (graph == nullptr)
        return false;
    AcGePoint3d meeting;
    return graph->IsConnectionClosed(owner->objectId(), connector, meeting);
}
