// AcGiTextStyle: the text style handed with the styled text primitive (size, width factor, obliquing
// angle, font). Only what a drawing of text needs is kept.
#pragma once

#include "rx/adesk.h"

#include <string>

class AcGiTextStyle
{
public:
    AcGiTextStyle() = default;
    virtual ~AcGiTextStyle() = default;

    double textSize() const { return m_textSize; }
    void setTextSize(double size) { m_textSize = size; }
    // Width factor of the characters (1.0: as designed).
    double xScale() const { return m_xScale; }
    void setXScale(double scale) { m_xScale = scale; }
    // In radians.
    double obliquingAngle() const { return m_obliquingAngle; }
    void setObliquingAngle(double angle) { m_obliquingAngle = angle; }
    const ACHAR* fileName() const { return m_fileName.c_str(); }
    void setFileName(const ACHAR* name) { m_fileName = name != nullptr ? name : L""; }

private:
    double m_textSize = 1.0;
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    std::wstring m_fileName;
};
