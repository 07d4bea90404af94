// GeomHanger: what the hanger computes and writes into its part: hanger points, band diameter, trapeze angle
// and length, hanger length and count from the cut-off elevation; its grips and its double-line geometry.
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "settings/AreaDetails.h"
#include "document/DocData.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/GeomHanger.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Hanger lengths are measured from this cut-off elevation when no hanger standard or area gives one.
constexpr double kDefaultCutoffElevation = 120.0;
// A parameter is rewritten only when it changes by more than this.
constexpr double kParameterTolerance = 1e-5;
// The host part type whose hangers stand off by the flexible-duct oversize.
const wchar_t kFlexPart[] = L"Flex";

const wchar_t kHangerLength[] = L"Hanger Length";

// The hanger standard of the host part's service, chosen by its library name.
const HangerStandardDetails* StandardForLibrary(const TKVRDrawingSettings& settings, const CString& library)
{
    if (library == L"Cable Tray")
        return settings.GetCableTrayHangerStandardDetails();
    if (library == L"Flat Oval")
        return settings.GetFlatOvalHangerStandardDetails();
    if (library == L"Piping")
        return settings.GetPipeHangerStandardDetails();
    if (library == L"Rectangular" || library == L"Phenolic")
        return settings.GetRectangularHangerStandardDetails();
    if (library == L"Round")
        return settings.GetRoundHangerStandardDetails();
    return nullptr;
}

AcGePoint3d Origin(const AcGeMatrix3d& transform)
{
    return transform * AcGePoint3d::kOrigin;
}
} // namespace

bool GeomHanger::IsBandLowerAttachment() const
{
    const Symbol* diameter = m_lowerAttachmentMap.Find(L"IDD");
    return diameter != nullptr && diameter->Value() > 0.0;
}

double GeomHanger::HangerOversizeDimension() const
{
    if (m_pOwner == nullptr)
        return 0.0;
    const EntitySystem* graph = EntitySystem::GetEntitySystem(m_pOwner->database());
    AcDbObjectId hostId;
    if (graph == nullptr || !graph->GetEntityForHanger(m_pOwner, hostId))
        return 0.0;
    const AcDbObjectPointer<TKVREntity> host(hostId, AcDb::kForRead);
    if (host.openStatus() != Acad::eOk || host->m_strPart != kFlexPart)
        return 0.0;
    const TKVRDrawingSettings* settings = DocData::GetDocData(m_pOwner->database())->GetDrawingSettings();
    const HangerStandardDetails* standard =
        settings == nullptr ? nullptr : settings->GetRoundHangerStandardDetails();
    // The standard is the drawing's, in its units; the rods are placed in the hanger part's.
    return standard == nullptr ? 0.0 : standard->m_dFlexDuctOversize / m_pOwner->PartToDrawingUnits();
}

void GeomHanger::CalculateHangerPoints() const
{
    // Evaluating may measure the owner's elevations, which draws the owner and so this hanger again: the
    // points are collected apart and stored once, so that such a nested calculation cannot add to them.
    AcGeMatrix3d placement;
    EvaluateData(placement);
    m_rotations.removeAll();
    AcArray<AcGePoint3d> points;
    for (int i = 0; i < m_translations.length() && !m_sRodName.IsEmpty(); ++i)
    {
        AcGeVector3d offset;
        AcGeMatrix3d alignment;
        if (!RodFrame(i, m_dRod1Extension, m_dRod2Extension, offset, alignment))
            break;
        const AcGeMatrix3d frame = AcGeMatrix3d::translation(offset) *
                                   AcGeMatrix3d::rotation(-std::numbers::pi / 2.0, AcGeVector3d::kYAxis) *
                                   alignment * placement;
        points.append(Origin(frame));
    }
    m_hangerPoints = points;
}

void GeomHanger::CalculateLowerAttachments() const
{
    if (m_translations.isEmpty())
        return;
    if (!m_sLowerAttachmentName.IsEmpty() && IsBandLowerAttachment())
    {
        m_dBandDiameter = HangerOversizeDimension() + 2.0 * m_translations[0].length();
        UpdateOwnerParameter(L"Hanger Band Diameter", m_dBandDiameter);
        return;
    }
    if (m_hangerPoints.length() != 2 || m_translations.length() != 2 || m_sLowerAttachmentName.IsEmpty())
        return;
    // Measured from the rod on the -X side to the one on the +X side, whichever order the host gave them
    // in: the angle stays within a quarter turn of X and the length positive.
    const int plus = PlusSideRod();
    const AcGeVector3d across = m_hangerPoints[plus] - m_hangerPoints[1 - plus];
    m_dTrapezeAngle = across.angleTo(AcGeVector3d::kXAxis, -AcGeVector3d::kZAxis);
    m_dTrapezeLength = (std::fabs(m_translations[1].x) + std::fabs(m_translations[0].x) + m_dRod1Offset +
                        m_dRod2Offset + m_dTrapezeExtension1 + m_dTrapezeExtension2) /
                       std::fabs(std::cos(m_dTrapezeAngle));
    UpdateOwnerParameter(L"Hanger Trapeze Length", m_dTrapezeLength);
}

int GeomHanger::PlusSideRod() const
{
    return m_translations.length() == 2 && m_translations[0].x < 0.0 && m_translations[1].x >= 0.0 ? 1 : 0;
}

void GeomHanger::UpdateOwnerParameter(const wchar_t* name, double value) const
{
    if (m_pOwner == nullptr)
        return;
    Parameter* parameter = m_pOwner->GetParameterNamed(name);
    if (parameter == nullptr || std::fabs(parameter->ValueAsDouble() - value) <= kParameterTolerance)
        return;
    const bool upgraded =
        !m_pOwner->isWriteEnabled() && m_pOwner->isReadEnabled() && m_pOwner->upgradeOpen() == Acad::eOk;
    if (m_pOwner->isWriteEnabled())
        parameter->SetValue(value, false);
    if (upgraded)
        m_pOwner->downgradeOpen();
}

void GeomHanger::CalculateHangerLength(const AcDbObjectId& hostPart) const
{
    AcGeMatrix3d placement;
    EvaluateData(placement);
    const AcGeMatrix3d firstRod =
        m_translations.isEmpty() ? AcGeMatrix3d::kIdentity : AcGeMatrix3d::translation(m_translations[0]);
    double cutoff = kDefaultCutoffElevation;
    double areaElevation = 0.0;
    CString areaName;
    {
        const AcDbObjectPointer<TKVREntity> host(hostPart, AcDb::kForRead);
        TKVRDrawingSettings* settings = host.openStatus() != Acad::eOk
                                            ? nullptr
                                            : DocData::GetDocData(nullptr)->GetDrawingSettings(false);
        if (settings != nullptr)
        {
            if (const HangerStandardDetails* standard = StandardForLibrary(*settings, host->m_strLibrary))
                cutoff = standard->m_dDefaultCutoffElevation;
            const Parameter* area = host->GetParameterNamed(L"Area");
            if (area != nullptr && area->m_eType == Parameter::kAreaReference)
            {
                if (const AreaDetails* record = settings->GetAreaDetails(area->ValueAsString(), false))
                {
                    areaElevation = record->m_dElevation;
                    double relative = 0.0;
                    if (record->GetRelativeElevation(settings->m_strElevationReferenceName, relative))
                    {
                        cutoff = relative;
                        areaName = record->m_strName;
                    }
                }
            }
        }
    }
    if (m_pOwner == nullptr)
        return;
    // Elevations, the cut-off and the rod's world height are drawing lengths; the drop and the length the
    // part keeps are the hanger part's.
    const double toDrawing = m_pOwner->PartToDrawingUnits();
    const double z = Origin(m_pOwner->WcsXform() * firstRod).z;
    double length = (areaElevation + cutoff + m_dRod1Drop * toDrawing - z) / toDrawing;
    if (length <= 0.0)
    {
        // The structure is below the rod: the length stays positive and the area is reported.
        length = 1.0;
        AreaDetails::AddInvalidCutoffElevAreaName(areaName, cutoff);
    }
    UpdateOwnerParameter(kHangerLength, length);
    UpdateOwnerParameter(L"Hanger Count", double(m_translations.length()));
}

bool GeomHanger::GetHangerPoints(AcArray<AcGePoint3d>& points) const
{
    points.append(m_hangerPoints);
    return true;
}

bool GeomHanger::GetHangerRotations(AcArray<double>& rotations) const
{
    rotations.append(m_rotations);
    return true;
}

bool GeomHanger::GetDoubleLineGeometry(AcArray<AcArray<AcGePoint3d>>& polylines) const
{
    if (m_pOwner == nullptr)
        return false;
    CalculateHangerPoints();
    CalculateLowerAttachments();
    AcGeMatrix3d placement;
    EvaluateData(placement);
    const Symbol* widthSymbol = m_rodMap.Find(L"W");
    const Symbol* diameterSymbol = m_rodMap.Find(L"D");
    const double width = widthSymbol == nullptr ? 0.0 : widthSymbol->Value();
    const double diameter = diameterSymbol == nullptr ? 0.0 : diameterSymbol->Value();
    const AcGeMatrix3d world = m_pOwner->WcsXform();
    auto appendCircle = [&](const AcGePoint3d& center, double radius)
    {
        AcGePoint3dArray points;
        GeomHelper::GetCirclePoints(world, center, radius, points);
        if (!points.isEmpty())
            polylines.append(points);
    };
    for (int i = 0; i < m_hangerPoints.length(); ++i)
    {
        const AcGePoint3d& point = m_hangerPoints[i];
        if (width == 0.0)
        {
            appendCircle(point, diameter);
            appendCircle(point, diameter / 2.0);
            continue;
        }
        appendCircle(point, width / 2.0);
        const double angle = (i == 0 ? m_dRod1Rotation : m_dRod2Rotation) + m_dTrapezeAngle;
        const AcGeMatrix3d place =
            AcGeMatrix3d::translation(point.asVector()) * AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
        AcArray<AcGePoint3d> line;
        line.append(world * (place * AcGePoint3d(0.0, -width / 2.0, 0.0)));
        line.append(world * (place * AcGePoint3d(0.0, width / 2.0, 0.0)));
        polylines.append(line);
    }
    return true;
}

int GeomHanger::NumGripPoints() const
{
    AcGeMatrix3d placement;
    EvaluateData(placement);
    // Grips exist for the first two rods only: a filed hanger with more translations has no more grips than
    // points.
    const int rods = std::min(m_translations.length(), 2);
    int count = 0;
    if (m_translations.length() >= 2 && !IsBandLowerAttachment())
        count += rods;
    if (m_pOwner != nullptr && m_pOwner->GetParameterNamed(kHangerLength) != nullptr)
        count += rods;
    return count;
}

void GeomHanger::GetGripPoints(AcArray<AcGePoint3d>& points) const
{
    if (m_translations.isEmpty())
        return;
    const AcGePoint3d first =
        AcGePoint3d::kOrigin + m_translations[0] + (m_dRod1Extension + m_dRod1Offset) * AcGeVector3d::kXAxis;
    const bool twoRods = m_translations.length() >= 2;
    const AcGePoint3d second = twoRods ? AcGePoint3d::kOrigin + m_translations[1] -
                                             (m_dRod2Extension + m_dRod2Offset) * AcGeVector3d::kXAxis
                                       : AcGePoint3d::kOrigin;
    if (twoRods && !IsBandLowerAttachment())
    {
        points.append(first);
        points.append(second);
    }
    const Parameter* length = m_pOwner == nullptr ? nullptr : m_pOwner->GetParameterNamed(kHangerLength);
    if (length == nullptr)
        return;
    const AcGeVector3d up = length->ValueAsDouble() * AcGeVector3d::kZAxis;
    points.append(first + up);
    if (twoRods)
        points.append(second + up);
}

void GeomHanger::MoveGripPoint(const int& index, const AcGeVector3d& offset)
{
    if (m_pOwner == nullptr || index < 0)
        return;
    // The values the grips were made from, with the trapeze angle of the current rods.
    CalculateHangerPoints();
    CalculateLowerAttachments();
    // Without the two offset grips, the rod-top grips come first.
    const int grip = m_translations.length() < 2 || IsBandLowerAttachment() ? index + 2 : index;
    if (grip == 2 || grip == 3)
    {
        m_pOwner->assertWriteEnabled();
        if (Parameter* length = m_pOwner->GetParameterNamed(kHangerLength))
            length->SetValue(std::max(1.0, length->ValueAsDouble() + offset.z), false);
        return;
    }
    if ((grip != 0 && grip != 1) || m_translations.length() < 2)
        return;
    Parameter* rodOffset = m_pOwner->GetParameterNamed(grip == 0 ? L"Hanger1 Offset" : L"Hanger2 Offset");
    if (rodOffset == nullptr)
        return;
    const int moved = grip;
    const int other = 1 - grip;
    double newOffset = 0.0;
    if (!m_sLowerAttachmentName.IsEmpty())
    {
        // The first rod's offset grows along +X, the second's along -X; an offset never goes below 0.
        double dx = offset.dotProduct(AcGeVector3d::kXAxis);
        const double current = grip == 0 ? m_dRod1Offset : m_dRod2Offset;
        newOffset = grip == 0 ? current + dx : current - dx;
        if (newOffset < 0.0)
        {
            newOffset = 0.0;
            dx = grip == 0 ? -current : current;
        }
        if (m_pOwner->isWriteEnabled())
            rodOffset->SetValue(newOffset, false);
        m_translations[moved].y += std::tan(m_dTrapezeAngle) * dx;
    }
    const double dy = offset.dotProduct(AcGeVector3d::kYAxis);
    const double movedReach = std::fabs(m_translations[moved].x) + newOffset;
    const double otherReach = std::fabs(m_translations[other].x);
    const double otherOffset = grip == 0 ? m_dRod2Offset : m_dRod1Offset;
    const double span = otherReach + movedReach + otherOffset;
    // Both rods on the part's axis without offsets have no lever: nothing moves (no division by zero).
    if (!(span > 0.0))
        return;
    // The part turns about the other rod: it moves by t along its Y axis and the other rod back by t, so
    // that the moved rod follows the grip by dy while the other stays in place.
    const double t = (otherOffset + otherReach) * dy / span;
    const AcGeVector3d worldMove = (t * AcGeVector3d::kYAxis).transformBy(m_pOwner->WcsXform());
    m_pOwner->transformBy(AcGeMatrix3d::translation(worldMove));
    m_translations[moved].y += dy * movedReach / span;
    m_translations[other].y -= t;
}
