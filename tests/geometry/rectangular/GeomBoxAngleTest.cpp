// The rectangular angle piece: its corners with turned and tilted ends, outline or shell by view, and its
// planes, visible edges and extended hull under the identity and a turned part.
#include "geometry/rectangular/GeomBox.h"
#include "geometry/rectangular/GeomBoxAngle.h"
#include "modeler/AModeler.h"

#include "FittingTestSupport.h"

#include <algorithm>

namespace
{
class GeomBoxAngleTest : public FittingTest
{
protected:
    GeomBoxAngleTest()
    {
        m_angle = Add(new GeomBoxAngle());
        m_angle->m_strAxis = L"10 0 0";
        m_angle->m_strStartWidth = L"4";
        m_angle->m_strStartDepth = L"2";
        m_angle->m_strEndWidth = L"4";
        m_angle->m_strEndDepth = L"2";
    }

    GeomBoxAngle* m_angle = nullptr;
};

const AcGeVector3d kIso(1, 1, 1);

double Volume(const AModeler::Body& body)
{
    double area = 0, volume = 0;
    AModeler::Point3d centroid, moments, products;
    body.massProperties(area, volume, centroid, moments, products);
    return volume;
}
} // namespace

// With no angles or offsets the tube is the straight duct without its end faces.
TEST_F(GeomBoxAngleTest, StraightTubeIsTheDuctWithoutEnds)
{
    const GiDisplayList tube = DrawOf(*m_angle, kIso);
    ASSERT_EQ(Summary(tube), "shell(8,20,0)");
    auto* box = Add(new GeomBox());
    box->m_strAxis = L"10 0 0";
    box->m_strStartWidth = box->m_strEndWidth = L"4";
    box->m_strStartDepth = box->m_strEndDepth = L"2";
    const GiDisplayList duct = DrawOf(*box, kIso);
    for (const AcGePoint3d& corner : duct[0].points)
    {
        EXPECT_TRUE(std::any_of(tube[0].points.begin(), tube[0].points.end(),
                                [&](const AcGePoint3d& p) { return p.isEqualTo(corner); }));
    }
    EXPECT_EQ(tube[0].faceList,
              (std::vector<Adesk::Int32>{4, 4, 7, 6, 5, 4, 0, 4, 5, 1, 4, 0, 1, 2, 3, 4, 2, 6, 7, 3}));
}

TEST_F(GeomBoxAngleTest, TurnedAndTiltedEnds)
{
    m_angle->m_strStartWidth = L"2";
    m_angle->m_strStartAngle = L"45";
    m_angle->m_strEndTilt = L"30";
    const GiDisplayList shell = DrawOf(*m_angle, kIso);
    ASSERT_EQ(Summary(shell), "shell(8,20,0)");
    ExpectPointNear(shell[0].points[0], AcGePoint3d(0.7071067811865476, -0.7071067811865476, 1));
    ExpectPointNear(shell[0].points[3], AcGePoint3d(-0.7071067811865476, 0.7071067811865476, 1));
    // The tilt lowers the end's -Y corners by 4 sin 30 = 2 in the shell.
    EXPECT_NEAR(shell[0].points[2].z - shell[0].points[1].z, 2.0, 1e-12);
    EXPECT_NEAR(shell[0].points[6].z - shell[0].points[5].z, 2.0, 1e-12);
    // The top outline is drawn untilted.
    const GiDisplayList top = DrawOf(*m_angle, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(top), "polygon(4)");
    EXPECT_DOUBLE_EQ(top[0].points[1].z, 1.0);
    EXPECT_DOUBLE_EQ(top[0].points[2].z, 1.0);
    const GiDisplayList bottom = DrawOf(*m_angle, -AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(bottom), "polygon(4)");
    EXPECT_DOUBLE_EQ(bottom[0].points[0].z, -1.0);
}

TEST_F(GeomBoxAngleTest, ViewsDrawTypesAndLength)
{
    const struct
    {
        AcGeVector3d viewDir;
        TKVREntity::DrawType drawType;
        const wchar_t* axis;
        const char* drawn;
    } cases[] = {
        {AcGeVector3d::kYAxis, TKVREntity::kDrawAll, L"10 0 0", "shell(8,20,0)"},
        {-AcGeVector3d::kXAxis, TKVREntity::kDrawAll, L"10 0 0", "shell(8,20,0)"},
        {AcGeVector3d::kZAxis, TKVREntity::kDrawBody, L"10 0 0", "polygon(4)"},
        {AcGeVector3d::kZAxis, TKVREntity::kDrawLineExtras, L"10 0 0", ""},
        {kIso, TKVREntity::kDrawLineExtras, L"10 0 0", ""},
        {kIso, TKVREntity::kDrawAll, L"0.000009 0 0", ""},
        {kIso, TKVREntity::kDrawAll, L"0.00001 0 0", "shell(8,20,0)"},
    };
    for (const auto& c : cases)
    {
        m_angle->m_strAxis = c.axis;
        EXPECT_EQ(Summary(DrawOf(*m_angle, c.viewDir, false, c.drawType)), c.drawn) << c.axis;
    }
}

// The opening planes ignore the start angle, the end's offsets and its tilt: the end plane only turns with
// the end angle about the local origin.
TEST_F(GeomBoxAngleTest, OpeningPlanes)
{
    m_angle->m_strStartAngle = L"30";
    m_angle->m_strEndAngle = L"90";
    m_angle->m_strEndOffsetY = L"3";
    m_angle->m_strEndTilt = L"10";
    for (const AcGeMatrix3d& t : {AcGeMatrix3d::kIdentity, TurnedPart()})
    {
        SetTransform(t);
        AcArray<AcGePlane> planes;
        ASSERT_TRUE(m_angle->GetOpeningPlanes(planes));
        ASSERT_EQ(planes.length(), 2);
        EXPECT_TRUE(planes[0].isOn(t * AcGePoint3d::kOrigin));
        ExpectVectorNear(planes[0].normal(), Through(t, -AcGeVector3d::kXAxis));
        EXPECT_TRUE(planes[1].isOn(t * AcGePoint3d(0, 10, 0)));
        ExpectVectorNear(planes[1].normal(), Through(t, AcGeVector3d::kYAxis));
    }
}

TEST_F(GeomBoxAngleTest, VisibleEdgesAndSectionPlane)
{
    m_angle->m_strEndOffsetZ = L"1";
    for (const AcGeMatrix3d& t : {AcGeMatrix3d::kIdentity, TurnedPart()})
    {
        SetTransform(t);
        AcArray<AcGeLineSeg3d> edges;
        const AcGePlane behind(t * AcGePoint3d(-5, 0, 0), t * AcGeVector3d::kXAxis);
        ASSERT_TRUE(m_angle->GetVisibleEdges(edges, &behind, false));
        ASSERT_EQ(edges.length(), 12);
        // The start rectangle: 0 to 4 runs down the start face's -Y edge.
        ExpectPointNear(edges[0].startPoint(), t * AcGePoint3d(0, -2, 1));
        ExpectPointNear(edges[0].endPoint(), t * AcGePoint3d(0, -2, -1));
        // The long edge from corner 0 to 1 reaches back to the plane along its own line.
        ExpectPointNear(edges[4].startPoint(), t * AcGePoint3d(-5, -2, 0.5));
        ExpectPointNear(edges[4].endPoint(), t * AcGePoint3d(10, -2, 2));
        ExpectPointNear(edges[8].startPoint(), t * AcGePoint3d(10, -2, 2));

        AcGePlane section;
        ASSERT_TRUE(m_angle->GetSectionPlane(t * AcGeVector3d::kYAxis, section));
        EXPECT_TRUE(section.isOn(t * AcGePoint3d(0, 2, 0)));
        EXPECT_FALSE(m_angle->GetSectionPlane(t * AcGeVector3d::kXAxis, section));
    }
}

// Only a piece whose first inclusion flag is set reaches back to the plane; without it the hull is the
// piece's own whatever the plane.
TEST_F(GeomBoxAngleTest, ExtendedHull)
{
    const AcGePlane behind(AcGePoint3d(-5, 0, 0), AcGeVector3d::kXAxis);
    AModeler::Body body;
    ASSERT_TRUE(m_angle->GetExtendedGeometry(&body, behind));
    EXPECT_NEAR(Volume(body), 10 * 4 * 2, 1e-6);
    m_angle->m_bTapExtension = true;
    ASSERT_TRUE(m_angle->GetExtendedGeometry(&body, behind));
    EXPECT_NEAR(Volume(body), 15 * 4 * 2, 1e-6);
    m_angle->m_strAxis = L"0.000001 0 0";
    EXPECT_FALSE(m_angle->GetExtendedGeometry(&body, behind));
    GeomBoxAngle loose;
    AcArray<AcGePlane> planes;
    AcArray<AcGeLineSeg3d> edges;
    EXPECT_FALSE(loose.GetOpeningPlanes(planes));
    EXPECT_FALSE(loose.GetVisibleEdges(edges, nullptr, false));
    EXPECT_FALSE(loose.GetExtendedGeometry(&body, behind));
}
