// TKVRHLRView: the hidden-line spool view entity: the projection of a spool's parts seen from one direction,
// cut to a rectangle at a chosen scale, stored as visible and hidden curves per source sub-entity, with the
// bookkeeping of the spool tags, pipe-gap tags and parts-list table that belong to the view.
//
// Implemented in TKVRHLRView.cpp (construction, properties, lists), TKVRHLRViewFiling.cpp (filing),
// TKVRHLRViewRun.cpp (the hidden-line run and projection), TKVRHLRViewDraw.cpp (drawing, snapping, grips and
// transforms) and TKVRHLRViewSpool.cpp (applying views, tags, audits and tables).
#pragma once

#include "db/AcDbEntity.h"
#include "frame/ClassRegistration.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint2d.h"
#include "gi/AcDbLineWeight.h"
#include "hlr/AsdkHlrCollector.h"
#include "mfc/Afx.h"
#include "spool/ConnectionTag.h"
#include "spool/EdgeMapCache.h"
#include "spool/ModelSpaceOrExisting2dView.h"
#include "spool/Scale.h"
#include "spool/SpoolErrors.h"
#include "spool/SpoolIdMaps.h"
#include "spool/SubEntityMap.h"

#include <unordered_set>

class SpoolDetails;
class TKVRDrawingSettings;
class TKVRMLeader;
namespace Dorvantix::Spool
{
class View;
}

class TKVRHLRView : public AcDbEntity
{
public:
    TKVR_DECLARE_MEMBERS(TKVRHLRView);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    using ErrorStatus = Dorvantix::Spool::SpoolErrors::ErrorStatus;
    using ObjectId2ObjectIdMap = Dorvantix::Spool::ObjectId2ObjectIdMap;
    using ConnectionTagMap = Dorvantix::Spool::TKVREntityId2ConnectionTagMap;

    TKVRHLRView();
    ~TKVRHLRView() override;
    TKVRHLRView(const TKVRHLRView&) = delete;
    TKVRHLRView& operator=(const TKVRHLRView&) = delete;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // 1. The on flag, the definition, the candidates and the run.
    virtual Acad::ErrorStatus setOn();
    virtual Acad::ErrorStatus setOff();
    virtual Acad::ErrorStatus setView(const Dorvantix::Spool::View& view);
    virtual AcDbObjectIdArray candidateEntities() const;
    virtual Acad::ErrorStatus setCandidateEntities(const AcDbObjectIdArray& ids);
    virtual ErrorStatus runHLR();
    virtual bool foundHiddenGeometry() const;

    // 2. What is shown and how.
    virtual Acad::ErrorStatus setShowVisibleGeometry(bool show);
    virtual bool showVisibleGeometry() const;
    virtual Acad::ErrorStatus setShowHiddenGeometry(bool show);
    virtual bool showHiddenGeometry() const;
    virtual Acad::ErrorStatus setBorderLayerId(const AcDbObjectId& id);
    virtual AcDbObjectId borderLayerId() const;
    virtual Acad::ErrorStatus setHiddenSubEntityColor(Adesk::UInt16 colorIndex);
    virtual Adesk::UInt16 hiddenSubEntityColor() const;
    virtual Acad::ErrorStatus setHiddenSubEntityLineTypeId(const AcDbObjectId& id);
    virtual AcDbObjectId hiddenSubEntityLineTypeId() const;
    virtual Acad::ErrorStatus setHiddenSubEntityLineWeight(AcDb::LineWeight weight);
    virtual AcDb::LineWeight hiddenSubEntityLineWeight() const;
    virtual Acad::ErrorStatus setVisibleLayerSuffix(const CString& suffix);
    virtual CString visibleLayerSuffix() const;
    virtual Acad::ErrorStatus setHiddenLayerSuffix(const CString& suffix);
    virtual CString hiddenLayerSuffix() const;
    virtual Acad::ErrorStatus setScaledToFit(bool value);
    virtual bool scaledToFit() const;

    // 3. Names, scale and layout.
    virtual Acad::ErrorStatus setSpoolName(const CString& name);
    virtual CString spoolName() const;
    virtual Acad::ErrorStatus setViewName(const CString& name);
    virtual CString viewName() const;
    virtual Acad::ErrorStatus setAcadViewName(const CString& name);
    virtual CString acadViewName() const;
    virtual Acad::ErrorStatus setScaleFactor(double factor);
    virtual double scaleFactor() const;
    virtual Acad::ErrorStatus setScale(const Dorvantix::Spool::Scale& scale);
    virtual Acad::ErrorStatus setScale(const CString& ratio);
    virtual Dorvantix::Spool::Scale scale() const;
    // Rescales the view about the base point from its current scale to the ratio's.
    virtual Acad::ErrorStatus scaleTo(const CString& ratio, const AcGePoint3d& basePoint);
    virtual Acad::ErrorStatus applyViewDirection(const AcGeVector3d& direction);
    virtual AcDbObjectId layoutId() const;
    virtual Acad::ErrorStatus setLayoutId(const AcDbObjectId& id);

    // 4. Candidate parts changed since the last run.
    virtual Acad::ErrorStatus setPendingUpdatePartIds(const AcDbObjectIdArray& ids);
    // Appends each id that is a candidate and not yet pending.
    virtual Acad::ErrorStatus addPendingUpdatePartIds(const AcDbObjectIdArray& ids);
    virtual const AcDbObjectIdArray& pendingUpdatePartIds() const;
    virtual AcDbObjectIdArray& pendingUpdatePartIdsForUpdate();
    virtual Acad::ErrorStatus clearPendingUpdatePartIds();

    // 5. Geometry of the view.
    virtual AcGePoint3d centerPoint() const;
    // Keeps the axes of the view transform and moves its origin to the point.
    virtual Acad::ErrorStatus setCenterPoint(const AcGePoint3d& point);
    virtual double height() const;
    virtual Acad::ErrorStatus setHeight(double value);
    virtual double width() const;
    virtual Acad::ErrorStatus setWidth(double value);
    virtual AcGeVector3d viewDirection() const;
    virtual Acad::ErrorStatus setViewDirection(const AcGeVector3d& direction);
    virtual double viewHeight() const;
    virtual Acad::ErrorStatus setViewHeight(double value);
    // Width divided by the scale factor; 0 while the height is 0.
    virtual double viewWidth() const;
    virtual AcGePoint3d viewTarget() const;
    virtual Acad::ErrorStatus setViewTarget(const AcGePoint3d& target);
    virtual AcGePoint2d viewCenter() const;
    virtual Acad::ErrorStatus setViewCenter(const AcGePoint2d& center);
    virtual Acad::ErrorStatus setModelSpaceToViewSpaceTransform(const AcGeMatrix3d& transform);
    virtual AcGeMatrix3d modelSpaceToViewSpaceTransform() const;
    virtual AcGeMatrix3d viewSpacetoModelSpaceTransform() const;
    virtual Acad::ErrorStatus setInsertInModelSpace(bool value);
    virtual bool insertInModelSpace() const;
    virtual Acad::ErrorStatus setViewTransform(const AcGeMatrix3d& transform);
    virtual AcGeMatrix3d viewTransform() const;
    // The four corners of the border's extents in the view plane: minimum, (min x, max y), maximum,
    // (max x, min y).
    virtual Acad::ErrorStatus borderPoints(AcGePoint3dArray& corners) const;
    // The stored closed outline: four corners and the first again.
    virtual AcGePoint3dArray borderPoints() const;
    virtual Dorvantix::Spool::View getView() const;

    // 6. Spool tags and pipe-gap tags.
    virtual Acad::ErrorStatus setSpoolTagIds(const AcArray<ObjectId2ObjectIdMap>& ids);
    virtual AcArray<ObjectId2ObjectIdMap> spoolTagIds() const;
    virtual Acad::ErrorStatus addSpoolTagId(const ObjectId2ObjectIdMap& pair);
    virtual Acad::ErrorStatus addSpoolTagId(const AcDbObjectId& partId, const AcDbObjectId& tagId);
    // A null id matches any; with reactorFlag the removed tags stop being reactors of the view.
    virtual Acad::ErrorStatus removeSpoolTagId(const AcDbObjectId& partId, const AcDbObjectId& tagId,
                                               bool reactorFlag);
    virtual Acad::ErrorStatus clearSpoolTagIds();
    virtual Acad::ErrorStatus removeConnection(const AcDbObjectId& partId, TKVRMLeader* leader,
                                               bool reactorFlag, bool eraseFlag);
    virtual Acad::ErrorStatus removePipeGapTagId(const AcDbObjectId& partId, const AcDbObjectId& tagId,
                                                 bool reactorFlag);
    virtual Acad::ErrorStatus setTKVREntityId2ConnectionTagMapping(const AcArray<ConnectionTagMap>& maps);
    virtual const AcArray<ConnectionTagMap>& getTKVREntityId2ConnectionTagMapping() const;
    virtual AcArray<ConnectionTagMap>& getTKVREntityId2ConnectionTagMappingForUpdate();
    virtual Acad::ErrorStatus addTKVREntityId2ConnectionTagMap(const ConnectionTagMap& map);
    virtual Acad::ErrorStatus addTKVREntityId2ConnectionTagMap(const AcDbObjectId& partId,
                                                               const Dorvantix::Spool::ConnectionTag& tag);
    virtual Acad::ErrorStatus clearTKVREntityId2ConnectionTagMapping();

    // 7. Applying the view, tables and tags.
    virtual ErrorStatus applyView(TKVRDrawingSettings* settings, const CString& spoolName, bool updateTags,
                                  bool allTags, bool deleteTags);
    virtual ErrorStatus applyView(bool updateTags, bool allTags, bool deleteTags);
    virtual AcDbObjectId insertTableIntoSpoolDwg(SpoolDetails* spool, const AcGeMatrix3d& placement,
                                                 Dorvantix::Spool::ModelSpaceOrExisting2dView target);
    virtual AcDbObjectId insertTableIntoSpoolDwgModelSpace(const CString& spoolName,
                                                           const AcGeMatrix3d& placement);
    virtual AcDbObjectId insertTableIntoSpoolDwgPaperSpace(const CString& spoolName,
                                                           const AcGeMatrix3d& placement);
    virtual Acad::ErrorStatus insertTagsIntoSpoolDwg(SpoolDetails* spool, const AcDbObjectId& viewportId,
                                                     const CString& viewName);
    virtual Acad::ErrorStatus insertTagsIntoSpoolDwg(const CString& spoolName, const AcDbObjectId& viewportId,
                                                     const CString& viewName);
    virtual Acad::ErrorStatus insertTagsIntoSpoolDwg(TKVRDrawingSettings* settings, const CString& spoolName,
                                                     const AcDbObjectId& viewportId, const CString& viewName);
    virtual bool autoUpdate() const;
    virtual Acad::ErrorStatus setAutoUpdate(bool value);
    virtual AcGePoint3d getModelViewCenter() const;
    virtual bool hasValidCandidateEntities() const;

    // 8. Audits and tag queries.
    virtual int auditAttachedSpoolTags();
    virtual int auditAttachedPipeGapTags();
    virtual int auditCandidateEntities();
    virtual int auditPendingUpdateParts();
    virtual void setHasHadAnyTags(bool value);
    virtual bool hasHadAnyTags();
    // Whether one of the view's persistent reactors is a multileader of that annotation type.
    virtual bool hasTags(int annotationType) const;
    virtual bool hasSpoolTags() const;
    virtual bool hasPipeGapTags() const;
    virtual bool hasSpoolTable() const;
    virtual bool updateSpoolTable();

    // Read-only access to the stored curves.
    const AcArray<SubEntityMap>& visibleSubEntityMaps() const { return m_visibleMaps; }
    const AcArray<SubEntityMap>& hiddenSubEntityMaps() const { return m_hiddenMaps; }
    bool isOn() const { return m_bOn; }
    bool borderSnap() const { return m_bBorderSnap; }
    // Drops every stored curve and restores every member's default.
    void initializeAllMemberData();
    void deleteAllMemberData();

    // Files a curve of the hidden-line output into a map list: the first map of the same source and marker
    // takes it; otherwise map takes it and a copy of map is appended. One map per (source, marker) pair.
    static void addSubEntityCurve(SubEntityMap& map, AcDbCurve* curve, AcArray<SubEntityMap>& maps);
    // The stored form of database curves: lines, circles, arcs and ellipses (circular when their axes are
    // equal); other curves yield nothing. The caller owns the curves appended.
    static void convertToAcGeCurveGeometry(const AcArray<AcDbCurve*>& dbCurves,
                                           AcArray<AcGeCurve3d*>& curves);

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
    Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
    Acad::ErrorStatus subClose() override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clonedObject, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = Adesk::kTrue) const override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                             const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    // The hidden-line run (TKVRHLRViewRun.cpp).
    AcDbObjectIdArray entitiesWithinBounds();
    bool addHLRGeometry(SubEntityMap& map, AcDbCurve* curve, bool visible);
    void addHLRLine(SubEntityMap& map, AcDbCurve* line, bool visible);
    static bool createLayer(const CString& name, AcDbObjectId& id);
    static bool cloneLayer(const AcDbObjectId& sourceLayerId, const CString& name, AcDbObjectId& id);
    void transformHLREntitiesToViewSpace();
    void transformHLREntitiesToViewSpace(AcArray<AcDbCurve*>& curves) const;
    void projectHLREntitiesToViewPlane();
    void projectHLREntitiesToViewPlane(AcArray<AcDbCurve*>& curves) const;
    void trimToViewBoundary();
    void trimToViewBoundary(AcArray<AcDbCurve*>& curves) const;
    void convertToAcGeCurveGeometry();
    void clearHLREntities();
    void clearAcDbCurveArray(AcArray<AcDbCurve*>& curves) const;
    // Deletes a curve the view made; the collector's result curves are the collector's.
    void releaseCurve(AcDbCurve* curve) const;
    void clearSubEntityMapArray(AcArray<SubEntityMap>& maps, bool geometry, bool database) const;
    void calculateBorderPoints();

    // Drawing and editing (TKVRHLRViewDraw.cpp).
    void draw(AcGiViewportDraw* viewportDraw, const AcArray<AcGeCurve3d*>& curves) const;
    void getSubEntityMapOsnapPoints(const AcArray<SubEntityMap>& maps, AcDb::OsnapMode osnapMode,
                                    Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
                                    const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                    AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const;
    Acad::ErrorStatus transform();
    void updateAttachedEntities();
    double getDIMLFAC() const;
    static bool paperSpaceViewportBoundaryExists(const AcDbObjectId& id);

    // Shared by the tag lists and the audits.
    void removeReactor(const AcDbObjectId& id);
    int auditAttachedTags(int annotationType);

    bool m_bOn = true;
    double m_dHeight = 0.0;
    double m_dWidth = 0.0;
    AcGeVector3d m_viewDirection = AcGeVector3d::kZAxis;
    double m_dViewHeight = 0.0;
    AcGePoint3d m_viewTarget;
    AcGePoint2d m_viewCenter;
    AcGePoint3d m_borderPoints[5];
    AcGeMatrix3d m_viewTransform;
    CString m_strViewName;
    CString m_strAcadViewName;
    AcArray<SubEntityMap> m_visibleMaps;
    AcArray<SubEntityMap> m_hiddenMaps;
    bool m_bShowVisibleGeometry = true;
    bool m_bShowHiddenGeometry = true;
    bool m_bBorderSnap = false;
    AcDbObjectId m_borderLayerId;
    Adesk::UInt16 m_ui16HiddenColor = 0;
    bool m_bHiddenColorSet = false;
    AcDbObjectId m_hiddenLinetypeId;
    AcDb::LineWeight m_eHiddenLineWeight = static_cast<AcDb::LineWeight>(0);
    bool m_bHiddenLineWeightSet = false;
    CString m_strVisibleLayerSuffix;
    CString m_strHiddenLayerSuffix;
    AcArray<ObjectId2ObjectIdMap> m_spoolTagIds;
    AcArray<ConnectionTagMap> m_connectionTagMaps;
    AsdkHlrCollector m_collector;
    // The collector's result curves of the current run, told apart from the curves the view makes.
    std::unordered_set<const AcDbEntity*> m_collectorOutput;
    AcDbObjectIdArray m_candidateEntities;
    AcDbObjectIdArray m_windowSelection;
    AcArray<AcGeLineSeg3d> m_edgeFilter;
    AcGeMatrix3d m_lastAppliedTransform;
    AcGeMatrix3d m_pendingTransform;
    AcGeMatrix3d m_modelToView;
    bool m_bInsertInModelSpace = false;
    bool m_bScaledToFit = false;
    CString m_strSpoolName;
    Dorvantix::Spool::Scale m_scale;
    AcDbSoftPointerId m_layoutId;
    AcDbObjectIdArray m_pendingUpdatePartIds;
    bool m_bHasHadAnyTags = false;
    bool m_bAutoUpdate = true;
    EdgeMapCache m_edgeMapCache;
};
