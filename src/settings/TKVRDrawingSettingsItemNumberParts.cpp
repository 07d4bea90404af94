// The drawing settings' item-number operations that read and write parts: a part's item number, the
// bookkeeping after a part changed or was erased, renumbering and the batch query.
#include "settings/TKVRDrawingSettings.h"

#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "frame/CallbackARX.h"
#include "document/DocData.h"
#include "part/TKVREntity.h"

#include <climits>
#include <cwchar>

namespace
{
// The part's item-numbering parameters: "ID", "Item Number" and "Batch" by name, the prefix, number and
// suffix by symbol.
struct ItemNumberParameters
{
    explicit ItemNumberParameters(const TKVREntity* part)
        : id(part->GetParameterNamed(ItemNumberInfo::kIdName)),
          itemNumber(part->GetParameterNamed(ItemNumberInfo::kItemNumberName)),
          batch(part->GetParameterNamed(ItemNumberInfo::kBatchName)),
          prefix(part->GetParameterSymbol(ItemNumberInfo::kPrefixSymbol)),
          number(part->GetParameterSymbol(ItemNumberInfo::kNumberSymbol)),
          suffix(part->GetParameterSymbol(ItemNumberInfo::kSuffixSymbol))
    {
    }

    // The prefix and suffix texts a new record of the part takes (empty without the symbols).
    CString PrefixText() const { return prefix == nullptr ? CString() : prefix->ValueAsString(); }
    CString SuffixText() const { return suffix == nullptr ? CString() : suffix->ValueAsString(); }

    // Writes an item number into the part: with a number symbol the number goes there and the part's own
    // equation composes "Item Number"; without one the whole text is written.
    void Write(const CString& numberText, const CString& itemNumberText) const
    {
        if (itemNumber == nullptr)
            return;
        if (number != nullptr)
        {
            number->SetValue(numberText, false);
            itemNumber->EvaluateEquation();
            return;
        }
        itemNumber->SetValue(itemNumberText, false);
    }
    void Write(const ItemNumberInfo& record) const { Write(record.NumberString(), record.ItemNumber()); }

    Parameter* id;
    Parameter* itemNumber;
    Parameter* batch;
    Parameter* prefix;
    Parameter* number;
    Parameter* suffix;
};

CString NumberText(Adesk::UInt32 number)
{
    CString text;
    text.Format(L"%lu", static_cast<unsigned long>(number));
    return text;
}

// The decimal value of the text's leading digits; 0 without any, for a negative value or one past 32 bits.
Adesk::UInt32 DecimalValue(const CString& text)
{
    const long long value = std::wcstoll(text, nullptr, 10);
    return value <= 0 || value > static_cast<long long>(UINT_MAX) ? 0 : static_cast<Adesk::UInt32>(value);
}

// Comparison texts of parts without prefix and suffix name those two parameters empty; records made before
// the part had them lack that piece.
CString WithoutEmptyPrefixAndSuffix(CString comparison)
{
    comparison.Replace(L"Prefix= Suffix= ", L"");
    return comparison;
}
} // namespace

CString TKVRDrawingSettings::GetItemNumber(const TKVREntity* constPart, Adesk::UInt32& number)
{
    number = 0;
    if (isUndoing() || constPart == nullptr || constPart->objectId().isNull())
        return CString();
    assertWriteEnabled();
    // The part's item number is part of its state: the symbols of a part not yet numbered are set here.
    auto* part = const_cast<TKVREntity*>(constPart);
    const ItemNumberParameters parameters(part);
    if (parameters.prefix != nullptr && parameters.number != nullptr && parameters.suffix != nullptr &&
        (parameters.number->ValueAsString().IsEmpty() || parameters.number->ValueAsDouble() <= 0.0))
    {
        // With unique numbers per part the number belongs to the part's identity and is kept in a batch.
        parameters.number->m_bAffectsItemNumber = m_bUniqueNumberPerPart;
        parameters.prefix->SetValue(m_strNextItemPrefix, false);
        parameters.suffix->SetValue(m_strNextItemSuffix, false);
    }

    const CString comparison = part->GetItemNumberComparisonString(false);
    if (comparison.IsEmpty())
        return CString();
    RemoveObjectIdFromAllItemNumberInfos(part->objectId());

    if (!m_bUniqueNumberPerPart)
    {
        if (ItemNumberInfo* record = FindItemNumberInfo(comparison))
        {
            number = record->Number();
            record->AddObjectId(part);
            const CString text = record->ItemNumber(); // the check below may move records
            ValidateItemNumberInfoArray(true);
            return text;
        }
    }

    return AddItemNumberInfoForPart(part, parameters.PrefixText(), parameters.SuffixText(), comparison,
                                    number);
}

void TKVRDrawingSettings::EntityModified(TKVREntity* part)
{
    if (part == nullptr || part->objectId().isNull() || part->isErased())
        return;
    const AcDbObjectId id = part->objectId();
    const ItemNumberParameters parameters(part);

    // A new part, or a copy whose ID names the part it was copied from, takes the next ID.
    bool match = true;
    if (parameters.id != nullptr)
    {
        const CString idText = parameters.id->ValueAsString();
        match = IDandObjectIdMatch(idText, id);
        if (idText.IsEmpty() || idText == L"0" || !match)
        {
            parameters.id->SetValue(NumberText(TakeNextID(id)), false);
            if (!parameters.id->m_sSymbol.IsEmpty())
                part->UpdateParametersReferencing(parameters.id->m_sSymbol, true);
            if (!match && parameters.batch != nullptr)
                parameters.batch->SetValue(CString(), false);
        }
    }

    if (parameters.itemNumber == nullptr)
        return;
    const CString itemNumberText = parameters.itemNumber->ValueAsString();
    bool needsNew = itemNumberText.IsEmpty() || itemNumberText == L"0";
    if (!needsNew)
        needsNew = !match || (parameters.number != nullptr && parameters.number->ValueAsDouble() < 1.0);

    Adesk::UInt32 number = 0;
    if (needsNew)
    {
        if (!DocData::GetDocData(part->database())->AutomaticItemNumbering() || !part->m_bItemNumbering)
            return;
        const CString text = GetItemNumber(part, number);
        parameters.Write(NumberText(number), text);
        return;
    }

    number = DecimalValue(parameters.number != nullptr ? parameters.number->ValueAsString() : itemNumberText);
    const CString comparison = part->GetItemNumberComparisonString(false);

    // Parts sharing numbers: the part joins the record of its comparison text.
    if (!m_bUniqueNumberPerPart)
    {
        ItemNumberInfo* record = FindItemNumberInfo(comparison);
        if (record == nullptr && parameters.prefix != nullptr && parameters.suffix != nullptr &&
            parameters.PrefixText().IsEmpty() && parameters.SuffixText().IsEmpty())
        {
            record = FindItemNumberInfo(WithoutEmptyPrefixAndSuffix(comparison));
            if (record != nullptr)
                record->SetItemString(part->GetLogicalLibraryName(), part->GetLogicalPartName(), comparison);
        }
        if (record != nullptr)
        {
            if (!record->Contains(id))
            {
                RemoveObjectIdFromAllItemNumberInfos(id);
                record = FindItemNumberInfo(comparison); // removing may have dropped or moved records
                if (record == nullptr)
                    return;
                record->AddObjectId(part);
            }
            parameters.Write(*record);
            return;
        }
    }

    // The part's own record follows the part when the part is alone in it (or an audit rebuilds it).
    for (int i = 0; i < m_itemNumberInfos.length(); ++i)
    {
        ItemNumberInfo& record = m_itemNumberInfos[i];
        if (!record.Contains(id))
            continue;
        if (record.NumObjectIds() == 1 || DocData::GetDocData(part->database())->IsAuditCommandActive())
        {
            record.SetItemString(part->GetLogicalLibraryName(), part->GetLogicalPartName(), comparison);
            if (parameters.prefix != nullptr && parameters.number != nullptr && parameters.suffix != nullptr)
            {
                record.SetItemNumber(parameters.PrefixText(), record.Number(), parameters.SuffixText(),
                                     false);
                parameters.Write(record);
            }
            else
            {
                parameters.itemNumber->SetValue(record.ItemNumber(), false);
            }
            ValidateItemNumberInfoArray(true);
            return;
        }
        // The part no longer matches the parts it shared the number with: it gets a number of its own.
        RemoveObjectIdFromAllItemNumberInfos(id);
        const CString text = GetItemNumber(part, number);
        parameters.Write(NumberText(number), text);
        return;
    }

    // No record holds the part (a part read from another drawing): one is made for the number it carries.
    if (number != 0)
        SetNextItemNumber(number);
    AddItemNumberInfoForPart(part, parameters.PrefixText(), parameters.SuffixText(), comparison, number);
}

CString TKVRDrawingSettings::AddItemNumberInfoForPart(const TKVREntity* part, const CString& prefix,
                                                      const CString& suffix, const CString& comparison,
                                                      Adesk::UInt32& number)
{
    int location = 0;
    GetNextItemNumberAndLocation(prefix, number, suffix, location);
    ItemNumberInfo record;
    record.SetItemNumber(prefix, number, suffix, false);
    record.SetItemString(part->GetLogicalLibraryName(), part->GetLogicalPartName(), comparison);
    record.AddObjectId(part);
    m_itemNumberInfos.insertAt(location, record);
    ValidateItemNumberInfoArray(true);
    IncrementNextItemNumber();
    return record.ItemNumber();
}

void TKVRDrawingSettings::EntityErased(const TKVREntity* part)
{
    if (part != nullptr && !part->objectId().isNull())
        RemoveObjectIdFromAllItemNumberInfos(part->objectId());
}

void TKVRDrawingSettings::RenumberItems(const CString& itemNumber, const AcDbObjectId& part)
{
    if (itemNumber.IsEmpty())
        return;
    RenumberItemNumberInfo(itemNumber, part);
    ++m_ui32NextItemNumber;
    if (ICallbackARX* callback = PartCallbackARX())
        callback->NextItemNumberChanged(m_ui32NextItemNumber);
}

void TKVRDrawingSettings::RenumberItemNumberInfo(const CString& itemNumber, const AcDbObjectId& part)
{
    CString nextText;
    nextText.Format(L"%s%lu%s", m_strNextItemPrefix.GetString(),
                    static_cast<unsigned long>(m_ui32NextItemNumber), m_strNextItemSuffix.GetString());
    // Asked for the number it already has: only the record's comparison text is brought up to date.
    if (itemNumber == nextText)
    {
        for (int i = 0; i < m_itemNumberInfos.length(); ++i)
        {
            ItemNumberInfo& record = m_itemNumberInfos[i];
            if (record.ItemNumber() != itemNumber)
                continue;
            if (!record.Contains(part))
                break;
            AcDbObjectPointer<AcDbObject> object(part, AcDb::kForRead);
            if (object.openStatus() != Acad::eOk)
                break;
            TKVREntity* entity = TKVREntity::cast(object.object());
            const CString comparison =
                entity == nullptr ? CString() : entity->GetItemNumberComparisonString(false);
            object.close();
            if (record.NumObjectIds() == 1)
            {
                record.SetItemString(record.Library(), record.Part(), comparison);
                ValidateItemNumberInfoArray(true);
                return;
            }
            if (record.ItemString() == comparison)
            {
                ValidateItemNumberInfoArray(true);
                return;
            }
            break;
        }
    }

    FreeItemNumberInfo(m_strNextItemPrefix, m_ui32NextItemNumber, m_strNextItemSuffix);
    int found = -1;
    for (int i = 0; i < m_itemNumberInfos.length() && found < 0; ++i)
        if (m_itemNumberInfos[i].ItemNumber() == itemNumber)
            found = i;
    for (int i = 0; i < m_itemNumberInfos.length() && found < 0; ++i)
        if (m_itemNumberInfos[i].Contains(part))
            found = i;
    if (found < 0)
        return;

    ItemNumberInfo record = m_itemNumberInfos[found];
    m_itemNumberInfos.removeAt(found);
    int at = 0;
    while (at < m_itemNumberInfos.length() && m_itemNumberInfos[at].Number() <= m_ui32NextItemNumber)
        ++at;
    m_itemNumberInfos.insertAt(at, record);
    m_itemNumberInfos[at].SetItemNumber(m_strNextItemPrefix, m_ui32NextItemNumber, m_strNextItemSuffix, true);
    ValidateItemNumberInfoArray(true);
}

bool TKVRDrawingSettings::ItemNumberHasBatchedParts(const CString& itemNumber)
{
    assertReadEnabled();
    for (int i = 0; i < m_itemNumberInfos.length(); ++i)
    {
        const ItemNumberInfo& record = m_itemNumberInfos[i];
        if (record.ItemNumber() != itemNumber)
            continue;
        for (int j = 0; j < record.NumObjectIds(); ++j)
        {
            const AcDbObjectId& id = record.ObjectIds()[j];
            if (!id.isValid())
                continue;
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
            if (part.openStatus() != Acad::eOk)
                continue;
            const Parameter* batch = part->GetParameterNamed(ItemNumberInfo::kBatchName);
            if (batch != nullptr && !batch->ValueAsString().IsEmpty())
                return true;
        }
        return false;
    }
    return false;
}
