// AcCmColor: an entity's or layer's colour: by layer, by block, an index of the 256-colour table, or a true
// colour (red, green, blue).
#pragma once

#include "rx/adesk.h"

namespace AcCm
{
enum ColorMethod
{
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kNone = 0xC8,
};
} // namespace AcCm

class AcCmColor
{
public:
    AcCmColor() = default;

    AcCm::ColorMethod colorMethod() const { return m_method; }
    bool isByLayer() const { return m_method == AcCm::kByLayer; }
    bool isByBlock() const { return m_method == AcCm::kByBlock; }
    bool isByColor() const { return m_method == AcCm::kByColor; }
    bool isByACI() const { return m_method == AcCm::kByACI; }

    // The colour index: 0 by block, 256 by layer, 1-255 a table colour; a true colour answers 0.
    Adesk::UInt16 colorIndex() const
    {
        switch (m_method)
        {
        case AcCm::kByLayer:
            return 256;
        case AcCm::kByBlock:
            return 0;
        case AcCm::kByACI:
            return m_index;
        default:
            return 0;
        }
    }
    void setColorIndex(Adesk::UInt16 index)
    {
        if (index == 256)
            m_method = AcCm::kByLayer;
        else if (index == 0)
            m_method = AcCm::kByBlock;
        else
            m_method = AcCm::kByACI;
        m_index = index;
    }
    void setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
    {
        m_method = AcCm::kByColor;
        m_rgb = (Adesk::UInt32(red) << 16) | (Adesk::UInt32(green) << 8) | blue;
    }
    void setByLayer() { setColorIndex(256); }
    void setByBlock() { setColorIndex(0); }
    Adesk::UInt8 red() const { return static_cast<Adesk::UInt8>(m_rgb >> 16); }
    Adesk::UInt8 green() const { return static_cast<Adesk::UInt8>(m_rgb >> 8); }
    Adesk::UInt8 blue() const { return static_cast<Adesk::UInt8>(m_rgb); }
    Adesk::UInt32 rgb() const { return m_rgb; }

    // For filing: the method as filed and a setter that accepts only the known methods.
    void setFromFiled(Adesk::UInt8 method, Adesk::UInt16 index, Adesk::UInt32 rgb)
    {
        m_method = method == AcCm::kByColor ? AcCm::kByColor : AcCm::kByACI;
        m_rgb = rgb & 0xFFFFFF;
        if (m_method == AcCm::kByACI)
            setColorIndex(index > 256 ? 256 : index);
    }

    bool operator==(const AcCmColor& other) const
    {
        return m_method == other.m_method && colorIndex() == other.colorIndex() &&
               (m_method != AcCm::kByColor || m_rgb == other.m_rgb);
    }
    bool operator!=(const AcCmColor& other) const { return !(*this == other); }

private:
    AcCm::ColorMethod m_method = AcCm::kByLayer;
    Adesk::UInt16 m_index = 256;
    Adesk::UInt32 m_rgb = 0;
};
