// Helper: the filed curve record of spool views (a host geometry type code, then the curve's fields) and
// the release of curve lists.
#pragma once

#include "db/AcDbCurve.h"
#include "db/AcDbDwgFiler.h"
#include "ge/AcGeCurve3d.h"
#include "rx/AcArray.h"

namespace Dorvantix::Spool
{
struct Helper
{
    // Writes a circular arc (11), elliptical arc (17) or line segment (23); nothing for another curve or
    // null.
    static void writeCurve(AcDbDwgFiler* filer, const AcGeCurve3d* curve);
    // Reads one record; null for another code (nothing further read) or a failed read. The caller owns it.
    static AcGeCurve3d* readCurve(AcDbDwgFiler* filer);
    static void clearAcGeCurve3dArray(AcArray<AcGeCurve3d*>& curves);
    static void clearAcDbCurveArray(AcArray<AcDbCurve*>& curves);
};
} // namespace Dorvantix::Spool
