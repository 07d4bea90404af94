// Drawing operations of GeomHelper drawn into the recording context: vertex clean-up and flattening of
// polygons, arcs sampled during hidden-line runs, circles drawn as polygons in plan, bulged polyline
// segments, ellipses, circle rings and swept meshes.
#include "GeometryTestSupport.h"

#include "db/AcDbEllipse.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiSubEntityTraits.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
using GeomHelperDrawTest = GeometryTest;

// Calls GeomHelper's drawing functions with a recording context in place of a real display and
// checks the primitives that arrive there: their kind, points, traits and normals. The fixture's
// m_context collects everything a test draws, so tests that loop over cases use a new context for
// each case to keep the counts apart. Some tests call functions that only compute, such as the
// ellipse, ring and mesh construction, and check their output arguments instead. The hidden-line
// switch and the part's unit system and plan flag decide which primitive an arc or circle turns
// into.
struct PolygonCase
{
    const char* name;
    std::vector<AcGePoint3d> points;
    // Corners drawn; 0 for nothing drawn.
    std::size_t drawn;
};

TEST_F(GeomHelperDrawTest, PolygonCleanUpAndCoplanarity)
{
    // In the first case the last point equals the first, so 4 points leave 3 corners. In the
    // second the repeated point goes and the 2 left are too few to draw. In the third no
    // neighbours are equal and the ends differ, so all 4 stay although places repeat.
    const std::vector<PolygonCase> cases = {
        {"closing point dropped", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, 3},
        {"consecutive duplicate leaves two", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 0},
        {"only consecutive duplicates go", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 4},
        {"collinear counts as coplanar", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, 3},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, 0},
        {"warped quad is flattened", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.5}}, 4},
    };
    for (const PolygonCase& c : cases)
    {
        RecordingContext context;
        GeomHelper::DrawPolygon(context.Draw(), AcGeMatrix3d::kIdentity,
                                static_cast<unsigned int>(c.points.size()), c.points.data(), false);
        const auto polygons = context.List().ofType(GiPrimitive::kPolygon);
        // A polygon left with fewer than three corners must not reach the context at all, not even
        // as a degenerate one.
        if (c.drawn == 0)
        {
            EXPECT_TRUE(polygons.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(polygons.size(), 1u) << c.name;
        EXPECT_EQ(polygons[0]->points.size(), c.drawn) << c.name;
    }
}

TEST_F(GeomHelperDrawTest, WarpedQuadIsProjectedOntoPlaneOfFirstThreePoints)
{
    const AcGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.5}};
    GeomHelper::DrawPolygon(m_context.Draw(), AcGeMatrix3d::kIdentity, 4, points, false);
    const auto polygons = m_context.List().ofType(GiPrimitive::kPolygon);
    ASSERT_EQ(polygons.size(), 1u);
    // The first three points span the plane z = 0, so the fourth drops straight down from z = 0.5.
    ExpectPointNear(polygons[0]->points[3], AcGePoint3d(0, 1, 0));
}

TEST_F(GeomHelperDrawTest, FilledPolygonRestoresFillType)
{
    AcGiSubEntityTraits& traits = m_context.Draw()->subEntityTraits();
    // Starts from a fill type other than the one a filled polygon needs, so that a missing restore
    // would show.
    traits.setFillType(kAcGiFillNever);
    const AcGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    GeomHelper::DrawPolygon(m_context.Draw(), AcGeMatrix3d::kIdentity, 3, points, true);
    ASSERT_EQ(m_context.List().size(), 1u);
    // The recorded item keeps the traits as they were at the moment of drawing, while the live
    // traits are back at their old value.
    EXPECT_EQ(m_context.List()[0].traits.fillType, kAcGiFillAlways);
    EXPECT_EQ(traits.fillType(), kAcGiFillNever);
}

TEST_F(GeomHelperDrawTest, PolylineKeepsClosingPointAndTransformsNormal)
{
    const AcGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    const AcGeVector3d normal = AcGeVector3d::kZAxis;
    const AcGeMatrix3d matrix = AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kXAxis);
    GeomHelper::DrawPolyline(m_context.Draw(), matrix, 4, points, &normal, 7);
    const auto lines = m_context.List().ofType(GiPrimitive::kPolyline);
    ASSERT_EQ(lines.size(), 1u);
    // The doubled (1, 0, 0) is merged, but the last point stays although it equals the first:
    // unlike a polygon, a polyline needs it to close.
    EXPECT_EQ(lines[0]->points.size(), 3u);
    EXPECT_EQ(lines[0]->baseMarker, 7);
    ASSERT_TRUE(lines[0]->hasNormal);
    // A quarter turn about X takes +Z to -Y; the normal has to turn with the points.
    EXPECT_TRUE(lines[0]->normal.isEqualTo(-AcGeVector3d::kYAxis));
}

TEST_F(GeomHelperDrawTest, ArcsDuringHiddenLineRunsBecomeSampledPolylines)
{
    // One sample per 4 degrees, 3 to 90 samples.
    const struct
    {
        double degrees;
        // 90 / 4 = 22.5 gives 22 samples, 2 degrees is raised to 3 and 1e30 is held at 90. A
        // negative sweep counts by its size, so -90 gives 22 as well.
        std::size_t samples;
    } cases[] = {{90, 22}, {2, 3}, {360, 90}, {-90, 22}, {1e30, 90}};
    // The switch is set on the class, not on a part or context, so it holds for the later draws of
    // this test too, whichever context they use.
    TKVREntity::SetInHLRRun(true);
    for (const auto& c : cases)
    {
        RecordingContext context;
        GeomHelper::DrawCircularArc(context.Draw(), AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, 2.0,
                                    AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                    c.degrees * std::numbers::pi / 180, kAcGiArcSimple);
        const auto lines = context.List().ofType(GiPrimitive::kPolyline);
        ASSERT_EQ(lines.size(), 1u) << c.degrees;
        EXPECT_EQ(lines[0]->points.size(), c.samples) << c.degrees;
        ExpectPointNear(lines[0]->points.front(), AcGePoint3d(2, 0, 0));
        // At 1e30 degrees a double can no longer tell directions apart, so there is no end point
        // to compare with.
        if (c.degrees > 360)
            continue;
        // The angle keeps its sign: the -90 degree arc has to end at (0, -2, 0), not at (0, 2, 0).
        const double end = c.degrees * std::numbers::pi / 180;
        ExpectPointNear(lines[0]->points.back(), AcGePoint3d(2 * std::cos(end), 2 * std::sin(end), 0), 1e-9);
    }
    // A sweep that is not a number fits no sample limit and has to draw nothing.
    RecordingContext notANumber;
    GeomHelper::DrawCircularArc(notANumber.Draw(), AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, 2.0,
                                AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, std::nan(""), kAcGiArcSimple);
    EXPECT_TRUE(notANumber.List().empty());
    // The three-point form samples the arc through its points.
    GeomHelper::DrawCircularArc(m_context.Draw(), AcGeMatrix3d::kIdentity, AcGePoint3d(1, 0, 0),
                                AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0), kAcGiArcSimple);
    const auto lines = m_context.List().ofType(GiPrimitive::kPolyline);
    ASSERT_EQ(lines.size(), 1u);
    // The arc from (1, 0, 0) over (0, 1, 0) to (-1, 0, 0) is a half circle, and 180 / 4 = 45.
    EXPECT_EQ(lines[0]->points.size(), 45u);
}

TEST_F(GeomHelperDrawTest, ArcOutsideHiddenLineRunIsHandedToHost)
{
    GeomHelper::DrawCircularArc(m_context.Draw(), AcGeMatrix3d::translation({5, 0, 0}), AcGePoint3d::kOrigin,
                                2.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, -std::numbers::pi / 2,
                                kAcGiArcSimple);
    const auto arcs = m_context.List().ofType(GiPrimitive::kArc);
    ASSERT_EQ(arcs.size(), 1u);
    // The host gets the sweep with its sign, so a clockwise arc stays clockwise.
    EXPECT_DOUBLE_EQ(arcs[0]->sweepAngle, -std::numbers::pi / 2);
    // The first recorded point is the arc's centre, moved by the matrix; the arc itself starts at
    // (7, 0, 0).
    ExpectPointNear(arcs[0]->points[0], AcGePoint3d(5, 0, 0));
}

TEST_F(GeomHelperDrawTest, CircleInPlanBecomesPolygonByUnitSystem)
{
    const struct
    {
        int units;
        double radius;
        // The counts fit one corner per half inch or 12.7 mm of circumference, rounded up: 6.28 /
        // 0.5 gives 13, 159.6 / 12.7 gives 13 and 0.628 / 0.5 gives 2.
        std::size_t corners;
    } cases[] = {{0, 1.0, 13}, {1, 25.4, 13}, {0, 0.1, 2}};
    for (const auto& c : cases)
    {
        TKVREntity part;
        part.m_eUnitSystem = c.units;
        RecordingContext context;
        GeomHelper::DrawCircle(context.Draw(), AcGeMatrix3d::kIdentity, AcGePoint3d(1, 2, 0), c.radius,
                               AcGeVector3d::kZAxis, &part);
        const auto polygons = context.List().ofType(GiPrimitive::kPolygon);
        if (c.corners < 3)
        {
            // Two corners make no polygon.
            EXPECT_TRUE(context.List().empty()) << c.radius;
            continue;
        }
        ASSERT_EQ(polygons.size(), 1u) << c.radius;
        EXPECT_EQ(polygons[0]->points.size(), c.corners) << c.radius;
        for (const AcGePoint3d& corner : polygons[0]->points)
            EXPECT_NEAR(corner.distanceTo(AcGePoint3d(1, 2, 0)), c.radius, 1e-9);
    }
}

TEST_F(GeomHelperDrawTest, CircleCentreFormNeedsPartRadiusAndNormal)
{
    TKVREntity part;
    // With the plan polygon off, a valid call records a true circle, which the end of the accepted
    // case below relies on.
    part.m_bDrawPolygonInPlan = false;
    GeomHelper::DrawCircle(m_context.Draw(), AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, 1.0,
                           AcGeVector3d::kZAxis, nullptr);
    GeomHelper::DrawCircle(m_context.Draw(), AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, 0.0,
                           AcGeVector3d::kZAxis, &part);
    GeomHelper::DrawCircle(m_context.Draw(), AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, 1.0,
                           AcGeVector3d(), &part);
    // Covers the three calls above together: no part, zero radius and a normal of zero length.
    EXPECT_TRUE(m_context.List().empty());
    GeomHelper::DrawCircle(m_context.Draw(), AcGeMatrix3d::translation({0, 0, 3}), AcGePoint3d::kOrigin, 1.0,
                           AcGeVector3d::kZAxis, &part);
    const auto circles = m_context.List().ofType(GiPrimitive::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    ExpectPointNear(circles[0]->points[0], AcGePoint3d(0, 0, 3));
    // A huge radius from a formula stays a bounded polygon.
    part.m_bDrawPolygonInPlan = true;
    // At half an inch per corner this radius would ask for more than 1e16 corners, so the count
    // needs an upper limit before memory is taken for them.
    RecordingContext huge;
    GeomHelper::DrawCircle(huge.Draw(), AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, 1e15,
                           AcGeVector3d::kZAxis, &part);
    ASSERT_EQ(huge.List().size(), 1u);
    EXPECT_LE(huge.List()[0].points.size(), 4096u);
}

TEST_F(GeomHelperDrawTest, ThreePointCircleNeedsDistinctPoints)
{
    // Two equal points leave the circle undetermined, so the call has to stop before it records
    // anything.
    GeomHelper::DrawCircle(m_context.Draw(), AcGeMatrix3d::kIdentity, AcGePoint3d(1, 0, 0),
                           AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
    EXPECT_TRUE(m_context.List().empty());
    GeomHelper::DrawCircle(m_context.Draw(), AcGeMatrix3d::kIdentity, AcGePoint3d(1, 0, 0),
                           AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));
    EXPECT_EQ(m_context.List().count(GiPrimitive::kCircle3P), 1u);
}

TEST_F(GeomHelperDrawTest, BulgedSegmentsOfLightweightPolyline)
{
    AcDbPolyline polyline;
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle, turning
    // counter-clockwise from this vertex to the next.
    polyline.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    polyline.addVertexAt(1, AcGePoint2d(2, 0), 0.0);
    polyline.addVertexAt(2, AcGePoint2d(2, 2), -1.0);
    GeomHelper::DrawPolylineWithoutGSMarkers(m_context.Draw(), &polyline);
    // Open: two segments; the last vertex's bulge is not used.
    ASSERT_EQ(m_context.List().size(), 2u);
    const GiDisplayItem& arc = m_context.List()[0];
    ASSERT_EQ(arc.primitive, GiPrimitive::kArc3P);
    // The middle of the half circle from (0, 0) to (2, 0) lies one radius below the chord, to the
    // right of the direction of travel.
    ExpectPointNear(arc.points[1], AcGePoint3d(1, -1, 0));
    EXPECT_EQ(m_context.List()[1].primitive, GiPrimitive::kPolyline);

    // Closing adds the segment from (2, 2) back to (0, 0), and only now does the last vertex's
    // bulge of -1 count.
    polyline.setClosed(true);
    RecordingContext closed;
    GeomHelper::DrawPolylineWithoutGSMarkers(closed.Draw(), &polyline);
    ASSERT_EQ(closed.List().size(), 3u);
    // A negative bulge turns clockwise: the middle lies on the other side of the chord.
    ExpectPointNear(closed.List()[2].points[1], AcGePoint3d(2, 0, 0), 1e-9);
}

TEST_F(GeomHelperDrawTest, EllipseConstruction)
{
    AcDbEllipse ellipse;
    // Longer across the direction: the major axis runs along normal x direction.
    ASSERT_TRUE(GeomHelper::ConstructEllipse(&ellipse, AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, 2),
                                             AcGeVector3d(3, 0, 0), 1.0, 4.0));
    // Normal and direction are not unit vectors, yet the axis is exactly 4 long: the vectors give
    // only directions and the two radii give the lengths.
    EXPECT_TRUE(ellipse.majorAxis().isEqualTo(AcGeVector3d(0, 4, 0)));
    // The ratio is the shorter radius over the longer, 1 / 4, and so stays at or below 1 whichever
    // radius comes first.
    EXPECT_DOUBLE_EQ(ellipse.radiusRatio(), 0.25);
    ASSERT_TRUE(GeomHelper::ConstructEllipse(&ellipse, AcGePoint3d::kOrigin, AcGeVector3d::kZAxis,
                                             AcGeVector3d::kXAxis, 4.0, 1.0));
    EXPECT_TRUE(ellipse.majorAxis().isEqualTo(AcGeVector3d(4, 0, 0)));

    // A direction not perpendicular to the normal, a normal of zero length, a zero radius and a
    // negative radius.
    const struct
    {
        AcGeVector3d normal;
        AcGeVector3d direction;
        double along;
        double across;
    } invalid[] = {{AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 1), 1, 1},
                   {AcGeVector3d(), AcGeVector3d::kXAxis, 1, 1},
                   {AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0, 1},
                   {AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1, -1}};
    for (const auto& c : invalid)
    {
        AcDbEllipse untouched;
        EXPECT_FALSE(GeomHelper::ConstructEllipse(&untouched, AcGePoint3d(5, 5, 5), c.normal, c.direction,
                                                  c.along, c.across));
        // A rejected call must leave the caller's ellipse as it was; had it written anything
        // before its checks, the centre would be at (5, 5, 5).
        ExpectPointNear(untouched.center(), AcGePoint3d::kOrigin);
    }
    EXPECT_FALSE(GeomHelper::ConstructEllipse(nullptr, AcGePoint3d::kOrigin, AcGeVector3d::kZAxis,
                                              AcGeVector3d::kXAxis, 1, 1));

    GeomHelper::DrawEllipse(m_context.Draw(), AcGePoint3d::kOrigin, AcGeVector3d::kZAxis,
                            AcGeVector3d::kXAxis, 2.0, 1.0);
    ASSERT_FALSE(m_context.List().empty());
    // Depth 1 means the ellipse arrives nested one level down, not as a primitive drawn directly
    // at the top.
    EXPECT_EQ(m_context.List()[0].nestingDepth, 1);
    // The direction equals the normal here, so no ellipse can be built and drawing has to end
    // without a trace.
    RecordingContext nothing;
    GeomHelper::DrawEllipse(nothing.Draw(), AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kZAxis,
                            2.0, 1.0);
    EXPECT_TRUE(nothing.List().empty());
}

TEST_F(GeomHelperDrawTest, CirclePointsRing)
{
    AcGePoint3dArray ring;
    GeomHelper::GetCirclePoints(AcGeMatrix3d::translation({0, 0, 1}), AcGePoint3d(1, 0, 0), 2.0, ring);
    // Eighteen steps of 20 degrees, with the first point repeated at the end to close the ring.
    // Index 9 is therefore the half turn, opposite the start.
    ASSERT_EQ(ring.length(), 19);
    ExpectPointNear(ring[0], AcGePoint3d(3, 0, 1));
    ExpectPointNear(ring[9], AcGePoint3d(-1, 0, 1));
    ExpectPointNear(ring[18], ring[0]);

    AcGePoint3dArray filled;
    // An array that already holds points is left alone, neither extended nor overwritten, so
    // callers must pass an empty one.
    filled.append(AcGePoint3d(7, 7, 7));
    GeomHelper::GetCirclePoints(AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, 1.0, filled);
    EXPECT_EQ(filled.length(), 1);
    AcGePoint3dArray none;
    GeomHelper::GetCirclePoints(AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, 0.0, none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(GeomHelperDrawTest, SweptMeshFromFourRails)
{
    // Four rails of a square duct: a straight piece then a quarter arc on each corner.
    std::vector<std::unique_ptr<AcGeCurve3d>> owned;
    // The rails only borrow their curves; owned keeps them alive until the end of the test.
    AcArray<AcGeCurve3d*> rails[4];
    const AcGePoint3d corners[] = {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};
    for (int r = 0; r < 4; ++r)
    {
        const AcGePoint3d start = corners[r];
        const AcGePoint3d bend = start + AcGeVector3d(5, 0, 0);
        owned.push_back(std::make_unique<AcGeLineSeg3d>(start, bend));
        rails[r].append(owned.back().get());
        // The arcs share the bend axis at y = -2, so the radius grows with the rail's y. For y = 1
        // it is 3, which puts the arc's start at -2 + 3 = 1, exactly where the straight piece
        // ends.
        const double radius = 2.0 + start.y;
        // Clockwise seen from above: from +Y round to +X about the bend centre.
        owned.push_back(std::make_unique<AcGeCircArc3d>(AcGePoint3d(5, -2, start.z), -AcGeVector3d::kZAxis,
                                                        AcGeVector3d::kYAxis, radius, 0.0,
                                                        std::numbers::pi / 2));
        rails[r].append(owned.back().get());
    }
    int rows = -1;
    int columns = -1;
    AcGePoint3dArray points;
    ASSERT_TRUE(GeomHelper::Construct4SidedMeshExtrusionFromCurves(m_context.Draw(), rows, columns, points,
                                                                   rails[0], rails[1], rails[2], rails[3]));
    // Four rails plus the first one again, which closes the duct around its section.
    EXPECT_EQ(rows, 5);
    EXPECT_GT(columns, 3);
    ASSERT_EQ(points.length(), 5 * columns);
    // The grid is stored row by row, one row per rail, so point k of row r is at r * columns + k.
    // The fifth row has to equal the first.
    for (int k = 0; k < columns; ++k)
        ExpectPointNear(points[4 * columns + k], points[k]);
    ExpectPointNear(points[columns], corners[1]);

    // Rails of different lengths, or a null curve, fail with an empty grid.
    AcArray<AcGeCurve3d*> shorter;
    // One curve against two on the other rails. The counters and points still hold the successful
    // grid, so the checks below also show that a failure clears them.
    shorter.append(owned[0].get());
    EXPECT_FALSE(GeomHelper::Construct4SidedMeshExtrusionFromCurves(m_context.Draw(), rows, columns, points,
                                                                    rails[0], rails[1], rails[2], shorter));
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(points.isEmpty());
    // Only the rail's entry becomes null; the arc itself still belongs to owned.
    rails[3][1] = nullptr;
    EXPECT_FALSE(GeomHelper::Construct4SidedMeshExtrusionFromCurves(m_context.Draw(), rows, columns, points,
                                                                    rails[0], rails[1], rails[2], rails[3]));

    GeomHelper::DrawMesh(m_context.Draw(), AcGeMatrix3d::kIdentity, 2, 2, corners, nullptr, nullptr, nullptr,
                         true);
    // Exactly one mesh also shows that building the grids above drew none into the same context.
    EXPECT_EQ(m_context.List().count(GiPrimitive::kMesh), 1u);
}

TEST_F(GeomHelperDrawTest, MatrixPlacesPointsAndNormals)
{
    // A quarter turn about X then a shift: local Z becomes world -Y.
    const AcGeMatrix3d matrix = AcGeMatrix3d::translation({0, 0, 10}) *
                                AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kXAxis);
    const AcGePoint3d square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    GeomHelper::DrawPolygon(m_context.Draw(), matrix, 4, square, false);
    GeomHelper::DrawMesh(m_context.Draw(), matrix, 2, 2, square, nullptr, nullptr, nullptr, true);
    GeomHelper::DrawEllipticalArc(m_context.Draw(), matrix, AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, 2.0,
                                  1.0, 0.0, std::numbers::pi, 0.25, kAcGiArcChord);
    ASSERT_EQ(m_context.List().size(), 3u);
    // (1, 1, 0) turns to (1, 0, 1) and is then raised by 10. With the shift applied before the
    // turn it would land elsewhere.
    ExpectPointNear(m_context.List()[0].points[2], AcGePoint3d(1, 0, 11));
    ExpectPointNear(m_context.List()[1].points[3], AcGePoint3d(0, 0, 11));
    const GiDisplayItem& ellipse = m_context.List()[2];
    // The centre lies on the axis of rotation, so only the shift moves it.
    ExpectPointNear(ellipse.points[0], AcGePoint3d(1, 0, 10));
    EXPECT_TRUE(ellipse.normal.isEqualTo(-AcGeVector3d::kYAxis));
    // Radius, tilt and arc type do not depend on position and pass through the matrix unchanged.
    EXPECT_DOUBLE_EQ(ellipse.majorAxis, 2.0);
    EXPECT_DOUBLE_EQ(ellipse.tilt, 0.25);
    EXPECT_EQ(ellipse.arcType, kAcGiArcChord);
}

TEST_F(GeomHelperDrawTest, NullContextDrawsNothing)
{
    const AcGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // A shell face is its corner count followed by that many point indices, so this is one
    // triangle in 4 entries.
    const int faces[] = {3, 0, 1, 2};
    GeomHelper::DrawPolygon(nullptr, AcGeMatrix3d::kIdentity, 3, points, true);
    GeomHelper::DrawPolyline(nullptr, AcGeMatrix3d::kIdentity, 3, points, nullptr, -1);
    GeomHelper::DrawShell(nullptr, AcGeMatrix3d::kIdentity, 3, points, 4, faces, nullptr, nullptr, nullptr,
                          nullptr, true, false, nullptr, nullptr);
    GeomHelper::DrawEllipse(nullptr, AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1, 1);
    GeomHelper::DrawPolylineWithoutGSMarkers(nullptr, nullptr);
    // There is no context to look at afterwards; getting here without a crash is the result.
    SUCCEED();
}
} // namespace
