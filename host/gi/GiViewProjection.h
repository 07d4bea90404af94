// GiViewProjection: the named views of the renderer (top, front, right, iso) and the parallel projection
// of a view onto a picture or onto a box of a page: device x to the right, y downwards.
#pragma once

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <string>
#include <vector>

// In the order of their names' list (GiParseViewKind).
enum class GiViewKind
{
    kTop,   // looking down -Z: X right, Y up
    kFront, // looking along +Y from the front: X right, Z up
    kRight, // looking along -X from the right: Y right, Z up
    kIso,   // south-east isometric, from (1, -1, 1)
};

// "top", "front", "right", "iso" (any case); false for anything else.
bool GiParseViewKind(const std::string& name, GiViewKind& kind);
// The view direction (from the target towards the camera) of a view.
AcGeVector3d GiViewDirection(GiViewKind kind);

// A rectangle of a picture or page in device units (pixels or points), y downwards.
struct GiDeviceRect
{
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// A box a view is drawn into: its rectangle and a free border inside it.
struct GiDeviceBox : GiDeviceRect
{
    double margin = 0.0;
};

// The index of name among names, compared without regard to case; false when it is none of them.
bool GiFindName(const std::string& name, const std::vector<std::string>& names, std::size_t& index);

struct GiRenderOptions;

class GiViewProjection
{
public:
    // Fitted to a whole picture of the options' size and margin.
    GiViewProjection(const AcGeVector3d& viewDir, const std::vector<AcGePoint3d>& points,
                     const GiRenderOptions& options);
    // Fits the projections of the world points into the box inside its margin, centred. With a positive
    // scale the points keep that scale (device units per world unit) and are only centred. A single point
    // (or none: the origin) is centred at one device unit per world unit.
    GiViewProjection(const AcGeVector3d& viewDir, const std::vector<AcGePoint3d>& points,
                     const GiDeviceBox& box, double scale = 0.0);

    // The scale that fits the points into the box inside its margin (1 for a single point or none).
    static double FitScale(const AcGeVector3d& viewDir, const std::vector<AcGePoint3d>& points,
                           const GiDeviceBox& box);

    void toDevice(const AcGePoint3d& world, double& x, double& y) const;
    // Distance towards the camera (larger is nearer).
    double depth(const AcGePoint3d& world) const { return m_viewDir.dotProduct(world.asVector()); }
    // Device units per world unit.
    double scale() const { return m_scale; }
    const AcGeVector3d& right() const { return m_right; }
    const AcGeVector3d& up() const { return m_up; }
    const AcGeVector3d& viewDir() const { return m_viewDir; }

private:
    AcGeVector3d m_viewDir;
    AcGeVector3d m_right;
    AcGeVector3d m_up;
    double m_scale = 1.0;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
};
