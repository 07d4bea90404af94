// TKVRMLeader's frames about its text (tag boxes, rectangle, oval, up/down arrow, item-number balloons), the
// landing gap that ends the leader on the frame, and the frame's share of extents and snaps. Frames are
// recomputed from the text's actual size at every draw; only the text coordinate system is kept.
#include "annotation/TKVRMLeader.h"

#include "annotation/AnnotationFrame.h"
#include "db/AcDbEllipse.h"
#include "document/DocData.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "settings/MaterialDetails.h"
#include "settings/TKVRDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
const double kTan60 = std::tan(kPi / 3.0);

// Balloon proportions.
constexpr double kRectangleHalf = 0.75;
constexpr double kDiamondSize = 1.7;
constexpr double kTriangleSize = 2.3;
constexpr double kHexagonSize = 0.8;
constexpr double kHexagonRise = 1.1;

const wchar_t* const kUninitializedMaterial = L"Uninitialized";

// Item-number balloon shapes (the material record's balloon shape).
enum BalloonShape : int
{
    kNoRecord = 0,
    kCircleLarge = 1,
    kCircleHeight = 2,
    kDiamondText = 3,
    kDiamondHeight = 4,
    kOvalText = 5,
    kOvalHeight = 6,
    kRectangleText = 7,
    kRectangleHeight = 8,
    kSquareLarge = 9,
    kSquareHeight = 10,
    kTriangleText = 11,
    kTriangleHeight = 12,
    kHexagonText = 13,
    kHexagonHeight = 14,
    kPlainOval = -1,
};

bool HasPositiveSize(const AcDbMText* text, double& w, double& h)
{
    if (text == nullptr)
        return false;
    w = text->actualWidth();
    h = text->actualHeight();
    return w > 0.0 && h > 0.0;
}

// The size pair (A, B) of a balloon shape for a text w by h (m = max(w, h)).
void BalloonSize(int shape, double w, double h, double& a, double& b)
{
    const double m = std::max(w, h);
    a = w;
    b = h;
    switch (shape)
    {
    case kDiamondHeight:
    case kTriangleHeight:
    case kHexagonHeight:
    case kSquareHeight:
        a = h;
        break;
    case kOvalHeight:
    case kRectangleHeight:
        a = 2.0 * h;
        break;
    case kSquareLarge:
        a = m;
        b = m;
        break;
    default:
        break;
    }
}
} // namespace

// --- balloon outlines -------------------------------------------------------------------------------------

void TKVRMLeader::GetRectangleBalloonVertices(double a, double b, const AcGePoint3d& center,
                                              const AcGeVector3d& u, const AcGeVector3d& v,
                                              AcGePoint3dArray& points)
{
    points.setLogicalLength(0);
    const AcGePoint3d first = center - u * (kRectangleHalf * a) - v * (kRectangleHalf * b);
    points.append(first);
    points.append(first + u * (2.0 * kRectangleHalf * a));
    points.append(points.last() + v * (2.0 * kRectangleHalf * b));
    points.append(center - u * (kRectangleHalf * a) + v * (kRectangleHalf * b));
    points.append(first);
}

void TKVRMLeader::GetDiamondBalloonVertices(double a, double b, const AcGePoint3d& center,
                                            const AcGeVector3d& u, const AcGeVector3d& v,
                                            AcGePoint3dArray& points)
{
    points.setLogicalLength(0);
    const double d = kDiamondSize * std::max(a, b);
    points.append(center - u * (d / 2.0));
    points.append(center + v * (d / 2.0));
    points.append(center + u * (d / 2.0));
    points.append(center - v * (d / 2.0));
    points.append(points.first());
}

void TKVRMLeader::GetTriangleBalloonVertices(double a, double b, const AcGePoint3d& center,
                                             const AcGeVector3d& u, const AcGeVector3d& v,
                                             AcGePoint3dArray& points)
{
    points.setLogicalLength(0);
    const double t = kTriangleSize * std::max(a, b);
    const double k = t / kTan60;
    points.append(center + v * (t / 2.0));
    points.append(center + u * k - v * (t / 2.0));
    points.append(center - u * k - v * (t / 2.0));
    points.append(points.first());
}

void TKVRMLeader::GetHexagonBalloonVertices(double a, double b, const AcGePoint3d& center,
                                            const AcGeVector3d& u, const AcGeVector3d& v,
                                            AcGePoint3dArray& points)
{
    points.setLogicalLength(0);
    const double s = kHexagonSize * std::max(a, b);
    const double rise = kHexagonRise * b;
    points.append(center + u * s);
    points.append(center + u * (s / 2.0) + v * rise);
    points.append(center - u * (s / 2.0) + v * rise);
    points.append(center - u * s);
    points.append(center - u * (s / 2.0) - v * rise);
    points.append(center + u * (s / 2.0) - v * rise);
    points.append(points.first());
}

#define DVX_BALLOON_OUTLINE(NAME)                                                                            \
    Adesk::Boolean TKVRMLeader::Draw##NAME##Balloon(AcGiWorldDraw* worldDraw, double a, double b,            \
                                                    const AcGePoint3d& center, const AcGeVector3d& u,        \
                                                    const AcGeVector3d& v)                                   \
    {                                                                                                        \
        AcGePoint3dArray points;                                                                             \
        Get##NAME##BalloonVertices(a, b, center, u, v, points);                                              \
        return DrawOutline(worldDraw, points);                                                               \
    }                                                                                                        \
    void TKVRMLeader::Get##NAME##BalloonExtents(AcDbExtents& extents, double a, double b,                    \
                                                const AcGePoint3d& center, const AcGeVector3d& u,            \
                                                const AcGeVector3d& v)                                       \
    {                                                                                                        \
        AcGePoint3dArray points;                                                                             \
        Get##NAME##BalloonVertices(a, b, center, u, v, points);                                              \
        for (const AcGePoint3d& point : points)                                                              \
            extents.addPoint(point);                                                                         \
    }

DVX_BALLOON_OUTLINE(Rectangle)
DVX_BALLOON_OUTLINE(Diamond)
DVX_BALLOON_OUTLINE(Triangle)
DVX_BALLOON_OUTLINE(Hexagon)
#undef DVX_BALLOON_OUTLINE

bool TKVRMLeader::GetOvalBalloonEllipse(AcDbEllipse& ellipse, double a, double b, const AcGePoint3d& center,
                                        const AcGeVector3d& u, const AcGeVector3d& normal)
{
    return AnnotationFrame::OvalEllipse(ellipse, a, b, center, u, normal);
}

Adesk::Boolean TKVRMLeader::DrawOvalBalloon(AcGiWorldDraw* worldDraw, double a, double b,
                                            const AcGePoint3d& center, const AcGeVector3d& u,
                                            const AcGeVector3d& normal)
{
    AcDbEllipse ellipse;
    if (!GetOvalBalloonEllipse(ellipse, a, b, center, u, normal))
        return Adesk::kFalse;
    return worldDraw->geometry().draw(&ellipse);
}

void TKVRMLeader::GetOvalBalloonExtents(AcDbExtents& extents, double a, double b, const AcGePoint3d& center,
                                        const AcGeVector3d& u, const AcGeVector3d& normal)
{
    AcDbEllipse ellipse;
    AcDbExtents oval;
    if (GetOvalBalloonEllipse(ellipse, a, b, center, u, normal) && ellipse.getGeomExtents(oval) == Acad::eOk)
        extents.addExt(oval);
}

// --- text coordinate system -------------------------------------------------------------------------------

void TKVRMLeader::CalculateMTextCoordSys(AcGiWorldDraw* /*worldDraw*/)
{
    m_ptMTextCenter = AcGePoint3d::kOrigin;
    m_vecMTextXAxis = AcGeVector3d::kXAxis;
    m_vecMTextYAxis = AcGeVector3d::kYAxis;
    m_vecMTextNormal = AcGeVector3d::kZAxis;
    const std::unique_ptr<AcDbMText> text(mtext());
    double w = 0.0;
    double h = 0.0;
    // The stand-in's text measures the same with or without a draw context.
    if (!HasPositiveSize(text.get(), w, h))
        return;
    AcGePoint3dArray corners;
    text->getBoundingPoints(corners);
    m_ptMTextCenter = corners[0] + (corners[1] - corners[0]) / 2.0;
    m_vecMTextXAxis = text->direction().normal();
    m_vecMTextYAxis = m_vecMTextXAxis.perpVector().normal();
    m_vecMTextNormal = m_vecMTextXAxis.crossProduct(m_vecMTextYAxis).normal();
    const AcGeVector3d leaderNormal = normal().normal();
    if (!leaderNormal.isEqualTo(m_vecMTextNormal))
    {
        m_vecMTextNormal = leaderNormal;
        m_vecMTextYAxis = m_vecMTextNormal.crossProduct(m_vecMTextXAxis);
    }
    m_ptMTextCenter -= m_vecMTextYAxis * (h / 2.0);
}

// --- frames -----------------------------------------------------------------------------------------------

bool TKVRMLeader::IsFrameSuppressedByLayerKey() const
{
    return m_strLayerKey == L"HangerIDTag" || m_strLayerKey == L"SurveyIDTag";
}

int TKVRMLeader::ItemNumberBalloonShape() const
{
    if (m_strTKVREntityMaterialID.IsEmpty() || m_strTKVREntityMaterialID == kUninitializedMaterial)
        return kPlainOval;
    TKVRDrawingSettings* settings = DocData::GetDocData()->GetDrawingSettings(false);
    const MaterialDetails* material =
        settings != nullptr ? settings->GetMaterialDetails(m_strTKVREntityMaterialID, false) : nullptr;
    if (material == nullptr)
        return kNoRecord;
    // A record whose shape is 0 chooses no balloon, as any unknown number does.
    return material->m_iType == kNoRecord ? -2 : material->m_iType;
}

bool TKVRMLeader::UpDownArrowEnds(const CString& contents, double w, double h, bool applyRotation,
                                  AcGePoint3d& tip, AcGePoint3d& tail) const
{
    if (contents.IsEmpty() || contents.Left(2) == L"TF" || contents.Left(2) == L"BF")
        return false;
    const AcGeVector3d across = m_bFlipped ? -m_vecMTextXAxis : m_vecMTextXAxis;
    const AcGeVector3d down = m_vecMTextYAxis * h;
    const double e = w / 2.0 + h;
    bool pointsBack = false;
    if (applyRotation)
    {
        const double alpha = across.angleOnPlane(AcGePlane(m_ptMTextCenter, m_vecMTextNormal));
        double rho = m_dAsInsertedMTextRotation;
        if (m_bFlipped)
        {
            rho -= kPi;
            if (rho < 0.0)
                rho += kTwoPi;
        }
        double delta = alpha - rho;
        if (delta > kPi)
            delta -= kTwoPi;
        else if (delta < -kPi)
            delta += kTwoPi;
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

bool TKVRMLeader::DrawFrame(AcGiWorldDraw* worldDraw, double w, double h, Adesk::Boolean& result) const
{
    const AnnotationFrame frame{m_ptMTextCenter, m_vecMTextXAxis, m_vecMTextYAxis, m_vecMTextNormal};
    const std::unique_ptr<AcDbMText> text(mtext());
    const AcString contents = text != nullptr ? text->contentsRTF() : AcString();
    switch (m_eAnnotationType)
    {
    case kAirDeviceTag:
        frame.DrawCutCornerBox(worldDraw, w, h);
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
            DrawArrowLine(worldDraw, tip, tail, h);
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

    const int shape = ItemNumberBalloonShape();
    const AcGeVector3d& u = m_vecMTextXAxis;
    const AcGeVector3d& v = m_vecMTextYAxis;
    double a = w;
    double b = h;
    BalloonSize(shape, w, h, a, b);
    switch (shape)
    {
    case kPlainOval:
    case kOvalText:
    case kOvalHeight:
        result = DrawOvalBalloon(worldDraw, a, b, m_ptMTextCenter, u, m_vecMTextNormal);
        return true;
    case kCircleLarge:
    case kCircleHeight:
    {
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
        // No record, or a shape number that names no balloon: nothing is drawn.
        return false;
    }
}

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
        const int shape = ItemNumberBalloonShape();
        double a = w;
        double b = h;
        BalloonSize(shape, w, h, a, b);
        const AcGeVector3d& u = m_vecMTextXAxis;
        const AcGeVector3d& v = m_vecMTextYAxis;
        switch (shape)
        {
        case kPlainOval:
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
    CalculateMTextCoordSys(worldDraw);
    Adesk::Boolean frameResult = Adesk::kTrue;
    if (DrawFrame(worldDraw, w, h, frameResult))
        return frameResult;
    return result;
}

Acad::ErrorStatus TKVRMLeader::subGetGeomExtents(AcDbExtents& extents) const
{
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
    if (osnapMode == AcDb::kOsModeCen)
        snapPoints.append(m_ptMTextCenter);
    return AcDbMLeader::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                          snapPoints, geomIds);
}

// --- landing gap ------------------------------------------------------------------------------------------

double TKVRMLeader::GetLandingGap(double width, double height, bool& apply) const
{
    const double w = width;
    const double h = height;
    const double m = std::max(w, h);
    double k = 1.0;
    if (m_eAnnotationType != kSpool && m_eAnnotationType != kPipeGap)
    {
        const TKVRDrawingSettings* settings = DocData::GetDocData()->GetDrawingSettings(false);
        k = Scale(m_eAnnotationType, settings != nullptr ? settings->DrawingScale() : 1.0);
    }
    if (k == 0.0)
        k = 1.0;
    // h / w > 1, also for a text of no width.
    const auto spoolGap = [&]() { return (h > w ? h - w / 2.0 : w / 2.0) / k; };
    apply = true;
    switch (m_eAnnotationType)
    {
    case kAirDeviceTag:
    case kRoomTag:
        return 0.125 * w / k;
    case kID:
        if (IsFrameSuppressedByLayerKey())
        {
            apply = false;
            return 0.0;
        }
        return 0.25 * w / k;
    case kSpool:
        return spoolGap();
    case kPipeGap:
        return 0.25 * w / k;
    case kItemNumber:
        break;
    default:
        apply = false;
        return 0.0;
    }
    switch (ItemNumberBalloonShape())
    {
    case kPlainOval:
    case kOvalText:
        return spoolGap();
    case kNoRecord:
        return 0.0;
    case kCircleLarge:
        return (2.0 * m - w) * 0.5 / k;
    case kDiamondText:
        return (kDiamondSize * m - w) * 0.5 / k;
    case kRectangleText:
        return 0.25 * w / k;
    case kSquareLarge:
        return (1.5 * m - w) * 0.5 / k;
    case kTriangleText:
        return (kTriangleSize * m / kTan60 - w) * 0.5 / k;
    case kHexagonText:
        return kHexagonSize * m / k;
    default:
        apply = false;
        return 0.0;
    }
}
