// AcGiGeometry and its world and viewport forms: the primitives a drawable draws (circles, arcs,
// polylines, polygons, meshes, shells, texts, infinite lines, nested drawables) and the model-transform
// stack that places them. Every primitive answers true when the drawable should stop drawing (the regen
// was aborted), false to go on.
//
// Model transform rule: pushModelTransform(M) makes the current transform C·M (C the transform before the
// push), so points are transformed by the most recent push first; popModelTransform restores C.
// The normal-vector form pushes the plane transform whose Z axis is the normal (the platform's arbitrary
// axis rule for X).
#pragma once

#include "gi/AcGi.h"
#include "rx/AcRxObject.h"
#include "rx/adesk.h"

class AcCmEntityColor;
class AcCmTransparency;
class AcDbPolyline;
class AcGeCurve2d;
class AcGeMatrix3d;
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector3d;
class AcGiDrawable;
class AcGiEdgeData;
class AcGiFaceData;
class AcGiImageBGRA32;
class AcGiPolyline;
class AcGiTextStyle;
class AcGiVertexData;
struct AcGiClipBoundary;
struct resbuf;
template <typename T> class AcArray;

class AcGiGeometry : public AcRxObject
{
public:
    enum TransparencyMode
    {
        kTransparencyOff = 0,
        kTransparency1Bit = 1,
        kTransparency8Bit = 2,
    };

    ACRX_DECLARE_MEMBERS(AcGiGeometry);

    virtual void getModelToWorldTransform(AcGeMatrix3d& transform) const = 0;
    virtual void getWorldToModelTransform(AcGeMatrix3d& transform) const = 0;

    virtual Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) = 0;
    virtual Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) = 0;
    virtual Adesk::Boolean popModelTransform() = 0;
    virtual AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                               const AcGePoint3d& offset) = 0;
    virtual AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                               const AcGePoint2d& offset) = 0;
    virtual AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior,
                                            const AcGePoint3d& extents) = 0;
    virtual AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior,
                                            const AcGePoint2d& extents) = 0;
    virtual AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior) = 0;

    // Circle by centre, radius and normal, and through three points.
    virtual Adesk::Boolean circle(const AcGePoint3d& center, const double radius,
                                  const AcGeVector3d& normal) const = 0;
    virtual Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second,
                                  const AcGePoint3d& third) const = 0;
    // Arc by centre: starts at centre + radius·startVector (normalised) and sweeps sweepAngle radians
    // counter-clockwise about the normal.
    virtual Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius,
                                       const AcGeVector3d& normal, const AcGeVector3d& startVector,
                                       const double sweepAngle,
                                       const AcGiArcType arcType = kAcGiArcSimple) const = 0;
    virtual Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                       const AcGePoint3d& end,
                                       const AcGiArcType arcType = kAcGiArcSimple) const = 0;

    virtual Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                    const AcGeVector3d* normal = nullptr,
                                    Adesk::LongPtr baseSubEntMarker = -1) const = 0;
    virtual Adesk::Boolean polyline(const AcGiPolyline& polylineObject) const = 0;
    virtual Adesk::Boolean polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* polylines) const = 0;
    // A closed, fillable outline of nbPoints points (the closing edge is implied).
    virtual Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const = 0;
    virtual Adesk::Boolean
    polyPolygon(const Adesk::UInt32 numPolygonIndices, const Adesk::UInt32* numPolygonPositions,
                const AcGePoint3d* polygonPositions, const Adesk::UInt32* numPolygonPoints,
                const AcGePoint3d* polygonPoints, const AcCmEntityColor* outlineColors = nullptr,
                const AcCmEntityColor* fillColors = nullptr,
                const AcCmTransparency* fillOpacities = nullptr) const = 0;
    // A rows × columns grid of vertices, row by row; each cell a quadrilateral face.
    virtual Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns,
                                const AcGePoint3d* vertexList, const AcGiEdgeData* edgeData = nullptr,
                                const AcGiFaceData* faceData = nullptr,
                                const AcGiVertexData* vertexData = nullptr,
                                const bool autoGenerateNormals = true) const = 0;
    // Face list: for each loop its vertex count n then n vertex indices; a negative count starts a hole
    // loop of |n| vertices in the face before it. Edges are numbered in face-list order.
    virtual Adesk::Boolean
    shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList, const Adesk::UInt32 faceListSize,
          const Adesk::Int32* faceList, const AcGiEdgeData* edgeData = nullptr,
          const AcGiFaceData* faceData = nullptr, const AcGiVertexData* vertexData = nullptr,
          const struct resbuf* resBuf = nullptr, const bool autoGenerateNormals = true) const = 0;

    // Text at position in the plane of normal, its baseline along direction; oblique in radians.
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                const AcGeVector3d& direction, const double height, const double width,
                                const double oblique, const ACHAR* message) const = 0;
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                const AcGeVector3d& direction, const ACHAR* message,
                                const Adesk::Int32 length, const Adesk::Boolean raw,
                                const AcGiTextStyle& textStyle) const = 0;

    // Infinite line through two points, and the ray from the first through the second.
    virtual Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const = 0;
    virtual Adesk::Boolean ray(const AcGePoint3d& origin, const AcGePoint3d& through) const = 0;

    // Segments of a lightweight polyline entity (numSegs 0: all from fromIndex).
    virtual Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex = 0,
                                 Adesk::UInt32 numSegs = 0) const = 0;

    // Draws another drawable nested in this one, under the current model transform.
    virtual Adesk::Boolean draw(AcGiDrawable* drawable) const = 0;

    virtual Adesk::Boolean image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position,
                                 const AcGeVector3d& u, const AcGeVector3d& v,
                                 TransparencyMode transparencyMode = kTransparency8Bit) const = 0;
    virtual Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const = 0;
    // Angles in radians; the tilt turns the major axis about the normal.
    virtual Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal,
                                         double majorAxisLength, double minorAxisLength, double startAngle,
                                         double endAngle, double tiltAngle,
                                         AcGiArcType arcType = kAcGiArcSimple) const = 0;

    virtual Adesk::Boolean pushClipBoundary(AcGiClipBoundary* boundary) = 0;
    virtual void popClipBoundary() = 0;

    // Default: the two points are taken back from world to model coordinates (getWorldToModelTransform)
    // and drawn as a two-point polyline without normal, marker -1.
    virtual Adesk::Boolean worldLine(const AcGePoint3d points[2]);
    // Default: each point in turn is drawn as a two-point polyline of that point twice, with its own
    // normal and marker (none and -1 when not given); stops at the first that answers true.
    virtual Adesk::Boolean polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                     const AcGeVector3d* normals = nullptr,
                                     const Adesk::LongPtr* subEntMarkers = nullptr) const;
    // A filled region's outline given as 2D curves; default draws nothing and answers true.
    virtual Adesk::Boolean edge(const AcArray<AcGeCurve2d*>& edge) const;
};

class AcGiWorldGeometry : public AcGiGeometry
{
public:
    ACRX_DECLARE_MEMBERS(AcGiWorldGeometry);

    // Lets a drawable state its extents (two corner points) instead of having them computed.
    virtual void setExtents(AcGePoint3d* newExtents) const = 0;
    // Marks where the attribute part of a block's graphics begins.
    virtual void startAttributesSegment() {}
};

class AcGiViewportGeometry : public AcGiGeometry
{
public:
    ACRX_DECLARE_MEMBERS(AcGiViewportGeometry);

    // Primitives in eye coordinates and in device (display) coordinates.
    virtual Adesk::Boolean polylineEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* points) const = 0;
    virtual Adesk::Boolean polygonEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* points) const = 0;
    virtual Adesk::Boolean polylineDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* points) const = 0;
    virtual Adesk::Boolean polygonDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* points) const = 0;
};
