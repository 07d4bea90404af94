// PipingConnectorDetails: catalogue record of a piping connector and the connectors it may meet.
#pragma once

#include "frame/DwgFilingHelpers.h"

class PipingConnectorDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    PipingConnectorDetails() = default;
    PipingConnectorDetails(const PipingConnectorDetails&) = default;
    PipingConnectorDetails& operator=(const PipingConnectorDetails&) = default;
    virtual ~PipingConnectorDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // True when the other connector's identifier is one of this connector's compatible identifiers.
    bool IsCompatibleWith(const PipingConnectorDetails* other) const;

    CString m_strId;
    CString m_strName;
    CString m_strText2;
    CStringArray m_saCompatibleIds;
    bool m_bFlag = false;
};
