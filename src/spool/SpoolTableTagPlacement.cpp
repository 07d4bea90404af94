// SpoolTable's placement of balloons and pipe-gap tags: the centre and direction of a part or of a gap in
// the world and on the view's sheet, the frame an annotation is built in, where its text goes, and making
// and linking the annotation.
#include "spool/SpoolTable.h"

#include "annotation/TKVRMLeader.h"
#include "connectivity/Connection.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbTransactionManager.h"
#include "document/CADUtils.h"
#include "formula/Parameter.h"
#include "frame/ICallbackARX.h"
#include "ge/AcGe.h"
#include "ge/AcGePlane.h"
#include "part/TKVREntity.h"
#include "spool/SpoolDetails.h"
#include "spool/TKVRHLRView.h"
#include "spool/View.h"

#include <cwchar>
#include <memory>

// Works out where a balloon or gap tag points and where its text stands, then builds the
// annotation and links it to what it labels. A world centre and direction are projected to the
// sheet and become a frame; the frame gives arrow point, normal, direction and rotation, and an
// offset along its Y axis gives the text point, except on a spool drawing. The createLeader
// overloads then append the annotation and record the link in the view entity or on the parts.
// Balloon sides depend on the shared SpoolCenter, which starts at the world origin and is only
// read here, so it must be set before balloons are placed.
AcGePoint3d SpoolTable::SpoolCenter = AcGePoint3d::kOrigin;

namespace
{
using Dorvantix::CAD::CADUtils;

// Directions shorter than this have none: +X stands in.
constexpr double kShortestDirection = 1e-6;
// Used for both the measuring sample and the annotation that is drawn; keep it common to the two,
// because the offset relies on the sample's height matching the drawn text.
constexpr int kPrecisionIndex = 4;

// The result has unit length, so callers can multiply it by a distance or use it as a frame axis
// without checking for a zero vector.
AcGeVector3d NormalOrXAxis(const AcGeVector3d& direction)
{
    if (direction.length() < kShortestDirection)
        return AcGeVector3d::kXAxis;
    return direction.normal();
}

// A null part and a missing parameter both give an empty text, which lets appendAnnotation pass
// its part on without a test.
CString ParameterText(const TKVREntity* part, const wchar_t* name)
{
    const Parameter* parameter = part != nullptr ? part->GetParameterNamed(name) : nullptr;
    return parameter != nullptr ? parameter->ValueAsString() : CString();
}

// The point of frame E at (0, y, 0).
AcGePoint3d FramePoint(const AcGeMatrix3d& frame, double y)
{
    return frame * AcGePoint3d(0.0, y, 0.0);
}
} // namespace

// The box middle supplies X and Y, while Z is replaced by the mean of the part's two elevations:
// top 12 and bottom 4 give z = 8 whatever the box says. The direction is the part's own X axis
// turned into the world; normalising removes any scale in the part's transform.
void SpoolTable::getEntityCenterAndDirectionInWorldSpace(const TKVREntity* part, AcGePoint3d& center,
                                                         AcGeVector3d& direction)
{
    AcDbExtents extents;
    part->getGeomExtents(extents);
    center = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    double top = 0.0;
    double bottom = 0.0;
    part->GetElevations(top, bottom, false);
    center.z = (top + bottom) / 2.0;
    direction = NormalOrXAxis(part->WcsXform() * AcGeVector3d::kXAxis);
}

void SpoolTable::getConnectionLocationAndOutVectorInWorldSpace(const Connector* connector,
                                                               AcGePoint3d& location, AcGeVector3d& outVector)
{
    location = connector->WcsLocation(false);
    outVector = NormalOrXAxis(connector->WcsOutVector());
    // A tag labels the middle of the gap.
    const double halfGap = connector->GetGapDistance() / 2.0;
    if (halfGap > k_doubleTolerance)
        location += outVector * halfGap;
}

// The point taken to the sheet and projected along the view's normal onto the view plane; the direction is
// that of the projected point + direction seen from the projected point.
void SpoolTable::toViewSpace(AcGePoint3d& point, AcGeVector3d& direction) const
{
    if (m_pView == nullptr)
        return;
    const AcGeMatrix3d toView = m_pView->ModelSpaceToViewSpaceTransform();
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    m_pView->ViewTransform().getCoordSystem(origin, xAxis, yAxis, zAxis);
    const AcGePlane plane(origin, zAxis);
    const AcGePoint3d projected = (toView * point).project(plane, zAxis);
    // Must be taken before point is overwritten below, since it starts from the unprojected model
    // point.
    const AcGePoint3d ahead = (toView * (point + direction)).project(plane, zAxis);
    point = projected;
    direction = NormalOrXAxis(ahead - projected);
}

void SpoolTable::getEntityCenterAndDirectionInViewSpace(const TKVREntity* part, AcGePoint3d& center,
                                                        AcGeVector3d& direction)
{
    getEntityCenterAndDirectionInWorldSpace(part, center, direction);
    toViewSpace(center, direction);
}

void SpoolTable::getConnectionLocationAndOutVectorInViewSpace(const Connector* connector,
                                                              AcGePoint3d& location, AcGeVector3d& outVector)
{
    getConnectionLocationAndOutVectorInWorldSpace(connector, location, outVector);
    toViewSpace(location, outVector);
}

// Builds a right-handed frame with X along the given direction and Z along the view normal, so Y
// lies across the part on the sheet. The caller must have a view and pass a unit X axis; otherwise
// distances along Y would be scaled.
void SpoolTable::viewSpaceFrame(const AcGePoint3d& origin, const AcGeVector3d& xAxis, AcGeMatrix3d& ecs) const
{
    AcGePoint3d viewOrigin;
    AcGeVector3d viewX, viewY, zAxis;
    m_pView->ViewTransform().getCoordSystem(viewOrigin, viewX, viewY, zAxis);
    zAxis = NormalOrXAxis(zAxis);
    if (zAxis.isCodirectionalTo(xAxis))
        zAxis = xAxis.perpVector();
    ecs.setCoordSystem(origin, xAxis, zAxis.crossProduct(xAxis), zAxis);
}

void SpoolTable::getViewSpaceECS(const TKVREntity* part, AcGeMatrix3d& ecs)
{
    if (m_pView == nullptr)
        return;
    AcGePoint3d center;
    AcGeVector3d direction;
    getEntityCenterAndDirectionInViewSpace(part, center, direction);
    viewSpaceFrame(center, direction, ecs);
}

void SpoolTable::getViewSpaceECS(const Connector* connector, AcGeMatrix3d& ecs)
{
    if (m_pView == nullptr)
        return;
    AcGePoint3d location;
    AcGeVector3d outVector;
    getConnectionLocationAndOutVectorInViewSpace(connector, location, outVector);
    viewSpaceFrame(location, outVector, ecs);
}

// The stand-in host's current coordinate system is the world's, so no UCS angle is taken off the rotation.
bool SpoolTable::attachmentFrame(const AcGeMatrix3d& frame, AcGePoint3d& arrowPoint, double& rotation,
                                 AcGeVector3d& normal, AcGeVector3d& direction) const
{
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    frame.getCoordSystem(origin, xAxis, yAxis, zAxis);
    arrowPoint = origin;
    // A view that is not scaled to fit can cut parts off, so an arrow point outside its border
    // gets no annotation. On this return only arrowPoint has been written; the other outputs must
    // not be used.
    if (m_pView != nullptr && !m_pView->ScaledToFit() && !m_pView->IsWorldPointInsideViewBorder(arrowPoint))
        return false;
    normal = zAxis;
    direction = xAxis;
    const AcGeMatrix3d viewTransform =
        m_pView != nullptr ? m_pView->ViewTransform() : AcGeMatrix3d::kIdentity;
    AcGePoint3d viewOrigin;
    AcGeVector3d viewX, viewY, viewZ;
    viewTransform.getCoordSystem(viewOrigin, viewX, viewY, viewZ);
    // The angle that turns the frame's X axis back to the view's X axis, so the text reads level
    // on the sheet although its direction follows the part. For a part 90 degrees
    // counter-clockwise from the view's X, angleTo gives pi/2, the negation -pi/2, and the step
    // below 3pi/2.
    rotation = -viewX.angleTo(xAxis, viewZ);
    if (rotation < 0.0)
        rotation += AcGe::kTwoPi;
    return true;
}

// Measures by building a throwaway annotation at the origin with the same text height, scale and
// precision as the real one. It is never appended to the drawing, so the unique_ptr owns it, as
// the other one owns the text object obtained from it.
double SpoolTable::annotationTextHeight(int annotationType, const CString& text) const
{
    const bool inModelSpace = m_pView != nullptr && m_pView->InsertInModelSpace();
    const double m = inModelSpace ? m_pView->ScaleFactor() : 1.0;
    std::unique_ptr<TKVRMLeader> sample(TKVRMLeader::CreateMLeader(
        static_cast<TKVRMLeader::AnnotationType>(annotationType), CString(), CString(), text,
        AcGePoint3d::kOrigin, 0.0, m * m_dTextHeight, m_dScale, AcDbMText::kMiddleCenter, nullptr, nullptr,
        nullptr, true, true, kPrecisionIndex, false, nullptr));
    double h = 0.0;
    std::unique_ptr<AcDbMText> sampleText(sample != nullptr ? sample->mtext() : nullptr);
    if (sampleText != nullptr)
        h = sampleText->actualHeight();
    else
    {
        // Without a sample text, a plain MText is measured. It takes no separate scale argument,
        // so m_dScale is multiplied into its height here.
        AcDbMText measure;
        measure.setDatabaseDefaults();
        measure.setTextHeight(m * m_dTextHeight * m_dScale);
        measure.setContents(text);
        h = measure.actualHeight();
    }
    return h;
}

// The offset is a distance where the annotation is drawn: the part's size, read in the part's own units, is
// taken to the drawing's units before the view's scale makes it a paper distance, and the text height is
// already one. The size the part's sizes must exceed to count is one inch, the unit of the size 1 the rule
// starts from, whatever the part's units. A part of either unit system thus gets the same offset for the
// same size (scaling the text height by the part's units instead would put millimetre parts' balloons far
// off an inch sheet and inch parts' balloons onto their parts in a millimetre drawing; starting from 1 of
// the part's units would double a small millimetre part's size where the same part in inches stays at 1).
double SpoolTable::leaderOffset(int annotationType, const CString& text, const TKVREntity* part,
                                UnitSystem unitSystem) const
{
    double k = m_pView != nullptr ? m_pView->ScaleFactor() : 1.0;
    double least = 1.0;
    if (part != nullptr)
    {
        // For a millimetre part in an inch drawing at view factor 0.5, k becomes 0.5 / 25.4, about
        // 0.0197, and least becomes 25.4. A size of 50.8 then gives 50.8 * k = 1, the same as an
        // inch part of size 2 at 0.5. Without a part there are no units to convert from, and both
        // values stay as they are.
        const auto partUnits = static_cast<UnitSystem>(part->GetUnitSystem());
        TKVRDrawingSettings::ConvertDistance(k, partUnits, unitSystem);
        TKVRDrawingSettings::ConvertDistance(least, TKVRDrawingSettings::kInches, partUnits);
    }
    return CADUtils::calculateLeaderOffset(part, k, annotationTextHeight(annotationType, text),
                                           annotationType, least);
}

// Arrow point and frame are in view space, but the side of the part is chosen in world space,
// where SpoolCenter lies. The choice reaches the sheet through the sign of v. In a plan view the
// two agree, because both w and the frame's Y are the part's direction turned 90 degrees
// counter-clockwise.
bool SpoolTable::getSpoolTagAttachmentParameters(const TKVREntity* part, UnitSystem unitSystem,
                                                 const CString& itemNumber, AcGePoint3d& arrowPoint,
                                                 AcGePoint3d& textPoint, double& rotation,
                                                 AcGeVector3d& normal, AcGeVector3d& direction)
{
    AcGeMatrix3d frame;
    getViewSpaceECS(part, frame);
    if (!attachmentFrame(frame, arrowPoint, rotation, normal, direction))
        return false;
    double v = leaderOffset(kSpoolTagAnnotationType, itemNumber, part, unitSystem);

    AcGePoint3d c;
    AcGeVector3d partDirection;
    getEntityCenterAndDirectionInWorldSpace(part, c, partDirection);
    AcGeVector3d w = partDirection.rotateBy(AcGe::kHalfPi, AcGeVector3d::kZAxis);
    // Between two connections the balloon goes out of the bend: along the sum of the two ends' out vectors.
    CStringArray names;
    part->GetConnectorNames(names);
    EntitySystem* graph = EntitySystem::GetEntitySystem(nullptr);
    Connection first;
    Connection second;
    if (names.GetSize() > 1 && graph != nullptr && graph->GetConnection(part->objectId(), names[0], first) &&
        graph->GetConnection(part->objectId(), names[1], second))
    {
        // A connection stores both ends in no order relative to this part, so the part's id
        // decides which out vector is its own.
        const auto ownOut = [&part](const Connection& connection)
        { return connection.m_entityId1 == part->objectId() ? connection.m_vecOut1 : connection.m_vecOut2; };
        const AcGeVector3d sum = ownOut(first) + ownOut(second);
        // A straight pipe's ends cancel, (1, 0, 0) + (-1, 0, 0), and the perpendicular found above
        // is kept. An elbow with (1, 0, 0) and (0, 1, 0) gives about (0.71, 0.71, 0).
        if (!sum.isZeroLength())
            w = sum.normal();
    }
    w = NormalOrXAxis(w) * v;
    // Keeps the side farther from the spool's centre. With the centre at x = 0, c at x = 10 and w
    // = (-2, 0, 0), the distances are 8 and 12, so w becomes (2, 0, 0) and v becomes -2. Both must
    // flip together: the spool drawing uses w, the other targets use v. On a tie nothing flips.
    if ((c + w).distanceTo(SpoolCenter) < (c - w).distanceTo(SpoolCenter))
    {
        w = -w;
        v = -v;
    }
    // On a spool drawing the text point is the world offset point taken to the sheet and flattened
    // to z = 0, and the text is level. The rotation and direction from attachmentFrame are
    // therefore replaced, while its normal and arrow point stay.
    if (m_eTarget == Dorvantix::Spool::kSpoolDrawing)
    {
        const AcGeMatrix3d toView =
            m_pView != nullptr ? m_pView->ModelSpaceToViewSpaceTransform() : AcGeMatrix3d::kIdentity;
        textPoint = toView * (c + w);
        textPoint.z = 0.0;
        rotation = 0.0;
        direction = AcGeVector3d::kXAxis;
        return true;
    }
    textPoint = FramePoint(frame, v);
    return true;
}

bool SpoolTable::getPipingGapTagAttachmentParameters(const Connector* connector, UnitSystem unitSystem,
                                                     const CString& text, AcGePoint3d& arrowPoint,
                                                     AcGePoint3d& textPoint, double& rotation,
                                                     AcGeVector3d& normal, AcGeVector3d& direction)
{
    AcGeMatrix3d frame;
    getViewSpaceECS(connector, frame);
    if (!attachmentFrame(frame, arrowPoint, rotation, normal, direction))
        return false;
    const double v = leaderOffset(kPipeGapTagAnnotationType, text, connector->m_pEntity, unitSystem);
    // Tags of odd and even gaps stand on opposite sides of the pipe, so neighbouring tags do not meet.
    const bool odd = std::wcstol(text.GetString(), nullptr, 10) % 2 != 0;
    textPoint = FramePoint(frame, odd ? -v : v);
    return true;
}

TKVRMLeader* SpoolTable::appendAnnotation(TKVRMLeader::AnnotationType type, const CString& layerKey,
                                          const CString& equation, const CString& contents,
                                          const AcGePoint3d& arrowPoint, const AcGePoint3d& textPoint,
                                          double rotation, AcDbMText::AttachmentPoint attachment,
                                          const AcGeVector3d* normal, const AcGeVector3d* direction,
                                          bool verticalLeader, bool doglegOffset, const TKVREntity* part,
                                          AcDbObjectId& id) const
{
    // Cleared first so that each failing return leaves a null id, which the createLeader overloads
    // hand on to their callers.
    id = AcDbObjectId::kNull;
    const bool modelSpace = m_pView == nullptr || m_pView->InsertInModelSpace();
    // Model space is drawn at the view's scale, so the text height is multiplied by its factor; on
    // the sheet it is used as is. This must stay in step with annotationTextHeight, or the text
    // offset would be computed for another size.
    const double textHeight =
        m_dTextHeight * (m_pView != nullptr && modelSpace ? m_pView->ScaleFactor() : 1.0);
    TKVRMLeader* leader = TKVRMLeader::CreateMLeader(
        type, layerKey, equation, contents, textPoint, rotation, textHeight, m_dScale, attachment,
        &arrowPoint, normal, direction, verticalLeader, true, kPrecisionIndex, doglegOffset, nullptr);
    if (leader == nullptr)
        return nullptr;
    leader->SetTKVREntityMaterialID(ParameterText(part, L"Material"));
    ICallbackARX* callback = CADUtils::getCallbackARX();
    AcDbObjectId layoutId = m_pView != nullptr ? m_pView->GetLayoutId() : AcDbObjectId::kNull;
    const CString library = part != nullptr ? part->m_strLibrary : CString();
    if (callback != nullptr)
        id = callback->AddEntityToSpace(leader, modelSpace ? L"*Model_Space" : L"*Paper_Space", layerKey,
                                        ParameterText(part, L"System"), ParameterText(part, L"Standard"),
                                        library, false, &layoutId);
    if (!id.isNull())
        return leader;
    // An annotation without an object id never entered a database and still belongs to this
    // method. One that has an id is owned by its database and must not be deleted here.
    if (leader->objectId().isNull())
        delete leader;
    return nullptr;
}

// For an existing 2D view the link is kept in the view entity, as a pair of part and balloon, and
// the balloon stores the view's id. For the other targets the balloon becomes a persistent reactor
// of the part, so that it is notified of the part's changes, and stores the part's id.
AcDbObjectId SpoolTable::createLeader(TKVREntity* part, const CString& layerKey, const CString& equation,
                                      const CString& contents, const AcGePoint3d& arrowPoint,
                                      const AcGePoint3d& textPoint, double rotation,
                                      AcDbMText::AttachmentPoint attachment, const AcGeVector3d* normal,
                                      const AcGeVector3d* direction)
{
    const bool spoolDrawing = m_eTarget == Dorvantix::Spool::kSpoolDrawing;
    AcDbObjectId id;
    TKVRMLeader* leader =
        appendAnnotation(TKVRMLeader::kSpool, layerKey, equation, contents, arrowPoint, textPoint, rotation,
                         attachment, normal, direction, !spoolDrawing, spoolDrawing, part, id);
    if (leader == nullptr)
        return id;

    if (m_eTarget == Dorvantix::Spool::kExisting2dView)
    {
        if (TKVRHLRView* entity = openHLRViewEntity(AcDb::kForWrite))
        {
            entity->addSpoolTagId(part->objectId(), id);
            leader->SetTKVRHLRViewObjId(entity->objectId());
            closeHLRViewEntity(entity);
        }
    }
    else
    {
        // The part may arrive open for read or for write. Only an upgrade made here is undone
        // below, so a part the caller had open for write stays that way. If the upgrade fails, the
        // reactor is skipped but the balloon still records its part.
        const bool upgraded = !part->isWriteEnabled() && part->upgradeOpen() == Acad::eOk;
        if (part->isWriteEnabled())
            part->addPersistentReactor(id);
        leader->SetTKVREntityObjId(part->objectId());
        if (upgraded)
            part->downgradeOpen();
    }
    // appendAnnotation returned the annotation open for write; it has to be closed once the links
    // are set, and callers go on with the id alone.
    leader->close();
    return id;
}

AcDbObjectId SpoolTable::createLeader(const Connector* connector, const CString& layerKey,
                                      const CString& contents, const AcGePoint3d& arrowPoint,
                                      const AcGePoint3d& textPoint, double rotation,
                                      AcDbMText::AttachmentPoint attachment, const AcGeVector3d* normal,
                                      const AcGeVector3d* direction)
{
    const TKVREntity* part = connector->m_pEntity;
    AcDbObjectId id;
    TKVRMLeader* leader =
        appendAnnotation(TKVRMLeader::kPipeGap, layerKey, CString(), contents, arrowPoint, textPoint,
                         rotation, attachment, normal, direction, true, false, part, id);
    if (leader == nullptr)
        return id;

    const AcDbObjectId partId = part != nullptr ? part->objectId() : AcDbObjectId::kNull;
    Connection connection;
    EntitySystem* graph = EntitySystem::GetEntitySystem(nullptr);
    const bool found = graph != nullptr && !partId.isNull() &&
                       graph->GetConnection(partId, connector->m_strName, connection);
    // When the graph has no such connection, the connector's own part stands as the first end and
    // the second stays null, so the tag is still linked to one part.
    const AcDbObjectId end1 = found ? connection.m_entityId1 : partId;
    const AcDbObjectId end2 = found ? connection.m_entityId2 : AcDbObjectId::kNull;
    if (m_eTarget == Dorvantix::Spool::kExisting2dView)
    {
        if (TKVRHLRView* entity = openHLRViewEntity(AcDb::kForWrite))
        {
            Dorvantix::Spool::ConnectionTag tag(connection);
            tag.SetTagId(id);
            entity->addTKVREntityId2ConnectionTagMap(end1, tag);
            leader->SetTKVRHLRViewObjId(entity->objectId());
            closeHLRViewEntity(entity);
        }
    }
    else if (!partId.isNull())
    {
        // The operation's own transaction already holds the parts; a transaction of their own is started
        // only when there is none.
        AcDbTransactionManager* manager = acdbTransactionManager;
        AcTransaction* transaction = manager != nullptr ? manager->topTransaction() : nullptr;
        const bool ownTransaction = transaction == nullptr && manager != nullptr;
        if (ownTransaction)
            transaction = manager->startTransaction();
        for (const AcDbObjectId& end : {end1, end2})
        {
            AcDbObject* object = nullptr;
            if (end.isNull() || transaction == nullptr ||
                transaction->getObject(object, end, AcDb::kForWrite) != Acad::eOk)
                continue;
            // Both ends can be the same part, and the test keeps the tag from being added twice to
            // it. Objects got through the transaction are released when it ends, so nothing is
            // closed in this loop.
            if (!object->hasPersistentReactor(id))
                object->addPersistentReactor(id);
            leader->SetTKVREntityObjId(end);
        }
        // Ends only a transaction started above; ending the caller's would commit its work early.
        if (ownTransaction)
            manager->endTransaction();
    }
    leader->close();
    return id;
}

// Gives the middle of the box around all parts, not the average of their centres: parts spanning 0
// to 2 and 2 to 10 along X give 5, where the average would be 3.5. Parts that cannot be opened or
// have no extents are left out. The origin is returned when nothing could be measured, so callers
// cannot tell that from a spool centred there.
AcGePoint3d SpoolTable::FindCenterOfSpool(AcDbDatabase* database, AcTransaction* transaction)
{
    if (database == nullptr || transaction == nullptr || m_pSpool == nullptr)
        return AcGePoint3d::kOrigin;
    AcDbExtents all;
    // Extents to which nothing was added hold inverted limits rather than a box, so this flag
    // records whether there is one to take the middle of.
    bool any = false;
    for (const SpoolItem& item : m_pSpool->GetSpoolItems())
        for (const ItemID2ObjectIdMap& entry : item.m_parts)
        {
            AcDbObject* object = nullptr;
            if (transaction->getObject(object, entry.m_partId, AcDb::kForRead) != Acad::eOk)
                continue;
            const AcDbEntity* entity = AcDbEntity::cast(object);
            AcDbExtents extents;
            if (entity == nullptr || entity->getGeomExtents(extents) != Acad::eOk)
                continue;
            all.addExt(extents);
            any = true;
        }
    if (!any)
        return AcGePoint3d::kOrigin;
    return all.minPoint() + (all.maxPoint() - all.minPoint()) / 2.0;
}

// For callers without a transaction: it starts one on the working database just for reading the
// parts and ends it before returning.
AcGePoint3d SpoolTable::FindCenterOfSpool()
{
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    AcDbTransactionManager* manager = acdbTransactionManager;
    if (database == nullptr || manager == nullptr)
        return AcGePoint3d::kOrigin;
    AcTransaction* transaction = manager->startTransaction();
    const AcGePoint3d center = FindCenterOfSpool(database, transaction);
    manager->endTransaction();
    return center;
}

// Finds the connector by position, within the geometry library's default tolerance. Both locations
// are compared because the part can be at either end of the connection, and across a gap the two
// differ. The first match wins; the pointer comes from the part's own list, so the caller must not
// delete it.
Connector* SpoolTable::getConnector(const Connection* connection, const TKVREntity* part)
{
    if (connection == nullptr || part == nullptr)
        return nullptr;
    for (Connector* connector : part->Connectors())
    {
        if (connector == nullptr)
            continue;
        const AcGePoint3d location = connector->WcsLocation(false);
        if (location.isEqualTo(connection->m_ptLocation1) || location.isEqualTo(connection->m_ptLocation2))
            return connector;
    }
    return nullptr;
}
