// GiItemColor: item colours through the layer and the platform's colour table.
#include "gi/GiItemColor.h"

#include "db/AcDbSymbolTable.h"

#include <algorithm>

namespace
{
constexpr double kDotsPerInch = 96.0;
constexpr double kMillimetresPerInch = 25.4;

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
} // namespace

GiRgb GiItemColor(const GiTraitsState& traits)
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

double GiItemAlpha(const GiTraitsState& traits)
{
    return traits.transparency.isByAlpha() ? traits.transparency.alphaPercent() : 1.0;
}

double GiLineWidth(const GiTraitsState& traits)
{
    if (traits.lineWeight <= 0)
        return 1.0;
    return std::max(1.0, static_cast<int>(traits.lineWeight) / 100.0 * kDotsPerInch / kMillimetresPerInch);
}
