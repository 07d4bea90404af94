// AcRxDictionary: the run time's dictionary of named objects (the system registry, the service dictionary),
// with its iterator, and acrxSysRegistry, the root dictionary of the host.
//
// Rules of this platform:
// - Keys are compared exactly (case-sensitive) unless the dictionary was made case-insensitive.
// - Every entry also has a numeric id, fixed while the entry lives; ids of removed entries are not reused.
// - atPut of an existing key replaces the object and answers the previous one; remove answers the removed
//   object. The caller owns what it gets back. A dictionary that deletes its objects deletes the ones it
//   still holds when it is destroyed.
// - Iteration is by key (kDictSorted) or in the order the entries were put (kDictCollated).
#pragma once

#include "rx/AcRx.h"
#include "rx/AcRxObject.h"

#include <map>
#include <string>
#include <vector>

class AcRxDictionaryIterator;

class AcRxDictionary : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcRxDictionary);

    explicit AcRxDictionary(bool deletesObjects = false, bool caseSensitive = true);
    ~AcRxDictionary() override;
    AcRxDictionary(const AcRxDictionary&) = delete;
    AcRxDictionary& operator=(const AcRxDictionary&) = delete;

    AcRxObject* at(const ACHAR* key) const;
    AcRxObject* at(Adesk::UInt32 id) const;
    AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
    AcRxObject* atPut(const ACHAR* key, AcRxObject* object, Adesk::UInt32& retId);
    AcRxObject* remove(const ACHAR* key);
    AcRxObject* remove(Adesk::UInt32 id);
    bool resetKey(const ACHAR* oldKey, const ACHAR* newKey);
    bool has(const ACHAR* key) const;
    bool has(Adesk::UInt32 id) const;
    // The id of key; kNoId when absent.
    Adesk::UInt32 idAt(const ACHAR* key) const;
    // The key of id; null when absent.
    const ACHAR* keyAt(Adesk::UInt32 id) const;
    Adesk::UInt32 numEntries() const { return static_cast<Adesk::UInt32>(m_byKey.size()); }
    bool deletesObjects() const { return m_deletesObjects; }
    bool isCaseSensitive() const { return m_caseSensitive; }
    // A new iterator over the entries as they are now; the caller deletes it.
    AcRxDictionaryIterator* newIterator(AcRx::DictIterType type = AcRx::kDictSorted) const;

    static constexpr Adesk::UInt32 kNoId = 0xFFFFFFFFu;

private:
    struct Entry
    {
        std::wstring key;
        AcRxObject* object = nullptr;
        bool used = false;
    };
    std::wstring Fold(const ACHAR* key) const;
    const Entry* Find(const ACHAR* key) const;

    std::vector<Entry> m_entries;                  // by id
    std::map<std::wstring, Adesk::UInt32> m_byKey; // folded key -> id
    bool m_deletesObjects = false;
    bool m_caseSensitive = true;
};

class AcRxDictionaryIterator
{
public:
    AcRxDictionaryIterator(std::vector<std::pair<std::wstring, AcRxObject*>> entries,
                           std::vector<Adesk::UInt32> ids);
    bool done() const { return m_pos >= m_entries.size(); }
    bool next();
    const ACHAR* key() const;
    AcRxObject* object() const;
    Adesk::UInt32 id() const;

private:
    std::vector<std::pair<std::wstring, AcRxObject*>> m_entries;
    std::vector<Adesk::UInt32> m_ids;
    std::size_t m_pos = 0;
};

// The host's root dictionary. It holds, under these keys, the objects other parts of the run time find
// it by; it lives as long as the process.
AcRxDictionary* acrxSysRegistry();
#define ACRX_DYNAMIC_LINKER L"DynamicLinker"
#define ACRX_SERVICE_DICTIONARY L"ServiceDictionary"
#define ACRX_EVENT_OBJ L"AcRxEvent"
#define ACED_EDITOR_OBJ L"AcEditor"
