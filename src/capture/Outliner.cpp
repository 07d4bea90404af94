// Outliner: choosing the road to a part's outline (cache, plan drawing, solid body, geometry by geometry)
// under the two outline flags, and the part's plan drawing as point lists.
#include "capture/Outliner.h"

#include "capture/ExplodeViewportDraw.h"
#include "connectivity/Connector.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbFace.h"
#include "db/AcDbLine.h"
#include "formula/Parameter.h"
#include "ge/AcGeContext.h"
#include "geometry/GeomBase.h"
#include "modeler/AModeler.h"
#include "part/TKVREntity.h"
#include "rx/AcRxClass.h"

bool Outliner::m_bOutlining = false;
bool Outliner::m_bInsulationSuppressed = false;

namespace
{
using PointList = Outliner::PointList;
using PointLists = Outliner::PointLists;

// Wrap lines are drawn only for a wrap thicker than this.
constexpr double kLeastWrapThickness = 0.001;

bool IsRoundOrFlatOvalCoupler(const TKVREntity& part)
{
    return (part.m_strLibrary == L"Round" || part.m_strLibrary == L"Flat Oval") &&
           part.m_strPart.Find(L"Coupler") >= 0;
}

// Sets the outlining flag for its lifetime, so that every way out of an outline clears it.
class OutliningScope
{
public:
    OutliningScope() { Outliner::SetOutlining(true); }
    ~OutliningScope() { Outliner::SetOutlining(false); }
    OutliningScope(const OutliningScope&) = delete;
    OutliningScope& operator=(const OutliningScope&) = delete;
};

// The body outline is not tried for these air terminals: their drawn body is not their footprint.
bool SkipsBodyOutline(const TKVREntity& part)
{
    if (part.m_strLibrary.Find(L"Air Terminals") < 0)
        return false;
    const CString& name = part.m_strPart;
    return name == L"FxCG" || name == L"DESV" || name == L"LMHS" || name == L"Flex";
}

void AppendLine(PointLists& lists, const AcGePoint3d& start, const AcGePoint3d& end)
{
    if (start.isEqualTo(end, AcGeContext::gTol))
        return;
    PointList line;
    line.append(start);
    line.append(end);
    lists.append(line);
}

// The lines, faces and region sides of what the part drew; every entity is deleted after it is read.
void CollectPlanEntities(AcArray<AcDbEntity*>& entities, PointLists& lists)
{
    for (AcDbEntity* entity : entities)
    {
        const AcRxClass* type = entity->isA();
        if (type == AcDbLine::desc())
        {
            const auto* line = static_cast<const AcDbLine*>(entity);
            AppendLine(lists, line->startPoint(), line->endPoint());
        }
        else if (type == AcDbFace::desc())
        {
            const auto* face = static_cast<const AcDbFace*>(entity);
            PointList polygon;
            AcGePoint3d corner;
            for (Adesk::UInt16 i = 0; i < 4; ++i)
            {
                if (face->getVertexAt(i, corner) == Acad::eOk)
                    polygon.append(corner);
            }
            if (!polygon.isEmpty())
                polygon.append(polygon.first());
            lists.append(polygon);
        }
        else if (type == AcDbRegion::desc())
        {
            AcDbVoidPtrArray curves;
            entity->explode(curves);
            for (void* pointer : curves)
            {
                auto* curve = static_cast<AcRxObject*>(pointer);
                if (curve->isA() == AcDbLine::desc())
                {
                    const auto* line = static_cast<const AcDbLine*>(curve);
                    AppendLine(lists, line->startPoint(), line->endPoint());
                }
                delete curve;
            }
        }
        delete entity;
    }
    entities.removeAll();
}

// The lines across the part's connectors at the wrap: each spans the connector's section as seen from above,
// longer by the wrap at both ends when the wrap is displayed. A coupler gets its two sides as well. The lines
// lie in world coordinates, so the wrap, in the part's units, is carried into drawing units.
void AppendWrapLines(const TKVREntity& part, bool coupler, PointLists& lists)
{
    const Parameter* thickness = part.GetParameterNamed(L"Wrap Thickness");
    const Parameter* display = part.GetParameterNamed(L"Display Wrap");
    if (Outliner::IsInsulationSuppressed() || thickness == nullptr || display == nullptr)
        return;
    const double wrap = thickness->ValueAsDouble();
    const bool displayed = display->ValueAsString() == L"Yes";
    if (!coupler && !(wrap > kLeastWrapThickness && displayed))
        return;
    const double toDrawing = part.PartToDrawingUnits();
    PointList first;
    for (int i = 0; i < part.Connectors().length(); ++i)
    {
        const Connector* connector = part.Connectors()[i];
        if (connector == nullptr)
            continue;
        AcGePoint3d location;
        AcGeVector3d across;
        double reach = 0.0;
        connector->GetPlanSpan(location, across, reach);
        AcGePoint3d start = location - across * reach;
        AcGePoint3d end = location + across * reach;
        if (displayed)
        {
            start -= across * (wrap * toDrawing);
            end += across * (wrap * toDrawing);
        }
        PointList line;
        line.append(start);
        line.append(end);
        lists.append(line);
        if (i == 0)
            first = line;
        if (coupler && i == 1 && first.length() == 2)
        {
            PointList side;
            side.append(first[0]);
            side.append(end);
            lists.append(side);
            PointList other;
            other.append(start);
            other.append(first[1]);
            lists.append(other);
        }
    }
}
} // namespace

void Outliner::GetPlanSegments(TKVREntity* part, PointLists& lists)
{
    if (part == nullptr || part->database() == nullptr)
        return;
    ExplodeViewportDraw capture(part->database(), AcGeVector3d::kZAxis);
    // The part draws itself as for a hidden-line run, its true outline; its own flags come back after.
    const bool wasInHiddenLineRun = TKVREntity::InHLRRun();
    const bool planView = part->m_bPlanView;
    TKVREntity::SetInHLRRun(true);
    try
    {
        part->viewportDraw(&capture);
    }
    catch (...)
    {
        // What the part drew before failing is still read (and deleted) below.
    }
    part->m_bPlanView = planView;
    TKVREntity::SetInHLRRun(wasInHiddenLineRun);
    PointLists drawn;
    CollectPlanEntities(capture.m_entities, drawn);
    const bool coupler = IsRoundOrFlatOvalCoupler(*part);
    if (!coupler)
        lists.append(drawn);
    AppendWrapLines(*part, coupler, lists);
}

bool Outliner::GetPartOutlines(AcGiCommonDraw* draw, const AcDbEntity* entity, PointLists& loops,
                               const bool& usePlanDrawing, const bool& allowPerGeometry,
                               const bool& includeWrap)
{
    auto* part = const_cast<TKVREntity*>(TKVREntity::cast(entity));
    if (m_bOutlining || part == nullptr)
        return false;
    const bool cached = usePlanDrawing && !includeWrap;
    PointLists& cache = part->Cached2DOUtlines();
    if (cached && !cache.isEmpty() && !cache.first().isEmpty())
    {
        loops = cache;
        return true;
    }
    if (part->m_strPart == L"Flat End Cap")
        return false;
    if (part->m_strPart.Find(L"End Cap") >= 0)
    {
        const Parameter* length = part->GetParameterNamed(L"Length");
        if (length != nullptr && length->ValueAsDouble() == 0.0)
            return false;
    }

    bool found = false;
    {
        const OutliningScope outlining;
        found = ComputeOutlines(draw, *part, loops, usePlanDrawing, allowPerGeometry, includeWrap);
    }
    if (found && cached)
        cache = loops;
    return found;
}

bool Outliner::ComputeOutlines(AcGiCommonDraw* draw, TKVREntity& part, PointLists& loops, bool usePlanDrawing,
                               bool allowPerGeometry, bool includeWrap)
{
    loops.removeAll();
    PointList loop;
    bool found = false;
    if (usePlanDrawing)
    {
        PointLists lists;
        GetPlanSegments(&part, lists);
        if (!lists.isEmpty() && TraceOutline(draw, lists, loop))
        {
            loops.append(loop);
            found = true;
        }
    }
    if (!found)
    {
        loops.removeAll();
        loop.removeAll();
        AModeler::Body body;
        part.GetSolidBody(&body, includeWrap);
        if (!SkipsBodyOutline(part) && GetBodyOutline(draw, &body, loop, false))
        {
            loops.append(loop);
            found = true;
        }
    }
    if (!found && allowPerGeometry && part.m_strPart != L"Flex")
    {
        loops.removeAll();
        for (const GeomBase* geometry : part.Geometries())
        {
            if (geometry == nullptr || geometry->GetViewMode() == 1 || geometry->Type() == GeomBase::kHatch)
                continue;
            AModeler::Body* body = geometry->GetCachedBody();
            if (body == nullptr)
                continue;
            loop.removeAll();
            if (!GetBodyOutline(draw, body, loop, false))
            {
                loop.removeAll();
                if (!GetBodyOutline(draw, body, loop, true))
                {
                    // A geometry without an outline ends the search; the loops found so far stay.
                    found = false;
                    break;
                }
            }
            loops.append(loop);
            found = true;
        }
    }
    return found;
}
