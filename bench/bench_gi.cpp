// The drawing interfaces beside the raw operations they compete with: recording a shell through the
// recording draw context against copying its arrays, and rendering a display list to pixels against
// filling and stroking the same projected quadrilaterals with cairo directly.
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/GiRecordingDraw.h"
#include "gi/GiRenderer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// A round duct band: rings of 36 vertices joined by quadrilaterals, as the module draws its round parts.
struct Band
{
    std::vector<AcGePoint3d> vertices;
    // A flat list of five entries per quadrilateral: the corner count 4, then four indices into
    // vertices.
    std::vector<Adesk::Int32> faces;

    // Neighbouring rings share vertices, so two rings give 72 vertices and 36 quadrilaterals (180
    // entries in faces); fewer than two rings give no faces.
    explicit Band(int rings)
    {
        for (int r = 0; r < rings; ++r)
            for (int k = 0; k < 36; ++k)
            {
                const double a = 2.0 * std::numbers::pi * k / 36.0;
                vertices.emplace_back(10.0 * std::cos(a), 10.0 * std::sin(a), 5.0 * r);
            }
        // The modulo closes each ring on its first vertex instead of a duplicate: for r = 0 and k
        // = 35 the entries are 4, 35, 0, 36, 71.
        for (int r = 0; r + 1 < rings; ++r)
            for (int k = 0; k < 36; ++k)
                faces.insert(faces.end(), {4, 36 * r + k, 36 * r + (k + 1) % 36, 36 * (r + 1) + (k + 1) % 36,
                                           36 * (r + 1) + k});
    }
};

class BandDrawable : public AcGiDrawable
{
public:
    explicit BandDrawable(const Band& band) : m_band(band) {}
    Adesk::Boolean isPersistent() const override { return Adesk::kFalse; }
    AcDbObjectId id() const override { return AcDbObjectId::kNull; }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits*) override { return 0; }
    // Returning false tells the caller that the drawing depends on the viewport, which leads it to
    // subViewportDraw, the one place where geometry is issued.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kFalse; }
    void subViewportDraw(AcGiViewportDraw* vd) override
    {
        vd->subEntityTraits().setColor(4);
        // The third argument is the length of the face list with the corner counts included, 180
        // for two rings, not the number of faces.
        vd->geometry().shell(static_cast<Adesk::UInt32>(m_band.vertices.size()), m_band.vertices.data(),
                             static_cast<Adesk::UInt32>(m_band.faces.size()), m_band.faces.data());
    }

private:
    // Not owned: the band must outlive the drawable, so the benchmarks declare it first.
    const Band& m_band;
};

void BM_RecordShell(benchmark::State& state)
{
    const Band band(static_cast<int>(state.range(0)));
    BandDrawable drawable(band);
    for (auto _ : state)
    {
        // The list is made and destroyed inside the iteration, so the timing includes freeing it,
        // as it does for the copies in BM_CopyShellArrays.
        GiDisplayList list = RecordDrawable(&drawable);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_RecordShell)->Arg(2)->Arg(20);

// The raw operation: copying the same arrays once.
void BM_CopyShellArrays(benchmark::State& state)
{
    const Band band(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::vector<AcGePoint3d> vertices(band.vertices);
        std::vector<Adesk::Int32> faces(band.faces);
        benchmark::DoNotOptimize(vertices);
        benchmark::DoNotOptimize(faces);
    }
}
// The same ring counts as for recording: 36 and 684 quadrilaterals.
BENCHMARK(BM_CopyShellArrays)->Arg(2)->Arg(20);

GiRenderOptions PictureOptions()
{
    GiRenderOptions options;
    options.width = 800;
    options.height = 600;
    return options;
}

void BM_RenderDisplayList(benchmark::State& state)
{
    const Band band(static_cast<int>(state.range(0)));
    BandDrawable drawable(band);
    const AcGeVector3d iso = GiViewDirection(GiViewKind::kIso);
    // Recorded once before the loop, with the direction it is later rendered from, so that only
    // rendering is timed.
    const GiDisplayList list = RecordDrawable(&drawable, iso);
    std::vector<std::uint32_t> pixels;
    for (auto _ : state)
    {
        GiRenderToPixels(list, iso, PictureOptions(), pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_RenderDisplayList)->Arg(2)->Arg(20);

// The raw operation: the same quadrilaterals, projected with the same fit, filled and stroked by cairo
// without sorting, shading or tessellation.
void BM_CairoQuads(benchmark::State& state)
{
    const Band band(static_cast<int>(state.range(0)));
    const AcGeVector3d iso = GiViewDirection(GiViewKind::kIso);
    const GiRenderOptions options = PictureOptions();
    const GiViewProjection projection(iso, band.vertices, options);
    // Device coordinates interleaved by vertex: vertex v has x at 2v and y at 2v + 1. Projection
    // stays outside the timing.
    std::vector<double> xy;
    for (const AcGePoint3d& p : band.vertices)
    {
        double x = 0.0, y = 0.0;
        projection.toDevice(p, x, y);
        xy.push_back(x);
        xy.push_back(y);
    }
    // One surface serves all iterations; the white paint at the start of each covers the previous
    // picture.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, options.width, options.height);
    for (auto _ : state)
    {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // Steps over whole five-entry records; the bound keeps f + 4, the last corner, inside the
        // list (175 + 4 = 179 of 180 entries).
        for (std::size_t f = 0; f + 4 < band.faces.size(); f += 5)
        {
            for (int k = 0; k < 4; ++k)
            {
                const auto v = static_cast<std::size_t>(band.faces[f + 1 + k]);
                (k == 0 ? cairo_move_to : cairo_line_to)(cr, xy[2 * v], xy[2 * v + 1]);
            }
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 0.5, 0.9, 0.9);
            // Keeps the path for the outline; a plain fill would clear it and leave nothing to
            // stroke. The stroke then clears it for the next quadrilateral.
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.0, 0.5, 0.5);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        // Cairo requires pending drawing to be flushed before the pixel data is accessed directly.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoQuads)->Arg(2)->Arg(20);
} // namespace

BENCHMARK_MAIN();
