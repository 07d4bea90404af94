// Taps on a host: a round tap placed on a duct laid in the drawing, by every tap method that finds a place
// there, stands on the duct's wall with its X axis across a face of the wall there; the same tap described
// in the other unit system lands in the same frame. A tap on its host, fitted to the host's face (its size
// shrunk to the face, its offset pulled back onto it), answers the same fitted size and offset, and the host
// draws the same opening for it, whatever the unit systems of the two and however the pair is moved.
#include "Answers.h"
#include "Checks.h"
#include "GridGeometry.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "geometry/GeomHelper.h"
#include "part/TKVREntity.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Against the faceted wall, as the world-bound answers are.
constexpr double kBodyTolerance = 0.01;
// Between the two descriptions of one tap: rounding only.
constexpr double kExactTolerance = 1e-6;

const Kind& TapKind()
{
    for (const Kind& kind : KindRegistry())
        if (kind.name == "round tap, no host")
            return kind;
    return KindRegistry().front();
}

struct PlacedTap
{
    bool placed = false;
    AcGeMatrix3d frame;
};

PlacedTap PlaceTap(GridDrawing& drawing, EntitySystem& graph, const AcDbObjectId& hostId, int tapUnits,
                   const AcGePoint3d& pick, TKVREntity::NearestTapMethod method)
{
    const Kind& tapKind = TapKind();
    const GridPart tap = drawing.Build(tapKind, tapKind.cases().front(), tapUnits, AcGeMatrix3d::kIdentity);
    AcDbObjectIdArray candidates;
    candidates.append(hostId);
    AcDbObjectId host;
    PlacedTap placed;
    graph.SnapTapEntityToClosestLocationInDrawing(tap.get(), host, pick, AcGeVector3d::kZAxis, false,
                                                  &candidates, method);
    placed.placed = host == hostId;
    placed.frame = tap->WcsXform();
    return placed;
}

// Whether a face of the wall through the point (within the tolerance) stands across the direction: a
// curved wall's facets lean from its true normal by up to half a facet's turn.
bool AcrossWall(const Surface& wall, const AcGePoint3d& point, const AcGeVector3d& direction,
                double tolerance)
{
    for (const Triangle& t : wall.Triangles())
    {
        AcGeVector3d normal = (t.b - t.a).crossProduct(t.c - t.a);
        if (normal.isZeroLength())
            continue;
        normal.normalize();
        if (std::fabs(normal.dotProduct(point - t.a)) > tolerance)
            continue;
        bool inside = true;
        for (int axis = 0; axis < 3 && inside; ++axis)
        {
            const double v = point[axis];
            inside = v >= std::min({t.a[axis], t.b[axis], t.c[axis]}) - tolerance &&
                     v <= std::max({t.a[axis], t.b[axis], t.c[axis]}) + tolerance;
        }
        if (inside && std::fabs(normal.dotProduct(direction)) > 0.99)
            return true;
    }
    return false;
}

std::string TapFault(const PlacedTap& tap, const PlacedTap& other, const Surface& wall, double size)
{
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    tap.frame.getCoordSystem(origin, x, y, z);
    const double off = wall.Distance(origin, 1e300);
    if (off > kBodyTolerance * size)
        return "tap " + NumberText(off) + " off the wall at " + PointText(origin);
    if (!AcrossWall(wall, origin, x.normal(), kBodyTolerance * size))
        return "tap's X axis " + PointText(AcGePoint3d::kOrigin + x.normal()) + " not across the wall at " +
               PointText(origin);
    if (!other.placed)
        return "the tap of the other unit system finds no place";
    const AcGePoint3d otherOrigin = AcGePoint3d::kOrigin + other.frame.translation();
    double skew = origin.distanceTo(otherOrigin);
    for (int axis = 0; axis < 3; ++axis)
    {
        AcGeVector3d a = tap.frame * AcGeVector3d(axis == 0, axis == 1, axis == 2);
        AcGeVector3d b = other.frame * AcGeVector3d(axis == 0, axis == 1, axis == 2);
        skew = std::max(skew, (a.normal() - b.normal()).length() * size);
    }
    if (skew > kExactTolerance * size)
        return "the tap of the other unit system lands " + NumberText(skew) + " away (at " +
               PointText(otherOrigin) + ")";
    return {};
}

void RunHostedTaps(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    if (!kind.traits.takesTaps || kind.coupling)
        return;
    EntitySystem* graph = EntitySystem::GetEntitySystem(&drawing.Database());
    for (const UnitPairing& pairing : plan.pairings)
    {
        drawing.SetDrawingUnits(pairing.drawingUnits);
        for (const Case& parameters : plan.fewCases)
            for (const Placement& placement : plan.worldPlacements)
            {
                TKVREntity* laid =
                    drawing.Build(kind, parameters, pairing.partUnits, placement.matrix).release();
                const Probe probe = ProbeOf(*laid);
                const double size = PartSize(*laid);
                AModeler::Body body;
                laid->GetShellBody(&body);
                const Surface wall(BodyTriangles(body));
                AcDbObjectId id;
                drawing.Database().addAcDbObject(id, laid);
                laid->close();
                for (const auto method :
                     {TKVREntity::kByFlowAndAngle, TKVREntity::kCircumferenceAtStation,
                      TKVREntity::kNearestSide, TKVREntity::kUpperSide, TKVREntity::kLowerSide})
                {
                    const PlacedTap tap =
                        PlaceTap(drawing, *graph, id, pairing.partUnits, probe.topPick, method);
                    // A method that finds no place answers in the upper/lower tap column.
                    if (!tap.placed)
                        continue;
                    const int otherUnits = pairing.partUnits == kInches ? kMillimetres : kInches;
                    const PlacedTap other = PlaceTap(drawing, *graph, id, otherUnits, probe.topPick, method);
                    tally.Record(kind.name, "hosted tap",
                                 Where(parameters, placement, pairing) + " | method " +
                                     std::to_string(int(method)),
                                 TapFault(tap, other, wall, size));
                }
                AcDbObjectPointer<TKVREntity> erased(id, AcDb::kForWrite);
                erased->erase();
            }
    }
}

// Relative to the host's size, as the unit and motion checks.
constexpr double kRelativeTolerance = 1e-6;
constexpr double kFarRounding = 1e-9;

// A host laid in the drawing with a tap on it: the grid's round tap bound to it in the drawing's connection
// graph (for the cut), or a tap of its size and offset only, held outside the drawing (for the fitting: a
// tap's symbols measure its elevations by drawing it, cut against its host, at every change of its sizes).
struct TappedHost
{
    AcDbObjectId host;
    AcDbObjectId tap;
    GridPart loose;
    // The host's size, measured before it takes the tap (drawn with the opening it is far costlier).
    double size = 1.0;

    bool Placed() const { return !tap.isNull() || loose != nullptr; }
};

// A round tap of the given size with an offset across its host's face, and nothing drawn.
void BuildFittingTap(const Case&, PartBuilder& b)
{
    b.Name(L"Round", L"Round Tap");
    b.Length(L"A", L"A", 6);
    b.Length(L"Z", L"Z", 0);
    b.Connector(L"1", L"RoundTap", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, 6, 6);
}

const Kind kFittingTap{"fitting tap", "tap", {}, [] { return std::vector<Case>(1); }, BuildFittingTap};

// The host of the case laid unmoved, a tap of tapUnits placed on its nearest side to the pick, then both
// moved by the placement (drawing units); the null host when the tap finds no place.
TappedHost LayTappedHost(GridDrawing& drawing, EntitySystem& graph, const Kind& kind, const Case& parameters,
                         int hostUnits, int tapUnits, const AcGeMatrix3d& placement, bool bound)
{
    TappedHost laid;
    TKVREntity* host = drawing.Build(kind, parameters, hostUnits, AcGeMatrix3d::kIdentity).release();
    const AcGePoint3d pick = ProbeOf(*host).topPick;
    laid.size = PartSize(*host);
    drawing.Database().addAcDbObject(laid.host, host);
    host->close();
    const Kind& tapKind = bound ? TapKind() : kFittingTap;
    GridPart tap = drawing.Build(tapKind, tapKind.cases().front(), tapUnits, AcGeMatrix3d::kIdentity);
    AcDbObjectIdArray candidates;
    candidates.append(laid.host);
    AcDbObjectId found;
    graph.SnapTapEntityToClosestLocationInDrawing(tap.get(), found, pick, AcGeVector3d::kZAxis, false,
                                                  &candidates, TKVREntity::kNearestSide);
    if (found != laid.host)
    {
        AcDbObjectPointer<TKVREntity> erased(laid.host, AcDb::kForWrite);
        erased->erase();
        return {};
    }
    if (!placement.isEqualTo(AcGeMatrix3d::kIdentity))
    {
        AcDbObjectPointer<TKVREntity> moved(laid.host, AcDb::kForWrite);
        moved->transformBy(placement);
        tap->transformBy(placement);
    }
    if (!bound)
    {
        laid.loose = std::move(tap);
        return laid;
    }
    TKVREntity* resident = tap.release();
    drawing.Database().addAcDbObject(laid.tap, resident);
    graph.AddConnectionsFor(resident);
    resident->close();
    graph.UpdateTapConnection(laid.tap, laid.host);
    return laid;
}

void EraseTappedHost(const TappedHost& laid)
{
    for (const AcDbObjectId& id : {laid.tap, laid.host})
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        if (part.openStatus() == Acad::eOk)
            part->erase();
    }
}

// The tap fitted to its host twice, from a size wider than any face (with an offset) and from a small size
// set off beyond the face's edge: the fit's results and the fitted sizes and offsets in drawing units.
Answers FittingAnswers(const TappedHost& laid)
{
    Answers answers;
    TKVREntity* tap = laid.loose.get();
    AcDbObjectPointer<TKVREntity> host(laid.host, AcDb::kForRead);
    const double toDrawing = tap->PartToDrawingUnits();
    const double perInch = UnitsPerInch(tap->m_eUnitSystem);
    Answer& fitting = answers["fitting"];
    fitting.ordered = true;
    for (const auto& [size, offset] : {std::pair{40.0, 3.0}, std::pair{4.0, 30.0}})
    {
        tap->GetParameterNamed(L"A")->SetValue(size * perInch, false);
        tap->GetParameterNamed(L"Z")->SetValue(offset * perInch, false);
        const int result = EntitySystem::AdjustTapSizeAndOffset(tap, host.object());
        fitting.count = fitting.count * 10 + static_cast<std::size_t>(result);
        fitting.lengths.push_back(tap->GetParameterNamed(L"A")->ValueAsDouble() * toDrawing);
        fitting.lengths.push_back(tap->GetParameterNamed(L"Z")->ValueAsDouble() * toDrawing);
    }
    return answers;
}

// The host's cut drawing (hidden along the view, and in plan) and its area with the opening cut out.
Answers CutAnswers(const TappedHost& laid, const AcGeVector3d& view)
{
    Answers answers;
    AcDbObjectPointer<TKVREntity> host(laid.host, AcDb::kForRead);
    AddDrawAnswers(answers, "cut", Draw3d(*host, view, kAcGiHideOrShadeCommand), Carry::kBody);
    AddDrawAnswers(answers, "cut plan", DrawPlan(*host), Carry::kVertical);
    answers["cut area"].areas.push_back(GeomHelper::CalculateActualArea(host.object()));
    return answers;
}

// The cut's booleans are costly: the sample draws it for one kind, which stands for the others (the opening
// is cut the same way in every host); the full grid for the rectangular kinds and the round straight (a
// curved flat-oval host takes minutes).
constexpr const char* kSampledCutKind = "rect straight";

bool CutDrawn(const Kind& kind, GridSize size)
{
    if (size == GridSize::kSample)
        return kind.name == kSampledCutKind;
    return kind.family == "rectangular" || kind.name == "round straight";
}

// Where the cut is drawn: the full grid a turn about X and the far move with a turn about Z, for a metric
// pair in a drawing of inches; the sample the far move only.
bool CutPlacement(const Placement& placement, GridSize size)
{
    return placement.name == "moved 100000 and turned 135 about Z" ||
           (size == GridSize::kFull && placement.name == "turned 90 about X");
}

// A pair of the tap fitting's answers (fitted in place, cheap) or the cut's (drawn, costly), measured at
// every world placement against the pair unmoved carried by the placement, and against the pair described in
// the drawing's own units.
void RunTappedHosts(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally,
                    const std::string& column, bool cut)
{
    if (!kind.traits.takesTaps || kind.coupling)
        return;
    if (cut && !CutDrawn(kind, plan.size))
        return;
    EntitySystem* graph = EntitySystem::GetEntitySystem(&drawing.Database());
    const AcGeVector3d view = AcGeVector3d(1, 1, 1).normal();
    const auto answersOf = [&](const TappedHost& laid, const AcGeVector3d& along) {
        return !laid.Placed() ? Answers{} : cut ? CutAnswers(laid, along) : FittingAnswers(laid);
    };
    const auto record = [&](const std::string& where, const TappedHost& expected, const TappedHost& actual,
                            const Answers& expectedAnswers, const Answers& actualAnswers, double far)
    {
        if (expected.Placed() != actual.Placed())
        {
            tally.Record(kind.name, column, where,
                         actual.Placed() ? "the tap finds a place only here" : "the tap finds no place");
            return;
        }
        if (!expected.Placed())
            return;
        const double size = expected.size;
        tally.Record(kind.name, column, where,
                     CompareAnswers(expectedAnswers, actualAnswers, kRelativeTolerance * size + far, size));
    };
    const bool fullCut = cut && plan.size == GridSize::kFull;
    for (const UnitPairing& pairing : plan.pairings)
    {
        if (fullCut && !(pairing.partUnits == kMillimetres && pairing.drawingUnits == kInches))
            continue;
        drawing.SetDrawingUnits(pairing.drawingUnits);
        for (const Case& parameters : plan.fewCases)
        {
            // The pair unmoved, the host and the tap of the pairing's part units.
            const TappedHost still = LayTappedHost(drawing, *graph, kind, parameters, pairing.partUnits,
                                                   pairing.partUnits, AcGeMatrix3d::kIdentity, cut);
            const Answers unmoved = answersOf(still, view);
            EraseTappedHost(still);
            for (const Placement& placement : plan.worldPlacements)
            {
                if (cut && !CutPlacement(placement, plan.size))
                    continue;
                const std::string where = Where(parameters, placement, pairing);
                const TappedHost laid = LayTappedHost(drawing, *graph, kind, parameters, pairing.partUnits,
                                                      pairing.partUnits, placement.matrix, cut);
                const AcGeVector3d carriedView = (placement.matrix * view).normal();
                const Answers actual = answersOf(laid, carriedView);
                if (placement.kind != MotionKind::kNone)
                    record(where, still, laid, CarriedAnswers(unmoved, placement.matrix, placement.kind),
                           actual, kFarRounding * placement.matrix.translation().length());
                if (pairing.partUnits != pairing.drawingUnits)
                {
                    const TappedHost own =
                        LayTappedHost(drawing, *graph, kind, parameters, pairing.drawingUnits,
                                      pairing.drawingUnits, placement.matrix, cut);
                    record(where + " | against the pair of the drawing's units", own, laid,
                           answersOf(own, carriedView), actual, 0.0);
                    EraseTappedHost(own);
                }
                EraseTappedHost(laid);
            }
            if (fullCut)
                break;
        }
    }
}

void RunTapFitting(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    RunTappedHosts(drawing, kind, plan, tally, "tap fitting", false);
    RunTappedHosts(drawing, kind, plan, tally, "tap cut", true);
}

const CheckRegistration kHostedTaps({"hosted taps", {"hosted tap"}, RunHostedTaps});
const CheckRegistration kTapFitting({"tap fitting and cut", {"tap fitting", "tap cut"}, RunTapFitting});
} // namespace
