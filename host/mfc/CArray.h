// CArray<TYPE, ARG_TYPE> and the typed arrays built on it (CStringArray, CDWordArray, CUIntArray,
// CPtrArray, CWordArray, CByteArray): MFC's growable arrays over std::vector. Sizes and indices are INT_PTR.
// Unlike MFC the arrays are copyable (a deep copy, the same as Copy).
#pragma once

#include "mfc/CString.h"
#include "win/WinTypes.h"

#include <algorithm>
#include <cassert>
#include <vector>

template <typename TYPE, typename ARG_TYPE = const TYPE&> class CArray
{
public:
    CArray() = default;

    // Size.
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // New elements are value-initialised (0 for numbers, empty texts); a negative size empties the array.
    // The growth step is accepted for compatibility; std::vector chooses its own.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        (void)growBy;
        m_items.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0);
    }
    void FreeExtra() { m_items.shrink_to_fit(); }
    void RemoveAll() { m_items.clear(); }

    // Element access. An index out of range is a programming error (asserted).
    const TYPE& GetAt(INT_PTR index) const { return m_items[Checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_items[Checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_items[Checked(index)] = element; }
    TYPE& ElementAt(INT_PTR index) { return m_items[Checked(index)]; }
    const TYPE& ElementAt(INT_PTR index) const { return m_items[Checked(index)]; }
    const TYPE* GetData() const { return m_items.data(); }
    TYPE* GetData() { return m_items.data(); }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }

    // Growing: SetAtGrow extends the array to hold index.
    void SetAtGrow(INT_PTR index, ARG_TYPE element)
    {
        assert(index >= 0);
        if (index < 0)
            return;
        const TYPE copy = element; // element may live in this array
        if (index >= GetSize())
            SetSize(index + 1);
        m_items[static_cast<std::size_t>(index)] = copy;
    }
    INT_PTR Add(ARG_TYPE element)
    {
        m_items.push_back(element);
        return GetSize() - 1;
    }
    // Appends the other array's elements; answers the index of the first one appended.
    INT_PTR Append(const CArray& other)
    {
        const INT_PTR first = GetSize();
        if (&other == this)
        {
            const std::vector<TYPE> copy = m_items;
            m_items.insert(m_items.end(), copy.begin(), copy.end());
            return first;
        }
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }
    void Copy(const CArray& other)
    {
        if (&other != this)
            m_items = other.m_items;
    }
    // Inserts count copies at index; an index past the end grows the array to it first, as MFC does.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1)
    {
        assert(index >= 0 && count >= 0);
        if (index < 0 || count <= 0)
            return;
        const TYPE copy = element;
        if (index > GetSize())
            SetSize(index);
        m_items.insert(m_items.begin() + index, static_cast<std::size_t>(count), copy);
    }
    void InsertAt(INT_PTR start, const CArray* other)
    {
        assert(other && start >= 0);
        if (!other || start < 0 || other->IsEmpty())
            return;
        const std::vector<TYPE> copy = other->m_items;
        if (start > GetSize())
            SetSize(start);
        m_items.insert(m_items.begin() + start, copy.begin(), copy.end());
    }
    // Removes count elements from index; a range past the end is cut (asserted, as in MFC).
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        assert(index >= 0 && count >= 0 && index + count <= GetSize());
        if (index < 0 || count <= 0 || index >= GetSize())
            return;
        const INT_PTR last = std::min(GetSize(), index + count);
        m_items.erase(m_items.begin() + index, m_items.begin() + last);
    }

    // Range-for support (not MFC's, but handy and harmless).
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    friend bool operator==(const CArray& a, const CArray& b) { return a.m_items == b.m_items; }

private:
    std::size_t Checked(INT_PTR index) const
    {
        assert(index >= 0 && index < GetSize());
        return static_cast<std::size_t>(index);
    }

    std::vector<TYPE> m_items;
};

class CStringArray : public CArray<CString, const CString&>
{
};

class CDWordArray : public CArray<DWORD, DWORD>
{
};

class CUIntArray : public CArray<UINT, UINT>
{
};

class CWordArray : public CArray<WORD, WORD>
{
};

class CByteArray : public CArray<BYTE, BYTE>
{
};

class CPtrArray : public CArray<void*, void*>
{
};
