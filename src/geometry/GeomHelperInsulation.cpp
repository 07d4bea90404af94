// GeomHelper: insulation drawn from the part's 2D outline (lining and double wall inside it in any wireframe
// view, wrap outside it in plan), the filled 2D outline, and the part's double-line chains. The outline comes
// from the outliner, which draws the part itself: the insulation-suppressed flag keeps that drawing from
// coming back here.
#include "capture/Outliner.h"
#include "connectivity/Connector.h"
#include "db/AcDbExtents.h"
#include "document/DocData.h"
#include "formula/Parameter.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomHelper.h"
#include "geometry/SetDisplayOverride.h"
#include "geometry/SetEntityXformOverride.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiSubEntityTraits.h"
#include "part/TKVREntity.h"
#include "settings/InsulationDetails.h"
#include "settings/TKVRDrawingSettings.h"

#include <algorithm>
#include <cwchar>
#include <optional>

namespace
{
using PointList = AcArray<AcGePoint3d>;
using PointLists = AcArray<PointList>;

// Outlines are split and offset with this tolerance; a square-throat elbow's bend needs a coarser one.
constexpr double kOutlineTolerance = 1e-4;
constexpr double kSquareThroatTolerance = 0.01;
// The filled outline lies just above the plane of the plan, under the part's lines.
constexpr double kFillElevation = 0.01;
constexpr Adesk::UInt16 kMaximumColorIndex = 256;

const wchar_t kYes[] = L"Yes";

AcGeTol OutlineTolerance(const TKVREntity& part)
{
    const bool squareThroat = (part.m_strLibrary == L"Rectangular" || part.m_strLibrary == L"Phenolic") &&
                              part.m_strPart == L"Square Throat Radius Elbow";
    AcGeTol tolerance;
    tolerance.setEqualPoint(squareThroat ? kSquareThroatTolerance : kOutlineTolerance);
    tolerance.setEqualVector(squareThroat ? kSquareThroatTolerance : kOutlineTolerance);
    return tolerance;
}

CString ParameterText(const TKVREntity& part, const wchar_t* name)
{
    const Parameter* parameter = part.GetParameterNamed(name);
    return parameter == nullptr ? CString() : parameter->ValueAsString();
}

// The drawing's insulation record of that name (exact), copied; none when there is no such record.
std::optional<InsulationDetails> FindInsulation(const TKVREntity& part, const CString& name)
{
    TKVRDrawingSettings* settings = DocData::GetDocData(part.database())->GetDrawingSettings();
    const InsulationDetails* record = settings == nullptr ? nullptr : settings->FindInsulationByName(name);
    if (record == nullptr)
        return std::nullopt;
    return *record;
}

bool IsRoundCoupler(const TKVREntity& part)
{
    return (part.m_strLibrary == L"Round" || part.m_strLibrary == L"Flat Oval") &&
           part.m_strPart.Find(L"Coupler") >= 0;
}

// The part's single outline loop, computed with the insulation drawing held off; false for none or several.
bool SingleOutline(AcGiCommonDraw* draw, const TKVREntity& part, bool planView, PointList& loop)
{
    const bool outlining = Outliner::IsOutlining();
    Outliner::SetOutlining(false);
    Outliner::SetInsulationSuppressed(true);
    PointLists loops;
    const bool found = Outliner::GetPartOutlines(draw, &part, loops, planView, true, false);
    Outliner::SetInsulationSuppressed(false);
    Outliner::SetOutlining(outlining);
    if (!found || loops.length() != 1)
        return false;
    loop = loops.first();
    return true;
}

// The outline runs offset by distance (negative inward), split at the part's openings.
PointLists OffsetRuns(const TKVREntity& part, const PointList& loop, double distance,
                      const AcGeVector3d& viewDir)
{
    AcArray<AcGePlane> openings;
    part.GetOpeningPlanes(openings);
    PointLists runs;
    Outliner::OffsetOutlines(loop, openings, distance, viewDir, runs, OutlineTolerance(part));
    return runs;
}

// A coupler of two connectors in plan: one line along each side, reach beyond the body's plan silhouette
// there (the connectors' sections seen from above, in drawing units, like the record's thickness reach).
PointLists CouplerLines(const TKVREntity& part, double reach)
{
    PointLists lines;
    if (part.Connectors().length() != 2 || part.Connectors()[0] == nullptr || part.Connectors()[1] == nullptr)
        return lines;
    AcGePoint3d location[2];
    AcGeVector3d across[2];
    double span[2] = {0.0, 0.0};
    for (int i = 0; i < 2; ++i)
        part.Connectors()[i]->GetPlanSpan(location[i], across[i], span[i]);
    for (const double sign : {-1.0, 1.0})
    {
        PointList line;
        line.append(location[0] + sign * across[0] * (span[0] + reach));
        line.append(location[1] - sign * across[1] * (span[1] + reach));
        lines.append(line);
    }
    return lines;
}

// Draws the polylines projected along the view onto the drawing plane, each taken through matrix first.
void DrawProjected(AcGiCommonDraw* draw, const PointLists& polylines, const AcGeMatrix3d& matrix,
                   const AcGePlane& plane, const AcGeVector3d& viewDir)
{
    for (const PointList& polyline : polylines)
    {
        PointList projected;
        for (const AcGePoint3d& point : polyline)
        {
            AcGePoint3d onPlane;
            if (plane.project(matrix * point, viewDir, onPlane))
                projected.append(onPlane);
        }
        if (projected.length() > 1)
            GeomHelper::DrawPolyline(draw, AcGeMatrix3d::kIdentity,
                                     static_cast<unsigned int>(projected.length()), projected.asArrayPtr(),
                                     nullptr, -1);
    }
}

AcGePoint3d ExtentsCentre(const TKVREntity& part)
{
    AcDbExtents extents;
    if (part.getGeomExtents(extents) != Acad::eOk)
        return part.WcsXform() * AcGePoint3d::kOrigin;
    return extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
}
} // namespace

void GeomHelper::DrawInsulation(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& hideOrShade,
                                const TKVREntity* part)
{
    if (draw == nullptr || part == nullptr || draw->isDragging() || hideOrShade ||
        Outliner::IsInsulationSuppressed())
        return;
    const bool planView = viewDir.isParallelTo(AcGeVector3d::kZAxis);
    // The rotation that turns the view direction onto Z: the outline is traced as if seen from above.
    const AcGeMatrix3d turn =
        planView ? AcGeMatrix3d::kIdentity
                 : AcGeMatrix3d::rotation(viewDir.angleTo(AcGeVector3d::kZAxis),
                                          viewDir.crossProduct(AcGeVector3d::kZAxis).normal());
    const bool coupler = IsRoundCoupler(*part);

    const CString lining = ParameterText(*part, L"Lining");
    if (!lining.IsEmpty() && ParameterText(*part, L"Display Lining") == kYes)
    {
        if (const std::optional<InsulationDetails> record = FindInsulation(*part, lining))
        {
            const AcGePlane drawingPlane(ExtentsCentre(*part), viewDir);
            const double thickness = record->m_dNumber3;
            PointLists liningLines;
            PointLists doubleWallLines;
            {
                const SetEntityXformOverride turned(const_cast<TKVREntity*>(part), turn);
                PointList loop;
                if (!coupler && SingleOutline(draw, *part, planView, loop))
                {
                    liningLines = OffsetRuns(*part, loop, -thickness, viewDir);
                    const CString standard = ParameterText(*part, L"Double Wall Standard");
                    TKVRDrawingSettings* settings =
                        DocData::GetDocData(part->database())->GetDrawingSettings();
                    const double offset =
                        standard.IsEmpty() || settings == nullptr
                            ? 0.0
                            : std::wcstod(settings->GetAnnotationDoubleWallDisplayOffset(), nullptr);
                    if (offset > 0.0)
                        doubleWallLines = OffsetRuns(*part, loop, -thickness - offset, viewDir);
                }
                else if (coupler && planView)
                    liningLines = CouplerLines(*part, -thickness);
            }
            const AcGeMatrix3d back = turn.inverse();
            {
                const SetDisplayOverride display(draw, L"DuctLining", part->database(), true);
                if (display.IsDisplayed())
                    DrawProjected(draw, liningLines, back, drawingPlane, viewDir);
            }
            const SetDisplayOverride display(draw, L"DoubleWall", part->database(), true);
            if (display.IsDisplayed())
                DrawProjected(draw, doubleWallLines, back, drawingPlane, viewDir);
        }
    }

    const CString wrap = ParameterText(*part, L"Wrap");
    if (wrap.IsEmpty() || ParameterText(*part, L"Display Wrap") != kYes || !planView ||
        (Outliner::IsOutlining() && coupler))
        return;
    const std::optional<InsulationDetails> record = FindInsulation(*part, wrap);
    if (!record)
        return;
    const AcGePlane drawingPlane(ExtentsCentre(*part), viewDir);
    PointLists wrapLines;
    PointList loop;
    if (!coupler && SingleOutline(draw, *part, planView, loop))
        wrapLines = OffsetRuns(*part, loop, record->m_dNumber3, viewDir);
    else if (coupler)
        wrapLines = CouplerLines(*part, record->m_dNumber3);
    const SetDisplayOverride display(draw, L"DuctWrap", part->database(), true);
    if (display.IsDisplayed())
        DrawProjected(draw, wrapLines, AcGeMatrix3d::kIdentity, drawingPlane, viewDir);
}

void GeomHelper::DrawFilled2DPartOutline(AcGiCommonDraw* draw, const TKVREntity* part, const CString& color)
{
    if (draw == nullptr || part == nullptr || color.IsEmpty())
        return;
    PointLists loops;
    if (!Outliner::GetPartOutlines(draw, part, loops, true, true, true))
        return;
    const SetDisplayOverride fill(draw, L"Fill2D", part->database(), true);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    const Adesk::UInt16 saved = traits.color();
    const long index = std::wcstol(color, nullptr, 10);
    traits.setColor(static_cast<Adesk::UInt16>(std::clamp<long>(index, 0, kMaximumColorIndex)));
    for (PointList& loop : loops)
    {
        if (loop.length() <= 2)
            continue;
        for (AcGePoint3d& point : loop)
            point.z = kFillElevation;
        DrawPolygon(draw, AcGeMatrix3d::kIdentity, static_cast<unsigned int>(loop.length()),
                    loop.asArrayPtr(), true);
    }
    traits.setColor(saved);
}

bool GeomHelper::GetOutlineDoubleLines(const TKVREntity* part, AcArray<AcArray<AcGePoint3d>>& polylines)
{
    PointLists loops;
    if (!Outliner::GetPartOutlines(nullptr, part, loops, true, true, true) || loops.length() != 1)
        return false;
    AcArray<AcGePlane> openings;
    part->GetOpeningPlanes(openings);
    Outliner::OffsetOutlines(loops.first(), openings, 0.0, AcGeVector3d::kZAxis, polylines,
                             OutlineTolerance(*part));
    return true;
}
