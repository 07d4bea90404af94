// TKVREntity: the fabrication part entity. It owns the part's parameters, grips, geometry list, connectors,
// names, unit system and placement, the stored hidden-line result and its boundary records; it files them,
// evaluates its formulas through a cached symbol map and draws its geometry list.
// Implemented in TKVREntity.cpp (members, statics, filing), TKVREntityAssembly.cpp (couplings, assemblies,
// classification), TKVREntityBodies.cpp (bodies, planes, edges, tap and hanger locations),
// TKVREntityConnect.cpp (connectors, anchors, snapping into the connection graph), TKVREntityDisplay.cpp
// (drawing), TKVREntityEdit.cpp (transform, open, erase, clone, listing), TKVREntityElevations.cpp
// (elevations and dimensions), TKVREntityGrips.cpp (grips, rotation jig), TKVREntityLineSets.cpp (stored
// hidden and visible line sets), TKVREntityParameters.cpp (parameters, equations, copying part data),
// TKVREntityProductData.cpp (tap parameters, item numbers, named points, block creation),
// TKVREntitySnaps.cpp (object snaps and extents) and TKVREntityVisibility.cpp (the refresh of connected
// parts after a change).
#pragma once

#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "formula/SymbolMap.h"
#include "frame/ClassRegistration.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"
#include "mfc/Afx.h"
#include "rx/AcArray.h"
#include "rx/AcString.h"
#include "spool/HiddenLineHelpers.h"

class AcGeLineSeg3d;
class AcGePlane;
class AcGiCommonDraw;
class BatchStatusDisplay;
class BooleanBoundary;
class Connector;
class DocData;
class GeomBase;
class Grip;
class ICallbackARX;
class Parameter;

namespace AModeler
{
class Body;
}

class TKVREntity : public AcDbEntity
{
public:
    TKVR_DECLARE_MEMBERS(TKVREntity);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    // What a draw of the geometry list draws.
    enum DrawType
    {
        kDrawAll = 0,
        kDrawLineExtras = 1,
        kDrawBody = 2,
    };

    // How a tap is placed on its host by the geometries' nearest-tap queries.
    enum NearestTapMethod
    {
        kByFlowAndAngle = 0,
        kCircumferenceAtStation = 1,
        kNearestSide = 2,
        kUpperSide = 3,
        kLowerSide = 4,
    };

    TKVREntity();
    ~TKVREntity() override;
    TKVREntity(const TKVREntity&) = delete;
    TKVREntity& operator=(const TKVREntity&) = delete;

    // Empties the part back to the constructor's defaults (names, flags, records, line sets, caches).
    void DeleteAllMemberData();

    // Filing.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Placement. WcsXform = transform override x unit scaling x raw transform; WcsLocation is the world
    // origin carried by it. SetRawXform with moveAssembly first carries the coupling members along.
    virtual AcGePoint3d WcsLocation() const;
    virtual AcGeMatrix3d WcsXform() const;
    virtual AcGeMatrix3d RawXform() const;
    virtual void SetRawXform(const AcGeMatrix3d& xform, bool moveAssembly);
    // The factor that turns a length of the part's unit system into one of its drawing's (1, 25.4 or
    // 1/25.4): parameters are part lengths, world coordinates and the drawing's records drawing lengths.
    double PartToDrawingUnits() const;
    // The drawing's unit system, the part's own when the drawing's settings are not reachable.
    int DrawingUnitSystem() const;
    void SetXformOverride(const AcGeMatrix3d& xform) const { m_xformOverride = xform; }
    // While set, WcsXform is the identity: the part answers its shape in its own frame and units. A solid
    // built there has the same corners wherever the part stands and whatever its drawing's units; it is
    // carried into the drawing afterwards. With drawingUnits, WcsXform is the drawing's unit scaling instead:
    // the part's own frame measured in drawing units, where a part of either unit system has the same shape.
    void SetInOwnFrame(bool ownFrame, bool drawingUnits = false) const
    {
        m_bInOwnFrame = ownFrame;
        m_bOwnFrameInDrawingUnits = drawingUnits;
    }
    // The size (or the rotation jig's angle) shown beside a part being placed, with where and how large it
    // is written; empty without the product.
    virtual CString PlacementJigText(AcGePoint3d& position, AcGeVector3d& normal, AcGeVector3d& direction,
                                     double& height, double& widthFactor, const bool& atPartEnd);

    // Parameters, equations and part data.
    virtual bool InheritParametersFrom(const TKVREntity* source, const CString& first, const CString& second);
    virtual void UpdateAllParametersWithEquations(bool force);
    virtual void UpdateParametersReferencing(const CString& symbol, bool force);
    virtual Parameter* GetParameterNamed(const CString& name) const;
    virtual Parameter* GetParameterNamedIgnoringCase(const CString& name) const;
    virtual Parameter* GetParameterSymbol(const CString& symbol) const;
    // The parameter giving a connector's width or height (connector index 1 to 4).
    virtual Parameter* GetParameterFor(const CString& dimension, const int& index) const;
    virtual bool AddParameter(const CString& name, const CString& symbol, const CString& value,
                              const int& type, const CString& create, const CString& modify,
                              const bool& flag1, const bool& flag2, const bool& flag3,
                              const bool& affectsItemNumber, const CString& equation);
    virtual bool RemoveParameterNamed(const CString& name);
    // Gives the part its drawing's item number when its "Item Number" has none. Like every mutator of the
    // parameters it changes nothing while the part is being undone and otherwise needs it open for write.
    virtual void GetItemNumber();
    virtual CString GetItemNumberComparisonString(bool withoutNumber);

    // The part's symbols, filled from its parameters when empty (refresh empties it first).
    const SymbolMap& GetParameterValueMap(bool refresh) const;
    void ResetParameterValueMapCache() const;
    // Drops what the part keeps of the drawing settings it was last evaluated with: its symbol table (which
    // holds the area elevation, the wrap switch, the insulation thickness and the drawing's unit system) and
    // its elevations (measured in the drawing's units). Called when the settings changed, so that its next
    // drawing reads them anew.
    void DropSettingsCaches() const;
    bool EvaluateIfExpression(CString condition) const;
    bool GetWcsPointFromEquation(const CString& text, AcGePoint3d& point) const;
    bool IsLockedForBatch() const;
    // The part's first connector is of a tap type.
    bool IsTap() const;
    bool IsFromDuctLibrary() const;
    bool IsFromPipingLibrary() const;
    // The logical names unless they are empty or the physical names are asked for.
    CString GetLogicalLibraryName() const;
    CString GetLogicalPartName() const;
    void CopyPartDataFrom(const TKVREntity* source);
    bool PartDataMatches(const TKVREntity* other) const;

    // Connectors.
    virtual void AddConnector(Connector* connector);
    // Empties the array, then appends every connector's name in list order.
    virtual void GetConnectorNames(CStringArray& names) const;
    virtual const Connector* GetConnectorRead(const CString& name) const;
    virtual Connector* GetConnectorWrite(const CString& name);
    // The connector whose world location lies nearest the point seen along the view direction; the read
    // form with openOnly skips taps, hangers and connectors whose connection is closed.
    virtual const Connector* GetConnectorNearPointRead(const AcGePoint3d& point, const AcGeVector3d& viewDir,
                                                       const bool& openOnly) const;
    virtual Connector* GetConnectorNearPointWrite(const AcGePoint3d& point, const AcGeVector3d& viewDir);
    virtual const Connector* GetConnectorAtMarkerRead(const int& marker) const;
    virtual Connector* GetConnectorAtMarkerWrite(const int& marker);
    // The connector a joint parameter ("Connector A" .. "Connector H2") belongs to; null for other names.
    virtual const Connector* GetConnectorForParameterNamed(const CString& name) const;
    virtual double LargestConnectorCrossSectionPerimeter() const;
    // The last connector named as the grip's connector; -1 (null) when none.
    virtual int GetConnectorIndexForGripIndex(int gripIndex) const;
    virtual Connector* GetConnectorForGripIndex(int gripIndex) const;
    // The first connector whose location evaluates to the part's origin; null when none.
    virtual Connector* GetOriginConnector() const;
    // Where the connectors' inward rays meet (world coordinates): the points the part is handled by.
    AcGePoint3dArray CalculateAnchorPoints() const;

    // Elevations (world Z) and dimensions.
    virtual void GetLongAndShortDimensions(double& longDimension, double& shortDimension, int& connectorIndex,
                                           bool& firstOfPair, double& length) const;
    virtual void GetElevations(double& top, double& bottom, bool recompute) const;
    virtual void GetElevations(double& top, double& bottom, double& centre, bool recompute) const;
    // From the geometries, asked along a direction; false when none answers with a height.
    virtual bool GetElevations(double& top, double& bottom, double& centre, const AcGeVector3d& direction,
                               const AcGePoint3d& point) const;
    virtual void GetVertexOffsetDistancesForCurve(double& first, double& second) const;
    // Top and bottom at the start face and at the end face.
    void GetTopAndBottomElevs(double& startTop, double& startBottom, double& endTop, double& endBottom,
                              bool recompute) const;
    double GetEntityHeight() const;
    double GetEntityWidth() const;
    // Catalogue details only the product knows; the outputs are left as they are without it.
    void GetFlexDuctDetails(AcString& name, double& value) const;
    void GetReinforcementDetails(CStringArray& first, CStringArray& second, AcArray<int>& numbers,
                                 CStringArray& third, CStringArray& fourth) const;
    void GetTieRodDetails(CStringArray& first, CStringArray& second, AcArray<int>& numbers,
                          CStringArray& third, CStringArray& fourth) const;
    void GetTurningVaneDetails(CStringArray& first, AcArray<int>& numbers, CStringArray& second,
                               CStringArray& third, CStringArray& fourth, CStringArray& fifth,
                               CStringArray& sixth) const;
    static void AutoAnnotate(const AcDbObjectId& partId);
    // A length in drawing units written as the part listing writes it in the target system: whole
    // millimetres or inches to three decimals; an unknown target gives an empty text.
    static CString LengthUnitText(double value, int fromUnits, int toUnits);
    static CString WeightUnitText(double value, int fromUnits, int toUnits);
    static CString WeightPerLengthUnitText(double value, int fromUnits, int toUnits);

    // Couplings and part assemblies: transient members at the part's start, owned by the part.
    void DeletePartAssembly();
    void AddPartAssemblyToModelSpace();
    // Appends copies of the members; the caller owns them.
    void FillTransientPartAssembly(AcArray<TKVREntity*>& members) const;
    void FlipPartAssemblyEntity();
    void SetIsPartAssemblyEntityFlipped(bool flipped);
    bool IsPartAssemblyEntityFlipped() const;
    TKVREntity* GetPartAssemblyAtIndex(const int& index) const;
    bool HasPartAssembly() const;
    int PartAssemblyCount() const;
    Connector* PartAssemblyConnector0();
    Connector* PartAssemblyConnector1();
    // The assembly's lengths in drawing units, whatever the members' unit system.
    double PartAssemblyConnectorLength();
    double PartAssemblyLength();
    bool CreateDuctCoupling(const CString& shape, const CString& couplingKind, const CString& selector);
    bool CreatePipeCoupling(double startSize, double endSize, const CString& startType,
                            const CString& endType);
    void SetWillJigFlipEntity(bool willFlip);
    bool IsFlipped() const;
    bool IsUniformAndStraight() const;
    bool IsFromAirTerminalLibrary() const;

    // The rotation jig of the product's placement: the part turned, the axis, the zero direction and an
    // offset; the angle is the part's turn about the axis from the zero direction (radians).
    static void SetRotationJigData(TKVREntity* part, const AcGeVector3d& axis, const AcGeVector3d& zeroVector,
                                   const double angleOffset);
    static double GetRotationJigAngle();

    // Refreshes the parts connected to this one after a change: records the part in its drawing's part-id
    // list, rebuilds its connections and marks every part connected before or after as modified. Only for a
    // part open for write in a drawing, and never re-entered while the drawing's parts are being updated.
    void UpdateVisibility();

    // Moves the objects attached to the part (its persistent reactors, and theirs) by the change of its
    // placement since it was opened. Only with the product present, for a part open for write.
    void UpdateAttachedEntities();

    // Shape queries (TKVREntityBodies.cpp). The bodies are captured from the geometries' own drawing into
    // the caller's body, in world coordinates: the shell body leaves out the wrap and clearance geometries
    // and is not stitched; the solid body leaves out hatches (and the wrap unless asked for) and is stitched.
    virtual void GetShellBody(AModeler::Body* body) const;
    virtual void GetSolidBody(AModeler::Body* body, const bool& includeDuctWrap) const;
    // The first extended geometry of the tap (holeMode false) or hole (true) geometries; false when none.
    virtual bool GetExtendedSolidBody(AModeler::Body* body, const AcGePlane& plane,
                                      const bool& holeMode) const;
    virtual bool GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const;
    // The geometries' opening planes, or one plane across each connector when no geometry has any.
    virtual bool GetOpeningPlanes(AcArray<AcGePlane>& planes) const;
    virtual bool GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const;
    virtual bool GetTapCuttingPlane(AcGePlane& plane, const AcGePoint3d& point,
                                    const AcGeVector3d& vector) const;
    // The placement frame nearest the pick seen along direction, from the geometry (not a duct wrap) that
    // answers nearest; false for a part that is itself a tap or when no geometry answers.
    virtual bool FindNearestTapLocation(const AcGePoint3d& pick, const AcGeVector3d& direction,
                                        const bool& project, AcGeMatrix3d& placement,
                                        NearestTapMethod method) const;
    // The hanger frame and rod offsets (drawing units) of the nearest answering geometry; false for a hanger
    // part.
    virtual bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& direction,
                                           const bool& project, AcGeMatrix3d& placement,
                                           AcArray<AcGeVector3d>& rodOffsets) const;
    // The geometries' double-line outline, for parts of the duct, structural and survey libraries and of the
    // logical piping library; false for any other part.
    bool GetDoubleLineGeometry(AcArray<AcArray<AcGePoint3d>>& polylines) const;
    // The surface area of the part's shell body; 0 when the modeler fails.
    double CalculateGrossArea() const;
    // The part's last plan outlines, which the outliner reads and replaces; emptied when the part changes.
    AcArray<AcArray<AcGePoint3d>>& Cached2DOUtlines() const { return m_cached2DOutlines; }
    void Clear2DOutlineCache() const { m_cached2DOutlines.removeAll(); }

    // Display queries.
    bool DrawPolygonInPlan() const { return m_bDrawPolygonInPlan; }
    bool GeometryHasTwoOrthogonalDrawMethods() const;
    bool HasSilhouetteLines() const;

    // Hidden and visible line sets of the last hidden-line pass.
    void AddHiddenArc(HiddenLineArcHelper& arc);
    void AddHiddenLine(HiddenLineLineHelper& line);
    void AddHiddenCircle(HiddenLineCircleHelper& circle);
    void AddVisibleArc(HiddenLineArcHelper& arc);
    void AddVisibleLine(HiddenLineLineHelper& line);
    void AddVisibleCircle(HiddenLineCircleHelper& circle);
    void AddHiddenByEntityId(AcDbObjectId& id);
    void SetHiddenArcs(AcArray<HiddenLineArcHelper>& arcs);
    void SetHiddenLines(AcArray<HiddenLineLineHelper>& lines);
    void SetHiddenCircles(AcArray<HiddenLineCircleHelper>& circles);
    void SetVisibleArcs(AcArray<HiddenLineArcHelper>& arcs);
    void SetVisibleLines(AcArray<HiddenLineLineHelper>& lines);
    void SetVisibleCircles(AcArray<HiddenLineCircleHelper>& circles);
    void SetHiddenByEntityIds(AcArray<AcDbSoftPointerId>& ids);
    void RemoveAllHiddenArcs();
    void RemoveAllHiddenLines();
    void RemoveAllHiddenCircles();
    void RemoveAllVisibleArcs();
    void RemoveAllVisibleLines();
    void RemoveAllVisibleCircles();
    void RemoveAllHiddenByEntityIds();
    // Keeps the order; an index outside 0..count-1 changes nothing.
    void RemoveHiddenByEntityId(int index);
    void SetFoundHiddenGeometry(bool found);
    void SetFoundHiddenByEntityIds(bool found);
    const AcArray<HiddenLineArcHelper>& GetHiddenArcs() const;
    const AcArray<HiddenLineLineHelper>& GetHiddenLines() const;
    const AcArray<HiddenLineCircleHelper>& GetHiddenCircles() const;
    const AcArray<HiddenLineArcHelper>& GetVisibleArcs() const;
    const AcArray<HiddenLineLineHelper>& GetVisibleLines() const;
    const AcArray<HiddenLineCircleHelper>& GetVisibleCircles() const;
    const AcArray<AcDbSoftPointerId>& GetHiddenByEntityIds() const;
    bool GetFoundHiddenGeometry() const;
    bool GetFoundHiddenByEntityIds() const;

    // Read-only views of the owned records.
    const AcArray<Parameter*>& Parameters() const { return m_parameters; }
    const AcArray<Grip*>& Grips() const { return m_grips; }
    const AcArray<GeomBase*>& Geometries() const { return m_geometries; }
    const AcArray<Connector*>& Connectors() const { return m_connectors; }
    const AcArray<BooleanBoundary*>& BooleanBoundaries() const { return m_booleanBoundaries; }
    // Takes ownership of a record; the part becomes its owner.
    void AddGrip(Grip* grip);
    void AddGeometry(GeomBase* geometry);
    void AddBooleanBoundary(BooleanBoundary* boundary);

    // 0 inches, 1 millimetres.
    int GetUnitSystem() const { return m_eUnitSystem; }
    AcDbObjectId GetCachedObjectId() const { return m_cachedObjectId; }
    bool CalculatingElevation() const;

    // Named points for the product: the rod tops of a hanger part, or the survey point of a point part.
    enum PointType
    {
        kHangerPoints = 0,
        kSurveyPoint = 1,
    };
    // Appends to the four lists (in world coordinates, a rod top raised by the hanger length in drawing
    // units); false when the part has no such points.
    bool GetPointInfo(PointType type, AcGePoint3dArray& points, AcGeDoubleArray& numbers, CStringArray& names,
                      CStringArray& descriptions) const;
    // A tap takes its radius, offset, angle, reference and material thickness from the duct it is
    // connected to, its lengths in its own units; nothing for any other pair, nor while it is being undone.
    void UpdateTapParameters(const TKVREntity* duct);
    // Finds or creates the block records of the part's block geometries.
    void CreateBlocks();
    // The batch-status look of the part in that drawing's data: false when the batch-status display is
    // off, otherwise the settings' look replaced by the record of the part's "Batch" value.
    bool FindBatchStatusDisplay(DocData& docData, BatchStatusDisplay& display) const;

    // Process-wide switches of the draw.
    static bool InHLRRun() { return m_bInHLRRun; }
    static void SetInHLRRun(bool value) { m_bInHLRRun = value; }
    static bool InPreviewDraw() { return m_bInPreviewDraw; }
    static void SetInPreviewDraw(bool value) { m_bInPreviewDraw = value; }
    static bool InInterferenceCheckDraw() { return m_bInInterferenceCheckDraw; }
    static void SetInInterferenceCheckDraw(bool value) { m_bInInterferenceCheckDraw = value; }
    // The product's callback interface, kept in the part's place of frame/CallbackARX.
    static ICallbackARX* GetCallbackARX();
    static void SetCallbackARX(ICallbackARX* callback);
    // The product's active command; empty without the product.
    static CString ActiveCommandName();
    // While the product copies to the clipboard, parts neither store proxy graphics nor change the drawing.
    static constexpr const wchar_t* kCopyClipCommand = L"COPYCLIP";

    // Filed data.
    CString m_strLibrary;
    CString m_strPart;
    CString m_strLogicalLibrary;
    CString m_strLogicalPart;
    bool m_bUsePhysicalNames = false;
    CString m_strProductText1;
    CString m_strProductText2;
    bool m_bOriginGrip = true;
    bool m_bProductFlag1 = false;
    bool m_bProductFlag2 = false;
    bool m_bItemNumbering = false;
    int m_eUnitSystem = 0;
    CString m_strProductText3;
    CString m_strProductText4;
    CString m_strProductLongText;

    // Run-time state.
    mutable bool m_bPlanView = false;
    mutable bool m_bElevationsCached = false;
    mutable bool m_bTopAndBottomCached = false;
    mutable double m_dCachedTopElevation = 0.0;
    mutable double m_dCachedBottomElevation = 0.0;
    mutable double m_dCachedTopAndBottom[4] = {0.0, 0.0, 0.0, 0.0};
    // Empty (minimum above maximum) until the extents are next asked for.
    mutable AcDbExtents m_cachedExtents;
    AcGeMatrix3d m_openedRawXform;
    AcDbObjectId m_cachedObjectId;
    AcGeMatrix3d m_rawXform;
    mutable AcGeMatrix3d m_xformOverride;
    mutable bool m_bInOwnFrame = false;
    mutable bool m_bOwnFrameInDrawingUnits = false;
    mutable bool m_bDrawPolygonInPlan = true;
    bool m_bPartAssemblyEntityFlipped = false;
    bool m_bWillJigFlipEntity = false;

    static bool m_bInHLRRun;
    static bool m_bInPreviewDraw;
    static bool m_bInInterferenceCheckDraw;
    static bool m_bCalcElevation;
    static bool m_bCalcTopAndBottomElevations;
    static bool m_bReverseFlow;
    static double m_dTapAngle;
    static NearestTapMethod m_eMethod;
    static AcGeVector3d g_RotateAxis;
    static AcGeVector3d g_RotateZeroVector;
    static double g_dRotateAngleOffset;
    static TKVREntity* g_pRotateJigEntity;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    void subViewportDraw(AcGiViewportDraw* vd) override;
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;
    // After the host's close: without the product, the part refreshes what is connected to it; it moves its
    // attached annotations by its own move and drops the caches of its shape.
    Acad::ErrorStatus subClose() override;
    // Transform, open, erase, clone and listing (TKVREntityEdit.cpp). A part only moves and rotates: a
    // mirror keeps its move and answers eOk, a scale is refused (eNotApplicable); both are told on the
    // command line.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clonedObject, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = Adesk::kTrue) const override;
    void subList() const override;
    // Snap points and extents from what the part draws (TKVREntitySnaps.cpp).
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // The debug-build deliverable explodes a part into what it draws for an oblique hide-or-shade view;
    // the others keep the host's own explode.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // Grips (TKVREntityGrips.cpp): only with the product present. The origin, the grip records, the
    // geometries' grips and the anchor points, in this order; moving one moves the first index that acts.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                             const AcGeVector3d& offset) override;

private:
    // Connecting after a grip edit (TKVREntityConnect.cpp): snaps the part into the drawing's connection
    // graph by the kind of the grip's connector, and makes a fitting meet the connection it snapped to.
    void SnapEntityToClosestLocationInDrawing(int gripIndex, AcGeVector3d& correction, int& connectorIndex,
                                              int& connectionIndex);
    bool AdjustEntityForConnection(int connectorIndex, int connectionIndex);
    bool AdjustOffsetForConnection(const AcGePoint3d& own, const AcGePoint3d& target);
    bool AdjustRestForConnection(const AcGePoint3d& own, const AcGePoint3d& target);
    bool AdjustElbowForConnection(const AcGePoint3d& own, const AcGePoint3d& target,
                                  const Connector* connector);
    // Elevation rules (TKVREntityElevations.cpp).
    void GetTopAndBottomElevs(const AcDbExtents& box, double& startTop, double& startBottom, double& endTop,
                              double& endBottom) const;
    void GetTopAndBottomElevs(const AcArray<AcGePoint3d>& points, double& top, double& bottom) const;
    bool GetRectangularTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                         double& endBottom) const;
    bool GetRoundTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                   double& endBottom) const;
    bool GetFlatOvalTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                      double& endBottom) const;
    bool GetPhenolicTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                      double& endBottom) const;
    bool GetPipeTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                  double& endBottom) const;
    bool GetStructuralTopAndBottomElevs(double& startTop, double& startBottom, double& endTop,
                                        double& endBottom) const;
    // The end points the part draws (snap mode end) while elevations are being computed.
    AcGePoint3dArray ElevationSnapPoints() const;
    // Couplings (TKVREntityAssembly.cpp).
    void AddPartAssembly(const AcArray<TKVREntity*>& members);
    bool IsDuctCouplingCompatible(const CString& couplingName) const;
    bool IsPipeCouplingCompatible(double startSize, double endSize, const CString& startType,
                                  const CString& endType);
    void MovePartAssemblyToDesiredXform(AcGeMatrix3d& desired);

    // The parts connected before the connections are rebuilt, then those connected after, each once. The
    // command name is not used.
    void GetEntityIdsToUpdateVisibilityFor(DocData& docData, const wchar_t* command, AcDbObjectIdArray& ids);
    // Drawing-unit scaling of the part's drawing (identity while its settings are not reachable).
    AcGeMatrix3d DrawingUnitScaling() const;
    // Draws the taps, holes and booleans, the geometry list under the world transform and the connectors.
    void Draw(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, DrawType drawType) const;
    // Sets the batch-status colour; false when the part's batch is hidden in this context.
    bool ApplyBatchStatusDisplay(AcGiCommonDraw* draw) const;
    // Taps and holes of the part's draw: the body with its tap openings, or the tap outside its host.
    void DrawTapsAndHoles(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& hideOrShade,
                          int& marker, bool& holesDrawn, bool& tapDrawn) const;
    // The on-screen viewport's extras: the filled 2D outline, the stored hidden-line view (true when it drew,
    // instead of the ordinary draw) and the text of the placement jig.
    void DrawFill2D(AcGiViewportDraw* vd, int& marker) const;
    bool DrawHiddenLineView(AcGiViewportDraw* vd, const AcGeVector3d& viewDir, const bool& hideOrShade,
                            int& marker) const;
    void DrawPlacementJigText(AcGiViewportDraw* vd);
    bool HiddenLinesAllowed() const;
    // Whether the part's drawing now reads run-time state that is neither kept with the drawing nor followed
    // by the per-drawing data's record of graphics changes (another drawing being the working one, the
    // product's display states and answers, a draw or option of the module set away from its default): the
    // part then asks to be drawn each time, and no graphics drawn meanwhile are kept.
    bool DrawsFromRunTimeState() const;
    bool EquationDependsOnSymbol(const Parameter* parameter, const CString& symbol, SymbolMap& symbols,
                                 CStringArray& visited, CString expression) const;
    bool RecursiveSearchForEquationDependingOnSymbol(const Parameter* parameter, const CString& symbol,
                                                     SymbolMap& symbols, CStringArray& visited) const;
    // Empties the osnap, 2D-outline and geometry body caches after the part's shape or place changed.
    void ClearShapeCaches();
    // Marks every snap-point cache invalid and empties it.
    void ClearOsnapCache() const;
    // A part shown by blocks: the corners of its blocks' extents appended (a block without a valid record
    // adds none); false, with nothing appended, for a part without blocks.
    bool AppendBlockCorners(AcGePoint3dArray& points) const;
    // Drops every geometry's cached modeler body.
    void Clear3DBodyCache() const;
    // Draws the geometries that belong in a shell (solid false) or solid body into a body capture.
    void DrawBodyGeometries(AModeler::Body* body, bool solid, bool includeDuctWrap) const;
    // A tap parameter set to the fallback, then to the duct parameter's text when the duct has it.
    void CopyDuctText(const wchar_t* name, const wchar_t* fallback, const Parameter* source);
    // Mutators of the line sets do nothing while undoing; otherwise they assert write access first.
    bool BeginLineSetChange();

    AcArray<Parameter*> m_parameters;
    AcArray<Grip*> m_grips;
    AcArray<GeomBase*> m_geometries;
    AcArray<Connector*> m_connectors;
    AcArray<BooleanBoundary*> m_booleanBoundaries;
    bool m_bFoundHiddenByEntityIds = false;
    AcArray<AcDbSoftPointerId> m_hiddenByEntityIds;
    bool m_bFoundHiddenGeometry = false;
    AcArray<HiddenLineArcHelper> m_hiddenArcs;
    AcArray<HiddenLineLineHelper> m_hiddenLines;
    AcArray<HiddenLineCircleHelper> m_hiddenCircles;
    AcArray<HiddenLineArcHelper> m_visibleArcs;
    AcArray<HiddenLineLineHelper> m_visibleLines;
    AcArray<HiddenLineCircleHelper> m_visibleCircles;
    mutable SymbolMap m_parameterValueMap;
    static constexpr int kOsnapCacheSize = 5;
    mutable AcGeMatrix3d m_osnapXform;
    mutable bool m_osnapCacheValid[kOsnapCacheSize] = {false, false, false, false, false};
    mutable AcArray<AcGePoint3d> m_osnapCache[kOsnapCacheSize];
    mutable AcArray<AcArray<AcGePoint3d>> m_cached2DOutlines;
    AcArray<TKVREntity*> m_partAssembly;
};
