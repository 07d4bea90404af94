// GiRenderer: the cairo drawing of pages and pictures: views in their styles, frames and labels.
#include "gi/GiRenderer.h"

#include "gi/GiItemColor.h"
#include "gi/GiShadedRaster.h"
#include "gi/GiTessellator.h"
#include "rx/TextConversion.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// Cairo and the font configuration library under it keep font caches for the life of the process; they
// are released at exit so that leak checks of programs that draw texts stay meaningful. The font library
// is reached through the symbol table: it is loaded as cairo's dependency, not linked by us.
void ReleaseFontCachesAtExit()
{
    static const bool registered = []
    {
        std::atexit(
            []
            {
                cairo_debug_reset_static_data();
                using FiniFunction = void (*)();
                if (auto fini = reinterpret_cast<FiniFunction>(dlsym(RTLD_DEFAULT, "FcFini")))
                    fini();
            });
        return true;
    }();
    (void)registered;
}

// Brightness of the edges of filled faces relative to their colour (wire style).
constexpr double kEdgeShade = 0.55;

// Largest picture side accepted, in pixels or points.
constexpr int kMaxPictureSide = 16384;

// Shaded style: the colour faces in the foreground colour (or black) take, a light galvanised grey; the
// colour and width of the edges drawn over the faces.
constexpr GiRgb kSheetMetal{0.80, 0.83, 0.86};
constexpr GiRgb kShadedEdge{0.16, 0.17, 0.19};
constexpr double kShadedEdgeWidth = 1.0;
// Shaded style: raster pixels per device unit. Vector pictures get a finer raster, as they are zoomed
// and printed.
constexpr double kRasterResolutionPicture = 1.0;
constexpr double kRasterResolutionVector = 2.0;
constexpr int kRasterOversample = 2;

// Hidden style: visible edges are drawn heavier than hidden ones; hidden edges are dashed and take their
// colour mixed with this share of white.
constexpr double kVisibleEdgeWidth = 1.3;
constexpr double kHiddenEdgeWidth = 0.8;
constexpr double kHiddenDash[] = {5.0, 3.0};
constexpr double kHiddenFade = 0.45;

// Capitals of the sans-serif face are about this share of its size.
constexpr double kCapitalHeight = 0.72;

struct FaceJob
{
    const GiFace* face = nullptr;
    const GiTraitsState* traits = nullptr;
    double depth = 0.0;
};

struct ItemShape
{
    const GiDisplayItem* item = nullptr;
    GiShape shape;
};

std::vector<ItemShape> Tessellate(const GiDisplayList& list)
{
    std::vector<ItemShape> shapes;
    shapes.reserve(list.size());
    for (const GiDisplayItem& item : list)
    {
        ItemShape s{&item, {}};
        GiTessellate(item, s.shape);
        shapes.push_back(std::move(s));
    }
    return shapes;
}

// Every point drawn (text boxes included; infinite lines left out).
void CollectPoints(const std::vector<ItemShape>& shapes, std::vector<AcGePoint3d>& points)
{
    for (const ItemShape& s : shapes)
    {
        for (const auto& run : s.shape.lines)
            points.insert(points.end(), run.begin(), run.end());
        for (const GiFace& face : s.shape.faces)
            for (const auto& loop : face.loops)
                points.insert(points.end(), loop.begin(), loop.end());
        points.insert(points.end(), s.shape.boundsOnly.begin(), s.shape.boundsOnly.end());
    }
}

// A view's content as its style draws it: the shapes (tessellated) for wire and shaded, the visible edges
// for shaded and hidden, the hidden edges for hidden.
struct ViewShapes
{
    std::vector<ItemShape> shapes;
    const GiEdgeRuns* visible = nullptr;
    const GiEdgeRuns* hidden = nullptr;
    std::vector<ItemShape> texts;

    ViewShapes(const GiViewContent& content, GiRenderStyle style)
    {
        if (style != GiRenderStyle::kHidden)
            shapes = Tessellate(content.shapes);
        if (style != GiRenderStyle::kWire)
            visible = &content.visibleEdges;
        if (style == GiRenderStyle::kHidden)
        {
            hidden = &content.hiddenEdges;
            texts = Tessellate(content.texts);
        }
    }

    std::vector<AcGePoint3d> points() const
    {
        std::vector<AcGePoint3d> all;
        CollectPoints(shapes, all);
        CollectPoints(texts, all);
        for (const GiEdgeRuns* edges : {visible, hidden})
            if (edges != nullptr)
                all.insert(all.end(), edges->allPoints().begin(), edges->allPoints().end());
        return all;
    }
};

class Painter
{
public:
    Painter(cairo_t* cr, const GiViewProjection& projection, const GiDeviceBox& box)
        : m_cr(cr), m_projection(projection), m_box(box)
    {
    }

    void PaintWire(const std::vector<ItemShape>& shapes)
    {
        // Faces back to front (painter's order), then every line over them, then the texts.
        std::vector<FaceJob> faces;
        for (const ItemShape& s : shapes)
            for (const GiFace& face : s.shape.faces)
                faces.push_back({&face, &s.item->traits, FaceDepth(face)});
        std::stable_sort(faces.begin(), faces.end(),
                         [](const FaceJob& a, const FaceJob& b) { return a.depth < b.depth; });
        for (const FaceJob& job : faces)
            FillFace(job);
        for (const ItemShape& s : shapes)
        {
            // Edges of filled faces are darkened so that they show against their own faces.
            const double shade = s.shape.faces.empty() ? 1.0 : kEdgeShade;
            StrokeRuns(s.shape.lines, s.item->traits, shade);
            if (s.item->primitive == GiPrimitive::kXline || s.item->primitive == GiPrimitive::kRay)
                StrokeInfinite(*s.item);
        }
        DrawTexts(shapes);
    }

    // The faces through a depth-buffered raster at resolution raster pixels per device unit, the visible
    // edges over them, then the texts.
    void PaintShaded(const ViewShapes& view, double resolution)
    {
        const int width = static_cast<int>(std::ceil(m_box.width * resolution));
        const int height = static_cast<int>(std::ceil(m_box.height * resolution));
        GiShadedRaster raster(width, height, m_box.left, m_box.top, resolution, kRasterOversample);
        for (const ItemShape& s : view.shapes)
        {
            GiRgb colour = GiItemColor(s.item->traits);
            if (colour.isBlack())
                colour = kSheetMetal;
            for (const GiFace& face : s.shape.faces)
                raster.addFace(face, colour, m_projection);
        }
        PaintRaster(raster, resolution);
        cairo_set_source_rgb(m_cr, kShadedEdge.r, kShadedEdge.g, kShadedEdge.b);
        cairo_set_line_width(m_cr, kShadedEdgeWidth);
        cairo_new_path(m_cr);
        if (view.visible != nullptr)
            for (const GiEdgeRuns::Run& run : view.visible->runs())
                AddPath(view.visible->points(run), run.count, false);
        cairo_stroke(m_cr);
        DrawTexts(view.shapes);
    }

    void PaintHidden(const ViewShapes& view, bool showHidden)
    {
        if (showHidden && view.hidden != nullptr)
        {
            cairo_set_dash(m_cr, kHiddenDash, 2, 0.0);
            StrokeEdges(*view.hidden,
                        [this](const GiTraitsState& traits)
                        {
                            const GiRgb c = GiItemColor(traits);
                            auto fade = [](double v) { return v + (1.0 - v) * kHiddenFade; };
                            cairo_set_source_rgb(m_cr, fade(c.r), fade(c.g), fade(c.b));
                            return kHiddenEdgeWidth;
                        });
            cairo_set_dash(m_cr, nullptr, 0, 0.0);
        }
        if (view.visible != nullptr)
            StrokeEdges(*view.visible,
                        [this](const GiTraitsState& traits)
                        {
                            SetColor(traits);
                            return std::max(kVisibleEdgeWidth, GiLineWidth(traits));
                        });
        DrawTexts(view.texts);
    }

private:
    double FaceDepth(const GiFace& face) const
    {
        double sum = 0.0;
        std::size_t n = 0;
        for (const AcGePoint3d& p : face.loops.front())
        {
            sum += m_projection.depth(p);
            ++n;
        }
        return n == 0 ? 0.0 : sum / static_cast<double>(n);
    }

    void SetColor(const GiTraitsState& traits, double shade = 1.0)
    {
        const GiRgb c = GiItemColor(traits);
        cairo_set_source_rgba(m_cr, c.r * shade, c.g * shade, c.b * shade, GiItemAlpha(traits));
    }

    void FillFace(const FaceJob& job)
    {
        const std::vector<AcGePoint3d>& outer = job.face->loops.front();
        // Flat shading: faces turned towards the viewer are lightest; black faces stay grey so that
        // their edges show.
        const double facing = std::fabs(GiLoopNormal(outer).dotProduct(m_projection.viewDir()));
        const double shade = 0.55 + 0.45 * facing;
        GiRgb c = GiItemColor(*job.traits);
        if (c.isBlack())
            c = {0.8, 0.8, 0.8};
        // Light the colour towards white so that edges in the item's own colour stay visible.
        auto tint = [shade](double v) { return (0.35 + 0.65 * v) * shade; };
        cairo_set_source_rgba(m_cr, tint(c.r), tint(c.g), tint(c.b), GiItemAlpha(*job.traits));
        cairo_new_path(m_cr);
        for (const auto& loop : job.face->loops)
            AddPath(loop, true);
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(m_cr);
    }

    void PaintRaster(const GiShadedRaster& raster, double resolution)
    {
        if (raster.width() == 0)
            return;
        cairo_surface_t* image =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width(), raster.height());
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(image);
            return;
        }
        const std::vector<std::uint32_t> pixels = raster.pixels();
        cairo_surface_flush(image);
        unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int row = 0; row < raster.height(); ++row)
            std::memcpy(data + std::size_t(row) * std::size_t(stride),
                        pixels.data() + std::size_t(row) * std::size_t(raster.width()),
                        std::size_t(raster.width()) * sizeof(std::uint32_t));
        cairo_surface_mark_dirty(image);
        cairo_save(m_cr);
        cairo_translate(m_cr, m_box.left, m_box.top);
        cairo_scale(m_cr, 1.0 / resolution, 1.0 / resolution);
        cairo_set_source_surface(m_cr, image, 0.0, 0.0);
        cairo_paint(m_cr);
        cairo_restore(m_cr);
        cairo_surface_destroy(image);
    }

    void AddPath(const AcGePoint3d* points, std::size_t count, bool close)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            double x = 0.0, y = 0.0;
            m_projection.toDevice(points[i], x, y);
            if (i == 0)
                cairo_move_to(m_cr, x, y);
            else
                cairo_line_to(m_cr, x, y);
        }
        if (close)
            cairo_close_path(m_cr);
    }
    void AddPath(const std::vector<AcGePoint3d>& points, bool close)
    {
        AddPath(points.data(), points.size(), close);
    }

    // The runs of two or more points, stroked as one path for each series of runs drawn with the same
    // traits (each sub-path starts the dash pattern afresh, as a path of its own would); paint sets the
    // source for the traits and answers the line width. A colour that is not opaque strokes every run on
    // its own, so that overlaps blend as before.
    template <class Paint> void StrokeEdges(const GiEdgeRuns& edges, Paint paint)
    {
        const std::vector<GiEdgeRuns::Run>& runs = edges.runs();
        for (std::size_t first = 0; first < runs.size();)
        {
            const GiTraitsState& traits = edges.traits(runs[first]);
            const bool together = GiItemAlpha(traits) >= 1.0;
            std::size_t last = first + 1;
            while (together && last < runs.size() && runs[last].traits == runs[first].traits)
                ++last;
            const double width = paint(traits);
            cairo_new_path(m_cr);
            for (std::size_t i = first; i < last; ++i)
                if (runs[i].count > 1)
                    AddPath(edges.points(runs[i]), runs[i].count, false);
            cairo_set_line_width(m_cr, width);
            cairo_stroke(m_cr);
            first = last;
        }
    }

    // Runs of two or more points in the source colour already set.
    void StrokeLines(const std::vector<std::vector<AcGePoint3d>>& runs, double width)
    {
        cairo_new_path(m_cr);
        for (const auto& run : runs)
            if (run.size() > 1)
                AddPath(run, false);
        cairo_set_line_width(m_cr, width);
        cairo_stroke(m_cr);
    }

    // The runs of one item share its colour and width: they are stroked as one path (dots filled).
    void StrokeRuns(const std::vector<std::vector<AcGePoint3d>>& runs, const GiTraitsState& traits,
                    double shade = 1.0)
    {
        if (runs.empty())
            return;
        SetColor(traits, shade);
        const double width = GiLineWidth(traits);
        cairo_new_path(m_cr);
        for (const auto& run : runs)
            if (run.size() == 1)
            {
                double x = 0.0, y = 0.0;
                m_projection.toDevice(run.front(), x, y);
                cairo_new_sub_path(m_cr);
                cairo_arc(m_cr, x, y, width, 0.0, 2.0 * M_PI);
            }
        cairo_fill(m_cr);
        StrokeLines(runs, width);
    }

    // Infinite lines reach past the box on their open sides.
    void StrokeInfinite(const GiDisplayItem& item)
    {
        if (item.points.size() < 2)
            return;
        const AcGePoint3d a = item.worldPoint(0);
        const AcGePoint3d b = item.worldPoint(1);
        const AcGeVector3d dir = b - a;
        if (dir.isZeroLength())
            return;
        const double reach = 4.0 * (m_box.width + m_box.height) / m_projection.scale();
        const AcGeVector3d step = dir.normal() * reach;
        const AcGePoint3d from = item.primitive == GiPrimitive::kXline ? a - step : a;
        StrokeRuns({{from, a + step}}, item.traits);
    }

    void DrawTexts(const std::vector<ItemShape>& shapes)
    {
        for (const ItemShape& s : shapes)
            if (s.item->primitive == GiPrimitive::kText)
                DrawText(*s.item);
    }

    // Text lies in its own plane: the font matrix maps the glyphs' baseline direction and up direction
    // to their projections, so that text seen at an angle is foreshortened and text seen edge-on vanishes.
    void DrawText(const GiDisplayItem& item)
    {
        if (item.points.empty() || item.text.empty() || !(item.height > 0.0))
            return;
        const AcGeVector3d normal = item.normal.isZeroLength() ? AcGeVector3d::kZAxis : item.normal.normal();
        const AcGeVector3d along =
            item.direction.isZeroLength() ? normal.perpVector().normal() : item.direction.normal();
        const AcGeVector3d textUp = normal.crossProduct(along).normal();
        const AcGePoint3d base = item.points[0];
        double x0 = 0.0, y0 = 0.0, xu = 0.0, yu = 0.0, xv = 0.0, yv = 0.0;
        m_projection.toDevice(item.modelToWorld * base, x0, y0);
        m_projection.toDevice(item.modelToWorld * (base + along * item.height), xu, yu);
        m_projection.toDevice(item.modelToWorld * (base + textUp * item.height), xv, yv);
        const double ux = xu - x0, uy = yu - y0, vx = xv - x0, vy = yv - y0;
        const double area = std::fabs(ux * vy - uy * vx);
        const double limit = 10.0 * (m_box.width + m_box.height);
        if (area < 0.25 || std::hypot(ux, uy) > limit || std::hypot(vx, vy) > limit)
            return; // edge-on, too small to read, or absurdly large
        const double widthFactor = item.width > 0.0 ? item.width : 1.0;
        const double slant = std::isfinite(std::tan(item.oblique)) ? std::tan(item.oblique) : 0.0;
        // Font space has y downwards: a glyph point (fx, fy) sits at fx·u·widthFactor − fy·(v + u·slant).
        cairo_matrix_t font;
        cairo_matrix_init(&font, ux * widthFactor, uy * widthFactor, -(vx + ux * slant), -(vy + uy * slant),
                          0.0, 0.0);
        ReleaseFontCachesAtExit();
        cairo_save(m_cr);
        SetColor(item.traits);
        cairo_select_font_face(m_cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_matrix(m_cr, &font);
        cairo_move_to(m_cr, x0, y0);
        const std::string utf8 = WideToUtf8(item.text);
        cairo_show_text(m_cr, utf8.c_str());
        cairo_restore(m_cr);
    }

    cairo_t* m_cr;
    const GiViewProjection& m_projection;
    GiDeviceBox m_box;
};

void DrawView(cairo_t* cr, const GiPageView& view, double resolution)
{
    if (view.content == nullptr || !(view.box.width > 0.0) || !(view.box.height > 0.0))
        return;
    const ViewShapes shapes(*view.content, view.style);
    const GiViewProjection projection(view.viewDir, shapes.points(), view.box, view.scale);
    cairo_save(cr);
    cairo_rectangle(cr, view.box.left, view.box.top, view.box.width, view.box.height);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Painter painter(cr, projection, view.box);
    switch (view.style)
    {
    case GiRenderStyle::kWire:
        painter.PaintWire(shapes.shapes);
        break;
    case GiRenderStyle::kShaded:
        painter.PaintShaded(shapes, resolution);
        break;
    case GiRenderStyle::kHidden:
        painter.PaintHidden(shapes, view.showHidden);
        break;
    }
    cairo_restore(cr);
}

void DrawPage(cairo_surface_t* surface, const GiPage& page, double resolution)
{
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    for (const GiPageView& view : page.views)
        DrawView(cr, view, resolution);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    for (const GiPageFrame& frame : page.frames)
    {
        cairo_new_path(cr);
        cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
        cairo_set_line_width(cr, frame.lineWidth);
        cairo_stroke(cr);
    }
    if (!page.labels.empty())
        ReleaseFontCachesAtExit();
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (const GiPageLabel& label : page.labels)
    {
        cairo_set_font_size(cr, label.height / kCapitalHeight);
        cairo_move_to(cr, label.x, label.y);
        cairo_show_text(cr, label.text.c_str());
    }
    cairo_destroy(cr);
}

bool ValidSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

bool ValidOptions(const GiRenderOptions& options)
{
    return ValidSize(options.width, options.height) && options.margin >= 0.0 &&
           2.0 * options.margin < std::min(options.width, options.height);
}

GiPage SingleViewPage(const GiViewContent& content, const AcGeVector3d& viewDir,
                      const GiRenderOptions& options)
{
    GiPage page;
    page.width = options.width;
    page.height = options.height;
    GiPageView view;
    view.content = &content;
    view.viewDir = viewDir;
    view.style = options.style;
    view.showHidden = options.showHidden;
    view.box = {{0.0, 0.0, double(options.width), double(options.height)}, options.margin};
    page.views.push_back(view);
    return page;
}

GiViewContent WireContent(const GiDisplayList& list)
{
    GiViewContent content;
    content.shapes = list;
    return content;
}

GiRenderOptions WireOptions(const GiRenderOptions& options)
{
    GiRenderOptions wire = options;
    wire.style = GiRenderStyle::kWire;
    return wire;
}

std::string Extension(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}
} // namespace

bool GiParseRenderStyle(const std::string& name, GiRenderStyle& style)
{
    std::size_t index = 0;
    if (!GiFindName(name, {"wire", "shaded", "hidden"}, index))
        return false;
    style = static_cast<GiRenderStyle>(index);
    return true;
}

double GiFitScale(const GiViewContent& content, const AcGeVector3d& viewDir, GiRenderStyle style,
                  const GiDeviceBox& box)
{
    return GiViewProjection::FitScale(viewDir, ViewShapes(content, style).points(), box);
}

Acad::ErrorStatus GiRenderPageToFile(const GiPage& page, const std::string& path)
{
    return GiRenderPagesToFile({page}, path);
}

Acad::ErrorStatus GiRenderPagesToFile(const std::vector<GiPage>& pages, const std::string& path)
{
    if (pages.empty())
        return Acad::eInvalidInput;
    for (const GiPage& page : pages)
        if (!ValidSize(page.width, page.height))
            return Acad::eInvalidInput;
    const std::string ext = Extension(path);
    const GiPage& first = pages.front();
    cairo_surface_t* surface = nullptr;
    if (ext == "pdf")
        surface = cairo_pdf_surface_create(path.c_str(), first.width, first.height);
    else if (pages.size() > 1)
        return Acad::eInvalidInput; // a picture has one page
    else if (ext == "png")
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, first.width, first.height);
    else if (ext == "svg")
        surface = cairo_svg_surface_create(path.c_str(), first.width, first.height);
    else
        return Acad::eInvalidInput;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return Acad::eFileAccessErr;
    }
    for (std::size_t i = 0; i < pages.size(); ++i)
    {
        if (i > 0)
        {
            cairo_surface_show_page(surface);
            cairo_pdf_surface_set_size(surface, pages[i].width, pages[i].height);
        }
        DrawPage(surface, pages[i], ext == "png" ? kRasterResolutionPicture : kRasterResolutionVector);
    }
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    if (ext == "png")
        status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS ? Acad::eOk : Acad::eFileAccessErr;
}

Acad::ErrorStatus GiRenderPageToPixels(const GiPage& page, std::vector<std::uint32_t>& pixels)
{
    if (!ValidSize(page.width, page.height))
        return Acad::eInvalidInput;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return Acad::eOutOfMemory;
    }
    DrawPage(surface, page, kRasterResolutionPicture);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    pixels.assign(std::size_t(page.width) * std::size_t(page.height), 0);
    for (int row = 0; row < page.height; ++row)
    {
        const auto* line =
            reinterpret_cast<const std::uint32_t*>(data + std::size_t(row) * std::size_t(stride));
        std::copy(line, line + page.width, pixels.begin() + std::ptrdiff_t(row) * page.width);
    }
    cairo_surface_destroy(surface);
    return Acad::eOk;
}

Acad::ErrorStatus GiRenderToFile(const GiViewContent& content, const AcGeVector3d& viewDir,
                                 const std::string& path, const GiRenderOptions& options)
{
    if (!ValidOptions(options))
        return Acad::eInvalidInput;
    return GiRenderPageToFile(SingleViewPage(content, viewDir, options), path);
}

Acad::ErrorStatus GiRenderToPixels(const GiViewContent& content, const AcGeVector3d& viewDir,
                                   const GiRenderOptions& options, std::vector<std::uint32_t>& pixels)
{
    if (!ValidOptions(options))
        return Acad::eInvalidInput;
    return GiRenderPageToPixels(SingleViewPage(content, viewDir, options), pixels);
}

Acad::ErrorStatus GiRenderToFile(const GiDisplayList& list, const AcGeVector3d& viewDir,
                                 const std::string& path, const GiRenderOptions& options)
{
    return GiRenderToFile(WireContent(list), viewDir, path, WireOptions(options));
}

Acad::ErrorStatus GiRenderToPixels(const GiDisplayList& list, const AcGeVector3d& viewDir,
                                   const GiRenderOptions& options, std::vector<std::uint32_t>& pixels)
{
    return GiRenderToPixels(WireContent(list), viewDir, WireOptions(options), pixels);
}
