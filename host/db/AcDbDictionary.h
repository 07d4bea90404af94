// AcDbDictionary: a database object that owns other objects under text keys. Keys are unique ignoring
// case and keep the spelling they were added with; iteration runs in key order (ignoring case), which is
// also the filed order.
#pragma once

#include "db/AcDbObject.h"
#include "rx/AcString.h"

#include <map>
#include <string>

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbDictionary);

    AcDbDictionary() = default;

    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& entryId) const;
    Acad::ErrorStatus nameAt(AcDbObjectId objId, AcString& name) const;
    bool has(const ACHAR* entryName) const;
    bool has(AcDbObjectId objId) const;
    Adesk::UInt32 numEntries() const;

    // Adds (or replaces: the replaced object is erased) the entry. An object not yet in a database is
    // added to the dictionary's database and stays open for write: the caller closes it.
    Acad::ErrorStatus setAt(const ACHAR* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId);
    // Removes the entry; the object is kept (not erased) and no longer owned.
    Acad::ErrorStatus remove(const ACHAR* key);
    Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
    Acad::ErrorStatus remove(AcDbObjectId objId);
    Acad::ErrorStatus setName(const ACHAR* oldName, const ACHAR* newName);

    AcDbDictionaryIterator* newIterator() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    struct KeyLess
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    using EntryMap = std::map<std::wstring, AcDbObjectId, KeyLess>;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    EntryMap m_entries;
};

class AcDbDictionaryIterator
{
public:
    explicit AcDbDictionaryIterator(const AcDbDictionary::EntryMap& entries);

    const ACHAR* name() const;
    AcDbObjectId objectId() const;
    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode);
    bool done() const { return m_index >= m_entries.size(); }
    bool next();

private:
    std::vector<std::pair<std::wstring, AcDbObjectId>> m_entries;
    size_t m_index = 0;
};
