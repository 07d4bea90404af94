// TKVRMLeader's frames about its text (tag boxes, rectangle, oval, up/down arrow, item-number balloons) and
// the frame's share of extents and snaps. Frames are recomputed from the text's actual size at every draw;
// only the text coordinate system is kept.
#include "annotation/TKVRMLeader.h"

#include "annotation/AnnotationFrame.h"
#include "db/AcDbEllipse.h"
#include "document/DocData.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "settings/TKVRDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Draws the shape round a leader's text and adds the same kind of shape to the extents. Both entry
// points, subWorldDraw and subGetGeomExtents, run the host leader first, stop when the text has no
// positive size, and refresh the cached centre and axes through CalculateMTextCoordSys. Only then
// do DrawFrame and AddFrameExtents choose a shape by annotation type, because both read those
// cached members. Their switches run in parallel, so a type or balloon shape added to one needs
// its case in the other.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// A null text leaves w and h as the caller set them. Otherwise both are written even when the
// result is false, so callers use them only after a true result.
bool HasPositiveSize(const AcDbMText* text, double& w, double& h)
{
    if (text == nullptr)
        return false;
    w = text->actualWidth();
    h = text->actualHeight();
    return w > 0.0 && h > 0.0;
}
} // namespace

// --- text coordinate system -------------------------------------------------------------------------------

void TKVRMLeader::CalculateMTextCoordSys(AcGiWorldDraw* /*worldDraw*/)
{
    // Overwrites the four cached members in one go, so the centre and the axes belong to the same
    // state of the text.
    ComputeMTextCoordSys(m_ptMTextCenter, m_vecMTextXAxis, m_vecMTextYAxis, m_vecMTextNormal);
}

void TKVRMLeader::ComputeMTextCoordSys(AcGePoint3d& center, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                       AcGeVector3d& normalAxis) const
{
    // World axes at the origin are the answer for a null or empty text, so the outputs are defined
    // on the early return too.
    center = AcGePoint3d::kOrigin;
    xAxis = AcGeVector3d::kXAxis;
    yAxis = AcGeVector3d::kYAxis;
    normalAxis = AcGeVector3d::kZAxis;
    // mtext() hands out a copy that the caller owns; the unique_ptr frees it on each return.
    const std::unique_ptr<AcDbMText> text(mtext());
    double w = 0.0;
    double h = 0.0;
    // The stand-in's text measures the same with or without a draw context.
    if (!HasPositiveSize(text.get(), w, h))
        return;
    AcGePoint3dArray corners;
    text->getBoundingPoints(corners);
    // Starts from the middle of the edge between the first two corners, which the last line treats
    // as the top edge. With corners (0,4) and (10,4) and h = 4 this gives (5,4), and the shift at
    // the end gives (5,2).
    center = corners[0] + (corners[1] - corners[0]) / 2.0;
    xAxis = text->direction().normal();
    // perpVector picks some perpendicular of the direction, not necessarily the text's up side.
    // The test against the leader's normal below settles which one is kept.
    yAxis = xAxis.perpVector().normal();
    normalAxis = xAxis.crossProduct(yAxis).normal();
    const AcGeVector3d leaderNormal = normal().normal();
    if (!leaderNormal.isEqualTo(normalAxis))
    {
        // The leader's normal wins, and y is rebuilt from it so that the axes stay right-handed:
        // normal (0,0,1) and x (1,0,0) give y (0,1,0).
        normalAxis = leaderNormal;
        yAxis = normalAxis.crossProduct(xAxis);
    }
    // Has to come after the correction of yAxis; with an axis pointing the other way the centre
    // would move out of the text instead of into it.
    center -= yAxis * (h / 2.0);
}

// --- frames -----------------------------------------------------------------------------------------------

bool TKVRMLeader::IsFrameSuppressedByLayerKey() const
{
    return m_strLayerKey == L"HangerIDTag" || m_strLayerKey == L"SurveyIDTag";
}

// Finds the ends of the arrow line that runs one text height below the centre. It returns false
// and leaves tip and tail alone for empty contents and for contents that begin with TF or BF.
bool TKVRMLeader::UpDownArrowEnds(const CString& contents, double w, double h, bool applyRotation,
                                  AcGePoint3d& tip, AcGePoint3d& tail) const
{
    if (contents.IsEmpty() || contents.Left(2) == L"TF" || contents.Left(2) == L"BF")
        return false;
    const AcGeVector3d across = m_bFlipped ? -m_vecMTextXAxis : m_vecMTextXAxis;
    const AcGeVector3d down = m_vecMTextYAxis * h;
    // The tip reaches one text height past the text's edge, while the tail stops at the opposite
    // edge. With w = 10 and h = 2 the tip is 7 from the centre and the tail 5, a line of length
    // 12.
    const double e = w / 2.0 + h;
    bool pointsBack = false;
    if (applyRotation)
    {
        const double alpha = across.angleOnPlane(AcGePlane(m_ptMTextCenter, m_vecMTextNormal));
        double rho = m_dAsInsertedMTextRotation;
        if (m_bFlipped)
        {
            // A flipped text measures alpha along the reversed axis, half a turn away, so the
            // inserted rotation is turned by the same half turn. A rotation of 0 becomes -pi and
            // is wrapped to pi.
            rho -= kPi;
            if (rho < 0.0)
                rho += kTwoPi;
        }
        // Brings the difference into -pi..pi, so that angles on either side of zero count as
        // close. With alpha = 0.1 and rho = 6.2 the raw -6.1 becomes about 0.18.
        double delta = alpha - rho;
        if (delta > kPi)
            delta -= kTwoPi;
        else if (delta < -kPi)
            delta += kTwoPi;
        // Past a quarter turn from the inserted rotation the arrow is reversed; at exactly a
        // quarter turn it keeps its direction.
        pointsBack = std::fabs(delta) > kPi / 2.0;
    }
    if (pointsBack)
    {
        tip = m_ptMTextCenter - across * e - down;
        tail = m_ptMTextCenter + across * (w / 2.0) - down;
        return true;
    }
    tip = m_ptMTextCenter + across * e - down;
    tail = m_ptMTextCenter - across * (w / 2.0) - down;
    return true;
}

// Returns true when result holds a balloon's own draw result, which the caller then returns. False
// means the host's result stands, even where a tag box or an arrow has been drawn. The cached
// centre and axes must be current.
bool TKVRMLeader::DrawFrame(AcGiWorldDraw* worldDraw, double w, double h, Adesk::Boolean& result) const
{
    const AnnotationFrame frame{m_ptMTextCenter, m_vecMTextXAxis, m_vecMTextYAxis, m_vecMTextNormal};
    const std::unique_ptr<AcDbMText> text(mtext());
    const AcString contents = text != nullptr ? text->contentsRTF() : AcString();
    switch (m_eAnnotationType)
    {
    case kAirDeviceTag:
        frame.DrawCutCornerBox(worldDraw, w, h);
        // The row lines follow the paragraph breaks in the contents, so editing the text changes
        // the frame without any stored row count.
        frame.DrawRowLines(worldDraw, w, h, CountParagraphBreaks(contents.kwszPtr()));
        return false;
    case kRoomTag:
        frame.DrawRoundedBox(worldDraw, w, h);
        frame.DrawRowLines(worldDraw, w, h, CountParagraphBreaks(contents.kwszPtr()));
        return false;
    case kDropRise:
    case kTopBottom:
    {
        AcGePoint3d tip;
        AcGePoint3d tail;
        if (UpDownArrowEnds(CString(contents.kwszPtr()), w, h, true, tip, tail))
            DrawArrowLine(worldDraw, tip, tail, h, m_vecMTextNormal);
        return false;
    }
    case kID:
    case kPipeGap:
        if (IsFrameSuppressedByLayerKey())
            return false;
        result = DrawRectangleBalloon(worldDraw, w, h, m_ptMTextCenter, m_vecMTextXAxis, m_vecMTextYAxis);
        return true;
    case kSpool:
        result = DrawOvalBalloon(worldDraw, w, h, m_ptMTextCenter, m_vecMTextXAxis, m_vecMTextNormal);
        return true;
    case kItemNumber:
        break;
    default:
        return false;
    }

    int shape = 0;
    if (!ItemNumberBalloonShape(shape))
        return false;
    const AcGeVector3d& u = m_vecMTextXAxis;
    const AcGeVector3d& v = m_vecMTextYAxis;
    // a and b start as the text's size and pass through BalloonSize; the circle cases below work
    // from w and h instead.
    double a = w;
    double b = h;
    BalloonSize(shape, w, h, a, b);
    switch (shape)
    {
    case kOvalText:
    case kOvalHeight:
        result = DrawOvalBalloon(worldDraw, a, b, m_ptMTextCenter, u, m_vecMTextNormal);
        return true;
    case kCircleLarge:
    case kCircleHeight:
    {
        // One number serves as both sizes of the oval, which makes it a circle. For w = 10 and h =
        // 4, kCircleLarge uses 10 and kCircleHeight uses 4.
        const double radius = shape == kCircleLarge ? std::max(w, h) : h;
        result = DrawOvalBalloon(worldDraw, radius, radius, m_ptMTextCenter, u, m_vecMTextNormal);
        return true;
    }
    case kDiamondText:
    case kDiamondHeight:
        result = DrawDiamondBalloon(worldDraw, a, b, m_ptMTextCenter, u, v);
        return true;
    case kRectangleText:
    case kRectangleHeight:
    case kSquareLarge:
    case kSquareHeight:
        result = DrawRectangleBalloon(worldDraw, a, b, m_ptMTextCenter, u, v);
        return true;
    case kTriangleText:
    case kTriangleHeight:
        result = DrawTriangleBalloon(worldDraw, a, b, m_ptMTextCenter, u, v);
        return true;
    case kHexagonText:
    case kHexagonHeight:
        result = DrawHexagonBalloon(worldDraw, a, b, m_ptMTextCenter, u, v);
        return true;
    default:
        // A shape number that names no balloon: nothing is drawn.
        return false;
    }
}

// Tag boxes and arrows collect their points for the loop at the end; balloons hand extents to
// their own helpers and leave the list empty.
void TKVRMLeader::AddFrameExtents(AcDbExtents& extents, double w, double h) const
{
    const AnnotationFrame frame{m_ptMTextCenter, m_vecMTextXAxis, m_vecMTextYAxis, m_vecMTextNormal};
    AcGePoint3dArray points;
    switch (m_eAnnotationType)
    {
    case kAirDeviceTag:
        frame.CutCornerBoxVertices(w, h, points);
        points.removeLast(); // the closing repeat
        break;
    case kRoomTag:
        frame.BoxCorners(w, h, points);
        break;
    case kDropRise:
    case kTopBottom:
    {
        const std::unique_ptr<AcDbMText> text(mtext());
        AcGePoint3d tip;
        AcGePoint3d tail;
        if (text != nullptr &&
            UpDownArrowEnds(CString(text->contentsRTF().kwszPtr()), w, h, false, tip, tail))
        {
            points.append(tail);
            points.append(tip);
        }
        break;
    }
    case kID:
    case kPipeGap:
        GetRectangleBalloonExtents(extents, w, h, m_ptMTextCenter, m_vecMTextXAxis, m_vecMTextYAxis);
        break;
    case kSpool:
        GetOvalBalloonExtents(extents, w, h, m_ptMTextCenter, m_vecMTextXAxis, m_vecMTextNormal);
        break;
    case kItemNumber:
    {
        int shape = 0;
        if (!ItemNumberBalloonShape(shape))
            break;
        double a = w;
        double b = h;
        BalloonSize(shape, w, h, a, b);
        const AcGeVector3d& u = m_vecMTextXAxis;
        const AcGeVector3d& v = m_vecMTextYAxis;
        switch (shape)
        {
        case kOvalText:
        case kOvalHeight:
            GetOvalBalloonExtents(extents, a, b, m_ptMTextCenter, u, m_vecMTextNormal);
            break;
        case kCircleLarge:
        case kCircleHeight:
        {
            const double radius = shape == kCircleLarge ? std::max(w, h) : h;
            GetOvalBalloonExtents(extents, radius, radius, m_ptMTextCenter, u, m_vecMTextNormal);
            break;
        }
        case kDiamondText:
        case kDiamondHeight:
            GetDiamondBalloonExtents(extents, a, b, m_ptMTextCenter, u, v);
            break;
        case kRectangleText:
        case kRectangleHeight:
        case kSquareLarge:
        case kSquareHeight:
            GetRectangleBalloonExtents(extents, a, b, m_ptMTextCenter, u, v);
            break;
        case kTriangleText:
        case kTriangleHeight:
            GetTriangleBalloonExtents(extents, a, b, m_ptMTextCenter, u, v);
            break;
        case kHexagonText:
        case kHexagonHeight:
            GetHexagonBalloonExtents(extents, a, b, m_ptMTextCenter, u, v);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    // Adding points can only widen the extents, so the host leader's share is kept.
    for (const AcGePoint3d& point : points)
        extents.addPoint(point);
}

Adesk::Boolean TKVRMLeader::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    Adesk::Boolean result = AcDbMLeader::subWorldDraw(worldDraw);
    if (worldDraw == nullptr)
        return result;
    const std::unique_ptr<AcDbMText> text(mtext());
    double w = 0.0;
    double h = 0.0;
    if (!HasPositiveSize(text.get(), w, h))
        return result;
    // Must run before DrawFrame, which would otherwise place the frame by the centre and axes of
    // an earlier state of the text.
    CalculateMTextCoordSys(worldDraw);
    Adesk::Boolean frameResult = Adesk::kTrue;
    if (DrawFrame(worldDraw, w, h, frameResult))
        return frameResult;
    return result;
}

Acad::ErrorStatus TKVRMLeader::subGetGeomExtents(AcDbExtents& extents) const
{
    // The host's box goes in first, and a text without positive size adds nothing to it.
    AcDbMLeader::subGetGeomExtents(extents);
    const std::unique_ptr<AcDbMText> text(mtext());
    double w = 0.0;
    double h = 0.0;
    if (!HasPositiveSize(text.get(), w, h))
        return Acad::eOk;
    // The frame's coordinate system is a cache of the text's, refreshed by extents requests as by draws.
    const_cast<TKVRMLeader*>(this)->CalculateMTextCoordSys();
    AddFrameExtents(extents, w, h);
    return Acad::eOk;
}

Acad::ErrorStatus TKVRMLeader::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                 const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray& geomIds) const
{
    // Uses the centre as last calculated; this method does not refresh it. The host's snap points
    // follow in the same array.
    if (osnapMode == AcDb::kOsModeCen)
        snapPoints.append(m_ptMTextCenter);
    return AcDbMLeader::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                          snapPoints, geomIds);
}
