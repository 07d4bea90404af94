// CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>: MFC's map with POSITION iteration, and the typed maps built on it.
// Iteration order is fixed: the order in which keys were first added (a key set again keeps its place; a key
// removed and added again goes to the end). Maps are filed by iterating them, so this order is part of the
// file format and never depends on hashing or addresses. Unlike MFC the maps are copyable (order kept).
#pragma once

#include "mfc/CString.h"
#include "win/WinTypes.h"

#include <cassert>
#include <list>
#include <map>

// An iteration position: an opaque pointer to the next entry, null at the end.
struct __POSITION
{
};
using POSITION = __POSITION*;

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE> class CMap
{
    struct Entry
    {
        KEY key;
        VALUE value;
    };
    using Entries = std::list<Entry>;

public:
    CMap() = default;
    CMap(const CMap& other) : m_entries(other.m_entries) { Reindex(); }
    CMap& operator=(const CMap& other)
    {
        if (this != &other)
        {
            m_entries = other.m_entries;
            Reindex();
        }
        return *this;
    }
    // Moving a std::list keeps its nodes, so the index stays valid.
    CMap(CMap&& other) noexcept = default;
    CMap& operator=(CMap&& other) noexcept = default;

    // The platform sizes its hash table here; the order-keeping map needs none.
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE)
    {
        (void)hashSize;
        (void)allocNow;
    }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_entries.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_entries.empty(); }

    bool Lookup(ARG_KEY key, VALUE& value) const
    {
        const auto it = m_index.find(KEY(key));
        if (it == m_index.end())
            return false;
        value = it->second->value;
        return true;
    }
    // The value of key, added (value-initialised, at the end of the order) when absent.
    VALUE& operator[](ARG_KEY key)
    {
        KEY k(key);
        const auto it = m_index.find(k);
        if (it != m_index.end())
            return it->second->value;
        m_entries.push_back(Entry{k, VALUE()});
        const auto last = std::prev(m_entries.end());
        m_index.emplace(std::move(k), last);
        return last->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value)
    {
        VALUE copy(value); // value may live in this map
        (*this)[key] = std::move(copy);
    }
    BOOL RemoveKey(ARG_KEY key)
    {
        const auto it = m_index.find(KEY(key));
        if (it == m_index.end())
            return FALSE;
        m_entries.erase(it->second);
        m_index.erase(it);
        return TRUE;
    }
    void RemoveAll()
    {
        m_index.clear();
        m_entries.clear();
    }

    // Iteration: pos = GetStartPosition(); while (pos) GetNextAssoc(pos, key, value);
    // The current entry may be removed after GetNextAssoc has moved past it.
    POSITION GetStartPosition() const { return m_entries.empty() ? nullptr : ToPosition(m_entries.begin()); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        assert(pos);
        if (!pos)
            return;
        const Entry& entry = *reinterpret_cast<const Entry*>(pos);
        auto it = m_index.find(entry.key);
        assert(it != m_index.end());
        key = entry.key;
        value = entry.value;
        auto next = std::next(typename Entries::const_iterator(it->second));
        pos = next == m_entries.end() ? nullptr : ToPosition(next);
    }

    // The keys in iteration order compared with their values (for tests and equality of filed maps).
    friend bool operator==(const CMap& a, const CMap& b)
    {
        if (a.m_entries.size() != b.m_entries.size())
            return false;
        auto ib = b.m_entries.begin();
        for (const Entry& e : a.m_entries)
        {
            if (!(e.key == ib->key) || !(e.value == ib->value))
                return false;
            ++ib;
        }
        return true;
    }

private:
    static POSITION ToPosition(typename Entries::const_iterator it)
    {
        return reinterpret_cast<POSITION>(const_cast<Entry*>(&*it));
    }
    void Reindex()
    {
        m_index.clear();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            m_index.emplace(it->key, it);
    }

    Entries m_entries;
    std::map<KEY, typename Entries::iterator> m_index;
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR>
{
};

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*>
{
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
};
