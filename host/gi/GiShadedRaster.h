// GiShadedRaster: the faces of a shaded view as pixels. Each face is lit by its normal from one light fixed
// in the world (from above, front and right, so that the top, front and right sides of a box take three
// different shades) and hidden surfaces are removed per sample with a depth buffer; every pixel averages
// oversample × oversample samples, so that face borders come out smooth. The renderer paints the pixels
// as an image under the view's edges.
#pragma once

#include "gi/GiItemColor.h"
#include "gi/GiTessellator.h"
#include "gi/GiViewProjection.h"

#include <cstdint>
#include <vector>

class GiShadedRaster
{
public:
    // The light, from the scene towards the light (unit), and the share of a colour every face shows
    // whatever its direction.
    static const AcGeVector3d kLightDirection;
    static constexpr double kAmbient = 0.35;

    // A raster of width × height pixels: device point (x, y) of a projection falls on raster point
    // ((x - left) · resolution, (y - top) · resolution). Sizes below one pixel make an empty raster.
    GiShadedRaster(int width, int height, double left, double top, double resolution, int oversample);

    // Draws a face (outer loop and holes, even-odd) in the colour at the light its normal takes; nearer
    // samples win, a face seen edge-on draws nothing.
    void addFace(const GiFace& face, const GiRgb& color, const GiViewProjection& projection);

    // How much light a face of this unit normal takes (two-sided: a face lit from behind takes the same).
    static double Brightness(const AcGeVector3d& normal);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Premultiplied 0xAARRGGBB pixels, row by row; transparent where no face was drawn.
    std::vector<std::uint32_t> pixels() const;

private:
    int m_width = 0;
    int m_height = 0;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_resolution = 1.0;
    int m_oversample = 1;
    int m_samplesWide = 0;
    int m_samplesHigh = 0;
    std::vector<float> m_depth;          // per sample; lowest float where nothing was drawn
    std::vector<std::uint32_t> m_colour; // per sample, 0x00RRGGBB; valid where a depth was written
};
