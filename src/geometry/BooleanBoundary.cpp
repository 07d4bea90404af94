// BooleanBoundary: the filed record: version, operation, then the curve's class name and its own fields. A
// record without a curve files an empty class name, so that its reader, which always reads the name, stays
// in step with what follows.
#include "geometry/BooleanBoundary.h"

#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbPolyline.h"
#include "frame/DwgFilingHelpers.h"

const Adesk::UInt16 BooleanBoundary::m_ui16Version = 1;

namespace
{
const wchar_t kCircleClass[] = L"AcDbCircle";
const wchar_t kEllipseClass[] = L"AcDbEllipse";
const wchar_t kPolylineClass[] = L"AcDbPolyline";
const wchar_t kNoCurveClass[] = L"";

// Creates the curve of the named class when the record has none and lets it read its fields.
template <class Curve> Acad::ErrorStatus ReadCurve(Curve*& curve, AcDbDwgFiler* filer)
{
    if (curve == nullptr)
        curve = new Curve();
    return curve->dwgInFields(filer);
}
} // namespace

BooleanBoundary::~BooleanBoundary()
{
    delete m_pCircle;
    delete m_pEllipse;
    delete m_pPolyline;
}

Acad::ErrorStatus BooleanBoundary::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgInt32(filer, m_iBoolOperation);
    Acad::ErrorStatus es = Acad::eOk;
    if (m_pCircle != nullptr)
    {
        WriteDwgString(filer, kCircleClass);
        es = m_pCircle->dwgOutFields(filer);
    }
    else if (m_pEllipse != nullptr)
    {
        WriteDwgString(filer, kEllipseClass);
        es = m_pEllipse->dwgOutFields(filer);
    }
    else if (m_pPolyline != nullptr)
    {
        WriteDwgString(filer, kPolylineClass);
        es = m_pPolyline->dwgOutFields(filer);
    }
    else
    {
        WriteDwgString(filer, kNoCurveClass);
    }
    if (es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus BooleanBoundary::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    Adesk::Int32 operation = 0;
    ReadDwgInt32(filer, operation);
    m_iBoolOperation = operation;
    CString className;
    ReadDwgString(filer, className);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (className == kCircleClass)
        es = ReadCurve(m_pCircle, filer);
    else if (className == kEllipseClass)
        es = ReadCurve(m_pEllipse, filer);
    else if (className == kPolylineClass)
        es = ReadCurve(m_pPolyline, filer);
    if (es != Acad::eOk)
        return es;
    return filer->filerStatus();
}
