// Area catalogue record: filing of its four stored versions, reference elevations and the invalid cut-off
// list.
#include "settings/AreaDetails.h"

#include "frame/CallbackARX.h"

// Saves and restores an area record in a drawing and keeps a class-wide list of areas with an
// unusable cut-off elevation. Writing uses the newest layout, while reading branches on the stored
// version, so both must handle the fields in the same order. The look-up by name relies on three
// parallel lists in the record. The static name and elevation lists are likewise paired by index
// and must be changed together.
const Adesk::UInt16 AreaDetails::m_ui16Version = 4;
CStringArray AreaDetails::m_aInvalidCutoffElevAreaNames;
AcGeDoubleArray AreaDetails::m_aCutoffElevs;

Acad::ErrorStatus AreaDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgString(filer, m_strName);
    WriteDwgDouble(filer, m_dElevation);
    WriteDwgString(filer, m_strId2);
    WriteDwgStringArray(filer, m_saReferenceTexts);
    WriteDwgStringArray(filer, m_saReferenceNames);
    WriteDwgDoubleArray(filer, m_adReferenceElevations);
    WriteDwgBool(filer, m_bFlag);
    return filer->filerStatus();
}

Acad::ErrorStatus AreaDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgString(filer, m_strName);
    if (version >= 2)
        ReadDwgDouble(filer, m_dElevation);
    if (version >= 3)
    {
        ReadDwgString(filer, m_strId2);
        ReadDwgStringArray(filer, m_saReferenceTexts);
        ReadDwgStringArray(filer, m_saReferenceNames);
        ReadDwgDoubleArray(filer, m_adReferenceElevations);
    }
    if (version >= 4)
    {
        ReadDwgBool(filer, m_bFlag);
    }
    else
    {
        // Identifiers stored before version 4 were numeric; both are converted once the reads are
        // done.
        m_strId = NumericIdToGuidString(m_strId);
        m_strId2 = NumericIdToGuidString(m_strId2);
    }
    return filer->filerStatus();
}

bool AreaDetails::GetRelativeElevation(const CString& name, double& elevation) const
{
    const INT_PTR count = m_saReferenceNames.GetSize();
    // With unequal lengths an index found in one list may not exist in another, so the search is
    // refused and elevation stays untouched.
    if (m_saReferenceTexts.GetSize() != count || m_adReferenceElevations.length() != count)
        return false;
    for (INT_PTR i = 0; i < count; ++i)
    {
        if (m_saReferenceNames[i] == name)
        {
            elevation = m_adReferenceElevations[static_cast<int>(i)];
            return true;
        }
    }
    return false;
}

void AreaDetails::AddInvalidCutoffElevAreaName(const CString& name, double elevation)
{
    for (INT_PTR i = 0; i < m_aInvalidCutoffElevAreaNames.GetSize(); ++i)
    {
        // A repeated name keeps the elevation it was first added with, and returning before both
        // appends keeps the two lists the same length.
        if (m_aInvalidCutoffElevAreaNames[i] == name)
            return;
    }
    m_aInvalidCutoffElevAreaNames.Add(name);
    m_aCutoffElevs.append(elevation);
}

void AreaDetails::ClearInvalidCutoffElevAreaNames()
{
    m_aInvalidCutoffElevAreaNames.RemoveAll();
    m_aCutoffElevs.removeAll();
}

void AreaDetails::ShowInvalidCutoffElevAreaNamesMessage()
{
    if (ICallbackARX* callback = PartCallbackARX())
        callback->ShowInvalidCutoffElevations();
}
