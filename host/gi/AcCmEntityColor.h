// AcCmEntityColor: an entity's colour as the platform packs it (a method byte over red, green, blue or a
// colour index), and the platform's 256-entry colour-index table used to show index colours as RGB.
#pragma once

#include "rx/AcadErrorStatus.h"
#include "rx/adesk.h"

class AcCmEntityColor
{
public:
    // The method byte is the top byte of the packed value.
    enum ColorMethod : Adesk::UInt8
    {
        kByLayer = 0xC0,
        kByBlock = 0xC1,
        kByColor = 0xC2,
        kByACI = 0xC3,
        kByPen = 0xC4,
        kForeground = 0xC5,
        kLayerOff = 0xC6,
        kLayerFrozen = 0xC7,
        kNone = 0xC8,
    };

    // Colour indices with a meaning of their own.
    enum ACIcolorMethod : Adesk::Int16
    {
        kACIbyBlock = 0,
        kACIclear = 0,
        kACIRed = 1,
        kACIYellow = 2,
        kACIGreen = 3,
        kACICyan = 4,
        kACIBlue = 5,
        kACIMagenta = 6,
        kACIforeground = 7,
        kACIWhite = 7,
        kACIstandard = 7,
        kACImaxvalue = 255,
        kACIbyLayer = 256,
        kACInone = 257,
        kACIminvalue = 1,
    };

    // By colour, black: what a colour that was never set reads as.
    AcCmEntityColor() = default;
    explicit AcCmEntityColor(ColorMethod method);
    AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

    Acad::ErrorStatus setColorMethod(ColorMethod method);
    ColorMethod colorMethod() const { return static_cast<ColorMethod>(m_value >> 24); }

    // The packed value: method byte, then red, green, blue (or the colour index in the low 16 bits).
    Acad::ErrorStatus setColor(Adesk::UInt32 color);
    Adesk::UInt32 color() const { return m_value; }

    // Sets an index colour: 0 by block, 256 by layer, 1..255 by index; anything else is refused.
    Acad::ErrorStatus setColorIndex(Adesk::Int16 colorIndex);
    // The colour index: 0 by block, 256 by layer, the index for index colours, 257 for none; a colour
    // given by RGB answers the nearest index of the table.
    Adesk::Int16 colorIndex() const;

    Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
    Adesk::UInt8 red() const;
    Adesk::UInt8 green() const;
    Adesk::UInt8 blue() const;

    bool isByColor() const { return colorMethod() == kByColor; }
    bool isByLayer() const;
    bool isByBlock() const;
    bool isByACI() const { return colorMethod() == kByACI; }
    bool isForeground() const;
    bool isNone() const { return colorMethod() == kNone; }

    bool operator==(const AcCmEntityColor& other) const { return m_value == other.m_value; }
    bool operator!=(const AcCmEntityColor& other) const { return m_value != other.m_value; }

    // The RGB of a colour index, packed 0x00RRGGBB. Indices 1..9 are the platform's fixed colours,
    // 10..249 the generated hue wheel (24 hues of 10 shades), 250..255 the greys; 0 answers black.
    static Adesk::UInt32 lookUpRGB(Adesk::UInt8 colorIndex);
    // The index of the table colour nearest to an RGB (least squared distance, first one on a tie).
    static Adesk::UInt8 lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

private:
    Adesk::UInt32 m_value = Adesk::UInt32(kByColor) << 24;
};
