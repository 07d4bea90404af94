// Display record: filing of its two stored versions and the linetype look-up in the working drawing.
#include "settings/DisplayDetails.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLinetypeTable.h"

const Adesk::UInt16 DisplayDetails::m_ui16Version = 2;

Acad::ErrorStatus DisplayDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strKey);
    WriteDwgBool(filer, m_bShowOnScreen);
    filer->writeUInt16(m_ui16ColorIndex);
    WriteDwgString(filer, m_strLinetype);
    WriteDwgSoftPointerId(filer, m_linetypeId);
    WriteDwgInt32(filer, m_iLineweight);
    WriteDwgBool(filer, m_bShowWhenPlotting);
    WriteDwgDouble(filer, m_dTransparencyPercent);
    return filer->filerStatus();
}

Acad::ErrorStatus DisplayDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strKey);
    ReadDwgBool(filer, m_bShowOnScreen);
    ReadDwgUInt16(filer, m_ui16ColorIndex);
    ReadDwgString(filer, m_strLinetype);
    ReadDwgSoftPointerId(filer, m_linetypeId);
    // A failed read leaves "by block"; a number that is none of the platform's line weights reads as by
    // layer.
    Adesk::Int32 weight = 0;
    if (ReadDwgInt32(filer, weight) == Acad::eOk)
        m_iLineweight = LineWeightFromStored(weight);
    ReadDwgBool(filer, m_bShowWhenPlotting);
    if (version >= 2)
        ReadDwgDouble(filer, m_dTransparencyPercent);
    return filer->filerStatus();
}

void DisplayDetails::SetLinetype(const CString& name)
{
    m_strLinetype = name;
    m_linetypeId = GetLinetypeIdByName(name);
}

AcDbObjectId DisplayDetails::GetLinetypeIdByName(const CString& name)
{
    AcDbObjectId id;
    // "ByBlock" keeps the draw's own linetype: it is never looked up.
    if (name.IsEmpty() || name == kByBlock)
        return id;
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    AcDbLinetypeTable* table = nullptr;
    if (database == nullptr || database->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    // Erased records count: a record erased since the display record named it still gives its id.
    if (table->getAt(name.GetString(), id, true) != Acad::eOk)
        id = AcDbObjectId();
    table->close();
    return id;
}
