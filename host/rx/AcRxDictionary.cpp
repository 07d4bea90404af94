// The run time's dictionary of named objects.
#include "rx/AcRxDictionary.h"

#include "rx/AcRxClass.h"

#include <algorithm>
#include <cwctype>
#include <utility>

// Stores entries in a vector whose index is the entry's id, with a map from folded key to id for
// lookups by name. Removal only marks a slot unused, so the other ids stay valid and the vector
// never shrinks. Key-based calls fold the key first, then reach the slot through the map;
// iterators work on a copy taken when they are made.
ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

AcRxDictionary::AcRxDictionary(bool deletesObjects, bool caseSensitive)
    : m_deletesObjects(deletesObjects), m_caseSensitive(caseSensitive)
{
}

// When the dictionary owns its objects, one object must not be stored under two keys, or it would
// be deleted twice here.
AcRxDictionary::~AcRxDictionary()
{
    if (!m_deletesObjects)
        return;
    for (Entry& entry : m_entries)
    {
        if (entry.used)
            delete entry.object;
    }
}

// In a case-insensitive dictionary "Line" and "LINE" both fold to "LINE". The key must not be
// null; callers check that first.
std::wstring AcRxDictionary::Fold(const ACHAR* key) const
{
    std::wstring folded(key);
    if (!m_caseSensitive)
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return folded;
}

// The result points into m_entries, so it must not be kept across an atPut, which may reallocate
// the vector.
const AcRxDictionary::Entry* AcRxDictionary::Find(const ACHAR* key) const
{
    if (key == nullptr)
        return nullptr;
    auto it = m_byKey.find(Fold(key));
    return it == m_byKey.end() ? nullptr : &m_entries[it->second];
}

AcRxObject* AcRxDictionary::at(const ACHAR* key) const
{
    const Entry* entry = Find(key);
    return entry ? entry->object : nullptr;
}

AcRxObject* AcRxDictionary::at(Adesk::UInt32 id) const
{
    return has(id) ? m_entries[id].object : nullptr;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object)
{
    Adesk::UInt32 id = kNoId;
    return atPut(key, object, id);
}

// A null answer can mean a refused key, a new entry or a replaced null object; retId is kNoId only
// for the refusal. Putting A, B, then A again gives ids 0, 1, 0, and the entry keeps the spelling
// of its first put.
AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object, Adesk::UInt32& retId)
{
    retId = kNoId;
    if (key == nullptr || key[0] == 0)
        return nullptr;
    std::wstring folded = Fold(key);
    auto it = m_byKey.find(folded);
    if (it != m_byKey.end())
    {
        retId = it->second;
        return std::exchange(m_entries[it->second].object, object);
    }
    retId = static_cast<Adesk::UInt32>(m_entries.size());
    m_entries.push_back(Entry{key, object, true});
    m_byKey.emplace(std::move(folded), retId);
    return nullptr;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key)
{
    return remove(idAt(key));
}

AcRxObject* AcRxDictionary::remove(Adesk::UInt32 id)
{
    if (!has(id))
        return nullptr;
    Entry& entry = m_entries[id];
    // The map entry goes first because finding it needs the stored key, which is cleared below.
    m_byKey.erase(Fold(entry.key.c_str()));
    entry.used = false;
    entry.key.clear();
    return std::exchange(entry.object, nullptr);
}

// The entry keeps its id and object. A new key that folds to one already present is refused,
// including the entry's own: without case sensitivity, "abc" cannot become "ABC".
bool AcRxDictionary::resetKey(const ACHAR* oldKey, const ACHAR* newKey)
{
    Adesk::UInt32 id = idAt(oldKey);
    if (id == kNoId || newKey == nullptr || newKey[0] == 0 || has(newKey))
        return false;
    m_byKey.erase(Fold(oldKey));
    m_entries[id].key = newKey;
    m_byKey.emplace(Fold(newKey), id);
    return true;
}

bool AcRxDictionary::has(const ACHAR* key) const
{
    return Find(key) != nullptr;
}

// The range check also rejects kNoId, so the result of a failed idAt can be passed straight in.
bool AcRxDictionary::has(Adesk::UInt32 id) const
{
    return id < m_entries.size() && m_entries[id].used;
}

Adesk::UInt32 AcRxDictionary::idAt(const ACHAR* key) const
{
    if (key == nullptr)
        return kNoId;
    auto it = m_byKey.find(Fold(key));
    return it == m_byKey.end() ? kNoId : it->second;
}

const ACHAR* AcRxDictionary::keyAt(Adesk::UInt32 id) const
{
    return has(id) ? m_entries[id].key.c_str() : nullptr;
}

AcRxDictionaryIterator* AcRxDictionary::newIterator(AcRx::DictIterType type) const
{
    std::vector<Adesk::UInt32> ids;
    if (type == AcRx::kDictSorted)
    {
        // The map is ordered by folded key, so walking it gives the sorted order without a
        // separate sort.
        for (const auto& [folded, id] : m_byKey)
            ids.push_back(id);
    }
    else
    {
        for (Adesk::UInt32 id = 0; id < m_entries.size(); ++id)
        {
            if (m_entries[id].used)
                ids.push_back(id);
        }
    }
    std::vector<std::pair<std::wstring, AcRxObject*>> entries;
    for (Adesk::UInt32 id : ids)
        entries.emplace_back(m_entries[id].key, m_entries[id].object);
    return new AcRxDictionaryIterator(std::move(entries), std::move(ids));
}

AcRxDictionaryIterator::AcRxDictionaryIterator(std::vector<std::pair<std::wstring, AcRxObject*>> entries,
                                               std::vector<Adesk::UInt32> ids)
    : m_entries(std::move(entries)), m_ids(std::move(ids))
{
}

// A new iterator already stands on its first entry, so read before calling this. The answer tells
// whether an entry remains after the step.
bool AcRxDictionaryIterator::next()
{
    if (!done())
        ++m_pos;
    return !done();
}

const ACHAR* AcRxDictionaryIterator::key() const
{
    return done() ? nullptr : m_entries[m_pos].first.c_str();
}

AcRxObject* AcRxDictionaryIterator::object() const
{
    return done() ? nullptr : m_entries[m_pos].second;
}

Adesk::UInt32 AcRxDictionaryIterator::id() const
{
    return done() ? AcRxDictionary::kNoId : m_ids[m_pos];
}
