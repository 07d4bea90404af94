// AcDbLayout: the layout record's fields and filing.
#include "db/AcDbLayout.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxClass.h"

// Holds a layout's name, its block table record and its tab position, and files them after the
// base object's fields. Readers assert read access and setters assert write access before touching
// a member. Whether a layout is the model layout is not stored but worked out from the tab
// position.
ACRX_CONS_DEFINE_MEMBERS(AcDbLayout, AcDbObject, L"LAYOUT")

Acad::ErrorStatus AcDbLayout::getLayoutName(const ACHAR*& name) const
{
    assertReadEnabled();
    // Points into the layout's own string and is usable only until the name changes or the object
    // is destroyed.
    name = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::getLayoutName(AcString& name) const
{
    assertReadEnabled();
    name = AcString(m_name);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setLayoutName(const ACHAR* name)
{
    if (name == nullptr || *name == L'\0')
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_name = name;
    return Acad::eOk;
}

AcDbObjectId AcDbLayout::getBlockTableRecordId() const
{
    assertReadEnabled();
    return m_blockTableRecord;
}

// Sets only this side of the link; the block record's reference back to the layout has to be set
// separately.
Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId id)
{
    assertWriteEnabled();
    m_blockTableRecord = id;
    return Acad::eOk;
}

int AcDbLayout::getTabOrder() const
{
    assertReadEnabled();
    return m_tabOrder;
}

void AcDbLayout::setTabOrder(int order)
{
    assertWriteEnabled();
    m_tabOrder = order;
}

// The name plays no part: a layout called "Model" at tab 2 is not the model layout, while a new
// layout counts as one until it is given another position.
bool AcDbLayout::modelType() const
{
    assertReadEnabled();
    return m_tabOrder == 0;
}

Acad::ErrorStatus AcDbLayout::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(m_name.c_str());
    // Filed as a soft pointer: the layout refers to the block record without owning it.
    filer->writeSoftPointerId(m_blockTableRecord);
    filer->writeInt32(m_tabOrder);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayout::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Name and record id pass through locals because the filer reads into other types than the
    // members have. The order must match dwgOutFields.
    AcString name;
    filer->readString(name);
    m_name = name.kwszPtr();
    AcDbSoftPointerId record;
    filer->readSoftPointerId(&record);
    m_blockTableRecord = record;
    filer->readInt32(&m_tabOrder);
    return filer->filerStatus();
}
