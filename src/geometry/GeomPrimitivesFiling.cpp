// Filing and factory registration of the simple primitives and the point marker.
#include "frame/DwgFilingHelpers.h"
#include "geometry/GeomArc.h"
#include "geometry/GeomCircle.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomPoint.h"
#include "geometry/GeomPolyline.h"

// Each number goes to WriteFrame when its class is written and to ReadFrame when it is read. Raise
// it whenever the fields filed below change, and branch on the version read, as the face set and
// the marker do.
const Adesk::UInt16 GeomArc::m_ui16Version = 1;
const Adesk::UInt16 GeomCircle::m_ui16Version = 1;
const Adesk::UInt16 GeomPolyline::m_ui16Version = 1;
const Adesk::UInt16 GeomFaceSet::m_ui16Version = 2;
const Adesk::UInt16 GeomPoint::m_ui16Version = 2;

REGISTER_GEOMETRY_CLASS(GeomArc)
REGISTER_GEOMETRY_CLASS(GeomCircle)
REGISTER_GEOMETRY_CLASS(GeomPolyline)
REGISTER_GEOMETRY_CLASS(GeomFaceSet)
REGISTER_GEOMETRY_CLASS(GeomPoint)

Acad::ErrorStatus GeomArc::DwgOutFields(AcDbDwgFiler* filer) const
{
    // A failed frame ends the call before any field is written.
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // Texts are filed by position, without names, so this list and the one in DwgInFields must
    // keep the same order. Swapping two entries on one side would load, say, the radius text into
    // the normal.
    WriteTexts(filer, {&m_strCenter, &m_strNormal, &m_strRadius, &m_strStartVector, &m_strSweepAngle});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomArc::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strCenter, &m_strNormal, &m_strRadius, &m_strStartVector, &m_strSweepAngle});
    // The results of the text reads are not looked at one by one; the filer's status after the
    // last one stands for them all.
    return filer->filerStatus();
}

Acad::ErrorStatus GeomCircle::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strCenter, &m_strNormal, &m_strRadius});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomCircle::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strCenter, &m_strNormal, &m_strRadius});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomPolyline::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The expression is filed, not the points it yields: Draw evaluates it with the owner's
    // parameters.
    WriteTexts(filer, {&m_strPoints});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomPolyline::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strPoints});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomFaceSet::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // Point and face lists outgrow one String: they are filed as long texts since version 2.
    WriteDwgLongString(filer, m_strPoints);
    WriteDwgLongString(filer, m_strFaceList);
    return filer->filerStatus();
}

Acad::ErrorStatus GeomFaceSet::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // The version read picks the layout: 1 takes both lists as ordinary texts, 2 as long texts.
    // Either way the points come before the faces.
    if (version >= 2)
    {
        ReadDwgLongString(filer, m_strPoints);
        ReadDwgLongString(filer, m_strFaceList);
    }
    else
        ReadTexts(filer, {&m_strPoints, &m_strFaceList});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomPoint::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The kind goes last, so the first four texts sit in the same places in versions 1 and 2. A
    // further field belongs after it, with a higher version.
    WriteTexts(filer, {&m_strSize, &m_strPosition, &m_strXDirection, &m_strNormal, &m_strKind});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomPoint::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    // These four are common to both versions. For version 1 the kind is left untouched, so its
    // value comes from the initializer in GeomPoint.h; changing that default changes how such
    // markers load.
    ReadTexts(filer, {&m_strSize, &m_strPosition, &m_strXDirection, &m_strNormal});
    // Version 1 markers have no kind: they keep "Survey".
    if (version >= 2)
        ReadTexts(filer, {&m_strKind});
    return filer->filerStatus();
}
