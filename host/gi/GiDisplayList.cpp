// GiDisplayList: queries over the recorded items.
#include "gi/GiDisplayList.h"

#include "gi/GiTessellator.h"

#include <algorithm>
#include <sstream>

// Answers questions about a recorded list of draw calls: how many of a kind, which selection
// markers, how large, and a readable dump. Each query walks the items in recorded order and leaves
// them unchanged. Items keep their points in model coordinates beside their own modelToWorld,
// which is applied when world points are asked for. Extents go through the tessellator instead,
// and describe takes its primitive names from GiPrimitiveName.
const char* GiPrimitiveName(GiPrimitive primitive)
{
    switch (primitive)
    {
    case GiPrimitive::kCircle:
        return "circle";
    case GiPrimitive::kCircle3P:
        return "circle3p";
    case GiPrimitive::kArc:
        return "arc";
    case GiPrimitive::kArc3P:
        return "arc3p";
    case GiPrimitive::kPolyline:
        return "polyline";
    case GiPrimitive::kPolygon:
        return "polygon";
    case GiPrimitive::kMesh:
        return "mesh";
    case GiPrimitive::kShell:
        return "shell";
    case GiPrimitive::kText:
        return "text";
    case GiPrimitive::kXline:
        return "xline";
    case GiPrimitive::kRay:
        return "ray";
    case GiPrimitive::kPline:
        return "pline";
    case GiPrimitive::kEllipticalArc:
        return "ellipticalArc";
    case GiPrimitive::kRowOfDots:
        return "rowOfDots";
    case GiPrimitive::kPolylineEye:
        return "polylineEye";
    case GiPrimitive::kPolygonEye:
        return "polygonEye";
    case GiPrimitive::kPolylineDc:
        return "polylineDc";
    case GiPrimitive::kPolygonDc:
        return "polygonDc";
    }
    // Reached only by a value without a case above. With no default label, a compiler can warn
    // when a new enumerator is not handled.
    return "?";
}

// Transforms the recorded points one for one and in order; it adds no points along a curve.
std::vector<AcGePoint3d> GiDisplayItem::worldPoints() const
{
    std::vector<AcGePoint3d> out;
    out.reserve(points.size());
    for (const AcGePoint3d& p : points)
        out.push_back(modelToWorld * p);
    return out;
}

std::size_t GiDisplayList::count(GiPrimitive primitive) const
{
    return static_cast<std::size_t>(std::count_if(m_items.begin(), m_items.end(),
                                                  [primitive](const auto& item)
                                                  { return item.primitive == primitive; }));
}

// The pointers refer to the list's own items, so do not use them after the list has changed or
// gone.
std::vector<const GiDisplayItem*> GiDisplayList::ofType(GiPrimitive primitive) const
{
    std::vector<const GiDisplayItem*> out;
    for (const GiDisplayItem& item : m_items)
        if (item.primitive == primitive)
            out.push_back(&item);
    return out;
}

// Each marker appears once, in order of first use: 5, -1, 5, 2 gives 5, -1, 2.
std::vector<Adesk::LongPtr> GiDisplayList::selectionMarkers() const
{
    std::vector<Adesk::LongPtr> out;
    for (const GiDisplayItem& item : m_items)
        if (std::find(out.begin(), out.end(), item.traits.selectionMarker) == out.end())
            out.push_back(item.traits.selectionMarker);
    return out;
}

// Answers false and leaves both corners untouched when no item yields a point.
bool GiDisplayList::worldExtents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const
{
    bool any = false;
    // The captures are by reference because std::for_each copies the lambda; all copies must share
    // one flag and one pair of corners.
    auto add = [&](const AcGePoint3d& p)
    {
        if (!any)
        {
            // The first point seeds both corners, so the caller's initial values never count.
            // After (1, 5, 0) and (3, 2, 0) the corners are (1, 2, 0) and (3, 5, 0).
            minPoint = maxPoint = p;
            any = true;
            return;
        }
        minPoint.set(std::min(minPoint.x, p.x), std::min(minPoint.y, p.y), std::min(minPoint.z, p.z));
        maxPoint.set(std::max(maxPoint.x, p.x), std::max(maxPoint.y, p.y), std::max(maxPoint.z, p.z));
    };
    for (const GiDisplayItem& item : m_items)
    {
        // A fresh shape for each item keeps the geometry of one out of the next.
        GiShape shape;
        GiTessellate(item, shape);
        for (const auto& run : shape.lines)
            std::for_each(run.begin(), run.end(), add);
        for (const GiFace& face : shape.faces)
            for (const auto& loop : face.loops)
                std::for_each(loop.begin(), loop.end(), add);
        // These points widen the extents although they belong to no line or face.
        std::for_each(shape.boundsOnly.begin(), shape.boundsOnly.end(), add);
    }
    return any;
}

std::string GiDisplayList::describe() const
{
    std::ostringstream out;
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        const GiDisplayItem& item = m_items[i];
        out << i << ": " << GiPrimitiveName(item.primitive) << " points=" << item.points.size()
            << " color=" << item.traits.color << " marker=" << item.traits.selectionMarker
            << (item.fromWorldDraw ? " world" : " viewport") << " depth=" << item.nestingDepth;
        // An item without points has no first point to read, so its line ends after the depth.
        if (!item.points.empty())
        {
            const AcGePoint3d p = item.worldPoint(0);
            out << " first=(" << p.x << ", " << p.y << ", " << p.z << ")";
        }
        out << '\n';
    }
    return out.str();
}
