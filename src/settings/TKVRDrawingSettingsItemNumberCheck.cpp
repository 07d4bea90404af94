// The drawing settings' check of the item-number records: drops ids of objects that are gone and parts
// that disagree with their record, empty records, and restores the ascending order. The deliverable that
// prints its findings runs the list part of it on every change.
#include "settings/TKVRDrawingSettings.h"

#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "part/TKVREntity.h"
#include "release/ReleaseProfile.h"
#include "rx/acutads.h"

namespace
{
// Findings of the check, printed on the command line when asked for.
class Findings
{
public:
    explicit Findings(bool print) : m_bPrint(print) {}

    template <typename... Args> void Add(const wchar_t* format, const Args&... args)
    {
        m_bAny = true;
        if (!m_bPrint)
            return;
        CString text;
        text.Format(format, args...);
        acutPrintf(L"%s", text.GetString());
    }
    bool Any() const { return m_bAny; }
    void Reset() { m_bAny = false; }

private:
    bool m_bPrint;
    bool m_bAny = false;
};

// Shell sort by number with the gap sequence n/2, then round(gap / 2.2) down to 1; within a gap a record
// moves down while its number is smaller than the one a gap before it.
void SortByNumber(AcArray<ItemNumberInfo>& records)
{
    const int count = records.length();
    for (int gap = count / 2; gap >= 1; gap = static_cast<int>(gap / 2.2 + 0.5))
    {
        for (int i = gap; i < count; ++i)
        {
            const ItemNumberInfo moving = records[i];
            int j = i;
            for (; j >= gap && moving.Number() < records[j - gap].Number(); j -= gap)
                records[j] = records[j - gap];
            records[j] = moving;
        }
    }
}

constexpr const wchar_t* kLengthsDiffer =
    L"DrawingSettings : ItemNumberInfoArray : ObjectIds and PartIds lengths don't match: %s\n";
constexpr const wchar_t* kInvalidId =
    L"DrawingSettings : ItemNumberInfoArray : ObjectId Is Invalid Or Null : %s\n";
constexpr const wchar_t* kNotOpened = L"DrawingSettings : ItemNumberInfoArray : Could Not Open Object : %s\n";
constexpr const wchar_t* kStringDiffers =
    L"DrawingSettings : ItemNumberInfoArray : Object String Does Not Match : %s\n%s\n%s\n";
constexpr const wchar_t* kItemNumberDiffers =
    L"DrawingSettings : ItemNumberInfoArray : Object Item Number (%s) Does Not Match : %s\n";
constexpr const wchar_t* kNoItemNumber =
    L"DrawingSettings : ItemNumberInfoArray : Object Does Not Have Item Number : %s\n";
constexpr const wchar_t* kOutOfOrder =
    L"DrawingSettings : ItemNumberInfoArray : out of order : %s is before %s\n";
} // namespace

void TKVRDrawingSettings::ValidateItemNumberInfoArray(bool quick)
{
    ValidateItemNumberInfoArray(quick, GetReleaseProfile().debugAdditions);
}

void TKVRDrawingSettings::ValidateItemNumberInfoArray(bool quick, bool printFindings)
{
    // The module checks after every change; only the deliverable that prints findings does anything then.
    if (quick && !printFindings)
        return;
    const bool openParts = !quick;
    Findings findings(printFindings);

    for (int i = 0; i < m_itemNumberInfos.length();)
    {
        ItemNumberInfo& record = m_itemNumberInfos[i];
        const CString itemNumber = record.ItemNumber();
        if (record.PartIds().GetSize() != record.NumObjectIds())
            findings.Add(kLengthsDiffer, itemNumber.GetString());

        for (int j = 0; j < record.NumObjectIds();)
        {
            const AcDbObjectId id = record.ObjectIds()[j];
            if (id.isNull() || !id.isValid())
            {
                findings.Add(kInvalidId, itemNumber.GetString());
                record.RemoveIndexFromArrays(j);
                continue;
            }
            if (!openParts)
            {
                ++j;
                continue;
            }
            AcDbObject* object = nullptr;
            const Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, AcDb::kForRead);
            // An entry that does not open stays: an erased part waits for its erase notice, and a part open
            // for write elsewhere (being modified) answers no object either.
            if (es != Acad::eOk || object == nullptr)
            {
                findings.Add(kNotOpened, itemNumber.GetString());
                ++j;
                continue;
            }
            TKVREntity* part = TKVREntity::cast(object);
            if (part == nullptr)
            {
                object->close();
                ++j;
                continue;
            }
            bool remove = false;
            const CString comparison = part->GetItemNumberComparisonString(false);
            if (comparison != record.ItemString())
            {
                findings.Add(kStringDiffers, itemNumber.GetString(), comparison.GetString(),
                             record.ItemString().GetString());
                // The first part defines the record; later parts that differ do not belong to it.
                if (j == 0)
                    record.SetItemString(part->GetLogicalLibraryName(), part->GetLogicalPartName(),
                                         comparison);
                else
                    remove = true;
            }
            if (const Parameter* partItemNumber = part->GetParameterNamed(ItemNumberInfo::kItemNumberName))
            {
                const CString partText = partItemNumber->ValueAsString();
                if (partText != itemNumber)
                {
                    findings.Add(kItemNumberDiffers, partText.GetString(), itemNumber.GetString());
                    remove = true;
                }
            }
            else
            {
                findings.Add(kNoItemNumber, itemNumber.GetString());
                remove = true;
            }
            object->close();
            if (remove)
                record.RemoveIndexFromArrays(j);
            else
                ++j;
        }

        if (record.NumObjectIds() == 0)
            m_itemNumberInfos.removeAt(i);
        else
            ++i;
    }

    findings.Reset();
    for (int i = 1; i < m_itemNumberInfos.length(); ++i)
    {
        const ItemNumberInfo& earlier = m_itemNumberInfos[i - 1];
        const ItemNumberInfo& later = m_itemNumberInfos[i];
        if (later.Number() < earlier.Number())
            findings.Add(kOutOfOrder, earlier.ItemNumber().GetString(), later.ItemNumber().GetString());
    }
    if (findings.Any())
        SortByNumber(m_itemNumberInfos);
}
