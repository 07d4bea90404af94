// ScriptEngine: the formula language's face to the rest of the module. Static getters turn the text of a
// geometry, connector, grip or parameter field into a number, integer, boolean, point, vector, list or text
// for a part's SymbolMap; text templates fill expressions and symbol values into display texts; FillSymbolMap
// builds a part's symbol table. A field wholly in square brackets is an expression, any other field a
// literal; list fields hold several tokens separated by blanks or commas. Nothing throws or reports: a text
// that cannot be read leaves the getter's documented default.
// Implemented in ScriptEngine.cpp (typed getters), ScriptEngineSymbols.cpp (symbol-map steps that need no
// part), ScriptEngineTemplates.cpp (text templates and number formatting), ScriptEngineStacking.cpp (stacked
// fractions), ScriptEngineLegacy.cpp (the older expression syntax) and, because it reads the part, which the
// formula engine does not know, part/PartSymbolMap.cpp (the part half of FillSymbolMap).
#pragma once

#include "formula/SymbolMap.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CArray.h"

class Parameter;
class TKVREntity;

class ScriptEngine
{
public:
    // The finest fraction written for inch values: denominator 2^n (0 whole inches ... 8 1/256).
    enum InchPrecision : int
    {
        kInchPrecisionWhole = 0,
        kInchPrecisionHalf = 1,
        kInchPrecisionQuarter = 2,
        kInchPrecisionEighth = 3,
        kInchPrecisionSixteenth = 4,
        kInchPrecision32nd = 5,
        kInchPrecision64th = 6,
        kInchPrecision128th = 7,
        kInchPrecision256th = 8,
    };

    // How fractions are written, from the host's MTEXT settings: 0 not stacked ("/"), 1 stacked ("/"),
    // 2 stacked with "#".
    enum FractionStackingFormat
    {
        kFractionNotStacked = 0,
        kFractionStacked = 1,
        kFractionStackedHash = 2,
    };

    ScriptEngine() = default;
    ~ScriptEngine() = default;
    ScriptEngine(const ScriptEngine&) = default;
    ScriptEngine& operator=(const ScriptEngine&) = default;

    // Single values. The output is set to its default (0, false) first.
    static bool GetDoubleFromString(const SymbolMap& symbols, const CString& text, double& value);
    static void GetIntFromString(const SymbolMap& symbols, const CString& text, int& value);
    static void GetBoolFromString(const SymbolMap& symbols, const CString& text, bool& value);
    // Points and vectors: exactly three tokens (blanks or commas between them), each a number field; any
    // other count leaves the origin / zero vector.
    static void GetPointFromString(const SymbolMap& symbols, const CString& text, AcGePoint3d& point);
    static void GetVectorFromString(const SymbolMap& symbols, const CString& text, AcGeVector3d& vector);
    // Lists: the output is emptied first (booleans as the platform's BOOL, TRUE or FALSE). Points take the
    // tokens three at a time (one or two left over are ignored).
    static void GetPointArrayFromString(const SymbolMap& symbols, const CString& text,
                                        AcGePoint3dArray& points);
    static void GetIntArrayFromString(const SymbolMap& symbols, const CString& text, AcGeIntArray& values);
    static void GetBoolArrayFromString(const SymbolMap& symbols, const CString& text,
                                       CArray<BOOL, BOOL>& values);
    // A bracketed symbol name gives the symbol's value text; a literal gives itself (or the value text of a
    // symbol of that name).
    static CString GetSimpleStringFromString(const SymbolMap& symbols, const CString& text);

    // Text templates: "[expression]" or "[expression%unit]" (units ftin, mm, in) and "{name}" for a symbol's
    // value text.
    static CString GetComplexStringFromString(const SymbolMap& symbols, const CString& text,
                                              bool stackedInches, InchPrecision fractionPrecision,
                                              InchPrecision carryPrecision, bool showPlus);
    // Feet and inches, as 3'-4 1/2" (inches in, text out).
    static CString FormatDistanceAsFeetAndInches(double inches, InchPrecision fractionPrecision,
                                                 InchPrecision carryPrecision, bool showPlus, bool stacked);
    // The fraction text of a fractional part 0 < fraction < 1 (empty when none is written); negative tells
    // that it belongs to a negative number (ties then round toward zero in magnitude). rounded, when given,
    // receives the value the text stands for (1 when the fraction rounds up to a whole unit).
    static CString GetFractionString(double fraction, bool negative, InchPrecision precision, bool stacked,
                                     double* rounded);
    // 0 to 8 are kept; any other value gives sixteenths.
    static InchPrecision GetInchPrecisionFromInt(int precision);
    static int GetIntFromInchPrecision(InchPrecision precision);
    static bool InitializeFractionPrecisions();

    // A part's symbol table in a unit system (0 inches, 1 millimetres): elevation symbols, then one symbol
    // per parameter that has a symbol name. Empties the map first; a null part leaves it empty.
    static void FillSymbolMap(const TKVREntity* part, SymbolMap& symbols, int unitSystem);

    // What a part's symbol table is built from, gathered from the part and its drawing by the caller. The
    // elevations, the area's elevation and the insulation record's thickness are the drawing's, in its unit
    // system; the part's parameters (its own wrap thickness and fire stopping among them) are in the part's.
    struct SymbolTableInputs
    {
        int partUnitSystem = 0;
        int drawingUnitSystem = 0;
        // Elevation of the part's area record (0 without one), and the part's top and bottom elevations and
        // second pair (all 0 while the product's pipe-run placement command runs).
        double areaElevation = 0.0;
        double top = 0.0;
        double bottom = 0.0;
        double secondTop = 0.0;
        double secondBottom = 0.0;
        // Insulation widens the elevations when the drawing's wrap-in-part-elevations switch is on.
        bool wrapInPartElevations = false;
        const Parameter* wrapThickness = nullptr; // the part's "Wrap Thickness" parameter, if any
        const Parameter* wrap = nullptr;          // its "Wrap" parameter
        double wrapRecordThickness = 0.0;         // thickness of the insulation record "Wrap" names (0: none)
        const Parameter* fireStopping = nullptr;  // its "Fire Stopping" parameter
        // The part's parameters in order.
        const Parameter* const* parameters = nullptr;
        int parameterCount = 0;
    };
    // Empties the map and fills it: the elevation symbols, then every parameter with a symbol name (a later
    // symbol of the same name replacing an earlier one). The elevations are widened in the drawing's units
    // (the part's thickness parameters converted into them) and then written in the requested unit system,
    // as the lengths among the parameters are.
    static void FillSymbolMap(const SymbolTableInputs& inputs, SymbolMap& symbols, int unitSystem);

    // Building a part's symbol table (FillSymbolMap): the steps that do not read the part.
    // Factor from a part's unit system to the requested one (0 inches, 1 millimetres; 1 for anything else).
    static double UnitConversionFactor(int partUnitSystem, int unitSystem);
    // A length's value text in a unit system: whole millimetres, or inches with three decimals.
    static CString FormatLengthText(double value, int unitSystem);
    // The elevation symbols TE, CE, BE, TE2, CE2 and BE2 from the part's top and bottom elevations (and the
    // second pair) less the elevation of its area.
    static void SetElevationSymbols(SymbolMap& symbols, double top, double bottom, double secondTop,
                                    double secondBottom, double areaElevation, int unitSystem);
    // One parameter's symbol: its value text and the number read from it; a length is converted by factor
    // and its text rewritten in the requested unit system. A later symbol of the same name replaces it.
    static void SetParameterSymbol(SymbolMap& symbols, const CString& symbol, const CString& valueText,
                                   bool isLength, double factor, int unitSystem);

    // Chooses the evaluator (true, from load) or the legacy parser (false).
    static bool m_bUseNewScriptEngine;
    static double m_dFractionPrecisions[9];
    static constexpr int m_iPrecisionCount = 9;
    static constexpr double m_dPrecisionTolerance = 1e-7;
    static bool m_bInchPrecisionsInitialized;

private:
    static bool Evaluate(const SymbolMap& symbols, const CString& text, double& value);
    static bool EvaluateNewVersion(const SymbolMap& symbols, const CString& text, double& value);
    static bool EvaluateIf(const SymbolMap& symbols, const CString& text, double& value);
    static void GetStringArrayFromString(const CString& text, CStringArray& tokens, const SymbolMap& symbols);
    // The three coordinates of a point or vector field; false when the field does not hold exactly three.
    static bool GetXyzFromString(const SymbolMap& symbols, const CString& text, double (&xyz)[3]);

    static CString GetFractionAsString(double fraction, bool negative, InchPrecision precision, bool flag,
                                       FractionStackingFormat* format, double* rounded);
    static CString GetFractionStackingSymbol(FractionStackingFormat& format);
    static CString FormatByUnit(double value, const CString& unit, bool stackedInches,
                                InchPrecision fractionPrecision, InchPrecision carryPrecision, bool showPlus);

    // The legacy expression syntax: textual passes, no operator priorities, block-form IF only.
    static bool EvaluateOldVersion(const SymbolMap& symbols, CString text, double& value);
    static CString EvaluateIfString(const SymbolMap& symbols, CString text);
    static int FindClosingParenthesis(const CString& text, int position);
};
