// The drawing settings' accessors: catalogue records by name, hanger standards per service, piping gaps,
// unit conversions, spools, the indexed annotation-style list and the product's saved settings.
#include "settings/TKVRDrawingSettings.h"

#include "db/AcDbAnnotationScale.h"
#include "db/AcDbDatabase.h"
#include "settings/SettingsLoadHooks.h"
#include "spool/SpoolDetails.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <limits>
#include <memory>

namespace
{
// The second factor is the rounded reciprocal of the first, so a length converted with them can
// differ in its last digits from the same length written directly in the other unit. The allowance
// below absorbs this.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kInchesPerMillimetre = 0.03937007874015748;
// Room for rounding in a length taken into the other unit system, relative to the length.
constexpr double kConversionRoundOff = 1e-9;

// Entries of the annotation-style list.
constexpr const wchar_t* kYes = L"Yes";
constexpr const wchar_t* kNo = L"No";
// The centre-line symbol used as the default centre-elevation prefix.
constexpr const wchar_t* kCentreLine = L"\u2104";
// The index of the double-wall display offset, the last entry of the list.
constexpr int kDoubleWallDisplayOffsetIndex = 50;

// Indexed by AnnotationOrientationStyle, so the order must follow the enum. The same texts are
// compared with the entries of the style list; if one is reworded here, entries holding the old
// wording are no longer recognized and read as parallel to the part.
constexpr const wchar_t* kOrientationTexts[] = {L"Parallel to World X-axis", L"Parallel to Part",
                                                L"Perpendicular to Part"};

// Defaults of the saved settings by index; indices not listed default to the empty text.
const wchar_t* SavedSettingDefault(int index)
{
    // The defaults are texts because the settings are stored as texts; the numeric getters parse
    // them. Index 4 therefore reads as the number 4, and an index that is not listed reads as 0.
    switch (index)
    {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
        return L"12";
    case 4:
        return L"4";
    case 7:
        return L"00000000-0000-0000-0000-000000000001";
    case 8:
        return L"a79c846c-8888-3c7e-25d6-14da1431b837";
    case 17:
        return L"1";
    case 18:
    case 19:
        return L"0";
    default:
        return L"";
    }
}

// Factor that turns lengths in `from` units into `to` units; 1 for equal or unknown systems.
double UnitFactor(Adesk::UInt32 from, Adesk::UInt32 to)
{
    // Takes plain numbers so that the unit value stored in a record can be passed as it is. A
    // length of 2 from inches to millimetres gets the factor 25.4 and becomes 50.8; a unit value
    // that is neither of the two leaves lengths unchanged.
    if (from == TKVRDrawingSettings::kInches && to == TKVRDrawingSettings::kMillimetres)
        return kMillimetresPerInch;
    if (from == TKVRDrawingSettings::kMillimetres && to == TKVRDrawingSettings::kInches)
        return kInchesPerMillimetre;
    return 1.0;
}

// These are the exact texts StyleSwitch compares with, capital letter included, so writer and
// reader must change together.
CString SwitchText(bool value)
{
    return value ? kYes : kNo;
}

CString IntText(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}
} // namespace

// Shared lookup behind most of the catalogue accessors: key names the text member that identifies
// a record of type T. The first record whose key equals the name is returned; otherwise, if create
// is set, a new record with just its key filled in is appended. The result is null during an undo,
// for an empty name, and for an unknown name without create. In those cases index is left
// untouched, so a caller must test the pointer before using it.
template <class T>
T* TKVRDrawingSettings::FindOrCreate(RecordList<T>& records, CString T::*key, const CString& name,
                                     bool create, int* index)
{
    if (isUndoing())
        return nullptr;
    // Needed for a plain lookup as well, because the pointer returned lets the caller change the
    // record.
    assertWriteEnabled();
    if (name.IsEmpty())
        return nullptr;
    for (int i = 0; i < records.length(); ++i)
    {
        if (records[i]->*key == name)
        {
            if (index != nullptr)
                *index = i;
            return records[i];
        }
    }
    if (!create)
        return nullptr;
    T* record = new T();
    record->*key = name;
    const int appended = records.append(record);
    // The position append reports is the new record's index, so found and created records are
    // reported alike.
    if (index != nullptr)
        *index = appended;
    return record;
}

// The name is compared with the record's m_strId and not with a display name. The same holds for
// the accessors below that go through FindOrCreate, except GetDisplayDetails, which uses m_strKey.
SpecificationDetails* TKVRDrawingSettings::GetSpecificationDetails(const CString& name, bool create)
{
    return FindOrCreate(m_specifications, &SpecificationDetails::m_strId, name, create);
}

JointDetails* TKVRDrawingSettings::GetJointDetails(const CString& name, bool create)
{
    return FindOrCreate(m_joints, &JointDetails::m_strId, name, create);
}

MaterialDetails* TKVRDrawingSettings::GetMaterialDetails(const CString& name, bool create)
{
    return FindOrCreate(m_materials, &MaterialDetails::m_strId, name, create);
}

SeamDetails* TKVRDrawingSettings::GetSeamDetails(const CString& name, bool create)
{
    return FindOrCreate(m_seams, &SeamDetails::m_strId, name, create);
}

InsulationDetails* TKVRDrawingSettings::GetInsulationDetails(const CString& name, bool create)
{
    return FindOrCreate(m_insulations, &InsulationDetails::m_strId, name, create);
}

// Searches by m_strName where GetInsulationDetails searches by m_strId. It neither creates a
// record nor asks for write access, and it also answers during an undo.
const InsulationDetails* TKVRDrawingSettings::FindInsulationByName(const CString& name) const
{
    for (const InsulationDetails* record : m_insulations)
        if (record != nullptr && record->m_strName == name)
            return record;
    return nullptr;
}

ReinforcementDetails* TKVRDrawingSettings::GetReinforcementDetails(const CString& name, bool create)
{
    return FindOrCreate(m_reinforcements, &ReinforcementDetails::m_strId, name, create);
}

TurningVaneDetails* TKVRDrawingSettings::GetTurningVaneDetails(const CString& name, bool create)
{
    return FindOrCreate(m_turningVanes, &TurningVaneDetails::m_strId, name, create);
}

TieRodDetails* TKVRDrawingSettings::GetTieRodDetails(const CString& name, bool create)
{
    return FindOrCreate(m_tieRods, &TieRodDetails::m_strId, name, create);
}

SystemDetails* TKVRDrawingSettings::GetSystemDetails(const CString& name, bool create)
{
    return FindOrCreate(m_systems, &SystemDetails::m_strId, name, create);
}

// Whether a record was made is read from the list's length before and after the lookup. The flag
// is cleared first, so it is also false when the lookup returns null.
DisplayDetails* TKVRDrawingSettings::GetDisplayDetails(const CString& name, bool create, bool* created)
{
    if (created != nullptr)
        *created = false;
    const int before = m_displays.length();
    DisplayDetails* record = FindOrCreate(m_displays, &DisplayDetails::m_strKey, name, create);
    if (created != nullptr && m_displays.length() > before)
        *created = true;
    return record;
}

FlexDuctDetails* TKVRDrawingSettings::GetFlexDuctDetails(const CString& name, bool create)
{
    return FindOrCreate(m_flexDucts, &FlexDuctDetails::m_strId, name, create);
}

// The index is set just when a record is returned; with a null result it keeps the caller's value.
AreaDetails* TKVRDrawingSettings::GetAreaDetails(const CString& name, bool create, int* index)
{
    return FindOrCreate(m_areas, &AreaDetails::m_strId, name, create, index);
}

PipingConnectorDetails* TKVRDrawingSettings::GetPipingConnectorDetails(const CString& name, bool create)
{
    return FindOrCreate(m_pipingConnectors, &PipingConnectorDetails::m_strId, name, create);
}

BatchStatusDetails* TKVRDrawingSettings::GetBatchStatusDetails(const CString& name, bool create)
{
    return FindOrCreate(m_batchStatuses, &BatchStatusDetails::m_strId, name, create);
}

HangerStandardDetails* TKVRDrawingSettings::GetHangerStandardDetails(const CString& name, bool create)
{
    return FindOrCreate(m_hangerStandards, &HangerStandardDetails::m_strId, name, create);
}

PipingStandardDetails* TKVRDrawingSettings::GetPipingStandardDetails(const CString& name, bool create)
{
    return FindOrCreate(m_pipingStandards, &PipingStandardDetails::m_strId, name, create);
}

// Follows the same steps as FindOrCreate, but written out, because a spool's name is reached
// through GetSpoolName and SetSpoolName, and the template needs a pointer to a text member. A new
// spool has nothing but its name set here.
SpoolDetails* TKVRDrawingSettings::GetSpoolDetails(const CString& name, bool create)
{
    if (isUndoing())
        return nullptr;
    assertWriteEnabled();
    if (name.IsEmpty())
        return nullptr;
    for (int i = 0; i < m_spools.length(); ++i)
    {
        if (m_spools[i]->GetSpoolName() == name)
            return m_spools[i];
    }
    if (!create)
        return nullptr;
    auto* spool = new SpoolDetails();
    spool->SetSpoolName(name);
    m_spools.append(spool);
    return spool;
}

// Finds an area by m_strName, while GetAreaDetails goes by m_strId. It never creates one, and if
// several areas share the name the first is returned.
AreaDetails* TKVRDrawingSettings::GetAreaDetailsByName(const CString& name)
{
    if (isUndoing())
        return nullptr;
    assertWriteEnabled();
    if (name.IsEmpty())
        return nullptr;
    for (int i = 0; i < m_areas.length(); ++i)
    {
        if (m_areas[i]->m_strName == name)
            return m_areas[i];
    }
    return nullptr;
}

// Looks for m_strName, not the m_strId used by GetHangerStandardDetails. The settings keep one
// such name per service, and the accessors below pass theirs in. The result is null if no standard
// in the list has that name, for instance after the standard was renamed but the setting was not.
HangerStandardDetails* TKVRDrawingSettings::HangerStandardNamed(const CString& name) const
{
    for (int i = 0; i < m_hangerStandards.length(); ++i)
    {
        if (m_hangerStandards[i]->m_strName == name)
            return m_hangerStandards[i];
    }
    return nullptr;
}

HangerStandardDetails* TKVRDrawingSettings::GetCableTrayHangerStandardDetails() const
{
    return HangerStandardNamed(m_strCableTrayHangerStandard);
}

HangerStandardDetails* TKVRDrawingSettings::GetFlatOvalHangerStandardDetails() const
{
    return HangerStandardNamed(m_strFlatOvalHangerStandard);
}

HangerStandardDetails* TKVRDrawingSettings::GetPipeHangerStandardDetails() const
{
    return HangerStandardNamed(m_strPipeHangerStandard);
}

HangerStandardDetails* TKVRDrawingSettings::GetRectangularHangerStandardDetails() const
{
    return HangerStandardNamed(m_strRectangularHangerStandard);
}

HangerStandardDetails* TKVRDrawingSettings::GetRoundHangerStandardDetails() const
{
    return HangerStandardNamed(m_strRoundHangerStandard);
}

HangerStandardDetails* TKVRDrawingSettings::GetPhenolicBoardHangerStandardDetails() const
{
    return HangerStandardNamed(m_strPhenolicBoardHangerStandard);
}

double TKVRDrawingSettings::GetPipingGap(const CString& standard, double size) const
{
    return PipingGap(standard,
                     [size](const PipingStandardDetails&, double listed) { return listed == size; });
}

// Each listed size is converted into the units of the given size before the two are compared. For
// a standard in inches that lists "2" and a size of 50.8 in millimetres, 2 * 25.4 = 50.8 matches.
// The gap returned is in the drawing's units, whatever sizeUnits says.
double TKVRDrawingSettings::GetPipingGap(const CString& standard, double size,
                                         const UnitSystem& sizeUnits) const
{
    return PipingGap(standard,
                     [size, sizeUnits](const PipingStandardDetails& record, double listed) {
                         // With a tolerance of 0, sizes in equal units must be identical, and
                         // converted ones may differ by rounding alone.
                         return SameTrueSize(size, listed, UnitFactor(record.m_uiUnitSystem, sizeUnits), 0.0);
                     });
}

// The scale brings the other size into the units of own. A scale of 1 means nothing was converted,
// so the tolerance alone applies. Otherwise a small relative allowance is added: for 50.8 against
// 2 with scale 25.4 it is 1e-9 * 50.8, about 0.00000005.
bool TKVRDrawingSettings::SameTrueSize(double own, double other, double scale, double tolerance)
{
    const double converted = other * scale;
    if (scale == 1.0)
        return std::fabs(own - converted) <= tolerance;
    return std::fabs(own - converted) <=
           tolerance + kConversionRoundOff * std::max(std::fabs(own), std::fabs(converted));
}

// Finds the first standard of this name, then the first row whose size the matcher accepts, and
// returns the gap in the same row. A standard in inches with sizes "2" and "3" and gaps "0.125"
// and "0.25" gives 0.25 * 25.4 = 6.35 for size 3 in a millimetre drawing. A result of 0 can be a
// listed gap of zero as well as an unknown standard or size; callers cannot tell these apart.
template <typename Matches>
double TKVRDrawingSettings::PipingGap(const CString& standard, const Matches& matches) const
{
    for (int i = 0; i < m_pipingStandards.length(); ++i)
    {
        const PipingStandardDetails* record = m_pipingStandards[i];
        if (record == nullptr || record->m_strName != standard)
            continue;
        for (INT_PTR row = 0; row < record->m_saSizes.GetSize(); ++row)
        {
            // Text without a leading number parses as 0, so a blank row counts as size 0.
            if (!matches(*record, std::wcstod(record->m_saSizes[row], nullptr)))
                continue;
            // A gap list shorter than the size list has no gap for this size.
            if (row >= record->m_saGaps.GetSize())
                return 0.0;
            // Gaps are stored in the standard's units, so they are converted to the drawing's
            // before they leave this method.
            return std::wcstod(record->m_saGaps[row], nullptr) *
                   UnitFactor(record->m_uiUnitSystem, m_eUnitSystem);
        }
        return 0.0; // later standards of the same name are not searched
    }
    return 0.0;
}

// An upper bound for the size of the gaps over all standards, in the drawing's units. Signs are
// dropped, so -3 counts as 3, and gaps in rows beyond the size list count too. Without standards
// or gaps it is 0.
double TKVRDrawingSettings::GreatestPipingGap() const
{
    double greatest = 0.0;
    for (int i = 0; i < m_pipingStandards.length(); ++i)
    {
        const PipingStandardDetails* record = m_pipingStandards[i];
        if (record == nullptr)
            continue;
        const double factor = UnitFactor(record->m_uiUnitSystem, m_eUnitSystem);
        for (INT_PTR row = 0; row < record->m_saGaps.GetSize(); ++row)
        {
            const double gap = std::fabs(std::wcstod(record->m_saGaps[row], nullptr) * factor);
            // wcstod accepts the text "nan", and std::max would silently keep the old value when
            // compared with it. Infinity keeps the result an upper bound.
            if (std::isnan(gap))
                return std::numeric_limits<double>::infinity();
            greatest = std::max(greatest, gap);
        }
    }
    return greatest;
}

// The connectors come from the settings of the working drawing, so the answer depends on which
// drawing is current. The sizes must be exactly equal, and connector2 must be in the compatibility
// list of connector1. The list of connector2 is not consulted, so swapping the two can change the
// answer.
bool TKVRDrawingSettings::CanPipePartsConnect(double size1, double size2, const CString& connector1,
                                              const CString& connector2)
{
    if (size1 != size2)
        return false;
    SettingsLoadHooks* hooks = SettingsLoadHooks::Get();
    TKVRDrawingSettings* settings = hooks != nullptr ? hooks->GetWorkingDrawingSettings() : nullptr;
    if (settings == nullptr || settings->isUndoing())
        return false;
    settings->assertWriteEnabled();
    if (connector1.IsEmpty())
        return false;
    for (int i = 0; i < settings->m_pipingConnectors.length(); ++i)
    {
        const PipingConnectorDetails* record = settings->m_pipingConnectors[i];
        if (record->m_strName != connector1)
            continue;
        for (INT_PTR j = 0; j < record->m_saCompatibleIds.GetSize(); ++j)
        {
            if (record->m_saCompatibleIds[j] == connector2)
                return true;
        }
        // The first record with the name decides; a later one of the same name is not searched.
        return false;
    }
    return false;
}

// Converts the value in place and leaves it alone for equal units. It divides by 25.4 where
// UnitFactor multiplies by the rounded reciprocal, so 25.4 millimetres become exactly 1 inch.
void TKVRDrawingSettings::ConvertDistance(double& value, const UnitSystem& from, const UnitSystem& to)
{
    if (from == kInches && to == kMillimetres)
        value *= kMillimetresPerInch;
    else if (from == kMillimetres && to == kInches)
        value /= kMillimetresPerInch;
}

// Rescales just the translation, so the object keeps its orientation and its own size while its
// position is expressed in its own units. From a millimetre drawing to an object in inches, an
// offset of 254 becomes 10.
AcGeMatrix3d TKVRDrawingSettings::ConvertFromDrawingToObject(const UnitSystem& drawingUnits,
                                                             const UnitSystem& objectUnits,
                                                             AcGeMatrix3d transform)
{
    double factor = 1.0;
    if (drawingUnits == kMillimetres && objectUnits == kInches)
        factor = 1.0 / kMillimetresPerInch;
    else if (drawingUnits == kInches && objectUnits == kMillimetres)
        factor = kMillimetresPerInch;
    // Column 3 of the first three rows holds the translation; the other columns carry rotation and
    // scale and must stay as they are.
    for (int row = 0; row < 3; ++row)
        transform.entry[row][3] *= factor;
    return transform;
}

// Works in the opposite direction to ConvertFromDrawingToObject: it enlarges or shrinks the
// object's geometry to the drawing's units. An object in inches placed in a millimetre drawing is
// scaled by 25.4, so a length of 2 becomes 50.8. Equal units give the identity.
AcGeMatrix3d TKVRDrawingSettings::GetScalingXform(const UnitSystem& drawingUnits,
                                                  const UnitSystem& objectUnits)
{
    AcGeMatrix3d scaling;
    if (drawingUnits == kMillimetres && objectUnits == kInches)
        scaling.setToScaling(kMillimetresPerInch);
    else if (drawingUnits == kInches && objectUnits == kMillimetres)
        scaling.setToScaling(kInchesPerMillimetre);
    return scaling;
}

// For an annotation scale of 1:50 the factor is 0.02 and the result 50. Without a working database
// or a current annotation scale the result is 1.
double TKVRDrawingSettings::DrawingScale() const
{
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    if (database == nullptr)
        return 1.0;
    // cannoscale hands over an object that the caller has to delete, which the unique_ptr does on
    // every way out.
    const std::unique_ptr<AcDbAnnotationScale> scale(database->cannoscale());
    if (scale == nullptr)
        return 1.0;
    // Paper units per drawing unit; the drawing scale is its reciprocal.
    double factor = 1.0;
    scale->getScaleFactor(factor);
    return 1.0 / factor;
}

// Acts on the working database. The name must already be in that drawing's list of annotation
// scales; an unknown name, a null name or a missing database leaves the current scale as it was,
// and the caller is not told.
void TKVRDrawingSettings::SetDrawingScale(const wchar_t* scaleName)
{
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectContextManager* contexts = database != nullptr ? database->objectContextManager() : nullptr;
    AcDbObjectContextCollection* scales =
        contexts != nullptr ? contexts->contextCollection(acdbAnnotationScaleCollectionName) : nullptr;
    if (scales == nullptr || scaleName == nullptr)
        return;
    const std::unique_ptr<AcDbObjectContext> found(scales->getContext(AcString(scaleName)));
    if (auto* scale = AcDbAnnotationScale::cast(found.get()))
        database->setCannoscale(scale);
}

double TKVRDrawingSettings::TextHeight() const
{
    assertReadEnabled();
    return m_dTextHeight;
}

void TKVRDrawingSettings::GetHiddenLineFilters(bool& first, bool& second) const
{
    first = m_bHiddenLineFilter1;
    second = m_bHiddenLineFilter2;
}

void TKVRDrawingSettings::SetHiddenLineFilters(bool first, bool second)
{
    m_bHiddenLineFilter1 = first;
    m_bHiddenLineFilter2 = second;
}

// Names are added behind whatever the array already holds, so a caller who wants just the spools
// passes an empty array.
void TKVRDrawingSettings::GetSpoolNames(CStringArray& names) const
{
    for (int i = 0; i < m_spools.length(); ++i)
        names.Add(m_spools[i]->GetSpoolName());
}

// Takes out the first spool with this name; the ones behind it move down by one index, so indices
// held from before no longer fit. False means there was no such spool and nothing changed.
bool TKVRDrawingSettings::DeleteSpoolDetails(const CString& name)
{
    for (int i = 0; i < m_spools.length(); ++i)
    {
        if (m_spools[i] != nullptr && m_spools[i]->GetSpoolName() == name)
        {
            m_spools.removeAt(i);
            return true;
        }
    }
    return false;
}

bool TKVRDrawingSettings::DoesPartBelongToAnyExistingSpool(const AcDbObjectId& part) const
{
    for (int i = 0; i < m_spools.length(); ++i)
    {
        if (m_spools[i]->ContainsPart(part))
            return true;
    }
    return false;
}

// Annotation styles. A switch is on only for "Yes" (index 0: on unless "No").
bool TKVRDrawingSettings::StyleSwitch(int index) const
{
    // The list can be shorter than the index, because the SetVersion methods add their entries
    // later. A missing switch is off, apart from index 0, which is on.
    if (index >= m_saAnnotationStyles.GetSize())
        return index == 0;
    if (index == 0)
        return m_saAnnotationStyles[0] != kNo;
    // The comparison is exact, so "yes" or an empty entry counts as off.
    return m_saAnnotationStyles[index] == kYes;
}

// The fallback stands in for a missing entry, not for an empty one: a prefix stored as empty text
// stays empty.
CString TKVRDrawingSettings::StyleText(int index, const wchar_t* fallback) const
{
    return index < m_saAnnotationStyles.GetSize() ? m_saAnnotationStyles[index] : CString(fallback);
}

// Unlike StyleText, an empty entry takes the default here as well, since it would otherwise parse
// as 0.
int TKVRDrawingSettings::StylePrecision(int index) const
{
    if (index >= m_saAnnotationStyles.GetSize() || m_saAnnotationStyles[index].IsEmpty())
        return kSixteenthPrecision;
    return static_cast<int>(std::wcstol(m_saAnnotationStyles[index], nullptr, 10));
}

// The fallback applies just when the list ends before the index. An entry that is present but not
// recognized reads as parallel to the part, even if the fallback is another style.
TKVRDrawingSettings::AnnotationOrientationStyle
TKVRDrawingSettings::StyleOrientation(int index, AnnotationOrientationStyle fallback) const
{
    if (index >= m_saAnnotationStyles.GetSize())
        return fallback;
    return GetAnnotationOrientationStyleFromString(m_saAnnotationStyles[index]);
}

// The number passed here and in the getters below is the entry's place in the array built by
// SetAnnotationStyles. An index changed in one place must be changed in the other, and in the
// append order of the SetVersion methods.
bool TKVRDrawingSettings::ShouldAnnotationIncludeInchOrMillimeterSymbols() const
{
    return StyleSwitch(0);
}
bool TKVRDrawingSettings::ShouldAnnotationDisplayElevationInTotalInches() const
{
    return StyleSwitch(1);
}
CString TKVRDrawingSettings::GetDuctAnnotationTopElevationPrefix() const
{
    return StyleText(2, L"");
}
CString TKVRDrawingSettings::GetDuctAnnotationBottomElevationPrefix() const
{
    return StyleText(3, L"T.");
}
CString TKVRDrawingSettings::GetDuctAnnotationTopFlat() const
{
    return StyleText(4, L"B.");
}
// The default ends in a space, so that a value put straight after it stays apart; a stored prefix
// is returned as it was entered and must bring its own space.
CString TKVRDrawingSettings::GetDuctAnnotationTopUpPrefix() const
{
    return StyleText(5, L"TU ");
}
CString TKVRDrawingSettings::GetDuctAnnotationTopDownPrefix() const
{
    return StyleText(6, L"TD ");
}
CString TKVRDrawingSettings::GetDuctAnnotationBottomFlat() const
{
    return StyleText(7, L"BF");
}
CString TKVRDrawingSettings::GetDuctAnnotationBottomUpPrefix() const
{
    return StyleText(8, L"BU ");
}
CString TKVRDrawingSettings::GetDuctAnnotationBottomDownPrefix() const
{
    return StyleText(9, L"BD ");
}
CString TKVRDrawingSettings::GetDuctAnnotationRisePrefix() const
{
    return StyleText(10, L"T.RISE ");
}
CString TKVRDrawingSettings::GetDuctAnnotationDropPrefix() const
{
    return StyleText(11, L"T.DROP ");
}
CString TKVRDrawingSettings::GetDuctAnnotationEndCap() const
{
    return StyleText(12, L"E.C.");
}
CString TKVRDrawingSettings::GetDuctAnnotationCrossSectionSeparator() const
{
    return StyleText(13, L"x");
}
CString TKVRDrawingSettings::GetPipingAnnotationTopElevationPrefix() const
{
    return StyleText(14, L"TOP.");
}
CString TKVRDrawingSettings::GetPipingAnnotationBottomElevationPrefix() const
{
    return StyleText(15, L"BOP.");
}
CString TKVRDrawingSettings::GetStructuralAnnotationBottomElevationPrefix() const
{
    return StyleText(16, L"BOS.");
}
// This and the next switch sit at 17 and 18, where the two append methods near the end of the
// style code put them if the list holds just the entries before them.
bool TKVRDrawingSettings::ShouldDisplayPlusSignForPositiveElevations() const
{
    return StyleSwitch(17);
}
bool TKVRDrawingSettings::ShouldDisplayClsetForRoundOffsets() const
{
    return StyleSwitch(18);
}
// Gives a precision code, not a number of decimals to assume: the entry is parsed as an integer
// and a missing or empty one gives kSixteenthPrecision.
int TKVRDrawingSettings::GetDefaultElevationPrecision() const
{
    return StylePrecision(19);
}
int TKVRDrawingSettings::GetDefaultDimensionPrecision() const
{
    return StylePrecision(20);
}
bool TKVRDrawingSettings::ShouldDisplayFractionsForLength() const
{
    return StyleSwitch(21);
}
bool TKVRDrawingSettings::ShouldDisplayFractionsForThroat() const
{
    return StyleSwitch(22);
}
bool TKVRDrawingSettings::ShouldDisplayFractionsForOffset() const
{
    return StyleSwitch(23);
}
bool TKVRDrawingSettings::ShouldDisplayFractionsForTFBFTUBUTDBD() const
{
    return StyleSwitch(24);
}
bool TKVRDrawingSettings::ShouldDisplayDuctCrossSectionSystemSuffix() const
{
    return StyleSwitch(25);
}
bool TKVRDrawingSettings::ShouldDisplayDuctTopElevationAnnotation() const
{
    return StyleSwitch(26);
}
bool TKVRDrawingSettings::ShouldDisplayDuctCenterElevationAnnotation() const
{
    return StyleSwitch(27);
}
CString TKVRDrawingSettings::GetDuctAnnotationCenterElevationPrefix() const
{
    return StyleText(28, kCentreLine);
}
bool TKVRDrawingSettings::ShouldDisplayDuctBottomElevationAnnotation() const
{
    return StyleSwitch(29);
}
bool TKVRDrawingSettings::ShouldDisplayPipingTopElevationAnnotation() const
{
    return StyleSwitch(30);
}
bool TKVRDrawingSettings::ShouldDisplayPipingCenterElevationAnnotation() const
{
    return StyleSwitch(31);
}
CString TKVRDrawingSettings::GetPipingAnnotationCenterElevationPrefix() const
{
    return StyleText(32, kCentreLine);
}
bool TKVRDrawingSettings::ShouldDisplayPipingBottomElevationAnnotation() const
{
    return StyleSwitch(33);
}
bool TKVRDrawingSettings::ShouldDisplayStructuralTopElevationAnnotation() const
{
    return StyleSwitch(34);
}
CString TKVRDrawingSettings::GetStructuralAnnotationTopElevationPrefix() const
{
    return StyleText(35, L"TOS.");
}
bool TKVRDrawingSettings::ShouldDisplayStructuralCenterElevationAnnotation() const
{
    return StyleSwitch(36);
}
CString TKVRDrawingSettings::GetStructuralAnnotationCenterElevationPrefix() const
{
    return StyleText(37, kCentreLine);
}
bool TKVRDrawingSettings::ShouldDisplayStructuralBottomElevationAnnotation() const
{
    return StyleSwitch(38);
}

// Entries 39 to 49 hold orientations as texts. A list that ends before them gives parallel to the
// part for each of them but the end cap.
TKVRDrawingSettings::AnnotationOrientationStyle TKVRDrawingSettings::GetAnnotationOrientationElevation() const
{
    return StyleOrientation(39, kParallelToPart);
}
TKVRDrawingSettings::AnnotationOrientationStyle
TKVRDrawingSettings::GetAnnotationOrientationItemNumber() const
{
    return StyleOrientation(40, kParallelToPart);
}
TKVRDrawingSettings::AnnotationOrientationStyle TKVRDrawingSettings::GetAnnotationOrientationID() const
{
    return StyleOrientation(41, kParallelToPart);
}
TKVRDrawingSettings::AnnotationOrientationStyle
TKVRDrawingSettings::GetAnnotationOrientationCrossSection() const
{
    return StyleOrientation(42, kParallelToPart);
}
TKVRDrawingSettings::AnnotationOrientationStyle TKVRDrawingSettings::GetAnnotationOrientationLength() const
{
    return StyleOrientation(43, kParallelToPart);
}
TKVRDrawingSettings::AnnotationOrientationStyle TKVRDrawingSettings::GetAnnotationOrientationThroat() const
{
    return StyleOrientation(44, kParallelToPart);
}
TKVRDrawingSettings::AnnotationOrientationStyle TKVRDrawingSettings::GetAnnotationOrientationAngle() const
{
    return StyleOrientation(45, kParallelToPart);
}
TKVRDrawingSettings::AnnotationOrientationStyle TKVRDrawingSettings::GetAnnotationOrientationOffset() const
{
    return StyleOrientation(46, kParallelToPart);
}
TKVRDrawingSettings::AnnotationOrientationStyle
TKVRDrawingSettings::GetAnnotationOrientationTFBFTUBUTDBD() const
{
    return StyleOrientation(47, kParallelToPart);
}
TKVRDrawingSettings::AnnotationOrientationStyle TKVRDrawingSettings::GetAnnotationOrientationDropRise() const
{
    return StyleOrientation(48, kParallelToPart);
}
// The one orientation whose fallback is perpendicular. It applies to a list that ends before index
// 49; an unrecognized text in that entry still reads as parallel.
TKVRDrawingSettings::AnnotationOrientationStyle TKVRDrawingSettings::GetAnnotationOrientationEndCap() const
{
    return StyleOrientation(49, kPerpendicularToPart);
}
// Returned as text and not parsed here. A list with fewer than 51 entries gives the empty text, so
// the caller must expect that.
CString TKVRDrawingSettings::GetAnnotationDoubleWallDisplayOffset() const
{
    return StyleText(kDoubleWallDisplayOffsetIndex, L"");
}

// Null is taken as empty text. The match is exact, and whatever matches neither of the two tested
// texts, a damaged entry included, becomes parallel to the part.
TKVRDrawingSettings::AnnotationOrientationStyle
TKVRDrawingSettings::GetAnnotationOrientationStyleFromString(const wchar_t* text)
{
    const CString value(text != nullptr ? text : L"");
    if (value == kOrientationTexts[kParallelToWorldXAxis])
        return kParallelToWorldXAxis;
    if (value == kOrientationTexts[kPerpendicularToPart])
        return kPerpendicularToPart;
    return kParallelToPart;
}

// The style serves as an array index, so just the two known values are used directly; another
// value gets the text for parallel to the part and cannot read past the table.
CString TKVRDrawingSettings::GetStringFromAnnotationOrientationStyle(AnnotationOrientationStyle style)
{
    if (style == kParallelToWorldXAxis || style == kPerpendicularToPart)
        return kOrientationTexts[style];
    return kOrientationTexts[kParallelToPart];
}

// The entry's index is the length the list has at the time of the call. Callers must therefore
// append in index order, on a list that is complete up to that point.
void TKVRDrawingSettings::AppendSwitch(bool value)
{
    m_saAnnotationStyles.Add(SwitchText(value));
}

// Replaces the whole list with its 51 entries, 0 to 50. The getters find an entry by position
// alone, so a new one belongs at the end, where the existing indices keep their meaning.
void TKVRDrawingSettings::SetAnnotationStyles(
    bool includeUnitSymbols, bool elevationInTotalInches, bool plusSign, bool clset, int elevationPrecision,
    int dimensionPrecision, bool fractionsLength, bool fractionsThroat, bool fractionsOffset,
    bool fractionsTFBF, bool crossSectionSystemSuffix, bool ductTopElevation, const wchar_t* ductTopPrefix,
    bool ductCenterElevation, const wchar_t* ductCenterPrefix, bool ductBottomElevation,
    const wchar_t* ductBottomPrefix, const wchar_t* ductTopFlat, const wchar_t* ductTopUp,
    const wchar_t* ductTopDown, const wchar_t* ductBottomFlat, const wchar_t* ductBottomUp,
    const wchar_t* ductBottomDown, const wchar_t* ductRise, const wchar_t* ductDrop,
    const wchar_t* ductEndCap, const wchar_t* ductSeparator, bool pipingTopElevation,
    const wchar_t* pipingTopPrefix, bool pipingCenterElevation, const wchar_t* pipingCenterPrefix,
    bool pipingBottomElevation, const wchar_t* pipingBottomPrefix, bool structuralTopElevation,
    const wchar_t* structuralTopPrefix, bool structuralCenterElevation, const wchar_t* structuralCenterPrefix,
    bool structuralBottomElevation, const wchar_t* structuralBottomPrefix,
    const wchar_t* orientationElevation, const wchar_t* orientationItemNumber, const wchar_t* orientationId,
    const wchar_t* orientationCrossSection, const wchar_t* orientationLength,
    const wchar_t* orientationThroat, const wchar_t* orientationAngle, const wchar_t* orientationOffset,
    const wchar_t* orientationTFBF, const wchar_t* orientationDropRise, const wchar_t* orientationEndCap,
    const wchar_t* doubleWallDisplayOffset)
{
    assertWriteEnabled();
    // In index order: the arguments' order is the dialog's, not the list's.
    const CString entries[] = {
        SwitchText(includeUnitSymbols),     // 0
        SwitchText(elevationInTotalInches), // 1
        ductTopPrefix,                      // 2
        ductBottomPrefix,                   // 3
        ductTopFlat,
        ductTopUp,
        ductTopDown,
        ductBottomFlat,
        ductBottomUp,
        ductBottomDown,
        ductRise,
        ductDrop,
        ductEndCap,
        ductSeparator,               // 13
        pipingTopPrefix,             // 14
        pipingBottomPrefix,          // 15
        structuralBottomPrefix,      // 16
        SwitchText(plusSign),        // 17
        SwitchText(clset),           // 18
        IntText(elevationPrecision), // 19
        IntText(dimensionPrecision), // 20
        SwitchText(fractionsLength), // 21
        SwitchText(fractionsThroat),
        SwitchText(fractionsOffset),
        SwitchText(fractionsTFBF),
        SwitchText(crossSectionSystemSuffix),
        SwitchText(ductTopElevation),          // 26
        SwitchText(ductCenterElevation),       // 27
        ductCenterPrefix,                      // 28
        SwitchText(ductBottomElevation),       // 29
        SwitchText(pipingTopElevation),        // 30
        SwitchText(pipingCenterElevation),     // 31
        pipingCenterPrefix,                    // 32
        SwitchText(pipingBottomElevation),     // 33
        SwitchText(structuralTopElevation),    // 34
        structuralTopPrefix,                   // 35
        SwitchText(structuralCenterElevation), // 36
        structuralCenterPrefix,                // 37
        SwitchText(structuralBottomElevation), // 38
        orientationElevation,                  // 39
        orientationItemNumber,
        orientationId,
        orientationCrossSection,
        orientationLength,
        orientationThroat,
        orientationAngle,
        orientationOffset,
        orientationTFBF,
        orientationDropRise,
        orientationEndCap,       // 49
        doubleWallDisplayOffset, // 50
    };
    // The texts were already copied into entries, so an argument that points into the old list has
    // been read before that list is emptied.
    m_saAnnotationStyles.RemoveAll();
    for (const CString& entry : entries)
        m_saAnnotationStyles.Add(entry);
}

// Appends the 20 entries 19 to 38, in the order SetAnnotationStyles uses for them. The list must
// hold exactly 19 entries beforehand; with one fewer, the elevation precision would land at 18 and
// each later getter would read its neighbour's value.
void TKVRDrawingSettings::SetVersion4AnnotationStyles(
    int elevationPrecision, int dimensionPrecision, bool fractionsLength, bool fractionsThroat,
    bool fractionsOffset, bool fractionsTFBF, bool crossSectionSystemSuffix, bool ductTopElevation,
    bool ductCenterElevation, const wchar_t* ductCenterPrefix, bool ductBottomElevation,
    bool pipingTopElevation, bool pipingCenterElevation, const wchar_t* pipingCenterPrefix,
    bool pipingBottomElevation, bool structuralTopElevation, const wchar_t* structuralTopPrefix,
    bool structuralCenterElevation, const wchar_t* structuralCenterPrefix, bool structuralBottomElevation)
{
    assertWriteEnabled();
    m_saAnnotationStyles.Add(IntText(elevationPrecision));
    m_saAnnotationStyles.Add(IntText(dimensionPrecision));
    // Seven switches fill 21 to 27; the duct centre prefix has to follow at 28, which is why the
    // switches are split into groups.
    for (const bool value : {fractionsLength, fractionsThroat, fractionsOffset, fractionsTFBF,
                             crossSectionSystemSuffix, ductTopElevation, ductCenterElevation})
        AppendSwitch(value);
    m_saAnnotationStyles.Add(ductCenterPrefix);
    for (const bool value : {ductBottomElevation, pipingTopElevation, pipingCenterElevation})
        AppendSwitch(value);
    m_saAnnotationStyles.Add(pipingCenterPrefix);
    AppendSwitch(pipingBottomElevation);
    AppendSwitch(structuralTopElevation);
    m_saAnnotationStyles.Add(structuralTopPrefix);
    AppendSwitch(structuralCenterElevation);
    m_saAnnotationStyles.Add(structuralCenterPrefix);
    AppendSwitch(structuralBottomElevation);
}

// Appends the 11 orientation texts at 39 to 49, so it has to run after
// SetVersion4AnnotationStyles. The texts are stored unchecked and interpreted when they are read.
void TKVRDrawingSettings::SetVersion5AnnotationStyles(const wchar_t* elevation, const wchar_t* itemNumber,
                                                      const wchar_t* id, const wchar_t* crossSection,
                                                      const wchar_t* length, const wchar_t* throat,
                                                      const wchar_t* angle, const wchar_t* offset,
                                                      const wchar_t* tfbf, const wchar_t* dropRise,
                                                      const wchar_t* endCap)
{
    assertWriteEnabled();
    for (const wchar_t* text :
         {elevation, itemNumber, id, crossSection, length, throat, angle, offset, tfbf, dropRise, endCap})
        m_saAnnotationStyles.Add(text);
}

// Appends the last entry, which lands at index 50 if the 50 entries before it are there.
void TKVRDrawingSettings::SetVersion6AnnotationStyles(const wchar_t* doubleWallDisplayOffset)
{
    assertWriteEnabled();
    m_saAnnotationStyles.Add(doubleWallDisplayOffset);
}

// Appends and does not overwrite, despite its name: on a list of 17 entries the value lands at 17,
// where its getter looks. A second call would add another entry and shift what is appended after
// it.
void TKVRDrawingSettings::SetShouldDisplayPlusSignForPositiveElevations(bool value)
{
    AppendSwitch(value);
}

// Belongs directly after the plus-sign switch, so that it lands at 18.
void TKVRDrawingSettings::SetShouldDisplayClsetForRoundOffsets(bool value)
{
    AppendSwitch(value);
}

// Overwrites entry 50 and does not add it. On a shorter list the call changes nothing, because an
// entry appended there would take the index of another style; SetVersion6AnnotationStyles is what
// adds it.
void TKVRDrawingSettings::SetAnnotationDoubleWallDisplayOffset(const wchar_t* text)
{
    if (isUndoing())
        return;
    assertWriteEnabled();
    if (m_saAnnotationStyles.GetSize() > kDoubleWallDisplayOffsetIndex)
        m_saAnnotationStyles[kDoubleWallDisplayOffsetIndex] = text;
}

// A stored empty text counts as not set and gives the default, so a setting with a default cannot
// be blanked by storing an empty text. A negative index gives the empty text.
CString TKVRDrawingSettings::GetSavedSetting(const SavedSetting& index) const
{
    if (index < 0)
        return CString();
    if (index < m_saSavedSettings.GetSize() && !m_saSavedSettings[index].IsEmpty())
        return m_saSavedSettings[index];
    return SavedSettingDefault(index);
}

// Parsing stops at the first character that is not part of an integer: "2.75" gives 2, and an
// empty text gives 0.
int TKVRDrawingSettings::GetSavedSettingAsInt(const SavedSetting& index) const
{
    return static_cast<int>(std::wcstol(GetSavedSetting(index), nullptr, 10));
}

double TKVRDrawingSettings::GetSavedSettingAsDouble(const SavedSetting& index) const
{
    return std::wcstod(GetSavedSetting(index), nullptr);
}

void TKVRDrawingSettings::SetSavedSetting(const SavedSetting& index, const int& value)
{
    SetSavedSetting(index, IntText(value));
}

// The format keeps six decimals, so 0.1234567 is stored as "0.123457" and 0.0000001 as "0.000000".
// What is read back can therefore differ from the value passed in.
void TKVRDrawingSettings::SetSavedSetting(const SavedSetting& index, const double& value)
{
    CString text;
    text.Format(L"%lf", value);
    SetSavedSetting(index, text);
}

// A list that is too short is padded with empty entries, which GetSavedSetting reads as not set.
// Storing index 5 in a list of 3 adds entries 3, 4 and 5 and fills the last; 3 and 4 still give
// their defaults "12" and "4". A negative index is ignored.
void TKVRDrawingSettings::SetSavedSetting(const SavedSetting& index, const CString& value)
{
    if (index < 0)
        return;
    while (m_saSavedSettings.GetSize() <= index)
        m_saSavedSettings.Add(CString());
    m_saSavedSettings[index] = value;
}
