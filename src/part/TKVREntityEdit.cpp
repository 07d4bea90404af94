// TKVREntity: what the host does to a part as a whole: transform (move and rotate only), open, erase, clone
// and listing, and the move of the annotations attached to a part that was moved while open.
#include "connectivity/Connector.h"
#include "db/AcDbDatabase.h"
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "frame/FiniteEntries.h"
#include "settings/AreaDetails.h"
#include "document/DocData.h"
#include "frame/ICallbackARX.h"
#include "annotation/TKVRMText.h"
#include "settings/InsulationDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/GeomBase.h"
#include "part/TKVREntity.h"
#include "rx/acutads.h"
#include "spool/TKVRHLRView.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace
{
// A determinant this close to -1 is a mirror; a scale factor outside the band is a scaling. The band lets
// the rounding of chained rotations through.
constexpr double kMirrorDetLow = -1.000001;
constexpr double kMirrorDetHigh = -0.99999;
constexpr double kScaleLow = 0.99999;
constexpr double kScaleHigh = 1.000001;

// Commands during which the product itself takes care of the annotations, or the part is not really moved.
bool CommandLeavesAttachedAlone(const CString& command)
{
    static const wchar_t* const kCommands[] = {L"ERASE", L"COPY", L"PASTECLIP", L"PASTEORIG", L"PASTEBLOCK"};
    return std::any_of(std::begin(kCommands), std::end(kCommands),
                       [&](const wchar_t* name) { return command == name; });
}

// The product's command that changes the elevation of survey hangers; their elevation texts stay put.
const wchar_t kChangeElevationCommand[] = L"TKVRCHANGEELEVATION";

bool IsSurveyHanger(const TKVREntity& part)
{
    return (part.m_strLibrary == L"Survey" && part.m_strPart.Find(L"Hanger") >= 0) ||
           (part.m_strLogicalLibrary == L"Survey" && part.m_strLogicalPart.Find(L"Hanger") >= 0);
}

// An elevation text: its template has a "-" after its first character.
bool IsElevationText(const AcDbEntity* entity)
{
    const TKVRMText* text = TKVRMText::cast(entity);
    return text != nullptr && text->m_strEquation.Find(L'-') > 0;
}

// Taps whose annotations follow only the origin when the tap turns onto another face of its host.
bool IsFaceTurningTap(const TKVREntity& part)
{
    return part.m_strLibrary == L"Rectangular" &&
           (part.m_strPart == L"HET Tap" || part.m_strPart == L"Shoe Tap");
}

// Opens id for write and moves it by xform; objects that do not open are skipped.
void TransformObject(const AcDbObjectId& id, const AcGeMatrix3d& xform)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
        return;
    entity->transformBy(xform);
    entity->close();
}

CString FeetAndInches(double inches)
{
    return ScriptEngine::FormatDistanceAsFeetAndInches(inches, ScriptEngine::kInchPrecisionSixteenth,
                                                       ScriptEngine::kInchPrecisionSixteenth, false, false);
}
} // namespace

// --- transform ---------------------------------------------------------------------------------------------

Acad::ErrorStatus TKVREntity::subTransformBy(const AcGeMatrix3d& xform)
{
    if (!IsFinite(xform))
        return Acad::eInvalidInput;
    if (isUndoing())
        return Acad::eOk;
    const double det = xform.det();
    const double scale = xform.scale();
    const bool mirrored = det > kMirrorDetLow && det < kMirrorDetHigh;
    const int drawingUnits = DrawingUnitSystem();
    // A mirrored part would be a different part: only the move is kept.
    const AcGeMatrix3d change = mirrored ? AcGeMatrix3d::translation(xform.translation()) : xform;
    const AcGeMatrix3d placed = TKVRDrawingSettings::ConvertFromDrawingToObject(
                                    TKVRDrawingSettings::UnitSystem(drawingUnits),
                                    TKVRDrawingSettings::UnitSystem(m_eUnitSystem), change) *
                                m_rawXform;
    // A move that takes the placement beyond the range of numbers is refused as well, before anything is
    // recorded.
    if (!IsFinite(placed))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    if (mirrored)
    {
        // The stored hidden lines stay where they are; the next hidden-line pass replaces them.
        if (!objectId().isNull())
            acutPrintf(L"\nMirroring Dorvantix entities is not allowed.");
        SetRawXform(placed, true);
    }
    else if (scale < kScaleLow || scale > kScaleHigh)
    {
        // A scaled part would be another size of part: refused, and the caller is told so, as the host's
        // scaling commands expect of an entity that cannot be scaled.
        if (!objectId().isNull())
            acutPrintf(L"\nScaling Dorvantix entities is not allowed.");
        return Acad::eNotApplicable;
    }
    else
    {
        SetRawXform(placed, true);
        for (auto* lines : {&m_hiddenLines, &m_visibleLines})
            for (HiddenLineLineHelper& line : *lines)
                line.TransformBy(xform);
        for (auto* arcs : {&m_hiddenArcs, &m_visibleArcs})
            for (HiddenLineArcHelper& arc : *arcs)
                arc.TransformBy(xform);
        for (auto* circles : {&m_hiddenCircles, &m_visibleCircles})
            for (HiddenLineCircleHelper& circle : *circles)
                circle.TransformBy(xform);
    }
    ClearShapeCaches();
    return Acad::eOk;
}

void TKVREntity::ClearShapeCaches()
{
    ClearOsnapCache();
    Clear2DOutlineCache();
    Clear3DBodyCache();
}

int TKVREntity::DrawingUnitSystem() const
{
    const TKVRDrawingSettings* settings = DocData::GetDocData(database())->GetDrawingSettings();
    return settings == nullptr ? m_eUnitSystem : int(settings->m_eUnitSystem);
}

// --- open, erase, clone ------------------------------------------------------------------------------------

// Called before the open is granted: the members are read directly. The placement at open is what the
// close compares with to move the attached annotations.
Acad::ErrorStatus TKVREntity::subOpen(AcDb::OpenMode mode)
{
    const Acad::ErrorStatus es = AcDbEntity::subOpen(mode);
    if (es != Acad::eOk)
        return es;
    m_openedRawXform = m_rawXform;
    m_cachedObjectId = objectId();
    return Acad::eOk;
}

Acad::ErrorStatus TKVREntity::subErase(Adesk::Boolean erasing)
{
    const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    // Only a real erase leaves the item-number bookkeeping; an undone erase comes back through the close.
    if (erasing && database() != nullptr)
        DocData::GetDocData(database())->EntityErased(this);
    return Acad::eOk;
}

Acad::ErrorStatus TKVREntity::subDeepClone(AcDbObject* owner, AcDbObject*& clonedObject, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const
{
    // The clone is the host's; the copy starts without the source's persistent reactors, so the
    // annotations attached to this part stay with it.
    return AcDbEntity::subDeepClone(owner, clonedObject, idMap, isPrimary);
}

// --- attached annotations ----------------------------------------------------------------------------------

void TKVREntity::UpdateAttachedEntities()
{
    ICallbackARX* callback = GetCallbackARX();
    if (!isWriteEnabled() || callback == nullptr)
        return;
    const CString command = callback->GetActiveCommandName();
    if (command == kCopyClipCommand || database() == nullptr || isUndoing() ||
        DocData::GetDocData(database())->m_bUpdatingParts || CommandLeavesAttachedAlone(command))
        return;
    // Objects the command moves itself are not moved a second time.
    AcDbObjectIdArray movedByCommand;
    callback->GetIdsMovedByCommand(movedByCommand);
    if (m_rawXform.isEqualTo(m_openedRawXform))
        return;
    // The annotations lie in the drawing: the part's change is taken between its placements in drawing
    // units, since its raw transforms are of its own units.
    const AcGeMatrix3d toDrawing = DrawingUnitScaling();
    const AcGeMatrix3d placed = toDrawing * m_rawXform;
    const AcGeMatrix3d opened = toDrawing * m_openedRawXform;
    AcGeMatrix3d attachedChange = placed * opened.inverse();
    if (IsFaceTurningTap(*this))
    {
        AcGePoint3d oldOrigin, newOrigin;
        AcGeVector3d x, y, oldZ, newZ;
        opened.getCoordSystem(oldOrigin, x, y, oldZ);
        placed.getCoordSystem(newOrigin, x, y, newZ);
        if (!newZ.isCodirectionalTo(oldZ))
            attachedChange = AcGeMatrix3d::translation(newOrigin - oldOrigin);
    }
    // Copied: moving an attached object may notify this part, which must not change the list meanwhile.
    const std::vector<AcDbObjectId> attached = persistentReactorIds();
    for (const AcDbObjectId& id : attached)
    {
        if (movedByCommand.contains(id))
            continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        // Spool views are not moved; a survey hanger's elevation texts stay when its elevation changes.
        if (TKVRHLRView::cast(entity) != nullptr ||
            (command == kChangeElevationCommand && IsSurveyHanger(*this) && IsElevationText(entity)))
        {
            entity->close();
            continue;
        }
        entity->transformBy(attachedChange);
        const std::vector<AcDbObjectId> chained = entity->persistentReactorIds();
        for (const AcDbObjectId& next : chained)
            if (!movedByCommand.contains(next))
                TransformObject(next, attachedChange);
        entity->close();
    }
}

// --- listing -----------------------------------------------------------------------------------------------

void TKVREntity::subList() const
{
    assertReadEnabled();
    AcDbEntity::subList();
    acutPrintf(L"\nDorvantix Entity\n");
    acutPrintf(L"\nLibrary = %s", m_strLibrary);
    acutPrintf(L"\nPart    = %s", m_strPart);
    acutPrintf(L"\n");

    TKVRDrawingSettings* settings = DocData::GetDocData(database())->GetDrawingSettings();
    const int drawingUnits = DrawingUnitSystem();

    // The level of the part's area, measured from the drawing's origin.
    double level = 0.0;
    const Parameter* area = GetParameterNamed(L"Area");
    if (area != nullptr && area->m_eType == Parameter::kAreaReference && settings != nullptr)
        if (const AreaDetails* details = settings->GetAreaDetails(area->m_sValue, false))
            level = details->m_dElevation;

    double top = 0.0, bottom = 0.0, centre = 0.0;
    GetElevations(top, bottom, centre, false);

    // Wrap (insulation) counts into the listed outside elevations when the drawing asks for it.
    if (settings != nullptr && settings->m_bWrapInPartListing)
    {
        const Parameter* wrapParameter = GetParameterNamed(L"Wrap");
        const CString wrap = wrapParameter == nullptr ? CString() : wrapParameter->m_sValue;
        double thickness = 0.0;
        // The part's own thickness is a length of its unit system; the drawing's records are in the
        // drawing's.
        if (const Parameter* wrapThickness = GetParameterNamed(L"Wrap Thickness"))
        {
            thickness = _wtof(wrapThickness->m_sValue);
            TKVRDrawingSettings::ConvertDistance(thickness, TKVRDrawingSettings::UnitSystem(m_eUnitSystem),
                                                 TKVRDrawingSettings::UnitSystem(drawingUnits));
        }
        else if (!wrap.IsEmpty())
            if (const InsulationDetails* insulation = settings->FindInsulationByName(wrap))
                thickness = insulation->m_dThickness;
        if (!wrap.IsEmpty() && thickness > 0.0)
        {
            top += thickness;
            bottom -= thickness;
        }
    }

    // Elevations are world heights: they are written in the drawing's units, which their labels name (the
    // part's own unit system would put inch numbers under a millimetre label). Each value is rounded as
    // written, and the level-relative ones are taken from the rounded values.
    const double values[3] = {top, centre, bottom};
    const double roundedLevel = _wtof(LengthUnitText(level, drawingUnits, drawingUnits));
    CString relativeText[3], absoluteText[3];
    for (int i = 0; i < 3; ++i)
    {
        absoluteText[i] = LengthUnitText(values[i], drawingUnits, drawingUnits);
        const double absolute = _wtof(absoluteText[i]);
        relativeText[i] = LengthUnitText(absolute - roundedLevel, drawingUnits, drawingUnits);
        if (drawingUnits == TKVRDrawingSettings::kMillimetres)
        {
            relativeText[i] += L"mm";
            absoluteText[i] += L"mm";
            continue;
        }
        relativeText[i] = FeetAndInches(absolute - roundedLevel);
        absoluteText[i] = FeetAndInches(absolute);
    }
    acutPrintf(L"\nTop Elevation    = %s [%s]", relativeText[0], absoluteText[0]);
    acutPrintf(L"\nCenter Elevation = %s [%s]", relativeText[1], absoluteText[1]);
    acutPrintf(L"\nBottom Elevation = %s [%s]", relativeText[2], absoluteText[2]);

    ICallbackARX* callback = GetCallbackARX();
    if (callback == nullptr)
        return;
    acutPrintf(L"\n");
    for (const Parameter* parameter : m_parameters)
        acutPrintf(L"\n%s = %s", parameter->m_sName,
                   callback->FormatParameterValue(parameter, drawingUnits, m_eUnitSystem, false));
    acutPrintf(L"\n");
    for (const Connector* connector : m_connectors)
        connector->List();
    acutPrintf(L"\n");
}
