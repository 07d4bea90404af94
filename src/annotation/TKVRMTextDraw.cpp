// TKVRMText's drawing: the host text, then its frame about the annotation centre, the leader from the leader
// point to where it meets the frame, or the up/down mark of product texts.
#include "annotation/TKVRMText.h"

#include "annotation/AnnotationFrame.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"

#include <algorithm>

namespace
{
// The rectangle frame: 1.5 m wide and 1.7 h high about the centre.
constexpr double kRectangleHalfWidth = 0.75;
constexpr double kRectangleHalfHeight = 0.85;
} // namespace

void TKVRMText::leaderWorldDraw(AcGiWorldDraw* worldDraw, const AcGePoint3d& target) const
{
    // In the text's own plane, as its frames are.
    DrawArrowLine(worldDraw, m_ptLeader, target, textHeight(),
                  direction().crossProduct(TextUpAxis()).normal());
}

void TKVRMText::LeaderToFrame(AcGiWorldDraw* worldDraw, const AcDbEntity& frame,
                              const AcGePoint3d& center) const
{
    const AcDbLine toCenter(m_ptLeader, center);
    AcGePoint3dArray hits;
    if (toCenter.intersectWith(&frame, AcDb::kOnBothOperands, hits) != Acad::eOk || hits.isEmpty())
        return;
    // The first point along the way from the leader point.
    const AcGePoint3d nearest = *std::min_element(
        hits.begin(), hits.end(),
        [&](const auto& a, const auto& b) { return m_ptLeader.distanceTo(a) < m_ptLeader.distanceTo(b); });
    leaderWorldDraw(worldDraw, nearest);
}

Adesk::Boolean TKVRMText::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    const Adesk::Boolean result = AcDbMText::subWorldDraw(worldDraw);
    if (worldDraw == nullptr)
        return result;
    const double w = actualWidth();
    const double h = actualHeight();
    const AcGePoint3d c = GetAnnotationCenter();
    const AcGeVector3d x = direction().normal();
    const AcGeVector3d y = TextUpAxis();
    const AcGeVector3d n = x.crossProduct(y).normal();
    const bool withLeader = m_iKind == kLeaderText;
    const AnnotationFrame frame{c, x, y, n};

    switch (m_iFrame)
    {
    case kCircleFrame:
    {
        const double m = std::max(w, h);
        if (m <= 0.0)
            break;
        worldDraw->geometry().circle(c, m, n);
        if (withLeader)
            LeaderToFrame(worldDraw, AcDbCircle(c, n, m), c);
        break;
    }
    case kEllipseFrame:
    {
        AcDbEllipse ellipse;
        if (!AnnotationFrame::OvalEllipse(ellipse, w, h, c, x, n))
            break;
        worldDraw->geometry().draw(&ellipse);
        if (withLeader)
            LeaderToFrame(worldDraw, ellipse, c);
        break;
    }
    case kRectangleFrame:
    {
        if (w <= 0.0 || h <= 0.0)
            break;
        const double m = std::max(w, h);
        AcGePoint3dArray corners;
        corners.append(c - x * (kRectangleHalfWidth * m) - y * (kRectangleHalfHeight * h));
        corners.append(corners[0] + x * (2.0 * kRectangleHalfWidth * m));
        corners.append(corners[1] + y * (2.0 * kRectangleHalfHeight * h));
        corners.append(c - x * (kRectangleHalfWidth * m) + y * (kRectangleHalfHeight * h));
        corners.append(corners[0]);
        DrawOutline(worldDraw, corners);
        if (withLeader)
        {
            // The host's closed lightweight polyline through the corners, in the text's plane.
            AcDbPolyline outline;
            SetPolylinePlane(outline, n, corners[0]);
            for (unsigned int i = 0; i < 4; ++i)
                outline.addVertexAt(i, PlaneVertex(outline, corners[static_cast<int>(i)]));
            outline.setClosed(Adesk::kTrue);
            LeaderToFrame(worldDraw, outline, c);
        }
        break;
    }
    case kCutCornerBoxFrame:
        if (w > 0.0 && h > 0.0)
        {
            frame.DrawCutCornerBox(worldDraw, w, h);
            frame.DrawRowLines(worldDraw, w, h, CountParagraphBreaks(contentsRTF().kwszPtr()));
        }
        break;
    case kRoundedBoxFrame:
        if (w > 0.0 && h > 0.0)
        {
            frame.DrawRoundedBox(worldDraw, w, h);
            frame.DrawRowLines(worldDraw, w, h, CountParagraphBreaks(contentsRTF().kwszPtr()));
        }
        break;
    default:
        break;
    }

    // The up/down mark of product texts without a frame.
    const AcString contents = contentsRTF();
    const CString text(contents.kwszPtr());
    if (m_iFrame != kNoFrame || m_iSource == kTemplateSource || text.IsEmpty() || text.Left(2) == L"TF" ||
        text.Left(2) == L"BF")
        return result;
    // Along the text's baseline and up axis in its own plane (for a text lying in the XY plane, X and Y
    // turned by the text's rotation).
    const AcGeVector3d across = m_bFlipped ? -x : x;
    const AcGePoint3d l = location();
    const double e = w / 2.0 + h;
    DrawArrowLine(worldDraw, l + across * e - y * h, l - across * (w / 2.0) - y * h, textHeight(), n);
    return result;
}
