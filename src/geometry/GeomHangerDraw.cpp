// GeomHanger: evaluation and drawing: the rods' plan symbols, the rods, and the band or trapeze that carries
// the run, each nested extrusion list drawn against its own symbol map.
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "ge/AcGeContext.h"
#include "geometry/GeomHanger.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/NestedMemberDraw.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

#include <cmath>
#include <numbers>

namespace
{
// Pi / 180: an evaluated rotation of 90 becomes about 1.5708.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The number of a map entry; 0 when the map has no such entry.
double MapNumber(const SymbolMap& map, const wchar_t* name)
{
    // The 0 for a missing entry matters to DrawPlanSymbol, which then takes a rod without a "W"
    // entry as one without width.
    const Symbol* symbol = map.Find(name);
    return symbol == nullptr ? 0.0 : symbol->Value();
}

// The rods stand along the part's Z axis: the extrusion's own X axis is turned onto it.
AcGeMatrix3d RodUpright()
{
    // A turn of -90 degrees about Y takes (1,0,0) to (0,0,1), so an extrusion of length 10
    // starting at the origin rises from z 0 to z 10. Its Y axis stays where it was.
    return AcGeMatrix3d::rotation(-std::numbers::pi / 2.0, AcGeVector3d::kYAxis);
}

// The cross line of a rod's plan symbol: across the rod, turned about Z by angle and moved to the point.
void RodCrossLine(const AcGePoint3d& point, double width, double angle, AcGePoint3d (&line)[2])
{
    // The rightmost factor acts first: the line is turned about the origin and then moved. In the
    // other order the turn would swing the point itself around the origin.
    const AcGeMatrix3d place =
        AcGeMatrix3d::translation(point.asVector()) * AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
    // With width 2 and an angle of 90 degrees, the ends (0,-1) and (0,1) land at 1 and -1 along X
    // from the point.
    line[0] = place * AcGePoint3d(0.0, -width / 2.0, 0.0);
    line[1] = place * AcGePoint3d(0.0, width / 2.0, 0.0);
}
} // namespace

void GeomHanger::EvaluateData(AcGeMatrix3d& placement) const
{
    // Without an owner the cached values and the caller's placement stay as they were.
    if (m_pOwner == nullptr)
        return;
    // The results are kept in mutable members, because the const draw methods and RodFrame read
    // them later. They are only as fresh as the last call, so this must run before those methods.
    SymbolMap symbols;
    ScriptEngine::FillSymbolMap(m_pOwner, symbols, m_pOwner->GetUnitSystem());
    m_sRodName = ScriptEngine::GetSimpleStringFromString(symbols, m_strRodName);
    // Degrees become radians once, here; code that reads the cached rotations must not convert
    // them again.
    m_dRod1Rotation = EvaluateDouble(symbols, m_strRod1Rotation, 0.0) * kRadiansPerDegree;
    m_dRod2Rotation = EvaluateDouble(symbols, m_strRod2Rotation, 0.0) * kRadiansPerDegree;
    m_dRod1Offset = EvaluateDouble(symbols, m_strRod1Offset, 0.0);
    m_dRod2Offset = EvaluateDouble(symbols, m_strRod2Offset, 0.0);
    m_eRodAlignment = EvaluateAlignment(symbols, m_strRodAlignment);
    m_dRod1Drop = EvaluateDouble(symbols, m_strRod1Drop, 0.0);
    m_dRod2Drop = EvaluateDouble(symbols, m_strRod2Drop, 0.0);
    m_sSecondAttachmentName = ScriptEngine::GetSimpleStringFromString(symbols, m_strSecondAttachmentName);
    m_dSecondAttachmentRotation =
        EvaluateDouble(symbols, m_strSecondAttachmentRotation, 0.0) * kRadiansPerDegree;
    m_eSecondAttachmentAlignment = EvaluateAlignment(symbols, m_strSecondAttachmentAlignment);
    m_sLowerAttachmentName = ScriptEngine::GetSimpleStringFromString(symbols, m_strLowerAttachmentName);
    m_dLowerAttachmentRotation =
        EvaluateDouble(symbols, m_strLowerAttachmentRotation, 0.0) * kRadiansPerDegree;
    m_eLowerAttachmentAlignment = EvaluateAlignment(symbols, m_strLowerAttachmentAlignment);
    m_dTrapezeExtension1 = EvaluateDouble(symbols, m_strTrapezeExtension1, 0.0);
    m_dTrapezeExtension2 = EvaluateDouble(symbols, m_strTrapezeExtension2, 0.0);
    m_dRod1Extension = EvaluateDouble(symbols, m_strRod1Extension, 0.0);
    m_dRod2Extension = EvaluateDouble(symbols, m_strRod2Extension, 0.0);
    placement = EvaluatePlacement(symbols, m_strOrigin, m_strXAxis, m_strZAxis);
}

void GeomHanger::Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                      const bool& planView, const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || m_pOwner == nullptr)
        return;
    // Both calculations come before any drawing: the plan symbols and the trapeze read the hanger
    // points, and the rods are turned by the trapeze angle.
    CalculateHangerPoints();
    CalculateLowerAttachments();
    AcGeMatrix3d placement;
    EvaluateData(placement);
    // The plan symbol is tried for every draw type; it stands in for the rods.
    const bool rods = hideOrShade || DrawPlanSymbol(draw, viewDir, placement);
    // Draw types without a body end here, having drawn at most the plan symbols.
    if (!DrawsBody(drawType))
        return;
    // True when hiding or shading, when the view is not along Z, or when there are no hanger
    // points, so a rod and its plan symbol are not both drawn.
    if (rods)
        DrawHanger(draw, gsMarker, viewDir, planView, hideOrShade, placement);
    DrawLowerAttachment(draw, gsMarker, viewDir, planView, hideOrShade, placement);
}

bool GeomHanger::DrawPlanSymbol(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const AcGeMatrix3d&) const
{
    // Parallel covers both directions, so a view straight up from below gets the plan symbols too.
    if (!viewDir.isParallelTo(AcGeVector3d::kZAxis, AcGeContext::gTol))
        return true;
    const double width = MapNumber(m_rodMap, L"W");
    const double diameter = MapNumber(m_rodMap, L"D");
    // With no points there is nothing to stand in for the rods, so true sends the caller on to
    // draw the rods themselves.
    if (m_hangerPoints.isEmpty())
        return true;
    for (int i = 0; i < m_hangerPoints.length(); ++i)
    {
        const AcGePoint3d& point = m_hangerPoints[i];
        const double rotation = i == 0 ? m_dRod1Rotation : m_dRod2Rotation;
        // A rod with width gets a circle with the cross line as its diameter: width 4 gives radius
        // 2 and a line from -2 to 2.
        if (width != 0.0)
        {
            GeomHelper::DrawCircle(draw, AcGeMatrix3d::kIdentity, point, width / 2.0, AcGeVector3d::kZAxis,
                                   m_pOwner);
            AcGePoint3d line[2];
            // The trapeze angle is added to the rod's own rotation, so the line turns with the
            // trapeze as the rod does in DrawHanger.
            RodCrossLine(point, width, rotation + m_dTrapezeAngle, line);
            GeomHelper::DrawPolyline(draw, AcGeMatrix3d::kIdentity, 2, line, nullptr, -1);
            continue;
        }
        // The outer circle has the full diameter as its radius and the inner one half of it: "D"
        // of 10 gives radii 10 and 5. The inner circle is the one that is filled.
        GeomHelper::DrawCircle(draw, AcGeMatrix3d::kIdentity, point, diameter, AcGeVector3d::kZAxis,
                               m_pOwner);
        GeomHelper::DrawCircle(draw, AcGeMatrix3d::kIdentity, point, diameter / 2.0, AcGeVector3d::kZAxis,
                               m_pOwner);
        // The solid disc: two half-circle bulges between the ends of a diameter.
        AcGePoint2dArray loop;
        // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle (tan 45
        // degrees). The loop repeats its first point to close, and there is one bulge for each of
        // the three points.
        loop.append(AcGePoint2d(point.x + diameter / 2.0, point.y));
        loop.append(AcGePoint2d(point.x - diameter / 2.0, point.y));
        loop.append(loop.first());
        AcGeDoubleArray bulges;
        bulges.append(1.0);
        bulges.append(1.0);
        bulges.append(1.0);
        GeomHelper::DrawSolidFill(draw, loop, bulges, point.z, AcGeMatrix3d::kIdentity);
    }
    return false;
}

bool GeomHanger::RodFrame(int i, double extension1, double extension2, AcGeVector3d& offset,
                          AcGeMatrix3d& alignment) const
{
    const int count = m_translations.length();
    const double half = HangerOversizeDimension() / 2.0;
    // The index is used before the count is tested, so i must be below the number of translations.
    const AcGeVector3d& translation = m_translations[i];
    alignment = AcGeMatrix3d::kIdentity;
    if (count == 1)
    {
        // A single rod ignores the offsets, drops and alignment. Translation (0,0,5) with
        // extension 3 and oversize 2 gives (3,0,6).
        offset = translation + extension1 * AcGeVector3d::kXAxis + half * AcGeVector3d::kZAxis;
        return true;
    }
    if (count != 2)
        return false;
    // Rotation and drop go by the rod's index, whereas the offset and extension below go by the
    // side it stands on.
    const double rotation = i == 0 ? m_dRod1Rotation : m_dRod2Rotation;
    const double drop = i == 0 ? m_dRod1Drop : m_dRod2Drop;
    // The rod on the +X side hangs its profiles from their top, the other from their bottom.
    const bool positive = translation.x >= 0.0;
    alignment =
        GeomHelper::ExtrusionTransform(m_rodList, rotation, m_eRodAlignment,
                                       positive ? GeomHelper::kTop : GeomHelper::kBottom, m_rodMap, true);
    // Both sides move outward, away from x = 0. With no extensions and half 0.5, a rod at x 12
    // with first offset 2 stands at 14.5, and one at -12 with second offset 3 at -15.5.
    const double along = positive ? extension1 + m_dRod1Offset + half : -(extension2 + m_dRod2Offset + half);
    offset = translation + along * AcGeVector3d::kXAxis - drop * AcGeVector3d::kZAxis;
    return true;
}

void GeomHanger::DrawHanger(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                            const bool& planView, const bool& hideOrShade,
                            const AcGeMatrix3d& placement) const
{
    AcGiGeometry* geometry = draw->rawGeometry();
    if (geometry == nullptr || m_sRodName.IsEmpty() || m_translations.isEmpty())
        return;
    // The rods take their length from this parameter; an owner without it gets none drawn.
    const Parameter* length = m_pOwner->GetParameterNamed(L"Hanger Length");
    for (int i = 0; i < m_translations.length(); ++i)
    {
        AcGeVector3d offset;
        AcGeMatrix3d alignment;
        // Leaving here is harmless to the transform stack because nothing has been pushed for this
        // rod yet. More than two translations end the loop at the first rod.
        if (!RodFrame(i, 0.0, 0.0, offset, alignment))
            return;
        // Read from the right: the placement, the trapeze turn about the extrusion's X axis, the
        // alignment, the upright turn, then the move to the rod's place. Since X is the sweep
        // direction, the turn spins the rod about its own length. Members draw with an identity
        // matrix because the whole placing is already on the stack.
        geometry->pushModelTransform(AcGeMatrix3d::translation(offset) * RodUpright() * alignment *
                                     AcGeMatrix3d::rotation(m_dTrapezeAngle, AcGeVector3d::kXAxis) *
                                     placement);
        if (length != nullptr)
        {
            for (GeomExtrusion* rod : m_rodList)
            {
                if (rod == nullptr)
                    continue;
                // GeomExtrusion::Draw draws nothing without an owner, so each member is given the
                // hanger's.
                rod->m_pOwner = m_pOwner;
                // This has to be set before the draw, which evaluates the member's expressions
                // against this map; a length expression that uses "L" then follows the parameter.
                m_rodMap[L"L"] = Symbol(length->ValueAsString(), length->ValueAsDouble());
                DrawMember(rod, draw, gsMarker, viewDir, planView, hideOrShade, m_rodMap,
                           AcGeMatrix3d::kIdentity);
            }
        }
        // Balances the push above. A return or exception between the two would leave the transform
        // on everything drawn afterwards.
        geometry->popModelTransform();
    }
}

void GeomHanger::DrawLowerAttachment(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                                     const bool& planView, const bool& hideOrShade,
                                     const AcGeMatrix3d& placement) const
{
    // This one name governs both groups: when it is empty, the second attachment is not drawn
    // either.
    if (m_sLowerAttachmentName.IsEmpty())
        return;
    const int count = m_translations.length();
    // These start as identity. A band leaves the second move and both alignments that way, so one
    // product per group serves both cases below.
    AcGeMatrix3d lowerMove;
    AcGeMatrix3d secondMove;
    AcGeMatrix3d turn;
    AcGeMatrix3d lowerAlignment;
    AcGeMatrix3d secondAlignment;
    const bool band = IsBandLowerAttachment();
    if (band)
    {
        if (count != 1 && count != 2)
            return;
        SetSymbolNumber(m_lowerAttachmentMap, L"IDD", m_dBandDiameter);
        // The band's own "L" is its length along the sweep; without that entry the band diameter
        // is used.
        const Symbol* width = m_lowerAttachmentMap.Find(L"L");
        const double length = width != nullptr ? width->Value() : m_dBandDiameter;
        // After the quarter turn the sweep runs along Y, so starting half a length back centres
        // the band: length 6 reaches from y -3 to 3.
        lowerMove = AcGeMatrix3d::translation(-length / 2.0 * AcGeVector3d::kYAxis);
        turn = AcGeMatrix3d::rotation(std::numbers::pi / 2.0, AcGeVector3d::kZAxis);
        if (count == 2)
        {
            // Only a band on two rods has sides to extend, each by extension plus offset: 4 and 2
            // give 6.
            SetSymbolNumber(m_lowerAttachmentMap, L"T1L", m_dTrapezeExtension1 + m_dRod1Offset);
            SetSymbolNumber(m_lowerAttachmentMap, L"T2L", m_dTrapezeExtension2 + m_dRod2Offset);
        }
    }
    else
    {
        // A trapeze runs from rod to rod: it needs both rods' hanger points.
        if (count != 2 || m_hangerPoints.length() != 2)
            return;
        // From the +X side rod towards the other, which the bar reaches beyond.
        const int plus = PlusSideRod();
        // With exactly two rods, 1 - plus is the index of the other one.
        const AcGeVector3d direction = (m_hangerPoints[1 - plus] - m_hangerPoints[plus]).normal();
        const double angle = m_dTrapezeAngle;
        const AcGeVector3d& second = m_translations[1 - plus];
        // The bar runs at an angle, so distances across the run are divided by the cosine to give
        // lengths along it; the extension is already measured along the bar. For x -12, offset 3,
        // extension 4 and 60 degrees: 24 + 6 + 4 = 34.
        const double reach =
            std::fabs(second.x / std::cos(angle)) + m_dRod2Offset / std::cos(angle) + m_dTrapezeExtension2;
        // The sweep starts at the far end, beyond the rod on the other side, and runs back towards
        // the +X side. The two moves differ in the sign of z: a translation z of -10 puts the
        // lower attachment at -10 and the second at +10, on opposite sides of the run.
        lowerMove = AcGeMatrix3d::translation(reach * direction + second.z * AcGeVector3d::kZAxis);
        secondMove = AcGeMatrix3d::translation(reach * direction - second.z * AcGeVector3d::kZAxis);
        lowerAlignment = GeomHelper::ExtrusionTransform(m_lowerAttachmentList, m_dLowerAttachmentRotation,
                                                        m_eLowerAttachmentAlignment, GeomHelper::kTop,
                                                        m_lowerAttachmentMap, true);
        secondAlignment = GeomHelper::ExtrusionTransform(m_secondAttachmentList, m_dSecondAttachmentRotation,
                                                         m_eSecondAttachmentAlignment, GeomHelper::kBottom,
                                                         m_secondAttachmentMap, true);
        turn = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
    }

    struct Group
    {
        const ExtrusionList& list;
        // A reference, so the "L" set in the loop goes into the hanger's own map rather than a
        // copy.
        SymbolMap& map;
        double rotation;
        AcGeMatrix3d matrix;
    };
    // In each product the placement acts first, then the alignment, the turn and the move.
    const Group groups[] = {
        {m_secondAttachmentList, m_secondAttachmentMap, m_dSecondAttachmentRotation,
         secondMove * turn * secondAlignment * placement},
        {m_lowerAttachmentList, m_lowerAttachmentMap, m_dLowerAttachmentRotation,
         lowerMove * turn * lowerAlignment * placement},
    };
    for (const Group& group : groups)
    {
        for (GeomExtrusion* member : group.list)
        {
            if (member == nullptr)
                continue;
            member->m_pOwner = m_pOwner;
            // A trapeze member spans the calculated length. A band must keep the "L" of its map,
            // which has already been used to centre it.
            if (!band)
                SetSymbolNumber(group.map, L"L", m_dTrapezeLength);
            // Unnamed members are seen along the direction turned with their group.
            AcGeVector3d turned = viewDir;
            // The direction decides both the view mode test in DrawMember and whether
            // GeomExtrusion::Draw shows the plan outline. A copy is turned, so the next member
            // starts again from the caller's direction.
            turned.rotateBy(group.rotation, AcGeVector3d::kXAxis);
            DrawMember(member, draw, gsMarker, member->m_strName.IsEmpty() ? turned : viewDir, planView,
                       hideOrShade, group.map, group.matrix);
        }
    }
}

void GeomHanger::DrawMember(GeomExtrusion* member, AcGiCommonDraw* draw, const int& gsMarker,
                            const AcGeVector3d& viewDir, const bool& planView, const bool& hideOrShade,
                            const SymbolMap& map, const AcGeMatrix3d& matrix) const
{
    if (!GeomBase::ViewModePasses(member->GetViewMode(), planView, hideOrShade, viewDir))
        return;
    // The owner is used unchecked; Draw has already returned when there is none.
    DrawNestedMember(*member, draw, m_pOwner->database(), gsMarker, viewDir, planView, hideOrShade, map,
                     matrix);
}
