// AcArray<T>: the platform's growable array with value semantics, used for every list the platform and
// the module pass around (points, vectors, ids, planes). Indexes are int as in the platform's interface.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace AcArrayDetail
{
// std::vector<bool> packs bits and hands out no bool& or bool*; an AcArray of bool stores one-byte
// slots instead, so that at(), asArrayPtr() and range-for work for it as for any other type.
struct BoolSlot
{
    bool value;
    bool operator==(const BoolSlot&) const = default;
};
static_assert(sizeof(BoolSlot) == sizeof(bool));
template <typename T> using Slot = std::conditional_t<std::is_same_v<T, bool>, BoolSlot, T>;
} // namespace AcArrayDetail

template <typename T> class AcArray
{
public:
    AcArray() = default;
    // The platform's constructor takes a physical length (reserved capacity) and a grow length; the
    // array starts empty either way.
    explicit AcArray(int physicalLength, int growLength = 8) : m_grow(growLength > 0 ? growLength : 8)
    {
        if (physicalLength > 0)
            m_items.reserve(static_cast<std::size_t>(physicalLength));
    }
    AcArray(std::initializer_list<T> items)
    {
        m_items.reserve(items.size());
        for (const T& item : items)
            m_items.push_back(wrap(item));
    }

    int length() const { return static_cast<int>(m_items.size()); }
    int logicalLength() const { return length(); }
    int physicalLength() const { return static_cast<int>(m_items.capacity()); }
    int growLength() const { return m_grow; }
    bool isEmpty() const { return m_items.empty(); }
    bool isValid(int i) const { return i >= 0 && i < length(); }

    T& at(int i)
    {
        assert(isValid(i));
        return asArrayPtr()[i];
    }
    const T& at(int i) const
    {
        assert(isValid(i));
        return asArrayPtr()[i];
    }
    T& operator[](int i) { return at(i); }
    const T& operator[](int i) const { return at(i); }
    T& first() { return at(0); }
    const T& first() const { return at(0); }
    T& last() { return at(length() - 1); }
    const T& last() const { return at(length() - 1); }

    // Appends and answers the index of the new item.
    int append(const T& value)
    {
        m_items.push_back(wrap(value));
        return length() - 1;
    }
    AcArray& append(const AcArray& other)
    {
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return *this;
    }
    // Inserts before index i; i == length() appends.
    AcArray& insertAt(int i, const T& value)
    {
        assert(i >= 0 && i <= length());
        m_items.insert(m_items.begin() + i, wrap(value));
        return *this;
    }
    AcArray& removeAt(int i)
    {
        assert(isValid(i));
        m_items.erase(m_items.begin() + i);
        return *this;
    }
    // Removes the items startIndex..endIndex, both included.
    AcArray& removeSubArray(int startIndex, int endIndex)
    {
        assert(isValid(startIndex) && isValid(endIndex) && startIndex <= endIndex);
        m_items.erase(m_items.begin() + startIndex, m_items.begin() + endIndex + 1);
        return *this;
    }
    AcArray& removeFirst() { return removeAt(0); }
    AcArray& removeLast() { return removeAt(length() - 1); }
    AcArray& removeAll()
    {
        m_items.clear();
        return *this;
    }
    // Removes the first item equal to value; answers whether one was found.
    bool remove(const T& value, int start = 0)
    {
        int found = -1;
        if (!find(value, found, start))
            return false;
        removeAt(found);
        return true;
    }

    bool contains(const T& value, int start = 0) const { return findIndex(value, start) >= 0; }
    bool find(const T& value, int& foundAt, int start = 0) const
    {
        const int i = findIndex(value, start);
        if (i < 0)
            return false;
        foundAt = i;
        return true;
    }
    int find(const T& value) const { return findIndex(value, 0); }

    // New items are value-initialised; a shorter length drops the tail.
    AcArray& setLogicalLength(int n)
    {
        m_items.resize(static_cast<std::size_t>(std::max(n, 0)));
        return *this;
    }
    // Reserves room; a physical length below the logical length truncates as on the platform.
    AcArray& setPhysicalLength(int n)
    {
        n = std::max(n, 0);
        if (n < length())
            m_items.resize(static_cast<std::size_t>(n));
        m_items.reserve(static_cast<std::size_t>(n));
        if (n < physicalLength())
            m_items.shrink_to_fit();
        return *this;
    }
    AcArray& setGrowLength(int n)
    {
        if (n > 0)
            m_grow = n;
        return *this;
    }
    AcArray& setAll(const T& value)
    {
        std::fill(m_items.begin(), m_items.end(), wrap(value));
        return *this;
    }
    AcArray& reverse()
    {
        std::reverse(m_items.begin(), m_items.end());
        return *this;
    }
    AcArray& swap(int i, int j)
    {
        assert(isValid(i) && isValid(j));
        std::swap(at(i), at(j));
        return *this;
    }

    T* asArrayPtr() { return reinterpret_cast<T*>(m_items.data()); }
    const T* asArrayPtr() const { return reinterpret_cast<const T*>(m_items.data()); }

    bool operator==(const AcArray& other) const { return m_items == other.m_items; }
    bool operator!=(const AcArray& other) const { return !(*this == other); }

    // Range-for support.
    T* begin() { return asArrayPtr(); }
    T* end() { return asArrayPtr() + length(); }
    const T* begin() const { return asArrayPtr(); }
    const T* end() const { return asArrayPtr() + length(); }

private:
    int findIndex(const T& value, int start) const
    {
        for (int i = std::max(start, 0); i < length(); ++i)
            if (at(i) == value)
                return i;
        return -1;
    }

    using Slot = AcArrayDetail::Slot<T>;
    // Copies a value into its slot (a plain copy for every type but bool).
    static Slot wrap(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return Slot{value};
        else
            return value;
    }

    std::vector<Slot> m_items;
    int m_grow = 8;
};
