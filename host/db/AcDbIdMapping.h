// AcDbIdMapping: the record a deep clone keeps of which object was cloned into which (source id -> clone
// id), so that references between cloned objects can be moved to the clones.
#pragma once

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

#include <map>

class AcDbDatabase;

namespace AcDb
{
enum DeepCloneType
{
    kDcCopy = 0,
    kDcExplode = 1,
    kDcBlock = 2,
    kDcXrefBind = 3,
    kDcSymTableMerge = 4,
    kDcInsert = 6,
    kDcWblock = 7,
    kDcObjects = 8,
    kDcXrefInsert = 9,
    kDcInsertCopy = 10,
    kDcWblkObjects = 11,
};
} // namespace AcDb

class AcDbIdPair
{
public:
    AcDbIdPair() = default;
    AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false,
               bool isOwnerXlated = true)
        : m_key(key), m_value(value), m_isCloned(isCloned), m_isPrimary(isPrimary),
          m_isOwnerXlated(isOwnerXlated)
    {
    }

    AcDbObjectId key() const { return m_key; }
    AcDbObjectId value() const { return m_value; }
    bool isCloned() const { return m_isCloned; }
    bool isPrimary() const { return m_isPrimary; }
    bool isOwnerXlated() const { return m_isOwnerXlated; }
    void setKey(AcDbObjectId key) { m_key = key; }
    void setValue(AcDbObjectId value) { m_value = value; }
    void setIsCloned(bool isCloned) { m_isCloned = isCloned; }
    void setIsPrimary(bool isPrimary) { m_isPrimary = isPrimary; }
    void setIsOwnerXlated(bool isOwnerXlated) { m_isOwnerXlated = isOwnerXlated; }

private:
    AcDbObjectId m_key;
    AcDbObjectId m_value;
    bool m_isCloned = false;
    bool m_isPrimary = false;
    bool m_isOwnerXlated = true;
};

class AcDbIdMapping
{
public:
    AcDbIdMapping() = default;

    Acad::ErrorStatus assign(const AcDbIdPair& pair);
    // Fills the pair's value (and flags) for its key; false when the key was not cloned.
    bool compute(AcDbIdPair& pair) const;
    bool del(AcDbObjectId key);
    Acad::ErrorStatus destDb(AcDbDatabase*& db) const;
    Acad::ErrorStatus setDestDb(AcDbDatabase* db);
    Acad::ErrorStatus origDb(AcDbDatabase*& db) const;
    AcDb::DeepCloneType deepCloneContext() const { return m_context; }
    void setDeepCloneContext(AcDb::DeepCloneType context) { m_context = context; }

private:
    std::map<AcDbObjectId, AcDbIdPair> m_pairs;
    AcDbDatabase* m_destDb = nullptr;
    AcDbDatabase* m_origDb = nullptr;
    AcDb::DeepCloneType m_context = AcDb::kDcCopy;
};
