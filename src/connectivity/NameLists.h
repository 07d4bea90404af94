// IsOneOfNames: whether a library, part or tap name is one of a fixed list of catalogue names. Catalogue
// names are compared exactly (case-sensitive), as everywhere in the connection code.
#pragma once

#include "mfc/CString.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

inline bool IsOneOfNames(const CString& name, std::initializer_list<const wchar_t*> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const wchar_t* candidate) { return name == candidate; });
}

template <std::size_t N> bool IsOneOfNames(const CString& name, const wchar_t* const (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names),
                       [&](const wchar_t* candidate) { return name == candidate; });
}
