// Text style records (font file, fixed height) and their table.
#include "db/AcDbTextStyleTable.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxClass.h"

// Files a text style's font file name and text size after the base record's fields, and lets the
// table open such records by name with the right type. Name lookup and storage of the records stay
// in AcDbSymbolTable.
ACRX_CONS_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, L"STYLE")
ACRX_CONS_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, L"STYLE_TABLE")

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& name) const
{
    assertReadEnabled();
    name = m_fileName.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name)
{
    if (name == nullptr)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_fileName = name;
    return Acad::eOk;
}

double AcDbTextStyleTableRecord::textSize() const
{
    assertReadEnabled();
    return m_textSize;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size)
{
    // Zero is accepted, and is the default for a size that cannot be used on reading.
    if (size < 0.0)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_textSize = size;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(m_fileName.c_str());
    filer->writeDouble(m_textSize);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Read into locals and stored only once the filer reports success, so a failed read leaves the
    // font name and size unchanged.
    AcString name;
    double size = 0.0;
    filer->readString(name);
    filer->readDouble(&size);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_fileName = name.str();
    // A negative or NaN size becomes 0.
    m_textSize = size > 0.0 ? size : 0.0;
    return Acad::eOk;
}

// Finds the id by name, then opens it. openErasedRec goes to both steps, as an erased record must
// be both found and opened. The record is null if the lookup fails.
Acad::ErrorStatus AcDbTextStyleTable::getAt(const ACHAR* entryName, AcDbTextStyleTableRecord*& record,
                                            AcDb::OpenMode mode, bool openErasedRec) const
{
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = AcDbSymbolTable::getAt(entryName, id, openErasedRec);
    return es != Acad::eOk ? es : acdbOpenObject(record, id, mode, openErasedRec);
}

AcRxClass* AcDbTextStyleTable::recordClass() const
{
    return AcDbTextStyleTableRecord::desc();
}
