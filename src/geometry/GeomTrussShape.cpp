// GeomTruss: evaluation, the zig-zag of diagonal nodes, the placing of chord, diagonal and vertical members
// (drawn, or measured for the extents), the plan outline and the grips.
#include "capture/OsnapViewportDraw.h"
#include "db/AcDbExtents.h"
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "ge/AcGeContext.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/GeomTruss.h"
#include "geometry/NestedMemberDraw.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kRadiansPerDegree = 0.017453292519943295;
// The view along the truss's normal, or from above, is told with this vector tolerance.
constexpr double kPlanViewTolerance = 1e-6;
const wchar_t kDuctWrapName[] = L"DuctWrap";
// Compared with == against the evaluated text, so case counts: Yes turns the verticals on, while
// yes or YES leaves them off.
const wchar_t kYes[] = L"Yes";
// The selection marker the members are drawn with when the extents are measured.
constexpr int kExtentsMarker = 1;

// The four texts of one member group: its name, "S" value, alignment and rotation (degrees).
struct GroupTexts
{
    // These are references to the truss's own texts, so an instance must not outlive them;
    // EvaluateData builds each one as a temporary for a single call.
    const CString& name;
    const CString& s;
    const CString& alignment;
    const CString& rotation;
};

// Evaluates one group's four texts against the owner's symbols and hands the results back through
// the reference parameters. The rotation leaves here in radians, the unit kept in the evaluated
// members: a text of 90 becomes about 1.5708.
void EvaluateGroup(const SymbolMap& symbols, const GroupTexts& texts, CString& name, double& s,
                   GeomHelper::HorzAlign& alignment, double& rotation)
{
    name = ScriptEngine::GetSimpleStringFromString(symbols, texts.name);
    s = EvaluateDouble(symbols, texts.s, 0.0);
    alignment = EvaluateAlignment(symbols, texts.alignment);
    rotation = EvaluateDouble(symbols, texts.rotation, 0.0) * kRadiansPerDegree;
}

// The largest width of a member group about X turned by its rotation; 0 for a group left out by its name.
double GroupWidth(const CString& name, const ExtrusionList& list, double rotation, const SymbolMap& map)
{
    // A group without a name is not placed, so it must not widen the groups that take their width
    // from it.
    return name.IsEmpty() ? 0.0 : GeomHelper::ExtrusionWidth(list, rotation, map);
}
} // namespace

// Receives every member the truss places: a draw pushes its transform and draws it (the extents draw into
// a snap-point capture).
struct GeomTruss::MemberSink
{
    virtual ~MemberSink() = default;
    virtual void Place(const GeomExtrusion& member, const SymbolMap& map, const AcGeMatrix3d& transform) = 0;

    // MemberTakesPart reads these three values to choose members by view mode. MakeDrawSink
    // overwrites the defaults, so a sink made there carries the view of its caller.
    AcGeVector3d viewDir = AcGeVector3d::kXAxis;
    bool planView = false;
    bool hideOrShade = true;
};

namespace
{
// Draws each member under its transform, through the display records of named members.
class DrawSink : public GeomTruss::MemberSink
{
public:
    // The owner is dereferenced here and must not be null; Draw and MemberPoints both return
    // before making a sink when there is none. The draw context is only borrowed and has to
    // outlive the sink.
    DrawSink(AcGiCommonDraw* draw, int gsMarker, const TKVREntity* owner) : m_draw(draw), m_marker(gsMarker)
    {
        m_database = owner->database();
    }

    void Place(const GeomExtrusion& member, const SymbolMap& map, const AcGeMatrix3d& transform) override
    {
        AcGiGeometry* geometry = m_draw->rawGeometry();
        // The transform goes on top of the placement the caller has already pushed, which carries
        // the member from truss to part coordinates. Without the matching pop the next member
        // would be drawn relative to this one.
        geometry->pushModelTransform(transform);
        DrawNestedMember(member, m_draw, m_database, m_marker, viewDir, planView, hideOrShade, map,
                         AcGeMatrix3d::kIdentity);
        geometry->popModelTransform();
    }

private:
    AcGiCommonDraw* m_draw;
    int m_marker;
    AcDbDatabase* m_database = nullptr;
};

} // namespace

// Refreshes the mutable evaluated members that the node, width, placing and grip code reads. It
// has to run before them, because they do not evaluate the texts themselves and would work with
// the values of an earlier call.
void GeomTruss::EvaluateData(AcGeMatrix3d& placement) const
{
    // Without an owner there are no symbols to evaluate against; the evaluated members and the
    // caller's placement keep the values they had.
    if (m_pOwner == nullptr)
        return;
    const SymbolMap& symbols = m_pOwner->GetParameterValueMap(false);
    EvaluateGroup(symbols,
                  {m_strAngleBeamName, m_strAngleBeamS, m_strAngleBeamAlignment, m_strAngleBeamRotation},
                  m_sAngleName, m_dAngleS, m_eAngleAlignment, m_dAngleRotation);
    EvaluateGroup(symbols,
                  {m_strBottomBeamName, m_strBottomBeamS, m_strBottomBeamAlignment, m_strBottomBeamRotation},
                  m_sBottomName, m_dBottomS, m_eBottomAlignment, m_dBottomRotation);
    m_bVerticalsAtTopNodes =
        ScriptEngine::GetSimpleStringFromString(symbols, m_strVerticalsAtTopNodes) == kYes;
    EvaluateGroup(symbols, {m_strTopBeamName, m_strTopBeamS, m_strTopBeamAlignment, m_strTopBeamRotation},
                  m_sTopName, m_dTopS, m_eTopAlignment, m_dTopRotation);
    m_bVerticalsAtBottomNodes =
        ScriptEngine::GetSimpleStringFromString(symbols, m_strVerticalsAtBottomNodes) == kYes;
    EvaluateGroup(
        symbols,
        {m_strVerticalBeamName, m_strVerticalBeamS, m_strVerticalBeamAlignment, m_strVerticalBeamRotation},
        m_sVerticalName, m_dVerticalS, m_eVerticalAlignment, m_dVerticalRotation);
    m_dDisplacement = EvaluateDouble(symbols, m_strDisplacement, 0.0);
    m_dHeight = EvaluateDouble(symbols, m_strHeight, 0.0);
    m_dLength = EvaluateDouble(symbols, m_strLength, 0.0);
    m_dEndOffset = EvaluateDouble(symbols, m_strEndOffset, 0.0);
    m_dSpacing = EvaluateDouble(symbols, m_strDiagonalSpacing, 0.0);
    placement = EvaluatePlacement(symbols, m_strOrigin, m_strXAxis, m_strZAxis);
}

// Evaluates the same three texts in the same way as EvaluateData, so both give the same placement,
// but leaves the evaluated members untouched.
AcGeMatrix3d GeomTruss::LocalXform() const
{
    if (m_pOwner == nullptr)
        return AcGeMatrix3d::kIdentity;
    return EvaluatePlacement(m_pOwner->GetParameterValueMap(false), m_strOrigin, m_strXAxis, m_strZAxis);
}

// Divides the span between the end offsets into equal panels of two diagonals each. With length
// 10, end offset 1 and spacing 3 the span is 8, which gives 3 panels and 7 nodes at x = 1, 2.33,
// 3.67 and so on up to 9, alternating between the top (even) and bottom (odd) chord. The result is
// 0 or an odd count of at least 3.
int GeomTruss::GetDiagonalPoints(AcArray<AcGePoint3d>& points) const
{
    points.removeAll();
    const double span = m_dLength - 2.0 * m_dEndOffset;
    // Written as negated comparisons so that a NaN from the evaluation is turned away together
    // with zero and negative values.
    if (!(m_dSpacing > 0.0) || !(span > 0.0))
        return 0;
    // Panels never longer than the spacing; the count is bounded by the data, so a hostile ratio is cut.
    constexpr double kMaxPanels = 100000.0;
    // The limit is applied while the value is still a double, since converting a number too large
    // for an int is undefined.
    const int panels = int(std::min(std::ceil(span / m_dSpacing), kMaxPanels));
    for (int i = 0; i <= 2 * panels; ++i)
    {
        double x = m_dEndOffset + i * span / (2 * panels);
        // Lookup leaves x alone when the index has no entry, so nodes that were not moved keep
        // their even spacing. Stored values are keyed by index, so they apply to whichever node
        // has that index after the spacing or length changes.
        m_diagonalOffsets.Lookup(i, x);
        points.append(AcGePoint3d(x, 0.0, i % 2 == 0 ? 0.0 : -m_dHeight));
    }
    return points.length();
}

// Builds the whole list just to count it, so the count follows every rule of GetDiagonalPoints.
int GeomTruss::NumDiagonalPoints() const
{
    AcArray<AcGePoint3d> points;
    return GetDiagonalPoints(points);
}

// An evaluated S of 0 means the width is taken from the other kind of member: chords get the wider
// of the two webs, webs the wider of the two chords. With a top S of 0, diagonals 3 wide and
// verticals 4 wide, the top chord's S becomes 4; a top S of 2 stays 2. Maps without an S entry are
// left as they are.
void GeomTruss::UpdateWidthSymbols() const
{
    const double web =
        std::max(GroupWidth(m_sAngleName, m_angleBeams, m_dAngleRotation, m_angleMap),
                 GroupWidth(m_sVerticalName, m_verticalBeams, m_dVerticalRotation, m_verticalMap));
    if (m_topMap.Contains(L"S"))
        SetSymbolNumber(m_topMap, L"S", m_dTopS != 0.0 ? m_dTopS : web);
    if (m_bottomMap.Contains(L"S"))
        SetSymbolNumber(m_bottomMap, L"S", m_dBottomS != 0.0 ? m_dBottomS : web);
    // Measured only after the chords' S entries are written, because the chord widths are worked
    // out with those maps. Moving this up would size the webs from the chords' previous S.
    const double chord = std::max(GroupWidth(m_sTopName, m_topBeams, m_dTopRotation, m_topMap),
                                  GroupWidth(m_sBottomName, m_bottomBeams, m_dBottomRotation, m_bottomMap));
    if (m_angleMap.Contains(L"S"))
        SetSymbolNumber(m_angleMap, L"S", m_dAngleS != 0.0 ? m_dAngleS : chord);
    if (m_verticalMap.Contains(L"S"))
        SetSymbolNumber(m_verticalMap, L"S", m_dVerticalS != 0.0 ? m_dVerticalS : chord);
}

// Serves the measuring in MemberPoints, where one sink takes all four groups. Draw goes through
// the four Draw methods instead, in this same order.
void GeomTruss::PlaceMembers(MemberSink& sink) const
{
    PlaceAngleBeams(sink);
    PlaceBottomBeams(sink);
    PlaceTopBeams(sink);
    PlaceVerticalBeams(sink);
}

namespace
{
// A member takes part unless it is the duct wrap while elevations are computed or its view mode leaves it
// out; it then belongs to the truss's part.
bool MemberTakesPart(GeomExtrusion* member, TKVREntity* owner, const GeomTruss::MemberSink& sink)
{
    if (member == nullptr)
        return false;
    // Set before the view mode is read, and on every call, since nothing in the placing code sets
    // the owner elsewhere. A member that is then left out has been given its owner too.
    member->m_pOwner = owner;
    if (member->m_strName == kDuctWrapName && owner->CalculatingElevation())
        return false;
    return GeomBase::ViewModePasses(member->GetViewMode(), sink.planView, sink.hideOrShade, sink.viewDir);
}
} // namespace

void GeomTruss::PlaceTopBeams(MemberSink& sink) const
{
    if (m_sTopName.IsEmpty())
        return;
    // The top chord needs no shift: it starts at the truss origin and runs the full length along
    // X, so the alignment is its whole transform.
    const AcGeMatrix3d align = GeomHelper::ExtrusionTransform(m_topBeams, m_dTopRotation, m_eTopAlignment,
                                                              GeomHelper::kTop, m_topMap, false);
    for (GeomExtrusion* member : m_topBeams)
    {
        if (!MemberTakesPart(member, m_pOwner, sink))
            continue;
        // The length has to be in the map before Place, which hands that map to the drawing of the
        // member.
        SetSymbolNumber(m_topMap, L"L", m_dLength);
        sink.Place(*member, m_topMap, align);
    }
}

void GeomTruss::PlaceBottomBeams(MemberSink& sink) const
{
    if (m_sBottomName.IsEmpty())
        return;
    // The product applies the alignment first and the shift second, so the aligned chord starts at
    // x = displacement on the line z = -height.
    const AcGeMatrix3d align =
        AcGeMatrix3d::translation(AcGeVector3d(m_dDisplacement, 0.0, -m_dHeight)) *
        GeomHelper::ExtrusionTransform(m_bottomBeams, m_dBottomRotation, m_eBottomAlignment,
                                       GeomHelper::kBottom, m_bottomMap, false);
    for (GeomExtrusion* member : m_bottomBeams)
    {
        if (!MemberTakesPart(member, m_pOwner, sink))
            continue;
        // The displacement is taken off both ends, which keeps the bottom chord centred under the
        // top one: length 10 and displacement 1 give a chord of 8 from x = 1 to x = 9.
        SetSymbolNumber(m_bottomMap, L"L", m_dLength - 2.0 * m_dDisplacement);
        sink.Place(*member, m_bottomMap, align);
    }
}

void GeomTruss::PlaceAngleBeams(MemberSink& sink) const
{
    AcArray<AcGePoint3d> nodes;
    // A height above zero is required because top and bottom nodes would otherwise lie on one
    // line, and the divisions by sine and tangent below would have a zero angle.
    if (m_sAngleName.IsEmpty() || GetDiagonalPoints(nodes) <= 2 || !(m_dHeight > 0.0))
        return;
    const double angleDepth = GeomHelper::ExtrusionHeight(m_angleBeams, m_dAngleRotation, m_angleMap);
    const double topDepth = GeomHelper::ExtrusionHeight(m_topBeams, m_dTopRotation, m_topMap);
    const double bottomDepth = GeomHelper::ExtrusionHeight(m_bottomBeams, m_dBottomRotation, m_bottomMap);
    const AcGeMatrix3d align = GeomHelper::ExtrusionTransform(
        m_angleBeams, m_dAngleRotation, m_eAngleAlignment, GeomHelper::kMiddle, m_angleMap, true);
    for (GeomExtrusion* member : m_angleBeams)
    {
        if (member == nullptr)
            continue;
        // One diagonal per pair of neighbouring nodes. Node 0 is on the top chord, so odd k runs
        // down and even k runs up.
        for (int k = 1; k < nodes.length(); ++k)
        {
            const AcGeVector3d v = nodes[k] - nodes[k - 1];
            const AcGeVector3d u = v.normal();
            // The unsigned angle to X, between 0 and pi, so its sine is positive for falling and
            // rising diagonals alike. The signed angle needed to turn the member is worked out
            // separately below.
            const double theta = AcGeVector3d::kXAxis.angleTo(v);
            // Each end is cut back clear of the chord it meets: half the chord's depth over the slope, plus
            // half the diagonal's own depth.
            const bool down = v.z <= 0.0;
            // A falling diagonal starts at the top chord and ends at the bottom one, a rising one
            // the other way round, so the two depths swap.
            const double startDepth = down ? topDepth : bottomDepth;
            const double endDepth = down ? bottomDepth : topDepth;
            // For a diagonal from (0, 0, 0) to (10, 0, -10) with both chords 2 deep and the
            // diagonal 1 deep, theta is 45 degrees. Each end loses 2 / (4 x 0.707) + 1 / 2, about
            // 1.21, which leaves about 11.73 of the 14.14 between the nodes.
            const double common = angleDepth / (2.0 * std::tan(theta));
            const AcGePoint3d start = nodes[k - 1] + (startDepth / (4.0 * std::sin(theta)) + common) * u;
            const AcGePoint3d end = nodes[k] - (endDepth / (4.0 * std::sin(theta)) + common) * u;
            const double length = start.distanceTo(end);
            // Skips a diagonal with no length or with a value that is not finite; only this
            // diagonal is dropped, the others still get placed.
            if (!std::isfinite(length) || !(length > 0.0))
                continue;
            // Written again for every diagonal, as moved nodes make the lengths differ. The one
            // map serves them all because Place uses it before the next length is written.
            SetSymbolNumber(m_angleMap, L"L", length);
            if (!MemberTakesPart(member, m_pOwner, sink))
                continue;
            // The angle is measured about Y, so turning by it carries X onto the diagonal: a fall
            // of 45 degrees gives 45, a rise of 45 degrees gives 315.
            const AcGeMatrix3d turn =
                AcGeMatrix3d::rotation(AcGeVector3d::kXAxis.angleTo(v, AcGeVector3d::kYAxis),
                                       AcGeVector3d::kYAxis, AcGePoint3d::kOrigin);
            // Read from right to left: the member is aligned about its own axis, turned into the
            // slope, then moved to the cut-back start. Another order would swing the start point
            // around the origin.
            sink.Place(*member, m_angleMap, AcGeMatrix3d::translation(start.asVector()) * turn * align);
        }
    }
}

void GeomTruss::PlaceVerticalBeams(MemberSink& sink) const
{
    AcArray<AcGePoint3d> nodes;
    // GetDiagonalPoints gives either no nodes or at least three, so this leaves only when there is
    // no zig-zag to hang the verticals on.
    if (m_sVerticalName.IsEmpty() || GetDiagonalPoints(nodes) <= 2)
        return;
    const double topDepth = GeomHelper::ExtrusionHeight(m_topBeams, m_dTopRotation, m_topMap);
    const double bottomDepth = GeomHelper::ExtrusionHeight(m_bottomBeams, m_dBottomRotation, m_bottomMap);
    const AcGeMatrix3d align = GeomHelper::ExtrusionTransform(
        m_verticalBeams, m_dVerticalRotation, m_eVerticalAlignment, GeomHelper::kMiddle, m_verticalMap, true);
    // The member's extrusion axis points down: X is carried to -Z.
    const AcGeMatrix3d down =
        AcGeMatrix3d::rotation(-std::numbers::pi / 2.0, -AcGeVector3d::kYAxis, AcGePoint3d::kOrigin);
    // The same for every vertical. With height 10 and both chords 2 deep it is |0.5 - 10 + 0.5| =
    // 9, reaching from z = -0.5 to z = -9.5.
    const double length = std::fabs(bottomDepth / 4.0 - m_dHeight + topDepth / 4.0);
    for (GeomExtrusion* member : m_verticalBeams)
    {
        if (member == nullptr)
            continue;
        // The first and last nodes get no vertical. With three nodes only node 1, at the bottom
        // chord, is left.
        for (int i = 1; i + 1 < nodes.length(); ++i)
        {
            const bool bottomNode = i % 2 == 1;
            // Odd nodes lie on the bottom chord and even ones on the top, so each kind answers to
            // its own switch.
            if (bottomNode ? !m_bVerticalsAtBottomNodes : !m_bVerticalsAtTopNodes)
                continue;
            if (!(length > 0.0))
                continue;
            SetSymbolNumber(m_verticalMap, L"L", length);
            if (!MemberTakesPart(member, m_pOwner, sink))
                continue;
            // Uses the node's x only, so a vertical follows a node moved by its grip; z starts a
            // quarter of the top chord's depth down, whichever chord the node is on.
            const AcGeVector3d start(nodes[i].x, 0.0, -topDepth / 4.0);
            sink.Place(*member, m_verticalMap, AcGeMatrix3d::translation(start) * down * align);
        }
    }
}

void GeomTruss::Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                     const bool& planView, const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || draw->rawGeometry() == nullptr || m_pOwner == nullptr)
        return;
    AcGeMatrix3d placement;
    // Evaluation and width update come before the draw type is tested, so the evaluated values and
    // the S entries are fresh even when nothing is drawn. The widths depend on the names and
    // rotations just evaluated, so the two calls cannot be swapped.
    EvaluateData(placement);
    UpdateWidthSymbols();
    if (!DrawsBody(drawType))
        return;
    AcGiGeometry* geometry = draw->rawGeometry();
    if (!hideOrShade)
    {
        const AcGeMatrix3d world = m_pOwner->WcsXform();
        AcGePoint3d origin;
        AcGeVector3d xAxis;
        AcGeVector3d yAxis;
        AcGeVector3d zAxis;
        placement.getCoordSystem(origin, xAxis, yAxis, zAxis);
        // The placement's axis is in part coordinates, so it is carried into the world before it
        // is compared with the view direction.
        zAxis.transformBy(world).normalize();
        AcGeTol tolerance;
        tolerance.setEqualVector(kPlanViewTolerance);
        // Parallel includes the opposite direction, so a view from below or from behind the truss
        // gets the outline as well.
        if (zAxis.isParallelTo(viewDir, tolerance) || viewDir.isParallelTo(AcGeVector3d::kZAxis, tolerance))
        {
            // What the plan shows of the members, whichever way the part lies: the part's own top face
            // would be seen edge-on in a truss lying on its side.
            AcGePoint3d corners[4];
            // The corners already include the placement, so they are drawn before it is pushed.
            // Without an outline nothing is drawn, as the return below applies either way.
            if (PlanOutline(corners))
                GeomHelper::DrawPolygon(draw, AcGeMatrix3d::kIdentity, 4, corners, false);
            return;
        }
    }
    // From here on members are given in truss coordinates; the placement stays pushed for all four
    // groups and is popped once at the end.
    geometry->pushModelTransform(placement);
    DrawAngleBeams(draw, gsMarker, viewDir, planView, hideOrShade);
    DrawBottomBeams(draw, gsMarker, viewDir, planView, hideOrShade);
    DrawTopBeams(draw, gsMarker, viewDir, planView, hideOrShade);
    DrawVerticalBeams(draw, gsMarker, viewDir, planView, hideOrShade);
    geometry->popModelTransform();
}

namespace
{
DrawSink MakeDrawSink(AcGiCommonDraw* draw, int gsMarker, const TKVREntity* owner,
                      const AcGeVector3d& viewDir, bool planView, bool hideOrShade)
{
    DrawSink sink(draw, gsMarker, owner);
    sink.viewDir = viewDir;
    sink.planView = planView;
    sink.hideOrShade = hideOrShade;
    return sink;
}
} // namespace

void GeomTruss::DrawAngleBeams(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                               const bool& planView, const bool& hideOrShade) const
{
    DrawSink sink = MakeDrawSink(draw, gsMarker, m_pOwner, viewDir, planView, hideOrShade);
    PlaceAngleBeams(sink);
}

void GeomTruss::DrawBottomBeams(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                                const bool& planView, const bool& hideOrShade) const
{
    DrawSink sink = MakeDrawSink(draw, gsMarker, m_pOwner, viewDir, planView, hideOrShade);
    PlaceBottomBeams(sink);
}

void GeomTruss::DrawTopBeams(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                             const bool& planView, const bool& hideOrShade) const
{
    DrawSink sink = MakeDrawSink(draw, gsMarker, m_pOwner, viewDir, planView, hideOrShade);
    PlaceTopBeams(sink);
}

void GeomTruss::DrawVerticalBeams(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                                  const bool& planView, const bool& hideOrShade) const
{
    DrawSink sink = MakeDrawSink(draw, gsMarker, m_pOwner, viewDir, planView, hideOrShade);
    PlaceVerticalBeams(sink);
}

AcArray<AcGePoint3d> GeomTruss::MemberPoints() const
{
    if (m_pOwner == nullptr)
        return {};
    // The members are drawn as shells into an end-point capture, under the display rules of named members:
    // a member whose display is off (a clearance, say) adds nothing, as it shows nothing.
    OsnapViewportDraw capture(false, AcDb::kOsModeEnd, kExtentsMarker, AcGePoint3d::kOrigin,
                              AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity, false);
    AcGeMatrix3d placement;
    EvaluateData(placement);
    AcGiGeometry* geometry = capture.rawGeometry();
    geometry->pushModelTransform(placement);
    // The view is fixed to a shaded one along X and not in plan, so the points do not change with
    // the view being drawn. The sink draws the members directly rather than through Draw, which
    // lets PlanOutline be called from Draw without recursion.
    DrawSink sink = MakeDrawSink(&capture, kExtentsMarker, m_pOwner, AcGeVector3d::kXAxis, false, true);
    PlaceMembers(sink);
    geometry->popModelTransform();
    return capture.GetOsnapViewportGeometry()->GetOsnapPoints();
}

void GeomTruss::getGeomExtents(AcDbExtents& extents) const
{
    const AcArray<AcGePoint3d> points = MemberPoints();
    // A single point spans nothing, so it leaves the extents unchanged, as an empty list does.
    if (points.length() <= 1)
        return;
    for (const AcGePoint3d& point : points)
        extents.addPoint(point);
}

bool GeomTruss::PlanOutline(AcGePoint3d (&corners)[4]) const
{
    const AcArray<AcGePoint3d> points = MemberPoints();
    // Also covers a truss without an owner, for which MemberPoints returns no points; the owner is
    // dereferenced right after this.
    if (points.length() <= 1)
        return false;
    // The rectangle lies along the part's X axis as the plan shows it (its Y axis where X stands upright),
    // so that a part lying level gets its own extents' rectangle.
    const AcGeMatrix3d world = m_pOwner->WcsXform();
    AcGeVector3d heading = AcGeVector3d::kXAxis;
    heading.transformBy(world);
    heading.z = 0.0;
    // With X upright its projection has almost no length and normalizing it would give no usable
    // direction; Y is then level and takes its place.
    if (heading.length() < kPlanViewTolerance)
    {
        heading = AcGeVector3d::kYAxis;
        heading.transformBy(world);
        heading.z = 0.0;
    }
    heading.normalize();
    // Z cross heading lies level and square to the heading. For a part turned 90 degrees about Z
    // the heading is world Y and this is world -X, so a world point (3, 5) measures 5 along and -3
    // across.
    const AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(heading);
    // The limits start inverted so that the first point sets both ends.
    double lo[2] = {HUGE_VAL, HUGE_VAL};
    double hi[2] = {-HUGE_VAL, -HUGE_VAL};
    double top = -HUGE_VAL;
    for (const AcGePoint3d& point : points)
    {
        const AcGeVector3d at = (world * point).asVector();
        const double along[2] = {at.dotProduct(heading), at.dotProduct(across)};
        for (int i = 0; i < 2; ++i)
        {
            lo[i] = std::min(lo[i], along[i]);
            hi[i] = std::max(hi[i], along[i]);
        }
        top = std::max(top, at.z);
    }
    // Comparisons with NaN fail and leave the limits inverted, so points without usable
    // coordinates end here instead of giving a meaningless rectangle.
    if (!(lo[0] <= hi[0] && lo[1] <= hi[1]))
        return false;
    // The two arrays pair up as (lo, lo), (hi, lo), (hi, hi), (lo, hi), which walks round the
    // rectangle; any other pairing could cross its sides.
    const double a[4] = {lo[0], hi[0], hi[0], lo[0]};
    const double b[4] = {lo[1], lo[1], hi[1], hi[1]};
    // The rectangle was measured in the world, but the caller draws in part coordinates, so each
    // corner is carried back.
    const AcGeMatrix3d back = world.inverse();
    for (int i = 0; i < 4; ++i)
        corners[i] =
            back * (AcGePoint3d::kOrigin + heading * a[i] + across * b[i] + AcGeVector3d::kZAxis * top);
    return true;
}

int GeomTruss::NumGripPoints() const
{
    AcGeMatrix3d placement;
    EvaluateData(placement);
    const int nodes = NumDiagonalPoints();
    // Must agree with GetGripPoints: two fixed grips plus all nodes but the last make nodes + 1.
    // With 7 nodes that is 8 grips; without nodes it is 1.
    return nodes > 0 ? nodes + 1 : 1;
}

void GeomTruss::GetGripPoints(AcArray<AcGePoint3d>& points) const
{
    AcGeMatrix3d placement;
    EvaluateData(placement);
    AcArray<AcGePoint3d> grips;
    // The order fixes the indexes MoveGripPoint expects: 0 the bottom chord's start, 1 the truss
    // end, and k + 2 for node k. The points are in truss coordinates; the placement is not applied
    // here.
    grips.append(AcGePoint3d(m_dDisplacement, 0.0, -m_dHeight));
    grips.append(AcGePoint3d(m_dLength, 0.0, 0.0));
    AcArray<AcGePoint3d> nodes;
    GetDiagonalPoints(nodes);
    grips.append(nodes);
    // The last node has no grip (without nodes, only the bottom chord's start remains).
    grips.removeLast();
    points.append(grips);
}

void GeomTruss::MoveGripPoint(const int& index, const AcGeVector3d& offset)
{
    if (m_pOwner == nullptr)
        return;
    AcGeMatrix3d placement;
    EvaluateData(placement);
    AcGePoint3d origin;
    AcGeVector3d xAxis;
    AcGeVector3d yAxis;
    AcGeVector3d zAxis;
    placement.getCoordSystem(origin, xAxis, yAxis, zAxis);
    // The drag is split along the placement's own axes, so a turned truss still reacts along its
    // length and height. The part across the truss is ignored.
    const double dx = offset.dotProduct(xAxis);
    const double dz = offset.dotProduct(zAxis);
    AcArray<AcGePoint3d> nodes;
    GetDiagonalPoints(nodes);
    const bool writable = m_pOwner->isWriteEnabled();
    // Grips change the owner's parameters by name and leave the expression texts as they are. A
    // missing parameter, or an owner not open for write, makes this do nothing.
    auto set = [&](const wchar_t* name, double value)
    {
        Parameter* parameter = m_pOwner->GetParameterNamed(name);
        if (parameter != nullptr && writable)
            parameter->SetValue(value, false);
    };
    // Reports whether the parameter exists, so the grips can give up before changing anything.
    auto value = [&](const wchar_t* name, double& out)
    {
        const Parameter* parameter = m_pOwner->GetParameterNamed(name);
        if (parameter != nullptr)
            out = parameter->ValueAsDouble();
        return parameter != nullptr;
    };
    double current = 0.0;
    if (index == 0)
    {
        double height = 0.0;
        if (!value(L"Displacement", current) || !value(L"Height", height))
            return;
        double displacement = current + dx;
        // The chord's start may not pass node 1, the first node on the bottom chord.
        if (nodes.length() >= 2)
            displacement = std::min(displacement, nodes[1].x);
        set(L"Displacement", displacement);
        // Dragging up has a positive dz and lowers the truss, but not below the two chord depths
        // together. With height 10 and depths adding up to 3, a drag of -2 gives 12 and one of 9
        // gives 3 instead of 1.
        const double chords = GeomHelper::ExtrusionHeight(m_topBeams, m_dTopRotation, m_topMap) +
                              GeomHelper::ExtrusionHeight(m_bottomBeams, m_dBottomRotation, m_bottomMap);
        set(L"Height", std::max(height - dz, chords));
        return;
    }
    if (index == 1)
    {
        if (!value(L"Length", current))
            return;
        const double length = current + dx;
        set(L"Length", length);
        if (dx >= 0.0)
            return;
        // Moved nodes beyond the shortened truss's last node place are forgotten.
        AcArray<int> beyond;
        for (POSITION pos = m_diagonalOffsets.GetStartPosition(); pos != nullptr;)
        {
            int key = 0;
            double x = 0.0;
            m_diagonalOffsets.GetNextAssoc(pos, key, x);
            // With length 10, a drag of -3 and an end offset of 1 the limit is 6, so a node stored
            // at 6.5 loses its entry and returns to its even spacing.
            if (x > length - m_dEndOffset)
                beyond.append(key);
        }
        // The keys are collected first and removed here, since removing an entry during the walk
        // could leave the position pointing at a deleted one.
        for (int key : beyond)
            m_diagonalOffsets.RemoveKey(key);
        return;
    }
    // The node grips need a neighbour on either side, and the code below indexes nodes 1 and
    // length - 2 without further tests.
    if (nodes.length() < 3)
        return;
    // Node 0 is not stored as a moved node; its grip changes the Overhang parameter instead.
    if (index == 2)
    {
        if (!value(L"Overhang", current))
            return;
        double overhang = current + dx;
        if (overhang > nodes[1].x)
            overhang = nodes[1].x;
        if (overhang > m_dLength - nodes[nodes.length() - 2].x)
            overhang = m_dLength - nodes.last().x;
        overhang = std::max(overhang, 0.0);
        set(L"Overhang", overhang);
        return;
    }
    const int k = index - 2;
    // The last node has no grip, and this also ensures that nodes[k + 1] exists.
    if (k >= nodes.length() - 1)
        return;
    // A node can be dragged up to a neighbour but not past it, which keeps the zig-zag from
    // folding back. Between neighbours at 2 and 6, a node at 4 dragged by 3 stops at 6.
    const double x = std::clamp(nodes[k].x + dx, nodes[k - 1].x, nodes[k + 1].x);
    m_diagonalOffsets.SetAt(k, x);
}
