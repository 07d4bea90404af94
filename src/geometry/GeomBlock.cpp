// GeomBlock: class constants, factory registration and filing (four Strings and the block record id; the
// first version also kept the view mode as a trailing small number).
#include "geometry/GeomBlock.h"

#include "frame/DwgFilingHelpers.h"

const Adesk::UInt16 GeomBlock::m_ui16Version = 2;

REGISTER_GEOMETRY_CLASS(GeomBlock)

Acad::ErrorStatus GeomBlock::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteTexts(filer, {&m_strPosition, &m_strXDirection, &m_strNormal, &m_strBlockSource});
    WriteDwgHardPointerId(filer, m_idBlockRecord);
    return filer->filerStatus();
}

Acad::ErrorStatus GeomBlock::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strPosition, &m_strXDirection, &m_strNormal, &m_strBlockSource});
    ReadDwgHardPointerId(filer, m_idBlockRecord);
    if (version == 1)
    {
        // Version 1 kept the view mode here as 0 to 3; another value leaves the base block's text.
        ReadSmallViewMode(filer);
    }
    return filer->filerStatus();
}
