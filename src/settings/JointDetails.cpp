// Joint catalogue record: filing of its five stored versions and the compatibility test.
#include "settings/JointDetails.h"

// Writes and reads a joint record field by field, and tests whether one joint may meet another.
// Writing uses the newest layout, while reading branches on the stored version, so a new field
// needs a higher version number and its own branch. The filer carries no field names, so both
// methods must keep the same order.
const Adesk::UInt16 JointDetails::m_ui16Version = 5;

Acad::ErrorStatus JointDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    WriteDwgString(filer, m_strText3);
    WriteDwgUInt8(filer, m_uiUnitSystem);
    for (const double value : {m_dOffset, m_dAngle1, m_dLeg1, m_dAngle2, m_dLeg2, m_dAngle3, m_dLeg3, m_dGap})
        WriteDwgDouble(filer, value);
    WriteDwgBool(filer, m_bTransverseLine);
    WriteDwgBool(filer, m_bAllAround);
    WriteDwgString(filer, m_strText2);
    WriteDwgDouble(filer, m_dNumber);
    WriteDwgStringArray(filer, m_saCompatibleJointIds);
    WriteDwgBool(filer, m_bFlag);
    return filer->filerStatus();
}

Acad::ErrorStatus JointDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    ReadDwgString(filer, m_strText3);
    ReadDwgUInt8(filer, m_uiUnitSystem);
    for (double* value :
         {&m_dOffset, &m_dAngle1, &m_dLeg1, &m_dAngle2, &m_dLeg2, &m_dAngle3, &m_dLeg3, &m_dGap})
        ReadDwgDouble(filer, *value);
    ReadDwgBool(filer, m_bTransverseLine);
    ReadDwgBool(filer, m_bAllAround);
    if (version >= 2)
        ReadDwgString(filer, m_strText2);
    else
        m_strText2 = m_strName;
    if (version >= 3)
        ReadDwgDouble(filer, m_dNumber);
    if (version >= 4)
        ReadDwgStringArray(filer, m_saCompatibleJointIds);
    if (version >= 5)
    {
        ReadDwgBool(filer, m_bFlag);
    }
    else
    {
        // Records below version 5 hold numeric identifiers. The record's own identifier and the
        // list are converted together, because IsCompatibleWith compares them as text and a
        // numeric one would not match a converted one.
        m_strId = NumericIdToGuidString(m_strId);
        NumericIdsToGuidStrings(m_saCompatibleJointIds);
    }
    return filer->filerStatus();
}

bool JointDetails::IsCompatibleWith(const JointDetails* other) const
{
    if (other == nullptr)
        return false;
    for (INT_PTR i = 0; i < m_saCompatibleJointIds.GetSize(); ++i)
    {
        // The test runs one way: if A lists B but B does not list A, A.IsCompatibleWith(B) is true
        // and B.IsCompatibleWith(A) is false.
        if (m_saCompatibleJointIds[i] == other->m_strId)
            return true;
    }
    return false;
}
