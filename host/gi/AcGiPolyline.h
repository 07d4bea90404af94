// AcGiPolyline: a polyline handed to the geometry as one object (points, optional normal, base selection
// marker). It refers to the caller's points; it does not copy them.
#pragma once

#include "rx/adesk.h"

// Bundles the arguments of a polyline call with a linetype generation mode and a constant width.
// The object is filled by the constructor or the setters and read back through the const getters.
// Nothing is checked on the way, so the count must match the array.
class AcGePoint3d;
class AcGeVector3d;

class AcGiPolyline
{
public:
    enum LinetypeGeneration
    {
        kPerSegment = 0,
        kEndToEnd = 1,
    };

    AcGiPolyline() = default;
    // Linetype generation and width are not parameters here; they keep their defaults until set
    // separately.
    AcGiPolyline(Adesk::UInt32 nbPoints, AcGePoint3d* vertexList, AcGeVector3d* normal = nullptr,
                 Adesk::LongPtr baseSubEntMarker = -1)
        : m_nbPoints(nbPoints), m_vertexList(vertexList), m_normal(normal),
          m_baseSubEntMarker(baseSubEntMarker)
    {
    }

    // The number of points, not the points themselves.
    Adesk::UInt32 points() const { return m_nbPoints; }
    const AcGePoint3d* vertexList() const { return m_vertexList; }
    const AcGeVector3d* normal() const { return m_normal; }
    Adesk::LongPtr baseSubEntMarker() const { return m_baseSubEntMarker; }
    LinetypeGeneration linetypeGen() const { return m_linetypeGen; }
    double constantWidth() const { return m_constantWidth; }

    // Count and pointer change together, so the count cannot go on describing an earlier array.
    void setVertexList(Adesk::UInt32 nbPoints, AcGePoint3d* vertexList)
    {
        m_nbPoints = nbPoints;
        m_vertexList = vertexList;
    }
    void setNormal(AcGeVector3d* normal) { m_normal = normal; }
    void setBaseSubEntMarker(Adesk::LongPtr marker) { m_baseSubEntMarker = marker; }
    void setLinetypeGen(LinetypeGeneration generation) { m_linetypeGen = generation; }
    void setConstantWidth(double width) { m_constantWidth = width; }

private:
    Adesk::UInt32 m_nbPoints = 0;
    AcGePoint3d* m_vertexList = nullptr;
    // One normal for the whole polyline, or null when none is given.
    AcGeVector3d* m_normal = nullptr;
    Adesk::LongPtr m_baseSubEntMarker = -1;
    LinetypeGeneration m_linetypeGen = kPerSegment;
    double m_constantWidth = 0.0;
};
