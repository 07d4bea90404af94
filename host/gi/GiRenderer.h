// GiRenderer: draws a display list as a picture. The world is projected in parallel along a view
// direction (top, front, right, iso), fitted to the picture, and drawn with cairo: faces of polygons,
// shells and meshes filled with flat shading (back to front) with their visible edges, curves as chords,
// texts as text, colour indices (by layer: the layer's) through the platform's colour table on a white
// background (index 7, the foreground colour, shows black). No hidden-line removal.
#pragma once

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/GiDisplayList.h"
#include "rx/AcadErrorStatus.h"

#include <cstdint>
#include <string>
#include <vector>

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

struct GiRenderOptions
{
    // Picture size in pixels (PNG) or points (SVG, PDF).
    int width = 1200;
    int height = 900;
    // Free border on every side, in pixels.
    double margin = 24.0;
};

// The parallel projection of a view fitted to a picture: device x to the right, y downwards.
class GiViewProjection
{
public:
    // Fits the projections of the world points into the picture inside its margin, centred; a single
    // point (or none: the origin) is centred at one device unit per world unit.
    GiViewProjection(const AcGeVector3d& viewDir, const std::vector<AcGePoint3d>& points,
                     const GiRenderOptions& options);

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

// Writes the picture to path; the extension (.png, .svg or .pdf, any case) chooses the format.
// eInvalidInput for another extension or a bad size, eFileAccessErr when the file cannot be written.
Acad::ErrorStatus GiRenderToFile(const GiDisplayList& list, const AcGeVector3d& viewDir,
                                 const std::string& path, const GiRenderOptions& options = {});

// Renders into memory: options.width × options.height pixels, row by row, each 0xAARRGGBB.
Acad::ErrorStatus GiRenderToPixels(const GiDisplayList& list, const AcGeVector3d& viewDir,
                                   const GiRenderOptions& options, std::vector<std::uint32_t>& pixels);
