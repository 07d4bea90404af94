// The tests' database classes.
#include "host/db/DbTestClasses.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxClass.h"

#include <filesystem>
#include <unistd.h>

// Defines the database classes the tests save and read, and the helpers around them. The filing
// methods share one pattern: the base class goes first, a failure there ends the call, and then
// the fields are written and read in the same order, so both sides must change together.
// DbTestObject can be told to answer a chosen status after filing. DbTestUnloadable has a class
// descriptor that comes and goes while the tests run.
ACRX_CONS_DEFINE_MEMBERS(DbTestObject, AcDbObject, L"DBTESTOBJECT")
ACRX_CONS_DEFINE_MEMBERS(DbTestEntity, AcDbEntity, L"DBTESTENTITY")

Acad::ErrorStatus DbTestObject::s_readAnswer = Acad::eOk;
// These answers are shared by every DbTestObject, so a test that sets one must put it back to eOk
// before other objects are filed.
Acad::ErrorStatus DbTestObject::s_writeAnswer = Acad::eOk;

Acad::ErrorStatus DbTestObject::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    filer->writeString(AcString(m_text));
    filer->writeHardPointerId(m_pointer);
    // The forced answer is given after the fields are written and takes precedence over the
    // filer's own status.
    return s_writeAnswer != Acad::eOk ? s_writeAnswer : filer->filerStatus();
}

Acad::ErrorStatus DbTestObject::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcString text;
    AcDbHardPointerId pointer;
    filer->readInt32(&m_number);
    filer->readString(text);
    filer->readHardPointerId(&pointer);
    m_text = text.str();
    m_pointer = pointer;
    return s_readAnswer != Acad::eOk ? s_readAnswer : filer->filerStatus();
}

Acad::ErrorStatus DbTestEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeDouble(m_value);
    filer->writePoint3d(m_position);
    return filer->filerStatus();
}

Acad::ErrorStatus DbTestEntity::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->readDouble(&m_value);
    filer->readPoint3d(&m_position);
    return filer->filerStatus();
}

Acad::ErrorStatus DbTestEntity::subErase(Adesk::Boolean erasing)
{
    // Refusing here is what cancels the erase; otherwise the base class decides.
    return m_refuseErase ? Acad::eNotApplicable : AcDbEntity::subErase(erasing);
}

// --- the unloadable class ---------------------------------------------------------------------------------

AcRxClass* DbTestUnloadable::gpDesc = nullptr;
AcRxClass* DbTestUnloadable::desc()
{
    return gpDesc;
}
AcRxClass* DbTestUnloadable::isA() const
{
    return gpDesc;
}
// Left empty because registration goes through Register and Unregister.
void DbTestUnloadable::rxInit() {}

void DbTestUnloadable::Register()
{
    AcDbObject::desc(); // the parent is registered first so that it links at once
    // A second Register without an Unregister between them keeps the existing descriptor.
    if (gpDesc == nullptr)
        gpDesc = newAcRxClass(
            L"DbTestUnloadable", L"AcDbObject", 0,
            [] { return static_cast<AcRxObject*>(new DbTestUnloadable()); }, L"DBTESTUNLOADABLE",
            L"Test application");
}

void DbTestUnloadable::Unregister()
{
    deleteAcRxClass(gpDesc);
    // The null lets a later Register make a new descriptor.
    gpDesc = nullptr;
}

Acad::ErrorStatus DbTestUnloadable::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    return filer->filerStatus();
}

Acad::ErrorStatus DbTestUnloadable::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->readInt32(&m_number);
    return filer->filerStatus();
}

// --- helpers ----------------------------------------------------------------------------------------------

AcDbObjectId AppendTestEntity(AcDbDatabase& db, double value)
{
    AcDbBlockTableRecord* ms = nullptr;
    // Callers get the null id when model space is already open in a conflicting mode.
    if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
        return AcDbObjectId::kNull;
    auto* ent = new DbTestEntity();
    // The field is set directly, before the entity is in a database, without going through
    // setValue and its write check.
    ent->m_value = value;
    AcDbObjectId id;
    ms->appendAcDbEntity(id, ent);
    ent->close();
    ms->close();
    return id;
}

TempPath::TempPath(const char* name)
{
    // The process id keeps test runs side by side from sharing a file; a leftover of the same name
    // is removed next.
    path = (std::filesystem::temp_directory_path() / ("dbtest-" + std::to_string(::getpid()) + "-" + name))
               .string();
    std::filesystem::remove(path);
}

TempPath::~TempPath()
{
    std::error_code ignored;
    // The overload with an error code does not throw for a file system error, such as one met
    // while a failed test is unwinding.
    std::filesystem::remove(path, ignored);
}

std::wstring TempPath::wide() const
{
    return std::wstring(path.begin(), path.end());
}
