// TKVRMLeader::CreateMLeader: a new annotation built in its own plane (origin the arrow point) and moved
// into place, and the form that has the product's main application append it for a part.
#include "annotation/TKVRMLeader.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbMLeaderStyle.h"
#include "document/DocData.h"
#include "formula/Parameter.h"
#include "frame/ICallbackARX.h"
#include "part/TKVREntity.h"

#include <memory>

namespace
{
// Below this length the dogleg direction is taken as -X.
constexpr double kDoglegDirectionTolerance = 0.0001;
// The trailing argument of the product's append operation, as the part's own append passes it.
constexpr bool kAppendFlag = true;

// The point of the text box that lies on the text point, from its corners (top left, top right, bottom
// left, bottom right); the middle of the top edge for top centre and unknown values.
AcGePoint3d AttachmentAnchor(const AcGePoint3dArray& corners, int attachment)
{
    // The references follow the order in which the corners arrive, so the array must hold at least
    // four points.
    const AcGePoint3d& tl = corners[0];
    const AcGePoint3d& tr = corners[1];
    const AcGePoint3d& bl = corners[2];
    const AcGePoint3d& br = corners[3];
    auto mid = [](const AcGePoint3d& a, const AcGePoint3d& b) { return a + (b - a) / 2.0; };
    switch (attachment)
    {
    case AcDbMText::kTopLeft:
        return tl;
    case AcDbMText::kTopRight:
        return tr;
    case AcDbMText::kMiddleLeft:
        return mid(tl, bl);
    case AcDbMText::kMiddleCenter:
        // The middle of a diagonal is the centre of the box, also when the text is rotated.
        return mid(tl, br);
    case AcDbMText::kMiddleRight:
        return mid(tr, br);
    case AcDbMText::kBottomLeft:
        return bl;
    case AcDbMText::kBottomCenter:
        return mid(bl, br);
    case AcDbMText::kBottomRight:
        return br;
    default:
        return mid(tl, tr);
    }
}

CString ParameterValue(const TKVREntity* part, const wchar_t* name)
{
    // The part must not be null. A parameter the part lacks gives an empty string, the same as an
    // empty value.
    const Parameter* parameter = part->GetParameterNamed(name);
    return parameter != nullptr ? parameter->ValueAsString() : CString();
}

bool ContainsParagraphBreak(const CString& contents)
{
    // The doubled backslash is C++ escaping: the search is for the MText paragraph code, a
    // backslash and a capital P.
    return contents.Find(L"\\P") >= 0;
}
} // namespace

TKVRMLeader* TKVRMLeader::CreateMLeader(AnnotationType type, const CString& layerKey, const CString& equation,
                                        const CString& contents, const AcGePoint3d& textPoint,
                                        double rotation, double textHeight, double scale,
                                        AcDbMText::AttachmentPoint attachment, const AcGePoint3d* arrowPoint,
                                        const AcGeVector3d* normal, const AcGeVector3d* direction,
                                        bool verticalLeader, bool fixedSize, int precisionIndex,
                                        bool doglegOffset, const TKVREntity* part, Acad::ErrorStatus* status)
{
    // The annotation's plane: origin the arrow point, Z the normal, X the direction laid into the plane. A
    // direction with nothing across the normal gives no plane: nothing is built.
    const AcGePoint3d origin = arrowPoint != nullptr ? *arrowPoint : textPoint;
    // Made a unit vector because the projection of the direction below is only right for a unit
    // normal. A null or zero normal falls back to the world Z axis.
    const AcGeVector3d zAxis =
        normal != nullptr && !normal->isZeroLength() ? normal->normal() : AcGeVector3d::kZAxis;
    AcGeVector3d xAxis = zAxis.perpVector();
    if (direction != nullptr)
    {
        // Takes away the part of the direction that runs along the normal: (3, 0, 4) with normal
        // (0, 0, 1) leaves (3, 0, 0). The tests that follow refuse a direction that leaves
        // nothing, before anything is allocated.
        xAxis = *direction - zAxis * direction->dotProduct(zAxis);
        if (direction->isZeroLength() || direction->isParallelTo(zAxis) || xAxis.isZeroLength())
        {
            if (status != nullptr)
                *status = Acad::eInvalidInput;
            return nullptr;
        }
    }
    // The projection can be shorter or longer than 1; without this the plane's matrix would scale
    // the annotation.
    xAxis.normalize();
    if (status != nullptr)
        *status = Acad::eOk;

    auto* leader = new TKVRMLeader();
    // These fields are set first because GetLandingGap, called further down, depends on the
    // annotation type.
    leader->m_iPrecisionIndex = precisionIndex;
    leader->m_eAnnotationType = type;
    leader->m_strLayerKey = layerKey;
    leader->m_strEquation = equation;
    leader->m_dAsInsertedMTextRotation = rotation;
    leader->setDatabaseDefaults();

    AcDbObjectId styleId;
    if (GetMLeaderStyle(type, textHeight, scale, part, styleId) == Acad::eOk)
        leader->setMLeaderStyle(styleId);
    AcDbMLeaderStyle effective;
    // Holds the style with the leader's overrides as they are now; the fixed sizes set below do
    // not reach this copy.
    leader->getOverridedMLeaderStyle(effective);

    auto text = std::make_unique<AcDbMText>();
    if (fixedSize)
    {
        // The scale is worked into the height itself, so the leader's own scale is set to 1.0 and
        // does not apply it again: a text height of 2.5 at scale 50 gives 125 for all the sizes.
        const double height = textHeight * scale;
        text->setTextHeight(height);
        leader->setTextHeight(height);
        leader->setDoglegLength(height);
        leader->setLandingGap(height);
        leader->setArrowSize(height);
        leader->setScale(1.0);
    }
    else
    {
        // The height comes from the style in effect; the textHeight argument matters here only
        // through the style that GetMLeaderStyle picked.
        text->setTextHeight(effective.textHeight() * Scale(type, scale));
    }
    text->setContents(contents.GetString());
    text->setTextStyle(effective.textStyleId());
    text->setColor(effective.textColor());
    if ((type == kElevation || type == kElevationTop || type == kPointElevation) &&
        ContainsParagraphBreak(contents))
        text->setLineSpacingStyle(AcDb::kExactly);

    // Z cross X completes a right-handed system, and is of unit length because both axes are unit
    // vectors at right angles.
    const AcGeVector3d yAxis = zAxis.crossProduct(xAxis);
    AcGeMatrix3d planeToWorld;
    planeToWorld.setCoordSystem(origin, xAxis, yAxis, zAxis);
    const AcGeMatrix3d worldToPlane = planeToWorld.inverse();
    // The arrow lands on the plane's origin. Without an arrow point the origin is the text point,
    // so planeText is zero instead.
    AcGePoint3d planeArrow = origin;
    planeArrow.transformBy(worldToPlane);
    AcGePoint3d planeText = textPoint;
    planeText.transformBy(worldToPlane);

    // The angle is measured from the plane's X axis, since the whole leader is moved into place at
    // the end. It must be set before the text is handed over and its corners are measured.
    text->setRotation(rotation);
    leader->setMText(text.get());
    leader->setTextAlignmentType(AcDbMLeaderStyle::kCenterAlignment);

    AcGePoint3dArray corners;
    text->getBoundingPoints(corners);
    const AcGePoint3d reference = corners[0] + (corners[1] - corners[0]) / 2.0;
    // The way from the attachment point to the middle of the top edge. For an unrotated box 10 by
    // 4 attached at middle left it is (5, 2), so that the left middle falls on the text point.
    // Only the difference counts, not where the box lies.
    const AcGeVector3d offset = reference - AttachmentAnchor(corners, attachment);

    int lineIndex = 0;
    leader->addLeaderLine(planeArrow, lineIndex);
    // Without an arrow point the leader line still exists but is invisible, so the vertex calls
    // below have a line to work on.
    leader->setLeaderLineType(lineIndex, arrowPoint != nullptr ? AcDbMLeaderStyle::kStraightLeader
                                                               : AcDbMLeaderStyle::kInVisibleLeader);
    leader->setTextLocation(planeText + offset);

    // Replaces the initial "Uninitialized" and must come before GetLandingGap, which chooses an
    // item-number balloon by this material.
    leader->m_strTKVREntityMaterialID.Empty();
    if (part != nullptr)
    {
        if (const Parameter* material = part->GetParameterNamed(L"Material"); material != nullptr)
            leader->m_strTKVREntityMaterialID = material->ValueAsString();
    }

    // mtext() hands out a copy that the caller has to free, hence the unique_ptr.
    if (std::unique_ptr<AcDbMText> placed(leader->mtext()); placed != nullptr)
    {
        bool apply = false;
        const double gap = leader->GetLandingGap(placed->actualWidth(), placed->actualHeight(), apply);
        if (doglegOffset)
        {
            const double dogleg = effective.doglegLength();
            // Points from the arrow to the text's side of it. With a dogleg of 2 and a gap of 0.5,
            // a text at x = -10 moves 2.5 further left and one at x = 10 moves 3 further right; a
            // text level with the arrow goes left.
            AcGeVector3d along(planeText.x, 0.0, 0.0);
            double distance = dogleg + gap;
            if (along.length() < kDoglegDirectionTolerance)
                along = AcGeVector3d(-1.0, 0.0, 0.0);
            else if (along.x > 0.0)
                distance = dogleg + 2.0 * gap;
            leader->setTextLocation(leader->textLocation() + along.normal() * distance);
        }
        if (apply)
            leader->setLandingGap(gap);
    }

    if (verticalLeader && direction != nullptr)
    {
        AcGePoint3d first;
        AcGePoint3d last;
        leader->getFirstVertex(lineIndex, first);
        leader->getLastVertex(lineIndex, last);
        // Brings the last vertex to the first one's x, so that the line runs along the plane's Y
        // axis; a last vertex at x = -3 and a first at 0 give a shift of 3. The text takes the
        // same shift and keeps its place at the line's end.
        const AcGeVector3d shift(first.x - last.x, 0.0, 0.0);
        leader->setTextLocation(leader->textLocation() + shift);
        leader->setLastVertex(lineIndex, last + shift);
    }

    // Everything above works in plane coordinates, so this has to stay the last step.
    leader->transformBy(planeToWorld);
    return leader;
}

AcDbObjectId TKVRMLeader::CreateMLeader(TKVREntity* part, AnnotationType type, const CString& layerKey,
                                        const CString& equation, const CString& contents,
                                        const AcGePoint3d& textPoint, double rotation, double textHeight,
                                        double scale, AcDbMText::AttachmentPoint attachment,
                                        const AcGePoint3d* arrowPoint, const AcGeVector3d* normal,
                                        const AcGeVector3d* direction, bool verticalLeader, bool fixedSize,
                                        int precisionIndex)
{
    if (part == nullptr)
        return AcDbObjectId::kNull;
    // No status is passed, so a refused direction shows only as a null pointer. The leader belongs
    // to this function until it is appended.
    TKVRMLeader* leader =
        CreateMLeader(type, layerKey, equation, contents, textPoint, rotation, textHeight, scale, attachment,
                      arrowPoint, normal, direction, verticalLeader, fixedSize, precisionIndex, false, part);
    if (leader == nullptr)
        return AcDbObjectId::kNull;
    leader->SetTKVREntityObjId(part->objectId());

    const CString system = ParameterValue(part, L"System");
    const CString standard = ParameterValue(part, L"Standard");
    CString hostLibrary;
    AcDbObjectId hostId;
    // The host library stays empty when the part has no host or the host cannot be opened; neither
    // stops the annotation.
    if (DocData::GetDocData()->GetEntitySystem()->GetEntityForHanger(part, hostId))
    {
        TKVREntity* host = nullptr;
        if (acdbOpenObject(host, hostId, AcDb::kForRead) == Acad::eOk)
        {
            hostLibrary = host->m_strLibrary;
            host->close();
        }
    }

    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    const AcDbObjectId id =
        callback != nullptr
            ? callback->AddPartToModelSpace(leader, layerKey, system, standard, hostLibrary, kAppendFlag)
            : AcDbObjectId::kNull;
    if (id.isNull())
    {
        // Nothing was appended, so the leader is still owned here and must be freed.
        delete leader;
        return AcDbObjectId::kNull;
    }

    // Once appended, the leader is reached through its id and no longer through the pointer built
    // above.
    TKVRMLeader* appended = nullptr;
    if (acdbOpenObject(appended, id, AcDb::kForWrite) == Acad::eOk)
    {
        AcDbObjectId styleId;
        if (GetMLeaderStyle(type, textHeight, scale, part, styleId) == Acad::eOk)
            appended->setMLeaderStyle(styleId);
        appended->close();
    }

    // A part the caller already has open for write stays so: only an upgrade made here is undone.
    const Acad::ErrorStatus es = part->upgradeOpen();
    if (es == Acad::eOk || es == Acad::eWasOpenForWrite)
    {
        // As a persistent reactor the annotation is told when the part is modified or erased.
        // Adding it changes the part, which is why the part must be open for write.
        part->addPersistentReactor(id);
        if (es == Acad::eOk)
            part->downgradeOpen();
    }
    return id;
}
