// GeomHelper: the solids of taps: the duct a tap without a host is cut against (a cylinder of the tap's
// radius), the move of far-away solids near the origin, and the block test of the part's display.
#include "formula/Parameter.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomHelper.h"
#include "modeler/AModeler.h"

namespace
{
constexpr double kRadiansPerDegree = 0.017453292519943295;
// The implied duct: this long, centred on the tap, with this many facets.
constexpr double kImpliedDuctLength = 1000.0;
constexpr int kImpliedDuctFacets = 72;
// A tap radius up to this implies no duct.
constexpr double kMinimumTapRadius = 0.1;

double ParameterValue(const TKVREntity& part, const wchar_t* name)
{
    const Parameter* parameter = part.GetParameterNamed(name);
    return parameter == nullptr ? 0.0 : parameter->ValueAsDouble();
}
} // namespace

bool GeomHelper::DoesEntityContainBlock(const AcDbEntity* entity)
{
    if (entity == nullptr || entity->isA() == nullptr || entity->objectId().isNull())
        return false;
    const TKVREntity* part = TKVREntity::cast(entity);
    if (part == nullptr)
        return false;
    for (const GeomBase* geometry : part->Geometries())
        if (geometry != nullptr && geometry->Type() == GeomBase::kBlock)
            return true;
    return false;
}

AModeler::Vector3d* GeomHelper::GetAdjustmentTranslationsFromSamplePoint(const AcGePoint3d& sample,
                                                                         AModeler::Vector3d& forward,
                                                                         AModeler::Vector3d& back)
{
    if (sample.distanceTo(AcGePoint3d::kOrigin) <= m_dMaximumAllowableDistanceToOrigin)
        return nullptr;
    forward = AModeler::Vector3d(sample.x, sample.y, sample.z);
    back = -forward;
    return &forward;
}

bool GeomHelper::ConstructCylinderModelFromTap(AModeler::Body* body, AcGePlane& cuttingPlane, double radius,
                                               double angle, double length, AcGeMatrix3d& placement,
                                               AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis)
{
    if (body == nullptr)
        return false;
    // The duct's wall touches the tap's opening: its axis lies one radius behind the tap, across it.
    cuttingPlane.set(placement * AcGePoint3d(-radius, 0.0, 0.0), xAxis);
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(-angle * kRadiansPerDegree, xAxis, origin);
    const AcGePoint3d start = turn * (placement * AcGePoint3d(-radius, -length / 2.0, 0.0));
    try
    {
        *body = AModeler::Body::cylinder(
            AModeler::Line3d(AModeler::Point3d(start), AModeler::Vector3d(yAxis * length)), radius,
            kImpliedDuctFacets);
    }
    catch (...)
    {
        return false;
    }
    return true;
}

bool GeomHelper::BuildImpliedTappedSolidModel(const TKVREntity* tap, AModeler::Body* body,
                                              AcGePlane& cuttingPlane, const AcGeVector3d& viewDir,
                                              bool& axisView)
{
    if (tap == nullptr || !tap->IsTap())
        return false;
    const double radius = ParameterValue(*tap, L"Tap Radius");
    const double angle = ParameterValue(*tap, L"Tap Angle");
    // The duct is built in the tap's own frame and units, as the radius is given: the tap is cut there and
    // the cut carried into the drawing by the tap's world transform, so that the modeler splits its walls the
    // same wherever the tap stands and whatever the drawing's units. Its length is a drawing length.
    AcGeMatrix3d placement;
    AcGePoint3d origin;
    AcGeVector3d xAxis = AcGeVector3d::kXAxis;
    AcGeVector3d yAxis = AcGeVector3d::kYAxis;
    yAxis.rotateBy(-angle * kRadiansPerDegree, xAxis);
    axisView = (tap->WcsXform() * yAxis).isPerpendicularTo(viewDir);
    if (!(radius > kMinimumTapRadius))
        return false;
    return ConstructCylinderModelFromTap(body, cuttingPlane, radius, angle,
                                         kImpliedDuctLength / tap->PartToDrawingUnits(), placement, origin,
                                         xAxis, yAxis);
}
