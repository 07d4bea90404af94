// BodyPolylineCallback: receives the modeler's hidden-line display of a body, cuts every visible polyline
// into two-point segments, keeps the segments that pass its filters (bodies and planes given at
// construction) once each, and hands them back drawn or joined into chains.
#pragma once

#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "modeler/AModelerCallbacks.h"
#include "rx/AcArray.h"

class AcGiCommonDraw;

namespace AModeler
{
class Body;
class Vector3d;
} // namespace AModeler

class BodyPolylineCallback : public AModeler::OutputPolylineCallback
{
public:
    // Every pointer may be null (that filter is then off); none is owned.
    // insideBody: segments touching its inside are dropped. allOnBoundaryBody: segments lying wholly on its
    // boundary are dropped. onBoundaryBody: only segments lying wholly on its boundary are kept. onPlane:
    // only segments within 0.001 of it are kept. frontPlane: only segments on its non-negative side are
    // kept. flatten: kept points get z = 0. translation: added to every point handed back.
    BodyPolylineCallback(AModeler::Body* insideBody, AModeler::Body* allOnBoundaryBody,
                         AModeler::Body* onBoundaryBody, const AcGePlane* onPlane,
                         const AcGePlane* frontPlane, const bool& flatten, AModeler::Vector3d* translation);

    // Only visible polylines of at least two points are taken; a closed one gets its closing segment.
    void outputPolyline(AModeler::Edge* edges[], const AModeler::Point3d points[], const double bulges[],
                        int count, bool closed, bool visible) override;
    // Arcs never reach the collection.
    void outputArc(AModeler::Edge* edge, const AModeler::Point3d& center, const AModeler::Point3d& start,
                   const AModeler::Point3d& end, const AModeler::Vector3d& normal, bool visible) override;
    // Every kept segment (translated when a translation is set) as a two-point polyline, not joined.
    virtual void Draw(AcGiCommonDraw* draw);

    // The kept segments joined into chains. Without a translation this consumes the collection; with one it
    // joins a translated copy and the collection stays.
    AcArray<AcArray<AcGePoint3d>> getPolylines();
    // The kept segments, two points each, in the order they were kept.
    const AcArray<AcArray<AcGePoint3d>>& Segments() const { return m_segments; }

private:
    void ProcessPolyline(AcGePoint3d start, AcGePoint3d end);
    AcArray<AcArray<AcGePoint3d>> GetTranslatedPolylines() const;

    AcArray<AcArray<AcGePoint3d>> m_segments;
    AModeler::Body* m_pInsideBody;
    AModeler::Body* m_pAllOnBoundaryBody;
    AModeler::Body* m_pOnBoundaryBody;
    const AcGePlane* m_pOnPlane;
    const AcGePlane* m_pFrontPlane;
    bool m_bFlatten;
    AModeler::Vector3d* m_pTranslation;
};
