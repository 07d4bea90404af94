// Filing and equality of the interference pair.
#include "settings/Interference.h"

// Files two object ids as one versioned pair and compares pairs regardless of order, although the
// stored order is kept.
const Adesk::UInt16 Interference::m_ui16Version = 1;

Acad::ErrorStatus Interference::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    // Soft pointers refer to the parts without owning them.
    WriteDwgSoftPointerId(filer, m_id1);
    WriteDwgSoftPointerId(filer, m_id2);
    return filer->filerStatus();
}

Acad::ErrorStatus Interference::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgSoftPointerId(filer, m_id1);
    ReadDwgSoftPointerId(filer, m_id2);
    return filer->filerStatus();
}

bool Interference::operator==(const Interference& other) const
{
    // Both arrangements are tested, so (5, 9) equals (9, 5), while (5, 5) does not equal (5, 9).
    return (m_id1 == other.m_id1 && m_id2 == other.m_id2) || (m_id1 == other.m_id2 && m_id2 == other.m_id1);
}
