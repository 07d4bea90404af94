// The angle-cut flat-oval piece: its views (the second end uncut, the cut side outlines, the shell), its cut
// rings, and its edge, body, plane and local-transform queries under the identity and a turned part.
#include "geometry/flatoval/GeomFlatOvalAngle.h"

#include "FlatOvalTestSupport.h"

#include <cmath>
#include <string>

namespace
{
const AcGeVector3d kIso(1, 1, 1);
const double kTan30 = std::tan(std::numbers::pi / 6);
const AcGeMatrix3d kTransforms[] = {AcGeMatrix3d::kIdentity, TurnedPart()};

class GeomFlatOvalAngleTest : public FittingTest
{
protected:
    // 10 long along X, 4 wide along Y, 2 high along Z; cut about Z (the side vector) by default.
    GeomFlatOvalAngleTest()
    {
        m_piece = Add(new GeomFlatOvalAngle());
        m_piece->m_strDirection = L"10 0 0";
        m_piece->m_strRadius1 = m_piece->m_strRadius2 = L"1";
        m_piece->m_strWidth1 = m_piece->m_strWidth2 = L"4";
    }

    GeomFlatOvalAngle* m_piece = nullptr;
};
} // namespace

TEST_F(GeomFlatOvalAngleTest, OutlineOrShellByViewAndDrawType)
{
    const std::string capped = "shell(76,190,152) polygon(38) polygon(38)";
    const struct
    {
        const char* name;
        const wchar_t* cutAxis;
        const wchar_t* openStart;
        AcGeVector3d viewDir;
        bool hideOrShade;
        TKVREntity::DrawType drawType;
        std::string drawn;
    } cases[] = {
        {"3D", L"0 0 1", L"", kIso, false, TKVREntity::kDrawAll, capped},
        {"open start", L"0 0 1", L"1", kIso, false, TKVREntity::kDrawAll, "shell(76,190,152) polygon(38)"},
        {"along +X", L"0 0 1", L"", AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll,
         "polyline(2) polyline(2) arc arc"},
        {"along -X", L"0 0 1", L"", -AcGeVector3d::kXAxis, false, TKVREntity::kDrawBody,
         "polyline(2) polyline(2) arc arc"},
        {"along the cut axis, along s", L"0 0 1", L"", -AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll,
         "polygon(4)"},
        {"along the cut axis, along u", L"0 -2 0", L"", AcGeVector3d::kYAxis, false, TKVREntity::kDrawAll,
         "polygon(4)"},
        {"along s, cut axis along u", L"0 1 0", L"", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll,
         capped},
        {"along a cut axis across neither", L"0 1 1", L"", AcGeVector3d(0, 1, 1).normal(), false,
         TKVREntity::kDrawAll, capped},
        {"hidden or shaded along +X", L"0 0 1", L"", AcGeVector3d::kXAxis, true, TKVREntity::kDrawAll,
         capped},
        {"line extras along +X", L"0 0 1", L"", AcGeVector3d::kXAxis, false, TKVREntity::kDrawLineExtras, ""},
        {"line extras in 3D", L"0 0 1", L"", kIso, false, TKVREntity::kDrawLineExtras, ""},
        {"no cut axis", L"0 0 0", L"", kIso, false, TKVREntity::kDrawAll, ""},
    };
    m_piece->m_strAngle1 = L"30";
    for (const auto& c : cases)
    {
        m_piece->m_strRotationAxis = c.cutAxis;
        m_piece->m_strOpenStart = c.openStart;
        EXPECT_EQ(Summary(DrawOf(*m_piece, c.viewDir, c.hideOrShade, c.drawType)), c.drawn) << c.name;
    }
}

// Each end slides along the piece onto its cut plane, keeping its place across the section; seen along the
// piece the second end shows uncut.
TEST_F(GeomFlatOvalAngleTest, CutRingsAndOutlines)
{
    m_piece->m_strAngle1 = L"30";
    m_piece->m_strAngle2 = L"-30";
    GiDisplayList list = DrawOf(*m_piece, kIso);
    ASSERT_EQ(list.size(), 3u);
    const std::vector<AcGePoint3d>& v = list[0].points;
    ExpectPointNear(v[0], AcGePoint3d(-kTan30, 1, 1));
    ExpectPointNear(v[29], AcGePoint3d(-2 * kTan30, 2, 0));
    ExpectPointNear(v[10], AcGePoint3d(2 * kTan30, -2, 0));
    ExpectPointNear(v[38 + 29], AcGePoint3d(10 + 2 * kTan30, 2, 0));
    // The caps follow the cut.
    ExpectPointNear(list[1].points[37], v[0]);

    list = DrawOf(*m_piece, AcGeVector3d::kXAxis);
    ExpectPointNear(list[0].points[0], AcGePoint3d(10, 1, 1));
    ExpectPointNear(list[2].points[1], AcGePoint3d(10, 2, 0));

    // Along the cut axis (Z, the side vector): the broad side, both ends slanted.
    list = DrawOf(*m_piece, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(list), "polygon(4)");
    const AcGePoint3d broad[] = {
        {-2 * kTan30, 2, 0}, {2 * kTan30, -2, 0}, {10 - 2 * kTan30, -2, 0}, {10 + 2 * kTan30, 2, 0}};
    for (int i = 0; i < 4; ++i)
        ExpectPointNear(list[0].points[i], broad[i]);
    // Cut about the up vector, seen along it: the narrow side across the small dimension.
    m_piece->m_strRotationAxis = L"0 1 0";
    list = DrawOf(*m_piece, AcGeVector3d::kYAxis);
    ASSERT_EQ(Summary(list), "polygon(4)");
    ExpectPointNear(list[0].points[0], AcGePoint3d(kTan30, 0, 1));
    ExpectPointNear(list[0].points[3], AcGePoint3d(10 - kTan30, 0, 1));
}

TEST_F(GeomFlatOvalAngleTest, EdgesBodyAndPlanes)
{
    m_piece->m_strAngle1 = L"30";
    for (const AcGeMatrix3d& t : kTransforms)
    {
        SetTransform(t);
        AcArray<AcGeLineSeg3d> edges;
        ASSERT_TRUE(m_piece->GetVisibleEdges(edges, nullptr, false));
        EXPECT_EQ(edges.length(), 76);
        edges.removeAll();
        const AcGePlane behind(t * AcGePoint3d(-5, 0, 0), t * AcGeVector3d::kXAxis);
        ASSERT_TRUE(m_piece->GetVisibleEdges(edges, &behind, true));
        ASSERT_EQ(edges.length(), 82);
        ExpectPointNear(edges[0].startPoint(), t * AcGePoint3d(-kTan30, 1, 1));
        ExpectPointNear(edges[38].startPoint(), t * AcGePoint3d(-5, 1, 1));

        // The hull reaches from the plane to the second end: the first end's cut makes no difference.
        AModeler::Body body;
        ASSERT_TRUE(m_piece->GetExtendedGeometry(&body, behind));
        double area = 0, volume = 0;
        AModeler::Point3d centroid, moments, products;
        body.massProperties(area, volume, centroid, moments, products);
        EXPECT_NEAR(volume, 15 * (4 + 18 * std::sin(std::numbers::pi / 18)), 1e-6);

        // Only the first end open: one plane, facing away from the piece across its cut.
        m_piece->m_strOpenStart = L"1";
        AcArray<AcGePlane> planes;
        ASSERT_TRUE(m_piece->GetOpeningPlanes(planes));
        ASSERT_EQ(planes.length(), 1);
        ExpectPointNear(planes[0].pointOnPlane(), t * AcGePoint3d::kOrigin);
        ExpectVectorNear(planes[0].normal(), Through(t, AcGeVector3d(-std::sqrt(3.0) / 2, -0.5, 0)));
        EXPECT_EQ(Summary(DrawOf(*m_piece, Through(t, kIso))), "shell(76,190,152) polygon(38)");
        m_piece->m_strOpenStart = L"";
        m_piece->m_strOpenEnd = L"1";
        m_piece->m_strAngle2 = L"90";
        planes.removeAll();
        m_piece->GetOpeningPlanes(planes);
        ASSERT_EQ(planes.length(), 1);
        ExpectPointNear(planes[0].pointOnPlane(), t * AcGePoint3d(10, 0, 0));
        ExpectVectorNear(planes[0].normal(), Through(t, AcGeVector3d::kYAxis));
        m_piece->m_strOpenEnd = L"";
        m_piece->m_strAngle2 = L"0";

        // Section planes across any of the part's axes, through the first end's centre.
        AcGePlane plane;
        for (const AcGeVector3d& axis : {AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, -AcGeVector3d::kXAxis})
        {
            ASSERT_TRUE(m_piece->GetSectionPlane(t * axis, plane));
            ExpectPointNear(plane.pointOnPlane(), t * AcGePoint3d::kOrigin);
        }
        EXPECT_FALSE(m_piece->GetSectionPlane(t * AcGeVector3d(1, 1, 0), plane));
    }
}

TEST_F(GeomFlatOvalAngleTest, NoOwnerOrInvalidPieceAnswersFalse)
{
    m_piece->m_strOrigin = L"1 2 3";
    m_piece->m_strDirection = L"0 10 0";
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    m_piece->LocalXform().getCoordSystem(origin, x, y, z);
    ExpectPointNear(origin, AcGePoint3d(1, 2, 3));
    ExpectVectorNear(x, AcGeVector3d::kYAxis);

    GeomFlatOvalAngle loose;
    m_piece->m_strWidth2 = L"1";
    for (const GeomFlatOvalAngle* piece :
         {static_cast<const GeomFlatOvalAngle*>(&loose), static_cast<const GeomFlatOvalAngle*>(m_piece)})
    {
        AcArray<AcGeLineSeg3d> edges;
        AcArray<AcGePlane> planes;
        AcGePlane plane;
        AModeler::Body body;
        EXPECT_FALSE(piece->GetVisibleEdges(edges, nullptr, true));
        EXPECT_FALSE(piece->GetOpeningPlanes(planes));
        EXPECT_FALSE(piece->GetSectionPlane(AcGeVector3d::kYAxis, plane));
        EXPECT_FALSE(piece->GetExtendedGeometry(&body, plane));
        EXPECT_EQ(Summary(DrawOf(*piece, kIso)),
                  piece == &loose ? "shell(76,190,152) polygon(38) polygon(38)" : "");
    }
    EXPECT_EQ(loose.LocalXform(), AcGeMatrix3d::kIdentity);
}
