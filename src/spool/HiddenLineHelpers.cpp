// Hidden-line segment records: start direction of an arc, transforms and the filed records (version 1).
#include "spool/HiddenLineHelpers.h"

#include "frame/DwgFilingHelpers.h"

#include <cmath>

// Implements three independent value records that file, move and compare themselves. Each filed
// record begins with the version of its own class, which DwgInFields checks through
// CheckDwgVersion before it touches a member; the fields then follow in the order DwgOutFields
// wrote them. A change of layout therefore needs a higher version constant and a branch on the
// version read in the matching DwgInFields. The arc also derives its start direction, because it
// stores angles and a normal but no reference vector.
const Adesk::UInt16 HiddenLineArcHelper::m_ui16Version = 1;
const Adesk::UInt16 HiddenLineCircleHelper::m_ui16Version = 1;
const Adesk::UInt16 HiddenLineLineHelper::m_ui16Version = 1;

namespace
{
// The arbitrary-axis rule: a normal within 1/64 of the Z axis takes the world Y axis as reference axis.
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
} // namespace

HiddenLineArcHelper::HiddenLineArcHelper(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                         double startAngle, double endAngle)
    : m_center(center), m_normal(normal), m_dRadius(radius), m_dStartAngle(startAngle), m_dEndAngle(endAngle)
{
}

// Builds the reference direction from the normal alone and turns it by the start angle about the
// normal. For the normal (0,0,1) the reference is Y x Z = X, so a start angle of pi/2 gives +Y;
// for the normal (1,0,0) it is Z x X = Y.
AcGeVector3d HiddenLineArcHelper::GetStartVector() const
{
    // Both components must be below 1/64 = 0.015625. Nearer to Z than that, the cross product with
    // the Z axis would be almost zero and its direction unreliable, hence the switch to Y.
    const bool nearZ =
        std::fabs(m_normal.x) < kArbitraryAxisLimit && std::fabs(m_normal.y) < kArbitraryAxisLimit;
    const AcGeVector3d axis = nearZ ? AcGeVector3d::kYAxis : AcGeVector3d::kZAxis;
    AcGeVector3d reference = axis.crossProduct(m_normal).normalize();
    return reference.rotateBy(m_dStartAngle, m_normal);
}

Acad::ErrorStatus HiddenLineArcHelper::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgPoint3d(filer, m_center);
    WriteDwgVector3d(filer, m_normal);
    WriteDwgDouble(filer, m_dRadius);
    WriteDwgDouble(filer, m_dStartAngle);
    WriteDwgDouble(filer, m_dEndAngle);
    return filer->filerStatus();
}

// A rejected version leaves the members as they were; a failure further on can leave some of them
// overwritten, so the object is to be used only after eOk.
Acad::ErrorStatus HiddenLineArcHelper::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    ReadDwgPoint3d(filer, m_center);
    ReadDwgVector3d(filer, m_normal);
    ReadDwgDouble(filer, m_dRadius);
    ReadDwgDouble(filer, m_dStartAngle);
    ReadDwgDouble(filer, m_dEndAngle);
    return filer->filerStatus();
}

// The result is eOk whatever the matrix holds.
Acad::ErrorStatus HiddenLineArcHelper::TransformBy(const AcGeMatrix3d& xform)
{
    m_center.transformBy(xform);
    return Acad::eOk;
}

// Centre and normal compare within the host's default tolerance, while radius and angles must be
// exactly equal.
bool HiddenLineArcHelper::operator==(const HiddenLineArcHelper& other) const
{
    return m_center == other.m_center && m_normal == other.m_normal && m_dRadius == other.m_dRadius &&
           m_dStartAngle == other.m_dStartAngle && m_dEndAngle == other.m_dEndAngle;
}

HiddenLineCircleHelper::HiddenLineCircleHelper(const AcGePoint3d& center, const AcGeVector3d& normal,
                                               double radius)
    : m_center(center), m_normal(normal), m_dRadius(radius)
{
}

Acad::ErrorStatus HiddenLineCircleHelper::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgPoint3d(filer, m_center);
    WriteDwgVector3d(filer, m_normal);
    WriteDwgDouble(filer, m_dRadius);
    return filer->filerStatus();
}

// Same scheme as the arc's, without the two angles.
Acad::ErrorStatus HiddenLineCircleHelper::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    ReadDwgPoint3d(filer, m_center);
    ReadDwgVector3d(filer, m_normal);
    ReadDwgDouble(filer, m_dRadius);
    return filer->filerStatus();
}

Acad::ErrorStatus HiddenLineCircleHelper::TransformBy(const AcGeMatrix3d& xform)
{
    m_center.transformBy(xform);
    return Acad::eOk;
}

// The radius has to match exactly; centre and normal only within tolerance.
bool HiddenLineCircleHelper::operator==(const HiddenLineCircleHelper& other) const
{
    return m_center == other.m_center && m_normal == other.m_normal && m_dRadius == other.m_dRadius;
}

HiddenLineLineHelper::HiddenLineLineHelper(const AcGePoint3d& start, const AcGePoint3d& end)
    : m_start(start), m_end(end)
{
}

Acad::ErrorStatus HiddenLineLineHelper::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgPoint3d(filer, m_start);
    WriteDwgPoint3d(filer, m_end);
    return filer->filerStatus();
}

Acad::ErrorStatus HiddenLineLineHelper::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    ReadDwgPoint3d(filer, m_start);
    ReadDwgPoint3d(filer, m_end);
    return filer->filerStatus();
}

Acad::ErrorStatus HiddenLineLineHelper::TransformBy(const AcGeMatrix3d& xform)
{
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    return Acad::eOk;
}

// The direction counts: a line from A to B does not equal one from B to A.
bool HiddenLineLineHelper::operator==(const HiddenLineLineHelper& other) const
{
    return m_start == other.m_start && m_end == other.m_end;
}
