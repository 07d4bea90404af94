// AcCmEntityColor: packing of the method byte and colour, and the 256-entry colour-index table.
#include "gi/AcCmEntityColor.h"

#include <array>
#include <cmath>

namespace
{
// Keeps an entity colour in one 32-bit value, with the method in the top byte and RGB or an index
// below it, and translates between index and RGB. The setters write that value and the getters
// decode it by method. Index colours get their RGB from one shared table, whose wheel entries are
// computed, and RGB colours get an index by searching the same table for the nearest entry.
// Packing does not mask, so channels must already lie in 0 to 255.
constexpr Adesk::UInt32 Pack(int r, int g, int b)
{
    return (Adesk::UInt32(r) << 16) | (Adesk::UInt32(g) << 8) | Adesk::UInt32(b);
}

// Indices 10..249 form a wheel of 24 hues 15 degrees apart, ten shades each: five brightness levels, each
// as the full colour (even offset) and as its half-saturated pastel (odd offset).
Adesk::UInt32 WheelColor(int index)
{
    // Index 31 gives offset 21, hue 30 and shade 1, so value 1.0 and saturation 0.5. Then c = 0.5,
    // x = 0.25 and m = 0.5, which gives RGB 255, 191, 128.
    static constexpr double kBrightness[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    const int offset = index - 10;
    // The integer division must come first: it keeps all ten shades of a group on one hue.
    const double hue = (offset / 10) * 15.0;
    const int shade = offset % 10;
    const double value = kBrightness[shade / 2];
    const double saturation = (shade % 2 == 0) ? 1.0 : 0.5;

    // HSV to RGB.
    const double c = value * saturation;
    const double h = hue / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h))
    {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    // Adding m to each channel lifts the largest one to value, which gives the pastels their
    // lighter tint.
    const double m = value - c;
    auto channel = [m](double v) { return static_cast<int>(std::lround((v + m) * 255.0)); };
    return Pack(channel(r), channel(g), channel(b));
}

const std::array<Adesk::UInt32, 256>& ColorTable()
{
    // Built once, on the first call; later calls return the same array.
    static const std::array<Adesk::UInt32, 256> table = []
    {
        std::array<Adesk::UInt32, 256> t{};
        t[0] = Pack(0, 0, 0);
        t[1] = Pack(255, 0, 0);     // red
        t[2] = Pack(255, 255, 0);   // yellow
        t[3] = Pack(0, 255, 0);     // green
        t[4] = Pack(0, 255, 255);   // cyan
        t[5] = Pack(0, 0, 255);     // blue
        t[6] = Pack(255, 0, 255);   // magenta
        t[7] = Pack(255, 255, 255); // white (the foreground colour)
        t[8] = Pack(128, 128, 128); // dark grey
        t[9] = Pack(192, 192, 192); // light grey
        for (int i = 10; i < 250; ++i)
            t[static_cast<std::size_t>(i)] = WheelColor(i);
        static constexpr int kGreys[6] = {51, 91, 132, 173, 214, 255};
        for (int i = 0; i < 6; ++i)
            t[static_cast<std::size_t>(250 + i)] = Pack(kGreys[i], kGreys[i], kGreys[i]);
        return t;
    }();
    return table;
}
} // namespace

AcCmEntityColor::AcCmEntityColor(ColorMethod method)
{
    // A refused method leaves the member's initial value, black by colour, because the status is
    // dropped here.
    setColorMethod(method);
}

AcCmEntityColor::AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
    setRGB(red, green, blue);
}

Acad::ErrorStatus AcCmEntityColor::setColorMethod(ColorMethod method)
{
    // The method codes run without gaps from 0xC0 to 0xC8, so two comparisons cover them.
    if (method < kByLayer || method > kNone)
        return Acad::eInvalidInput;
    // Switching to a method that carries an index gives it the index the method stands for.
    switch (method)
    {
    case kByLayer:
        m_value = (Adesk::UInt32(method) << 24) | kACIbyLayer;
        break;
    case kByBlock:
        m_value = (Adesk::UInt32(method) << 24) | kACIbyBlock;
        break;
    case kForeground:
        m_value = (Adesk::UInt32(method) << 24) | kACIforeground;
        break;
    case kNone:
        m_value = (Adesk::UInt32(method) << 24) | kACInone;
        break;
    default:
        // The remaining methods keep the low 24 bits, so the existing components or index carry
        // over under the new method byte.
        m_value = (Adesk::UInt32(method) << 24) | (m_value & 0xFFFFFF);
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcCmEntityColor::setColor(Adesk::UInt32 color)
{
    const Adesk::UInt32 method = color >> 24;
    // Only the method byte is checked; the lower 24 bits are stored as given.
    if (method < kByLayer || method > kNone)
        return Acad::eInvalidInput;
    m_value = color;
    return Acad::eOk;
}

Acad::ErrorStatus AcCmEntityColor::setColorIndex(Adesk::Int16 colorIndex)
{
    // 256, 0 and 257 become methods of their own and must be handled before the range test, which
    // would refuse them.
    if (colorIndex == kACIbyLayer)
        return setColorMethod(kByLayer);
    if (colorIndex == kACIbyBlock)
        return setColorMethod(kByBlock);
    if (colorIndex == kACInone)
        return setColorMethod(kNone);
    // Refusing negatives here also protects the method byte, since a negative index converted to
    // unsigned would set its bits. Index 7 stays an index colour and does not become kForeground.
    if (colorIndex < kACIminvalue || colorIndex > kACImaxvalue)
        return Acad::eInvalidInput;
    m_value = (Adesk::UInt32(kByACI) << 24) | Adesk::UInt32(colorIndex);
    return Acad::eOk;
}

Adesk::Int16 AcCmEntityColor::colorIndex() const
{
    switch (colorMethod())
    {
    case kByColor:
        // This does not recurse: red(), green() and blue() call colorIndex() only when the colour
        // is not by RGB.
        return lookUpACI(red(), green(), blue());
    case kByLayer:
        return kACIbyLayer;
    case kByBlock:
        return kACIbyBlock;
    case kForeground:
        return kACIforeground;
    case kNone:
        return kACInone;
    default:
        return static_cast<Adesk::Int16>(m_value & 0xFFFF);
    }
}

Acad::ErrorStatus AcCmEntityColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
    m_value = (Adesk::UInt32(kByColor) << 24) | Pack(red, green, blue);
    return Acad::eOk;
}

// An index colour answers the RGB of its table entry; a colour by RGB its own components.
Adesk::UInt8 AcCmEntityColor::red() const
{
    // The mask reduces by layer (256) to entry 0, so it reads as black, as by block does.
    const Adesk::UInt32 rgb =
        isByColor() ? m_value : lookUpRGB(static_cast<Adesk::UInt8>(colorIndex() & 0xFF));
    return static_cast<Adesk::UInt8>((rgb >> 16) & 0xFF);
}

Adesk::UInt8 AcCmEntityColor::green() const
{
    const Adesk::UInt32 rgb =
        isByColor() ? m_value : lookUpRGB(static_cast<Adesk::UInt8>(colorIndex() & 0xFF));
    return static_cast<Adesk::UInt8>((rgb >> 8) & 0xFF);
}

Adesk::UInt8 AcCmEntityColor::blue() const
{
    const Adesk::UInt32 rgb =
        isByColor() ? m_value : lookUpRGB(static_cast<Adesk::UInt8>(colorIndex() & 0xFF));
    return static_cast<Adesk::UInt8>(rgb & 0xFF);
}

bool AcCmEntityColor::isByLayer() const
{
    // An index colour holding 256 also counts. setColorIndex never stores that form, but setColor
    // accepts it, as in 0xC3000100.
    return colorMethod() == kByLayer || (isByACI() && (m_value & 0xFFFF) == Adesk::UInt32(kACIbyLayer));
}

bool AcCmEntityColor::isByBlock() const
{
    return colorMethod() == kByBlock || (isByACI() && (m_value & 0xFFFF) == Adesk::UInt32(kACIbyBlock));
}

bool AcCmEntityColor::isForeground() const
{
    // Index 7 and kForeground both answer true here, although operator== finds their packed values
    // different.
    return colorMethod() == kForeground || (isByACI() && (m_value & 0xFFFF) == Adesk::UInt32(kACIforeground));
}

Adesk::UInt32 AcCmEntityColor::lookUpRGB(Adesk::UInt8 colorIndex)
{
    return ColorTable()[colorIndex];
}

Adesk::UInt8 AcCmEntityColor::lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
    const auto& table = ColorTable();
    int best = 1;
    long bestDistance = -1;
    // The search skips entry 0, which means by block, so pure black answers 18, the dark red (38,
    // 0, 0).
    for (int i = 1; i < 256; ++i)
    {
        const Adesk::UInt32 rgb = table[static_cast<std::size_t>(i)];
        const long dr = long((rgb >> 16) & 0xFF) - red;
        const long dg = long((rgb >> 8) & 0xFF) - green;
        const long db = long(rgb & 0xFF) - blue;
        const long distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index among equals: pure red answers 1 although
        // entry 10 is the same colour.
        if (bestDistance < 0 || distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<Adesk::UInt8>(best);
}
