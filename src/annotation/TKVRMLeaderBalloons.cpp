// TKVRMLeader's item-number balloons (outlines, ovals, the shape a part's material chooses) and the landing
// gap that ends the leader on the frame of its type.
#include "annotation/TKVRMLeader.h"

#include "annotation/AnnotationFrame.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEllipse.h"
#include "document/DocData.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "settings/MaterialDetails.h"
#include "settings/TKVRDrawingSettings.h"

#include <algorithm>
#include <cmath>

namespace
{
// Tangent of 60 degrees, about 1.732. A height divided by it gives half the base of an equilateral
// triangle, which both the triangle outline and its landing gap rely on.
const double kTan60 = std::tan(3.14159265358979323846 / 3.0);

// Balloon proportions.
constexpr double kRectangleHalf = 0.75;
// The full diagonal, not half of it, as a multiple of the larger size. The outline and the landing
// gap both use it, so the leader keeps ending on the diamond when it changes.
constexpr double kDiamondSize = 1.7;
constexpr double kTriangleSize = 2.3;
// Measured from the centre to a side vertex and taken from the larger size, while the rise below
// is taken from b alone; the hexagon is therefore not regular in general.
constexpr double kHexagonSize = 0.8;
constexpr double kHexagonRise = 1.1;

// Must stay equal to the initial value of m_strTKVREntityMaterialID in the header, or a leader
// whose material was never set would be looked up as if it had one.
const wchar_t* const kUninitializedMaterial = L"Uninitialized";
} // namespace

// The size pair (A, B) of a balloon shape for a text w by h (m = max(w, h)).
void TKVRMLeader::BalloonSize(int shape, double w, double h, double& a, double& b)
{
    // Shapes without a case of their own keep the text's w and h. For a text 6 by 2, kSquareLarge
    // gives (6, 6), kOvalHeight (4, 2) and kHexagonHeight (2, 2).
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

bool TKVRMLeader::DrawsFromDrawingSettings() const
{
    // An empty material, which CreateMLeader leaves when the part has no Material parameter,
    // counts the same as one never set: both get the oval, which needs no settings.
    return m_eAnnotationType == kItemNumber && !m_strTKVREntityMaterialID.IsEmpty() &&
           m_strTKVREntityMaterialID != kUninitializedMaterial;
}

Adesk::UInt32 TKVRMLeader::subSetAttributes(AcGiDrawableTraits* traits)
{
    const Adesk::UInt32 flags = AcDbMLeader::subSetAttributes(traits);
    if (!DrawsFromDrawingSettings())
        return flags;
    // The shape is read from the drawing's settings.
    AcDbDatabase* db = database();
    // A leader in no database has no document to ask, so its graphics are drawn each time. The
    // null test has to come first.
    const bool mayBeKept = db != nullptr && DocData::GetDocData(db)->SettingsDrawnMayBeKept();
    return mayBeKept ? flags : flags | AcGiDrawable::kDrawableRegenDraw;
}

TKVRDrawingSettings* TKVRMLeader::OwnDrawingSettings() const
{
    return DocData::GetDocData(database())->GetDrawingSettings(false);
}

bool TKVRMLeader::ItemNumberBalloonShape(int& shape) const
{
    // Set before any return, because this oval is the answer when there is no material. It is
    // still there after a false return, so callers must test the result and not the shape.
    shape = kOvalText;
    if (!DrawsFromDrawingSettings())
        return true;
    TKVRDrawingSettings* settings = OwnDrawingSettings();
    const MaterialDetails* material =
        settings != nullptr ? settings->GetMaterialDetails(m_strTKVREntityMaterialID, false) : nullptr;
    if (material == nullptr)
        return false;
    shape = material->m_iType;
    return true;
}

// --- balloon outlines -------------------------------------------------------------------------------------

void TKVRMLeader::GetRectangleBalloonVertices(double a, double b, const AcGePoint3d& center,
                                              const AcGeVector3d& u, const AcGeVector3d& v,
                                              AcGePoint3dArray& points)
{
    // Emptying the array first lets a caller reuse it. With a = 4 and b = 2 the corners lie 3
    // across and 1.5 up or down from the centre, and the repeated first corner closes the outline.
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
    // Only the larger size counts, so the diamond is as wide as it is high: sizes 3 and 2 give d =
    // 5.1 and vertices 2.55 from the centre.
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
    // Half the base of an equilateral triangle of height t. A larger size of 2 gives t = 4.6 and k
    // about 2.66. The centre lies at half the height, not at the centroid.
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
    // With a = 5 and b = 2, s is 4 and rise 2.2: vertices 4 to either side, and flat top and
    // bottom edges running from -2 to 2.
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

// Defines the drawing and the extents of a shape from the same vertices, so the two cannot drift
// apart. NAME is pasted into the function names and needs a matching Get...BalloonVertices. The
// extents are only added to, never reset.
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

// The oval is not in this list: it is an ellipse rather than a vertex outline, and takes the
// plane's normal in place of v.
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
    // A degenerate oval, or one that yields no extents, leaves the caller's extents as they were.
    if (GetOvalBalloonEllipse(ellipse, a, b, center, u, normal) && ellipse.getGeomExtents(oval) == Acad::eOk)
        extents.addExt(oval);
}

// --- landing gap ------------------------------------------------------------------------------------------

double TKVRMLeader::GetLandingGap(double width, double height, bool& apply) const
{
    const double w = width;
    const double h = height;
    const double m = std::max(w, h);
    double k = 1.0;
    // Spool and pipe gap annotations keep k = 1, so their gap is not divided. For the others,
    // unreachable settings count as a drawing scale of 1.0.
    if (m_eAnnotationType != kSpool && m_eAnnotationType != kPipeGap)
    {
        const TKVRDrawingSettings* settings = OwnDrawingSettings();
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
        // With the frame suppressed there is nothing to end on; apply = false tells the caller to
        // leave the present gap alone.
        if (IsFrameSuppressedByLayerKey())
        {
            apply = false;
            return 0.0;
        }
        return 0.25 * w / k;
    case kSpool:
        // Puts the leader's end max(w, h) from the text's centre: for w = 4, h = 6 and k = 1 the
        // gap is 4, and half the width plus the gap is 6.
        return spoolGap();
    case kPipeGap:
        return 0.25 * w / k;
    case kItemNumber:
        break;
    default:
        apply = false;
        return 0.0;
    }
    int shape = 0;
    // Here apply is still true, so without a material record the gap is really set to 0 rather
    // than left as it was.
    if (!ItemNumberBalloonShape(shape))
        return 0.0;
    switch (shape)
    {
    case kOvalText:
        return spoolGap();
    case kCircleLarge:
        return (2.0 * m - w) * 0.5 / k;
    case kDiamondText:
        // Half the diagonal less half the text width. For w = 4, h = 2 and k = 1 this is 1.4,
        // which ends the leader 3.4 from the centre, on the diamond's side vertex.
        return (kDiamondSize * m - w) * 0.5 / k;
    case kRectangleText:
        return 0.25 * w / k;
    case kSquareLarge:
        return (1.5 * m - w) * 0.5 / k;
    case kTriangleText:
        // At the centre's height the triangle is half as wide as its base, so the half width there
        // is half of t / kTan60. For w = h = 4 and k = 1 the gap is about 0.66.
        return (kTriangleSize * m / kTan60 - w) * 0.5 / k;
    case kHexagonText:
        return kHexagonSize * m / k;
    default:
        apply = false;
        return 0.0;
    }
}
