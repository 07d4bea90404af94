// GiShadedRaster: scan conversion of lit faces into a depth-buffered, oversampled raster.
#include "gi/GiShadedRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Stands for a sample nothing was drawn on. Being the lowest finite float it loses to greater
// depths in addFace, and pixels() can test for it by exact equality because it is stored
// unchanged.
constexpr float kNothing = std::numeric_limits<float>::lowest();
// A face whose projected plane turns less than this from edge-on is left to its edges.
constexpr double kEdgeOnLimit = 1e-9;
// Largest raster side accepted, in samples (the renderer's own limits keep far below it).
constexpr double kMaxSamples = 1 << 16;

// A loop vertex in raster space: x and y in samples, with y growing down the rows, and the depth
// as the projection gives it, where the larger value wins.
struct RasterPoint
{
    double x, y, depth;
};

// Each channel is clamped to 0..1 and rounded, so 0.5 becomes 128 (0x80). The top byte stays zero:
// coverage is read from the depth buffer, not from the colour.
std::uint32_t PackColour(const GiRgb& c)
{
    auto channel = [](double v)
    { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}
} // namespace

const AcGeVector3d GiShadedRaster::kLightDirection = AcGeVector3d(0.35, -0.6, 1.0).normal();

GiShadedRaster::GiShadedRaster(int width, int height, double left, double top, double resolution,
                               int oversample)
    : m_left(left), m_top(top), m_resolution(resolution), m_oversample(std::max(1, oversample))
{
    // On a refused size m_width stays 0 and both buffers stay empty, so addFace returns at once
    // and pixels() gives an empty vector. The products are taken in double so that they cannot
    // overflow int, and the negated test also refuses a NaN resolution.
    if (width < 1 || height < 1 || !(resolution > 0.0) || double(width) * m_oversample > kMaxSamples ||
        double(height) * m_oversample > kMaxSamples)
        return;
    m_width = width;
    m_height = height;
    m_samplesWide = width * m_oversample;
    m_samplesHigh = height * m_oversample;
    const std::size_t samples = std::size_t(m_samplesWide) * std::size_t(m_samplesHigh);
    m_depth.assign(samples, kNothing);
    m_colour.assign(samples, 0);
}

// The absolute cosine makes the light two-sided. A box's top takes about 0.88, its front 0.67 and
// its right side 0.54; a zero normal takes the ambient 0.35 alone.
double GiShadedRaster::Brightness(const AcGeVector3d& normal)
{
    return kAmbient + (1.0 - kAmbient) * std::fabs(normal.dotProduct(kLightDirection));
}

void GiShadedRaster::addFace(const GiFace& face, const GiRgb& color, const GiViewProjection& projection)
{
    if (m_width == 0 || face.loops.empty() || face.loops.front().size() < 3)
        return;
    const double toSamples = m_resolution * m_oversample;
    std::vector<std::vector<RasterPoint>> loops;
    for (const std::vector<AcGePoint3d>& loop : face.loops)
    {
        std::vector<RasterPoint>& out = loops.emplace_back();
        for (const AcGePoint3d& p : loop)
        {
            double x = 0.0, y = 0.0;
            projection.toDevice(p, x, y);
            const RasterPoint r{(x - m_left) * toSamples, (y - m_top) * toSamples, projection.depth(p)};
            // One non-finite vertex drops the whole face. This happens while projecting, before
            // any sample is written, so no partial face remains.
            if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.depth))
                return;
            out.push_back(r);
        }
    }

    // The face's plane in raster space (Newell's normal of the projected outer loop): depth is linear in
    // x and y over the face.
    const std::vector<RasterPoint>& outer = loops.front();
    // The sums nx, ny and nd form the plane's normal and cx, cy, cd the mean vertex. For (0,0),
    // (4,0), (4,4), (0,4) with depths 0, 4, 4, 0 they give -32, 0, 32 and centre (2, 2, 2), so
    // depth rises by 1 per sample in x.
    double nx = 0.0, ny = 0.0, nd = 0.0, cx = 0.0, cy = 0.0, cd = 0.0;
    for (std::size_t i = 0; i < outer.size(); ++i)
    {
        const RasterPoint& a = outer[i];
        const RasterPoint& b = outer[(i + 1) % outer.size()];
        nx += (a.y - b.y) * (a.depth + b.depth);
        ny += (a.depth - b.depth) * (a.x + b.x);
        nd += (a.x - b.x) * (a.y + b.y);
        cx += a.x, cy += a.y, cd += a.depth;
    }
    const double n = double(outer.size());
    cx /= n, cy /= n, cd /= n;
    // The limit is relative to the normal's length, so it does not depend on the face's size. An
    // nd of zero is turned away here, before it becomes a divisor.
    if (std::fabs(nd) <= kEdgeOnLimit * std::sqrt(nx * nx + ny * ny + nd * nd))
        return;
    const double dx = -nx / nd, dy = -ny / nd;

    // The normal comes from the world points, not the projected ones, so a face keeps its shade
    // when the view direction changes. One colour serves the whole face.
    const double light = Brightness(GiLoopNormal(face.loops.front()));
    const std::uint32_t colour = PackColour({color.r * light, color.g * light, color.b * light});

    double lowY = outer.front().y, highY = lowY;
    for (const RasterPoint& p : outer)
        lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
    // Sample (i, j) sits at (i + 0.5, j + 0.5); the rows whose centres fall inside the loop's height.
    const int firstRow = std::max(0, static_cast<int>(std::ceil(lowY - 0.5)));
    const int lastRow = std::min(m_samplesHigh - 1, static_cast<int>(std::floor(highY - 0.5)));
    std::vector<double> crossings;
    for (int row = firstRow; row <= lastRow; ++row)
    {
        const double y = row + 0.5;
        crossings.clear();
        for (const std::vector<RasterPoint>& loop : loops)
            for (std::size_t i = 0; i < loop.size(); ++i)
            {
                const RasterPoint& a = loop[i];
                const RasterPoint& b = loop[(i + 1) % loop.size()];
                // Counting a vertex on the scan line as above it gives one crossing where the
                // border passes through and none or two where it turns back. Horizontal edges are
                // skipped too, so the division below has a non-zero divisor.
                if ((a.y <= y) == (b.y <= y))
                    continue;
                crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        // Crossings of all loops are sorted together and filled in pairs: an outer loop crossed at
        // 2 and 20 with a hole at 5 and 8 fills 2 to 5 and 8 to 20.
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
        {
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5)));
            const int to = std::min(m_samplesWide - 1, static_cast<int>(std::floor(crossings[k + 1] - 0.5)));
            const std::size_t rowStart = std::size_t(row) * std::size_t(m_samplesWide);
            for (int col = from; col <= to; ++col)
            {
                const auto depth = static_cast<float>(cd + dx * (col + 0.5 - cx) + dy * (y - cy));
                const std::size_t at = rowStart + std::size_t(col);
                // On equal depth the earlier face stays, so the order of addFace calls decides
                // between coplanar faces.
                if (depth <= m_depth[at])
                    continue;
                m_depth[at] = depth;
                m_colour[at] = colour;
            }
        }
    }
}

std::vector<std::uint32_t> GiShadedRaster::pixels() const
{
    std::vector<std::uint32_t> out(std::size_t(m_width) * std::size_t(m_height), 0);
    const int s = m_oversample;
    const double samples = double(s * s);
    for (int py = 0; py < m_height; ++py)
        for (int px = 0; px < m_width; ++px)
        {
            // Premultiplied: covered samples add their colour, the alpha is the covered share.
            double r = 0.0, g = 0.0, b = 0.0, covered = 0.0;
            for (int sy = 0; sy < s; ++sy)
                for (int sx = 0; sx < s; ++sx)
                {
                    const std::size_t at =
                        std::size_t(py * s + sy) * std::size_t(m_samplesWide) + std::size_t(px * s + sx);
                    // Emptiness is judged by depth, since a colour of 0 is also a drawn black.
                    if (m_depth[at] == kNothing)
                        continue;
                    const std::uint32_t c = m_colour[at];
                    r += (c >> 16) & 0xFF, g += (c >> 8) & 0xFF, b += c & 0xFF;
                    covered += 1.0;
                }
            if (covered == 0.0)
                continue;
            // Dividing by all samples rather than the covered ones premultiplies the colour. With
            // 2 of 4 samples pure red, red and alpha both come to 127.5, rounded to 128.
            auto channel = [&](double v) { return static_cast<std::uint32_t>(std::lround(v / samples)); };
            out[std::size_t(py) * std::size_t(m_width) + std::size_t(px)] =
                (channel(covered * 255.0) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    return out;
}
