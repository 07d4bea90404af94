// View: the stored definition of one drawn view of a spool: where it looks, the viewport and sheet place it
// was made from, its scale, the hidden-line view entity and layout that show it, its balloons and connection
// tags, and the parts whose change is still to be shown. A spool owns its views by value.
//
// View.cpp holds the data, its filing and copying; ViewEntityLinks.cpp the operations that open the viewport
// or the hidden-line view entity.
#pragma once

#include "db/AcDbArrays.h"
#include "frame/DwgFilingHelpers.h"
#include "spool/ConnectionTag.h"
#include "spool/Scale.h"
#include "spool/SpoolIdMaps.h"

class AcDbViewport;
class AcDbHandle;
class TKVRMLeader;

namespace Dorvantix::Spool
{
class View
{
public:
    static const Adesk::UInt16 m_ui16Version;
    // The preset views, filled once when the module loads: the names first, then their directions.
    static CStringArray m_saAcadPresetViewNames;
    static bool m_bAcadPresetViewNamesInitialized;
    static AcGeVector3dArray m_paPresetViewDirs;
    static bool m_bPresetViewDirsInitialized;
    // The key of a view direction taken from a viewport ("*Viewport").
    static const CString m_sViewDefinedViewDirection;
    // The name of a spool's model-space view ("*ModelSpaceView").
    static const CString m_ModelSpaceViewName;

    View();
    explicit View(CString name);
    // A copy is the same view, has-had-any-tags flag included (the working copy of the settings is made of
    // copies); an assignment copies every member but that flag, which the target keeps.
    View(const View& other);
    View& operator=(const View& other);
    virtual ~View() = default;

    static const CStringArray& getAcadPresetViewNames() { return m_saAcadPresetViewNames; }
    static const AcGeVector3dArray& getPresetViewDirs() { return m_paPresetViewDirs; }
    static const CString& getModelSpaceViewName() { return m_ModelSpaceViewName; }
    static CString GetViewDefinedViewDirectionKey() { return m_sViewDefinedViewDirection; }

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    // The initial values; the scale, the spool tag ids and the model-to-view transform stay as they are.
    virtual void Initialize();
    virtual bool IsViewNameDefined() const { return !m_strViewName.IsEmpty(); }
    virtual bool IsDefined() const
    {
        return IsViewNameDefined() && m_bViewTransformDefined && m_bModelSpaceToViewSpaceTransformDefined;
    }
    virtual void SetHasHadAnyTags(bool value) { m_bHasHadAnyTags = value; }
    // Sets the flag first when the view holds any balloon.
    virtual bool HasHadAnyTags();
    virtual AcGePoint3d CenterPoint() const;
    virtual void SetViewTransform(const AcGeMatrix3d& transform);
    virtual void ResetViewTransform();
    virtual void SetHeight(double value) { m_dHeight = value; }
    virtual double Height() const { return m_dHeight; }
    virtual void SetWidth(double value) { m_dWidth = value; }
    virtual double Width() const { return m_dWidth; }
    virtual void SetViewDirection(const AcGeVector3d& value) { m_vecViewDirection = value; }
    virtual AcGeVector3d ViewDirection() const { return m_vecViewDirection; }
    virtual void SetViewTarget(const AcGePoint3d& value) { m_ptViewTarget = value; }
    virtual AcGePoint3d ViewTarget() const { return m_ptViewTarget; }
    virtual void SetViewCenter(const AcGePoint2d& value) { m_ptViewCenter = value; }
    virtual AcGePoint2d ViewCenter() const { return m_ptViewCenter; }
    virtual void SetViewHeight(double value) { m_dViewHeight = value; }
    virtual double ViewHeight() const { return m_dViewHeight; }
    virtual void ResetViewName() { SetViewName(CString()); }
    // Names the view "VP-" and the viewport's handle in hexadecimal; nothing for a null viewport.
    virtual void SetViewName(const AcDbViewport* viewport);
    virtual void SetViewName(const AcDbObjectId& viewportId);
    virtual void SetViewName(const AcDbHandle& handle);
    virtual void SetViewName(const CString& name) { m_strViewName = name; }
    virtual const CString& ViewName() const { return m_strViewName; }
    // Stores the preset name whose direction equals the vector within the host's tolerance, else "Custom".
    virtual void SetSelectedAcadViewName(const AcGeVector3d& direction);
    // Stores the name; it also becomes the view name while that is empty.
    virtual void SetSelectedAcadViewName(const CString& name);
    virtual CString SelectedAcadViewName() const { return m_strSelectedPresetViewName; }
    virtual void SetTKVRHLRViewId(const AcDbObjectId& id) { m_hlrViewId = id; }
    virtual AcDbObjectId TKVRHLRViewId() const { return m_hlrViewId; }
    virtual bool IsViewTransformDefined() const { return m_bViewTransformDefined; }
    // Takes the viewport's id, sheet placement, sizes, view and model-to-view transform; nothing for null.
    virtual void SetPaperSpaceViewport(const AcDbViewport* viewport);
    // Stores the id and, when it opens as a viewport, takes that viewport's values.
    virtual void SetPaperSpaceViewportId(const AcDbObjectId& id);
    virtual AcDbObjectId PaperSpaceViewportId() const { return m_paperSpaceViewportId; }
    // False for a null, erased or invalid id; an id that no longer opens is forgotten.
    virtual bool DoesPaperSpaceViewportExist();
    virtual void SetModelSpaceToViewSpaceTransform(const AcGeMatrix3d& transform);
    virtual AcGeMatrix3d ModelSpaceToViewSpaceTransform() const { return m_modelToView; }
    virtual bool IsModelSpaceToViewSpaceTranformDefined() const
    {
        return m_bModelSpaceToViewSpaceTransformDefined;
    }
    virtual void SetInsertInModelSpace(bool value) { m_bInsertInModelSpace = value; }
    virtual bool InsertInModelSpace() const { return m_bInsertInModelSpace; }
    virtual void SetScaledToFit(bool value) { m_bScaledToFit = value; }
    virtual bool ScaledToFit() const { return m_bScaledToFit; }
    virtual void SetSpoolName(const CString& name) { m_strSpoolName = name; }
    virtual CString SpoolName() const { return m_strSpoolName; }
    virtual bool ShowHiddenLines() const { return m_bShowHiddenLines; }
    virtual void SetShowHiddenLines(bool value) { m_bShowHiddenLines = value; }
    // The view height from the paper height and the scale, then the model-to-view transform from the view.
    virtual void UpdateModelSpaceToViewSpaceTransform();
    virtual void SetScale(const CString& ratio) { m_scale.setScaleFactor(ratio, Scale::m_iCustomIndex); }
    virtual void SetScale(const Scale& scale) { m_scale = scale; }
    virtual Scale GetScale() const { return m_scale; }
    // Selects the first ratio of exactly this factor, else "Custom" with it.
    virtual void SetScaleFactor(double factor);
    virtual double ScaleFactor() const { return m_scale.getScaleFactor(); }
    // Whether the point lies inside the border of the view's hidden-line view entity, both taken into the
    // plane of the view transform; true when there is no entity to ask.
    virtual bool IsWorldPointInsideViewBorder(const AcGePoint3d& point) const;
    virtual void SetSpoolTagIds(const AcArray<ObjectId2ObjectIdMap>& ids) { m_spoolTagIds = ids; }
    virtual AcArray<ObjectId2ObjectIdMap> GetSpoolTagIds() const { return m_spoolTagIds; }
    virtual AcArray<ObjectId2ObjectIdMap>& GetSpoolTagIdsForUpdate() { return m_spoolTagIds; }
    // Adds the pair unless an equal one is there; either way the view has had tags.
    virtual void AddSpoolTagId(const ObjectId2ObjectIdMap& pair);
    virtual void AddSpoolTagId(const AcDbSoftPointerId& partId, const AcDbSoftPointerId& balloonId);
    virtual void ClearSpoolTagIds() { m_spoolTagIds.removeAll(); }
    virtual void SetTKVREntityId2ConnectionTagMapping(const AcArray<TKVREntityId2ConnectionTagMap>& mapping)
    {
        m_partToTag = mapping;
    }
    virtual const AcArray<TKVREntityId2ConnectionTagMap>& GetTKVREntityId2ConnectionTagMapping() const
    {
        return m_partToTag;
    }
    virtual AcArray<TKVREntityId2ConnectionTagMap>& GetTKVREntityId2ConnectionTagMappingForUpdate()
    {
        return m_partToTag;
    }
    // Appends the pair unless a present tag describes the same connection (tag ids and gaps ignored).
    virtual void AddTKVREntityId2ConnectionTagMap(const TKVREntityId2ConnectionTagMap& pair);
    virtual void AddTKVREntityId2ConnectionTagMap(const AcDbObjectId& partId, const ConnectionTag& tag);
    virtual void ClearTKVREntityId2ConnectionTagMapping() { m_partToTag.removeAll(); }
    // Removes the connection tags of the part and/or leader (a null part id matches any part) here and in
    // the hidden-line view entity. Without the entity, eraseLeader removes the leader's reactor on the part
    // and erases the leader itself; detachReactor is only passed on to the entity.
    virtual void RemoveConnection(const AcDbObjectId& partId, TKVRMLeader* leader, bool detachReactor,
                                  bool eraseLeader);
    virtual AcDbObjectId GetLayoutId() const { return m_layoutId; }
    virtual void SetLayoutId(const AcDbObjectId& id) { m_layoutId = id; }
    // The pending list. With propagate, each also reaches the view's hidden-line view entity (in a
    // transaction): the changes are made there too, and the getters first take the entity's list.
    virtual void AddPendingUpdatePartIds(const AcDbObjectIdArray& ids, bool propagate);
    virtual void SetPendingUpdatePartIds(const AcDbObjectIdArray& ids, bool propagate);
    virtual const AcDbObjectIdArray& GetPendingUpdatePartIds(bool propagate);
    virtual const AcDbObjectIdArray& GetPendingUpdatePartIds() const { return m_pendingUpdatePartIds; }
    virtual AcDbObjectIdArray& GetPendingUpdatePartIdsForUpdate(bool propagate);
    virtual void ClearPendingUpdatePartIds(bool propagate);
    virtual void SetAutoUpdate(bool value) { m_bAutoUpdate = value; }
    virtual bool GetAutoUpdate() const { return m_bAutoUpdate; }

    AcGeMatrix3d ViewTransform() const { return m_viewTransform; }
    // Index of the selected preset name in the preset list, ignoring case; -1 when absent.
    int GetSelectedAcadPresetViewNameIndex() const;

protected:
    AcArray<ObjectId2ObjectIdMap> m_spoolTagIds;
    AcArray<TKVREntityId2ConnectionTagMap> m_partToTag;
    CString m_strViewName = L"0";
    CString m_strSelectedPresetViewName = L"Top";
    double m_dHeight = 0.0;
    double m_dWidth = 0.0;
    AcGeVector3d m_vecViewDirection = AcGeVector3d::kZAxis;
    AcGePoint3d m_ptViewTarget;
    AcGePoint2d m_ptViewCenter;
    double m_dViewHeight = 0.0;
    Scale m_scale;
    bool m_bViewTransformDefined = false;
    AcDbObjectId m_paperSpaceViewportId;
    AcGeMatrix3d m_modelToView;
    AcGeMatrix3d m_viewTransform;
    // Not filed: set only through SetModelSpaceToViewSpaceTransform and by copying; false for a new or
    // newly read view.
    bool m_bModelSpaceToViewSpaceTransformDefined = false;
    AcDbObjectId m_hlrViewId;
    bool m_bInsertInModelSpace = false;
    bool m_bScaledToFit = false;
    CString m_strSpoolName;
    bool m_bShowHiddenLines = false;
    bool m_bAutoUpdate = true;
    AcDbObjectId m_layoutId;
    AcDbObjectIdArray m_pendingUpdatePartIds;
    bool m_bHasHadAnyTags = false;

private:
    static bool initializeAcadPresetViewNames();
    static bool initializePresetViewDirs();
    void CopyMembers(const View& other);
};
} // namespace Dorvantix::Spool
