// Small database classes for the tests of the object database: an object and an entity with a few filed
// fields, an object class that can be unloaded, and helpers.
#pragma once

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "ge/AcGePoint3d.h"

#include <string>

class DbTestObject : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(DbTestObject);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    int m_number = 0;
    std::wstring m_text;
    AcDbObjectId m_pointer;
    // Set by a test: the reader answers this status after reading.
    static Acad::ErrorStatus s_readAnswer;
    // Set by a test: the writer answers this status after writing.
    static Acad::ErrorStatus s_writeAnswer;
};

class DbTestEntity : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(DbTestEntity);

    double value() const
    {
        assertReadEnabled();
        return m_value;
    }
    void setValue(double value)
    {
        assertWriteEnabled();
        m_value = value;
    }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    double m_value = 0.0;
    AcGePoint3d m_position;
    bool m_refuseErase = false;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
};

// A class the tests register and unregister by hand, to stand for a class whose module is not loaded.
class DbTestUnloadable : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(DbTestUnloadable);

    static void Register();
    static void Unregister();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    int m_number = 0;
};

// Appends a DbTestEntity with the value to model space and closes it.
AcDbObjectId AppendTestEntity(AcDbDatabase& db, double value);
// A temporary file path that is removed when the holder goes.
struct TempPath
{
    explicit TempPath(const char* name);
    ~TempPath();
    std::wstring wide() const;
    std::string path;
};
