// AcCmTransparency: an entity's transparency, by layer, by block or as an alpha byte (255 opaque,
// 0 clear). A fraction given as a double is rounded to the nearest alpha byte, as the platform keeps it.
#pragma once

#include "rx/adesk.h"

#include <cmath>

class AcCmTransparency
{
public:
    enum transparencyMethod : Adesk::UInt8
    {
        kByLayer = 0,
        kByBlock = 1,
        kByAlpha = 2,
        kErrorValue = 3,
    };
    static constexpr Adesk::UInt8 kTransparencyClear = 0;
    static constexpr Adesk::UInt8 kTransparencySolid = 255;

    AcCmTransparency() = default;
    explicit AcCmTransparency(Adesk::UInt8 alpha) : m_method(kByAlpha), m_alpha(alpha) {}
    // alphaPercent is the opacity as a fraction: 1.0 opaque, 0.0 clear; out-of-range values are clamped.
    explicit AcCmTransparency(double alphaPercent) { setAlphaPercent(alphaPercent); }

    void setMethod(transparencyMethod method) { m_method = method; }
    transparencyMethod method() const { return m_method; }

    void setAlpha(Adesk::UInt8 alpha)
    {
        m_method = kByAlpha;
        m_alpha = alpha;
    }
    Adesk::UInt8 alpha() const { return m_alpha; }

    void setAlphaPercent(double alphaPercent)
    {
        const double clamped = std::isnan(alphaPercent) ? 1.0 : std::fmin(1.0, std::fmax(0.0, alphaPercent));
        setAlpha(static_cast<Adesk::UInt8>(std::lround(clamped * 255.0)));
    }
    double alphaPercent() const { return m_alpha / 255.0; }

    bool isByAlpha() const { return m_method == kByAlpha; }
    bool isByBlock() const { return m_method == kByBlock; }
    bool isByLayer() const { return m_method == kByLayer; }
    bool isInvalid() const { return m_method == kErrorValue; }
    bool isClear() const { return isByAlpha() && m_alpha == kTransparencyClear; }
    bool isSolid() const { return isByAlpha() && m_alpha == kTransparencySolid; }

    // The filed form: method in the top byte, alpha in the low byte.
    Adesk::UInt32 serializeOut() const { return (Adesk::UInt32(m_method) << 24) | m_alpha; }
    void serializeIn(Adesk::UInt32 value)
    {
        const Adesk::UInt8 method = static_cast<Adesk::UInt8>(value >> 24);
        m_method = method <= kByAlpha ? static_cast<transparencyMethod>(method) : kErrorValue;
        m_alpha = static_cast<Adesk::UInt8>(value & 0xFF);
    }

    bool operator==(const AcCmTransparency& other) const
    {
        return m_method == other.m_method && (m_method != kByAlpha || m_alpha == other.m_alpha);
    }
    bool operator!=(const AcCmTransparency& other) const { return !(*this == other); }

private:
    transparencyMethod m_method = kByLayer;
    Adesk::UInt8 m_alpha = kTransparencySolid;
};
