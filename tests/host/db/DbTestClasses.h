// Small database classes for the tests of the object database: an object and an entity with a few filed
// fields, an object class that can be unloaded, and helpers.
#pragma once

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxClass.h"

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

// The run-time class of an entity class that a test registers and unregisters by hand (a custom entity of an
// application): derive Entity from DbTestRegisteredEntity<Entity>.
template <class Entity> class DbTestRegisteredEntity : public AcDbEntity
{
public:
    static AcRxClass*& Slot()
    {
        static AcRxClass* cls = nullptr;
        return cls;
    }
    static AcRxClass* desc() { return Slot(); }
    AcRxClass* isA() const override { return Slot(); }
    static Entity* cast(const AcRxObject* object)
    {
        return object != nullptr && object->isA() == Slot()
                   ? static_cast<Entity*>(const_cast<AcRxObject*>(object))
                   : nullptr;
    }

    static void Register(const ACHAR* className, const ACHAR* dxfName, const ACHAR* appName)
    {
        AcDbEntity::desc();
        Slot() = newAcRxClass(
            className, L"AcDbEntity", 0, [] { return static_cast<AcRxObject*>(new Entity()); }, dxfName,
            appName);
    }
    static void Unregister()
    {
        deleteAcRxClass(Slot());
        Slot() = nullptr;
    }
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
