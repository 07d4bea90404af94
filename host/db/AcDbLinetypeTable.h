// The linetype table and its records. Every drawing has the records "ByBlock", "ByLayer" and "Continuous"
// (the table is made with them in a new drawing, and in a drawing read from a file that has none); an entity
// or a drawing trait names its linetype by a record's id. The stand-in keeps each record's name and its
// description text, not its dash pattern.
#pragma once

#include "db/AcDbSymbolTable.h"

// The names of the linetype records every drawing has.
#define ACDB_LINETYPE_BYBLOCK L"ByBlock"
#define ACDB_LINETYPE_BYLAYER L"ByLayer"
#define ACDB_LINETYPE_CONTINUOUS L"Continuous"

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);

    AcDbLinetypeTableRecord() = default;

    Acad::ErrorStatus comments(const ACHAR*& text) const;
    Acad::ErrorStatus setComments(const ACHAR* text);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring m_comments;
};

class AcDbLinetypeTable : public AcDbSymbolTable
{
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTable);

    AcDbLinetypeTable() = default;

    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbLinetypeTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRec = false) const;

protected:
    AcRxClass* recordClass() const override;
};
