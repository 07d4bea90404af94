// ScriptEngine's typed getters: single values, lists and texts of field texts.
#include "formula/ScriptEngine.h"

#include "formula/Evaluator.h"

#include <climits>
#include <cmath>
#include <cwchar>

// Turns field texts into numbers, booleans, points, vectors, lists and plain texts, resolved
// against a symbol map. The number and boolean getters trim the field and look at its first
// character: "[" sends the inside on as an expression, anything else is read as a literal. List,
// point and vector getters first split the text with GetStringArrayFromString and pass the tokens
// to those single-value getters, so a token obeys the same rules as a whole field. The static
// switch below is read at each evaluation and decides between the evaluator and the legacy parser.
bool ScriptEngine::m_bUseNewScriptEngine = true;

namespace
{
CString Trimmed(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    return trimmed;
}

// The inside of a bracketed field: the first and the last character dropped, whatever the last one is.
CString Inside(const CString& text)
{
    // A lone "[" has no inside and gives an empty text; "[A+1]" gives "A+1".
    return text.GetLength() >= 2 ? text.Mid(1, text.GetLength() - 2) : CString();
}

// Conversion to int: NaN gives 0 and values beyond the int range are clamped (the conversion itself would
// be undefined for them).
int ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}
} // namespace

// Expects the expression without its enclosing brackets; the callers strip them with Inside.
bool ScriptEngine::Evaluate(const SymbolMap& symbols, const CString& text, double& value)
{
    value = 0.0;
    if (m_bUseNewScriptEngine)
        return Evaluator(text, &symbols).Evaluate(value);
    return EvaluateOldVersion(symbols, text, value);
}

bool ScriptEngine::EvaluateNewVersion(const SymbolMap& symbols, const CString& text, double& value)
{
    value = 0.0;
    return Evaluator(text, &symbols).Evaluate(value);
}

bool ScriptEngine::EvaluateIf(const SymbolMap& symbols, const CString& text, double& value)
{
    if (m_bUseNewScriptEngine)
    {
        value = 0.0;
        return Evaluator(text, &symbols).Evaluate(value);
    }
    // The legacy way takes two steps: pick the text of the first block whose condition holds, then
    // evaluate that text. When no block holds the text is empty and value stays as the caller left
    // it, which is why Evaluate sets it to 0 beforehand.
    const CString chosen = EvaluateIfString(symbols, text);
    if (chosen.IsEmpty())
        return false;
    return EvaluateOldVersion(symbols, chosen, value);
}

bool ScriptEngine::GetDoubleFromString(const SymbolMap& symbols, const CString& text, double& value)
{
    value = 0.0;
    const CString field = Trimmed(text);
    if (field.IsEmpty())
        return false;
    if (field[0] == L'[')
        return Evaluate(symbols, Inside(field), value);
    // A literal always counts as read: wcstod takes the leading number and gives 0 when there is
    // none, so "12 mm" yields 12 and "abc" yields 0, both with true. An empty field has already
    // returned false.
    value = std::wcstod(field.GetString(), nullptr);
    return true;
}

void ScriptEngine::GetIntFromString(const SymbolMap& symbols, const CString& text, int& value)
{
    value = 0;
    const CString field = Trimmed(text);
    if (field.IsEmpty())
        return;
    if (field[0] != L'[')
    {
        // A literal integer stops at the first character that is not a digit, so "2.9" gives 2,
        // whereas "[2.9]" takes the rounding path below and gives 3. Parsing in 64 bits lets
        // values beyond the int range be clamped instead of wrapping.
        const long long parsed = std::wcstoll(field.GetString(), nullptr, 10);
        value = parsed > INT_MAX ? INT_MAX : parsed < INT_MIN ? INT_MIN : static_cast<int>(parsed);
        return;
    }
    CString inside = Inside(field);
    // This IF reduction is the evaluator's whichever engine is chosen.
    if (inside.Find(L"IF(") == 0)
        inside = Evaluator(inside, &symbols).EvaluateIfString();
    double number = 0.0;
    Evaluate(symbols, inside, number);
    // Rounds half up by adding 0.5 and truncating toward zero: 2.5 gives 3, -2.5 and -2.7 give -2.
    value = ToInt(std::trunc(number + 0.5));
}

void ScriptEngine::GetBoolFromString(const SymbolMap& symbols, const CString& text, bool& value)
{
    value = false;
    const CString field = Trimmed(text);
    if (field.IsEmpty())
        return;
    if (field[0] == L'[')
    {
        double number = 0.0;
        GetDoubleFromString(symbols, field, number);
        // Calculated values are compared with a tolerance, so a rounding remainder such as
        // 0.0000005 still counts as false, while -1 counts as true.
        value = number < -1e-6 || number > 1e-6;
        return;
    }
    // Literals are matched exactly against this list and everything else is true: "Off" gives
    // false, but "0.00" and "fAlse" give true.
    for (const wchar_t* no :
         {L"0", L"0.0", L"false", L"FALSE", L"False", L"off", L"OFF", L"Off", L"no", L"NO", L"No"})
    {
        if (field == no)
            return;
    }
    value = true;
}

// Splits a list field into tokens, keeping bracketed expressions whole with their brackets: "1, [A
// + B] 3" gives "1", "[A + B]" and "3". The brackets must stay, since the single-value getters
// tell an expression from a literal by them.
void ScriptEngine::GetStringArrayFromString(const CString& text, CStringArray& tokens,
                                            const SymbolMap& symbols)
{
    CString work = text;
    // An unbracketed IF chooses the whole list, so it is reduced to the chosen text before
    // splitting. The test comes before the trim, so the IF must start at the very first character.
    if (work.Find(L"IF(") == 0)
        work = m_bUseNewScriptEngine ? Evaluator(work, &symbols).EvaluateIfString()
                                     : EvaluateIfString(symbols, work);
    tokens.RemoveAll();
    work.Trim();

    // Brackets do not nest: a second "[" restarts the token.
    CString token;
    bool inBrackets = false;
    // Drops empty candidates, so the blank after a comma adds no token. It also means an empty
    // place is not counted: "1,,2" gives two tokens, not three.
    auto addTrimmed = [&tokens](CString candidate)
    {
        candidate.Trim();
        if (!candidate.IsEmpty())
            tokens.Add(candidate);
    };
    const int length = work.GetLength();
    for (int i = 0; i < length; ++i)
    {
        const wchar_t ch = work[i];
        if (ch == L'[')
        {
            token = L"[";
            inBrackets = true;
        }
        else if (ch == L']')
        {
            token += ch;
            inBrackets = false;
            tokens.Add(token);
            token.Empty();
        }
        else if (inBrackets)
        {
            // Inside brackets blanks and commas belong to the expression, so this test has to come
            // before the separator test.
            token += ch;
        }
        else if (ch == L' ' || ch == L',')
        {
            addTrimmed(token);
            token.Empty();
        }
        else
        {
            token += ch;
        }
    }
    // The last literal has no separator after it and would be lost without this call.
    addTrimmed(token);
}

// Looks a name up but calculates nothing beyond an IF choice: "[A+1]" is searched for as a symbol
// named "A+1". Without a match the text comes back as it stands, brackets included.
CString ScriptEngine::GetSimpleStringFromString(const SymbolMap& symbols, const CString& text)
{
    CString result = text;
    if (result.Find(L"[IF(") == 0)
        result = Evaluator(Inside(result), &symbols).EvaluateIfString();

    CString name = result;
    const int close = result.Find(L']');
    // At least one character must stand between the brackets, so "[]" is looked up as it is. Text
    // after the first "]" plays no part in the lookup.
    if (result.GetLength() > 0 && result[0] == L'[' && close >= 2)
        name = result.Mid(1, close - 1);
    const Symbol* symbol = symbols.Find(name);
    return symbol ? symbol->m_sValue : result;
}

namespace
{
// Three coordinates from the tokens at first; a coordinate whose text fails is 0.
void ReadTriple(const SymbolMap& symbols, const CStringArray& tokens, int first, double (&xyz)[3])
{
    for (int i = 0; i < 3; ++i)
        ScriptEngine::GetDoubleFromString(symbols, tokens[first + i], xyz[i]);
}
} // namespace

bool ScriptEngine::GetXyzFromString(const SymbolMap& symbols, const CString& text, double (&xyz)[3])
{
    if (text.IsEmpty())
        return false;
    CStringArray tokens;
    GetStringArrayFromString(text, tokens, symbols);
    // Tokens are counted, not their contents: a wrong count returns false with xyz untouched,
    // while an unreadable coordinate becomes 0 and the triple still succeeds.
    if (tokens.GetSize() != 3)
        return false;
    ReadTriple(symbols, tokens, 0, xyz);
    return true;
}

void ScriptEngine::GetPointFromString(const SymbolMap& symbols, const CString& text, AcGePoint3d& point)
{
    point = AcGePoint3d::kOrigin;
    double xyz[3] = {0.0, 0.0, 0.0};
    if (GetXyzFromString(symbols, text, xyz))
        point.set(xyz[0], xyz[1], xyz[2]);
}

void ScriptEngine::GetVectorFromString(const SymbolMap& symbols, const CString& text, AcGeVector3d& vector)
{
    // For a vector kIdentity is the zero vector, the one that changes nothing when added.
    vector = AcGeVector3d::kIdentity;
    double xyz[3] = {0.0, 0.0, 0.0};
    if (GetXyzFromString(symbols, text, xyz))
        vector.set(xyz[0], xyz[1], xyz[2]);
}

void ScriptEngine::GetPointArrayFromString(const SymbolMap& symbols, const CString& text,
                                           AcGePoint3dArray& points)
{
    points.removeAll();
    CStringArray tokens;
    GetStringArrayFromString(text, tokens, symbols);
    double xyz[3] = {0.0, 0.0, 0.0};
    // The bound keeps ReadTriple, which does not check the token count itself, within the array:
    // seven tokens give two points.
    for (int i = 0; i + 3 <= tokens.GetSize(); i += 3)
    {
        ReadTriple(symbols, tokens, i, xyz);
        points.append(AcGePoint3d(xyz[0], xyz[1], xyz[2]));
    }
}

void ScriptEngine::GetIntArrayFromString(const SymbolMap& symbols, const CString& text, AcGeIntArray& values)
{
    values.removeAll();
    CStringArray tokens;
    GetStringArrayFromString(text, tokens, symbols);
    for (int i = 0; i < tokens.GetSize(); ++i)
    {
        int value = 0;
        GetIntFromString(symbols, tokens[i], value);
        // Each token adds one entry, 0 when it cannot be read, so positions in values match those
        // of the tokens.
        values.append(value);
    }
}

void ScriptEngine::GetBoolArrayFromString(const SymbolMap& symbols, const CString& text,
                                          CArray<BOOL, BOOL>& values)
{
    values.RemoveAll();
    if (text.IsEmpty())
        return;
    CStringArray tokens;
    GetStringArrayFromString(text, tokens, symbols);
    for (int i = 0; i < tokens.GetSize(); ++i)
    {
        bool value = false;
        GetBoolFromString(symbols, tokens[i], value);
        values.Add(value ? TRUE : FALSE);
    }
}
