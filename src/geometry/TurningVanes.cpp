// TurningVanes: rows of single or double turning vanes, spaced as the drawing's turning-vane record says.
#include "geometry/TurningVanes.h"

#include "document/DocData.h"
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "formula/SymbolMap.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/SetDisplayOverride.h"
#include "part/TKVREntity.h"
#include "settings/TKVRDrawingSettings.h"
#include "settings/TurningVaneDetails.h"

#include <cmath>

namespace
{
const wchar_t* const kTypeParameter = L"Turning Vanes";
const wchar_t* const kDisplayParameter = L"Display Turning Vanes";
const wchar_t* const kDisplayKey = L"TurningVanes";
const wchar_t* const kDoubleMarker = L"Double";
// Without a record every row is divided into this many vanes.
constexpr int kVanesWithoutRecord = 10;
// A double vane's second arc lies this part of the spacing beyond the first arc's chord.
constexpr double kDoubleVaneDepth = 3.0 / 5.0;

// z of (h - q) x (p - q): positive when p lies left of the line from q toward h.
double Side(const AcGePoint3d& q, const AcGePoint3d& h, const AcGePoint3d& p)
{
    return (h - q).crossProduct(p - q).z;
}

AcGePoint3d TurnedAbout(const AcGePoint3d& point, double angle, const AcGePoint3d& centre)
{
    AcGePoint3d turned = point;
    turned.rotateBy(angle, AcGeVector3d::kZAxis, centre);
    return turned;
}

void DrawLine(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& from,
              const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    GeomHelper::DrawPolyline(draw, matrix, 2, points, nullptr, -1);
}
} // namespace

TurningVanes::Settings TurningVanes::Read(const TKVREntity& owner)
{
    Settings settings;
    const Parameter* type = owner.GetParameterNamed(kTypeParameter);
    if (type == nullptr)
        return settings;
    const CString typeName = type->ValueAsString();
    const Parameter* display = owner.GetParameterNamed(kDisplayParameter);
    if (display != nullptr)
        ScriptEngine::GetBoolFromString(SymbolMap(), display->ValueAsString(), settings.shown);
    if (typeName.IsEmpty())
        settings.shown = false;
    if (!settings.shown)
        return settings;
    TKVRDrawingSettings* drawingSettings = DocData::GetDocData(owner.database())->GetDrawingSettings(false);
    const TurningVaneDetails* record =
        drawingSettings == nullptr ? nullptr : drawingSettings->GetTurningVaneDetails(typeName, false);
    if (record == nullptr)
        return settings;
    const auto partUnits = static_cast<TKVRDrawingSettings::UnitSystem>(owner.GetUnitSystem());
    settings.fromRecord = true;
    // The spacing is kept in inches whatever the drawing's units; the offset in the drawing's own units.
    settings.spacing = record->m_dVaneSpacing;
    TKVRDrawingSettings::ConvertDistance(settings.spacing, TKVRDrawingSettings::kInches, partUnits);
    settings.offset = record->m_dOffset1;
    TKVRDrawingSettings::ConvertDistance(settings.offset, drawingSettings->m_eUnitSystem, partUnits);
    settings.doubled = record->m_strName.Find(kDoubleMarker) >= 0;
    return settings;
}

void TurningVanes::Draw(AcGiCommonDraw* draw, const TKVREntity* owner, const AcGeMatrix3d& matrix,
                        std::initializer_list<Row> rows)
{
    if (draw == nullptr || owner == nullptr || TKVREntity::InHLRRun())
        return;
    const Settings settings = Read(*owner);
    if (!settings.shown)
        return;
    const SetDisplayOverride display(draw, kDisplayKey, owner->database(), true);
    if (!display.IsDisplayed())
        return;
    for (const Row& row : rows)
        DrawRow(draw, matrix, settings, row);
}

void TurningVanes::DrawRow(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const Settings& settings,
                           const Row& row)
{
    const AcGeVector3d along = row.heel - row.throat;
    const double length = along.length();
    double spacing = length / kVanesWithoutRecord;
    int count = kVanesWithoutRecord;
    if (settings.fromRecord)
    {
        spacing = settings.spacing;
        count =
            FittingFrame::BoundedCount(std::floor((length + settings.offset) / spacing), kMaximumVanesPerRow);
    }
    // A row of no length has no direction to run in, whatever a record's offset makes of its count; a zero
    // spacing (a record of spacing 0) or one gone non-finite draws no vanes either.
    if (!(length > 0.0) || !(spacing > 0.0) || !std::isfinite(spacing) || count <= 0 ||
        !FittingFrame::AllFinite({row.throat.x, row.throat.y, row.throat.z, row.halfAngle, length}))
        return;
    const AcGeVector3d u = along / length;
    const double a = row.halfAngle;
    for (int i = 0; i < count; ++i)
    {
        const AcGePoint3d middle = row.throat + u * (spacing * (i + 0.5));
        const AcGePoint3d centre = middle - u * spacing;
        const AcGePoint3d start = TurnedAbout(middle, -a, centre);
        const AcGePoint3d end = TurnedAbout(middle, a, centre);
        if (row.withWalls &&
            (Side(row.startWall, row.heel, start) < 0.0 || Side(row.endWall, row.heel, end) > 0.0))
            return;
        GeomHelper::DrawCircularArc(draw, matrix, start, middle, end, kAcGiArcSimple);
        if (!settings.doubled)
            continue;
        const AcGePoint3d chordMiddle = start + (end - start) / 2.0;
        const AcGePoint3d middle2 = chordMiddle + u * (spacing * kDoubleVaneDepth);
        const AcGePoint3d start2 = TurnedAbout(middle2, -a, chordMiddle);
        const AcGePoint3d end2 = TurnedAbout(middle2, a, chordMiddle);
        DrawLine(draw, matrix, start, start2);
        GeomHelper::DrawCircularArc(draw, matrix, start2, middle2, end2, kAcGiArcSimple);
        DrawLine(draw, matrix, end2, end);
    }
}
