// TKVRMLeader's style services: the standard multileader style of an annotation type and part, found or
// created (or cloned from its base) in the working drawing, the annotation text style, and the text height
// and scale a type's base style prescribes.
#include "annotation/TKVRMLeader.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbMLeaderStyle.h"
#include "db/AcDbTextStyleTable.h"
#include "document/DocData.h"
#include "part/TKVREntity.h"
#include "settings/DisplayDetails.h"
#include "settings/TKVRDrawingSettings.h"

#include <array>

namespace
{
constexpr int kLastAnnotationType = 17;
constexpr const wchar_t* kStylePrefix = L"TKVR ";
constexpr const wchar_t* kStyleSuffix = L" Annotation";
constexpr const wchar_t* kTextStyleName = L"TKVR Annotation";
constexpr const wchar_t* kTextStyleFont = L"romans.shx";

// Sizes of a new style (arrow, break, dogleg, landing gap, text height) by the drawing's unit system.
constexpr double kInchStyleSize = 3.0;
constexpr double kMetricStyleSize = 76.2;
constexpr Adesk::UInt16 kColorByBlock = 0;

// The kind word of each annotation type, as its style names carry it.
constexpr std::array<const wchar_t*, kLastAnnotationType + 1> kKinds = {
    L"Air Device Tag", L"Angle",        L"Cross Section", L"DROPRISE", L"Elevation", L"End Cap",
    L"Parameter",      L"ID",           L"Item Number",   L"Length",   L"Offset",    L"Room Tag",
    L"Spool",          L"TFBFTUBUTDBD", L"Throat",        L"Pipe Gap", L"Elevation", L"Elevation"};

const wchar_t* KindOf(int type)
{
    if (type < 0 || type > kLastAnnotationType)
        return L"Throat";
    return kKinds[static_cast<size_t>(type)];
}

CString StyleName(const wchar_t* variant, int type)
{
    CString name(kStylePrefix);
    if (variant != nullptr)
    {
        name += variant;
        name += L" ";
    }
    name += KindOf(type);
    name += kStyleSuffix;
    return name;
}

// Variants of base styles: each variant word goes between the prefix and the kind.
struct VariantFamily
{
    const wchar_t* kind;
    std::array<const wchar_t*, 5> variants;
};
constexpr std::array<VariantFamily, 6> kVariantFamilies = {{
    {L"Cross Section", {L"Piping", L"Structural", nullptr, nullptr, nullptr}},
    {L"Elevation", {L"Electrical", L"Piping", L"Structural", nullptr, nullptr}},
    {L"Parameter", {L"Electrical", L"Piping", L"Structural", L"Hanger", L"Survey"}},
    {L"ID", {L"Electrical", L"Piping", L"Structural", L"Hanger", L"Survey"}},
    {L"Item Number", {L"Piping", nullptr, nullptr, nullptr, nullptr}},
    {L"Length", {L"Electrical", L"Piping", L"Structural", nullptr, nullptr}},
}};

// The base style of a variant's name, or empty when the name is no variant.
CString BaseOfVariant(const CString& styleName)
{
    for (const VariantFamily& family : kVariantFamilies)
    {
        for (const wchar_t* variant : family.variants)
        {
            if (variant == nullptr)
                continue;
            const CString suffix = CString(L" ") + family.kind + kStyleSuffix;
            if (styleName == CString(kStylePrefix) + variant + suffix)
                return CString(kStylePrefix) + family.kind + kStyleSuffix;
        }
    }
    return CString();
}

bool IsLibrary(const TKVREntity* part, const wchar_t* library)
{
    return part->m_strLibrary == library;
}

// Which variant a part's library asks for: nullptr for the base style; *empty set when none applies.
const wchar_t* VariantFor(int type, const TKVREntity* part, bool& empty)
{
    empty = false;
    const bool duct = part->IsFromDuctLibrary();
    const bool piping = part->IsFromPipingLibrary();
    const bool airTerminal = part->IsFromAirTerminalLibrary();
    const bool dampers = IsLibrary(part, L"Dampers");
    const bool grd = IsLibrary(part, L"GRD");
    const bool electrical = IsLibrary(part, L"Electrical");
    const bool structural = IsLibrary(part, L"Structural");
    switch (type)
    {
    case TKVRMLeader::kCrossSection:
        if (duct || dampers)
            return nullptr;
        if (piping)
            return L"Piping";
        if (structural)
            return L"Structural";
        break;
    case TKVRMLeader::kElevation:
    case TKVRMLeader::kElevationTop:
    case TKVRMLeader::kPointElevation:
        if (duct || grd || airTerminal || dampers)
            return nullptr;
        if (electrical)
            return L"Electrical";
        if (piping)
            return L"Piping";
        if (structural)
            return L"Structural";
        break;
    case TKVRMLeader::kParameter:
    case TKVRMLeader::kID:
        if (duct || airTerminal || grd || dampers)
            return nullptr;
        if (electrical)
            return L"Electrical";
        if (piping)
            return L"Piping";
        if (structural)
            return L"Structural";
        if (IsLibrary(part, L"Survey"))
            return part->m_strPart == L"Survey Point" ? L"Survey" : L"Hanger";
        break;
    case TKVRMLeader::kItemNumber:
        if (duct || airTerminal || grd || dampers)
            return nullptr;
        if (piping)
            return L"Piping";
        break;
    case TKVRMLeader::kLength:
        if (duct || dampers)
            return nullptr;
        if (electrical)
            return L"Electrical";
        if (piping)
            return L"Piping";
        if (structural)
            return L"Structural";
        break;
    default:
        return nullptr;
    }
    empty = true;
    return nullptr;
}

bool HasVariants(int type)
{
    switch (type)
    {
    case TKVRMLeader::kCrossSection:
    case TKVRMLeader::kElevation:
    case TKVRMLeader::kParameter:
    case TKVRMLeader::kID:
    case TKVRMLeader::kItemNumber:
    case TKVRMLeader::kLength:
    case TKVRMLeader::kElevationTop:
    case TKVRMLeader::kPointElevation:
        return true;
    default:
        return false;
    }
}

AcDbMLeaderStyle::TextAttachmentType AttachmentOf(int type)
{
    switch (type)
    {
    case TKVRMLeader::kAirDeviceTag:
    case TKVRMLeader::kRoomTag:
        return AcDbMLeaderStyle::kAttachmentMiddle;
    case TKVRMLeader::kElevation:
    case TKVRMLeader::kElevationTop:
    case TKVRMLeader::kPointElevation:
        return AcDbMLeaderStyle::kAttachmentBottomOfTopLine;
    default:
        return AcDbMLeaderStyle::kAttachmentMiddleOfTop;
    }
}

// Gives a style created here its properties.
void SetNewStyleProperties(AcDbMLeaderStyle* style, int type, double scale, const AcDbObjectId& textStyleId)
{
    AcCmColor byBlock;
    byBlock.setColorIndex(kColorByBlock);
    style->setLeaderLineColor(byBlock);
    const AcDbObjectId byBlockLinetype = DisplayDetails::GetLinetypeIdByName(L"ByBlock");
    if (!byBlockLinetype.isNull())
        style->setLeaderLineTypeId(byBlockLinetype);
    if (textStyleId.isValid())
        style->setTextStyleId(textStyleId);
    const TKVRDrawingSettings* settings = DocData::GetDocData()->GetDrawingSettings(false);
    const bool metric = settings != nullptr && settings->m_eUnitSystem != TKVRDrawingSettings::kInches;
    const double size = metric ? kMetricStyleSize : kInchStyleSize;
    style->setArrowSize(size);
    style->setBreakSize(size);
    style->setDoglegLength(size);
    style->setLandingGap(size);
    style->setTextHeight(size);
    style->setScale(scale);
    style->setTextAngleType(AcDbMLeaderStyle::kHorizontalAngle);
    style->setTextAttachmentType(AttachmentOf(type), AcDbMLeaderStyle::kLeftLeader);
    style->setTextAttachmentType(AttachmentOf(type), AcDbMLeaderStyle::kRightLeader);
}

// Opens the base style of the type in the working drawing for read; null when it cannot be had.
AcDbMLeaderStyle* OpenBaseStyle(int type)
{
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* dictionary = nullptr;
    if (database == nullptr || database->getMLeaderStyleDictionary(dictionary, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbObject* object = nullptr;
    const CString name = StyleName(nullptr, type);
    const Acad::ErrorStatus es = dictionary->getAt(name.GetString(), object, AcDb::kForRead);
    dictionary->close();
    if (es != Acad::eOk)
        return nullptr;
    AcDbMLeaderStyle* style = AcDbMLeaderStyle::cast(object);
    if (style == nullptr)
        object->close();
    return style;
}
} // namespace

CString TKVRMLeader::GetStandardStyleName(AnnotationType type, const TKVREntity* part)
{
    if (!HasVariants(type))
        return StyleName(nullptr, type);
    if (part == nullptr)
        return CString();
    bool empty = false;
    const wchar_t* variant = VariantFor(type, part, empty);
    if (empty)
        return CString();
    return StyleName(variant, type);
}

Acad::ErrorStatus TKVRMLeader::GetMLeaderStyle(AnnotationType type, double /*textHeight*/, double scale,
                                               const TKVREntity* part, AcDbObjectId& styleId)
{
    const CString name = GetStandardStyleName(type, part);
    if (name.IsEmpty())
        return Acad::eInvalidInput;
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    if (database == nullptr)
        return Acad::eNullObjectId;

    AcDbDictionary* dictionary = nullptr;
    Acad::ErrorStatus es = database->getMLeaderStyleDictionary(dictionary, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    if (!dictionary->has(name.GetString()))
        CloneMLeaderStyle(dictionary, name);
    if (!dictionary->has(name.GetString()))
    {
        auto* style = new AcDbMLeaderStyle();
        AcDbObjectId newId;
        if (dictionary->upgradeOpen() != Acad::eOk ||
            dictionary->setAt(name.GetString(), style, newId) != Acad::eOk)
        {
            delete style;
        }
        else
        {
            style->setName(name.GetString());
            SetNewStyleProperties(style, type, scale, GetTextStyleId());
            style->close();
        }
    }
    dictionary->close();

    es = database->getMLeaderStyleDictionary(dictionary, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    es = dictionary->getAt(name.GetString(), styleId);
    dictionary->close();
    return es;
}

void TKVRMLeader::CloneMLeaderStyle(AcDbDictionary* dictionary, const CString& styleName)
{
    if (dictionary == nullptr || styleName.IsEmpty())
        return;
    const CString baseName = BaseOfVariant(styleName);
    if (baseName.IsEmpty())
        return;
    AcDbObject* object = nullptr;
    if (dictionary->getAt(baseName.GetString(), object, AcDb::kForRead) != Acad::eOk)
        return;
    if (const AcDbMLeaderStyle* base = AcDbMLeaderStyle::cast(object); base != nullptr)
    {
        auto* copy = new AcDbMLeaderStyle();
        copy->copyFrom(base);
        copy->setName(styleName.GetString());
        AcDbObjectId copyId;
        if ((dictionary->isWriteEnabled() || dictionary->upgradeOpen() == Acad::eOk) &&
            dictionary->setAt(styleName.GetString(), copy, copyId) == Acad::eOk)
            copy->close();
        else
            delete copy;
    }
    object->close();
}

double TKVRMLeader::GetActualTextHeight(AnnotationType type, double textHeight, double scale)
{
    AcDbMLeaderStyle* style = OpenBaseStyle(type);
    if (style == nullptr)
        return textHeight * scale;
    const double height = style->textHeight() * (style->annotative() ? scale : style->scale());
    style->close();
    return height;
}

double TKVRMLeader::Scale(AnnotationType type, double scale)
{
    AcDbMLeaderStyle* style = OpenBaseStyle(type);
    if (style == nullptr)
        return scale;
    const double result = style->annotative() ? scale : style->scale();
    style->close();
    return result;
}

AcDbObjectId TKVRMLeader::GetTextStyleId()
{
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    AcDbTextStyleTable* table = nullptr;
    if (database == nullptr || database->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(kTextStyleName, id) == Acad::eOk)
    {
        table->close();
        return id;
    }
    auto* record = new AcDbTextStyleTableRecord();
    if (table->upgradeOpen() != Acad::eOk || record->setName(kTextStyleName) != Acad::eOk ||
        table->add(id, record) != Acad::eOk)
    {
        delete record;
        table->close();
        return AcDbObjectId::kNull;
    }
    record->setFileName(kTextStyleFont);
    record->setTextSize(0.0);
    record->close();
    table->close();
    return id;
}

double TKVRMLeader::GetTextHeight(const AcDbObjectId& textStyleId)
{
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    AcDbTextStyleTable* table = nullptr;
    if (database == nullptr || database->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return 0.0;
    const bool known = table->has(textStyleId);
    table->close();
    AcDbTextStyleTableRecord* record = nullptr;
    if (!known || acdbOpenObject(record, textStyleId, AcDb::kForRead) != Acad::eOk)
        return 0.0;
    const double height = record->textSize();
    record->close();
    return height;
}
