// GeomBoxTransition: its visible edges, its closed extended body reaching back to a plane, its two opening
// planes and its section plane, in world coordinates through the owner's transform after the placement.
#include "geometry/FittingFrame.h"
#include "geometry/rectangular/GeomBoxTransition.h"
#include "modeler/AModeler.h"

namespace
{
// The sixteen vertices in world coordinates; false without an owner or for a non-finite piece.
bool WorldVertices(const GeomBoxTransition& transition, const FittingFrame& frame,
                   GeomBoxTransition::Evaluation& e, AcGePoint3dArray& world)
{
    if (!frame.HasOwner())
        return false;
    e = transition.Evaluate();
    world = FittingSearch::Transformed(GeomBoxTransition::Vertices(e), frame.World(e.placement));
    return FittingFrame::AllFinite(world);
}

void AddFace(AModeler::Body& body, const AcGePoint3dArray& v, int a, int b, int c, int d)
{
    const AModeler::Point3d corners[] = {AModeler::Point3d(v[a]), AModeler::Point3d(v[b]),
                                         AModeler::Point3d(v[c]), AModeler::Point3d(v[d])};
    // The face belongs to the body from here on.
    new AModeler::Face(corners, 4, 0, true, body, nullptr);
}
} // namespace

bool GeomBoxTransition::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGePoint3dArray v;
    if (!WorldVertices(*this, frame, e, v))
        return false;
    const bool startCollar = e.startCollar > 0.0;
    if (startCollar)
        FittingSearch::AppendEdges(edges, v, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    if (e.HasMiddle())
    {
        // Each bend only on a side that does not stay flat.
        const struct
        {
            bool flat;
            std::pair<int, int> first;
            std::pair<int, int> second;
        } sides[] = {{e.TopFlat(), {6, 7}, {10, 11}},
                     {e.BottomFlat(), {4, 5}, {8, 9}},
                     {e.PlusYFlat(), {5, 6}, {9, 10}},
                     {e.MinusYFlat(), {7, 4}, {11, 8}}};
        for (const auto& side : sides)
        {
            if (!side.flat)
                FittingSearch::AppendEdges(edges, v, {side.first});
        }
        for (const auto& side : sides)
        {
            if (!side.flat)
                FittingSearch::AppendEdges(edges, v, {side.second});
        }
    }
    else
    {
        FittingSearch::AppendEdges(edges, v,
                                   {{4, 5}, {5, 6}, {6, 7}, {7, 4}, {8, 9}, {9, 10}, {10, 11}, {11, 8}});
    }
    if (e.endCollar > 0.0)
        FittingSearch::AppendEdges(edges, v, {{12, 13}, {13, 14}, {14, 15}, {15, 12}});
    // The long edges: those that begin at the start face reach back to the plane.
    if (startCollar)
    {
        FittingSearch::AppendEdges(edges, v, {{0, 4}, {1, 5}, {2, 6}, {3, 7}}, plane);
        FittingSearch::AppendEdges(edges, v, {{4, 8}, {5, 9}, {6, 10}, {7, 11}});
    }
    else
    {
        FittingSearch::AppendEdges(edges, v, {{4, 8}, {5, 9}, {6, 10}, {7, 11}}, plane);
    }
    if (e.endCollar > 0.0)
        FittingSearch::AppendEdges(edges, v, {{8, 12}, {9, 13}, {10, 14}, {11, 15}});
    return true;
}

bool GeomBoxTransition::GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGePoint3dArray v;
    if (body == nullptr || !WorldVertices(*this, frame, e, v))
        return false;
    try
    {
        body->init(true);
        // Each start corner moved onto the plane along its collar edge, or along the middle without a collar.
        for (int i = 0; i < 4; ++i)
        {
            AcGeVector3d along = v[i] - v[i + 4];
            if (along.length() == 0.0)
                along = v[i] - v[i + 8];
            v[i] = FittingSearch::OntoPlane(v[i], plane, along);
        }
        const bool startCollar = e.startCollar > 0.0;
        if (!startCollar)
        {
            for (int i = 0; i < 4; ++i)
                v[i + 4] = v[i];
        }
        AddFace(*body, v, 0, 3, 2, 1);
        if (startCollar)
        {
            AddFace(*body, v, 0, 4, 7, 3);
            AddFace(*body, v, 3, 7, 6, 2);
            AddFace(*body, v, 2, 6, 5, 1);
            AddFace(*body, v, 1, 5, 4, 0);
        }
        AddFace(*body, v, 4, 8, 11, 7);
        AddFace(*body, v, 7, 11, 10, 6);
        AddFace(*body, v, 6, 10, 9, 5);
        AddFace(*body, v, 5, 9, 8, 4);
        if (e.endCollar > 0.0)
        {
            AddFace(*body, v, 8, 12, 15, 11);
            AddFace(*body, v, 11, 15, 14, 10);
            AddFace(*body, v, 10, 14, 13, 9);
            AddFace(*body, v, 9, 13, 12, 8);
        }
        AddFace(*body, v, 12, 13, 14, 15);
        body->stitchFaces(true, true, true);
        return true;
    }
    catch (...)
    {
        // The modeler's refusal makes the answer false; the body may be left partly built.
        return false;
    }
}

bool GeomBoxTransition::GetOpeningPlanes(AcArray<AcGePlane>& planes) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGePoint3dArray v;
    if (!WorldVertices(*this, frame, e, v))
        return false;
    // The end plane's normal is the axis: the end offsets do not turn it.
    const AcGeMatrix3d world = frame.World(e.placement);
    planes.append(FittingSearch::WorldPlane(world, AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis));
    planes.append(FittingSearch::WorldPlane(world, AcGePoint3d(e.length, 0, 0), AcGeVector3d::kXAxis));
    return true;
}

bool GeomBoxTransition::GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGePoint3dArray v;
    if (!WorldVertices(*this, frame, e, v))
        return false;
    // Unlike the straight piece, the plane passes through the start point itself.
    return FittingSearch::SideSectionPlane(frame.World(e.placement), direction, 0.0, 0.0, plane);
}
