// GiRenderer: projection, fitting and the cairo drawing of a display list.
#include "gi/GiRenderer.h"

#include "db/AcDbSymbolTable.h"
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

// Brightness of the edges of filled faces relative to their colour.
constexpr double kEdgeShade = 0.55;

// Largest picture side accepted, in pixels or points.
constexpr int kMaxPictureSide = 16384;

struct Rgb
{
    double r = 0.0, g = 0.0, b = 0.0;
};

// The colour index of a layer (by layer: the colour an item on it shows); 7, the foreground colour, when
// the layer cannot be read.
Adesk::UInt16 LayerColorIndex(const AcDbObjectId& layerId)
{
    if (!layerId.isValid())
        return AcCmEntityColor::kACIforeground;
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk || layer == nullptr)
        return AcCmEntityColor::kACIforeground;
    const Adesk::Int16 index = layer->colorIndex();
    layer->close();
    if (index < 1 || index > 255)
        return AcCmEntityColor::kACIforeground;
    return static_cast<Adesk::UInt16>(index);
}

// The colour an item is drawn in: its true colour when given by RGB, else its colour index (by layer: the
// layer's) through the platform's table; by block and the foreground colour show black on the white
// background.
Rgb ItemColor(const GiTraitsState& traits)
{
    Adesk::UInt32 rgb = 0;
    Adesk::UInt16 index = traits.color;
    if (index == AcCmEntityColor::kACIbyLayer)
        index = LayerColorIndex(traits.layerId);
    if (traits.trueColor.isByColor())
        rgb = (Adesk::UInt32(traits.trueColor.red()) << 16) | (Adesk::UInt32(traits.trueColor.green()) << 8) |
              traits.trueColor.blue();
    else if (index >= 1 && index <= 255 && index != AcCmEntityColor::kACIforeground)
        rgb = AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(index));
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

double ItemAlpha(const GiTraitsState& traits)
{
    return traits.transparency.isByAlpha() ? traits.transparency.alphaPercent() : 1.0;
}

// Line width in device units: lineweights in hundredths of a millimetre at 96 dots per inch, at least
// one unit.
double LineWidth(const GiTraitsState& traits)
{
    if (traits.lineWeight <= 0)
        return 1.0;
    return std::max(1.0, static_cast<int>(traits.lineWeight) / 100.0 * 96.0 / 25.4);
}

// Newell's normal of a loop (unit length, or zero for a degenerate loop).
AcGeVector3d LoopNormal(const std::vector<AcGePoint3d>& loop)
{
    AcGeVector3d n;
    for (std::size_t i = 0; i < loop.size(); ++i)
    {
        const AcGePoint3d& a = loop[i];
        const AcGePoint3d& b = loop[(i + 1) % loop.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n.isZeroLength() ? AcGeVector3d() : n.normal();
}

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

class Painter
{
public:
    Painter(cairo_t* cr, const GiViewProjection& projection, const GiRenderOptions& options)
        : m_cr(cr), m_projection(projection), m_options(options)
    {
    }

    void Paint(const std::vector<ItemShape>& shapes)
    {
        cairo_set_source_rgb(m_cr, 1.0, 1.0, 1.0);
        cairo_paint(m_cr);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);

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
        for (const ItemShape& s : shapes)
            if (s.item->primitive == GiPrimitive::kText)
                DrawText(*s.item);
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
        const Rgb c = ItemColor(traits);
        cairo_set_source_rgba(m_cr, c.r * shade, c.g * shade, c.b * shade, ItemAlpha(traits));
    }

    void FillFace(const FaceJob& job)
    {
        const std::vector<AcGePoint3d>& outer = job.face->loops.front();
        // Flat shading: faces turned towards the viewer are lightest; black faces stay grey so that
        // their edges show.
        const double facing = std::fabs(LoopNormal(outer).dotProduct(m_projection.viewDir()));
        const double shade = 0.55 + 0.45 * facing;
        Rgb c = ItemColor(*job.traits);
        if (c.r == 0.0 && c.g == 0.0 && c.b == 0.0)
            c = {0.8, 0.8, 0.8};
        // Light the colour towards white so that edges in the item's own colour stay visible.
        auto tint = [shade](double v) { return (0.35 + 0.65 * v) * shade; };
        cairo_set_source_rgba(m_cr, tint(c.r), tint(c.g), tint(c.b), ItemAlpha(*job.traits));
        cairo_new_path(m_cr);
        for (const auto& loop : job.face->loops)
            AddPath(loop, true);
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(m_cr);
    }

    void AddPath(const std::vector<AcGePoint3d>& points, bool close)
    {
        for (std::size_t i = 0; i < points.size(); ++i)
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

    // The runs of one item share its colour and width: they are stroked as one path (dots filled).
    void StrokeRuns(const std::vector<std::vector<AcGePoint3d>>& runs, const GiTraitsState& traits,
                    double shade = 1.0)
    {
        if (runs.empty())
            return;
        SetColor(traits, shade);
        const double width = LineWidth(traits);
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
        for (const auto& run : runs)
            if (run.size() > 1)
                AddPath(run, false);
        cairo_set_line_width(m_cr, width);
        cairo_stroke(m_cr);
    }

    // Infinite lines reach past the picture on their open sides.
    void StrokeInfinite(const GiDisplayItem& item)
    {
        if (item.points.size() < 2)
            return;
        const AcGePoint3d a = item.worldPoint(0);
        const AcGePoint3d b = item.worldPoint(1);
        const AcGeVector3d dir = b - a;
        if (dir.isZeroLength())
            return;
        const double reach = 4.0 * (m_options.width + m_options.height) / m_projection.scale();
        const AcGeVector3d step = dir.normal() * reach;
        const AcGePoint3d from = item.primitive == GiPrimitive::kXline ? a - step : a;
        StrokeRuns({{from, a + step}}, item.traits);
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
        const double limit = 10.0 * (m_options.width + m_options.height);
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
    const GiRenderOptions& m_options;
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

// Fitted to every point drawn (text boxes included; infinite lines left out).
GiViewProjection FitProjection(const std::vector<ItemShape>& shapes, const AcGeVector3d& viewDir,
                               const GiRenderOptions& options)
{
    std::vector<AcGePoint3d> points;
    for (const ItemShape& s : shapes)
    {
        for (const auto& run : s.shape.lines)
            points.insert(points.end(), run.begin(), run.end());
        for (const GiFace& face : s.shape.faces)
            for (const auto& loop : face.loops)
                points.insert(points.end(), loop.begin(), loop.end());
        points.insert(points.end(), s.shape.boundsOnly.begin(), s.shape.boundsOnly.end());
    }
    return GiViewProjection(viewDir, points, options);
}

bool ValidOptions(const GiRenderOptions& options)
{
    return options.width > 0 && options.height > 0 && options.width <= kMaxPictureSide &&
           options.height <= kMaxPictureSide && options.margin >= 0.0 &&
           2.0 * options.margin < std::min(options.width, options.height);
}

void Draw(cairo_surface_t* surface, const GiDisplayList& list, const AcGeVector3d& viewDir,
          const GiRenderOptions& options)
{
    const std::vector<ItemShape> shapes = Tessellate(list);
    const GiViewProjection projection = FitProjection(shapes, viewDir, options);
    cairo_t* cr = cairo_create(surface);
    Painter(cr, projection, options).Paint(shapes);
    cairo_destroy(cr);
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

bool GiParseViewKind(const std::string& name, GiViewKind& kind)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "top")
        kind = GiViewKind::kTop;
    else if (lower == "front")
        kind = GiViewKind::kFront;
    else if (lower == "right")
        kind = GiViewKind::kRight;
    else if (lower == "iso")
        kind = GiViewKind::kIso;
    else
        return false;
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

GiViewProjection::GiViewProjection(const AcGeVector3d& viewDir, const std::vector<AcGePoint3d>& points,
                                   const GiRenderOptions& options)
{
    m_viewDir = viewDir.isZeroLength() ? AcGeVector3d::kZAxis : viewDir.normal();
    // Screen up is world Z seen in the view (world Y when looking along Z); right completes the frame.
    AcGeVector3d up = AcGeVector3d::kZAxis.orthoProject(m_viewDir);
    if (up.isZeroLength())
        up = AcGeVector3d::kYAxis.orthoProject(m_viewDir);
    m_up = up.normal();
    m_right = m_up.crossProduct(m_viewDir).normal();

    // The box of the projected points (non-finite coordinates left out).
    double lowX = 0.0, lowY = 0.0, highX = 0.0, highY = 0.0;
    bool any = false;
    for (const AcGePoint3d& point : points)
    {
        const double x = point.asVector().dotProduct(m_right);
        const double y = point.asVector().dotProduct(m_up);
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
    const double usableW = options.width - 2.0 * options.margin;
    const double usableH = options.height - 2.0 * options.margin;
    const double spanX = highX - lowX;
    const double spanY = highY - lowY;
    const double tiny =
        1e-12 * std::max({1.0, std::fabs(lowX), std::fabs(lowY), std::fabs(highX), std::fabs(highY)});
    if (spanX <= tiny && spanY <= tiny)
        m_scale = 1.0;
    else if (spanX <= tiny)
        m_scale = usableH / spanY;
    else if (spanY <= tiny)
        m_scale = usableW / spanX;
    else
        m_scale = std::min(usableW / spanX, usableH / spanY);
    // Centre the box: device = (x - centreX) * scale + width / 2, y flipped.
    const double centreX = 0.5 * (lowX + highX);
    const double centreY = 0.5 * (lowY + highY);
    m_offsetX = 0.5 * options.width - centreX * m_scale;
    m_offsetY = 0.5 * options.height + centreY * m_scale;
}

void GiViewProjection::toDevice(const AcGePoint3d& world, double& x, double& y) const
{
    const AcGeVector3d v = world.asVector();
    x = v.dotProduct(m_right) * m_scale + m_offsetX;
    y = m_offsetY - v.dotProduct(m_up) * m_scale;
}

Acad::ErrorStatus GiRenderToFile(const GiDisplayList& list, const AcGeVector3d& viewDir,
                                 const std::string& path, const GiRenderOptions& options)
{
    if (!ValidOptions(options))
        return Acad::eInvalidInput;
    const std::string ext = Extension(path);
    cairo_surface_t* surface = nullptr;
    if (ext == "png")
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, options.width, options.height);
    else if (ext == "svg")
        surface = cairo_svg_surface_create(path.c_str(), options.width, options.height);
    else if (ext == "pdf")
        surface = cairo_pdf_surface_create(path.c_str(), options.width, options.height);
    else
        return Acad::eInvalidInput;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return Acad::eFileAccessErr;
    }
    Draw(surface, list, viewDir, options);
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    if (ext == "png")
        status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS ? Acad::eOk : Acad::eFileAccessErr;
}

Acad::ErrorStatus GiRenderToPixels(const GiDisplayList& list, const AcGeVector3d& viewDir,
                                   const GiRenderOptions& options, std::vector<std::uint32_t>& pixels)
{
    if (!ValidOptions(options))
        return Acad::eInvalidInput;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, options.width, options.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return Acad::eOutOfMemory;
    }
    Draw(surface, list, viewDir, options);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    pixels.assign(std::size_t(options.width) * std::size_t(options.height), 0);
    for (int row = 0; row < options.height; ++row)
    {
        const auto* line =
            reinterpret_cast<const std::uint32_t*>(data + std::size_t(row) * std::size_t(stride));
        std::copy(line, line + options.width, pixels.begin() + std::ptrdiff_t(row) * options.width);
    }
    cairo_surface_destroy(surface);
    return Acad::eOk;
}
