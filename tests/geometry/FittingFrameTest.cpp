// The shared fitting frame: expression getters with and without an owner, the four placement kinds, the
// view-axis test, bounded counts, the shell hand-over (edge data, silhouettes, non-finite shells, end
// outlines) and the shared searches (lines, centre line, hull, edges).
#include "geometry/FittingFrame.h"
#include "geometry/GeomBase.h"
#include "modeler/AModeler.h"

#include "GeometryTestSupport.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace
{
// Checks the shared helpers that fitting geometries use, against results worked out by hand. The
// fixture holds one geometry attached to a part with parameters and one without an owner, so the
// same call can be compared in both states. Tests that draw go through the fixture's context into
// one display list and read the items back by index, so the order of the draw calls matters.
// Placement, counting, flat-wall and search tests need no part and call the helpers directly.
class FittingFrameTest : public GeometryTest
{
protected:
    // W gives the expressions a number to compute with and S a text to look up. Only m_owned gets
    // the part as its owner; m_loose has to stay without one, since several tests rely on that
    // difference.
    FittingFrameTest()
    {
        m_part->AddParameter(L"Width", L"W", L"6", 3, L"Edit", L"Edit", false, false, false, false, L"");
        m_part->AddParameter(L"Switch", L"S", L"Yes", 0, L"Edit", L"Edit", false, false, false, false, L"");
        m_owned.m_pOwner = m_part.get();
    }

    // Declared before the geometries, so it is destroyed after them and m_owned's raw owner
    // pointer stays valid for the whole life of that geometry.
    std::unique_ptr<TKVREntity> m_part{new TKVREntity()};
    GeomBase m_owned;
    GeomBase m_loose;
};

// Compares the three axes of a placement within the default tolerance and prints the actual axis
// on a mismatch. The origin is read out but not compared, so a test that cares about it must check
// it separately.
void ExpectAxes(const AcGeMatrix3d& m, const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z)
{
    AcGePoint3d origin;
    AcGeVector3d ax, ay, az;
    m.getCoordSystem(origin, ax, ay, az);
    EXPECT_TRUE(ax.isEqualTo(x, AcGeTol())) << ax.x << ' ' << ax.y << ' ' << ax.z;
    EXPECT_TRUE(ay.isEqualTo(y, AcGeTol())) << ay.x << ' ' << ay.y << ' ' << ay.z;
    EXPECT_TRUE(az.isEqualTo(z, AcGeTol())) << az.x << ' ' << az.y << ' ' << az.z;
}

// A unit cube of six quads with every edge hidden, so that a silhouette pass shows up in its bytes.
FittingShell HiddenCube()
{
    // The shell is built with edge data. Each pair is a vertex index and the visibility byte of
    // the edge that starts there, and each quad is wound so that its normal points out of the
    // cube: 0, 3, 2, 1 turns towards -Z. Silhouette and flat-wall results depend on that winding.
    FittingShell shell(true);
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0),
          AcGePoint3d(0, 0, 1), AcGePoint3d(1, 0, 1), AcGePoint3d(1, 1, 1), AcGePoint3d(0, 1, 1)})
        shell.AddVertex(p);
    shell.AddFace({{0, 0}, {3, 0}, {2, 0}, {1, 0}});
    shell.AddFace({{4, 0}, {5, 0}, {6, 0}, {7, 0}});
    shell.AddFace({{0, 0}, {1, 0}, {5, 0}, {4, 0}});
    shell.AddFace({{1, 0}, {2, 0}, {6, 0}, {5, 0}});
    shell.AddFace({{2, 0}, {3, 0}, {7, 0}, {6, 0}});
    shell.AddFace({{3, 0}, {0, 0}, {4, 0}, {7, 0}});
    return shell;
}

// Counts edges rather than adding bytes, so a visible edge counts once whatever nonzero value its
// byte has.
int VisibleEdges(const GiDisplayItem& item)
{
    int count = 0;
    for (Adesk::UInt8 byte : item.edgeVisibility)
        count += byte != 0 ? 1 : 0;
    return count;
}
} // namespace

TEST_F(FittingFrameTest, GettersKeepPresetsWithoutOwnerAndZeroUnreadableTexts)
{
    const FittingFrame loose(m_loose);
    const FittingFrame owned(m_owned);
    EXPECT_FALSE(loose.HasOwner());
    // The presets differ from what the texts would give with an owner, for example 7 against 6 for
    // [W], so a getter that wrote its output would be noticed.
    double number = 7.0;
    AcGePoint3d point(1, 2, 3);
    AcGeVector3d vector(1, 2, 3);
    bool flag = true;
    CString text = L"kept";
    loose.Number(L"[W]", number);
    loose.Point(L"4 5 6", point);
    loose.Vector(L"4 5 6", vector);
    loose.Flag(L"0", flag);
    loose.Text(L"Yes", text);
    EXPECT_EQ(number, 7.0);
    EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(vector, AcGeVector3d(1, 2, 3));
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, L"kept");

    // W is 6, so the expression gives 3. Angles are written in degrees and returned in radians.
    owned.Number(L"[W/2]", number);
    EXPECT_EQ(number, 3.0);
    owned.Angle(L"90", number);
    EXPECT_DOUBLE_EQ(number, std::numbers::pi / 2);
    for (const wchar_t* unreadable : {L"", L"[NoSuchSymbol]", L"abc"})
    {
        // Set again in each round, because the round before leaves 0 behind and would hide a
        // getter that writes nothing.
        number = 7.0;
        owned.Number(unreadable, number);
        EXPECT_EQ(number, 0.0) << unreadable;
    }
    // Two numbers do not make a point. The result is the origin as a whole, not (1, 2, 0) and not
    // the earlier value.
    owned.Point(L"1 2", point);
    EXPECT_EQ(point, AcGePoint3d::kOrigin);
    owned.Flag(L"", flag);
    EXPECT_FALSE(flag);
    owned.Text(L"[S]", text);
    EXPECT_EQ(text, L"Yes");
}

TEST(FittingPlacement, FourKinds)
{
    const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
    const AcGePoint3d o(1, 2, 3);
    double length = -1.0;
    // Local X takes the direction and the length comes back separately, here 4. Reversing the
    // direction negates all three axes, so the frame for (0, 0, -4) is left-handed: -Z cross -X is
    // Y, while its third axis is -Y.
    ExpectAxes(FittingFrame::AxisWithLengthPlacement(o, AcGeVector3d(0, 0, 4), length), Z, X, Y);
    EXPECT_EQ(length, 4.0);
    ExpectAxes(FittingFrame::AxisWithLengthPlacement(o, AcGeVector3d(0, 0, -4), length), -Z, -X, -Y);
    ExpectAxes(FittingFrame::AxisWithLengthPlacement(o, AcGeVector3d(0, 2, 0), length), Y, -X, Z);
    // Without a direction only the length is checked; it must be overwritten with 0, not keep the
    // 2 of the call before.
    FittingFrame::AxisWithLengthPlacement(o, AcGeVector3d(), length);
    EXPECT_EQ(length, 0.0);

    // A zero direction falls back to the world axes. A vertical one keeps world Y as local Y,
    // while a horizontal one keeps world Z as local Z, so (-3, 0, 0) gives -X, -Y, Z. These frames
    // are all right-handed.
    ExpectAxes(FittingFrame::UnitAxisPlacement(o, AcGeVector3d()), X, Y, Z);
    ExpectAxes(FittingFrame::UnitAxisPlacement(o, AcGeVector3d(0, 0, -2)), -Z, Y, X);
    ExpectAxes(FittingFrame::UnitAxisPlacement(o, AcGeVector3d(0, 0, 2)), Z, Y, -X);
    ExpectAxes(FittingFrame::UnitAxisPlacement(o, AcGeVector3d(-3, 0, 0)), -X, -Y, Z);

    // Local X stays on world X and local Y is the direction cross world X: for (0, 2, 0) that is Y
    // cross X, which is -Z.
    ExpectAxes(FittingFrame::DirectionAsZPlacement(o, AcGeVector3d(0, 0, 2)), X, Y, Z);
    ExpectAxes(FittingFrame::DirectionAsZPlacement(o, AcGeVector3d(0, 2, 0)), X, -Z, Y);
    ExpectAxes(FittingFrame::FixedPlacement(o), X, Y, Z);
    // ExpectAxes ignores the origin, so this line is what checks that the placement moves to the
    // given point.
    EXPECT_EQ(FittingFrame::FixedPlacement(o) * AcGePoint3d::kOrigin, o);
}

// Only a direction along world X, or none, leaves the direction-as-Z kind without a frame; a placement of
// numbers that are not numbers has none either. The unit-axis kind always gives one.
TEST(FittingPlacement, DegenerateFrames)
{
    const AcGePoint3d o(1, 2, 3);
    // Here the cross product of the direction with world X vanishes, so no local Y can be formed.
    for (const AcGeVector3d& direction : {AcGeVector3d(2, 0, 0), AcGeVector3d(-1, 0, 0), AcGeVector3d()})
        EXPECT_TRUE(FittingFrame::IsDegenerate(FittingFrame::DirectionAsZPlacement(o, direction)));
    // The direction (1, 1e-6, 0) is almost along world X but still has a usable cross product, so
    // the limit for refusing a frame must stay below that deviation.
    for (const AcGeVector3d& direction :
         {AcGeVector3d(0, 0, 1), AcGeVector3d(0, -3, 0), AcGeVector3d(1, 1e-6, 0), AcGeVector3d(1, 2, 3)})
        EXPECT_FALSE(FittingFrame::IsDegenerate(FittingFrame::DirectionAsZPlacement(o, direction)));
    double length = 0.0;
    // The left-handed frame of a downward direction still counts as a frame, so the test must not
    // refuse a negative determinant.
    EXPECT_FALSE(
        FittingFrame::IsDegenerate(FittingFrame::AxisWithLengthPlacement(o, AcGeVector3d(0, 0, -4), length)));
    EXPECT_FALSE(FittingFrame::IsDegenerate(FittingFrame::UnitAxisPlacement(o, AcGeVector3d())));
    // Ordered comparisons with a NaN are false, so a check that only asks whether a size is below
    // a limit would let this matrix through.
    AcGeMatrix3d notANumber;
    notANumber.setCoordSystem(o, AcGeVector3d(std::nan(""), 0, 0), AcGeVector3d::kYAxis,
                              AcGeVector3d::kZAxis);
    EXPECT_TRUE(FittingFrame::IsDegenerate(notANumber));
}

// The first listed axis that looks at the viewer wins; a turned owner turns the axes; hidden or shaded views
// and geometries without an owner find none.
TEST_F(FittingFrameTest, ViewAxisTest)
{
    using Axis = FittingFrame::ViewAxis;
    const FittingFrame owned(m_owned);
    const AcGeMatrix3d placement =
        FittingFrame::UnitAxisPlacement(AcGePoint3d::kOrigin, AcGeVector3d(0, 1, 0));
    // Local X is world +Y, local Y world -X, local Z world +Z.
    const std::initializer_list<Axis> all = {Axis::kPlusX,  Axis::kMinusX, Axis::kPlusY,
                                             Axis::kMinusY, Axis::kPlusZ,  Axis::kMinusZ};
    // An axis is found when its world direction equals the view direction. Looking along world +X
    // meets local -Y, because local Y is world -X.
    EXPECT_EQ(owned.FindViewAxis(placement, AcGeVector3d::kYAxis, false, all), Axis::kPlusX);
    EXPECT_EQ(owned.FindViewAxis(placement, AcGeVector3d::kXAxis, false, all), Axis::kMinusY);
    // An oblique view matches no axis. In the next call local +Z would match, but it is not in the
    // list and so is not reported.
    EXPECT_EQ(owned.FindViewAxis(placement, AcGeVector3d(1, 1, 1).normal(), false, all), Axis::kNoAxis);
    EXPECT_EQ(owned.FindViewAxis(placement, AcGeVector3d::kZAxis, false, {Axis::kPlusX, Axis::kPlusY}),
              Axis::kNoAxis);
    EXPECT_EQ(owned.FindViewAxis(placement, AcGeVector3d::kZAxis, true, all), Axis::kNoAxis);
    EXPECT_EQ(FittingFrame(m_loose).FindViewAxis(placement, AcGeVector3d::kZAxis, false, all), Axis::kNoAxis);

    // The owner's quarter turn about X takes Y to Z and Z to -Y. Local +Z therefore ends on world
    // -Y, and local -X, which was world -Y, ends on world -Z.
    m_part->m_rawXform = AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kXAxis);
    EXPECT_EQ(owned.FindViewAxis(placement, -AcGeVector3d::kYAxis, false, all), Axis::kPlusZ);
    EXPECT_TRUE(owned.WorldAxis(placement, Axis::kMinusX).isEqualTo(-AcGeVector3d::kZAxis));
}

// The fraction is cut off, so 36.9 gives 36, and the limit itself is still allowed. A value above
// the limit gives 0 and is not clamped to it. NaN and infinity must be sorted out before the
// conversion, since turning them into an int is undefined in C++.
TEST(FittingCounts, BoundedAndFinite)
{
    const struct
    {
        double value;
        int count;
    } cases[] = {{0.5, 0},
                 {1.0, 1},
                 {36.9, 36},
                 {1000.0, 1000},
                 {1000.5, 0},
                 {-3.0, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FittingFrame::BoundedCount(c.value, 1000), c.count) << c.value;
    EXPECT_TRUE(FittingFrame::AllFinite({1.0, -2.0, 0.0}));
    EXPECT_FALSE(FittingFrame::AllFinite({1.0, std::numeric_limits<double>::infinity()}));
}

// Without an owner the hand-over passes no silhouette data even when asked; with one the silhouette edges of
// the view show. The shell's own bytes stay as built, so a second draw gives the same.
TEST_F(FittingFrameTest, ShellHandOverAndSilhouettes)
{
    const FittingShell cube = HiddenCube();
    // Each of the six quads takes one entry for its vertex count and four for its indices, 6 * 5 =
    // 30. Edges are stored per face, so the cube's 12 edges appear twice, giving 24 bytes.
    EXPECT_EQ(cube.FaceListSize(), 30);
    EXPECT_EQ(cube.EdgeCount(), 24);
    const AcGeVector3d view = AcGeVector3d::kZAxis;

    // Three draws of the same shell: silhouettes asked for without an owner, asked for with one,
    // and not asked for with one. The checks below read them as items 0, 1 and 2.
    cube.Draw(m_context.Draw(), FittingFrame(m_loose), AcGeMatrix3d::kIdentity, true, &view);
    cube.Draw(m_context.Draw(), FittingFrame(m_owned), AcGeMatrix3d::kIdentity, true, &view);
    cube.Draw(m_context.Draw(), FittingFrame(m_owned), AcGeMatrix3d::kIdentity, false, &view);
    const GiDisplayList& list = m_context.List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].edgeVisibility.size(), 24u);
    EXPECT_EQ(VisibleEdges(list[0]), 0);
    EXPECT_GT(VisibleEdges(list[1]), 0);
    EXPECT_EQ(VisibleEdges(list[2]), 0);
    for (Adesk::UInt8 byte : cube.Edges())
        EXPECT_EQ(byte, 0);
}

TEST_F(FittingFrameTest, ShellWithoutEdgeDataNonFiniteAndOutlines)
{
    // Built without edge data, so faces are given as plain vertex indices and no visibility bytes
    // are kept or handed over.
    FittingShell plain;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)})
        plain.AddVertex(p);
    plain.AddFace({0, 1, 2});
    EXPECT_EQ(plain.EdgeCount(), 0);
    plain.Draw(m_context.Draw(), FittingFrame(m_owned), AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5)));
    // The outline can be given as a list of indices or as a range of vertices; both forms must
    // produce a polygon of three points.
    plain.DrawOutline(m_context.Draw(), AcGeMatrix3d::kIdentity, {0, 1, 2});
    plain.DrawOutline(m_context.Draw(), AcGeMatrix3d::kIdentity, 0, 3);
    // A null drawing target has to be accepted and adds no item.
    plain.Draw(nullptr, FittingFrame(m_owned), AcGeMatrix3d::kIdentity);

    FittingShell broken;
    broken.AddVertex(AcGePoint3d(0, 0, 0));
    // One coordinate that is not a number is enough to drop the whole shell and its outline.
    broken.AddVertex(AcGePoint3d(std::numeric_limits<double>::quiet_NaN(), 0, 0));
    broken.AddVertex(AcGePoint3d(1, 1, 0));
    broken.AddFace({0, 1, 2});
    broken.Draw(m_context.Draw(), FittingFrame(m_owned), AcGeMatrix3d::kIdentity);
    broken.DrawOutline(m_context.Draw(), AcGeMatrix3d::kIdentity, {0, 1, 2});

    const GiDisplayList& list = m_context.List();
    // The three items are the plain shell and its two outlines. An assertion is used because the
    // lines below index into the list.
    ASSERT_EQ(list.size(), 3u) << list.describe();
    EXPECT_EQ(list[0].primitive, GiPrimitive::kShell);
    EXPECT_TRUE(list[0].edgeVisibility.empty());
    // Vertex (1, 1, 0) after the placement's shift of 5 along Z, so the list holds transformed
    // points.
    EXPECT_EQ(list[0].points[2], AcGePoint3d(1, 1, 5));
    EXPECT_EQ(list[1].primitive, GiPrimitive::kPolygon);
    EXPECT_EQ(list[1].points.size(), 3u);
    EXPECT_EQ(list[2].points.size(), 3u);
}

// Edges between two faces of one plane that face the same way are hidden, every other edge keeps its byte:
// a square split along its diagonal, a cube's edges, a fold of two faces back onto each other, and a flat
// pair far from the origin whose plane only rounding separates.
TEST(FittingShellFlatWalls, EdgesWithinAFlatWallAreHidden)
{
    // Adds the bytes up, which equals the number of visible edges only while each byte is 0 or 1.
    const auto visible = [](const FittingShell& shell)
    {
        int count = 0;
        for (const Adesk::UInt8 byte : shell.Edges())
            count += byte;
        return count;
    };
    for (const AcGeVector3d& at : {AcGeVector3d(), AcGeVector3d(1e5, -3e5, 7.25)})
    {
        // The factors 0.3 and 0.7 have no exact binary form, so with the large offset the corners
        // are rounded. The fifth vertex is an apex above the square, used only by the folded
        // shell.
        FittingShell square(true);
        for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0.0),
                                     AcGePoint3d(0, 1, 0), AcGePoint3d(0.5, 0.5, 1)})
            square.AddVertex(AcGePoint3d(p.x * 0.3, p.y * 0.7, p.z) + at);
        square.AddFace({0, 1, 2});
        square.AddFace({0, 2, 3});
        square.HideEdgesWithinFlatWalls();
        // Two triangles have six edge bytes, and the diagonal takes two of them. Bytes run in face
        // order: edge 2 is 2-0 of the first face and edge 3 is 0-2 of the second, so both copies
        // must be hidden.
        EXPECT_EQ(visible(square), 4);
        EXPECT_EQ(square.Edges()[2], 0);
        EXPECT_EQ(square.Edges()[3], 0);
        // Folded: the second face up to the apex keeps the shared edge.
        FittingShell folded(true);
        folded.SetVertices(square.Vertices());
        folded.AddFace({0, 1, 2});
        folded.AddFace({0, 2, 4});
        folded.HideEdgesWithinFlatWalls();
        EXPECT_EQ(visible(folded), 6);
        // One face turned back over the other: one plane, but facing the other way.
        FittingShell back(true);
        back.SetVertices(square.Vertices());
        back.AddFace({0, 1, 2});
        back.AddFace({0, 2, 1});
        back.HideEdgesWithinFlatWalls();
        EXPECT_EQ(visible(back), 6);
    }
    // The cube starts with its edges hidden, so they are switched on first; otherwise there would
    // be nothing to lose. Its neighbouring faces are perpendicular, so all 24 bytes must survive.
    FittingShell cube = HiddenCube();
    for (int edge = 0; edge < cube.EdgeCount(); ++edge)
        cube.SetEdgeVisibility(edge, 1);
    cube.HideEdgesWithinFlatWalls();
    EXPECT_EQ(visible(cube), 24);
}

// Upper and lower lines are chosen by their start heights, the earlier line keeping a tie; the nearest line
// likewise.
TEST(FittingSearchLines, UpperLowerAndNearest)
{
    // The first two lines start at height 0 and the last two at height 1, which gives a tie at
    // both ends. The fourth line rises to 3, so choosing by end height or by height at the tap
    // would give a different answer.
    const FittingSearch::TapLine lines[] = {
        {AcGePoint3d(0, -1, 0), AcGePoint3d(10, -1, 0), -AcGeVector3d::kYAxis, AcGeVector3d::kZAxis},
        {AcGePoint3d(0, 1, 0), AcGePoint3d(10, 1, 0), AcGeVector3d::kYAxis * 2, AcGeVector3d::kZAxis * 3},
        {AcGePoint3d(0, 0, 1), AcGePoint3d(10, 0, 1), AcGeVector3d::kZAxis, AcGeVector3d::kYAxis},
        {AcGePoint3d(0, 0, 1), AcGePoint3d(10, 0, 3), -AcGeVector3d::kZAxis, AcGeVector3d::kYAxis},
    };
    AcGeMatrix3d matrix;
    double distance = 0.0;
    ASSERT_TRUE(FittingSearch::FindTapOnLines(lines, 4, AcGePoint3d(5, 0, 9), AcGeVector3d::kZAxis, false,
                                              TKVREntity::kUpperSide, matrix, distance));
    // The third line wins the tie, and its point at x = 5 has height 1; the fourth line is already
    // at height 2 there.
    ExpectPointNear(matrix * AcGePoint3d::kOrigin, AcGePoint3d(5, 0, 1));
    ASSERT_TRUE(FittingSearch::FindTapOnLines(lines, 4, AcGePoint3d(5, 0, 9), AcGeVector3d::kZAxis, false,
                                              TKVREntity::kLowerSide, matrix, distance));
    ExpectPointNear(matrix * AcGePoint3d::kOrigin, AcGePoint3d(5, -1, 0));
    // Equidistant from the first two lines: the first wins. The frame's axes are normalised.
    ASSERT_TRUE(FittingSearch::FindTapOnLines(lines, 2, AcGePoint3d(5, 0, 0), AcGeVector3d::kZAxis, false,
                                              TKVREntity::kNearestSide, matrix, distance));
    ExpectPointNear(matrix * AcGePoint3d::kOrigin, AcGePoint3d(5, -1, 0));
    // Only the second line is passed. The foot of (5, 3, 0) is (5, 1, 0), and adding the unit axes
    // Y, Z and -X gives (4, 2, 1). With the stored lengths 2 and 3 left in, Y and Z would both
    // come out as 3.
    ASSERT_TRUE(FittingSearch::FindTapOnLines(lines + 1, 1, AcGePoint3d(5, 3, 0), AcGeVector3d::kZAxis, false,
                                              TKVREntity::kNearestSide, matrix, distance));
    ExpectPointNear(matrix * AcGePoint3d(1, 1, 1), AcGePoint3d(4, 2, 1));
    EXPECT_FALSE(FittingSearch::FindTapOnLines(lines, 0, AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, false,
                                               TKVREntity::kNearestSide, matrix, distance));
    // A vertical direction of any length replaces the lower side by the nearest side, while a
    // horizontal one leaves it alone. The circumference method is kept even when the direction is
    // vertical.
    EXPECT_EQ(FittingSearch::ResolveTapMethod(TKVREntity::kLowerSide, AcGeVector3d(0, 0, -3)),
              TKVREntity::kNearestSide);
    EXPECT_EQ(FittingSearch::ResolveTapMethod(TKVREntity::kLowerSide, AcGeVector3d(1, 0, 0)),
              TKVREntity::kLowerSide);
    EXPECT_EQ(FittingSearch::ResolveTapMethod(TKVREntity::kCircumferenceAtStation, AcGeVector3d(0, 0, 1)),
              TKVREntity::kCircumferenceAtStation);
}

TEST(FittingSearchCentreLine, FractionDistanceAndNoLength)
{
    AcGePoint3d point;
    double distance = -1.0;
    double fraction = -1.0;
    const AcGeLineSeg3d axis(AcGePoint3d(0, 0, 0), AcGePoint3d(8, 0, 0));
    // The foot of the point is (2, 0, 0), a quarter of the way along the 8 long axis. The true
    // distance is the root of 3² + 4², which is 5.
    ASSERT_TRUE(FittingSearch::FindOnCentreLine(axis, AcGePoint3d(2, 3, 4), AcGeVector3d::kZAxis, false,
                                                point, distance, fraction));
    EXPECT_EQ(point, AcGePoint3d(2, 0, 0));
    EXPECT_DOUBLE_EQ(distance, 5.0);
    EXPECT_DOUBLE_EQ(fraction, 0.25);
    // With the flag set, the distance is measured as seen along the view direction Z: the height
    // of 4 drops out and 3 remains.
    ASSERT_TRUE(FittingSearch::FindOnCentreLine(axis, AcGePoint3d(2, 3, 4), AcGeVector3d::kZAxis, true, point,
                                                distance, fraction));
    EXPECT_DOUBLE_EQ(distance, 3.0);
    const AcGeLineSeg3d none(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1));
    // A line without length has no fraction to return. The preset shows that a refused search
    // leaves the distance untouched.
    distance = -1.0;
    EXPECT_FALSE(FittingSearch::FindOnCentreLine(none, AcGePoint3d(2, 3, 4), AcGeVector3d::kZAxis, false,
                                                 point, distance, fraction));
    EXPECT_EQ(distance, -1.0);
    // Local Y is the second vector cross the first, and Z cross Y is -X. Transforming a vector
    // ignores the origin, so the point passed in does not affect this check.
    AcGeMatrix3d frame = FittingSearch::HangerFrame(point, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    EXPECT_TRUE((frame * AcGeVector3d::kYAxis).isEqualTo(-AcGeVector3d::kXAxis));
}

TEST(FittingSearchHull, HullAndRefusals)
{
    AcGePoint3dArray points;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(0, 0, 1)})
        points.append(p);
    AModeler::Body body;
    // Four points that do not share a plane give a tetrahedron, hence four faces.
    ASSERT_TRUE(FittingSearch::ReplaceByHull(&body, points));
    EXPECT_EQ(body.faceCount(), 4);
    // A flat set is no solid; the body is left empty.
    points[3] = AcGePoint3d(1, 1, 0);
    // The same body is used again on purpose: it still holds the tetrahedron, so the check below
    // shows that a refusal clears the earlier solid.
    EXPECT_FALSE(FittingSearch::ReplaceByHull(&body, points));
    EXPECT_TRUE(body.isNull());
    points[3] = AcGePoint3d(0, 0, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(FittingSearch::ReplaceByHull(&body, points));
    EXPECT_FALSE(FittingSearch::ReplaceByHull(nullptr, points));
}

TEST(FittingSearchEdges, PairsAndPlane)
{
    AcGePoint3dArray points;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(0, 2, 0), AcGePoint3d(4, 2, 0)})
        points.append(p);
    AcArray<AcGeLineSeg3d> edges;
    // The plane stands at x = -3. The edge from 0 to 1 runs along X, so its start is carried back
    // along its own line from x = 0 to x = -3.
    const AcGePlane behind(AcGePoint3d(-3, 0, 0), AcGeVector3d(1, 0, 0));
    FittingSearch::AppendEdges(edges, points, {{0, 1}, {0, 2}}, &behind);
    // Without a plane the edge is taken as it is. The edges are added behind the two already in
    // the array, which is not cleared between calls.
    FittingSearch::AppendEdges(edges, points, {{2, 3}});
    ASSERT_EQ(edges.length(), 3);
    EXPECT_EQ(edges[0].startPoint(), AcGePoint3d(-3, 0, 0));
    // An edge parallel to the plane keeps its start, and so does one parallel to it up to rounding.
    EXPECT_EQ(edges[1].startPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(edges[2].endPoint(), AcGePoint3d(4, 2, 0));
    // This edge leans by only 1e-14 over a length of 4. Carried back to x = -3 it would start
    // about 1.2e15 away, so it has to be treated as parallel.
    points.append(AcGePoint3d(1e-14, 4, 0));
    FittingSearch::AppendEdges(edges, points, {{0, 4}}, &behind);
    ASSERT_EQ(edges.length(), 4);
    EXPECT_EQ(edges[3].startPoint(), AcGePoint3d(0, 0, 0));
}
