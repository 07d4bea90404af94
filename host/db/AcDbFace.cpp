// 3D faces: corners, edge visibility, transform, extents, drawing and filing.
#include "db/AcDbFace.h"

#include "db/AcDbDwgFiler.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

// Holds a face as four corners and four edge flags that share one index, so edge i starts at
// corner i. Triangles use the same storage with corner 3 equal to corner 2, which lets transform,
// extents and filing treat every face alike. Only drawing has to notice the repeated corner. The
// accessors check the index before they touch the arrays.
ACRX_CONS_DEFINE_MEMBERS(AcDbFace, AcDbEntity, L"3DFACE")

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   const AcGePoint3d& pt3, Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis,
                   Adesk::Boolean e3vis)
    : m_corners{pt0, pt1, pt2, pt3}, m_edgeVisible{e0vis, e1vis, e2vis, e3vis}
{
}

// The repeated point makes edge 2 zero-length, so the triangle's closing side from the third point
// back to the first is edge 3 and is governed by e3vis, not e2vis.
AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : AcDbFace(pt0, pt1, pt2, pt2, e0vis, e1vis, e2vis, e3vis)
{
}

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index > 3)
        return Acad::eInvalidIndex;
    point = m_corners[index];
    return Acad::eOk;
}

// An index above 3 is refused before write access is asserted. Corners are independent: moving
// corner 2 of a triangle leaves corner 3 behind and makes a four-cornered face.
Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point)
{
    if (index > 3)
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_corners[index] = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const
{
    assertReadEnabled();
    if (index > 3)
        return Acad::eInvalidIndex;
    visible = m_edgeVisible[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 index)
{
    if (index > 3)
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_edgeVisible[index] = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 index)
{
    if (index > 3)
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_edgeVisible[index] = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (AcGePoint3d& p : m_corners)
        p.transformBy(xform);
    return Acad::eOk;
}

// Starts from an empty box, so whatever the caller passed in is discarded. Corners count even
// where their edges are invisible.
Acad::ErrorStatus AcDbFace::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents = AcDbExtents();
    for (const AcGePoint3d& p : m_corners)
        extents.addPoint(p);
    return Acad::eOk;
}

// Each visible edge as a two-point polyline.
Adesk::Boolean AcDbFace::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr)
        return Adesk::kTrue;
    for (int i = 0; i < 4; ++i)
    {
        // The modulo closes the outline: edge 3 runs from corner 3 to corner 0.
        const AcGePoint3d edge[2] = {m_corners[i], m_corners[(i + 1) % 4]};
        // A triangle's edge 2 has equal ends and is skipped even when its flag is set.
        if (m_edgeVisible[i] && !edge[0].isEqualTo(edge[1]))
            wd->geometry().polyline(2, edge);
    }
    return Adesk::kTrue;
}

// The base class's fields go first, then each corner followed by its flag; dwgInFields reads in
// exactly this order, so the two must change together.
Acad::ErrorStatus AcDbFace::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    for (int i = 0; i < 4; ++i)
    {
        filer->writePoint3d(m_corners[i]);
        filer->writeBool(m_edgeVisible[i]);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    for (int i = 0; i < 4; ++i)
    {
        filer->readPoint3d(&m_corners[i]);
        filer->readBool(&m_edgeVisible[i]);
    }
    // Values are read straight into the members, so a failing status can leave the face partly
    // replaced.
    return filer->filerStatus();
}
