// FittingFrame: expression getters, placement kinds, world axes and the view-axis test shared by the
// fittings.
#include "geometry/FittingFrame.h"

#include "formula/ScriptEngine.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomHelper.h"

#include <algorithm>
#include <cmath>

namespace
{
// The zero-axis test of the unit-axis placement: a normalised axis shorter than this was the zero vector.
constexpr double kUnitAxisMinimumLength = 0.99;
// A local transform needs an axis longer than this.
constexpr double kMinimumLocalAxis = 0.001;

AcGeMatrix3d CoordSystem(const AcGePoint3d& origin, const AcGeVector3d& x, const AcGeVector3d& y,
                         const AcGeVector3d& z)
{
    AcGeMatrix3d matrix;
    matrix.setCoordSystem(origin, x, y, z);
    return matrix;
}
} // namespace

// The owner and its symbol map are looked up once here and kept as plain pointers beside a
// reference to the geometry, so a frame must not outlive any of them.
FittingFrame::FittingFrame(const GeomBase& geometry)
    : m_geometry(geometry), m_pOwner(geometry.m_pOwner), m_pSymbols(geometry.OwnerSymbols())
{
}

void FittingFrame::Number(const CString& text, double& value) const
{
    if (m_pSymbols == nullptr)
        return;
    ScriptEngine::GetDoubleFromString(*m_pSymbols, text, value);
}

void FittingFrame::Integer(const CString& text, int& value) const
{
    if (m_pSymbols != nullptr)
        ScriptEngine::GetIntFromString(*m_pSymbols, text, value);
}

void FittingFrame::Angle(const CString& text, double& radians) const
{
    // Returning early matters more here than in the other getters: falling through would scale the
    // caller's preset, which is already in radians, a second time.
    if (m_pSymbols == nullptr)
        return;
    ScriptEngine::GetDoubleFromString(*m_pSymbols, text, radians);
    radians *= kFittingDegreesToRadians;
}

void FittingFrame::Point(const CString& text, AcGePoint3d& point) const
{
    if (m_pSymbols != nullptr)
        ScriptEngine::GetPointFromString(*m_pSymbols, text, point);
}

void FittingFrame::Vector(const CString& text, AcGeVector3d& vector) const
{
    if (m_pSymbols != nullptr)
        ScriptEngine::GetVectorFromString(*m_pSymbols, text, vector);
}

void FittingFrame::Flag(const CString& text, bool& flag) const
{
    if (m_pSymbols != nullptr)
        ScriptEngine::GetBoolFromString(*m_pSymbols, text, flag);
}

void FittingFrame::Text(const CString& text, CString& value) const
{
    if (m_pSymbols != nullptr)
        value = ScriptEngine::GetSimpleStringFromString(*m_pSymbols, text);
}

AcGeMatrix3d FittingFrame::FixedPlacement(const AcGePoint3d& origin)
{
    return AcGeMatrix3d::translation(origin.asVector());
}

AcGeMatrix3d FittingFrame::DirectionAsZPlacement(const AcGePoint3d& origin, const AcGeVector3d& direction)
{
    const AcGeVector3d z = direction.normal(AcGeContext::gTol);
    // For a direction along world Z this gives y = +Y and then x = +X, the world axes; for one
    // along world Y it gives y = -Z and x = +X.
    const AcGeVector3d y = z.crossProduct(AcGeVector3d::kXAxis).normal(AcGeContext::gTol);
    const AcGeVector3d x = y.crossProduct(z).normal(AcGeContext::gTol);
    return CoordSystem(origin, x, y, z);
}

bool FittingFrame::IsDegenerate(const AcGeMatrix3d& placement)
{
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    // The absolute value lets mirrored frames pass: the -Z frame of AxisWithLengthPlacement spans
    // -1 and is still usable.
    placement.getCoordSystem(origin, x, y, z);
    // The volume the axes span: 1 for the fittings' unit frames; NaN fails the test as well.
    return !(std::fabs(x.dotProduct(y.crossProduct(z))) > AcGeContext::gTol.equalVector());
}

AcGeMatrix3d FittingFrame::AxisWithLengthPlacement(const AcGePoint3d& origin, const AcGeVector3d& axis,
                                                   double& length)
{
    // The length has to be taken from the raw axis, since x below keeps only its direction. An
    // axis of (0, 5, 0) gives length 5, x = (0, 1, 0), y = (-1, 0, 0) and z = (0, 0, 1).
    length = axis.length();
    const AcGeVector3d x = axis.normal(AcGeContext::gTol);
    // The two vertical cases are handled first because the cross product with world Z further down
    // vanishes for them and would leave no y.
    if (x.isCodirectionalTo(AcGeVector3d::kZAxis, AcGeContext::gTol))
        return CoordSystem(origin, x, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
    // Both axes of the +Z case negated: along -Z the frame is a mirror image.
    if (x.isCodirectionalTo(-AcGeVector3d::kZAxis, AcGeContext::gTol))
        return CoordSystem(origin, x, -AcGeVector3d::kXAxis, -AcGeVector3d::kYAxis);
    const AcGeVector3d y = AcGeVector3d::kZAxis.crossProduct(x).normal(AcGeContext::gTol);
    const AcGeVector3d z = x.crossProduct(y).normal(AcGeContext::gTol);
    return CoordSystem(origin, x, y, z);
}

AcGeMatrix3d FittingFrame::UnitAxisPlacement(const AcGePoint3d& origin, const AcGeVector3d& axis)
{
    const AcGeVector3d x = axis.normal(AcGeContext::gTol);
    if (x.length() < kUnitAxisMinimumLength)
        return FixedPlacement(origin);
    // Y stays +Y for both vertical directions and only z changes sign, so both frames are
    // right-handed, unlike the -Z frame of AxisWithLengthPlacement. The two methods are therefore
    // not interchangeable for vertical pieces.
    if (x.isEqualTo(-AcGeVector3d::kZAxis, AcGeContext::gTol))
        return CoordSystem(origin, x, AcGeVector3d::kYAxis, AcGeVector3d::kXAxis);
    if (x.isEqualTo(AcGeVector3d::kZAxis, AcGeContext::gTol))
        return CoordSystem(origin, x, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis);
    // Taking y from world Z keeps it level, and z then leans to the upper side: x = (0.6, 0, 0.8)
    // gives y = (0, 1, 0) and z = (-0.8, 0, 0.6).
    const AcGeVector3d y = AcGeVector3d::kZAxis.crossProduct(x).normal(AcGeContext::gTol);
    const AcGeVector3d z = x.crossProduct(y).normal(AcGeContext::gTol);
    return CoordSystem(origin, x, y, z);
}

AcGeMatrix3d FittingFrame::AxisTransform(const CString& originText, const CString& axisText) const
{
    if (m_pOwner == nullptr)
        return AcGeMatrix3d::kIdentity;
    AcGePoint3d origin;
    AcGeVector3d axis;
    Point(originText, origin);
    Vector(axisText, axis);
    // Written as a negated comparison so that an axis whose length is not a number also ends in
    // the identity.
    if (!(axis.length() > kMinimumLocalAxis))
        return AcGeMatrix3d::kIdentity;
    const AcGeVector3d x = axis.normal(AcGeContext::gTol);
    // Unlike the placements, an axis along world Z takes its Y by the arbitrary-axis rule.
    AcGeVector3d y = x.isParallelTo(AcGeVector3d::kZAxis, AcGeContext::gTol)
                         ? x.perpVector()
                         : AcGeVector3d::kZAxis.crossProduct(x);
    // World Z x X is only as long as the sine of the angle between them, so it needs normalising
    // before it can serve as a frame axis.
    y.normalize(AcGeContext::gTol);
    return CoordSystem(origin, x, y, x.crossProduct(y).normal(AcGeContext::gTol));
}

AcGeMatrix3d FittingFrame::World(const AcGeMatrix3d& placement) const
{
    if (m_pOwner == nullptr)
        return placement;
    // The order matters: the placement acts on local points first, and the owner's transform then
    // takes the result to the world.
    return m_pOwner->WcsXform() * placement;
}

AcGeVector3d FittingFrame::WorldAxis(const AcGeMatrix3d& placement, ViewAxis axis) const
{
    // kNoAxis must be stopped here: as -1 it would give index 0 and a nonzero remainder below, and
    // so pass for the -X axis.
    if (m_pOwner == nullptr || axis == kNoAxis)
        return AcGeVector3d();
    AcGePoint3d origin;
    AcGeVector3d axes[3];
    placement.getCoordSystem(origin, axes[0], axes[1], axes[2]);
    // Halving the enum value picks the axis and its remainder the sense: kMinusY is 3, so 3 / 2 =
    // 1 selects y and 3 % 2 = 1 negates it. This relies on the enum keeping its plus and minus
    // values in pairs.
    AcGeVector3d world = axes[axis / 2];
    // Normalising takes out any scaling in the owner's transform, so the result can be compared
    // with a unit view direction.
    world.transformBy(m_pOwner->WcsXform()).normalize(AcGeContext::gTol);
    return axis % 2 == 0 ? world : -world;
}

FittingFrame::ViewAxis FittingFrame::FindViewAxis(const AcGeMatrix3d& placement, const AcGeVector3d& viewDir,
                                                  bool hideOrShade, std::initializer_list<ViewAxis> order,
                                                  const AcGeTol& tol) const
{
    if (hideOrShade || m_pOwner == nullptr)
        return kNoAxis;
    for (const ViewAxis axis : order)
    {
        // The world axis has unit length and is compared as a whole vector, not just by direction,
        // so viewDir must be a unit vector as well. The first match wins, which makes the caller's
        // order decide under a wide tolerance.
        if (WorldAxis(placement, axis).isEqualTo(viewDir, tol))
            return axis;
    }
    return kNoAxis;
}

bool FittingFrame::InInterferenceCheck() const
{
    bool flag = false;
    m_geometry.GetInInterferenceCheckDraw(flag);
    return flag;
}

bool FittingFrame::AllFinite(const AcGePoint3d* points, int count)
{
    // An empty array counts as finite, so callers that need points must check the count
    // themselves.
    for (int i = 0; i < count; ++i)
    {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z))
            return false;
    }
    return true;
}

bool FittingFrame::AllFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

int FittingFrame::BoundedCount(double value, int maximum)
{
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. With a maximum of 100, 7.9 gives 7, while 0.9 and 100.5 both give 0; a value over
    // the limit is not clamped to it.
    if (!std::isfinite(value) || value < 1.0 || value > static_cast<double>(maximum))
        return 0;
    return static_cast<int>(value);
}

bool FittingFrame::SilhouetteToggle()
{
    bool edgeLines = false;
    bool silhouettes = false;
    bool onHideOrShade = false;
    // The call fills all three toggles, but only the second is answered.
    GeomHelper::GetEdgeLineToggles(edgeLines, silhouettes, onHideOrShade);
    return silhouettes;
}

bool FittingFrame::SilhouetteToggle(bool hideOrShade)
{
    bool edgeLines = false;
    bool silhouettes = false;
    GeomHelper::GetEdgeLineTogglesOnHideOrShade(hideOrShade, edgeLines, silhouettes);
    return silhouettes;
}
