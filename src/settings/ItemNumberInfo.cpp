// Item-number record: filing of its four stored versions (with the post-load upgrades it schedules), the
// part lists kept in step, and carrying the item number into the parts.
#include "settings/ItemNumberInfo.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "document/DocData.h"
#include "settings/SettingsLoadHooks.h"
#include "part/TKVREntity.h"

const Adesk::UInt16 ItemNumberInfo::m_ui16Version = 4;

namespace
{
// The host's validity test: the id names an object of a live drawing (erased or not).
bool IsValidId(const AcDbObjectId& id)
{
    return id.isValid();
}

// Sets the drawing's updating flag while the module writes into a part itself, so that the part's modified
// notice at its close does not come back into the item-number bookkeeping that is changing the record.
class UpdatingPartsScope
{
public:
    explicit UpdatingPartsScope(AcDbDatabase* database) : m_data(DocData::GetDocData(database))
    {
        m_previous = m_data->m_bUpdatingParts;
        m_data->m_bUpdatingParts = true;
    }
    ~UpdatingPartsScope() { m_data->m_bUpdatingParts = m_previous; }
    UpdatingPartsScope(const UpdatingPartsScope&) = delete;
    UpdatingPartsScope& operator=(const UpdatingPartsScope&) = delete;

private:
    DocData* m_data;
    bool m_previous = false;
};

// The value text of the part's parameter of that name, or empty without one.
CString ParameterText(const TKVREntity* part, const wchar_t* name)
{
    const Parameter* parameter = part->GetParameterNamed(name);
    return parameter == nullptr ? CString() : parameter->ValueAsString();
}

// Sets the text of the part's parameter of that symbol, where there is one, unforced.
bool SetSymbolText(TKVREntity* part, const wchar_t* symbol, const CString& text)
{
    Parameter* parameter = part->GetParameterSymbol(symbol);
    if (parameter == nullptr)
        return false;
    parameter->SetValue(text, false);
    return true;
}

// Old comparison texts named straight pieces "Straight"; they are "Full" pieces now.
void RenameStraightPieces(CString& itemString)
{
    itemString.Replace(L"Rectangular:Straight ", L"Rectangular:Full ");
    itemString.Replace(L"Round:Straight ", L"Round:Full ");
    itemString.Replace(L"Flat Oval:Straight ", L"Flat Oval:Full ");
}

// The drawing being read, for its post-load work: the filer's drawing, the host's working drawing when the
// filer names none.
AcDbDatabase* DrawingBeingRead(AcDbDwgFiler* filer)
{
    if (AcDbDatabase* database = filer->database())
        return database;
    return acdbHostApplicationServices()->workingDatabase();
}
} // namespace

CString ItemNumberInfo::NumberString() const
{
    CString text;
    text.Format(L"%lu", static_cast<unsigned long>(m_ui32Number));
    return text;
}

CString ItemNumberInfo::ItemNumber() const
{
    return m_strPrefix + NumberString() + m_strSuffix;
}

bool ItemNumberInfo::Contains(const AcDbObjectId& id) const
{
    for (int i = 0; i < m_objectIds.length(); ++i)
    {
        if (IsValidId(m_objectIds[i]) && m_objectIds[i] == id)
            return true;
    }
    return false;
}

void ItemNumberInfo::AddObjectId(const TKVREntity* part)
{
    if (part == nullptr)
        return;
    const AcDbObjectId id = part->objectId();
    if (const int at = DropInvalidIdsUntil(id); at >= 0)
    {
        const Parameter* area = part->GetParameterNamed(kAreaName);
        if (area != nullptr && at < m_saAreaIds.GetSize())
            m_saAreaIds[at] = area->ValueAsString();
        return;
    }
    m_objectIds.append(id);
    m_saPartIds.Add(ParameterText(part, kIdName));
    m_saAreaIds.Add(ParameterText(part, kAreaName));
}

void ItemNumberInfo::RemoveObjectId(const AcDbObjectId& id)
{
    const AcDbObjectId target = id; // the caller's id may live in this list
    if (const int at = DropInvalidIdsUntil(target); at >= 0)
        RemoveIndexFromArrays(at);
}

int ItemNumberInfo::DropInvalidIdsUntil(const AcDbObjectId& id)
{
    int i = 0;
    while (i < m_objectIds.length())
    {
        if (!IsValidId(m_objectIds[i]))
        {
            RemoveIndexFromArrays(i);
            continue;
        }
        if (m_objectIds[i] == id)
            return i;
        ++i;
    }
    return -1;
}

void ItemNumberInfo::SetItemString(const CString& library, const CString& part, const CString& itemString)
{
    m_strLibrary = library;
    m_strPart = part;
    m_strItemString = itemString;
}

void ItemNumberInfo::SetItemNumber(const CString& prefix, const Adesk::UInt32& number, const CString& suffix,
                                   bool updateParts)
{
    SetItemNumberData(prefix, number, suffix);
    if (!updateParts)
        return;
    const CString numberText = NumberString();
    for (int i = 0; i < m_objectIds.length(); ++i)
    {
        if (!IsValidId(m_objectIds[i]))
            continue;
        const UpdatingPartsScope updating(m_objectIds[i].database()); // outlives the part's close
        AcDbObjectPointer<TKVREntity> part(m_objectIds[i], AcDb::kForWrite);
        if (part.openStatus() != Acad::eOk)
            continue;
        bool hasSymbols = SetSymbolText(part, kPrefixSymbol, prefix);
        hasSymbols = SetSymbolText(part, kNumberSymbol, numberText) || hasSymbols;
        hasSymbols = SetSymbolText(part, kSuffixSymbol, suffix) || hasSymbols;
        if (Parameter* itemNumber = part->GetParameterNamed(kItemNumberName))
        {
            // With the symbols the part's own equation composes the text; without, it is written whole.
            if (hasSymbols)
                itemNumber->EvaluateEquation();
            else
                itemNumber->SetValue(prefix + numberText + suffix, false);
        }
        if (i == 0)
            m_strItemString = part->GetItemNumberComparisonString(false);
    }
}

void ItemNumberInfo::InitializeNewMemberData()
{
    m_strLibrary.Empty();
    m_strPart.Empty();
    m_saPartIds.RemoveAll();
    for (int i = 0; i < m_objectIds.length(); ++i)
    {
        m_saPartIds.Add(L"");
        AcDbObjectPointer<TKVREntity> part(m_objectIds[i], AcDb::kForRead);
        if (part.openStatus() != Acad::eOk)
            continue;
        if (const Parameter* id = part->GetParameterNamed(kIdName))
            m_saPartIds[i] = id->ValueAsString();
        if (m_strLibrary.IsEmpty())
        {
            m_strLibrary = part->GetLogicalLibraryName();
            m_strPart = part->GetLogicalPartName();
        }
    }
}

void ItemNumberInfo::InitializeNewMemberDataToVersion3()
{
    m_saAreaIds.RemoveAll();
    for (int i = 0; i < m_objectIds.length(); ++i)
    {
        m_saAreaIds.Add(L"");
        AcDbObjectPointer<TKVREntity> part(m_objectIds[i], AcDb::kForRead);
        if (part.openStatus() == Acad::eOk)
            m_saAreaIds[i] = ParameterText(part, kAreaName);
    }
}

void ItemNumberInfo::SetItemNumberData(const CString& prefix, Adesk::UInt32 number, const CString& suffix)
{
    m_strPrefix = prefix;
    m_ui32Number = number;
    m_strSuffix = suffix;
}

void ItemNumberInfo::RemoveIndexFromArrays(int index)
{
    if (index < 0 || index >= m_objectIds.length())
        return;
    m_objectIds.removeAt(index);
    if (index < m_saPartIds.GetSize())
        m_saPartIds.RemoveAt(index);
    if (index < m_saAreaIds.GetSize())
        m_saAreaIds.RemoveAt(index);
}

Acad::ErrorStatus ItemNumberInfo::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgUInt32(filer, m_ui32Number);
    WriteDwgLongString(filer, m_strItemString);
    WriteDwgSoftPointerIdArray(filer, m_objectIds);
    WriteDwgString(filer, m_strLibrary);
    WriteDwgString(filer, m_strPart);
    WriteDwgStringArray(filer, m_saPartIds);
    WriteDwgStringArray(filer, m_saAreaIds);
    WriteDwgString(filer, m_strPrefix);
    WriteDwgString(filer, m_strSuffix);
    return filer->filerStatus();
}

Acad::ErrorStatus ItemNumberInfo::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    const bool fromFile = filer->filerType() == AcDb::kFileFiler;
    SettingsLoadHooks* hooks = SettingsLoadHooks::Get();
    ReadDwgUInt32(filer, m_ui32Number);
    ReadDwgLongString(filer, m_strItemString);
    // Only an older record can hold an old name: a record of this version holds its parts' comparison text
    // as it is, which a part still named "Straight" must find again after the drawing is read.
    if (fromFile && version < m_ui16Version)
        RenameStraightPieces(m_strItemString);

    ReadDwgSoftPointerIdArray(filer, m_objectIds);

    if (version >= 2)
    {
        ReadDwgString(filer, m_strLibrary);
        ReadDwgString(filer, m_strPart);
        ReadDwgStringArray(filer, m_saPartIds);
    }
    else if (fromFile && hooks != nullptr)
    {
        hooks->AddItemNumberInitDatabase(DrawingBeingRead(filer));
    }

    if (version >= 3)
    {
        ReadDwgStringArray(filer, m_saAreaIds);
        if (fromFile && m_saAreaIds.GetSize() == 1 && m_saAreaIds[0] == kVersion3UpgradeMarker)
        {
            m_saAreaIds.RemoveAll();
            if (hooks != nullptr)
                hooks->AddItemNumberUpgradeDatabase(DrawingBeingRead(filer));
        }
    }
    else if (fromFile && hooks != nullptr)
    {
        hooks->AddItemNumberUpgradeDatabase(DrawingBeingRead(filer));
    }

    if (version >= 4)
    {
        ReadDwgString(filer, m_strPrefix);
        ReadDwgString(filer, m_strSuffix);
    }

    for (int i = 0; i < m_objectIds.length();)
    {
        if (m_objectIds[i].isNull())
            RemoveIndexFromArrays(i);
        else
            ++i;
    }
    return filer->filerStatus();
}
