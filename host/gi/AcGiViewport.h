// AcGiViewport: what a viewport draw tells about the view: the transforms between model, world and eye
// coordinates, the camera, perspective, clipping and the view direction (from the target towards the
// camera: a plan view looks along -Z and answers +Z).
#pragma once

#include "db/AcDbObjectId.h"
#include "rx/AcRxObject.h"
#include "rx/adesk.h"

class AcGeMatrix3d;
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector3d;

class AcGiViewport : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcGiViewport);

    virtual void getModelToEyeTransform(AcGeMatrix3d& transform) const = 0;
    virtual void getEyeToModelTransform(AcGeMatrix3d& transform) const = 0;
    virtual void getWorldToEyeTransform(AcGeMatrix3d& transform) const = 0;
    virtual void getEyeToWorldTransform(AcGeMatrix3d& transform) const = 0;

    virtual Adesk::Boolean isPerspective() const = 0;
    virtual Adesk::Boolean doPerspective(AcGePoint3d& point) const = 0;
    virtual Adesk::Boolean doInversePerspective(AcGePoint3d& point) const = 0;

    // The size in pixels of a unit square of world space at the given point.
    virtual void getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldPoint, AcGePoint2d& pixelArea,
                                          bool includePerspective = true) const = 0;

    virtual void getCameraLocation(AcGePoint3d& location) const = 0;
    virtual void getCameraTarget(AcGePoint3d& target) const = 0;
    virtual void getCameraUpVector(AcGeVector3d& upVector) const = 0;

    virtual Adesk::ULongPtr viewportId() const = 0;
    virtual Adesk::Int16 acadWindowId() const = 0;
    virtual void getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const = 0;
    virtual Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clipFront, Adesk::Boolean& clipBack,
                                                     double& front, double& back) const = 0;
    virtual double linetypeScaleMultiplier() const = 0;
    virtual double linetypeGenerationCriteria() const = 0;

    virtual Adesk::Boolean layerVisible(const AcDbObjectId& layerId) const;
    // Default: camera location minus camera target.
    virtual AcGeVector3d viewDir() const;
    // Further per-viewport attributes; none by default.
    virtual const void* contextualAttributes() const { return nullptr; }
};
