// Dictionaries: entries, ownership and filing.
#include "db/AcDbDictionary.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbStub.h"
#include "db/DbText.h"
#include "rx/AcRxClass.h"

// Keeps a map from text keys to object ids and turns lookups, changes, erasure and filing into
// operations on that map. Erasing an owned object leaves its entry in the map, so lookups by key,
// counting and iteration skip erased ids, while removal, renaming and the search by id still see
// them. Changes need the dictionary open for write, and setAt also needs it to be in a database.
// The iterator walks its own copy of the live entries.
ACRX_CONS_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, L"DICTIONARY")

bool AcDbDictionary::KeyLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    // This ordering also decides which keys are equal: two spellings of which neither sorts before
    // the other share one entry, so "Standard" and "STANDARD" cannot both exist.
    return DbText::LessNoCase(a, b);
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObjectId& entryId) const
{
    assertReadEnabled();
    entryId = AcDbObjectId::kNull;
    if (entryName == nullptr)
        return Acad::eInvalidKey;
    auto it = m_entries.find(entryName);
    if (it == m_entries.end() || it->second.isErased())
        return Acad::eKeyNotFound;
    entryId = it->second;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObject*& entryObj,
                                        AcDb::OpenMode mode) const
{
    entryObj = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(entryName, id);
    return es != Acad::eOk ? es : acdbOpenAcDbObject(entryObj, id, mode);
}

// A linear scan in key order, as the map is indexed by key only. Erased objects are found too, and
// an object filed under two keys gives the first.
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId objId, AcString& name) const
{
    assertReadEnabled();
    for (const auto& [key, id] : m_entries)
    {
        if (id == objId)
        {
            name = AcString(key);
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

bool AcDbDictionary::has(const ACHAR* entryName) const
{
    AcDbObjectId id;
    return getAt(entryName, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId objId) const
{
    AcString name;
    // The erased test is needed here because nameAt does not make it.
    return !objId.isErased() && nameAt(objId, name) == Acad::eOk;
}

Adesk::UInt32 AcDbDictionary::numEntries() const
{
    assertReadEnabled();
    Adesk::UInt32 count = 0;
    for (const auto& entry : m_entries)
        count += entry.second.isErased() ? 0 : 1;
    return count;
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId)
{
    retObjId = AcDbObjectId::kNull;
    if (srchKey == nullptr || srchKey[0] == 0)
        return Acad::eInvalidKey;
    if (newValue == nullptr)
        return Acad::eNullPtr;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    AcDbDatabase* db = database();
    if (db == nullptr)
        return Acad::eNotInDatabase;
    assertWriteEnabled();
    // A null id means the object is in no database yet, so it joins this one first; the map needs
    // an id to store.
    if (newValue->objectId().isNull())
    {
        Acad::ErrorStatus es = db->addAcDbObject(newValue);
        if (es != Acad::eOk)
            return es;
    }
    else if (newValue->database() != db)
    {
        return Acad::eInvalidInput; // an object of another database
    }
    auto it = m_entries.find(srchKey);
    if (it != m_entries.end() && it->second != newValue->objectId())
    {
        AcDbObject* old = nullptr;
        if (acdbOpenAcDbObject(old, it->second, AcDb::kForWrite) == Acad::eOk)
        {
            old->erase();
            old->close();
        }
        // Dropping the entry, not just overwriting its id, lets the new key's spelling take
        // effect. When the same object is set again this branch is skipped and the old spelling
        // stays.
        m_entries.erase(it);
    }
    m_entries[srchKey] = newValue->objectId();
    newValue->setOwnerId(objectId());
    retObjId = newValue->objectId();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key)
{
    AcDbObjectId id;
    return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId)
{
    returnId = AcDbObjectId::kNull;
    if (key == nullptr)
        return Acad::eInvalidKey;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return Acad::eKeyNotFound;
    assertWriteEnabled();
    returnId = it->second;
    m_entries.erase(it);
    // Reaches the object through its stub without opening it, so ownership is cleared whatever its
    // open state. An id that is not valid or has no object in memory is skipped.
    if (AcDbObject* removed = returnId.isValid() ? returnId.stub()->m_object : nullptr)
        removed->setOwnerId(AcDbObjectId::kNull);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId objId)
{
    AcString name;
    if (nameAt(objId, name) != Acad::eOk)
        return Acad::eKeyNotFound;
    return remove(name.kwszPtr());
}

Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName)
{
    if (oldName == nullptr || newName == nullptr || newName[0] == 0)
        return Acad::eInvalidKey;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    auto it = m_entries.find(oldName);
    if (it == m_entries.end())
        return Acad::eKeyNotFound;
    // A change of case alone finds the entry itself under the new name, so renaming "Standard" to
    // "STANDARD" must not count as a duplicate.
    if (m_entries.count(newName) != 0 && !DbText::EqualNoCase(oldName, newName))
        return Acad::eDuplicateKey;
    assertWriteEnabled();
    // The id is copied before the erase makes the iterator unusable. A map key cannot be changed
    // in place, hence erase and insert.
    AcDbObjectId id = it->second;
    m_entries.erase(it);
    m_entries[newName] = id;
    return Acad::eOk;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const
{
    assertReadEnabled();
    return new AcDbDictionaryIterator(m_entries);
}

// Erasing a dictionary erases what it owns.
Acad::ErrorStatus AcDbDictionary::subErase(Adesk::Boolean erasing)
{
    for (const auto& entry : m_entries)
    {
        AcDbObject* child = nullptr;
        // The last argument lets erased objects be opened, without which unerasing (erasing false)
        // could not reach the children. Entries stay in the map for the same reason.
        if (acdbOpenAcDbObject(child, entry.second, AcDb::kForWrite, true) == Acad::eOk)
        {
            child->erase(erasing);
            child->close();
        }
    }
    return AcDbObject::subErase(erasing);
}

// Entry count, then per entry the key and the owned object's id; a file filer leaves out erased entries.
Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    const bool dropErased = filer->filerType() == AcDb::kFileFiler;
    Adesk::Int32 count = 0;
    // Must filter exactly as the writing loop does, since the reader trusts this count. With three
    // entries, one erased, a file filer gets 2 and two pairs; other filers get 3 and three pairs.
    for (const auto& entry : m_entries)
        count += (dropErased && entry.second.isErased()) ? 0 : 1;
    filer->writeInt32(count);
    for (const auto& [key, id] : m_entries)
    {
        if (dropErased && id.isErased())
            continue;
        filer->writeString(AcString(key));
        filer->writeHardOwnershipId(id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    m_entries.clear();
    Adesk::Int32 count = 0;
    filer->readInt32(&count);
    // The status check ends the loop at the first failed read, so a count larger than the data
    // does not run on.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcString key;
        AcDbHardOwnershipId id;
        filer->readString(key);
        filer->readHardOwnershipId(&id);
        // A pair with an empty key or null id is read but not kept, so the map may end up smaller
        // than the count.
        if (filer->filerStatus() == Acad::eOk && !key.isEmpty() && !id.isNull())
            m_entries[key.str()] = id;
    }
    return filer->filerStatus();
}

// --- iterator ---------------------------------------------------------------------------------------------

AcDbDictionaryIterator::AcDbDictionaryIterator(const AcDbDictionary::EntryMap& entries)
{
    // Erased entries are filtered only now; an object erased later is still visited, and changes
    // to the dictionary do not disturb the walk.
    for (const auto& entry : entries)
    {
        if (!entry.second.isErased())
            m_entries.emplace_back(entry.first, entry.second);
    }
}

const ACHAR* AcDbDictionaryIterator::name() const
{
    return done() ? nullptr : m_entries[m_index].first.c_str();
}

AcDbObjectId AcDbDictionaryIterator::objectId() const
{
    return done() ? AcDbObjectId::kNull : m_entries[m_index].second;
}

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& obj, AcDb::OpenMode mode)
{
    obj = nullptr;
    if (done())
        return Acad::eInvalidIndex;
    return acdbOpenAcDbObject(obj, m_entries[m_index].second, mode);
}

bool AcDbDictionaryIterator::next()
{
    // The walk starts on the first entry, so next is called after using an entry. With two entries
    // it returns true, then false, and the index stays at 2.
    if (!done())
        ++m_index;
    return !done();
}
