// AreaDetails: catalogue record of a building area with its elevation and the reference elevations that
// hanger lengths are measured from; also the module-wide list of areas whose cut-off elevation was invalid.
#pragma once

#include "frame/DwgFilingHelpers.h"

class AreaDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    AreaDetails() = default;
    AreaDetails(const AreaDetails&) = default;
    AreaDetails& operator=(const AreaDetails&) = default;
    virtual ~AreaDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // The reference elevation filed under name; false when the three reference lists differ in length or
    // no reference has that name.
    bool GetRelativeElevation(const CString& name, double& elevation) const;

    // Areas met by the hanger length calculation whose cut-off elevation was invalid, with the elevation
    // found for each; a name is listed once.
    static void AddInvalidCutoffElevAreaName(const CString& name, double elevation);
    static void ClearInvalidCutoffElevAreaNames();
    static const CStringArray& InvalidCutoffElevAreaNames() { return m_aInvalidCutoffElevAreaNames; }
    static const AcGeDoubleArray& InvalidCutoffElevs() { return m_aCutoffElevs; }
    // Hands the list to the product's main application to show; nothing without it.
    static void ShowInvalidCutoffElevAreaNamesMessage();

    CString m_strId;
    CString m_strId2;
    CString m_strName;
    double m_dElevation = 0.0;
    // Parallel lists: one entry per reference elevation.
    CStringArray m_saReferenceTexts;
    CStringArray m_saReferenceNames;
    AcGeDoubleArray m_adReferenceElevations;
    bool m_bFlag = false;

    static CStringArray m_aInvalidCutoffElevAreaNames;
    static AcGeDoubleArray m_aCutoffElevs;
};
