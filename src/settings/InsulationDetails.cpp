// Filing of the insulation catalogue record, all five stored versions.
#include "settings/InsulationDetails.h"

// Files an insulation record in the newest layout and reads any of the five. The fields common to
// all versions come first, and each later version adds one at the end, so the version tests must
// stay in ascending order to match the writer.
const Adesk::UInt16 InsulationDetails::m_ui16Version = 5;

Acad::ErrorStatus InsulationDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    WriteDwgUInt8(filer, m_iKind1);
    WriteDwgUInt8(filer, m_uiKind2);
    WriteDwgDouble(filer, m_dThickness);
    WriteDwgDouble(filer, m_dNumber2);
    WriteDwgString(filer, m_strText2);
    WriteDwgBool(filer, m_bFlag);
    WriteDwgBool(filer, m_bThicknessCounted);
    WriteDwgDouble(filer, m_dNumber3);
    return filer->filerStatus();
}

Acad::ErrorStatus InsulationDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    ReadDwgUInt8(filer, m_iKind1);
    ReadDwgUInt8(filer, m_uiKind2);
    ReadDwgDouble(filer, m_dThickness);
    ReadDwgDouble(filer, m_dNumber2);
    // The name has already been read at this point, so it can fill in for the text.
    if (version >= 2)
        ReadDwgString(filer, m_strText2);
    else
        m_strText2 = m_strName;
    if (version >= 3)
        ReadDwgBool(filer, m_bFlag);
    else
        m_strId = NumericIdToGuidString(m_strId);
    // Records before version 4 leave this flag as it was, which in a new record means the
    // thickness is not counted.
    if (version >= 4)
        ReadDwgBool(filer, m_bThicknessCounted);
    if (version >= 5)
        ReadDwgDouble(filer, m_dNumber3);
    return filer->filerStatus();
}
