// Parameter: one named, typed value of a fabrication part: its value text, the symbol under which formulas
// see it, an optional equation with minimum and maximum expressions, display modes for the product's dialogs
// and a few flags. A part owns a list of them; setting a value clamps it to the evaluated limits and formats
// it, and re-evaluating the equation computes the value from the part's symbol table.
// Implemented in Parameter.cpp and ParameterOwner.cpp (what a parameter asks of its part and its drawing).
#pragma once

#include "db/AcDbDwgFiler.h"
#include "mfc/CArray.h"
#include "mfc/CString.h"

class SymbolMap;
class TKVREntity;

class Parameter
{
public:
    // Value types the module tells apart (filed as one byte; other values are texts). The fixed underlying
    // type lets any filed byte be held.
    enum ParameterType : int
    {
        kUntypedText = 0,
        kNumber1 = 1,
        kNumber2 = 2,
        kLength = 3, // converted between unit systems in the part's symbol table
        kNumber4 = 4,
        kCatalogueReference5 = 5,
        kCatalogueReference6 = 6,
        kCatalogueReference8 = 8,
        kCatalogueReference9 = 9,
        kCatalogueReference10 = 10,
        kCatalogueReference11 = 11,
        kCatalogueReference15 = 15,
        kCatalogueReference16 = 16,
        kCatalogueReference20 = 20,
        kCatalogueReference21 = 21,
        kCatalogueReference22 = 22,
        kAreaReference = 24, // the id of an area record of the drawing settings
        kCatalogueReference25 = 25,
        kNumber26 = 26,
        kNumber27 = 27,
        kCatalogueReference36 = 36,
    };

    // Filed as one byte in records older than version 6.
    enum DisplayType : int
    {
        kHide = 0,
        kView = 1,
        kEdit = 2,
    };

    // Filing version of the record.
    static const Adesk::UInt16 m_ui16Version;

    Parameter() = default;
    virtual ~Parameter() = default;
    Parameter(const Parameter&) = default;
    Parameter& operator=(const Parameter&) = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // Clamps to the evaluated limits and stores FormatValue of the result; refused (silently) while the part
    // is locked for batch and the parameter affects the item number, unless forced.
    void SetValue(const double& value, bool force);
    // Stores the text unchanged; refused like the number form.
    void SetValue(const CString& text, bool force);
    // The value text; a typed parameter answers "-0" as "0".
    CString ValueAsString() const;
    // The leading number of the value text, 0 when it does not start with one.
    double ValueAsDouble() const;
    // "%.6lf" with trailing zeros removed, stopping at the decimal point (1.5, 2, 100, -0).
    static CString FormatValue(const double& value);
    // Digits and decimal points only (no sign), not empty.
    static bool IsNumber(const CString& text);
    // Recomputes the value from the equation against the owner's symbol table.
    void EvaluateEquation();
    // The same against a given symbol table (the owner's, or a table of the caller's).
    void EvaluateEquation(const SymbolMap& symbols);
    // The value raised to the minimum, then lowered to the maximum; an empty limit or one that cannot be
    // evaluated is ignored.
    static double ClampToLimits(double value, const CString& minimum, const CString& maximum,
                                const SymbolMap& symbols);

    // "Edit", "View", "Hide", or a bracketed formula yielding one of them against the owner's symbols.
    DisplayType FormatDisplayType(const CString& text) const;
    // The same with a formula evaluated against the given table (none: a formula maps to Hide).
    static DisplayType FormatDisplayType(const CString& text, const SymbolMap* symbols);
    static CString UnformatDisplayType(const DisplayType& type);
    DisplayType Create() const { return FormatDisplayType(m_sCreate); }
    DisplayType Modify() const { return FormatDisplayType(m_sModify); }
    CString CreateString() const { return m_sCreate; }
    CString ModifyString() const { return m_sModify; }
    void SetCreate(const CString& text) { m_sCreate = text; }
    void SetModify(const CString& text) { m_sModify = text; }

    bool IsNumeric() const;
    static bool IsNumericType(int type);
    static bool IsCatalogueReferenceType(int type);

    // The solved-equation cache, for the product's main application: switching it off also empties it.
    static void SolvedEquationCacheSetState(bool on);
    static int SolvedEquationCacheSize();

    TKVREntity* m_pEntity = nullptr; // owning part (not owned)
    ParameterType m_eType = kUntypedText;
    CString m_sName;
    CString m_sSymbol;
    bool m_bFlag1 = false; // keeps an inherited "Length" when snapped to an open connection
    bool m_bFlag2 = false;
    int m_iUpdateMode = 0; // 1: re-evaluate only when an update is forced
    bool m_bFlag3 = false;
    bool m_bAffectsItemNumber = false;
    bool m_bFlag5 = false;
    CString m_sEquation;
    CString m_sMinimum;
    CString m_sMaximum;
    CStringArray m_saTexts;
    CString m_sValue;
    CString m_sCreate = L"Hide";
    CString m_sModify = L"Hide";

private:
    // Upgrades values filed before version 8: numeric catalogue ids become identifier texts, an empty area
    // reference becomes the first area of the working drawing.
    void Audit40ParameterValue();
    static CString DefaultBimID();

    // What the parameter asks of its part and drawing (ParameterOwner.cpp).
    const SymbolMap* OwnerSymbols() const;
    bool OwnerLockedForBatch() const;
    void OwnerChanged();
    static int BomDescriptionPrecision();
};
