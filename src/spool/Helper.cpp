// The filed curve record of spool views: Int32 host geometry type code, then the curve's fields.
#include "spool/Helper.h"

#include "frame/DwgFilingHelpers.h"
#include "ge/AcGe.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace Dorvantix::Spool
{
// Files a curve as a type code followed by the values its constructor takes, and rebuilds the
// curve from them. writeCurve and readCurve must keep the same fields in the same order for each
// code, because the record holds no length or version by which a reader could find its place
// again. A null or unsupported curve leaves nothing in the stream, not even a code, so a count
// filed by a caller may cover only the three kinds handled here. The two clear methods end the
// life of curves held in pointer lists.
void Helper::writeCurve(AcDbDwgFiler* filer, const AcGeCurve3d* curve)
{
    if (curve == nullptr)
        return;
    switch (curve->type())
    {
    case AcGe::kCircArc3d:
    {
        const auto* arc = static_cast<const AcGeCircArc3d*>(curve);
        WriteDwgInt32(filer, AcGe::kCircArc3d);
        WriteDwgPoint3d(filer, arc->center());
        WriteDwgVector3d(filer, arc->normal());
        WriteDwgVector3d(filer, arc->refVec());
        WriteDwgDouble(filer, arc->radius());
        WriteDwgDouble(filer, arc->startAng());
        WriteDwgDouble(filer, arc->endAng());
        return;
    }
    case AcGe::kEllipArc3d:
    {
        const auto* arc = static_cast<const AcGeEllipArc3d*>(curve);
        WriteDwgInt32(filer, AcGe::kEllipArc3d);
        WriteDwgPoint3d(filer, arc->center());
        WriteDwgVector3d(filer, arc->majorAxis());
        WriteDwgVector3d(filer, arc->minorAxis());
        WriteDwgDouble(filer, arc->majorRadius());
        WriteDwgDouble(filer, arc->minorRadius());
        WriteDwgDouble(filer, arc->startAng());
        WriteDwgDouble(filer, arc->endAng());
        return;
    }
    case AcGe::kLineSeg3d:
    {
        const auto* line = static_cast<const AcGeLineSeg3d*>(curve);
        WriteDwgInt32(filer, AcGe::kLineSeg3d);
        WriteDwgPoint3d(filer, line->startPoint());
        WriteDwgPoint3d(filer, line->endPoint());
        return;
    }
    default:
        return;
    }
}

// The shared locals change their role with the code: first and second are normal and reference
// vector for a circular arc, but major and minor axis for an elliptical one, which alone uses
// radius2.
AcGeCurve3d* Helper::readCurve(AcDbDwgFiler* filer)
{
    Adesk::Int32 code = 0;
    if (ReadDwgInt32(filer, code) != Acad::eOk)
        return nullptr;
    AcGePoint3d center;
    AcGeVector3d first;
    AcGeVector3d second;
    double radius1 = 0.0;
    double radius2 = 0.0;
    double start = 0.0;
    double end = 0.0;
    switch (code)
    {
    case AcGe::kCircArc3d:
        ReadDwgPoint3d(filer, center);
        ReadDwgVector3d(filer, first);
        ReadDwgVector3d(filer, second);
        ReadDwgDouble(filer, radius1);
        ReadDwgDouble(filer, start);
        ReadDwgDouble(filer, end);
        // The reads above are not checked singly; the status is tested once, before anything is
        // allocated, so a failed record gives null and nothing has to be freed.
        if (filer->filerStatus() != Acad::eOk)
            return nullptr;
        return new AcGeCircArc3d(center, first, second, radius1, start, end);
    case AcGe::kEllipArc3d:
        ReadDwgPoint3d(filer, center);
        ReadDwgVector3d(filer, first);
        ReadDwgVector3d(filer, second);
        ReadDwgDouble(filer, radius1);
        ReadDwgDouble(filer, radius2);
        ReadDwgDouble(filer, start);
        ReadDwgDouble(filer, end);
        if (filer->filerStatus() != Acad::eOk)
            return nullptr;
        return new AcGeEllipArc3d(center, first, second, radius1, radius2, start, end);
    case AcGe::kLineSeg3d:
    {
        AcGePoint3d endPoint;
        // For a segment, center holds the start point.
        ReadDwgPoint3d(filer, center);
        ReadDwgPoint3d(filer, endPoint);
        if (filer->filerStatus() != Acad::eOk)
            return nullptr;
        return new AcGeLineSeg3d(center, endPoint);
    }
    default:
        return nullptr;
    }
}

// The list must own its curves: each pointer comes from new and is held by nobody else. Null
// entries do no harm, as deleting null does nothing.
void Helper::clearAcGeCurve3dArray(AcArray<AcGeCurve3d*>& curves)
{
    for (int i = 0; i < curves.length(); ++i)
        delete curves[i];
    curves.removeAll();
}

// Suits curves that are not in a database; a database-resident object belongs to its database and
// is closed, not deleted.
void Helper::clearAcDbCurveArray(AcArray<AcDbCurve*>& curves)
{
    for (int i = 0; i < curves.length(); ++i)
        delete curves[i];
    curves.removeAll();
}
} // namespace Dorvantix::Spool
