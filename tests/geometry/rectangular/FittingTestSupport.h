// Shared helpers of the fitting tests: a part that owns the fitting under test, a draw of one geometry into
// a fresh recording context, and a one-line summary of what was drawn for table tests.
#pragma once

#include "formula/Parameter.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomBase.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/GiDisplayList.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"

#include "../GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

// What a display list holds, item by item: "polygon(4)", "polyline(3)", "arc", "circle", and
// "shell(vertices,face-list integers,edge bytes)".
inline std::string Summary(const GiDisplayList& list)
{
    std::ostringstream out;
    for (const GiDisplayItem& item : list)
    {
        if (out.tellp() > 0)
            out << ' ';
        switch (item.primitive)
        {
        case GiPrimitive::kPolygon:
            out << "polygon(" << item.points.size() << ')';
            break;
        case GiPrimitive::kPolyline:
            out << "polyline(" << item.points.size() << ')';
            break;
        case GiPrimitive::kShell:
            out << "shell(" << item.points.size() << ',' << item.faceList.size() << ','
                << item.edgeVisibility.size() << ')';
            break;
        case GiPrimitive::kArc3P:
        case GiPrimitive::kArc:
            out << "arc";
            break;
        case GiPrimitive::kCircle:
            out << "circle";
            break;
        default:
            out << GiPrimitiveName(item.primitive);
        }
    }
    return out.str();
}

// Turns that the placement tests run under: none, and a part turned a quarter about Z, tipped about X and
// moved, so that local and world axes differ.
inline AcGeMatrix3d TurnedPart()
{
    return AcGeMatrix3d::translation(AcGeVector3d(5, -3, 2)) *
           AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis) *
           AcGeMatrix3d::rotation(std::numbers::pi / 6, AcGeVector3d::kXAxis);
}

// Parts placed as drawn, turned about each axis and about a skew one, and turned over: under the skew turns a
// duct's lengthwise lines are parallel to a plane along the duct only up to rounding.
inline std::vector<AcGeMatrix3d> PartTurns()
{
    const double pi = std::numbers::pi;
    const AcGeMatrix3d moved = AcGeMatrix3d::translation(AcGeVector3d(120, -75, 33));
    return {AcGeMatrix3d::kIdentity,
            moved * AcGeMatrix3d::rotation(pi / 6, AcGeVector3d::kXAxis),
            moved * AcGeMatrix3d::rotation(pi / 4, AcGeVector3d::kYAxis),
            moved * AcGeMatrix3d::rotation(pi / 3, AcGeVector3d::kZAxis),
            moved * AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3)),
            moved * AcGeMatrix3d::rotation(pi, AcGeVector3d::kXAxis),
            TurnedPart()};
}

// A plane along a straight piece (its local X, through the part's transform) meets none of its lengthwise
// edges, however the part is turned: the visible edges reaching back to it are those without a plane, each
// starting where it starts, not carried along the piece by the rounding of the turn.
inline void ExpectPlanesAlongLeaveTheEdges(const GeomBase& geometry, const AcGeMatrix3d& xform)
{
    AcArray<AcGeLineSeg3d> plain;
    ASSERT_TRUE(geometry.GetVisibleEdges(plain, nullptr, true));
    for (const AcGeVector3d& across : {AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0.6, 0.8)})
    {
        for (const double offset : {-7.0, 0.0, 2.0, 35.0})
        {
            const AcGePlane along(xform * AcGePoint3d(3, 0, 0) + (xform * across) * offset, xform * across);
            AcArray<AcGeLineSeg3d> edges;
            ASSERT_TRUE(geometry.GetVisibleEdges(edges, &along, true));
            ASSERT_EQ(edges.length(), plain.length());
            for (int i = 0; i < edges.length(); ++i)
                ExpectPointNear(edges[i].startPoint(), plain[i].startPoint(), 1e-9);
        }
    }
}

// A part outside any drawing that owns the fittings added to it.
class FittingTest : public GeometryTest
{
protected:
    template <class T> T* Add(T* geometry)
    {
        m_part->AddGeometry(geometry);
        return geometry;
    }

    void SetTransform(const AcGeMatrix3d& xform) { m_part->m_rawXform = xform; }

    void AddParameter(const wchar_t* name, const wchar_t* value, int type = Parameter::kUntypedText)
    {
        m_part->AddParameter(name, name, value, type, L"Edit", L"Edit", false, false, false, false, L"");
    }

    // The geometry drawn on its own into a fresh viewport context (points in the part's coordinates).
    static GiDisplayList DrawOf(const GeomBase& geometry, const AcGeVector3d& viewDir,
                                bool hideOrShade = false,
                                TKVREntity::DrawType drawType = TKVREntity::kDrawAll)
    {
        GiDisplayList list;
        GiRecordingDraw recorder(list);
        geometry.Draw(&recorder.viewportDraw(), 1, viewDir, false, hideOrShade, drawType);
        return list;
    }

    std::unique_ptr<TKVREntity> m_part{new TKVREntity()};
};

// A viewport context without a run-time class, as the capture contexts are; everything else is the wrapped
// recording context's.
class ClasslessDraw : public AcGiViewportDraw
{
public:
    explicit ClasslessDraw(AcGiViewportDraw& inner) : m_inner(inner) {}
    AcRxClass* isA() const override { return nullptr; }
    AcGiRegenType regenType() const override { return m_inner.regenType(); }
    Adesk::Boolean regenAbort() const override { return m_inner.regenAbort(); }
    AcGiSubEntityTraits& subEntityTraits() const override { return m_inner.subEntityTraits(); }
    AcGiGeometry* rawGeometry() const override { return m_inner.rawGeometry(); }
    Adesk::Boolean isDragging() const override { return m_inner.isDragging(); }
    double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const override
    {
        return m_inner.deviation(type, point);
    }
    Adesk::UInt32 numberOfIsolines() const override { return m_inner.numberOfIsolines(); }
    AcGiContext* context() override { return m_inner.context(); }
    AcGiViewport& viewport() const override { return m_inner.viewport(); }
    AcGiViewportGeometry& geometry() const override { return m_inner.geometry(); }
    Adesk::UInt32 sequenceNumber() const override { return m_inner.sequenceNumber(); }
    Adesk::Boolean isValidId(const Adesk::ULongPtr id) const override { return m_inner.isValidId(id); }
    AcDbObjectId viewportObjectId() const override { return m_inner.viewportObjectId(); }

private:
    AcGiViewportDraw& m_inner;
};

// The number of visible edge bytes of a shell.
inline int VisibleEdgeCount(const GiDisplayItem& shell)
{
    int count = 0;
    for (const Adesk::UInt8 byte : shell.edgeVisibility)
        count += byte != 0 ? 1 : 0;
    return count;
}

// Calls visit(edge, a, b) for every edge of a shell in the host's edge order: edge is its place in the edge
// visibility bytes, a and b the vertices it joins.
template <class Visit> void ForEachShellEdge(const GiDisplayItem& shell, Visit visit)
{
    std::size_t edge = 0;
    for (std::size_t f = 0; f < shell.faceList.size(); f += static_cast<std::size_t>(shell.faceList[f]) + 1)
    {
        const int n = shell.faceList[f];
        for (int i = 0; i < n; ++i, ++edge)
            visit(edge, shell.faceList[f + 1 + static_cast<std::size_t>(i)],
                  shell.faceList[f + 1 + static_cast<std::size_t>((i + 1) % n)]);
    }
}

// A direction taken through a transform and normalised.
inline AcGeVector3d Through(const AcGeMatrix3d& xform, const AcGeVector3d& local)
{
    return (xform * local).normal();
}

inline void ExpectVectorNear(const AcGeVector3d& actual, const AcGeVector3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// A coordinate system's origin and axes.
inline void ExpectFrame(const AcGeMatrix3d& matrix, const AcGePoint3d& origin, const AcGeVector3d& x,
                        const AcGeVector3d& y, const AcGeVector3d& z, double tol = 1e-9)
{
    AcGePoint3d o;
    AcGeVector3d ax, ay, az;
    matrix.getCoordSystem(o, ax, ay, az);
    ExpectPointNear(o, origin, tol);
    ExpectVectorNear(ax, x, tol);
    ExpectVectorNear(ay, y, tol);
    ExpectVectorNear(az, z, tol);
}
