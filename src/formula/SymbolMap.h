// SymbolMap: a part's map from symbol name (exact, case-sensitive) to Symbol, against which every formula of
// the part is evaluated. It offers the platform map's interface (SetAt, Lookup, POSITION iteration) with a
// fixed iteration order, the order in which names were first added, because maps are filed by iterating
// them; and Find, a look-up without a copy, for the evaluator's hot path.
#pragma once

#include "formula/Symbol.h"
#include "mfc/CMap.h"

#include <list>
#include <unordered_map>

class SymbolMap
{
public:
    struct Entry
    {
        CString first; // the name
        Symbol second; // its symbol
    };

    SymbolMap() = default;
    SymbolMap(const SymbolMap& other) : m_entries(other.m_entries) { Reindex(); }
    SymbolMap& operator=(const SymbolMap& other)
    {
        if (this != &other)
        {
            m_entries = other.m_entries;
            Reindex();
        }
        return *this;
    }
    // Moving a list keeps its nodes, so the index stays valid.
    SymbolMap(SymbolMap&&) noexcept = default;
    SymbolMap& operator=(SymbolMap&&) noexcept = default;

    // The symbol of that name, or null.
    const Symbol* Find(const CString& name) const
    {
        const auto it = m_index.find(name);
        return it == m_index.end() ? nullptr : &it->second->second;
    }
    bool Contains(const CString& name) const { return m_index.count(name) != 0; }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_entries.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_entries.empty(); }
    bool Lookup(LPCTSTR name, Symbol& symbol) const
    {
        const Symbol* found = Find(name);
        if (found)
            symbol = *found;
        return found != nullptr;
    }
    // The symbol of that name, added (empty, at the end of the order) when absent.
    Symbol& operator[](const CString& name)
    {
        const auto it = m_index.find(name);
        if (it != m_index.end())
            return it->second->second;
        m_entries.push_back(Entry{name, Symbol()});
        const auto last = std::prev(m_entries.end());
        m_index.emplace(name, last);
        return last->second;
    }
    void SetAt(const CString& name, const Symbol& symbol)
    {
        Symbol copy(symbol); // symbol may live in this map
        (*this)[name] = std::move(copy);
    }
    BOOL RemoveKey(const CString& name)
    {
        const auto it = m_index.find(name);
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

    // Iteration in insertion order: pos = GetStartPosition(); while (pos) GetNextAssoc(pos, name, symbol);
    POSITION GetStartPosition() const { return m_entries.empty() ? nullptr : ToPosition(m_entries.begin()); }
    void GetNextAssoc(POSITION& pos, CString& name, Symbol& symbol) const
    {
        if (!pos)
            return;
        const Entry& entry = *reinterpret_cast<const Entry*>(pos);
        const auto it = m_index.find(entry.first);
        name = entry.first;
        symbol = entry.second;
        const auto next = std::next(std::list<Entry>::const_iterator(it->second));
        pos = next == m_entries.end() ? nullptr : ToPosition(next);
    }

    // Range iteration in insertion order (entries have .first and .second).
    std::list<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::list<Entry>::const_iterator end() const { return m_entries.end(); }

    friend bool operator==(const SymbolMap& a, const SymbolMap& b)
    {
        if (a.m_entries.size() != b.m_entries.size())
            return false;
        auto ib = b.m_entries.begin();
        for (const Entry& e : a.m_entries)
        {
            if (!(e.first == ib->first) || !(e.second == ib->second))
                return false;
            ++ib;
        }
        return true;
    }

private:
    static POSITION ToPosition(std::list<Entry>::const_iterator it)
    {
        return reinterpret_cast<POSITION>(const_cast<Entry*>(&*it));
    }
    void Reindex()
    {
        m_index.clear();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            m_index.emplace(it->first, it);
    }

    std::list<Entry> m_entries;
    std::unordered_map<CString, std::list<Entry>::iterator> m_index;
};
