// A part's snap points and extents from what it draws, the per-mode snap cache, and a part exploded into host
// entities that draw the same lines and faces as the part.
#include "capture/ExplodeViewportDraw.h"
#include "connectivity/Connector.h"
#include "db/AcDbEntity.h"
#include "geometry/GeomCircle.h"
#include "geometry/GeomPolyline.h"
#include "gi/GiRecordingDraw.h"

#include "CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace
{
// A line from (0, 0, 0) to (3, 0, 0), a circle of radius 1 about (0, 5, 0) and a 2 x 1 x 1 box at (5, 0, 0),
// in a part placed 10 along +X.
CapturePartPtr PrimitivesPart()
{
    auto* line = new GeomPolyline();
    line->m_strPoints = L"0 0 0,3 0 0";
    auto* circle = new GeomCircle();
    circle->m_strCenter = L"0 5 0";
    circle->m_strRadius = L"1";
    CapturePartPtr part =
        NewPartWith({line, circle, NewBoxFaceSet(AcGePoint3d(5, 0, 0), AcGeVector3d(2, 1, 1))});
    part->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
    return part;
}

std::vector<AcGePoint3d> Snaps(const TKVREntity& part, AcDb::OsnapMode mode,
                               const AcGeMatrix3d& view = AcGeMatrix3d::kIdentity)
{
    AcGePoint3dArray points;
    AcDbIntArray ids;
    EXPECT_EQ(part.getOsnapPoints(mode, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, view, points, ids),
              Acad::eOk);
    return std::vector<AcGePoint3d>(points.begin(), points.end());
}

bool Holds(const std::vector<AcGePoint3d>& points, const AcGePoint3d& wanted)
{
    return std::any_of(points.begin(), points.end(),
                       [&](const AcGePoint3d& p) { return p.isEqualTo(wanted); });
}

// A segment as rounded world coordinates, the same whichever way it runs.
using Segment = std::array<long long, 6>;
Segment Key(const AcGePoint3d& a, const AcGePoint3d& b)
{
    const auto round = [](double v) { return static_cast<long long>(std::llround(v * 1e6)); };
    Segment forward = {round(a.x), round(a.y), round(a.z), round(b.x), round(b.y), round(b.z)};
    Segment backward = {round(b.x), round(b.y), round(b.z), round(a.x), round(a.y), round(a.z)};
    return std::min(forward, backward);
}

// The visible straight edges a display list shows: polyline segments, polygon sides and shell edges.
std::set<Segment> VisibleSegments(const GiDisplayList& list)
{
    std::set<Segment> segments;
    for (const GiDisplayItem& item : list)
    {
        const std::vector<AcGePoint3d> points = item.worldPoints();
        if (item.primitive == GiPrimitive::kPolyline)
            for (size_t i = 0; i + 1 < points.size(); ++i)
                segments.insert(Key(points[i], points[i + 1]));
        if (item.primitive == GiPrimitive::kPolygon)
            for (size_t i = 0; i < points.size(); ++i)
                segments.insert(Key(points[i], points[(i + 1) % points.size()]));
        if (item.primitive != GiPrimitive::kShell)
            continue;
        size_t edge = 0;
        for (size_t p = 0; p < item.faceList.size();)
        {
            const int count = std::abs(item.faceList[p]);
            for (int k = 0; k < count; ++k, ++edge)
            {
                const bool visible = item.edgeVisibility.empty() || item.edgeVisibility[edge] == kAcGiVisible;
                if (visible)
                    segments.insert(Key(points[static_cast<size_t>(item.faceList[p + 1 + k])],
                                        points[static_cast<size_t>(item.faceList[p + 1 + (k + 1) % count])]));
            }
            p += static_cast<size_t>(count) + 1;
        }
    }
    return segments;
}

class PartSnaps : public CaptureTest
{
};
} // namespace

// End points: the line's ends and the box's eight corners once each (the circle has no ends); centres: the
// circle's centre; all in world coordinates.
TEST_F(PartSnaps, EndsAndCentresOfThePrimitives)
{
    CapturePartPtr part = PrimitivesPart();
    const std::vector<AcGePoint3d> ends = Snaps(*part, AcDb::kOsModeEnd);
    EXPECT_EQ(ends.size(), 10u);
    EXPECT_TRUE(Holds(ends, AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(Holds(ends, AcGePoint3d(13, 0, 0)));
    EXPECT_TRUE(Holds(ends, AcGePoint3d(17, 1, 1)));
    const std::vector<AcGePoint3d> centres = Snaps(*part, AcDb::kOsModeCen);
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_TRUE(centres[0].isEqualTo(AcGePoint3d(10, 5, 0)));
    EXPECT_TRUE(Holds(Snaps(*part, AcDb::kOsModeQuad), AcGePoint3d(11, 5, 0)));

    // The extents hold the circle whole (radius 1 about (10, 5, 0)), though it offers no end point.
    AcDbExtents extents;
    ASSERT_EQ(part->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(9, 0, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(17, 6, 1)));
}

// A second request with the same view is answered from the cache (a changed shape is not seen); a new
// view transform draws again. The node mode gives the connectors, then the anchor points (a part of one
// connector is anchored at it), and is never cached.
TEST_F(PartSnaps, CachedPerModeUntilTheViewChanges)
{
    CapturePartPtr part = PrimitivesPart();
    const size_t before = Snaps(*part, AcDb::kOsModeEnd).size();
    static_cast<GeomPolyline*>(part->Geometries()[0])->m_strPoints = L"0 0 0,1 0 0,2 0 0";
    EXPECT_EQ(Snaps(*part, AcDb::kOsModeEnd).size(), before);
    const AcGeMatrix3d turned = AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis);
    EXPECT_EQ(Snaps(*part, AcDb::kOsModeEnd, turned).size(), before + 1);
    auto* connector = new Connector();
    connector->m_strName = L"1";
    connector->m_strLocation = L"0 0 0";
    part->AddConnector(connector);
    const std::vector<AcGePoint3d> nodes = Snaps(*part, AcDb::kOsModeNode, turned);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_TRUE(nodes[0].isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(nodes[1].isEqualTo(AcGePoint3d(10, 0, 0)));
}

// Node snaps reach the middle of a straight and the bend point of an elbow (here a 60 degree elbow of a part
// turned about X and Y): the connectors first, then the anchor points, none drawn.
TEST_F(PartSnaps, NodesAreTheConnectorsThenTheAnchorPoints)
{
    const AcGeMatrix3d turned = AcGeMatrix3d::translation(AcGeVector3d(3, -2, 7)) *
                                AcGeMatrix3d::rotation(0.4, AcGeVector3d::kYAxis) *
                                AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis);
    const struct
    {
        const char* name;
        const wchar_t* secondLocation;
        const wchar_t* secondOut;
        AcGePoint3d anchor;
    } cases[] = {
        {"straight", L"10 0 0", L"1 0 0", AcGePoint3d(5, 0, 0)},
        {"elbow", L"7.5 4.330127018922193 0", L"0.5 0.8660254037844386 0", AcGePoint3d(5, 0, 0)},
    };
    for (const auto& c : cases)
    {
        CapturePartPtr part = NewPartWith({});
        part->m_rawXform = turned;
        for (const auto& [name, location, out] :
             {std::tuple{L"1", L"0 0 0", L"-1 0 0"}, std::tuple{L"2", c.secondLocation, c.secondOut}})
        {
            auto* connector = new Connector();
            connector->m_strName = name;
            connector->m_strLocation = location;
            connector->m_strOutVector = out;
            part->AddConnector(connector);
        }
        const std::vector<AcGePoint3d> nodes = Snaps(*part, AcDb::kOsModeNode);
        ASSERT_EQ(nodes.size(), 3u) << c.name;
        EXPECT_TRUE(nodes[0].isEqualTo(turned * AcGePoint3d::kOrigin)) << c.name;
        EXPECT_TRUE(nodes[2].isEqualTo(turned * c.anchor)) << c.name;
    }
}

// Exploded for an oblique hide-or-shade view, the part gives host entities that, drawn, show the same
// straight edges as the part drawn for that view (the circle has no entity).
TEST_F(PartSnaps, ExplodedEntitiesDrawTheSameEdges)
{
    CapturePartPtr part = PrimitivesPart();
    static_cast<GeomCircle*>(part->Geometries()[1])->m_strViewMode = L"2";
    const AcGeVector3d oblique(1, 1, 1);
    GiRegenOptions options;
    options.regenType = kAcGiHideOrShadeCommand;
    const std::set<Segment> drawn = VisibleSegments(RecordDrawable(part.get(), oblique, options));

    ExplodeViewportDraw capture(nullptr, oblique);
    part->viewportDraw(&capture);
    GiDisplayList exploded;
    GiRecordingDraw recorder(exploded, options);
    for (AcDbEntity* entity : capture.m_entities)
    {
        recorder.regen(entity, oblique);
        delete entity;
    }
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(VisibleSegments(exploded), drawn) << exploded.describe();
}
