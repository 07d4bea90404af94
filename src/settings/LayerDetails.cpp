// Filing of the old layer record (one version).
#include "settings/LayerDetails.h"

// Files a layer record as a version number, the name and a soft pointer to the layer. Reading
// returns before touching either member when the version check fails, and otherwise follows the
// order of writing.
const Adesk::UInt16 LayerDetails::m_ui16Version = 1;

Acad::ErrorStatus LayerDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strName);
    WriteDwgSoftPointerId(filer, m_layerId);
    return filer->filerStatus();
}

Acad::ErrorStatus LayerDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strName);
    ReadDwgSoftPointerId(filer, m_layerId);
    return filer->filerStatus();
}
