// GiDisplayList: what a drawable drew into the recording draw context, one item per primitive call with
// its arguments (in model coordinates, as handed over), the sub-entity traits in force, the accumulated
// model transform and the regeneration it belonged to. Tests read it; the renderer draws it.
#pragma once

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcCmEntityColor.h"
#include "gi/AcCmTransparency.h"
#include "gi/AcDbLineWeight.h"
#include "gi/AcGi.h"
#include "rx/adesk.h"

#include <cstddef>
#include <string>
#include <vector>

enum class GiPrimitive
{
    kCircle,        // centre (points[0]), radius, normal
    kCircle3P,      // three points on the circle
    kArc,           // centre (points[0]), radius, normal, direction = start vector, sweepAngle
    kArc3P,         // start, a point on the arc, end
    kPolyline,      // points, optional normal, baseMarker
    kPolygon,       // points (closing edge implied)
    kMesh,          // rows × columns points, row by row
    kShell,         // points, faceList
    kText,          // points[0] position, normal, direction, height, width, oblique, text
    kXline,         // two points
    kRay,           // origin, a point it passes through
    kPline,         // a lightweight polyline entity's segments, as points (arcs tessellated)
    kEllipticalArc, // centre, normal, majorAxis/minorAxis lengths, startAngle/endAngle, tilt
    kRowOfDots,     // points: every dot
    kPolylineEye,   // points in eye coordinates
    kPolygonEye,    // points in eye coordinates
    kPolylineDc,    // points in device coordinates
    kPolygonDc,     // points in device coordinates
};

const char* GiPrimitiveName(GiPrimitive primitive);

// The sub-entity traits in force when a primitive was drawn.
struct GiTraitsState
{
    Adesk::UInt16 color = AcCmEntityColor::kACIbyLayer;
    AcCmEntityColor trueColor{AcCmEntityColor::kByLayer};
    AcDbObjectId layerId;
    AcDbObjectId lineTypeId;
    Adesk::LongPtr selectionMarker = 0;
    AcGiFillType fillType = kAcGiFillNever;
    AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
    double lineTypeScale = 1.0;
    double thickness = 0.0;
    AcCmTransparency transparency;
    AcDbObjectId materialId;
    AcDbObjectId visualStyleId;
    Adesk::UInt32 drawFlags = 0;

    bool operator==(const GiTraitsState& other) const = default;
};

struct GiDisplayItem
{
    GiPrimitive primitive = GiPrimitive::kPolyline;
    std::vector<AcGePoint3d> points;
    AcGeVector3d normal;
    bool hasNormal = false;
    AcGeVector3d direction;
    double radius = 0.0;
    double sweepAngle = 0.0;
    AcGiArcType arcType = kAcGiArcSimple;
    double height = 0.0;
    double width = 0.0;
    double oblique = 0.0;
    double majorAxis = 0.0;
    double minorAxis = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    double tilt = 0.0;
    Adesk::UInt32 rows = 0;
    Adesk::UInt32 columns = 0;
    std::vector<Adesk::Int32> faceList;
    // One byte per edge (shell: face-list order; mesh: row edges, then column edges); empty when the
    // edge data gave none, which means every edge is visible.
    std::vector<Adesk::UInt8> edgeVisibility;
    Adesk::LongPtr baseMarker = -1;
    std::wstring text;

    GiTraitsState traits;
    AcGeMatrix3d modelToWorld;
    AcGiRegenType regenType = kAcGiStandardDisplay;
    // True when drawn through a world draw, false through a viewport draw.
    bool fromWorldDraw = false;
    // The viewport the item was drawn for; -1 for world-draw graphics shared by all viewports.
    int viewportIndex = -1;
    // 0 for the regenerated drawable itself, 1 for a drawable nested in it, and so on.
    int nestingDepth = 0;

    // The i-th point in world coordinates (model-to-world transform applied).
    AcGePoint3d worldPoint(std::size_t i) const { return modelToWorld * points[i]; }
    std::vector<AcGePoint3d> worldPoints() const;
};

class GiDisplayList
{
public:
    void append(GiDisplayItem item) { m_items.push_back(std::move(item)); }
    void clear() { m_items.clear(); }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const GiDisplayItem& operator[](std::size_t i) const { return m_items[i]; }
    const std::vector<GiDisplayItem>& items() const { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    std::size_t count(GiPrimitive primitive) const;
    std::vector<const GiDisplayItem*> ofType(GiPrimitive primitive) const;
    // The distinct selection markers in order of first use.
    std::vector<Adesk::LongPtr> selectionMarkers() const;

    // The world-coordinate box of everything drawn (curves tessellated; infinite lines, eye and device
    // coordinate primitives left out). False when nothing counts.
    bool worldExtents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const;

    // One line per item, for test failure messages.
    std::string describe() const;

private:
    std::vector<GiDisplayItem> m_items;
};
