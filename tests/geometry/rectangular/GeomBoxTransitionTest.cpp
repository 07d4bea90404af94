// The rectangular transition: outlines by view (one line, one flat face, or collars and middle apart), the
// shell's hidden bends on flat sides, its visible edges, closed extended body, opening and section planes.
#include "geometry/rectangular/GeomBoxTransition.h"
#include "modeler/AModeler.h"

#include "FittingTestSupport.h"

#include <set>

namespace
{
class GeomBoxTransitionTest : public FittingTest
{
protected:
    GeomBoxTransitionTest() { m_transition = Add(new GeomBoxTransition()); }

    GeomBoxTransition* m_transition = nullptr;
};

const AcGeVector3d kIso(1, 1, 1);

std::set<int> HiddenEdges(const GiDisplayItem& shell)
{
    std::set<int> hidden;
    for (std::size_t i = 0; i < shell.edgeVisibility.size(); ++i)
    {
        if (shell.edgeVisibility[i] == 0)
            hidden.insert(static_cast<int>(i));
    }
    return hidden;
}
} // namespace

// The default piece is a straight unit duct three long: every side is flat, so both bends are hidden seams.
TEST_F(GeomBoxTransitionTest, DefaultShellHidesTheBends)
{
    const GiDisplayList list = DrawOf(*m_transition, kIso);
    ASSERT_EQ(Summary(list), "shell(16,60,48)");
    EXPECT_EQ(HiddenEdges(list[0]),
              (std::set<int>{2, 5, 9, 13, 16, 18, 21, 23, 25, 27, 29, 31, 32, 39, 43, 47}));
    ExpectPointNear(list[0].points[13], AcGePoint3d(3, 0.5, -0.5));
    // No middle: its edges are all hidden, and those of the end collar's bends are not cleared.
    m_transition->m_strLength = L"2";
    const std::set<int> noMiddle = HiddenEdges(DrawOf(*m_transition, kIso)[0]);
    EXPECT_EQ(noMiddle.size(), 16u);
    EXPECT_EQ(*noMiddle.begin(), 16);
    EXPECT_EQ(*noMiddle.rbegin(), 31);
}

// A rise of the end moves its top and bottom out of the collars' planes: their bends show, the sides' stay
// hidden.
TEST_F(GeomBoxTransitionTest, OffsetEndShowsTheSlopingBends)
{
    m_transition->m_strEndOffsetZ = L"1";
    const std::set<int> hidden = HiddenEdges(DrawOf(*m_transition, kIso)[0]);
    EXPECT_EQ(hidden, (std::set<int>{5, 13, 21, 23, 29, 31, 39, 47}));
    AcArray<AcGeLineSeg3d> edges;
    ASSERT_TRUE(m_transition->GetVisibleEdges(edges, nullptr, false));
    // Start rim, top and bottom of both bends, end rim, and three sets of long edges.
    EXPECT_EQ(edges.length(), 4 + 4 + 4 + 12);
    ExpectPointNear(edges[4].startPoint(), AcGePoint3d(1, 0.5, 0.5));
    ExpectPointNear(edges[5].startPoint(), AcGePoint3d(1, -0.5, -0.5));
}

TEST_F(GeomBoxTransitionTest, OutlinesByView)
{
    const struct
    {
        const wchar_t* endWidth;
        const wchar_t* endDepth;
        const wchar_t* startWidth;
        const wchar_t* startCollar;
        AcGeVector3d viewDir;
        const char* drawn;
    } cases[] = {
        // The top stays in the collars' plane: one face, although its sides taper.
        {L"2", L"1", L"1", L"1", AcGeVector3d::kZAxis, "polygon(8)"},
        // A sloping top shows the bends: start collar, middle, end collar.
        {L"2", L"2", L"1", L"1", AcGeVector3d::kZAxis, "polygon(4) polygon(4) polygon(4)"},
        {L"2", L"2", L"1", L"0", -AcGeVector3d::kZAxis, "polygon(4) polygon(4)"},
        {L"2", L"2", L"1", L"1", -AcGeVector3d::kYAxis, "polygon(4) polygon(4) polygon(4)"},
        {L"1", L"2", L"1", L"1", AcGeVector3d::kYAxis, "polygon(8)"},
        // No width at all: the top is one line (its repeated points drawn once).
        {L"0", L"1", L"0", L"1", AcGeVector3d::kZAxis, "polyline(7)"},
        // Along the axis, the shell.
        {L"1", L"1", L"1", L"1", AcGeVector3d::kXAxis, "shell(16,60,48)"},
    };
    for (const auto& c : cases)
    {
        m_transition->m_strEndWidth = c.endWidth;
        m_transition->m_strEndDepth = c.endDepth;
        m_transition->m_strStartWidth = c.startWidth;
        m_transition->m_strStartCollar = c.startCollar;
        EXPECT_EQ(Summary(DrawOf(*m_transition, c.viewDir)), c.drawn) << c.endWidth << ' ' << c.endDepth;
    }
    EXPECT_EQ(Summary(DrawOf(*m_transition, AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras)), "");
    EXPECT_EQ(Summary(DrawOf(*m_transition, kIso, true, TKVREntity::kDrawLineExtras)), "");
    const GiDisplayList top = DrawOf(*m_transition, AcGeVector3d::kZAxis);
    ExpectPointNear(top[0].points[2], AcGePoint3d(2, -0.5, 0.5));
}

// A zero axis lays the piece along the part's X; the section plane passes through the start centre.
TEST_F(GeomBoxTransitionTest, PlanesUnderTheIdentityAndATurnedPart)
{
    m_transition->m_strAxis = L"0 0 0";
    m_transition->m_strStartWidth = L"4";
    for (const AcGeMatrix3d& t : {AcGeMatrix3d::kIdentity, TurnedPart()})
    {
        SetTransform(t);
        AcArray<AcGePlane> planes;
        ASSERT_TRUE(m_transition->GetOpeningPlanes(planes));
        ASSERT_EQ(planes.length(), 2);
        EXPECT_TRUE(planes[1].isOn(t * AcGePoint3d(3, 0, 0)));
        ExpectVectorNear(planes[1].normal(), Through(t, AcGeVector3d::kXAxis));
        AcGePlane section;
        ASSERT_TRUE(m_transition->GetSectionPlane(t * AcGeVector3d(0, 2, 0), section));
        EXPECT_TRUE(section.isOn(t * AcGePoint3d::kOrigin));
        EXPECT_FALSE(m_transition->GetSectionPlane(t * AcGeVector3d::kXAxis, section));
    }
}

TEST_F(GeomBoxTransitionTest, ClosedExtendedBody)
{
    for (const AcGeMatrix3d& t : {AcGeMatrix3d::kIdentity, TurnedPart()})
    {
        SetTransform(t);
        AModeler::Body body;
        ASSERT_TRUE(m_transition->GetExtendedGeometry(
            &body, AcGePlane(t * AcGePoint3d(-2, 0, 0), t * AcGeVector3d::kXAxis)));
        EXPECT_TRUE(body.isClosed());
        double area = 0, volume = 0;
        AModeler::Point3d centroid, moments, products;
        body.massProperties(area, volume, centroid, moments, products);
        EXPECT_NEAR(volume, 5.0, 1e-6);
    }
    // Without a start collar the start reaches back along the middle.
    SetTransform(AcGeMatrix3d::kIdentity);
    m_transition->m_strStartCollar = L"0";
    AModeler::Body body;
    ASSERT_TRUE(
        m_transition->GetExtendedGeometry(&body, AcGePlane(AcGePoint3d(-2, 0, 0), AcGeVector3d::kXAxis)));
    EXPECT_TRUE(body.isClosed());
    GeomBoxTransition loose;
    EXPECT_FALSE(loose.GetExtendedGeometry(&body, AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)));
}

// Visible edges of a piece without a middle: both bend rectangles whole; without collars no rims.
TEST_F(GeomBoxTransitionTest, VisibleEdgesWithoutMiddleOrCollars)
{
    m_transition->m_strLength = L"2";
    AcArray<AcGeLineSeg3d> edges;
    ASSERT_TRUE(m_transition->GetVisibleEdges(edges, nullptr, false));
    EXPECT_EQ(edges.length(), 4 + 8 + 4 + 12);
    m_transition->m_strStartCollar = L"0";
    m_transition->m_strEndCollar = L"0";
    m_transition->m_strLength = L"3";
    edges.removeAll();
    const AcGePlane behind(AcGePoint3d(-1, 0, 0), AcGeVector3d::kXAxis);
    ASSERT_TRUE(m_transition->GetVisibleEdges(edges, &behind, false));
    ASSERT_EQ(edges.length(), 4);
    EXPECT_NEAR(edges[0].startPoint().x, -1.0, 1e-12);
    EXPECT_NEAR(edges[0].endPoint().x, 3.0, 1e-12);
}
