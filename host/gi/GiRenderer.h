// GiRenderer: draws views of a drawing as a picture (PNG, SVG or PDF) with cairo, on a white background;
// colour indices (by layer: the layer's) go through the platform's colour table (index 7, the foreground
// colour, shows black). Each view is projected in parallel along its view direction (GiViewProjection)
// and drawn in one of three styles:
// - wire: the regenerated display list as it is: faces filled flat by how squarely they face the viewer
//   (back to front), every edge and curve over them, texts as text;
// - shaded: the faces lit by their normal from a fixed light with hidden surfaces removed (GiShadedRaster),
//   the visible edges of the hidden-line result over them, then the texts;
// - hidden: the hidden-line result alone: visible edges solid, hidden edges dashed or left out (texts among
//   the visible content written).
// A page holds several views, each in a box of its own, with frames and labels (a drawing sheet).
#pragma once

#include "gi/GiDisplayList.h"
#include "gi/GiEdgeRuns.h"
#include "gi/GiViewProjection.h"
#include "rx/AcadErrorStatus.h"

#include <cstdint>
#include <string>
#include <vector>

// In the order of their names' list (GiParseRenderStyle).
enum class GiRenderStyle
{
    kWire,
    kShaded,
    kHidden,
};

// "wire", "shaded", "hidden" (any case); false for anything else.
bool GiParseRenderStyle(const std::string& name, GiRenderStyle& style);

// What a view shows: the drawing regenerated for the style, and the hidden-line result for its direction
// (the curve pieces, lines, arcs and circles, as runs of world points).
struct GiViewContent
{
    GiDisplayList shapes;
    GiEdgeRuns visibleEdges;
    GiEdgeRuns hiddenEdges;
    // Written over the edges in the hidden style (a sheet's balloons and tables).
    GiDisplayList texts;
};

struct GiRenderOptions
{
    // Picture size in pixels (PNG) or points (SVG, PDF).
    int width = 1200;
    int height = 900;
    // Free border on every side, in pixels.
    double margin = 24.0;
    GiRenderStyle style = GiRenderStyle::kWire;
    // Hidden style: hidden edges are drawn dashed; false leaves them out.
    bool showHidden = true;
};

// One view of a page.
struct GiPageView
{
    const GiViewContent* content = nullptr;
    AcGeVector3d viewDir = AcGeVector3d::kZAxis;
    GiRenderStyle style = GiRenderStyle::kWire;
    bool showHidden = true;
    // Where the view is drawn (nothing is drawn outside the box) and at what scale, in device units per
    // world unit; 0 fits the view into the box inside its margin.
    GiDeviceBox box;
    double scale = 0.0;
};

// A label of a page: its baseline starts at (x, y); height is the height of capitals in device units.
struct GiPageLabel
{
    std::string text;
    double x = 0.0;
    double y = 0.0;
    double height = 10.0;
};

// A rectangle of a page's frame, stroked in black.
struct GiPageFrame : GiDeviceRect
{
    double lineWidth = 1.0;
};

struct GiPage
{
    int width = 1200;
    int height = 900;
    std::vector<GiPageView> views;
    std::vector<GiPageFrame> frames;
    std::vector<GiPageLabel> labels;
};

// The scale (device units per world unit) at which the view's content, as drawn in the style, fits the
// box inside its margin.
double GiFitScale(const GiViewContent& content, const AcGeVector3d& viewDir, GiRenderStyle style,
                  const GiDeviceBox& box);

// Writes the picture to path; the extension (.png, .svg or .pdf, any case) chooses the format.
// eInvalidInput for another extension or a bad size, eFileAccessErr when the file cannot be written.
Acad::ErrorStatus GiRenderPageToFile(const GiPage& page, const std::string& path);
// The pages in order: a PDF takes any number; a PNG or SVG picture one (eInvalidInput for more).
Acad::ErrorStatus GiRenderPagesToFile(const std::vector<GiPage>& pages, const std::string& path);
// Renders into memory: page.width × page.height pixels, row by row, each 0xAARRGGBB.
Acad::ErrorStatus GiRenderPageToPixels(const GiPage& page, std::vector<std::uint32_t>& pixels);

// One view filling the picture of the options (style and hidden edges as the options say).
Acad::ErrorStatus GiRenderToFile(const GiViewContent& content, const AcGeVector3d& viewDir,
                                 const std::string& path, const GiRenderOptions& options = {});
Acad::ErrorStatus GiRenderToPixels(const GiViewContent& content, const AcGeVector3d& viewDir,
                                   const GiRenderOptions& options, std::vector<std::uint32_t>& pixels);

// A display list drawn in the wire style, filling the picture.
Acad::ErrorStatus GiRenderToFile(const GiDisplayList& list, const AcGeVector3d& viewDir,
                                 const std::string& path, const GiRenderOptions& options = {});
Acad::ErrorStatus GiRenderToPixels(const GiDisplayList& list, const AcGeVector3d& viewDir,
                                   const GiRenderOptions& options, std::vector<std::uint32_t>& pixels);
