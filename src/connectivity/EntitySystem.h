// EntitySystem: the connection graph of one drawing, the list of its Connection records: which connector of
// which part meets which other part's connector, and on which host each tap and hanger sits. The list and
// its filing are in EntitySystem.cpp, building and querying in EntitySystemGraph.cpp, the tests that decide
// whether connectors meet in EntitySystemMatching.cpp, snapping a part onto an open end in
// EntitySystemSnapping.cpp, placing taps and hangers on a host in EntitySystemPlacement.cpp and fitting a
// tap to its duct in EntitySystemTapFitting.cpp. GetEntitySystem is in document/DocData.cpp: each drawing's
// graph is owned by its per-drawing data, which sits above the graph.
//
// Building is part by part. A connector closes the first open record in list order that it meets; the
// open records it may meet are found through ConnectionIndex (open ends hashed by place), so that adding
// a part does not look at every record. The search covers every place a joint gap of the drawing's
// catalogue could put a meeting connector, and the candidates are then tried in list order with the full
// test, so the graph is the one trying every record builds.
#pragma once

#include "connectivity/Connection.h"
#include "connectivity/ConnectionIndex.h"
#include "db/AcDbArrays.h"
#include "ge/AcGeArrays.h"
#include "part/TKVREntity.h"
#include "rx/AcArray.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class AcDbDatabase;
class Connector;

class EntitySystem
{
public:
    static const Adesk::UInt16 m_ui16Version;

    // How AddConnectionsFor finds the open record a connector closes: through the index (the normal way) or
    // by trying every record in list order, the plain form the index must always agree with.
    enum class OpenEndSearch
    {
        kIndexed = 0,
        kEveryRecord = 1,
    };

    explicit EntitySystem(AcDbDatabase* database = nullptr);
    EntitySystem(const EntitySystem&) = default;
    EntitySystem& operator=(const EntitySystem&) = default;
    virtual ~EntitySystem() = default;

    // The drawing's graph, created on first use through its per-drawing data; null means the host's
    // working drawing.
    static EntitySystem* GetEntitySystem(AcDbDatabase* database = nullptr);

    AcDbDatabase* database() const { return m_pDatabase; }
    void SetOpenEndSearch(OpenEndSearch search);
    void RemoveAll();
    int Count() const { return m_connections.length(); }
    // Copy of the record at index; false for an index outside the list.
    bool GetConnection(int index, Connection& connection) const;
    // The whole list, replacing what the array held.
    void GetConnections(AcArray<Connection>& connections) const { connections = m_connections; }
    void Append(const Connection& connection);
    // Scales both end points of every record about the origin: by 1/25.4 into inches (0), by 25.4 into
    // millimetres (1); other values change nothing.
    void ConvertUnitSystemTo(const Adesk::UInt32& unitSystem);

    // Building the graph from parts.
    void AddConnectionsFor(const TKVREntity* part);
    void RemoveConnectionsFor(const TKVREntity* part);
    // Removes the part's connections and, unless it is erased, adds them again; only for a database-resident
    // part of this graph's drawing.
    void UpdateConnectionsForEntity(const TKVREntity* part);
    bool UpdateTapConnection(const AcDbObjectId& tap, const AcDbObjectId& host);

    // Queries.
    // The record at the part's connector (either end), changeable until the graph is next used; null when
    // none.
    Connection* GetConnection(const AcDbObjectId& part, const CString& connectorName);
    bool GetConnection(const AcDbObjectId& part, const CString& connectorName, Connection& connection) const;
    void GetClosedConnectionsFor(const AcDbObjectId& part, AcArray<Connection>& connections) const;
    void GetOpenConnectionsFor(const AcDbObjectId& part, AcArray<Connection>& connections) const;
    bool FindConnection(const AcDbObjectId& partA, const AcDbObjectId& partB, Connection& connection) const;
    // Whether the connection at the part's connector is closed; point receives where it meets.
    bool IsConnectionClosed(const AcDbObjectId& part, const CString& connectorName, AcGePoint3d& point) const;
    void GetConnectedEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids, bool recursive) const;
    void GetConnectedStraightEntitiesFor(const TKVREntity* part, AcDbObjectIdArray& ids) const;
    bool GetTapsFor(const TKVREntity* part, AcDbObjectIdArray& ids) const;
    bool GetTapEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids) const;
    bool GetHangersFor(const TKVREntity* part, AcDbObjectIdArray& ids) const;
    bool GetHangerEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids) const;
    bool GetEntityForTap(const TKVREntity* tap, AcDbObjectId& host) const;
    bool GetEntityForHanger(const TKVREntity* hanger, AcDbObjectId& host) const;

    // Matching tests.
    // A connector's world joint data: the larger and the smaller size, location (without gap), out and up
    // vectors and its four joint names (for piping kinds the part's piping connector name four times).
    static void GetJointDataForConnector(const Connector* connector, double& largerSize, double& smallerSize,
                                         AcGePoint3d& location, AcGeVector3d& out, AcGeVector3d& up,
                                         CString& joint1, CString& joint2, CString& joint3, CString& joint4);
    // For a part being placed (not yet in a drawing): the end-1 connector name of the first open record one
    // of its ends meets, with that record's part in id; with turn set the part is turned about the open
    // end's out vector to the nearest orientation its kind allows. Empty text and null id when none.
    CString EntityIsAlignedWithAnOpenConnection(TKVREntity* part, AcDbObjectId& id, bool turn) const;
    // The first part of the drawing on which the tap's (hanger's) first connector sits.
    bool TapIsAlignedWithEntity(const TKVREntity* tap, AcDbObjectId& host) const;
    bool HangerIsAlignedWithEntity(const TKVREntity* hanger, AcDbObjectId& host) const;
    // Whether a part offers tap (hanger) locations at all.
    static bool EntitySupportsTaps(const TKVREntity* part);
    static bool EntitySupportsHangers(const TKVREntity* part);

    // Snapping a part onto the open end nearest the pick point (seen along the view direction): the part is
    // turned and moved so that one of its connectors meets the end across the joint gap; with exact set the
    // catalogue's couplings are made and the connector frame is aligned exactly, otherwise the part keeps
    // as much of its orientation as its kind allows. Answers true when the search ran; connectedId names
    // the part snapped to (null when none), the indices the connector and record used (-1 when none).
    bool SnapEntityToOpenConnection(TKVREntity* part, const AcGePoint3d& pickPoint,
                                    const AcGeVector3d& viewDir, bool inheritParameters, bool exact,
                                    AcDbObjectId& connectedId, bool allConnectors, int& connectorIndex,
                                    int& recordIndex, bool move, AcGeVector3d* offset, int gripIndex);
    // The connector of the part at the open end the part would snap to; null when there is none.
    Connector* GetConnectorNearSnapPoint(TKVREntity* part, const AcGePoint3d& pickPoint,
                                         const AcGeVector3d& viewDir, bool allConnectors);
    Connector* GetConnectorNearSnapPoint(TKVREntity* part, const AcGePoint3d& pickPoint,
                                         const AcGeVector3d& viewDir, bool allConnectors, int& connectorIndex,
                                         CString& flowDirection);

    // Placing a tap (hanger) at the nearest location the candidate parts offer (every part of the drawing
    // when candidates is null); host receives the part it was placed on. A hanger's rod offsets, given as
    // rodOffsets, are those its hanger geometry keeps, in the hanger part's units.
    bool SnapTapEntityToClosestLocationInDrawing(TKVREntity* tap, AcDbObjectId& host,
                                                 const AcGePoint3d& pickPoint, const AcGeVector3d& direction,
                                                 bool inheritParameters, const AcDbObjectIdArray* candidates,
                                                 TKVREntity::NearestTapMethod method);
    bool SnapHangerEntityToClosestLocationInDrawing(TKVREntity* hanger, AcDbObjectId& host,
                                                    const AcGePoint3d& pickPoint,
                                                    const AcGeVector3d& direction, bool inheritParameters,
                                                    const AcDbObjectIdArray* candidates,
                                                    AcGeVector3dArray* rodOffsets);
    // Turns a flow-dependent tap half round about its X axis so that it faces along its duct's flow.
    void AlignTapToDuctFlowDir(TKVREntity* tap, const AcDbObjectId& host);

    // What fitting a tap to its duct changed.
    enum AdjustType : Adesk::Int32
    {
        kUnchanged = 1,
        kSizeChanged = 2,
        kOffsetChanged = 3,
        kSizeAndOffsetChanged = 4,
    };
    // Shrinks the tap to the face of the duct it sits on and pulls its offset back inside that face, by the
    // tap's family and the duct's shape; kUnchanged for a missing part or parameter.
    static AdjustType AdjustTapSizeAndOffset(TKVREntity* tap, TKVREntity* duct);
    // The same for a duct by id (never an end cap); with showMessage a change is told in a message box.
    static AdjustType AdjustTapSizeAndOffset(TKVREntity* tap, const AcDbObjectId& duct,
                                             const bool& showMessage);

    // A digest per part of the records naming it at either end, folded in list order: what drawing the part
    // reads of the graph. A part no record names has none.
    void RecordDigestsByPart(std::unordered_map<AcDbObjectId, std::uint64_t>& digests) const;

    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    // Empties the list, reads the records (stopping at the first that fails) and drops every record whose
    // end-1 part is null.
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

private:
    // Tests reach the snapping guards through it.
    friend struct EntitySystemProbe;

    // The open record nearest the pick point within the drawing's snap distance whose end the part's
    // connector (the first, or any with allConnectors) lies nearest; -1 and -1 when none fits.
    void GetOpenConnectionIndexNearSnapPoint(TKVREntity* part, const AcGePoint3d& pickPoint,
                                             const AcGeVector3d& viewDir, bool allConnectors,
                                             int& recordIndex, int& connectorIndex, bool makeCouplings);
    // Indices, in list order, of the records that may lie within the snap distance of the pick point as
    // seen along the view direction (every open end that does among them); false while every record is to
    // be tried.
    bool FindOpenEndsNearSightLine(const AcGePoint3d& pickPoint, const AcGeVector3d& viewDir,
                                   double snapDistance, std::vector<int>& indices) const;
    void MoveEntityToDesiredXform(TKVREntity* part, const AcGeMatrix3d& connectorFrame,
                                  const AcGeMatrix3d& desiredFrame, bool exact);
    bool IsCandidateConnectionAllowed(TKVREntity* part, int connectorIndex, int gripIndex, int recordIndex);

    // Tap fitting, one routine per tap family and duct shape.
    static AdjustType AdjustRoundTapSizeAndOffsetForRoundDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustRoundTapSizeAndOffsetForRectangularDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustRoundTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustConcialTapSizeAndOffsetForRoundDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustConicalTapSizeAndOffsetForRectangularDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustConicalTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustCombinationSaddleTapSizeAndOffsetForRoundDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustCombinationSaddleTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap,
                                                                             TKVREntity* duct);
    static AdjustType AdjustHETTapSizeAndOffsetForRoundDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustHETTapSizeAndOffsetForRectangularDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustHETTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustRectangularTapSizeAndOffsetForRoundDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustRectangularTapSizeAndOffsetForRectangularDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustRectangularTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustShoeTapSizeAndOffsetForRoundDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustShoeTapSizeAndOffsetForRectangularDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustShoeTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustOtherTapSizeAndOffsetForRoundDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustOtherTapSizeAndOffsetForRectangularDuct(TKVREntity* tap, TKVREntity* duct);
    static AdjustType AdjustOtherTapSizeAndOffsetForFlatOvalDuct(TKVREntity* tap, TKVREntity* duct);

    // A connector's type and world joint data (as GetJointDataForConnector gives them), evaluated once for
    // a walk over many records.
    struct ConnectorData
    {
        Adesk::UInt32 type = 0;
        double largerSize = 0.0;
        double smallerSize = 0.0;
        AcGePoint3d location;
        AcGeVector3d out;
        AcGeVector3d up;
        CString joints[Connection::kJointCount];
    };
    static ConnectorData EvaluateConnector(const Connector* connector);
    // Index of the first open record, in list order, of another part than partId that the connector
    // closes; -1 when none.
    int FindOpenRecordFor(const Connector* connector, const ConnectorData& data, const AcDbObjectId& partId);
    // The index, built again when stale; null while every record is to be tried.
    ConnectionIndex* Index() const;
    // Calls visit(index) for each record naming the part at either end, in list order, until it answers
    // false; the records must not change meanwhile.
    template <class Visit> void ForEachRecordOf(const AcDbObjectId& part, Visit visit) const;
    // Record changes that keep the index up to date.
    void AppendRecord(const Connection& record);
    void RemoveRecordAt(int index);
    template <class Change> void ChangeRecord(int index, Change change);
    bool ConnectorsAreAligned(const Connection* record, const Connector* connector, const ConnectorData& data,
                              bool orientationCheck, bool sizeCheck, bool jointCheck) const;
    // Whether connector meets the open end 1 of record: same end type, location on the frame the record
    // asks for, facing it; with the orientation check the ups must agree by kind, with the size check the
    // sizes match, with the joint check the joints are compatible.
    bool ConnectorsAreAligned(const Connection* record, const Connector* connector, bool orientationCheck,
                              bool sizeCheck, bool jointCheck) const;
    bool ConnectorsAreCompatible(const Connection* record, const Connector* connector, const CString& c1,
                                 const CString& c2, const CString& c3, const CString& c4) const;
    bool LocationsAreAligned(const Connection* record, const AcGePoint3d& point,
                             const CString& jointName) const;
    // Whether a tap (hanger) whose connector lies at point facing along out sits on host.
    bool TapIsAlignedWithEntity(const AcGePoint3d& point, const AcGeVector3d& out,
                                const TKVREntity* host) const;
    bool HangerIsAlignedWithEntity(const AcGePoint3d& point, const AcGeVector3d& out,
                                   const TKVREntity* host) const;
    // Binds (or unbinds) every tap (hanger) record open or bound to part.
    void UpdateTapsForEntity(const TKVREntity* part);
    void UpdateHangersForEntity(const TKVREntity* part);
    void UpdateHostedRecordsFor(const TKVREntity* part, bool hangers);
    // The first other part of the drawing's part list on which the part's first connector, a tap (or a
    // hanger) connector, sits.
    bool FindHostFor(const TKVREntity* part, bool hanger, AcDbObjectId& host) const;
    // Index of the record at the part's connector (either end); -1 when none.
    int IndexOfConnection(const AcDbObjectId& part, const CString& connectorName) const;
    // The record of a part's connector (by index: end 1 only; by connector: either end). The part's own id,
    // else its cached id; null when both are null or nothing matches.
    Connection* GetConnectionFor(const TKVREntity* part, int connectorIndex);
    Connection* GetConnectionFor(const TKVREntity* part, const Connector* connector);
    // The record GetConnectionFor (part, connector) gives, only to be read: the index stays as it is.
    const Connection* FindConnectionFor(const TKVREntity* part, const Connector* connector) const;
    // The factor that takes a length of the record's end-1 part into the units of part: 1 for parts of one
    // unit system, and when the end-1 part cannot be read.
    double RecordToPartUnits(const Connection& record, const TKVREntity* part) const;
    // With the record's sizes of another unit system than the connector's part: whether the larger (and
    // with both, the smaller) sizes are equal as true sizes, within the tolerance in the part's units.
    bool SizesMatchAcrossUnits(const Connection* record, const Connector* connector,
                               const ConnectorData& data, bool both, double tolerance) const;
    // The tap parts sitting on part (with phenolic taps or without), appended to ids.
    bool GetTapEntitiesFor(const AcDbObjectId& part, AcDbObjectIdArray& ids, bool phenolic) const;
    // The end-2 part of the first record of part with that type; false when it is null or there is none.
    bool GetEntityFor(const AcDbObjectId& part, Adesk::UInt32 type, AcDbObjectId& host) const;
    template <class Accept>
    void WalkClosedRecordsFrom(const AcDbObjectId& start, AcDbObjectIdArray& ids, Accept accept) const;

    AcDbDatabase* m_pDatabase = nullptr;
    AcArray<Connection> m_connections = AcArray<Connection>(0, 1000);
    OpenEndSearch m_search = OpenEndSearch::kIndexed;
    // A cache over m_connections, built again on use when stale.
    mutable ConnectionIndex m_index;
};
