// Piping connector record: filing of its three stored versions and the compatibility test.
#include "settings/PipingConnectorDetails.h"

// Files a piping connector record and tests whether it may meet another. Writing uses the version
// 3 layout; reading also takes the two older ones, converting their numeric identifiers so that
// the test compares one form.
const Adesk::UInt16 PipingConnectorDetails::m_ui16Version = 3;

Acad::ErrorStatus PipingConnectorDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    WriteDwgString(filer, m_strText2);
    WriteDwgStringArray(filer, m_saCompatibleIds);
    WriteDwgBool(filer, m_bFlag);
    return filer->filerStatus();
}

Acad::ErrorStatus PipingConnectorDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    ReadDwgString(filer, m_strText2);
    // The old text lies between m_strText2 and the identifier list; without reading past it, the
    // list would be read from the wrong place.
    if (version == 1)
    {
        CString dropped; // a text of the first version that has no member any more
        ReadDwgString(filer, dropped);
    }
    ReadDwgStringArray(filer, m_saCompatibleIds);
    if (version >= 3)
    {
        ReadDwgBool(filer, m_bFlag);
    }
    else
    {
        // Both sides of the comparison in IsCompatibleWith need the same form, so the list is
        // converted along with the identifier.
        m_strId = NumericIdToGuidString(m_strId);
        NumericIdsToGuidStrings(m_saCompatibleIds);
    }
    return filer->filerStatus();
}

bool PipingConnectorDetails::IsCompatibleWith(const PipingConnectorDetails* other) const
{
    if (other == nullptr)
        return false;
    for (INT_PTR i = 0; i < m_saCompatibleIds.GetSize(); ++i)
    {
        if (m_saCompatibleIds[i] == other->m_strId)
            return true;
    }
    return false;
}
