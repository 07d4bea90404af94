// BooleanBoundary: making a profile from a drawing's curve, its regions, and the filed record: version,
// operation, then the curve's class name and its own fields. A record without a curve files an empty class
// name, so that its reader, which always reads the name, stays in step with what follows.
#include "geometry/BooleanBoundary.h"

#include "db/AcDb3dSolid.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbPolyline.h"
#include "frame/DwgFilingHelpers.h"
#include "rx/AcRxClass.h"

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
// A copy of the source when its class is exactly the named one, carried into the part's coordinates.
template <class Curve> Curve* LocalCopy(const AcDbEntity* source, const AcGeMatrix3d& toLocal)
{
    if (!source->isKindOf(Curve::desc()))
        return nullptr;
    auto* copy = new Curve();
    if (copy->copyFrom(source) != Acad::eOk)
    {
        delete copy;
        return nullptr;
    }
    copy->transformBy(toLocal);
    return copy;
}
} // namespace

BooleanBoundary::BooleanBoundary(const AcDbEntity* source, int operation, const AcGeMatrix3d& partWorld)
    : m_iBoolOperation(operation)
{
    const AcRxClass* cls = source == nullptr ? nullptr : source->isA();
    if (cls != nullptr)
    {
        const CString className = cls->name();
        const AcGeMatrix3d toLocal = partWorld.inverse();
        // Profiles lie in the part's plane z = 0.
        if (className == kCircleClass && (m_pCircle = LocalCopy<AcDbCircle>(source, toLocal)) != nullptr)
        {
            AcGePoint3d center = m_pCircle->center();
            center.z = 0.0;
            m_pCircle->setCenter(center);
        }
        else if (className == kEllipseClass &&
                 (m_pEllipse = LocalCopy<AcDbEllipse>(source, toLocal)) != nullptr)
        {
            AcGePoint3d center = m_pEllipse->center();
            center.z = 0.0;
            m_pEllipse->set(center, m_pEllipse->normal(), m_pEllipse->majorAxis(), m_pEllipse->radiusRatio(),
                            m_pEllipse->startAngle(), m_pEllipse->endAngle());
        }
        else if (className == kPolylineClass &&
                 (m_pPolyline = LocalCopy<AcDbPolyline>(source, toLocal)) != nullptr)
        {
            m_pPolyline->setClosed(Adesk::kTrue);
            m_pPolyline->setElevation(0.0);
        }
    }
    RebuildRegions();
}

void BooleanBoundary::DeleteRegions()
{
    for (AcDbRegion* region : m_Regions)
        delete region;
    m_Regions.setLogicalLength(0);
}

void BooleanBoundary::RebuildRegions()
{
    DeleteRegions();
    AcDbCurve* curve = m_pCircle != nullptr    ? static_cast<AcDbCurve*>(m_pCircle)
                       : m_pEllipse != nullptr ? static_cast<AcDbCurve*>(m_pEllipse)
                                               : static_cast<AcDbCurve*>(m_pPolyline);
    if (curve == nullptr)
        return;
    AcDbVoidPtrArray curves;
    curves.append(curve);
    AcDbVoidPtrArray regions;
    AcDbRegion::createFromCurves(curves, regions);
    for (void* region : regions)
        m_Regions.append(static_cast<AcDbRegion*>(region));
}

BooleanBoundary::~BooleanBoundary()
{
    DeleteRegions();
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
    RebuildRegions();
    return filer->filerStatus();
}
