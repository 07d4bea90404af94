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

#include <algorithm>
#include <array>
#include <limits>

namespace
{
// Finds or builds multileader styles by name. GetMLeaderStyle takes a name from
// GetStandardStyleName, which picks a library variant from kVariantRows, and looks it up in the
// working drawing's style dictionary. If it is not there, CloneMLeaderStyle tries to copy the
// type's base style, and failing that a new style gets default properties. BaseOfVariant reads the
// same table from variant name back to base name, so both directions follow one set of rules.
// GetActualTextHeight and Scale look only at the base style, never at a variant.
constexpr int kLastAnnotationType = 17;
constexpr const wchar_t* kStylePrefix = L"TKVR ";
constexpr const wchar_t* kStyleSuffix = L" Annotation";
constexpr const wchar_t* kTextStyleName = L"TKVR Annotation";
constexpr const wchar_t* kTextStyleFont = L"romans.shx";

// Sizes of a new style (arrow, break, dogleg, landing gap, text height) by the drawing's unit system.
constexpr double kInchStyleSize = 3.0;
// The same length as the inch size, in millimetres: 3 x 25.4 = 76.2.
constexpr double kMetricStyleSize = 76.2;
constexpr Adesk::UInt16 kColorByBlock = 0;

// The kind word of each annotation type, as its style names carry it.
constexpr std::array<const wchar_t*, kLastAnnotationType + 1> kKinds = {
    L"Air Device Tag", L"Angle",        L"Cross Section", L"DROPRISE", L"Elevation", L"End Cap",
    L"Parameter",      L"ID",           L"Item Number",   L"Length",   L"Offset",    L"Room Tag",
    L"Spool",          L"TFBFTUBUTDBD", L"Throat",        L"Pipe Gap", L"Elevation", L"Elevation"};

// The type is an index into kKinds, so reordering that array would rename styles and lose touch
// with those already in drawings. A number outside 0..17 gets the word at index 14. Types 4, 16
// and 17 share one word and therefore one style.
const wchar_t* KindOf(int type)
{
    if (type < 0 || type > kLastAnnotationType)
        return L"Throat";
    return kKinds[static_cast<size_t>(type)];
}

// Builds prefix, optional variant, kind and suffix. Type 8 gives "TKVR Piping Item Number
// Annotation" with the variant "Piping" and "TKVR Item Number Annotation" with null.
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

// What a part's library is, as the style rules test it.
enum LibraryKind : unsigned
{
    kDuct = 1u << 0,
    kPiping = 1u << 1,
    kAirTerminal = 1u << 2,
    kDampers = 1u << 3,
    kGrd = 1u << 4,
    kElectrical = 1u << 5,
    kStructural = 1u << 6,
    kSurvey = 1u << 7,
};

// The kinds are bits because one part may pass several tests at once; the order of a row's rules
// then decides which one counts. The part must not be null, and library names must match exactly.
unsigned LibraryKindsOf(const TKVREntity* part)
{
    unsigned kinds = 0;
    kinds |= part->IsFromDuctLibrary() ? kDuct : 0u;
    kinds |= part->IsFromPipingLibrary() ? kPiping : 0u;
    kinds |= part->IsFromAirTerminalLibrary() ? kAirTerminal : 0u;
    kinds |= part->m_strLibrary == L"Dampers" ? kDampers : 0u;
    kinds |= part->m_strLibrary == L"GRD" ? kGrd : 0u;
    kinds |= part->m_strLibrary == L"Electrical" ? kElectrical : 0u;
    kinds |= part->m_strLibrary == L"Structural" ? kStructural : 0u;
    kinds |= part->m_strLibrary == L"Survey" ? kSurvey : 0u;
    return kinds;
}

// One rule of a type's row: a part of any of the library kinds gets the variant (null: the base style).
struct VariantRule
{
    // Zero marks a padding rule: it shares no bit with any part, so it is never chosen.
    unsigned kinds;
    const wchar_t* variant;
};
// The survey rule's variant depends on the part name: "Survey" for survey points, else "Hanger".
constexpr const wchar_t* kSurveyOrHanger = L"Survey|Hanger";

// Pads a row's type list; no annotation type has this value.
constexpr int kNoType = std::numeric_limits<int>::min();

struct VariantRow
{
    std::array<int, 3> types; // kNoType pads
    // Tried from first to last, and the first rule sharing a bit with the part wins, so moving a
    // rule can change the style of a part of several kinds.
    std::array<VariantRule, 5> rules;
};
constexpr unsigned kDuctAndDampers = kDuct | kDampers;
constexpr unsigned kDuctLike = kDuct | kGrd | kAirTerminal | kDampers;
constexpr std::array<VariantRow, 5> kVariantRows = {{
    {{TKVRMLeader::kCrossSection, kNoType, kNoType},
     {{{kDuctAndDampers, nullptr},
       {kPiping, L"Piping"},
       {kStructural, L"Structural"},
       {0, nullptr},
       {0, nullptr}}}},
    {{TKVRMLeader::kElevation, TKVRMLeader::kElevationTop, TKVRMLeader::kPointElevation},
     {{{kDuctLike, nullptr},
       {kElectrical, L"Electrical"},
       {kPiping, L"Piping"},
       {kStructural, L"Structural"},
       {0, nullptr}}}},
    {{TKVRMLeader::kParameter, TKVRMLeader::kID, kNoType},
     {{{kDuctLike, nullptr},
       {kElectrical, L"Electrical"},
       {kPiping, L"Piping"},
       {kStructural, L"Structural"},
       {kSurvey, kSurveyOrHanger}}}},
    {{TKVRMLeader::kItemNumber, kNoType, kNoType},
     {{{kDuctLike, nullptr}, {kPiping, L"Piping"}, {0, nullptr}, {0, nullptr}, {0, nullptr}}}},
    {{TKVRMLeader::kLength, kNoType, kNoType},
     {{{kDuctAndDampers, nullptr},
       {kElectrical, L"Electrical"},
       {kPiping, L"Piping"},
       {kStructural, L"Structural"},
       {0, nullptr}}}},
}};

// The row of a type with library variants, or null.
const VariantRow* VariantRowOf(int type)
{
    // The pointer returned refers to the constant table itself, so it stays valid and must not be
    // freed.
    for (const VariantRow& row : kVariantRows)
    {
        if (std::find(row.types.begin(), row.types.end(), type) != row.types.end())
            return &row;
    }
    return nullptr;
}

// The base style of a variant's name, or empty when the name is no variant.
CString BaseOfVariant(const CString& styleName)
{
    // A row may serve several kinds (Parameter and ID): each kind's variants clone that kind's base.
    for (const VariantRow& row : kVariantRows)
    {
        for (const int type : row.types)
        {
            if (type == kNoType)
                continue;
            for (const VariantRule& rule : row.rules)
            {
                // A null variant stands for the base style, which has nothing to be cloned from;
                // padding rules drop out here too.
                if (rule.variant == nullptr)
                    continue;
                // This compares addresses, not characters. A rule has to use the kSurveyOrHanger
                // constant itself, since the marker text is never a style name.
                const bool survey = rule.variant == kSurveyOrHanger;
                // For example, "TKVR Piping ID Annotation" matches the Piping rule under kID and
                // yields "TKVR ID Annotation", not the base of kParameter from the same row.
                if ((survey &&
                     (styleName == StyleName(L"Survey", type) || styleName == StyleName(L"Hanger", type))) ||
                    (!survey && styleName == StyleName(rule.variant, type)))
                    return StyleName(nullptr, type);
            }
        }
    }
    return CString();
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
    // Without a ByBlock linetype the style keeps the linetype it was constructed with.
    if (!byBlockLinetype.isNull())
        style->setLeaderLineTypeId(byBlockLinetype);
    if (textStyleId.isValid())
        style->setTextStyleId(textStyleId);
    const TKVRDrawingSettings* settings = DocData::GetDocData()->GetDrawingSettings(false);
    // Without drawing settings the sizes are in inches; any unit system other than kInches counts
    // as metric.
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
    // The style opened through the dictionary stays open after the dictionary itself is closed.
    dictionary->close();
    if (es != Acad::eOk)
        return nullptr;
    AcDbMLeaderStyle* style = AcDbMLeaderStyle::cast(object);
    // An entry of another class is closed here because the caller gets null and could not close
    // it. A style that is returned stays open for read, and the caller must close it.
    if (style == nullptr)
        object->close();
    return style;
}
} // namespace

// An empty name means that no style applies: the type has library variants, but the part is null
// or matches no rule. Types without a row ignore the part. A piping part with kParameter gives
// "TKVR Piping Parameter Annotation".
CString TKVRMLeader::GetStandardStyleName(AnnotationType type, const TKVREntity* part)
{
    const VariantRow* row = VariantRowOf(type);
    if (row == nullptr)
        return StyleName(nullptr, type);
    if (part == nullptr)
        return CString();
    const unsigned kinds = LibraryKindsOf(part);
    for (const VariantRule& rule : row->rules)
    {
        if ((rule.kinds & kinds) == 0)
            continue;
        if (rule.variant == kSurveyOrHanger)
            return StyleName(part->m_strPart == L"Survey Point" ? L"Survey" : L"Hanger", type);
        return StyleName(rule.variant, type);
    }
    return CString();
}

// The text height is not used, and scale matters only for a style created from scratch; a found or
// cloned style keeps its own scale.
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
    // Cloning comes before creation so that a variant starts with whatever settings the drawing's
    // base style has.
    if (!dictionary->has(name.GetString()))
        CloneMLeaderStyle(dictionary, name);
    // CloneMLeaderStyle reports nothing, so a second look tells whether it worked. It does nothing
    // when the name is a base style or the base is not in the drawing.
    if (!dictionary->has(name.GetString()))
    {
        auto* style = new AcDbMLeaderStyle();
        AcDbObjectId newId;
        // The dictionary was opened for read and has to be upgraded before an entry is added,
        // unless the clone attempt has already done so.
        if ((!dictionary->isWriteEnabled() && dictionary->upgradeOpen() != Acad::eOk) ||
            dictionary->setAt(name.GetString(), style, newId) != Acad::eOk)
        {
            // The dictionary did not take the style, so it still belongs to this method and is
            // deleted.
            delete style;
        }
        else
        {
            // From here the drawing owns the style, which is open for write: it must be closed,
            // not deleted.
            style->setName(name.GetString());
            SetNewStyleProperties(style, type, scale, GetTextStyleId());
            style->close();
        }
    }
    dictionary->close();

    es = database->getMLeaderStyleDictionary(dictionary, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    // This lookup also reports a failed creation: if no entry was added, its error becomes the
    // return status.
    es = dictionary->getAt(name.GetString(), styleId);
    dictionary->close();
    return es;
}

// The dictionary must be open, and it remains open for the caller, possibly upgraded to write.
// Each failure simply leaves the name without an entry.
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
        // Ownership passes to the drawing only if setAt succeeds, so the copy is closed in that
        // case and deleted in the other.
        if ((dictionary->isWriteEnabled() || dictionary->upgradeOpen() == Acad::eOk) &&
            dictionary->setAt(styleName.GetString(), copy, copyId) == Acad::eOk)
            copy->close();
        else
            delete copy;
    }
    // Closes the entry whether or not it turned out to be a multileader style.
    object->close();
}

// When the base style exists, its own height replaces textHeight. A style height of 3 at scale 48
// gives 144 if the style is annotative; otherwise the style's own scale is used, and a scale of 1
// gives 3.
double TKVRMLeader::GetActualTextHeight(AnnotationType type, double textHeight, double scale)
{
    AcDbMLeaderStyle* style = OpenBaseStyle(type);
    if (style == nullptr)
        return textHeight * scale;
    const double height = style->textHeight() * (style->annotative() ? scale : style->scale());
    style->close();
    return height;
}

// Applies the same choice of scale as GetActualTextHeight, so the two agree for one type; without
// a base style the caller's scale comes back unchanged.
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
    // An existing style of this name is used as it is; its font and size are not reset.
    if (table->getAt(kTextStyleName, id) == Acad::eOk)
    {
        table->close();
        return id;
    }
    auto* record = new AcDbTextStyleTableRecord();
    // Adding is the last step of the chain, so on any failure the table does not own the record
    // and it can be deleted.
    if (table->upgradeOpen() != Acad::eOk || record->setName(kTextStyleName) != Acad::eOk ||
        table->add(id, record) != Acad::eOk)
    {
        delete record;
        table->close();
        return AcDbObjectId::kNull;
    }
    record->setFileName(kTextStyleFont);
    // A size of zero leaves the height open, so each text that uses the style sets its own.
    record->setTextSize(0.0);
    record->close();
    table->close();
    return id;
}

// Zero can mean a style without a fixed height, an id that is not in the working drawing's table,
// or a failed open; the caller cannot tell these apart.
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
