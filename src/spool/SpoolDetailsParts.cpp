// Spools and spool items, the operations that work on parts: filling an item from a part (item number,
// description, length, weight), counting a part in an item, and adding a part to its spool's parts list.
#include "spool/SpoolDetails.h"

#include "document/DocData.h"
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "frame/ICallbackARX.h"
#include "part/TKVREntity.h"
#include "settings/TKVRDrawingSettings.h"

#include <climits>
#include <cwchar>

namespace
{
// Fills a parts-list row from a part and files the part in its spool. SpoolDetails::AddPart
// rejects a part the spool already holds, builds a candidate item through ExtractData, and either
// counts the part in an equal existing item or inserts the candidate in item-number order. Both
// paths end in SpoolItem::AddTKVREntity, which records the part and writes the spool name into it.
// The overloads taking an id open the part for read, call the pointer overloads and close it
// again.
constexpr const wchar_t* kItemNumberParameter = L"Item Number";
constexpr const wchar_t* kWeightParameter = L"Weight";
constexpr const wchar_t* kIdParameter = L"ID";
constexpr const wchar_t* kSpoolParameter = L"Spool";
constexpr const wchar_t* kItemNumberTemplate = L"{IN}";
constexpr const wchar_t* kLengthTemplateMillimetres = L"[L%mm]";
constexpr const wchar_t* kLengthTemplateInches = L"[L%in]";
// Only cut and full-length parts list a length.
constexpr const wchar_t* kCutPartMarker = L"Cut";
constexpr const wchar_t* kFullPartMarker = L"Full";
constexpr const wchar_t* kWeightFormat = L"%.3lf";
// Kilograms per pound.
constexpr double kKilogramsPerPound = 0.4535924;
// These must agree with the numbers behind the part's and the settings' unit systems, since both
// are compared here as plain integers.
constexpr int kInches = 0;
constexpr int kMillimetres = 1;

CString ExpandTemplate(const TKVREntity* part, const wchar_t* text)
{
    return ScriptEngine::GetComplexStringFromString(part->GetParameterValueMap(true), text, true,
                                                    ScriptEngine::kInchPrecisionSixteenth,
                                                    ScriptEngine::kInchPrecision32nd, false);
}

// A weight in the part's units (pounds or kilograms) in the drawing's.
double ConvertWeight(double weight, int partUnits, int drawingUnits)
{
    // Ten pounds become 4.535924 kilograms, shown as "4.536"; the other way, ten kilograms become
    // about 22.046 pounds. Equal or other units pass through unchanged.
    if (partUnits == kInches && drawingUnits == kMillimetres)
        return weight * kKilogramsPerPound;
    if (partUnits == kMillimetres && drawingUnits == kInches)
        return weight / kKilogramsPerPound;
    return weight;
}

// The leading integer of a text, as the platform's _wtoi reads it (0 when there is none).
Adesk::Int32 LeadingInteger(const CString& text)
{
    // Text after the digits is ignored: "12A" reads as 12, "A12" as 0. The clamps below matter
    // where long is wider than 32 bits, as the cast would otherwise change the value.
    const long value = std::wcstol(text.GetString(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<Adesk::Int32>(value);
}
} // namespace

void SpoolItem::ExtractData(const TKVREntity* part)
{
    if (part == nullptr)
        return;
    const TKVRDrawingSettings* settings = DocData::GetDocData()->GetDrawingSettings();
    const int partUnits = part->GetUnitSystem();
    // Without drawing settings the part's own units are kept.
    const int drawingUnits = settings != nullptr ? static_cast<int>(settings->m_eUnitSystem) : partUnits;

    // Without the parameter the item keeps the number it had, "0" for a new item, which leaves it
    // out of the listed rows.
    if (part->GetParameterNamed(kItemNumberParameter) != nullptr)
        m_strItemNumber = ExpandTemplate(part, kItemNumberTemplate);
    m_strDescription = part->m_strLibrary + L" " + part->m_strPart;
    if (part->m_strPart.Find(kCutPartMarker) >= 0 || part->m_strPart.Find(kFullPartMarker) >= 0)
        m_strLength = ExpandTemplate(part, drawingUnits == kMillimetres ? kLengthTemplateMillimetres
                                                                        : kLengthTemplateInches);
    // The part's own parameter takes precedence; the callback further down is asked only while the
    // weight text is still empty.
    if (const Parameter* weight = part->GetParameterNamed(kWeightParameter))
        m_strWeight.Format(kWeightFormat, ConvertWeight(weight->ValueAsDouble(), partUnits, drawingUnits));
    if (!m_strWeight.IsEmpty())
        return;
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    if (callback == nullptr)
        return;
    const double weight = callback->GetPartWeight(part);
    // A weight of zero or less leaves the text empty instead of listing "0.000".
    if (weight > 0.0)
        m_strWeight.Format(kWeightFormat, ConvertWeight(weight, partUnits, drawingUnits));
}

bool SpoolItem::ContainsTKVREntity(const TKVREntity* part) const
{
    return part != nullptr && ContainsTKVREntity(part->objectId());
}

bool SpoolItem::AddTKVREntity(TKVREntity* part)
{
    if (part == nullptr || part->objectId().isNull())
        return false;
    const Parameter* id = part->GetParameterNamed(kIdParameter);
    // A part without the parameter gets -1, while a text with no leading number gets 0 and is
    // sorted as such.
    const ItemID2ObjectIdMap entry(id != nullptr ? LeadingInteger(id->ValueAsString()) : -1,
                                   part->objectId());
    int at = m_parts.length();
    if (entry.m_iItemId >= 0)
    {
        // The entry goes before the first id not smaller than its own: 5 added to 3, 7 lands
        // between them. Entries of -1 never stop the search, and a part with a negative id is
        // appended.
        for (int i = 0; i < m_parts.length(); ++i)
        {
            if (m_parts[i].m_iItemId >= entry.m_iItemId)
            {
                at = i;
                break;
            }
        }
    }
    m_parts.insertAt(at, entry);

    // The part is already counted here, so failing to get write access skips only the parameter
    // and still answers true.
    const Acad::ErrorStatus upgraded = part->upgradeOpen();
    if (upgraded != Acad::eOk && upgraded != Acad::eWasOpenForWrite)
        return true;
    if (Parameter* spool = part->GetParameterNamed(kSpoolParameter))
        spool->SetValue(m_strSpoolName, false);
    // Downgrades only if the upgrade happened here, so a part the caller had open for write stays
    // that way.
    if (upgraded == Acad::eOk)
        part->downgradeOpen();
    return true;
}

bool SpoolItem::AddTKVREntity(const AcDbObjectId& partId)
{
    TKVREntity* part = nullptr;
    if (acdbOpenObject(part, partId, AcDb::kForRead) != Acad::eOk)
        return false;
    const bool added = AddTKVREntity(part);
    part->close();
    return added;
}

bool SpoolDetails::ContainsPart(const TKVREntity* part) const
{
    return part != nullptr && ContainsPart(part->objectId());
}

bool SpoolDetails::AddPart(const TKVREntity* part)
{
    m_strLastError.Empty();
    if (part == nullptr)
        return false;
    // Needed because the item's own AddTKVREntity makes no duplicate test; without it one part
    // could be counted twice.
    if (ContainsPart(part))
    {
        m_strLastError = L"Part already belongs to Spool: " + m_strSpoolName;
        return false;
    }
    // The candidate carries the spool's name because item equality compares that text too.
    SpoolItem item(m_strSpoolName);
    item.ExtractData(part);
    // Adding writes the part's "Spool" parameter: the part is the caller's, opened as the caller chose.
    TKVREntity* writable = const_cast<TKVREntity*>(part);
    for (int i = 0; i < m_items.length(); ++i)
    {
        if (m_items[i] == item)
            return m_items[i].AddTKVREntity(writable);
    }
    // The part goes into the candidate before the insertion below, because the array stores a
    // copy; on failure the parts list is untouched.
    if (!item.AddTKVREntity(writable))
    {
        m_strLastError = L"Failed to add TKVREntity to new Part Item";
        return false;
    }
    int at = m_items.length();
    for (int i = 0; i < m_items.length(); ++i)
    {
        // The order is by text, not by number: "10" inserted into "1", "2" goes between them. A
        // new item with an equal number goes after the existing ones.
        if (m_items[i].m_strItemNumber.Compare(item.m_strItemNumber) > 0)
        {
            at = i;
            break;
        }
    }
    m_items.insertAt(at, item);
    return true;
}

bool SpoolDetails::AddPart(const AcDbObjectId& partId)
{
    m_strLastError.Empty();
    if (ContainsPart(partId))
    {
        m_strLastError = L"Part already belongs to Spool: " + m_strSpoolName;
        return false;
    }
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, partId, AcDb::kForRead) != Acad::eOk)
    {
        m_strLastError = L"Could not open the Part TKVREntity for read access";
        return false;
    }
    const TKVREntity* part = TKVREntity::cast(object);
    // The cast rejects objects of another class; the object is closed below whichever way this
    // ends.
    const bool added = part != nullptr && AddPart(part);
    object->close();
    return added;
}

SpoolDetails* SpoolDetails::GetSpoolDetails(TKVRDrawingSettings& settings, const CString& name)
{
    if (name.IsEmpty())
        return nullptr;
    // Passing false keeps this look-up from making a spool.
    return settings.GetSpoolDetails(name, false);
}

SpoolDetails* SpoolDetails::GetSpoolDetails(const CString& name, bool create)
{
    if (name.IsEmpty())
        return nullptr;
    TKVRDrawingSettings* settings = DocData::GetDocData()->GetDrawingSettings();
    return settings != nullptr ? settings->GetSpoolDetails(name, create) : nullptr;
}
