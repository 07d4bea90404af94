// The solid modeler's side of regions and 3D solids. A region or solid keeps an opaque body; the modeler
// (host/modeler) implements AcDbModelerBody over its own bodies and fills AcDbModelerServices at start-up.
// Without the modeler a region or solid keeps its filed body bytes unchanged and has no geometry.
#pragma once

#include "db/AcDbArrays.h"
#include "db/AcDbExtents.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcadErrorStatus.h"

#include <cstdint>
#include <utility>
#include <vector>

class AcGiWorldDraw;

class AcDbModelerBody
{
public:
    virtual ~AcDbModelerBody() = default;
    virtual AcDbModelerBody* copy() const = 0;
    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) = 0;
    virtual Acad::ErrorStatus getExtents(AcDbExtents& extents) const = 0;
    virtual void draw(AcGiWorldDraw* wd) const = 0;
    // The body as bytes for filing; load (below) makes it again.
    virtual std::vector<std::uint8_t> save() const = 0;
    virtual double area() const { return 0.0; }
    // The sides of the body's faces that no other face shares (a region's boundary), each as its two ends;
    // none without a modeler.
    virtual std::vector<std::pair<AcGePoint3d, AcGePoint3d>> boundaryEdges() const { return {}; }
    virtual double volume() const { return 0.0; }
};

namespace AcDb
{
enum BoolOperType
{
    kBoolUnite = 0,
    kBoolIntersect = 1,
    kBoolSubtract = 2,
};
} // namespace AcDb

struct AcDbModelerServices
{
    // A body from saved bytes; null for bytes it cannot read.
    AcDbModelerBody* (*load)(const std::vector<std::uint8_t>& bytes) = nullptr;
    // One planar region body per closed loop found among the curves (AcDbCurve pointers).
    Acad::ErrorStatus (*regionsFromCurves)(const AcDbVoidPtrArray& curves,
                                           std::vector<AcDbModelerBody*>& regions) = nullptr;
    // The solid swept by a region along its normal by height, the sides drafted by taperAngle (radians).
    Acad::ErrorStatus (*extrude)(const AcDbModelerBody& region, double height, double taperAngle,
                                 AcDbModelerBody*& solid) = nullptr;
    // target becomes target (op) tool; on failure both stay as they were.
    Acad::ErrorStatus (*boolean)(AcDb::BoolOperType op, AcDbModelerBody& target,
                                 const AcDbModelerBody& tool) = nullptr;
};

// The one set of modeler services of the process.
AcDbModelerServices& acdbModelerServices();
