// Symbol tables and their records: the generic table (records found by name, ignoring case, kept in the
// order added), the block table with its records (which own the entities of model space, paper space and
// blocks) and the layer table with its records.
#pragma once

#include "db/AcDbObject.h"
#include "rx/AcString.h"

#include <string>
#include <vector>

class AcDbEntity;
class AcDbSymbolTableRecord;
class AcDbSymbolTableIterator;
class AcDbBlockTableRecord;
class AcDbLayerTableRecord;

// The names of the two layout blocks every drawing has, and of the layer every drawing has.
#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"

class AcDbSymbolTableRecord : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

    Acad::ErrorStatus getName(ACHAR*& name) const; // a new[] copy, freed by the caller with delete[]
    Acad::ErrorStatus getName(const ACHAR*& name) const;
    Acad::ErrorStatus getName(AcString& name) const;
    const ACHAR* name() const { return m_name.c_str(); }
    Acad::ErrorStatus setName(const ACHAR* name);
    bool isDependent() const { return false; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    AcDbSymbolTableRecord() = default;

private:
    std::wstring m_name;
};

class AcDbSymbolTable : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRec = false) const;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& recordId,
                            bool getErasedRecord = false) const;
    bool has(const ACHAR* name) const;
    bool has(AcDbObjectId id) const;
    // Adds a record (which must be of the table's record class and named uniquely) to the table's database.
    // The record stays open for write: the caller closes it.
    Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
    Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record);
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    // The record ids in the order added (erased ones included).
    const std::vector<AcDbObjectId>& recordIds() const { return m_records; }
    // Used by the database when a record is added to this table: a change of the table, which must be open
    // for write.
    void appendOwnedId(AcDbObjectId id);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    AcDbSymbolTable() = default;
    // The class the records of this table must have.
    virtual AcRxClass* recordClass() const = 0;

private:
    std::vector<AcDbObjectId> m_records;
};

class AcDbSymbolTableIterator
{
public:
    AcDbSymbolTableIterator(const std::vector<AcDbObjectId>& ids, bool atBeginning, bool skipDeleted);
    virtual ~AcDbSymbolTableIterator() = default;

    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                bool openErasedRec = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

protected:
    void skip(bool forward);

    std::vector<AcDbObjectId> m_ids;
    long long m_index = 0;
    bool m_skipDeleted = true;
};

// --- blocks -----------------------------------------------------------------------------------------------

class AcDbBlockTableRecordIterator
{
public:
    AcDbBlockTableRecordIterator(const std::vector<AcDbObjectId>& ids, bool atBeginning, bool skipDeleted);

    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                bool openErasedEntity = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

private:
    void skip(bool forward);

    std::vector<AcDbObjectId> m_ids;
    long long m_index = 0;
    bool m_skipDeleted = true;
};

class AcDbBlockTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);

    AcDbBlockTableRecord() = default;

    // Adds the entity to the record's database and to its entity list; the entity stays open for write.
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* entity);
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    bool isLayout() const;
    // The layout (AcDbLayout) this record holds the entities of; null for a plain block.
    AcDbObjectId getLayoutId() const;
    Acad::ErrorStatus setLayoutId(AcDbObjectId layoutId);
    // The entity ids in the order appended (erased ones included).
    const std::vector<AcDbObjectId>& entityIds() const { return m_entities; }
    // Used by the database when an entity (appended or cloned) is owned by this record: a change of the
    // record, which must be open for write.
    void appendOwnedId(AcDbObjectId id);
    // The block's description text, filed with the record.
    Acad::ErrorStatus comments(ACHAR*& text) const; // a new[] copy, freed by the caller with delete[]
    Acad::ErrorStatus comments(const ACHAR*& text) const;
    Acad::ErrorStatus setComments(const ACHAR* text);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // A block drawn as a nested drawable draws its entities in its own coordinates.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    std::vector<AcDbObjectId> m_entities;
    AcDbObjectId m_layoutId;
    std::wstring m_comments;
};

class AcDbBlockTableIterator : public AcDbSymbolTableIterator
{
public:
    using AcDbSymbolTableIterator::AcDbSymbolTableIterator;
    using AcDbSymbolTableIterator::getRecord;
    Acad::ErrorStatus getRecord(AcDbBlockTableRecord*& record, AcDb::OpenMode mode,
                                bool openErasedRec = false) const;
};

class AcDbBlockTable : public AcDbSymbolTable
{
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTable);

    AcDbBlockTable() = default;

    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbBlockTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRec = false) const;
    using AcDbSymbolTable::newIterator;
    Acad::ErrorStatus newIterator(AcDbBlockTableIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

protected:
    AcRxClass* recordClass() const override;
};

// --- layers -----------------------------------------------------------------------------------------------

class AcDbLayerTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);

    AcDbLayerTableRecord() = default;

    Adesk::Int16 colorIndex() const;
    void setColorIndex(Adesk::Int16 index);
    bool isOff() const;
    void setIsOff(bool off);
    bool isFrozen() const;
    Acad::ErrorStatus setIsFrozen(bool frozen);
    bool isLocked() const;
    void setIsLocked(bool locked);
    bool isHidden() const { return false; }
    AcDb::LineWeight lineWeight() const;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
    const ACHAR* linetypeName() const { return m_linetype.c_str(); }
    void setLinetypeName(const ACHAR* name);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    Adesk::Int16 m_colorIndex = 7;
    bool m_off = false;
    bool m_frozen = false;
    bool m_locked = false;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
    std::wstring m_linetype = L"Continuous";
};

class AcDbLayerTableIterator : public AcDbSymbolTableIterator
{
public:
    using AcDbSymbolTableIterator::AcDbSymbolTableIterator;
    using AcDbSymbolTableIterator::getRecord;
    Acad::ErrorStatus getRecord(AcDbLayerTableRecord*& record, AcDb::OpenMode mode,
                                bool openErasedRec = false) const;
};

class AcDbLayerTable : public AcDbSymbolTable
{
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTable);

    AcDbLayerTable() = default;

    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbLayerTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRec = false) const;
    using AcDbSymbolTable::newIterator;
    Acad::ErrorStatus newIterator(AcDbLayerTableIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

protected:
    AcRxClass* recordClass() const override;
};
