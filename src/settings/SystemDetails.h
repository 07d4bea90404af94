// SystemDetails: catalogue record of a building-services system (supply air, chilled water, ...).
#pragma once

#include "frame/DwgFilingHelpers.h"

class SystemDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    SystemDetails() = default;
    SystemDetails(const SystemDetails&) = default;
    SystemDetails& operator=(const SystemDetails&) = default;
    virtual ~SystemDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // The kind of every system filed before the kind was: those were all duct systems.
    static constexpr const wchar_t* kOlderRecordsKind = L"Duct";

    CString m_strId;
    CString m_strName;
    CString m_strText2; // version 1 did not file it: it takes the name
    bool m_bFlag = false;
    CString m_strKind; // empty until set; records read from before version 4 take kOlderRecordsKind
};
