// The spool scale list and its selection by text or factor.
#include "spool/Scale.h"

#include <cmath>
#include <cwchar>

namespace Dorvantix::Spool
{
// Builds the ratio list and keeps one entry selected. Text goes through isAValidScale, which turns
// it into an index and a factor. A named ratio is then selected directly, while a number or one of
// the two special names goes on to the factor overload, which prefers an entry that already has
// this factor and otherwise stores it in a special entry. Both indexes are static and set again by
// each constructor, to the same 26 and 27 as long as the table has 26 rows.
int Scale::m_iCustomIndex = 26;
int Scale::m_iScaleToFitIndex = 27;

namespace
{
struct Ratio
{
    const wchar_t* text;
    // For example, 3/32 inch to the foot is 3/32 / 12 = 1/128.
    double factor;
};

// Metric ratios, then architectural ones (an inch measure per foot: the factor is the measure / 12).
constexpr Ratio kRatios[] = {
    {L"1:1", 1.0},
    {L"1:2", 1.0 / 2},
    {L"1:4", 1.0 / 4},
    {L"1:8", 1.0 / 8},
    {L"1:10", 1.0 / 10},
    {L"1:16", 1.0 / 16},
    {L"1:20", 1.0 / 20},
    {L"1:30", 1.0 / 30},
    {L"1:40", 1.0 / 40},
    {L"1:50", 1.0 / 50},
    {L"1:100", 1.0 / 100},
    {L"1/128\"=1'", 1.0 / 1536},
    {L"1/64\"=1'", 1.0 / 768},
    {L"1/32\"=1'", 1.0 / 384},
    {L"1/16\"=1'", 1.0 / 192},
    {L"3/32\"=1'", 1.0 / 128},
    {L"1/8\"=1'", 1.0 / 96},
    {L"3/16\"=1'", 1.0 / 64},
    {L"1/4\"=1'", 1.0 / 48},
    {L"3/8\"=1'", 1.0 / 32},
    {L"1/2\"=1'", 1.0 / 24},
    {L"3/4\"=1'", 1.0 / 16},
    {L"1\"=1'", 1.0 / 12},
    {L"1-1/2\"=1'", 1.0 / 8},
    {L"3\"=1'", 1.0 / 4},
    {L"6\"=1'", 1.0 / 2},
};

// Factor of "Scale to fit" until a fitted factor is set.
constexpr double kUnfittedFactor = -1.0;

CString FormatFactor(double factor)
{
    CString text;
    text.Format(L"%g", factor);
    return text;
}
} // namespace

Scale::Scale()
{
    initializeScaleRatios();
}

void Scale::initializeScaleRatios()
{
    m_ratios.removeAll();
    for (const Ratio& ratio : kRatios)
        m_ratios.append(ScaleFactorToRatioItem(ratio.text, ratio.factor));
    // append returns the new item's index, so the special entries must directly follow the table
    // rows.
    m_iCustomIndex = m_ratios.append(ScaleFactorToRatioItem(k_sCustom, 1.0));
    m_iScaleToFitIndex = m_ratios.append(ScaleFactorToRatioItem(k_sScaleToFit, kUnfittedFactor));
    m_iIndex = 0;
}

void Scale::setScaleRatioIndex(int i)
{
    if (i >= 0 && i < m_ratios.length())
        m_iIndex = i;
}

// Gives -1 while "Scale to fit" is selected and not yet fitted, and 1 when the index names no
// item.
double Scale::getScaleFactor() const
{
    return m_ratios.isValid(m_iIndex) ? m_ratios[m_iIndex].m_dFactor : 1.0;
}

CString Scale::getScaleFactorAsString() const
{
    return FormatFactor(getScaleFactor());
}

CString Scale::getScaleRatio() const
{
    if (!m_ratios.isValid(m_iIndex))
        return CString();
    if (m_iIndex == m_iCustomIndex || m_iIndex == m_iScaleToFitIndex)
        return FormatFactor(m_ratios[m_iIndex].m_dFactor);
    return m_ratios[m_iIndex].m_strText;
}

bool Scale::isAValidScale(const CString& text, int& index, double& factor) const
{
    index = -1;
    if (text.IsEmpty())
        return false;
    if (text != k_sCustom && text != k_sScaleToFit)
    {
        for (int i = 0; i < m_ratios.length(); ++i)
        {
            if (m_ratios[i].m_strText == text)
            {
                index = i;
                factor = m_ratios[i].m_dFactor;
                return true;
            }
        }
    }
    if (text == k_sCustom || text == k_sScaleToFit)
    {
        index = text == k_sCustom ? m_iCustomIndex : m_iScaleToFitIndex;
        factor = m_ratios[index].m_dFactor;
        return true;
    }
    // Text without a leading number converts to 0 and is refused; factor has been overwritten with
    // that 0 by then.
    factor = std::wcstod(text, nullptr);
    if (factor > 0.0)
    {
        index = m_iCustomIndex;
        return true;
    }
    return false;
}

void Scale::setScaleFactor(const CString& text, int)
{
    double factor = 1.0;
    int index = -1;
    if (!isAValidScale(text, index, factor))
        return;
    if (index < 0 || index == m_iCustomIndex || index == m_iScaleToFitIndex)
        setScaleFactor(factor, index);
    else
        m_iIndex = index;
}

void Scale::setScaleFactor(double factor, int index)
{
    // Some factors occur twice: 1/8 is both 1:8 and 1-1/2"=1', and the earlier metric entry wins.
    // The text "0.5" thus selects 1:2, while 0.3 matches no row and ends up in "Custom".
    for (int i = 0; i < m_ratios.length(); ++i)
    {
        if (m_ratios[i].m_dFactor == factor)
        {
            m_iIndex = i;
            return;
        }
    }
    // Any index other than that of "Scale to fit", -1 included, means "Custom".
    m_iIndex = index == m_iScaleToFitIndex ? m_iScaleToFitIndex : m_iCustomIndex;
    m_ratios[m_iIndex].m_dFactor = factor;
}

// The tolerance is absolute and inclusive; the search in setScaleFactor compares exactly instead.
bool Scale::valsAreEqual(double a, double b)
{
    return std::fabs(a - b) <= k_doubleTolerance;
}
} // namespace Dorvantix::Spool
