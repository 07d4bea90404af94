// The linetype table and its records: names and description texts.
#include "db/AcDbLinetypeTable.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxClass.h"

// Adds a description text to the symbol table record and a typed lookup to the table. Filing runs
// the base class part first and then the text, in both directions.
ACRX_CONS_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, L"LTYPE")
ACRX_CONS_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, L"LTYPE_TABLE")

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& text) const
{
    assertReadEnabled();
    // The pointer looks into the record's own string, so it holds until the text is changed or the
    // record goes away.
    text = m_comments.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text)
{
    assertWriteEnabled();
    // A null pointer must not reach the string assignment; it clears the description instead.
    m_comments = text != nullptr ? text : L"";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcString(m_comments));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcString text;
    filer->readString(text);
    m_comments = text.str();
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTable::getAt(const ACHAR* entryName, AcDbLinetypeTableRecord*& record,
                                           AcDb::OpenMode mode, bool openErasedRec) const
{
    // Cleared first, so a failed lookup leaves the caller with null and not a stale pointer.
    record = nullptr;
    AcDbObjectId id;
    // The base class finds the id by name; the record is opened only when that succeeds.
    const Acad::ErrorStatus es = AcDbSymbolTable::getAt(entryName, id, openErasedRec);
    return es != Acad::eOk ? es : acdbOpenObject(record, id, mode, openErasedRec);
}

AcRxClass* AcDbLinetypeTable::recordClass() const
{
    return AcDbLinetypeTableRecord::desc();
}
