// Parameter: one named, typed value of a part (value text, symbol, equation, limits, display modes, flags)
// and its filed record. The part owns a list of them and evaluates its formulas against their values.
#pragma once

#include "db/AcDbDwgFiler.h"
#include "mfc/Afx.h"

class TKVREntity;

class Parameter
{
public:
    // Value types the module tells apart; every other value is text.
    enum ParameterType : int
    {
        kUntypedText = 0,
        kNumber1 = 1,
        kNumber2 = 2,
        kLength = 3,
        kNumber4 = 4,
        kAreaReference = 24,
        kNumber26 = 26,
        kNumber27 = 27,
    };
    enum DisplayType
    {
        kHide = 0,
        kView = 1,
        kEdit = 2,
    };

    static const Adesk::UInt16 m_ui16Version;

    Parameter() = default;
    Parameter(const Parameter&) = default;
    Parameter& operator=(const Parameter&) = default;
    virtual ~Parameter() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // Clamps to the evaluated limits and formats; drops the owner's symbol cache.
    void SetValue(const double& value, bool force);
    // Stores the text unchanged; drops the owner's symbol cache.
    void SetValue(const CString& text, bool force);
    CString ValueAsString() const;
    double ValueAsDouble() const;
    // "%.6lf" with trailing zeros (and a bare decimal point) removed.
    static CString FormatValue(const double& value);
    bool IsNumeric() const;
    // Recomputes the value from the equation against the owner's symbols.
    void EvaluateEquation();

    const CString& CreateString() const { return m_sCreate; }
    const CString& ModifyString() const { return m_sModify; }
    void SetCreate(const CString& text) { m_sCreate = text; }
    void SetModify(const CString& text) { m_sModify = text; }

    TKVREntity* m_pEntity = nullptr;
    ParameterType m_eType = kUntypedText;
    CString m_sName;
    CString m_sSymbol;
    bool m_bFlag1 = false;
    bool m_bFlag2 = false;
    // 1: the equation is re-evaluated only when an update is forced.
    int m_iUpdateMode = 0;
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
    bool RefusedByBatchLock(bool force) const;
    void StoreValue(const CString& text);
    void Audit40ParameterValue();
};
