// The text style table and its records: a style names a font file and a fixed text height (0: the height is
// chosen per text).
#pragma once

#include "db/AcDbSymbolTable.h"

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);

    AcDbTextStyleTableRecord() = default;

    Acad::ErrorStatus fileName(const ACHAR*& name) const;
    Acad::ErrorStatus setFileName(const ACHAR* name);
    double textSize() const;
    Acad::ErrorStatus setTextSize(double size);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring m_fileName = L"txt";
    double m_textSize = 0.0;
};

class AcDbTextStyleTable : public AcDbSymbolTable
{
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTable);

    AcDbTextStyleTable() = default;

    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbTextStyleTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRec = false) const;

protected:
    AcRxClass* recordClass() const override;
};
