// TKVRHLRView's hidden-line run: the host's hidden-line service computes the candidates' visible and hidden
// curves; they are sorted into maps per source sub-entity, kept only where they lie on the part's real
// edges, put on derived layers, carried into the view's placement, projected onto the view plane, cut to
// the view rectangle and stored as geometry curves.
#include "spool/TKVRHLRView.h"

#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "document/CADUtils.h"
#include "ge/AcGe.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeExtents3d.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomHelper.h"
#include "hlr/AsdkHlrEngine.h"
#include "part/TKVREntity.h"
#include "spool/Helper.h"

#include <memory>

namespace
{
using Dorvantix::CAD::CADUtils;

// The control flags the view hands to the hidden-line service.
constexpr unsigned int kHlrControlFlags = 0x56;

AcDbDatabase* WorkingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The plane of the view: origin and Z axis of the view transform.
AcGePlane ViewPlane(const AcGeMatrix3d& viewTransform)
{
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    viewTransform.getCoordSystem(origin, xAxis, yAxis, zAxis);
    return AcGePlane(origin, zAxis);
}

// Extents inside the rectangle's in x and y, with the utility tolerance.
bool ExtentsInside(const AcDbExtents& inner, const AcDbExtents& outer)
{
    return CADUtils::point2dIsGreaterThanOrEqualTo(inner.minPoint(), outer.minPoint()) &&
           CADUtils::point2dIsLessThanOrEqualTo(inner.maxPoint(), outer.maxPoint());
}

// Makes the view a persistent reactor of a projected source. The service holds its sources open for read,
// so a source that cannot be opened for write a second time is upgraded where it is held, and brought back
// to read afterwards.
void AttachViewAsReactor(AcDbEntity* source, const AcDbObjectId& viewId)
{
    AcDbEntity* writable = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbEntity(writable, source->objectId(), AcDb::kForWrite);
    if (es == Acad::eOk)
    {
        writable->addPersistentReactor(viewId);
        writable->close();
        return;
    }
    // Upgrading in place works just for a source held open for read. With any other error the
    // source stays without the reactor and the run goes on.
    if (es != Acad::eWasOpenForRead || source->upgradeOpen() != Acad::eOk)
        return;
    source->addPersistentReactor(viewId);
    source->downgradeOpen();
}

// Calls fn on every visible map, then on every hidden map.
template <class Fn> void ForEachMap(AcArray<SubEntityMap>& visible, AcArray<SubEntityMap>& hidden, Fn fn)
{
    for (AcArray<SubEntityMap>* maps : {&visible, &hidden})
        for (int i = 0; i < maps->length(); ++i)
            fn((*maps)[i]);
}

CString LayerName(const AcDbEntity* entity)
{
    // The string returned by layer() belongs to the caller, so the array pointer frees it on
    // return; a null name becomes an empty string.
    const std::unique_ptr<ACHAR[]> name(entity->layer());
    return name ? CString(name.get()) : CString();
}
} // namespace

// Rebuilds both map lists from the candidates. The steps depend on their order: lines are matched
// to edges before the curves leave model space, projection needs them in the view's placement,
// trimming needs them flat, and the database curves are released once the geometry curves have
// been made from them.
TKVRHLRView::ErrorStatus TKVRHLRView::runHLR()
{
    assertWriteEnabled();
    // The old result goes first, so a run without candidates leaves an empty view and not an
    // outdated one.
    clearSubEntityMapArray(m_visibleMaps, true, true);
    clearSubEntityMapArray(m_hiddenMaps, true, true);
    if (m_candidateEntities.isEmpty())
        return Dorvantix::Spool::SpoolErrors::kNoCandidateEntityIds;

    AcDbObjectIdArray ids = entitiesWithinBounds();
    // When nothing is found inside the view window, the run falls back to all candidates.
    if (ids.isEmpty())
        ids = m_candidateEntities;
    m_collector.clear();
    m_collector.addEntities(ids);

    // The former value is kept and put back at the end instead of plain false, so a run started
    // inside another one does not switch the flag off for the outer run. The loop below leaves
    // records with continue and not return, so the restoring line is always reached from there.
    const bool wasInRun = TKVREntity::InHLRRun();
    TKVREntity::SetInHLRRun(true);
    {
        AsdkHlrEngine engine(m_viewTarget, m_viewDirection, kHlrControlFlags);
        engine.run(m_collector);
    }
    // Notes which result curves belong to the collector. releaseCurve() looks here before
    // deleting, so the set must be filled before the first curve is replaced and kept until the
    // last one is released.
    m_collectorOutput.clear();
    for (int i = 0; i < m_collector.outputDataCount(); ++i)
        m_collectorOutput.insert(m_collector.outputData(i)->getResultEntity());
    // The cached edges depend on the view direction and on the shape of the parts, and both may
    // have changed since the last run.
    m_edgeMapCache.removeAll();

    for (int i = 0; i < m_collector.outputDataCount(); ++i)
    {
        const AsdkHlrData* record = m_collector.outputData(i);
        // The filter must not carry over from the record before. A source that is not a TKVREntity
        // leaves it empty, and addHLRLine() then accepts its lines unfiltered.
        m_edgeFilter.removeAll();
        SubEntityMap map;
        CString sourceLayerName = L"0";
        AcDbObjectId sourceLayerId;
        if (AcDbEntity* source = record->getSourceEntity())
        {
            // A persistent reactor is stored as an object id, so both the source and the view must
            // already be in a database.
            if (!source->objectId().isNull() && !objectId().isNull())
                AttachViewAsReactor(source, objectId());
            // Source and marker together identify the sub-entity; addSubEntityCurve() joins
            // records by this pair.
            map.setSourceEntity(source, static_cast<Adesk::Int32>(record->getGsMarker()), false);
            sourceLayerId = source->layerId();
            sourceLayerName = LayerName(source);
            if (TKVREntity* part = TKVREntity::cast(source))
            {
                // The service may return many records for one part. Its edges are worked out at
                // the first one and taken from the cache for the others, so 40 records of a part
                // cost one edge search.
                if (!m_edgeMapCache.find(part->objectId(), m_edgeFilter))
                {
                    GeomHelper::GetVisibleEdges(part, m_edgeFilter, m_viewDirection, false);
                    m_edgeMapCache.add(part->objectId(), m_edgeFilter);
                }
            }
        }

        // Layers are found or made before the record's visibility is looked at.
        AcDbObjectId visibleLayerId;
        AcDbObjectId hiddenLayerId;
        CString name;
        // A source on layer PIPE with the suffix -V gives PIPE-V. A record without a source starts
        // from layer 0.
        name.Format(L"%s%s", static_cast<const wchar_t*>(sourceLayerName),
                    static_cast<const wchar_t*>(m_strVisibleLayerSuffix));
        if (!name.IsEmpty())
            cloneLayer(sourceLayerId, name, visibleLayerId);
        if (m_bShowHiddenGeometry)
        {
            name.Format(L"%s%s", static_cast<const wchar_t*>(sourceLayerName),
                        static_cast<const wchar_t*>(m_strHiddenLayerSuffix));
            if (!name.IsEmpty())
                cloneLayer(sourceLayerId, name, hiddenLayerId);
        }

        const int visibility = record->getVisibility();
        const bool visible = visibility == AsdkHlrData::kVisible;
        const bool hidden = visibility == AsdkHlrData::kHidden && m_bShowHiddenGeometry;
        // Hidden records are dropped here when hidden geometry is off, as are records whose
        // visibility is neither of the two known values.
        if (!visible && !hidden)
            continue;
        AcDbCurve* curve = AcDbCurve::cast(record->getResultEntity());
        if (curve == nullptr)
            continue;
        map.m_layerId = visible ? visibleLayerId : hiddenLayerId;
        addHLRGeometry(map, curve, visible);
    }
    TKVREntity::SetInHLRRun(wasInRun);

    transformHLREntitiesToViewSpace();
    projectHLREntitiesToViewPlane();
    // A view scaled to fit is meant to hold all its geometry, so nothing is cut;
    // entitiesWithinBounds() skips its window for the same flag.
    if (!m_bScaledToFit)
        trimToViewBoundary();
    convertToAcGeCurveGeometry();
    // This must come before the collector and its set are cleared: afterwards a curve owned by the
    // collector could no longer be told from one owned by the maps.
    clearHLREntities();
    if (!m_bShowHiddenGeometry)
        clearSubEntityMapArray(m_hiddenMaps, true, true);
    m_collector.clear();
    m_collectorOutput.clear();
    calculateBorderPoints();
    return Dorvantix::Spool::SpoolErrors::kSuccess;
}

// Narrows the candidates to those a crossing window over the view area selects, which spares the
// service work. Whenever the window cannot be used (scaled to fit, no callback, failed selection)
// the full list is returned, so doubt leads to more work and not to missing parts.
AcDbObjectIdArray TKVRHLRView::entitiesWithinBounds()
{
    if (m_candidateEntities.isEmpty())
        return AcDbObjectIdArray();
    if (m_bScaledToFit || CADUtils::getCallbackARX() == nullptr)
        return m_candidateEntities;
    m_windowSelection.removeAll();
    const AcGePoint3d center = viewSpacetoModelSpaceTransform() * centerPoint();
    // The window is built around the view centre taken back to model space. A centre of (100, 50)
    // with width 40 and height 20 gives the corners (80, 40) and (120, 60).
    const AcGePoint3d corner(center.x - viewWidth() / 2.0, center.y - m_dViewHeight / 2.0, 0.0);
    const AcGeExtents3d window(corner, corner + AcGeVector3d(viewWidth(), m_dViewHeight, 0.0));
    if (!CADUtils::getSelectionSetByCrossingWindow(m_windowSelection, window, true))
        return m_candidateEntities;
    // The selection can pick up entities that are not part of this view, so just those also among
    // the candidates are passed on.
    AcDbObjectIdArray inside;
    for (int i = 0; i < m_windowSelection.length(); ++i)
        if (m_candidateEntities.contains(m_windowSelection[i]))
            inside.append(m_windowSelection[i]);
    return inside;
}

// Lines go through the edge filter; arcs, circles and ellipses are stored directly. Other curve
// types are refused with false, in keeping with the kinds the later conversion can handle.
bool TKVRHLRView::addHLRGeometry(SubEntityMap& map, AcDbCurve* curve, bool visible)
{
    if (AcDbLine::cast(curve) != nullptr)
    {
        addHLRLine(map, curve, visible);
        return true;
    }
    if (AcDbArc::cast(curve) == nullptr && AcDbCircle::cast(curve) == nullptr &&
        AcDbEllipse::cast(curve) == nullptr)
        return false;
    addSubEntityCurve(map, curve, visible ? m_visibleMaps : m_hiddenMaps);
    return true;
}

// Keeps a line when both its ends lie on one and the same edge of the part. For an edge from (0,
// 0, 0) to (10, 0, 0), a line from (2, 0, 0) to (6, 0, 0) is kept and one from (2, 0, 0) to (6, 1,
// 0) is dropped. An empty filter keeps the line.
void TKVRHLRView::addHLRLine(SubEntityMap& map, AcDbCurve* line, bool visible)
{
    if (!m_edgeFilter.isEmpty())
    {
        AcGePoint3d start;
        AcGePoint3d end;
        line->getStartPoint(start);
        line->getEndPoint(end);
        bool onEdge = false;
        // The ends must not be matched to different edges, or a line running across a face between
        // two edges would pass.
        for (int i = 0; i < m_edgeFilter.length() && !onEdge; ++i)
            onEdge = m_edgeFilter[i].isOn(start, AcGeContext::gTol) &&
                     m_edgeFilter[i].isOn(end, AcGeContext::gTol);
        if (!onEdge)
            return;
    }
    addSubEntityCurve(map, line, visible ? m_visibleMaps : m_hiddenMaps);
}

// Curves of the same source and marker share one map, so an edge split into three visible pieces
// gives one map with three curves. The layer and other settings of the first record stay in force
// for those that join it.
void TKVRHLRView::addSubEntityCurve(SubEntityMap& map, AcDbCurve* curve, AcArray<SubEntityMap>& maps)
{
    for (int i = 0; i < maps.length(); ++i)
    {
        if (maps[i].m_sourceId != map.m_sourceId || maps[i].m_iMarker != map.m_iMarker)
            continue;
        maps[i].m_dbCurves.append(curve);
        return;
    }
    map.m_dbCurves.append(curve);
    maps.append(map);
}

bool TKVRHLRView::createLayer(const CString& name, AcDbObjectId& id)
{
    id = AcDbObjectId::kNull;
    if (name.IsEmpty())
        return false;
    AcDbDatabase* database = WorkingDatabase();
    AcDbLayerTable* table = nullptr;
    if (database == nullptr || database->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return false;
    bool made = false;
    // A layer that already exists counts as success, and its settings are left untouched.
    if (table->getAt(name, id) == Acad::eOk)
        made = true;
    else if (table->upgradeOpen() == Acad::eOk)
    {
        auto* record = new AcDbLayerTableRecord();
        // Once add succeeds the table owns the record, which must then be closed and not deleted.
        // Until that point it belongs to this method, so a refused name or a failed add ends in
        // the delete.
        if (record->setName(name) == Acad::eOk && table->add(id, record) == Acad::eOk)
        {
            record->close();
            made = true;
        }
        else
            delete record;
        table->downgradeOpen();
    }
    table->close();
    return made;
}

// Gives the derived layer the settings of the source layer by copying its record under the new
// name. An existing layer of that name is used as it is, so changes a user made to it survive
// later runs. Without a source layer, or when the table cannot be written, createLayer() takes
// over with default settings.
bool TKVRHLRView::cloneLayer(const AcDbObjectId& sourceLayerId, const CString& name, AcDbObjectId& id)
{
    id = AcDbObjectId::kNull;
    if (name.IsEmpty())
        return false;
    AcDbDatabase* database = WorkingDatabase();
    AcDbLayerTable* table = nullptr;
    if (database == nullptr || database->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return createLayer(name, id);
    if (table->getAt(name, id) == Acad::eOk)
    {
        table->close();
        return true;
    }
    if (sourceLayerId.isNull() || table->upgradeOpen() != Acad::eOk)
    {
        // The table is closed before the call because createLayer() opens it itself, and a reader
        // left open here would block its upgrade to write.
        table->close();
        return createLayer(name, id);
    }
    AcDbLayerTableRecord* source = nullptr;
    if (acdbOpenObject(source, sourceLayerId, AcDb::kForRead) == Acad::eOk)
    {
        // The clone is not in any database yet, so each way out of this block must either add and
        // close it or delete it.
        AcRxObject* copy = source->clone();
        if (AcDbLayerTableRecord* record = AcDbLayerTableRecord::cast(copy))
        {
            if (record->setName(name) == Acad::eOk && table->add(id, record) == Acad::eOk)
                record->close();
            else
                delete record;
        }
        else
            delete copy;
        source->close();
    }
    table->downgradeOpen();
    table->close();
    return true;
}

void TKVRHLRView::transformHLREntitiesToViewSpace()
{
    ForEachMap(m_visibleMaps, m_hiddenMaps,
               [this](SubEntityMap& map) { transformHLREntitiesToViewSpace(map.m_dbCurves); });
}

void TKVRHLRView::transformHLREntitiesToViewSpace(AcArray<AcDbCurve*>& curves) const
{
    for (int i = 0; i < curves.length(); ++i)
    {
        AcDbCurve* curve = curves[i];
        // Curves may come from the service open for read. Such a curve is upgraded for the change
        // and put back as it was found; one that is already writable is left writable.
        const bool wasWritable = curve->isWriteEnabled();
        if (!wasWritable && curve->upgradeOpen() != Acad::eOk)
            continue;
        curve->transformBy(m_modelToView);
        if (!wasWritable)
            curve->downgradeOpen();
    }
}

void TKVRHLRView::projectHLREntitiesToViewPlane()
{
    ForEachMap(m_visibleMaps, m_hiddenMaps,
               [this](SubEntityMap& map) { projectHLREntitiesToViewPlane(map.m_dbCurves); });
}

void TKVRHLRView::projectHLREntitiesToViewPlane(AcArray<AcDbCurve*>& curves) const
{
    const AcGePlane plane = ViewPlane(m_viewTransform);
    for (int i = 0; i < curves.length(); ++i)
    {
        AcDbCurve* projected = nullptr;
        if (curves[i]->getOrthoProjectedCurve(plane, projected) != Acad::eOk || projected == nullptr)
            continue;
        // The projection is a new curve owned by the map. The one it replaces is deleted unless
        // the collector owns it; the projection is not in the collector's set, so a later release
        // will delete it.
        releaseCurve(curves[i]);
        curves[i] = projected;
    }
}

void TKVRHLRView::trimToViewBoundary()
{
    ForEachMap(m_visibleMaps, m_hiddenMaps,
               [this](SubEntityMap& map) { trimToViewBoundary(map.m_dbCurves); });
}

// A curve that meets the rectangle is replaced by its pieces inside it (none when it only touches it from
// outside); a curve that does not meet it stays only when it lies inside. The inside pieces come last.
void TKVRHLRView::trimToViewBoundary(AcArray<AcDbCurve*>& curves) const
{
    const AcGePoint3d center = centerPoint();
    AcDbPolyline rectangle;
    // For a centre at (0, 0), width 40 and height 20 the rectangle runs from (-20, -10) to (20,
    // 10). A line from (0, 0) to (30, 0) meets it at (20, 0); the piece up to there is kept and
    // the rest is deleted.
    rectangle.addVertexAt(0, AcGePoint2d(center.x - m_dWidth / 2.0, center.y - m_dHeight / 2.0));
    rectangle.addVertexAt(1, AcGePoint2d(center.x + m_dWidth / 2.0, center.y - m_dHeight / 2.0));
    rectangle.addVertexAt(2, AcGePoint2d(center.x + m_dWidth / 2.0, center.y + m_dHeight / 2.0));
    rectangle.addVertexAt(3, AcGePoint2d(center.x - m_dWidth / 2.0, center.y + m_dHeight / 2.0));
    rectangle.setClosed(Adesk::kTrue);
    AcDbExtents bounds;
    rectangle.getGeomExtents(bounds);

    // The pieces are gathered apart from the list being walked, so they are not tested again:
    // their cut ends lie on the rectangle and would meet it once more.
    AcArray<AcDbCurve*> inside;
    // Walking backwards keeps the indices still to be visited valid when an entry is removed.
    for (int i = curves.length() - 1; i >= 0; --i)
    {
        AcDbCurve* curve = curves[i];
        AcGePoint3dArray points;
        curve->intersectWith(&rectangle, AcDb::kOnBothOperands, points);
        if (points.isEmpty())
        {
            AcDbExtents extents;
            // A curve whose extents cannot be worked out is kept, since it cannot be shown to lie
            // outside.
            if (curve->getGeomExtents(extents) == Acad::eOk && !ExtentsInside(extents, bounds))
            {
                curves.removeAt(i);
                releaseCurve(curve);
            }
            continue;
        }
        AcDbVoidPtrArray pieces;
        // If the split fails the whole curve stays in the list, uncut.
        if (curve->getSplitCurves(points, pieces) != Acad::eOk)
            continue;
        // The split hands over new entities, so each one is either kept in the list or deleted
        // here.
        for (int p = 0; p < pieces.length(); ++p)
        {
            auto* entity = static_cast<AcDbEntity*>(pieces[p]);
            AcDbCurve* piece = AcDbCurve::cast(entity);
            AcDbExtents extents;
            if (piece != nullptr && piece->getGeomExtents(extents) == Acad::eOk &&
                ExtentsInside(extents, bounds))
                inside.append(piece);
            else
                delete entity;
        }
        curves.removeAt(i);
        releaseCurve(curve);
    }
    curves.append(inside);
}

void TKVRHLRView::convertToAcGeCurveGeometry()
{
    ForEachMap(m_visibleMaps, m_hiddenMaps,
               [](SubEntityMap& map)
               {
                   // The maps own their geometry curves through plain pointers, so old ones are
                   // freed before new ones are appended.
                   Dorvantix::Spool::Helper::clearAcGeCurve3dArray(map.m_curves);
                   convertToAcGeCurveGeometry(map.m_dbCurves, map.m_curves);
               });
}

// Makes one heap-allocated geometry curve for each supported database curve; the array owns them,
// and clearAcGeCurve3dArray() frees them. The database curves are only read and remain with their
// owner. Unsupported types add nothing, so the two arrays need not have the same length.
void TKVRHLRView::convertToAcGeCurveGeometry(const AcArray<AcDbCurve*>& dbCurves,
                                             AcArray<AcGeCurve3d*>& curves)
{
    for (int i = 0; i < dbCurves.length(); ++i)
    {
        const AcDbCurve* curve = dbCurves[i];
        if (const AcDbLine* line = AcDbLine::cast(curve))
        {
            curves.append(new AcGeLineSeg3d(line->startPoint(), line->endPoint()));
            continue;
        }
        if (const AcDbCircle* circle = AcDbCircle::cast(curve))
        {
            curves.append(new AcGeCircArc3d(circle->center(), circle->normal(), circle->radius()));
            continue;
        }
        // An arc keeps its own centre, normal, radius and angles: the angles run from the X axis the
        // arbitrary-axis rule gives its normal, as the host's arcs measure them. (An arc through three of its
        // points cannot be built for a piece too short to tell them apart.)
        if (const AcDbArc* arc = AcDbArc::cast(curve))
        {
            const AcGeVector3d normal = arc->normal();
            curves.append(new AcGeCircArc3d(arc->center(), normal,
                                            AcGeMatrix3d::planeToWorld(normal).getCsXAxis(), arc->radius(),
                                            arc->startAngle(), arc->endAngle()));
            continue;
        }
        const AcDbEllipse* ellipse = AcDbEllipse::cast(curve);
        if (ellipse == nullptr)
            continue;
        const double major = ellipse->majorAxis().length();
        const double minor = ellipse->minorAxis().length();
        const bool full = CADUtils::valsAreEqual(ellipse->endAngle() - ellipse->startAngle(), AcGe::kTwoPi);
        // A circle parallel to the view plane can come back from projection as an ellipse with
        // equal axes. It is stored as a circular arc, with the major axis as reference direction
        // because the ellipse's angles are counted from there.
        if (CADUtils::valsAreEqual(major, minor))
        {
            if (full)
                curves.append(new AcGeCircArc3d(ellipse->center(), ellipse->normal(), major));
            else
                curves.append(new AcGeCircArc3d(ellipse->center(), ellipse->normal(), ellipse->majorAxis(),
                                                major, ellipse->startAngle(), ellipse->endAngle()));
            continue;
        }
        // A full ellipse may start at another angle, for example running from half a turn to one
        // and a half; it is brought to the range from 0 to one full turn.
        const double start = full ? 0.0 : ellipse->startAngle();
        const double end = full ? AcGe::kTwoPi : ellipse->endAngle();
        // The axes are passed as unit vectors because the two radii are given separately.
        curves.append(new AcGeEllipArc3d(ellipse->center(), ellipse->majorAxis().normal(),
                                         ellipse->minorAxis().normal(), major, minor, start, end));
    }
}

void TKVRHLRView::clearHLREntities()
{
    ForEachMap(m_visibleMaps, m_hiddenMaps,
               [this](SubEntityMap& map) { clearAcDbCurveArray(map.m_dbCurves); });
}

// The one place that decides on ownership: curves in the collector's set are left to the
// collector, all others were made by projection or splitting and are deleted. Code that drops a
// curve from a map should go through here, or it risks a double delete or a leak.
void TKVRHLRView::releaseCurve(AcDbCurve* curve) const
{
    if (m_collectorOutput.count(curve) == 0)
        delete curve;
}

void TKVRHLRView::clearAcDbCurveArray(AcArray<AcDbCurve*>& curves) const
{
    for (int i = 0; i < curves.length(); ++i)
        releaseCurve(curves[i]);
    curves.removeAll();
}

// The list is emptied whichever kind was asked for, so a kind not asked for must already be
// released or held elsewhere. With neither flag set the list is left as it is.
void TKVRHLRView::clearSubEntityMapArray(AcArray<SubEntityMap>& maps, bool geometry, bool database) const
{
    if (!geometry && !database)
        return;
    for (int i = 0; i < maps.length(); ++i)
    {
        if (geometry)
            Dorvantix::Spool::Helper::clearAcGeCurve3dArray(maps[i].m_curves);
        if (database)
            clearAcDbCurveArray(maps[i].m_dbCurves);
    }
    maps.removeAll();
}

// Sets the outline from the size and the view transform, centred on the view's origin and running
// from the lower left corner through lower right, upper right and upper left. The fifth point
// repeats the first so that side midpoints can be taken from neighbouring pairs. A width of 40 and
// a height of 20 start at (-20, -10) in the view's own axes.
void TKVRHLRView::calculateBorderPoints()
{
    const double w = m_dWidth / 2.0;
    const double h = m_dHeight / 2.0;
    const AcGePoint3d corners[5] = {AcGePoint3d(-w, -h, 0.0), AcGePoint3d(w, -h, 0.0), AcGePoint3d(w, h, 0.0),
                                    AcGePoint3d(-w, h, 0.0), AcGePoint3d(-w, -h, 0.0)};
    const AcGePlane plane = ViewPlane(m_viewTransform);
    for (int i = 0; i < 5; ++i)
        m_borderPoints[i] = (m_viewTransform * corners[i]).orthoProject(plane);
}
