// The angle-cut round piece: circles, cut side outline or shell by view and draw type, rings in the cut
// planes, caps and open ends, and its edge, body, plane and transform queries.
#include "geometry/round/GeomRoundAngle.h"

#include "RoundTestSupport.h"

#include <cmath>

namespace
{
// Each test shapes one piece through its strings. The cut angles are in degrees; 0 leaves an end
// square to the axis.
class GeomRoundAngleTest : public FittingTest
{
protected:
    GeomRoundAngleTest()
    {
        m_part->m_bDrawPolygonInPlan = false;
        m_piece = Add(new GeomRoundAngle());
    }

    // Leaves the origin and the open-end flags alone: a test that changed them has to put them
    // back itself before it expects the plain piece again.
    void SetPiece(const wchar_t* axis, const wchar_t* radius1, const wchar_t* angle1, const wchar_t* radius2,
                  const wchar_t* angle2)
    {
        m_piece->m_strAxis = axis;
        m_piece->m_strRadius1 = radius1;
        m_piece->m_strAngle1 = angle1;
        m_piece->m_strRadius2 = radius2;
        m_piece->m_strAngle2 = angle2;
    }

    GeomRoundAngle* m_piece = nullptr;
};
} // namespace

TEST_F(GeomRoundAngleTest, DrawnByViewDrawTypeAndCut)
{
    const AcGeVector3d iso(1, 1, 1);
    // Two rings of 36 points, 36 quads of a count and four indices each, and four edges for each
    // quad.
    const char* shell = "shell(72,180,144) polygon(36) polygon(36)";
    // End-on, equal radii give one circle and different radii two. A cut of 90 degrees runs
    // parallel to the side lines and never crosses them, so the plan falls back to the shell.
    // Hiding or shading brings the shell even end-on.
    const struct
    {
        const char* name;
        const wchar_t* radius2;
        const wchar_t* angle1;
        AcGeVector3d viewDir;
        bool hideOrShade;
        TKVREntity::DrawType drawType;
        const char* drawn;
    } cases[] = {
        {"end 2", L"1", L"0", AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll, "circle"},
        {"reducer at end 2", L".5", L"0", AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll, "circle circle"},
        {"reducer at end 1", L".5", L"0", -AcGeVector3d::kXAxis, false, TKVREntity::kDrawBody,
         "circle circle"},
        {"plan", L"1", L"45", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll, "polygon(4)"},
        {"a cut along the sides finds no corner", L"1", L"90", AcGeVector3d::kZAxis, false,
         TKVREntity::kDrawAll, shell},
        {"in 3D", L"1", L"30", iso, false, TKVREntity::kDrawAll, shell},
        {"hidden or shaded", L"1", L"0", AcGeVector3d::kXAxis, true, TKVREntity::kDrawAll, shell},
        {"line extras end-on", L"1", L"0", AcGeVector3d::kXAxis, false, TKVREntity::kDrawLineExtras, ""},
        {"line extras in plan", L"1", L"0", AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras, ""},
        {"line extras in 3D", L"1", L"0", iso, false, TKVREntity::kDrawLineExtras, ""},
    };
    for (const auto& c : cases)
    {
        SetPiece(L"10 0 0", L"1", c.angle1, c.radius2, L"0");
        EXPECT_EQ(Summary(DrawOf(*m_piece, c.viewDir, c.hideOrShade, c.drawType)), c.drawn) << c.name;
    }
}

TEST_F(GeomRoundAngleTest, CirclesSitOnTheEndSeen)
{
    SetPiece(L"10 0 0", L"1", L"0", L".5", L"0");
    // Both circles belong to the view of end 2: the first has end 1's radius of 1, but its centre
    // is at x = 10.
    const GiDisplayList reducer = DrawOf(*m_piece, AcGeVector3d::kXAxis);
    ASSERT_EQ(reducer.size(), 2u);
    EXPECT_DOUBLE_EQ(reducer[0].radius, 1.0);
    EXPECT_DOUBLE_EQ(reducer[1].radius, 0.5);
    ExpectPointNear(reducer[0].points[0], AcGePoint3d(10, 0, 0));
    m_piece->m_strRadius2 = L"1";
    const GiDisplayList end1 = DrawOf(*m_piece, -AcGeVector3d::kXAxis);
    ASSERT_EQ(Summary(end1), "circle");
    ExpectPointNear(end1[0].points[0], AcGePoint3d::kOrigin);
    ExpectVectorNear(end1[0].normal, -AcGeVector3d::kXAxis);
}

TEST_F(GeomRoundAngleTest, SideOutlineFollowsTheCuts)
{
    m_piece->m_strOrigin = L"5 0 0";
    const GiDisplayList plain = DrawOf(*m_piece, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(plain), "polygon(4)");
    // The preset piece is 1 long with radius 0.5. Its corners run from end 1 to end 2 on the lower
    // side and back on the upper.
    const AcGePoint3d square[] = {AcGePoint3d(5, -0.5, 0), AcGePoint3d(6, -0.5, 0), AcGePoint3d(6, 0.5, 0),
                                  AcGePoint3d(5, 0.5, 0)};
    for (int i = 0; i < 4; ++i)
        ExpectPointNear(plain[0].points[i], square[i]);

    m_piece->m_strOrigin = L"0 0 0";
    // Turned by 45 degrees about Z, end 1 lies in the plane x + y = 0: the lower side y = -1 meets
    // it at x = 1, the upper side y = 1 at x = -1.
    SetPiece(L"10 0 0", L"1", L"45", L"1", L"0");
    const GiDisplayList cut = DrawOf(*m_piece, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(cut), "polygon(4)");
    // End 1 turned 45 degrees counter-clockwise: from (1, -1) on the lower side to (-1, 1) on the upper.
    ExpectPointNear(cut[0].points[0], AcGePoint3d(1, -1, 0));
    ExpectPointNear(cut[0].points[1], AcGePoint3d(10, -1, 0));
    ExpectPointNear(cut[0].points[3], AcGePoint3d(-1, 1, 0));
    // Seen from the side across local Z the cuts about Z do not show: the ends stay square.
    const GiDisplayList elevation = DrawOf(*m_piece, -AcGeVector3d::kYAxis);
    ASSERT_EQ(Summary(elevation), "polygon(4)");
    // This outline lies at y = 0, where the plane x + y = 0 gives x = 0, so end 1 is not shifted.
    ExpectPointNear(elevation[0].points[0], AcGePoint3d(0, 0, -1));
    ExpectPointNear(elevation[0].points[2], AcGePoint3d(10, 0, 1));
}

TEST_F(GeomRoundAngleTest, RingsLieInTheCutPlanesAndCapsFollowTheOpenFlags)
{
    SetPiece(L"10 0 0", L"1", L"45", L"1", L"-30");
    const GiDisplayList list = DrawOf(*m_piece, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(list), "shell(72,180,144) polygon(36) polygon(36)");
    const AcGeVector3d normal1(std::cos(std::numbers::pi / 4), std::sin(std::numbers::pi / 4), 0);
    const AcGeVector3d normal2(std::cos(-std::numbers::pi / 6), std::sin(-std::numbers::pi / 6), 0);
    for (int k = 0; k < 36; ++k)
    {
        EXPECT_NEAR(list[0].points[k].asVector().dotProduct(normal1), 0.0, 1e-9) << k;
        // Ring 2 begins at index 36 and is measured from its own centre at (10, 0, 0); ring 1 is
        // centred on the origin, so its points serve as vectors directly.
        EXPECT_NEAR((list[0].points[36 + k] - AcGePoint3d(10, 0, 0)).dotProduct(normal2), 0.0, 1e-9) << k;
    }
    m_piece->m_strOpenEnd1 = L"1";
    const GiDisplayList open = DrawOf(*m_piece, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(open), "shell(72,180,144) polygon(36)");
    // Tells which cap is left: ring 2 stays within tan 30 = 0.58 of x = 10 and ring 1 within 1 of
    // x = 0, so a point beyond 5 belongs to end 2.
    EXPECT_GT(open[1].points[0].x, 5.0);
    AcArray<AcGePlane> planes;
    ASSERT_TRUE(m_piece->GetOpeningPlanes(planes));
    ASSERT_EQ(planes.length(), 1);
    // An opening plane faces out of the piece, against normal1, which points into it.
    ExpectVectorNear(planes[0].normal(), -normal1);

    // Along local Z each cut turns its plane about its own normal: the rings stay as they are, and a side
    // view finds no corner.
    m_piece->m_strOpenEnd1 = L"";
    SetPiece(L"0 0 10", L"1", L"0", L"1", L"0");
    const GiDisplayList square = DrawOf(*m_piece, AcGeVector3d(1, 1, 1));
    SetPiece(L"0 0 10", L"1", L"30", L"1", L"0");
    const GiDisplayList turned = DrawOf(*m_piece, AcGeVector3d(1, 1, 1));
    for (int k = 0; k < 72; ++k)
        ExpectPointNear(turned[0].points[k], square[0].points[k]);
    EXPECT_EQ(Summary(DrawOf(*m_piece, AcGeVector3d::kXAxis)), "shell(72,180,144) polygon(36) polygon(36)");
}

TEST_F(GeomRoundAngleTest, VisibleEdgesAndExtendedBody)
{
    SetPiece(L"10 0 0", L"1", L"0", L"1", L"0");
    AcArray<AcGeLineSeg3d> rings;
    ASSERT_TRUE(m_piece->GetVisibleEdges(rings, nullptr, false));
    // Two rings of 36 segments. The call with a plane and the last argument true adds four
    // generators, found at indices 36 to 39.
    EXPECT_EQ(rings.length(), 72);
    AcArray<AcGeLineSeg3d> edges;
    const AcGePlane back(AcGePoint3d(-5, 0, 0), AcGeVector3d::kXAxis);
    ASSERT_TRUE(m_piece->GetVisibleEdges(edges, &back, true));
    ASSERT_EQ(edges.length(), 76);
    // The generators at ring positions 0, 9, 18, 27: -Y, -Z, +Y, +Z, reaching back to the plane.
    const AcGePoint3d ends[] = {AcGePoint3d(10, -1, 0), AcGePoint3d(10, 0, -1), AcGePoint3d(10, 1, 0),
                                AcGePoint3d(10, 0, 1)};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(edges[36 + i].startPoint().x, -5.0, 1e-9);
        ExpectPointNear(edges[36 + i].endPoint(), ends[i]);
    }

    AModeler::Body body;
    ASSERT_TRUE(m_piece->GetExtendedGeometry(&body, back));
    // The box starts at the plane x = -5 instead of end 1 at x = 0. The 0.02 leaves room for a
    // round side made of flat facets.
    ExpectBox(body, AcGePoint3d(-5, -1, -1), AcGePoint3d(10, 1, 1), 0.02);
    // Division by zero leaves no usable axis, and both queries must then refuse instead of
    // returning a shape.
    m_piece->m_strAxis = L"[1/0] 0 0";
    EXPECT_FALSE(m_piece->GetExtendedGeometry(&body, back));
    EXPECT_FALSE(m_piece->GetVisibleEdges(edges, nullptr, false));
}

TEST_F(GeomRoundAngleTest, SectionPlaneAndLocalTransform)
{
    SetPiece(L"10 10 0", L"1", L"0", L"1", L"0");
    AcGePlane plane;
    EXPECT_TRUE(m_piece->GetSectionPlane(AcGeVector3d::kYAxis, plane));
    EXPECT_TRUE(m_piece->GetSectionPlane(AcGeVector3d::kZAxis, plane));
    EXPECT_TRUE(m_piece->GetSectionPlane(AcGeVector3d::kXAxis, plane));
    // This direction is parallel to the axis (10, 10, 0), so it looks at the piece end-on and
    // there is no section along it.
    EXPECT_FALSE(m_piece->GetSectionPlane(AcGeVector3d(1, 1, 0), plane));

    m_piece->m_strOrigin = L"1 2 3";
    // X follows the axis and Y is Z cross X: (0, 0, 1) x (1, 1, 0) = (-1, 1, 0).
    ExpectFrame(m_piece->LocalXform(), AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 0).normal(),
                AcGeVector3d(-1, 1, 0).normal(), AcGeVector3d::kZAxis);
    m_piece->m_strAxis = L"0 0 1";
    // For an axis along Z, Z cross X is zero, so Y comes from the library's perpVector; asking it
    // here avoids fixing its choice in the test.
    const AcGeVector3d perp = AcGeVector3d::kZAxis.perpVector().normal();
    ExpectFrame(m_piece->LocalXform(), AcGePoint3d(1, 2, 3), AcGeVector3d::kZAxis, perp,
                AcGeVector3d::kZAxis.crossProduct(perp));
    // An axis this short counts as none: the result is the plain identity, and even the origin (1,
    // 2, 3) is dropped.
    m_piece->m_strAxis = L"0.001 0 0";
    EXPECT_TRUE(m_piece->LocalXform().isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(GeomRoundAngle().LocalXform().isEqualTo(AcGeMatrix3d::kIdentity));
}

// A plane along the piece, on a part turned about a skew axis: the body reaching to it is the piece itself.
TEST_F(GeomRoundAngleTest, PlaneAlongATurnedPieceExtendsNothing)
{
    SetPiece(L"10 0 0", L"1", L"20", L"1", L"-15");
    for (const AcGeMatrix3d& xform : {AcGeMatrix3d::translation(AcGeVector3d(120, -75, 33)) *
                                          AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3)),
                                      TurnedPart()})
    {
        SetTransform(xform);
        // Reaching to its own first cut, the body is the piece.
        AModeler::Body own;
        // pi / 9 is the 20 degrees of cut 1, so the target plane is that cut itself and nothing is
        // added; the box of this body is then the reference.
        const AcGeVector3d cut =
            AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(std::numbers::pi / 9, AcGeVector3d::kZAxis);
        ASSERT_TRUE(m_piece->GetExtendedGeometry(&own, AcGePlane(xform * AcGePoint3d::kOrigin, xform * cut)));
        AModeler::Point3d low;
        AModeler::Point3d high;
        own.boundingBox(low, high);
        // With radius 1, the planes at y = -4 and 9 miss the piece and y = 0.5 runs through it.
        // All are parallel to the axis, so the lengthened sides would never reach them.
        for (const double offset : {-4.0, 0.5, 9.0})
        {
            const AcGePlane along(xform * AcGePoint3d(0, offset, 0), xform * AcGeVector3d::kYAxis);
            AModeler::Body body;
            ASSERT_TRUE(m_piece->GetExtendedGeometry(&body, along));
            ExpectBox(body, AcGePoint3d(low.x, low.y, low.z), AcGePoint3d(high.x, high.y, high.z));
        }
    }
}
