// Scale and ScaleFactorToRatioItem: the named scale ratios a spool view can be drawn at (28 fixed entries,
// the last two being "Custom" and "Scale to fit" whose factors are set as needed) and the selected one.
#pragma once

#include "mfc/Afx.h"
#include "rx/AcArray.h"

namespace Dorvantix::Spool
{
class ScaleFactorToRatioItem
{
public:
    ScaleFactorToRatioItem() = default;
    ScaleFactorToRatioItem(const CString& text, double factor) : m_strText(text), m_dFactor(factor) {}
    ScaleFactorToRatioItem(const wchar_t* text, double factor) : m_strText(text), m_dFactor(factor) {}

    void setValues(const CString& text, double factor)
    {
        m_strText = text;
        m_dFactor = factor;
    }
    void setValues(const wchar_t* text, double factor) { setValues(CString(text), factor); }

    // The ratio's display text and its factor in paper units per model unit.
    CString m_strText = L"1:1";
    double m_dFactor = 1.0;
};

class Scale
{
public:
    static constexpr const wchar_t* k_sCustom = L"Custom";
    static constexpr const wchar_t* k_sScaleToFit = L"Scale to fit";
    static constexpr double k_doubleTolerance = 1e-5;
    static int m_iCustomIndex;
    static int m_iScaleToFitIndex;

    Scale();

    const AcArray<ScaleFactorToRatioItem>& getScaleRatios() const { return m_ratios; }
    int getScaleRatioIndex() const { return m_iIndex; }
    // Selects i when it names an item; other values are ignored.
    void setScaleRatioIndex(int i);
    double getScaleFactor() const;
    // The factor as "%g".
    CString getScaleFactorAsString() const;
    // The selected item's text; for "Custom" and "Scale to fit" the factor as "%g"; empty with none selected.
    CString getScaleRatio() const;
    // Whether text names a ratio (index and factor of it), "Custom" or "Scale to fit" (their current factors)
    // or is a number above 0 (index of "Custom", the number as factor). Index is -1 when invalid.
    bool isAValidScale(const CString& text, int& index, double& factor) const;
    // Selects the ratio text names; an invalid text changes nothing. unused is kept for the interface.
    void setScaleFactor(const CString& text, int unused);
    // Selects the first ratio of exactly this factor; else "Scale to fit" (index 27) or "Custom" with it.
    void setScaleFactor(double factor, int index);
    static bool valsAreEqual(double a, double b);

private:
    void initializeScaleRatios();

    AcArray<ScaleFactorToRatioItem> m_ratios = AcArray<ScaleFactorToRatioItem>(0, 8);
    int m_iIndex = 0;
};
} // namespace Dorvantix::Spool
