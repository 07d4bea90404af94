// DisplayDetails: how the geometries of one display key (a geometry name or a fixed key) are drawn: shown on
// screen and in plots, colour, linetype, lineweight and transparency.
#pragma once

#include "frame/DwgFilingHelpers.h"

class DisplayDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;
    // The linetype name that means "by block": it has no linetype record.
    static constexpr const wchar_t* kByBlock = L"ByBlock";
    // Lineweight "by block" of the host.
    static constexpr Adesk::Int32 kLineweightByBlock = -2;

    DisplayDetails() = default;
    DisplayDetails(const DisplayDetails&) = default;
    DisplayDetails& operator=(const DisplayDetails&) = default;
    virtual ~DisplayDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    const CString& Linetype() const { return m_strLinetype; }
    AcDbObjectId LinetypeId() const { return m_linetypeId; }
    // Stores the name and looks its record up in the working drawing (the null id for "ByBlock", an empty
    // name or a name the drawing does not have).
    void SetLinetype(const CString& name);
    // The id of the linetype of that name in the working drawing, erased records included; null when none.
    static AcDbObjectId GetLinetypeIdByName(const CString& name);

    CString m_strKey;
    bool m_bShowOnScreen = true;
    Adesk::UInt16 m_ui16ColorIndex = 0;
    Adesk::Int32 m_iLineweight = kLineweightByBlock;
    bool m_bShowWhenPlotting = true;
    double m_dTransparencyPercent = 0.0;
    CString m_strLinetype = kByBlock;
    AcDbObjectId m_linetypeId;
};
