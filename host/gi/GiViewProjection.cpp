// GiViewProjection: view names and directions, and the fitting of a view's projection into a box.
#include "gi/GiViewProjection.h"

#include "gi/GiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
// The box of the projected points in view-plane coordinates (non-finite coordinates left out); false when
// no point counts.
bool ProjectedBox(const AcGeVector3d& right, const AcGeVector3d& up, const std::vector<AcGePoint3d>& points,
                  double& lowX, double& lowY, double& highX, double& highY)
{
    // Output bounds are written only once a point counts, so the callers set them to zero
    // beforehand and an empty list gives a box at the world origin.
    bool any = false;
    for (const AcGePoint3d& point : points)
    {
        const double x = point.asVector().dotProduct(right);
        const double y = point.asVector().dotProduct(up);
        // One infinite coordinate would make the span infinite and bring the fitted scale down to
        // zero.
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        if (!any)
        {
            lowX = highX = x, lowY = highY = y;
            any = true;
            continue;
        }
        lowX = std::min(lowX, x), highX = std::max(highX, x);
        lowY = std::min(lowY, y), highY = std::max(highY, y);
    }
    return any;
}

// Screen up is world Z seen in the view (world Y when looking along Z); right completes the frame.
void ViewFrame(const AcGeVector3d& viewDir, AcGeVector3d& unitDir, AcGeVector3d& right, AcGeVector3d& up)
{
    unitDir = viewDir.isZeroLength() ? AcGeVector3d::kZAxis : viewDir.normal();
    // The part of world Z perpendicular to the view direction. It vanishes when looking up or down
    // Z, hence the fallback to Y.
    AcGeVector3d screenUp = AcGeVector3d::kZAxis.orthoProject(unitDir);
    if (screenUp.isZeroLength())
        screenUp = AcGeVector3d::kYAxis.orthoProject(unitDir);
    up = screenUp.normal();
    // The order of the product fixes the handedness: for the top view, Y cross Z gives X to the
    // right. Swapped, the picture would be mirrored.
    right = up.crossProduct(unitDir).normal();
}

// The smaller of the two ratios wins so that both directions fit. A 200 by 100 box with margin 10
// leaves 180 by 80; spans of 30 and 20 allow 6 and 4, so the scale is 4.
double FitScaleOfBox(double lowX, double lowY, double highX, double highY, const GiDeviceBox& box)
{
    const double usableW = box.width - 2.0 * box.margin;
    const double usableH = box.height - 2.0 * box.margin;
    const double spanX = highX - lowX;
    const double spanY = highY - lowY;
    // Relative to the size of the coordinates, because rounding noise grows with them: around 1e6
    // a span up to 1e-6 counts as none. Such a span must not become a divisor.
    const double tiny =
        1e-12 * std::max({1.0, std::fabs(lowX), std::fabs(lowY), std::fabs(highX), std::fabs(highY)});
    if (spanX <= tiny && spanY <= tiny)
        return 1.0;
    // A flat box, such as a line seen upright, is limited by its one real span.
    if (spanX <= tiny)
        return usableH / spanY;
    if (spanY <= tiny)
        return usableW / spanX;
    return std::min(usableW / spanX, usableH / spanY);
}
} // namespace

// Only name is lowered, so the entries of names must be lower case already. On failure index keeps
// its value.
bool GiFindName(const std::string& name, const std::vector<std::string>& names, std::size_t& index)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const auto found = std::find(names.begin(), names.end(), lower);
    if (found == names.end())
        return false;
    index = static_cast<std::size_t>(found - names.begin());
    return true;
}

bool GiParseViewKind(const std::string& name, GiViewKind& kind)
{
    std::size_t index = 0;
    // The position found is cast to the enumeration, so this order must match GiViewKind: "right"
    // is at 2, which is kRight.
    if (!GiFindName(name, {"top", "front", "right", "iso"}, index))
        return false;
    kind = static_cast<GiViewKind>(index);
    return true;
}

AcGeVector3d GiViewDirection(GiViewKind kind)
{
    switch (kind)
    {
    case GiViewKind::kTop:
        return AcGeVector3d::kZAxis;
    case GiViewKind::kFront:
        return AcGeVector3d(0.0, -1.0, 0.0);
    case GiViewKind::kRight:
        return AcGeVector3d::kXAxis;
    case GiViewKind::kIso:
        return AcGeVector3d(1.0, -1.0, 1.0).normal();
    }
    return AcGeVector3d::kZAxis;
}

// Passes no scale, so the default of zero asks for a fit.
GiViewProjection::GiViewProjection(const AcGeVector3d& viewDir, const std::vector<AcGePoint3d>& points,
                                   const GiRenderOptions& options)
    : GiViewProjection(viewDir, points,
                       GiDeviceBox{{0.0, 0.0, double(options.width), double(options.height)}, options.margin})
{
}

GiViewProjection::GiViewProjection(const AcGeVector3d& viewDir, const std::vector<AcGePoint3d>& points,
                                   const GiDeviceBox& box, double scale)
{
    ViewFrame(viewDir, m_viewDir, m_right, m_up);
    double lowX = 0.0, lowY = 0.0, highX = 0.0, highY = 0.0;
    ProjectedBox(m_right, m_up, points, lowX, lowY, highX, highY);
    m_scale = scale > 0.0 ? scale : FitScaleOfBox(lowX, lowY, highX, highY, box);
    // Centre the box: device = (x - centreX) * scale + the box's centre, y flipped.
    const double centreX = 0.5 * (lowX + highX);
    const double centreY = 0.5 * (lowY + highY);
    // With a box from 0 to 200, points from 10 to 30 and scale 4, the offset is 100 - 80 = 20, and
    // the points land on 60 and 140.
    m_offsetX = box.left + 0.5 * box.width - centreX * m_scale;
    m_offsetY = box.top + 0.5 * box.height + centreY * m_scale;
}

// Uses the constructor's own steps, so the result can be passed back as its scale, for instance to
// share one scale between views.
double GiViewProjection::FitScale(const AcGeVector3d& viewDir, const std::vector<AcGePoint3d>& points,
                                  const GiDeviceBox& box)
{
    AcGeVector3d unitDir, right, up;
    ViewFrame(viewDir, unitDir, right, up);
    double lowX = 0.0, lowY = 0.0, highX = 0.0, highY = 0.0;
    ProjectedBox(right, up, points, lowX, lowY, highX, highY);
    return FitScaleOfBox(lowX, lowY, highX, highY, box);
}

void GiViewProjection::toDevice(const AcGePoint3d& world, double& x, double& y) const
{
    const AcGeVector3d v = world.asVector();
    x = v.dotProduct(m_right) * m_scale + m_offsetX;
    y = m_offsetY - v.dotProduct(m_up) * m_scale;
}
