// Drawing settings for tests whose display records switch on exactly the keys named: while a DisplayedKeys
// lives, every SetDisplayOverride finds a record (with no trait changes) for those keys and none for others;
// then the look-up in place before it is back.
#pragma once

#include "geometry/SetDisplayOverride.h"
#include "settings/DisplayDetails.h"

#include <algorithm>
#include <utility>
#include <vector>

class DisplayedKeys
{
public:
    explicit DisplayedKeys(std::vector<CString> shown) : m_previous(SetDisplayOverride::m_pfnLookup)
    {
        Keys() = std::move(shown);
        SetDisplayOverride::m_pfnLookup = &Lookup;
    }
    ~DisplayedKeys() { SetDisplayOverride::m_pfnLookup = m_previous; }
    DisplayedKeys(const DisplayedKeys&) = delete;
    DisplayedKeys& operator=(const DisplayedKeys&) = delete;

private:
    static std::vector<CString>& Keys()
    {
        static std::vector<CString> keys;
        return keys;
    }
    static bool Lookup(AcDbDatabase*, const CString& key, DisplayDetails& record, bool& batch, bool& plot)
    {
        batch = false;
        plot = false;
        record.m_strKey = key;
        return std::find(Keys().begin(), Keys().end(), key) != Keys().end();
    }

    SetDisplayOverride::DisplayLookup m_previous;
};
