// ScriptEngine's text templates and number formatting: expressions written by unit (feet and inches,
// millimetres, inches with architectural fractions) and symbol values filled into display texts. Inch marks
// are the double quote, foot marks the apostrophe; stacked fractions use the host's MTEXT format codes.
#include "formula/ScriptEngine.h"

#include "formula/Evaluator.h"

#include <cmath>

double ScriptEngine::m_dFractionPrecisions[9] = {1, 2, 4, 8, 16, 32, 64, 128, 256};
bool ScriptEngine::m_bInchPrecisionsInitialized = true;

namespace
{
constexpr wchar_t kInchMark = L'"';
// Whole units beyond this are written as this: the integer conversions below stay defined, and no drawing
// length comes near it.
constexpr double kLargestWritten = 1e15;

// Magnitudes as the formatting reads them: not-a-number and infinities count 0, huge values are capped.
double Magnitude(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    return std::fmin(std::fabs(value), kLargestWritten);
}

CString SignText(double value, bool showPlus)
{
    if (value < 0)
        return L"-";
    return showPlus ? L"+" : L"";
}

// Replaces every token between open and close by what replace gives for the text inside. The search for the
// next token starts after the previous token's opening character, so an opening character inside a token
// starts a further token. False (output undefined) when a token is not closed or is empty.
template <class Replace>
bool ReplaceDelimited(const CString& text, wchar_t open, wchar_t close, CString& output, Replace replace)
{
    output.Empty();
    int used = 0;
    for (int first = text.Find(open); first >= 0; first = text.Find(open, first + 1))
    {
        const int last = text.Find(close, first);
        if (last < 0 || last == first + 1)
            return false;
        if (used < first)
            output += text.Mid(used, first - used);
        output += replace(text.Mid(first + 1, last - first - 1));
        used = last + 1;
    }
    output += text.Mid(used);
    return true;
}

// True when a fractional part counts as a whole unit at the carry precision: above 1 - 0.5/den, or equal to
// it within the tolerance for a value that is not negative.
bool CarriesToWhole(double fraction, int carryPrecision, bool negative)
{
    const double threshold = 1.0 - 0.5 / ScriptEngine::m_dFractionPrecisions[carryPrecision];
    return fraction > threshold ||
           (!negative && std::fabs(fraction - threshold) < ScriptEngine::m_dPrecisionTolerance);
}
} // namespace

ScriptEngine::InchPrecision ScriptEngine::GetInchPrecisionFromInt(int precision)
{
    if (precision < 0 || precision >= m_iPrecisionCount)
        return kInchPrecisionSixteenth;
    return static_cast<InchPrecision>(precision);
}

int ScriptEngine::GetIntFromInchPrecision(InchPrecision precision)
{
    return static_cast<int>(precision);
}

bool ScriptEngine::InitializeFractionPrecisions()
{
    for (int i = 0; i < m_iPrecisionCount; ++i)
        m_dFractionPrecisions[i] = std::ldexp(1.0, i);
    m_bInchPrecisionsInitialized = true;
    return true;
}

CString ScriptEngine::GetFractionAsString(double fraction, bool negative, InchPrecision precision, bool flag,
                                          FractionStackingFormat* format, double* rounded)
{
    if (rounded)
        *rounded = 0.0;
    const int last = GetIntFromInchPrecision(GetInchPrecisionFromInt(precision));
    if (!(fraction > m_dPrecisionTolerance && fraction < 1.0))
        return CString();

    double count = 0.0;
    double denominator = 1.0;
    bool exact = false;
    for (int n = 0; n <= last && !exact; ++n)
    {
        denominator = m_dFractionPrecisions[n];
        count = denominator * fraction;
        exact = count - std::trunc(count) <= m_dPrecisionTolerance;
    }
    if (!exact)
    {
        // Rounded at the finest denominator; ties go up on the signed value (toward zero in magnitude for a
        // negative number). The rounded value is an exact multiple, so the second call ends at once.
        const double k = negative ? std::floor(-count + 0.5) : std::floor(count + 0.5);
        const double reduced = std::fabs(k) / m_dFractionPrecisions[last];
        if (reduced == 1.0)
        {
            if (rounded)
                *rounded = 1.0;
            return CString();
        }
        return GetFractionAsString(reduced, negative, static_cast<InchPrecision>(last), flag, format,
                                   rounded);
    }

    FractionStackingFormat stacking = kFractionNotStacked;
    const CString separator = GetFractionStackingSymbol(stacking);
    if (format)
        *format = stacking;
    CString text;
    text.Format(L"%d%s%d", static_cast<int>(count), separator.GetString(), static_cast<int>(denominator));
    if (rounded)
        *rounded = count / denominator;
    return text;
}

CString ScriptEngine::GetFractionString(double fraction, bool negative, InchPrecision precision, bool stacked,
                                        double* rounded)
{
    FractionStackingFormat format = kFractionStacked;
    const CString text = GetFractionAsString(fraction, negative, precision, true, &format, rounded);
    if (text.IsEmpty())
        return CString();
    if (format != kFractionNotStacked && stacked)
        return CString(L"{\\H0.7x;\\S") + text + L";}";
    return CString(L" ") + text;
}

CString ScriptEngine::FormatDistanceAsFeetAndInches(double inches, InchPrecision fractionPrecision,
                                                    InchPrecision carryPrecision, bool showPlus, bool stacked)
{
    CString sign = SignText(inches, showPlus);
    const bool negative = sign == L"-";
    const double magnitude = Magnitude(inches);
    long long feet = static_cast<long long>(magnitude / 12.0);
    const double remainder = magnitude - 12.0 * static_cast<double>(feet);
    long long wholeInches = static_cast<long long>(remainder);
    double fraction = remainder - static_cast<double>(wholeInches);
    const int carry = GetIntFromInchPrecision(GetInchPrecisionFromInt(carryPrecision));

    double rounded = 0.0;
    CString fractionText;
    if (!CarriesToWhole(fraction, carry, negative))
        fractionText = GetFractionString(fraction, negative, fractionPrecision, stacked, &rounded);
    // A fraction that rounds to a whole inch at the fraction precision (coarser than the carry precision)
    // is carried into the inches rather than dropped.
    if (CarriesToWhole(fraction, carry, negative) || (fractionText.IsEmpty() && rounded == 1.0))
    {
        ++wholeInches;
        if (wholeInches == 12)
        {
            wholeInches = 0;
            ++feet;
        }
    }

    CString text;
    if (!fractionText.IsEmpty())
    {
        text.Format(stacked ? L"\\A1;%s%lld'-%lld%s" : L"%s%lld'-%lld%s", sign.GetString(), feet, wholeInches,
                    fractionText.GetString());
        return text + kInchMark;
    }
    if (negative && feet == 0 && wholeInches == 0)
        sign = showPlus ? L"+" : L"";
    text.Format(L"%s%lld'-%lld", sign.GetString(), feet, wholeInches);
    return text + kInchMark;
}

CString ScriptEngine::FormatByUnit(double value, const CString& unit, bool stackedInches,
                                   InchPrecision fractionPrecision, InchPrecision carryPrecision,
                                   bool showPlus)
{
    if (unit == L"ftin")
        return FormatDistanceAsFeetAndInches(value, fractionPrecision, carryPrecision, showPlus, true);
    CString sign = SignText(value, showPlus);
    const bool negative = sign == L"-";
    CString text;
    if (unit == L"mm")
    {
        text.Format(L"%s%.0lf", sign.GetString(), std::isfinite(value) ? std::fabs(value) : 0.0);
        return text;
    }

    const bool inches = unit == L"in";
    const double magnitude = Magnitude(value);
    long long whole = static_cast<long long>(magnitude);
    double fraction = magnitude - static_cast<double>(whole);
    const int carry = GetIntFromInchPrecision(GetInchPrecisionFromInt(carryPrecision));
    if (CarriesToWhole(fraction, carry, negative))
    {
        ++whole;
        fraction = 0.0;
    }
    double rounded = 0.0;
    const CString fractionText = GetFractionString(fraction, negative, fractionPrecision, true, &rounded);
    if (!fractionText.IsEmpty())
    {
        if (inches && stackedInches)
        {
            text.Format(L"\\A1;%s%lld%s", sign.GetString(), whole, fractionText.GetString());
            return text + kInchMark;
        }
        text.Format(L"%s%lf", sign.GetString(), static_cast<double>(whole) + rounded);
        text.TrimRight(L'0');
        text.TrimRight(L'.');
        return inches ? text + kInchMark : text;
    }
    // A fraction that rounds to a whole unit at the fraction precision is carried, not dropped.
    if (rounded == 1.0)
        ++whole;
    if (negative && whole == 0)
        sign = showPlus ? L"+" : L"";
    text.Format(L"%s%lld", sign.GetString(), whole);
    return inches ? text + kInchMark : text;
}

CString ScriptEngine::GetComplexStringFromString(const SymbolMap& symbols, const CString& text,
                                                 bool stackedInches, InchPrecision fractionPrecision,
                                                 InchPrecision carryPrecision, bool showPlus)
{
    if (text.Find(L'{') < 0 && text.Find(L'[') < 0)
        return text;
    // Each expression may span the rest of the text, so the passes are quadratic in the length.
    if (text.GetLength() > Evaluator::kMaxExpressionLength)
        return text;

    CString work = text;
    if (work.Find(L"[IF(") == 0)
        work = Evaluator(work.Mid(1, work.GetLength() - 2), &symbols).EvaluateIfString();

    // Expression pass. A "[" inside a bracketed expression starts a further expression.
    if (work.Find(L'[') >= 0)
    {
        CString output;
        if (!ReplaceDelimited(work, L'[', L']', output,
                              [&](const CString& token)
                              {
                                  CString bracket = CString(L"[") + token + L"]";
                                  CString unit;
                                  const int percent = bracket.Find(L'%');
                                  if (percent >= 0)
                                  {
                                      unit =
                                          bracket.Mid(percent + 1, bracket.GetLength() - 1 - (percent + 1));
                                      bracket.Replace(CString(L"%") + unit, L"");
                                  }
                                  double value = 0.0;
                                  GetDoubleFromString(symbols, bracket, value);
                                  return FormatByUnit(value, unit, stackedInches, fractionPrecision,
                                                      carryPrecision, showPlus);
                              }))
            return work;
        work = output;
    }

    // Symbol pass: "{name}" becomes the symbol's value text as stored; unknown names stay in their braces.
    if (work.Find(L'{') < 0)
        return work;
    CString output;
    if (!ReplaceDelimited(work, L'{', L'}', output,
                          [&symbols](const CString& name)
                          {
                              const Symbol* symbol = symbols.Find(name);
                              return symbol ? symbol->m_sValue : CString(L"{") + name + L"}";
                          }))
        return work;
    return output;
}
