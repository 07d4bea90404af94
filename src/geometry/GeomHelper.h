// GeomHelper: the static drawing library through which every geometry, the part, connectors and spool views
// reach the host's drawing interface (polygons, polylines, circles, arcs, ellipses, meshes, shells), the
// vertex clean-up they all pass through, the process-wide edge-line toggle stack, and the small coordinate
// helpers that do not draw.
// Implemented in GeomHelperDraw.cpp (drawing and the vertex clean-up), GeomHelperConstruct.cpp (ellipse,
// circle ring, swept mesh grid), GeomHelperEdgeLines.cpp (the edge-line toggle stack),
// GeomHelperCoordinates.cpp (coordinate and extent helpers), GeomHelperExtrusions.cpp (extrusion
// measurements), GeomHelperJoints.cpp (joint symbols) and GeomHelperAreas.cpp (part areas and wrap
// thickness).
#pragma once

#include "connectivity/Connector.h"
#include "db/AcDbArrays.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGi.h"
#include "mfc/CString.h"
#include "rx/AcArray.h"
#include "rx/adesk.h"

#include <deque>

class AcDbCurve;
class AcDbEllipse;
class AcDbEntity;
class AcDbExtents;
class AcDbPolyline;
class AcGeCurve3d;
class AcGeLineSeg3d;
class AcGiCommonDraw;
class AcGiEdgeData;
class AcGiFaceData;
class AcGiGeometry;
class AcGiVertexData;
class AcGiViewportDraw;
class AcGePlane;
class GeomExtrusion;
class SymbolMap;
class TKVREntity;
struct resbuf;
namespace AModeler
{
class Body;
}

namespace AModeler
{
class Body;
class Vector3d;
} // namespace AModeler

class GeomHelper
{
public:
    // Which edges of a body a geometry draws (see the toggle stack below).
    class EdgeLineOptions
    {
    public:
        EdgeLineOptions(bool edgeLines, bool silhouettes, bool silhouettesOnHideOrShade)
            : m_bEdgeLines(edgeLines), m_bSilhouettes(silhouettes),
              m_bSilhouettesOnHideOrShade(silhouettesOnHideOrShade)
        {
        }
        // The fixed lengthwise edge lines of a body (a round body's four quarter lines).
        bool EdgeLines() const { return m_bEdgeLines; }
        // The shell's silhouette edges are classified for the view direction.
        bool Silhouettes() const { return m_bSilhouettes; }
        // Hidden and shaded output shows silhouettes only, whatever the first two say.
        bool SilhouettesOnHideOrShade() const { return m_bSilhouettesOnHideOrShade; }
        void GetToggles(bool hideOrShade, bool& edgeLines, bool& silhouettes) const;

    private:
        bool m_bEdgeLines;
        bool m_bSilhouettes;
        bool m_bSilhouettesOnHideOrShade;
    };

    // Pushes a set of edge-line toggles for its lifetime (when asked to) and pops it again.
    class ScopedEdgeLineToggles
    {
    public:
        ScopedEdgeLineToggles(bool edgeLines, bool silhouettes, bool silhouettesOnHideOrShade,
                              bool push = true)
            : m_bPushed(push)
        {
            if (m_bPushed)
                PushEdgeLineToggles(edgeLines, silhouettes, silhouettesOnHideOrShade);
        }
        ~ScopedEdgeLineToggles()
        {
            if (m_bPushed)
                PopEdgeLineToggles();
        }
        ScopedEdgeLineToggles(const ScopedEdgeLineToggles&) = delete;
        ScopedEdgeLineToggles& operator=(const ScopedEdgeLineToggles&) = delete;

    private:
        bool m_bPushed;
    };

    // Pushes a model transform on the geometry for its lifetime and pops it again, whatever ends the scope;
    // a null geometry is left alone.
    class ScopedModelTransform
    {
    public:
        ScopedModelTransform(AcGiGeometry* geometry, const AcGeMatrix3d& transform);
        ~ScopedModelTransform();
        ScopedModelTransform(const ScopedModelTransform&) = delete;
        ScopedModelTransform& operator=(const ScopedModelTransform&) = delete;

    private:
        AcGiGeometry* m_pGeometry;
    };

    // The part answers in its own frame and units (its WcsXform the identity; with drawingUnits its drawing's
    // unit scaling) for the scope's lifetime. Its symbol map is filled first, in the drawing: the map holds
    // the part's elevations, which are world heights.
    class OwnFrame
    {
    public:
        explicit OwnFrame(const TKVREntity& part, bool drawingUnits = false);
        ~OwnFrame();
        OwnFrame(const OwnFrame&) = delete;
        OwnFrame& operator=(const OwnFrame&) = delete;

        // What carries the part's own frame into the drawing (the part's WcsXform there, after that of its
        // frame undone); its inverse carries the drawing into the frame.
        const AcGeMatrix3d& ToWorld() const { return m_toWorld; }

    private:
        const TKVREntity& m_part;
        AcGeMatrix3d m_toWorld;
    };

    // Horizontal and vertical alignment of a group of extrusion profiles.
    enum HorzAlign
    {
        kLeft = 0,
        kCenter = 1,
        kRight = 2,
    };
    enum VertAlign
    {
        kTop = 0,
        kMiddle = 1,
        kBottom = 2,
    };

    // Solids farther than this from the world origin are worked on near it (drawing units).
    static const double m_dMaximumAllowableDistanceToOrigin;

    // Drawing operations. Each draws nothing when the context or its raw geometry is null; "matrix" is
    // applied to the given local points before drawing.
    static void DrawPolygon(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, unsigned int count,
                            const AcGePoint3d* points, const bool& filled);
    static void DrawPolyline(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, unsigned int count,
                             const AcGePoint3d* points, const AcGeVector3d* normal,
                             Adesk::LongPtr baseSubEntMarker);
    static void DrawPolylineWithoutGSMarkers(AcGiCommonDraw* draw, const AcDbPolyline* polyline);
    static void DrawCircle(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& first,
                           const AcGePoint3d& second, const AcGePoint3d& third);
    static void DrawCircle(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& center,
                           double radius, const AcGeVector3d& normal, const TKVREntity* part);
    static void DrawCircularArc(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& start,
                                const AcGePoint3d& point, const AcGePoint3d& end, const AcGiArcType& arcType);
    // Sweep angle in radians, counter-clockwise about the normal.
    static void DrawCircularArc(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& center,
                                double radius, const AcGeVector3d& normal, const AcGeVector3d& startVector,
                                double sweepAngle, const AcGiArcType& arcType);
    static void DrawEllipse(AcGiCommonDraw* draw, const AcGePoint3d& center, const AcGeVector3d& normal,
                            const AcGeVector3d& direction, const double& radiusAlong,
                            const double& radiusAcross);
    static void DrawEllipticalArc(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& center,
                                  const AcGeVector3d& normal, double majorLength, double minorLength,
                                  double startAngle, double endAngle, double tiltAngle, AcGiArcType arcType);
    static void DrawMesh(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, unsigned int rows,
                         unsigned int columns, const AcGePoint3d* points, const AcGiEdgeData* edgeData,
                         const AcGiFaceData* faceData, const AcGiVertexData* vertexData,
                         bool autoGenerateNormals);
    // With silhouettes, a view direction and edge data, the edge visibility of edgeData is recomputed in
    // place for the view first (worldMatrix, when given, takes the drawn vertices to the view's space).
    static void DrawShell(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, unsigned int vertexCount,
                          const AcGePoint3d* vertices, unsigned int faceListSize, const int* faceList,
                          const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                          const AcGiVertexData* vertexData, const resbuf* resBuf, bool autoGenerateNormals,
                          bool silhouettes, const AcGeVector3d* viewDirection,
                          const AcGeMatrix3d* worldMatrix);

    // A solid fill (the predefined pattern "SOLID") of one loop of 2D vertices with a bulge each, lying at
    // the elevation in the plane z = elevation, carried by placement; on the layer in force.
    static void DrawSolidFill(AcGiCommonDraw* draw, const AcGePoint2dArray& vertices,
                              const AcGeDoubleArray& bulges, double elevation, const AcGeMatrix3d& placement);

    // The name of the draw context's run-time class (the host's on-screen contexts are told apart by it);
    // empty when it has none.
    static CString DrawContextClassName(const AcGiCommonDraw* draw);
    // The class name of the hidden-line engine's custom viewport context.
    static constexpr const wchar_t* kHiddenLineDrawContext = L"AsdkCustomViewportDraw";

    // Construction helpers.
    static bool ConstructEllipse(AcDbEllipse* ellipse, const AcGePoint3d& center, AcGeVector3d normal,
                                 AcGeVector3d direction, const double& radiusAlong,
                                 const double& radiusAcross);
    // A closed ring of 19 points (18 steps of 20 degrees about Z, the first point repeated), each put through
    // the matrix; nothing when the radius is not positive or out is not empty.
    static void GetCirclePoints(const AcGeMatrix3d& matrix, const AcGePoint3d& center, const double& radius,
                                AcGePoint3dArray& out);
    // The vertex grid (5 rows, the last repeating the first) of a mesh swept along four rails of curves.
    static bool Construct4SidedMeshExtrusionFromCurves(AcGiCommonDraw* draw, int& rows, int& columns,
                                                       AcGePoint3dArray& points,
                                                       const AcArray<AcGeCurve3d*>& rail1,
                                                       const AcArray<AcGeCurve3d*>& rail2,
                                                       const AcArray<AcGeCurve3d*>& rail3,
                                                       const AcArray<AcGeCurve3d*>& rail4);

    // Edge-line toggles: a process-wide stack; an empty stack reads as (false, true, true).
    static void GetEdgeLineToggles(bool& edgeLines, bool& silhouettes, bool& silhouettesOnHideOrShade);
    static void GetEdgeLineTogglesOnHideOrShade(bool hideOrShade, bool& edgeLines, bool& silhouettes);
    static void PushEdgeLineToggles(bool edgeLines, bool silhouettes, bool silhouettesOnHideOrShade);
    static void PopEdgeLineToggles();
    // Replaces the whole stack by one entry (for the product's main application).
    static void SetEdgeLineToggles(bool edgeLines, bool silhouettes, bool silhouettesOnHideOrShade);
    // Entries on the stack (for tests and balance checks).
    static std::size_t EdgeLineToggleDepth();

    // Debug dumps, linked into the debug deliverable only and called from outside the module. baseName is a
    // path without extension; numbered dumps add "_N" from the kind's own counter. A body goes to a DXF file
    // of its triangles; a shell (its faces' edges, coloured by visibility when the edge data has it) and a
    // polygon (closed, put through the matrix) to a DXF file of numbered points and lines and a text file
    // listing them. A file that cannot be opened ends the dump; the counter then stays.
    static void DxfOutBody(const AModeler::Body& body, const CString& baseName, bool numbered);
    static void DxfOutShell(const AcGePoint3dArray& points, const AcGeIntArray& faceList,
                            const AcGiEdgeData& edgeData, const CString& baseName, bool numbered);
    static void DxfOutPolygon(const AcGeMatrix3d& matrix, const AcGePoint3dArray& points,
                              const CString& baseName, bool numbered);
    static void DxfOutPolygon(const AcGeMatrix3d& matrix, unsigned int count, const AcGePoint3d* points,
                              const CString& baseName, bool numbered);
    // Numbers of the next numbered body, shell and polygon dump.
    static int bodyDxfOutIndex;
    static int facelistDxfOutIndex;
    static int vertexListDxfOutIndex;

    // Part measurements. The gross area is the surface area of the part's shell body; the actual area that
    // of its solid body with the holes of the taps on it cut out, leaving out the hole walls and the open
    // ends (the gross area when the drawing's connection graph lists no taps on it). Both are 0 without a
    // part or when the modeler fails.
    static double CalculateGrossArea(const TKVREntity* part);
    static double CalculateActualArea(const TKVREntity* part);
    // The wrap thickness around a part, in the part's units: 0 without a part or a non-empty "Wrap"
    // parameter; the parameter's number when it is a length; otherwise the thickness of the drawing's
    // insulation record of that name (TKVRDrawingSettings::FindInsulationByName) when the record counts its
    // thickness, else 0.
    static double DuctWrapThickness(const TKVREntity* part);

    // Captured geometry.
    // Joins point chains that share end points (global tolerance) into longer chains, reversing chains where
    // needed; the input is empty afterwards.
    static AcArray<AcArray<AcGePoint3d>> JoinPolylines(AcArray<AcArray<AcGePoint3d>>& chains);
    // The 3D segments the part draws for the view direction. The output is emptied first and receives the
    // segments only when the part drew a shell, or always with force.
    static void GetVisibleEdges(TKVREntity* part, AcArray<AcGeLineSeg3d>& edges, const AcGeVector3d& viewDir,
                                bool force);

    // Coordinate helpers.
    static AcGeVector3d CalcUpVector(const AcGeVector3d& direction);
    static AcGeMatrix3d GetCoordinateSystemFromNormalVector(const AcGeVector3d& normal);
    static AcGeMatrix3d GetModelToViewTransform(const AcGePoint3d& target, const AcGeVector3d& viewDirection,
                                                double scale, const AcGeMatrix3d& placement);
    // Adds the extents of each entity that opens to extents (which is not reset first).
    static void GetExtents(const AcDbObjectIdArray& ids, AcDbExtents& extents);
    static HorzAlign HorzAlignment(const wchar_t* keyword);
    // Rounds through the decimal text of the value, as the number would be printed.
    static double Round(double value, int decimals);

    // Measurements of a group of extrusion profiles (the beams of hangers and trusses), over the profile
    // points of every profile whose view mode is not 1, turned by rotation (radians) about the X axis through
    // the origin. Height is their Z extent, width their Y extent; no points measure 0.
    static double ExtrusionHeight(const AcArray<GeomExtrusion*>& profiles, double rotation,
                                  const SymbolMap& map);
    static double ExtrusionWidth(const AcArray<GeomExtrusion*>& profiles, double rotation,
                                 const SymbolMap& map);
    // The rotation followed by the move that brings the group's alignment point to the origin: Y at the
    // left (minimum), centre or right (maximum), Z at the top (maximum), middle or bottom (minimum). A
    // profile named "DuctWrap" counts only when includeDuctWrap is set; no points give the rotation alone.
    static AcGeMatrix3d ExtrusionTransform(const AcArray<GeomExtrusion*>& profiles, double rotation,
                                           HorzAlign horizontal, VertAlign vertical, const SymbolMap& map,
                                           bool includeDuctWrap);

    // Boolean, hole and tap drawing. Bodies are captured from the geometries' own drawing and combined by
    // the modeler; a boolean the modeler cannot carry out is left out (the part is drawn without that cut).
    // In 3D views and shaded the result is drawn as triangles; in a wireframe view along a world axis, as
    // the outline where a section plane cuts it.
    static void DrawBooleanGeometry(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& planView,
                                    const bool& hideOrShade, const TKVREntity* part);
    // The part's body with the openings of its taps; true when drawn.
    static bool DrawPartWithHoles(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& hideOrShade,
                                  const TKVREntity* part, const AcDbObjectIdArray& taps);
    // The tap where it stands outside its host (or outside the duct its size implies when it has none);
    // true when drawn.
    static bool DrawTap(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& hideOrShade,
                        const TKVREntity* tap, AcDbObjectId& hostId);
    // Whether the entity is a part in a drawing with a block geometry.
    static bool DoesEntityContainBlock(const AcDbEntity* entity);

    // Insulation: lining and double wall inside the part's outline in any wireframe view, wrap outside it
    // in plan, each under its display key.
    static void DrawInsulation(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& hideOrShade,
                               const TKVREntity* part);
    // The part's 2D outline filled with the colour index of the text (at most 256), under "Fill2D".
    static void DrawFilled2DPartOutline(AcGiCommonDraw* draw, const TKVREntity* part, const CString& color);

    // Hidden-line helpers.
    // The side on which a curve's tangent crosses a ray (2 when the tangent runs along it and its curvature
    // does not decide).
    enum IncidenceType
    {
        kIncidenceLeft = 0,
        kIncidenceRight = 1,
        kIncidenceUndecided = 2,
    };
    // Computes the part's visible and hidden curves in plan once, when the product has named the parts that
    // hide it, and stores them in the part.
    static void FindHiddenGeometry(TKVREntity* part);
    // Draws the stored line sets, each record under the next marker; extras tells whether the part's line
    // extras are to be drawn too. True when any record was drawn.
    static bool DrawHiddenGeometry(AcGiViewportDraw* draw, TKVREntity* part, bool& extras, int& marker);
    // Whether the point lies inside or on the closed planar curve.
    static bool IsInsideCurve(AcDbCurve* curve, AcGePoint3d point);
    // The part's 2D double-line chains: a hanger's or point marker's own, or its single outline loop split
    // at its openings.
    static bool GetDoubleLineGeometry(const TKVREntity* part, AcArray<AcArray<AcGePoint3d>>& polylines);
    // The x and y of the box's corners carried by the matrix: their minimum and maximum.
    static void GetXYProjectedExtents(const AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                      AcGePoint2d& min, AcGePoint2d& max);

private:
    GeomHelper() {}
    ~GeomHelper() {}

    // The holes of the taps in the host's own frame (the host answering there, toFrame carrying the drawing
    // into it): each tap's extended body cut by the host's plane at the tap, less the ends when given.
    static AcArray<AModeler::Body> TapOpeningsInHostFrame(const TKVREntity& host, const AcGeMatrix3d& toFrame,
                                                          const AcDbObjectIdArray& taps,
                                                          const AModeler::Body* firstEnd,
                                                          const AModeler::Body* secondEnd);
    // The tap's implied duct and cutting plane in the tap's own frame (its units): the body, the cutting
    // plane and the axis view (the duct seen across) for the view direction (world); false without a duct.
    static bool BuildImpliedTappedSolidModel(const TKVREntity* tap, AModeler::Body* body,
                                             AcGePlane& cuttingPlane, const AcGeVector3d& viewDir,
                                             bool& axisView);
    // The implied duct of a tap of the radius, length long, on the placement (radius, length and placement
    // in one system of units).
    static bool ConstructCylinderModelFromTap(AModeler::Body* body, AcGePlane& cuttingPlane, double radius,
                                              double angle, double length, AcGeMatrix3d& placement,
                                              AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis);
    static AModeler::Vector3d* GetAdjustmentTranslationsFromSamplePoint(const AcGePoint3d& sample,
                                                                        AModeler::Vector3d& forward,
                                                                        AModeler::Vector3d& back);
    // The part's single 2D outline loop split at its opening planes.
    static bool GetOutlineDoubleLines(const TKVREntity* part, AcArray<AcArray<AcGePoint3d>>& polylines);
    static void CalculateHiddenGeometry(TKVREntity* part);
    static bool PartNeedsOccludedGeometry(const TKVREntity* part);
    static IncidenceType CurveIncidence(AcDbCurve* curve, const double& parameter, const AcGeVector3d& rayDir,
                                        const AcGeVector3d& normal);

    // Consecutive duplicates removed (a closing point equal to the first stays).
    static void ValidateVertices(unsigned int count, const AcGePoint3d* points, AcGePoint3dArray& out);
    static bool AreVerticesCoPlanar(unsigned int count, const AcGePoint3d* points);
    // Projects the points onto the plane of the first three non-collinear ones; false when there is none.
    static bool MakeVerticesCoPlanar(AcGePoint3dArray& points);
    static void InitializeEdgeLineOptionsIfEmpty();

    // Module-wide: listed and restored with the rest of the module's state.
    friend class ModuleState;
    static std::deque<EdgeLineOptions> edgeLineOptions;

    // Joint symbols at connectors. Lengths of the profile (offset L1, legs L2, L3, L4) are in the part's
    // units, angles A1, A2, A3 in degrees; a leg of length 0 ends the profile.
public:
    // The joint symbol around a connector's opening (location, out and up in part coordinates; width and
    // height of the opening), chosen by the connector's shape and the view: 2D profiles when the opening's
    // edges are seen edge-on in a plan or elevation view, else a 3D frame, ribbons or rings. Records: top,
    // bottom and the two sides (whose places swap with the flow). Nothing on invalid input.
    static void DrawJoint(AcGiCommonDraw* draw, const TKVREntity* part, const Connector::ConnectorType& type,
                          const Connector::ConnectorFlow& flow, const double& width, const double& height,
                          const AcGePoint3d& location, AcGeVector3d out, AcGeVector3d up,
                          const JointDetails* top, const JointDetails* bottom, const JointDetails* side1,
                          const JointDetails* side2, const AcGeVector3d& viewDir, const bool& planView,
                          const bool& hideOrShade);

private:
    // One profile as a polyline, starting at base + along·L1.
    static void DrawConnectorEdge2D(AcGiCommonDraw* draw, const AcGePoint3d& base, const AcGeVector3d& along,
                                    const AcGeVector3d& outward, const AcGeVector3d& turnAxis,
                                    const double& L1, const double& A1, const double& L2, const double& A2,
                                    const double& L3, const double& A3, const double& L4);
    // One profile swept along an edge (direction turnAxis, edgeLength long) as a shell of one strip per leg.
    static void DrawConnectorEdge3D(AcGiCommonDraw* draw, const AcGePoint3d& base, const AcGeVector3d& along,
                                    const AcGeVector3d& outward, const AcGeVector3d& turnAxis,
                                    const double& L1, const double& A1, const double& L2, const double& A2,
                                    const double& L3, const double& A3, const double& L4,
                                    const double& edgeLength);
    // One profile all around a rectangular opening (width along side, height along up) as a mitred frame.
    static void DrawConnectorEdgeAllAround3D(AcGiCommonDraw* draw, const AcGePoint3d& location,
                                             const AcGeVector3d& along, const AcGeVector3d& side,
                                             const AcGeVector3d& up, const double& L1, const double& A1,
                                             const double& L2, const double& A2, const double& L3,
                                             const double& A3, const double& L4, const double& width,
                                             const double& height);
    // The line joining the tips of the two opposite profiles of an opening size across.
    static void DrawConnectorTransverseLine(AcGiCommonDraw* draw, const AcGePoint3d& location,
                                            const AcGeVector3d& along, const AcGeVector3d& outward,
                                            const AcGeVector3d& turnAxis, const double& L1, const double& A1,
                                            const double& L2, const double& A2, const double& L3,
                                            const double& A3, const double& L4, const double& size);
};
