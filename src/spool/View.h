// View: the stored definition of one drawn view of a spool: where it looks, the viewport and sheet place it
// was made from, its scale, the hidden-line view entity and layout that show it, its balloons and connection
// tags, and the parts whose change is still to be shown. A spool owns its views by value.
//
// View.cpp holds the data, its filing and copying and the operations that need no host object;
// ViewEntityLinks.cpp the operations that open the viewport or the hidden-line view entity.
#pragma once

#include "db/AcDbArrays.h"
#include "frame/DwgFilingHelpers.h"
#include "spool/ConnectionTag.h"
#include "spool/Scale.h"
#include "spool/SpoolIdMaps.h"

class AcDbViewport;
class TKVRMLeader;

namespace Dorvantix::Spool
{
class View
{
public:
    static const Adesk::UInt16 m_ui16Version;
    // The name of a spool's model-space view.
    static constexpr const wchar_t* m_ModelSpaceViewName = L"*ModelSpaceView";
    static constexpr const wchar_t* m_sViewDefinedViewDirection = L"*Viewport";

    View();
    explicit View(CString name);
    // A copy is the same view, has-had-any-tags flag included (the working copy of the settings is made of
    // copies); an assignment copies every member but that flag, which the target keeps.
    View(const View& other);
    View& operator=(const View& other);
    virtual ~View() = default;

    static const CStringArray& getAcadPresetViewNames();
    static const AcGeVector3dArray& getPresetViewDirs();
    static CString getModelSpaceViewName() { return m_ModelSpaceViewName; }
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
    virtual AcDbObjectId PaperSpaceViewportId() const { return m_paperSpaceViewportId; }
    // Takes the viewport's id, its sheet centre as the view transform's origin, its sizes, its view and
    // its model-to-sheet transform; nothing for a null viewport.
    virtual void SetPaperSpaceViewport(const AcDbViewport* viewport);
    // Stores the id and, when it opens as a viewport, takes that viewport as above.
    virtual void SetPaperSpaceViewportId(const AcDbObjectId& id);
    // False for an id that is null, erased or does not open as a viewport (the stored id is then cleared
    // unless the viewport was merely erased).
    virtual bool DoesPaperSpaceViewportExist();
    // The view height from the paper height and scale, and the model-to-sheet transform from the view's
    // own values.
    virtual void UpdateModelSpaceToViewSpaceTransform();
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
    virtual void SetScale(const CString& ratio) { m_scale.setScaleFactor(ratio, Scale::m_iCustomIndex); }
    virtual void SetScale(const Scale& scale) { m_scale = scale; }
    virtual Scale GetScale() const { return m_scale; }
    // Selects the first ratio of exactly this factor, else "Custom" with it.
    virtual void SetScaleFactor(double factor);
    virtual double ScaleFactor() const { return m_scale.getScaleFactor(); }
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
    // Drops the connection tags of the part (null: any) labelled by the leader (none: every tag of the
    // part), in the view's hidden-line view entity too; with eraseLeader the leader is erased.
    virtual void RemoveConnection(const AcDbObjectId& partId, TKVRMLeader* leader, bool detachReactor,
                                  bool eraseLeader);
    // Whether the point, in the view's sheet coordinates, lies inside the border of the view's hidden-line
    // view entity; true when there is no such entity to ask.
    virtual bool IsWorldPointInsideViewBorder(const AcGePoint3d& point) const;
    virtual AcDbObjectId GetLayoutId() const { return m_layoutId; }
    virtual void SetLayoutId(const AcDbObjectId& id) { m_layoutId = id; }
    virtual const AcDbObjectIdArray& GetPendingUpdatePartIds() const { return m_pendingUpdatePartIds; }
    // Replaces the list; with propagate, also the list of the view's hidden-line view entity (which keeps
    // only its candidates). Defined in ViewEntityLinks.cpp, beside the other operations that reach the
    // entity.
    void SetPendingUpdatePartIds(const AcDbObjectIdArray& ids, bool propagate);
    // The pending list operations below reach the entity the same way when propagate is set (for read when
    // they do not change the list; the getters first take the entity's list).
    void AddPendingUpdatePartIds(const AcDbObjectIdArray& ids, bool propagate);
    void ClearPendingUpdatePartIds(bool propagate);
    const AcDbObjectIdArray& GetPendingUpdatePartIds(bool propagate);
    AcDbObjectIdArray& GetPendingUpdatePartIdsForUpdate(bool propagate);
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
    void CopyMembers(const View& other);
};
} // namespace Dorvantix::Spool
