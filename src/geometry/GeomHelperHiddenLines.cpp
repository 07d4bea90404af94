// GeomHelper: the part's hidden-line view in plan (computed once with the host's hidden-line engine and
// kept in the part's line sets, then replayed), the point-in-curve test of the spool views, the part's
// double-line geometry and projected extents.
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbRay.h"
#include "formula/Parameter.h"
#include "settings/BatchStatusDisplay.h"
#include "document/DocData.h"
#include "frame/ICallbackARX.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomHanger.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPoint.h"
#include "geometry/SetDisplayOverride.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "hlr/AsdkHlrCollector.h"
#include "hlr/AsdkHlrEngine.h"

#include <utility>

namespace
{
// The engine's control flags for the part's plan view.
constexpr unsigned int kHiddenLineControlFlags = 0x21E;
// Engine lines are kept when they lie on a visible edge of the part within this tolerance.
constexpr double kEdgeTolerance = 0.01;
// The curve parameter step either side of a ray crossing at which the curve's direction is read.
constexpr double kIncidenceStep = 2e-6;
// A ray along a tangent is turned by this angle (5 degrees) and the test starts again, at most a full turn.
constexpr double kRayTurn = 0.08726646258333333;
// 72 turns of 5 degrees make 360, so no direction is tried twice.
constexpr int kMaxRayTurns = 72;

const wchar_t kHiddenLinesKey[] = L"HiddenLines";

// Switches the working drawing's undo recording off for a scope when it is on.
class UndoRecordingOff
{
public:
    // Remembers whether this scope did the switching: inside another such scope recording is
    // already off, m_switched stays false, and the inner destructor leaves recording off for the
    // outer one.
    UndoRecordingOff() : m_database(acdbHostApplicationServices()->workingDatabase())
    {
        m_switched = m_database != nullptr && m_database->undoRecording();
        if (m_switched)
            m_database->disableUndoRecording(Adesk::kTrue);
    }
    ~UndoRecordingOff()
    {
        if (m_switched)
            m_database->disableUndoRecording(Adesk::kFalse);
    }
    // A copy would switch recording back on a second time, possibly while another scope still
    // needs it off.
    UndoRecordingOff(const UndoRecordingOff&) = delete;
    UndoRecordingOff& operator=(const UndoRecordingOff&) = delete;

private:
    AcDbDatabase* m_database;
    bool m_switched = false;
};

// The line sets of one computation.
struct LineSets
{
    AcArray<HiddenLineArcHelper> visibleArcs;
    AcArray<HiddenLineLineHelper> visibleLines;
    AcArray<HiddenLineCircleHelper> visibleCircles;
    AcArray<HiddenLineArcHelper> hiddenArcs;
    AcArray<HiddenLineLineHelper> hiddenLines;
    AcArray<HiddenLineCircleHelper> hiddenCircles;
};

// Both ends must lie on the same edge; as the edge is straight, the whole line then lies on it.
// With edges from x = 0 to 4 and 4 to 10, a line from 5 to 8 is kept, while one from 2 to 8 is
// dropped because neither edge holds both of its ends.
bool LiesOnAnEdge(const AcArray<AcGeLineSeg3d>& edges, const AcGePoint3d& start, const AcGePoint3d& end)
{
    // Without edges there is nothing to filter by, so every line is kept rather than none.
    if (edges.isEmpty())
        return true;
    AcGeTol tolerance;
    tolerance.setEqualPoint(kEdgeTolerance);
    tolerance.setEqualVector(kEdgeTolerance);
    for (const AcGeLineSeg3d& edge : edges)
        if (edge.isOn(start, tolerance) && edge.isOn(end, tolerance))
            return true;
    return false;
}

// One output curve of the engine into the visible or hidden sets.
void Collect(const AcDbEntity* curve, bool visible, const AcArray<AcGeLineSeg3d>& edges, LineSets& sets)
{
    // Arcs and circles go into the sets unfiltered; only straight lines are compared with the
    // edges. A curve of another type is dropped.
    if (const AcDbArc* arc = AcDbArc::cast(curve))
    {
        HiddenLineArcHelper record(arc->center(), arc->radius(), arc->normal(), arc->startAngle(),
                                   arc->endAngle());
        (visible ? sets.visibleArcs : sets.hiddenArcs).append(record);
        return;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(curve))
    {
        HiddenLineCircleHelper record(circle->center(), circle->normal(), circle->radius());
        (visible ? sets.visibleCircles : sets.hiddenCircles).append(record);
        return;
    }
    if (const AcDbLine* line = AcDbLine::cast(curve))
    {
        if (!LiesOnAnEdge(edges, line->startPoint(), line->endPoint()))
            return;
        HiddenLineLineHelper record(line->startPoint(), line->endPoint());
        (visible ? sets.visibleLines : sets.hiddenLines).append(record);
    }
}

// A closed curve's parameter taken back into its range across the seam.
double WrapParameter(const AcDbCurve* curve, double parameter)
{
    double start = 0.0;
    double end = 0.0;
    // An open curve has no seam to cross, so its parameter stays as given. The test for end >
    // start also keeps the period positive, without which the loops below would never finish.
    if (!curve->isClosed() || curve->getStartParam(start) != Acad::eOk ||
        curve->getEndParam(end) != Acad::eOk || !(end > start))
        return parameter;
    // On a closed curve with the range 0 to 6.283185, a probe at -0.000002 becomes 6.283183, just
    // before the seam.
    const double period = end - start;
    while (parameter < start)
        parameter += period;
    while (parameter > end)
        parameter -= period;
    return parameter;
}
} // namespace

// Fills the part's line sets at most once: the found flag, set when the sets are stored, makes
// later calls return at once. The work has two stages, first the list of hiding parts from the
// product, then the engine run over that list.
void GeomHelper::FindHiddenGeometry(TKVREntity* part)
{
    // Held to the end of the function, so it covers both the product's writes to the part and the
    // storing of the computed sets.
    const UndoRecordingOff undoOff;
    if (part == nullptr || part->GetFoundHiddenGeometry())
        return;
    ICallbackARX* product = TKVREntity::GetCallbackARX();
    if (!part->GetFoundHiddenByEntityIds() && product != nullptr)
    {
        // The product stores the hiding parts and its found flag in the part: it is handed the part open for
        // write (and the part is put back as it was, before the engine opens it to compute the sets).
        const bool upgraded = !part->isWriteEnabled() && part->upgradeOpen() == Acad::eOk;
        if (part->isWriteEnabled())
            product->FindHidingParts(part);
        if (upgraded)
            part->downgradeOpen();
    }
    // The flag is read again because the product may just have set it. If it is still unset
    // nothing is computed, and the next call asks the product again.
    if (part->GetFoundHiddenByEntityIds())
        CalculateHiddenGeometry(part);
}

// Tells whether lines the engine reports as occluded count as hidden ones: only for a part named
// exactly Full or Cut whose own X axis runs vertically in the world, up or down. The part must not
// be null.
bool GeomHelper::PartNeedsOccludedGeometry(const TKVREntity* part)
{
    if (part->m_strPart != L"Full" && part->m_strPart != L"Cut")
        return false;
    return AcGeVector3d(AcGeVector3d::kXAxis)
        .transformBy(part->WcsXform())
        .isParallelTo(AcGeVector3d::kZAxis);
}

// Runs the engine over the part and the parts that hide it, keeps only the curves that come from
// the part itself, and stores them in its six line sets. It does not look at the found flag, so a
// direct call computes afresh.
void GeomHelper::CalculateHiddenGeometry(TKVREntity* part)
{
    if (part == nullptr)
        return;
    AcDbObjectIdArray ids;
    ids.append(part->objectId());
    for (const AcDbSoftPointerId& id : part->GetHiddenByEntityIds())
        ids.append(id);
    DocData* docData = DocData::GetDocData(nullptr);
    // Marks the part as the one being computed, for the engine run and for the edge collection
    // after it; it is cleared once both are done.
    docData->m_idPartInHiddenLineCalculation = part->objectId();

    LineSets sets;
    {
        AsdkHlrCollector collector;
        collector.clear();
        collector.addEntities(ids);
        {
            AsdkHlrEngine engine(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, kHiddenLineControlFlags);
            // The earlier value is put back after the run instead of plain false, so a run started
            // within another leaves the outer one's state intact. The catch below lets that line
            // be reached after a failure too.
            const bool running = TKVREntity::InHLRRun();
            TKVREntity::SetInHLRRun(true);
            try
            {
                engine.run(collector);
            }
            catch (...)
            {
                // What the engine collected before it failed is used.
            }
            TKVREntity::SetInHLRRun(running);
        }

        // The part's visible 3D edges, drawn as on screen whatever the HiddenLines display says.
        AcArray<AcGeLineSeg3d> edges;
        {
            DisplayDetails* display = nullptr;
            if (TKVRDrawingSettings* settings = docData->GetDrawingSettings())
                display = settings->GetDisplayDetails(kHiddenLinesKey, false);
            // The display record belongs to the drawing's settings and is changed in place, so
            // both switches are remembered here and put back after the edges are gathered.
            const bool onScreen = display != nullptr && display->m_bShowOnScreen;
            const bool onPlot = display != nullptr && display->m_bShowWhenPlotting;
            if (display != nullptr)
                display->m_bShowOnScreen = display->m_bShowWhenPlotting = false;
            GetVisibleEdges(part, edges, AcGeVector3d::kZAxis, false);
            if (display != nullptr)
            {
                display->m_bShowOnScreen = onScreen;
                display->m_bShowWhenPlotting = onPlot;
            }
        }
        docData->m_idPartInHiddenLineCalculation = AcDbObjectId::kNull;

        const bool occluded = PartNeedsOccludedGeometry(part);
        for (int i = 0; i < collector.outputDataCount(); ++i)
        {
            const AsdkHlrData* record = collector.outputData(i);
            // The hiding parts are in the run only to cover this one; their own curves are
            // skipped.
            if (record == nullptr || record->getSourceId() != part->objectId())
                continue;
            // Visible curves go to the visible sets and hidden ones to the hidden sets. Occluded
            // curves join the hidden sets when PartNeedsOccludedGeometry says so and are otherwise
            // dropped.
            const int visibility = record->getVisibility();
            if (visibility == AsdkHlrData::kVisible)
                Collect(record->getResultEntity(), true, edges, sets);
            else if (visibility == AsdkHlrData::kHidden || (visibility == AsdkHlrData::kOccluded && occluded))
                Collect(record->getResultEntity(), false, edges, sets);
        }
        // The collector closes the parts it opened when it goes.
    }

    // Comes after the collector's scope because an object that still has other readers cannot be
    // upgraded to write.
    const bool upgraded = !part->isWriteEnabled() && part->upgradeOpen() == Acad::eOk;
    // If the part cannot be opened for write, the sets are discarded and the found flag stays
    // unset, so a later call computes them again.
    if (part->isWriteEnabled())
    {
        part->SetHiddenArcs(sets.hiddenArcs);
        part->SetHiddenLines(sets.hiddenLines);
        part->SetHiddenCircles(sets.hiddenCircles);
        part->SetVisibleArcs(sets.visibleArcs);
        part->SetVisibleLines(sets.visibleLines);
        part->SetVisibleCircles(sets.visibleCircles);
        // Set even when all six sets are empty: a part without any lines is also a finished result
        // and is not computed again.
        part->SetFoundHiddenGeometry(true);
    }
    if (upgraded)
        part->downgradeOpen();
}

// Returns true when at least one curve was drawn. The marker is the caller's running number and
// comes back advanced by one for each curve: starting at 5 with two arcs and one line, they get 5,
// 6 and 7, and the caller continues with 8.
bool GeomHelper::DrawHiddenGeometry(AcGiViewportDraw* draw, TKVREntity* part, bool& extras, int& marker)
{
    extras = true;
    if (draw == nullptr || part == nullptr)
        return false;
    FindHiddenGeometry(part);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    BatchStatusDisplay batch;
    if (part->FindBatchStatusDisplay(*DocData::GetDocData(nullptr), batch))
    {
        // An invisible batch status is only reported through extras; the line sets below are drawn
        // either way. A colour index of 0 leaves the current colour in place.
        if (!batch.m_bVisible)
            extras = false;
        else if (batch.m_ui16ColorIndex > 0)
            traits.setColor(batch.m_ui16ColorIndex);
    }
    AcGiGeometry* geometry = draw->rawGeometry();
    if (geometry == nullptr)
        return false;
    bool drawn = false;
    auto next = [&]()
    {
        traits.setSelectionMarker(marker++);
        drawn = true;
    };
    auto drawSets = [&](const AcArray<HiddenLineArcHelper>& arcs, const AcArray<HiddenLineLineHelper>& lines,
                        const AcArray<HiddenLineCircleHelper>& circles)
    {
        for (const HiddenLineArcHelper& arc : arcs)
        {
            next();
            geometry->circularArc(arc.GetCenterPoint(), arc.GetRadius(), arc.GetNormalVector(),
                                  arc.GetStartVector(), arc.GetSweepAngle(), kAcGiArcSimple);
        }
        for (const HiddenLineLineHelper& line : lines)
        {
            next();
            const AcGePoint3d points[2] = {line.GetStartPoint(), line.GetEndPoint()};
            geometry->polyline(2, points, nullptr, -1);
        }
        for (const HiddenLineCircleHelper& circle : circles)
        {
            next();
            geometry->circle(circle.GetCenterPoint(), circle.GetRadius(), circle.GetNormalVector());
        }
    };
    drawSets(part->GetVisibleArcs(), part->GetVisibleLines(), part->GetVisibleCircles());
    {
        // The override lasts only for this block, so the visible sets above are drawn with the
        // part's own traits.
        const SetDisplayOverride hiddenLines(draw, kHiddenLinesKey, part->database(), true);
        drawSets(part->GetHiddenArcs(), part->GetHiddenLines(), part->GetHiddenCircles());
    }
    return drawn;
}

// Tells to which side of the ray the curve is heading at a parameter, by the sign of (tangent x
// ray) · normal. With the ray along +X and the normal +Z, a tangent along +Y gives -1 and so Left,
// one along -Y gives +1 and so Right.
GeomHelper::IncidenceType GeomHelper::CurveIncidence(AcDbCurve* curve, const double& parameter,
                                                     const AcGeVector3d& rayDir, const AcGeVector3d& normal)
{
    const double at = WrapParameter(curve, parameter);
    AcGeVector3d first;
    curve->getFirstDeriv(at, first);
    if (!first.isZeroLength() && !first.isParallelTo(rayDir))
        return first.crossProduct(rayDir).dotProduct(normal) >= 0.0 ? kIncidenceRight : kIncidenceLeft;
    // The tangent is zero or runs along the ray, so the way the curve bends decides instead. A
    // straight piece lying along the ray has no bend either and stays undecided.
    AcGeVector3d second;
    curve->getSecondDeriv(at, second);
    if (second.isZeroLength() || second.isParallelTo(rayDir))
        return kIncidenceUndecided;
    return second.crossProduct(rayDir).dotProduct(normal) >= 0.0 ? kIncidenceRight : kIncidenceLeft;
}

// Counts how often a ray from the point crosses the curve; an odd count means inside. A point on
// the curve counts as inside, while an open or non-planar curve, or a failed query, gives false.
bool GeomHelper::IsInsideCurve(AcDbCurve* curve, AcGePoint3d point)
{
    if (curve == nullptr || !curve->isClosed())
        return false;
    AcGePoint3d closest;
    if (curve->getClosestPointTo(point, closest) == Acad::eOk && closest.isEqualTo(point))
        return true;
    AcGePlane plane;
    if (!curve->isPlanar() || curve->getPlane(plane) != Acad::eOk)
        return false;
    const AcGeVector3d normal = plane.normal();
    // Any direction in the curve's plane will do to start with, and turning about the normal keeps
    // the ray in that plane.
    AcGeVector3d rayDir = normal.perpVector();
    // A ray met along a tangent cannot tell inside from outside: it is turned and the count starts again.
    for (int turn = 0; turn < kMaxRayTurns; ++turn, rayDir.rotateBy(kRayTurn, normal))
    {
        AcDbRay ray;
        ray.setBasePoint(point);
        ray.setUnitDir(rayDir);
        AcGePoint3dArray crossings;
        // A closed curve around the point would meet the ray in every direction, so no crossing
        // means outside.
        if (curve->intersectWith(&ray, AcDb::kOnBothOperands, crossings) != Acad::eOk || crossings.isEmpty())
            return false;
        int touching = 0;
        bool undecided = false;
        for (const AcGePoint3d& crossing : crossings)
        {
            double parameter = 0.0;
            if (curve->getParamAtPoint(crossing, parameter) != Acad::eOk)
                return false;
            // The direction is read just before and just after the crossing, because at a corner
            // or a tangency the curve has no single usable direction. A probe that steps over the
            // seam is wrapped by CurveIncidence.
            const IncidenceType before = CurveIncidence(curve, parameter - kIncidenceStep, rayDir, normal);
            const IncidenceType after = CurveIncidence(curve, parameter + kIncidenceStep, rayDir, normal);
            if (before == kIncidenceUndecided || after == kIncidenceUndecided)
            {
                undecided = true;
                break;
            }
            // The curve touches the ray and turns back: the crossing counts twice.
            if (before != after)
                ++touching;
        }
        // From inside a circle the ray crosses once: 1 + 0 is odd, so inside. A ray from outside
        // that only grazes the circle has one crossing that is also touching: 1 + 1 is even, so
        // outside.
        if (!undecided)
            return (crossings.length() + touching) % 2 == 1;
    }
    // Each direction tried was undecided; the point is then reported as outside.
    return false;
}

// The first hanger or point geometry in the part's list gives the answer, even when that answer is
// false. The outline is used only for a part that has neither.
bool GeomHelper::GetDoubleLineGeometry(const TKVREntity* part, AcArray<AcArray<AcGePoint3d>>& polylines)
{
    if (part == nullptr)
        return false;
    for (const GeomBase* geometry : part->Geometries())
    {
        if (geometry == nullptr)
            continue;
        if (const auto* hanger = dynamic_cast<const GeomHanger*>(geometry))
            return hanger->GetDoubleLineGeometry(polylines);
        if (const auto* point = dynamic_cast<const GeomPoint*>(geometry))
            return point->GetDoubleLineGeometry(polylines);
    }
    return GetOutlineDoubleLines(part, polylines);
}

// Gives the XY rectangle around the box after the matrix is applied. All eight corners are needed,
// since under a rotation any of them can become the outermost one; transforming just the minimum
// and maximum points could give too small a rectangle.
void GeomHelper::GetXYProjectedExtents(const AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                       AcGePoint2d& min, AcGePoint2d& max)
{
    const AcGePoint3d lo = extents.minPoint();
    const AcGePoint3d hi = extents.maxPoint();
    AcDbExtents projected;
    // The three bits of the counter choose low or high for x, y and z: corner 5 is binary 101 and
    // takes hi.x, lo.y and hi.z.
    for (int corner = 0; corner < 8; ++corner)
        projected.addPoint(matrix * AcGePoint3d(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                                corner & 4 ? hi.z : lo.z));
    min.set(projected.minPoint().x, projected.minPoint().y);
    max.set(projected.maxPoint().x, projected.maxPoint().y);
}
