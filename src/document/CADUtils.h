// Dorvantix::CAD::CADUtils: static helpers over the host's drawing database used by the spool views and
// tables, the part's connection fitting and the product's main application: tolerant comparisons, layer
// freezing per drawing and per viewport, viewport locking, screen refresh, connected parts and the
// connection tags of a part with their joint gaps, and the offset of a part's annotation leader.
#pragma once

#include "db/AcDbArrays.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcadErrorStatus.h"
#include "spool/ConnectionTag.h"

class AcGeExtents3d;
class AcTransaction;
class Connector;
class ICallbackARX;
class SpoolDetails;
class TKVREntity;

namespace Dorvantix::CAD
{
class CADUtils
{
public:
    // The tolerance of every comparison below (drawing units, or plain numbers).
    static const double k_doubleTolerance;
    // The product's callback interface as the product hands it to the utilities; null until then.
    // Independent of the part's copy (TKVREntity::SetCallbackARX).
    static ICallbackARX* m_pCallbackARX;

    // Assignment exists and copies nothing: there is no state in an instance.
    CADUtils& operator=(const CADUtils&) { return *this; }

    // Comparisons within k_doubleTolerance; the 2D forms ignore z. "Greater than or equal" is greater or
    // equal within the tolerance (so 0.999995 >= 1.0); the point forms ask it of each coordinate.
    static bool valsAreEqual(double a, double b);
    static bool valIsGreaterThanOrEqualTo(double a, double b);
    static bool valIsLessThanOrEqualTo(double a, double b);
    static bool points2dAreEqual(const AcGePoint3d& p, const AcGePoint3d& q);
    static bool points3dAreEqual(const AcGePoint3d& p, const AcGePoint3d& q);
    static bool point2dIsGreaterThanOrEqualTo(const AcGePoint3d& p, const AcGePoint3d& q);
    static bool point2dIsLessThanOrEqualTo(const AcGePoint3d& p, const AcGePoint3d& q);
    static bool point3dIsGreaterThanOrEqualTo(const AcGePoint3d& p, const AcGePoint3d& q);
    static bool point3dIsLessThanOrEqualTo(const AcGePoint3d& p, const AcGePoint3d& q);
    static double getDoubleTolerance() { return k_doubleTolerance; }

    static void setCallbackARX(ICallbackARX* callback) { m_pCallbackARX = callback; }
    static ICallbackARX* getCallbackARX() { return m_pCallbackARX; }

    // Database helpers. Statuses are the host's; eNullObjectId (16) for a null viewport id.
    // False for a null id; true when the object opens for read (it is closed again at once).
    static bool objectExists(const AcDbObjectId& id);
    // The layout of the working drawing's "*Model_Space" block record; null when it cannot be read.
    static AcDbObjectId getModelSpaceLayoutId();
    // Sets the working drawing's TILEMODE to the other value and back, which makes the host regenerate.
    static void refreshScreen();
    // The layer of each entity that opens for read, in order, duplicates kept (replaces layerIds).
    static void getLayerIds(const AcDbObjectIdArray& entityIds, AcDbObjectIdArray& layerIds);
    // Each layer that opens is changed only when its frozen state differs from the wanted one; layers that
    // cannot be opened or upgraded to write are passed over.
    static void freezeLayers(const AcDbObjectIdArray& layerIds);
    static void thawLayers(const AcDbObjectIdArray& layerIds);
    static void freezeOrThawLayers(const AcDbObjectIdArray& layerIds, bool freeze);
    // Freezes the layers in the paper-space viewport alone; with freezeViewportLayer the layer the
    // viewport entity itself is on is frozen globally too.
    static Acad::ErrorStatus freezeLayersInViewport(const AcDbObjectId& viewportId,
                                                    const AcDbObjectIdArray& layerIds,
                                                    bool freezeViewportLayer);
    static Acad::ErrorStatus freezeEntityLayersInViewport(const AcDbObjectId& viewportId,
                                                          const AcDbObjectIdArray& entityIds,
                                                          bool freezeViewportLayer);
    // Thaws every layer frozen in the viewport and appends the list of those layers to layerIds, once
    // (what layerIds already held is not looked at); viewportLayerWasFrozen tells whether the viewport
    // entity's own layer was frozen, and with thawViewportLayer that layer is thawed.
    static Acad::ErrorStatus thawLayersInViewport(const AcDbObjectId& viewportId,
                                                  bool& viewportLayerWasFrozen, AcDbObjectIdArray& layerIds,
                                                  bool thawViewportLayer);
    static Acad::ErrorStatus lockViewport(const AcDbObjectId& viewportId, bool lock);

    // Selection through the product; false without its callback interface.
    static bool getSelectionSetByCrossingWindow(AcDbObjectIdArray& ids, const AcGeExtents3d& extents,
                                                bool flag);
    static bool getSelectionSetInPaperSpaceViewportByCrossingWindow(AcDbObjectIdArray& ids,
                                                                    const AcDbObjectId& viewportId);

    // Parts and connections.
    // A part of the "Piping" logical library, or of a library the product lists as piping.
    static bool isPiping(const TKVREntity* part);
    // The parts at the other ends of the part's connections in its drawing's connection graph, appended
    // to ids (already present entries are not looked for); with pipingOnly nothing for a non-piping part.
    static void findConnectedParts(const AcDbObjectId& partId, AcDbObjectIdArray& ids, bool pipingOnly);
    // The other parts of the tags of every view of the spool that name the part, each appended once.
    static void findConnectedParts(SpoolDetails* spool, const AcDbObjectId& partId, AcDbObjectIdArray& ids,
                                   bool unused);
    // The part's first connector whose world location is the tag's first location, else the first one at
    // its second location (host global tolerance); null when none is.
    static const Connector* getConnector(const Spool::ConnectionTag& tag, const TKVREntity* part);
    // The joint gap at a closed tag (0 otherwise); with store it is also written into the tag.
    static double getGapDistance(Spool::ConnectionTag& tag, const TKVREntity* part, bool store);
    // As above with the tag's first part, opened through the transaction when one is given.
    static double getGapDistance(Spool::ConnectionTag& tag, AcTransaction* transaction, bool store);
    // A new tag (with tagId and its gap) in newList for each closed connection of the part that no closed
    // tag of taggedList describes yet; without includeAll only those whose gap exceeds the tolerance.
    static void addConnectionsFor(const AcArray<Spool::TKVREntityId2ConnectionTagMap>& taggedList,
                                  AcArray<Spool::TKVREntityId2ConnectionTagMap>& newList,
                                  const TKVREntity* part, const AcDbObjectId& tagId, bool includeAll);
    // The index of the first pair of the list with the same part and the same connection (gaps ignored, tag
    // ids ignored as asked); -1 when there is none.
    static int lookupConnection(const Spool::TKVREntityId2ConnectionTagMap& pair,
                                const AcArray<Spool::TKVREntityId2ConnectionTagMap>& list, bool ignoreTagId);
    // How far a part's annotation leader stands off: twice the part's largest size parameter (at least 1)
    // times factor, plus twice the margin; doubled for pipe-gap annotations.
    static double calculateLeaderOffset(const TKVREntity* part, double factor, double margin,
                                        int annotationType);
    // The same with the running size starting at least (of the part's units) instead of 1.
    static double calculateLeaderOffset(const TKVREntity* part, double factor, double margin,
                                        int annotationType, double least);
    // Grows height and width by the same amount: the larger growth of the two scaled by factor.
    static void fudgeHeightAndWidth(double& height, double& width, double factor);

    // The annotation type of a pipe-gap tag (a multileader annotation's type number).
    static constexpr int kPipeGapAnnotationType = 15;

private:
    CADUtils() = default;
    ~CADUtils() = default;
};
} // namespace Dorvantix::CAD
