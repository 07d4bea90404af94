// The flat-oval radius and square-throat elbows: their shells (rings, faces, sections, caps and edge bytes by
// gore count, sizes, extensions and the mitred form), their plan outlines along the bend axis, the angles and
// sizes that draw nothing, the silhouettes of a turned section, and the radius elbow's hanger search.
#include "geometry/flatoval/GeomFlatOvalElbowRadius.h"
#include "geometry/flatoval/GeomFlatOvalElbowSquare.h"

#include "geometry/ShellEdgeVisibility.h"

#include "../BendHangerCases.h"
#include "../BendPlanChecks.h"
#include "FlatOvalTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace
{
const AcGeVector3d kIso(1, 1, 1);
const AcGeVector3d kZ = AcGeVector3d::kZAxis;

class GeomFlatOvalElbowTest : public FittingTest
{
protected:
    // The default texts (throat radius 3, a quarter turn, sections 2 by 1) with four gores.
    GeomFlatOvalElbowTest()
    {
        m_radius = Add(new GeomFlatOvalElbowRadius());
        m_radius->m_strSegments = L"4";
        m_square = Add(new GeomFlatOvalElbowSquare());
    }

    GiDisplayList Plan(const GeomBase& elbow, bool polygon,
                       const AcGeVector3d& viewDir = AcGeVector3d::kZAxis)
    {
        m_part->m_bDrawPolygonInPlan = polygon;
        return DrawOf(elbow, viewDir);
    }

    struct Hanger
    {
        bool found = false;
        AcGeMatrix3d matrix;
        AcArray<AcGeVector3d> offsets;
        double distance = -1.0;
    };
    Hanger HangerAt(const AcGePoint3d& pick, bool project = false) const
    {
        Hanger hanger;
        hanger.found = m_radius->FindNearestHangerLocation(pick, AcGeVector3d::kZAxis, project, hanger.matrix,
                                                           hanger.offsets, hanger.distance);
        return hanger;
    }

    GeomFlatOvalElbowRadius* m_radius = nullptr;
    GeomFlatOvalElbowSquare* m_square = nullptr;
};

std::string Shell(int vertices, int faceList, int edges)
{
    return "shell(" + std::to_string(vertices) + ',' + std::to_string(faceList) + ',' +
           std::to_string(edges) + ')';
}
} // namespace

TEST_F(GeomFlatOvalElbowTest, RadiusElbowShellBySegmentsSizesAndExtensions)
{
    const struct
    {
        const char* name;
        const wchar_t* segments;
        const wchar_t* angle;
        const wchar_t* width2;
        const wchar_t* extension1;
        const wchar_t* extension2;
        const wchar_t* openEnds;
        const wchar_t* mitred;
        std::string drawn;
    } cases[] = {
        {"four gores", L"4", L"90", L"2", L"0", L"0", L"", L"", Shell(266, 838, 684)},
        {"one gore", L"1", L"90", L"2", L"0", L"0", L"", L"", Shell(152, 268, 228)},
        {"both extensions", L"4", L"90", L"2", L"2", L"3", L"", L"", Shell(266, 1218, 988)},
        // A wider end lists the start section, of no length.
        {"wider end", L"4", L"90", L"3", L"0", L"0", L"", L"", Shell(266, 1028, 836)},
        {"narrower end", L"4", L"90", L"1.5", L"0", L"0", L"", L"", Shell(266, 1028, 836)},
        {"open ends", L"4", L"90", L"2", L"0", L"0", L"1", L"", Shell(266, 760, 608)},
        {"mitred with extensions", L"3", L"90", L"2", L"2", L"3", L"", L"1", Shell(228, 1028, 836)},
        // Without extensions the mitred form's bend ends are its caps' rings: no section, whatever the
        // widths.
        {"mitred wider end", L"3", L"90", L"3", L"0", L"0", L"", L"1", Shell(228, 648, 532)},
        {"mitred narrower end, extended", L"3", L"90", L"1.5", L"0", L"3", L"", L"1", Shell(228, 838, 684)},
        {"equal sizes beyond a half turn", L"4", L"270", L"2", L"0", L"0", L"", L"", Shell(266, 838, 684)},
        {"unequal sizes beyond a half turn", L"4", L"200", L"3", L"0", L"0", L"", L"", ""},
        {"no segments", L"", L"90", L"2", L"0", L"0", L"", L"", ""},
        {"no angle", L"4", L"0", L"2", L"0", L"0", L"", L"", ""},
        {"too many segments", L"100000", L"90", L"2", L"0", L"0", L"", L"", ""},
        // A mitred gore of half a turn has its joints at infinity.
        {"mitred half-turn gore", L"1", L"180", L"2", L"0", L"0", L"", L"1", ""},
    };
    for (const auto& c : cases)
    {
        m_radius->m_strSegments = c.segments;
        m_radius->m_strAngle = c.angle;
        m_radius->m_strWidth2 = c.width2;
        m_radius->m_strExtension1 = c.extension1;
        m_radius->m_strExtension2 = c.extension2;
        m_radius->m_strOpenEnds = c.openEnds;
        m_radius->m_strMitredGores = c.mitred;
        EXPECT_EQ(Summary(DrawOf(*m_radius, kIso)), c.drawn) << c.name;
        if (c.drawn.empty())
        {
            EXPECT_EQ(Summary(Plan(*m_radius, false)), "") << c.name;
        }
    }
}

// Rings flush with y = W1/2 at x = e1, turned about the bend centre (e1, R + W1/2, 0); the start ring moved
// back to x = 0 and the end ring on by e2 along the end direction.
TEST_F(GeomFlatOvalElbowTest, RadiusElbowRingsAndFaces)
{
    m_radius->m_strSegments = L"1";
    m_radius->m_strExtension1 = L"2";
    m_radius->m_strExtension2 = L"3";
    m_radius->m_strOrigin = L"1 0 0";
    const GiDisplayList list = DrawOf(*m_radius, kIso);
    ASSERT_EQ(Summary(list), Shell(152, 648, 532));
    const std::vector<AcGePoint3d>& v = list[0].points;
    const struct
    {
        int index;
        AcGePoint3d point;
    } named[] = {{0, {3, 1, 0}},        {9, {3, 0.5, 0.5}},    {10, {3, -0.5, 0.5}}, {19, {3, -1, 0}},
                 {28, {3, -0.5, -0.5}}, {29, {3, 0.5, -0.5}},  {38, {6, 4, 0}},      {38 + 19, {8, 4, 0}},
                 {76, {1, 1, 0}},       {76 + 19, {1, -1, 0}}, {114, {6, 7, 0}},     {114 + 19, {8, 7, 0}}};
    for (const auto& n : named)
        ExpectPointNear(v[n.index], n.point);
    const std::vector<Adesk::Int32>& faces = list[0].faceList;
    // The gore, the start section from ring 2 to ring 0, the end section from ring 1 to ring 3, the caps.
    EXPECT_EQ(std::vector<Adesk::Int32>(faces.begin(), faces.begin() + 5),
              (std::vector<Adesk::Int32>{4, 0, 1, 39, 38}));
    EXPECT_EQ(std::vector<Adesk::Int32>(faces.begin() + 190, faces.begin() + 195),
              (std::vector<Adesk::Int32>{4, 76, 77, 1, 0}));
    EXPECT_EQ(std::vector<Adesk::Int32>(faces.begin() + 380, faces.begin() + 385),
              (std::vector<Adesk::Int32>{4, 38, 39, 115, 114}));
    EXPECT_EQ(std::vector<Adesk::Int32>(faces.begin() + 570, faces.begin() + 572),
              (std::vector<Adesk::Int32>{38, 113}));
    EXPECT_EQ(std::vector<Adesk::Int32>(faces.begin() + 609, faces.begin() + 611),
              (std::vector<Adesk::Int32>{38, 114}));
}

TEST_F(GeomFlatOvalElbowTest, EdgeBytesOfGoresSectionsAndCaps)
{
    GeomHelper::PushEdgeLineToggles(false, false, false);
    GiDisplayList list = DrawOf(*m_radius, kIso);
    const std::vector<Adesk::UInt8>& edges = list[0].edgeVisibility;
    // The bend's end rings, the lengthwise edges at the straight sides' ends on both faces, the caps.
    EXPECT_EQ(VisibleEdgeCount(list[0]), 38 + 38 + 4 * 8 + 76);
    for (const int visible : {0, 4 * 8 + 1, 4 * 9 + 3, 4 * 10 + 3, 3 * 152 + 2, 608})
        EXPECT_EQ(edges[visible], 1) << visible;
    for (const int hidden : {2, 152, 152 + 2, 3 * 152, 4 * 10 + 1, 3})
        EXPECT_EQ(edges[hidden], 0) << hidden;
    // The first toggle adds the semicircles' extremes; the mitred form shows every gore's rings but for the
    // seams across the flats, which run on in the bend plane from gore to gore (two per joint, each in both
    // faces' bytes).
    GeomHelper::PushEdgeLineToggles(true, false, false);
    EXPECT_EQ(VisibleEdgeCount(DrawOf(*m_radius, kIso)[0]), 184 + 16);
    GeomHelper::PopEdgeLineToggles();
    m_radius->m_strMitredGores = L"1";
    EXPECT_EQ(VisibleEdgeCount(DrawOf(*m_radius, kIso)[0]), 8 * 38 + 32 + 76 - 3 * 4);
    // Sections show their ring edges and the same lengthwise edges; where the section meets the bend the
    // seam across the flats is hidden, on the curved walls it shows.
    m_radius->m_strMitredGores = L"";
    m_radius->m_strExtension1 = L"1";
    list = DrawOf(*m_radius, kIso);
    EXPECT_EQ(VisibleEdgeCount(list[0]), 184 + 76 + 8 - 4);
    const int section = 4 * 152;
    for (const int hidden : {section + 4 * 9 + 2, section + 4 * 28 + 2, 4 * 9, 4 * 28})
        EXPECT_EQ(list[0].edgeVisibility[hidden], 0) << hidden;
    for (const int visible : {section + 4 * 8 + 2, section + 4 * 10 + 2, 4 * 8, 4 * 10})
        EXPECT_EQ(list[0].edgeVisibility[visible], 1) << visible;
    // Standing sections (the small dimension in the bend plane) turn their flats with the bend: every seam
    // shows.
    m_radius->m_strOrientation = L"0 0 -1";
    EXPECT_EQ(VisibleEdgeCount(DrawOf(*m_radius, kIso)[0]), 184 + 76 + 8);

    // The square-throat elbow shows the extremes and the straight sides' ends, whatever the toggles.
    list = DrawOf(*m_square, kIso);
    ASSERT_EQ(Summary(list), Shell(190, 458, 380));
    EXPECT_EQ(VisibleEdgeCount(list[0]), 38 + 38 + 2 * 12 + 76);
    EXPECT_EQ(list[0].edgeVisibility[3], 1);
    EXPECT_EQ(list[0].edgeVisibility[4 * 18 + 1], 1);
}

// The mitred form divides the throat radius and the in-plane size by the cosine of half a gore's angle: its
// joints lie on the enlarged bend, each gore's middle on the nominal one.
TEST_F(GeomFlatOvalElbowTest, MitredGoresAreScaledAcrossTheirJoints)
{
    m_radius->m_strSegments = L"3";
    m_radius->m_strMitredGores = L"1";
    const double c = std::cos(std::numbers::pi / 12);
    const GiDisplayList list = DrawOf(*m_radius, kIso);
    ASSERT_EQ(Summary(list), Shell(228, 648, 532));
    const std::vector<AcGePoint3d>& v = list[0].points;
    ExpectPointNear(v[0], AcGePoint3d(0, 1 / c, 0));
    ExpectPointNear(v[19], AcGePoint3d(0, -1 / c, 0));
    // The throat between the first two joints passes at the nominal radius 3 from the centre (0, 4 / c).
    const AcGePoint3d centre(0, 4 / c, 0);
    const AcGePoint3d middle = v[0] + (v[38] - v[0]) / 2;
    EXPECT_NEAR(middle.distanceTo(centre), 3.0, 1e-9);
    // The plan along the bend axis: one quadrilateral per gore across the start section, at the near face.
    const GiDisplayList gores = Plan(*m_radius, true);
    ASSERT_EQ(Summary(gores), "polygon(4) polygon(4) polygon(4)");
    ExpectPointNear(gores[0].points[0], AcGePoint3d(0, -1 / c, 0.5));
    ExpectPointNear(gores[0].points[1], AcGePoint3d(0, 1 / c, 0.5));
    ExpectPointNear(gores[2].points[2], AcGePoint3d(3 / c, 4 / c, 0.5));
    EXPECT_EQ(Plan(*m_radius, true, -AcGeVector3d::kZAxis)[0].points[0].z, -0.5);

    // With extensions the bend starts after the inlet extension, as the smooth form's does, and straight
    // sections join it to the caps: the caps stay on the shell.
    m_radius->m_strExtension1 = L"2";
    m_radius->m_strExtension2 = L"3";
    const GiDisplayList extended = DrawOf(*m_radius, kIso);
    ASSERT_EQ(Summary(extended), Shell(228, 1028, 836));
    ExpectPointNear(extended[0].points[0], AcGePoint3d(2, 1 / c, 0));
    ExpectPointNear(extended[0].points[152], AcGePoint3d(0, 1 / c, 0));
    ExpectPointNear(extended[0].points[190], extended[0].points[114] + AcGeVector3d(0, 3, 0));
    const std::vector<Adesk::Int32>& faces = extended[0].faceList;
    EXPECT_EQ(std::vector<Adesk::Int32>(faces.begin() + 570, faces.begin() + 575),
              (std::vector<Adesk::Int32>{4, 152, 153, 1, 0}));
    EXPECT_EQ(std::vector<Adesk::Int32>(faces.begin() + 760, faces.begin() + 765),
              (std::vector<Adesk::Int32>{4, 114, 115, 191, 190}));
}

TEST_F(GeomFlatOvalElbowTest, PlanAlongTheBendAxis)
{
    const std::string bend = "polyline(2) polyline(2) arc arc";
    // The square-throat elbow's two gores: heel and throat walls through the three joints.
    const std::string gores = "polyline(2) polyline(2) polyline(3) polyline(3)";
    const struct
    {
        const char* name;
        const wchar_t* width2;
        const wchar_t* extension1;
        const wchar_t* extension2;
        AcGeVector3d viewDir;
        bool hideOrShade;
        TKVREntity::DrawType drawType;
        std::string drawn;
    } cases[] = {
        {"bend", L"2", L"0", L"0", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll, bend},
        {"from below", L"2", L"0", L"0", -AcGeVector3d::kZAxis, false, TKVREntity::kDrawBody, bend},
        {"inlet extension", L"2", L"1", L"0", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll,
         bend + " polyline(2) polyline(2)"},
        {"wider outlet", L"3", L"0", L"0", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll,
         bend + " polyline(2)"},
        {"narrower outlet, outlet extension", L"1.5", L"0", L"2", AcGeVector3d::kZAxis, false,
         TKVREntity::kDrawAll, bend + " polyline(2) polyline(2)"},
        {"shaded", L"2", L"0", L"0", AcGeVector3d::kZAxis, true, TKVREntity::kDrawAll, Shell(266, 838, 684)},
        {"line extras", L"2", L"0", L"0", AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras, ""},
    };
    m_part->m_bDrawPolygonInPlan = false;
    for (const auto& c : cases)
    {
        for (GeomBase* elbow : {static_cast<GeomBase*>(m_radius), static_cast<GeomBase*>(m_square)})
        {
            const bool radius = elbow == m_radius;
            m_radius->m_strWidth2 = m_square->m_strWidth2 = c.width2;
            m_radius->m_strExtension1 = m_square->m_strExtension1 = c.extension1;
            m_radius->m_strExtension2 = m_square->m_strExtension2 = c.extension2;
            std::string expected = radius || c.drawn.rfind("shell", 0) != 0 ? c.drawn : Shell(190, 458, 380);
            if (!radius && c.drawn.rfind(bend, 0) == 0)
            {
                // Straight walls only where there are extensions: the gores reach both sections.
                expected = gores;
                if (c.extension1 != std::wstring(L"0"))
                    expected += " polyline(2) polyline(2)";
                if (c.extension2 != std::wstring(L"0"))
                    expected += " polyline(2) polyline(2)";
            }
            EXPECT_EQ(Summary(DrawOf(*elbow, c.viewDir, c.hideOrShade, c.drawType)), expected)
                << c.name << (radius ? " (radius)" : " (square)");
        }
    }
    // The quarter turn about (0, 4): inlet line, outlet line, heel arc from (0, -1) to (5, 4), throat arc to
    // (3, 4), at the near face.
    m_radius->m_strWidth2 = m_radius->m_strExtension1 = m_radius->m_strExtension2 = L"0";
    m_radius->m_strWidth2 = L"2";
    GiDisplayList list = Plan(*m_radius, false);
    ASSERT_EQ(Summary(list), bend);
    ExpectPointNear(list[0].points[0], AcGePoint3d(0, -1, 0.5));
    ExpectPointNear(list[1].points[0], AcGePoint3d(5, 4, 0.5));
    ExpectPointNear(list[1].points[1], AcGePoint3d(3, 4, 0.5));
    ExpectPointNear(list[2].points[2], AcGePoint3d(5, 4, 0.5));
    ExpectPointNear(list[3].points[0], AcGePoint3d(0, 1, 0.5));
    // As one polygon: the tessellated heel, then the throat back; no end corners without straight pieces.
    list = Plan(*m_radius, true);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].primitive, GiPrimitive::kPolygon);
    ExpectPointNear(list[0].points.front(), AcGePoint3d(0, -1, 0.5));
    ExpectPointNear(list[0].points.back(), AcGePoint3d(0, 1, 0.5));
    // The square-throat elbow has no polygon form.
    EXPECT_EQ(Summary(Plan(*m_square, true)), gores);
}

// The small dimension in the bend plane (the orientation along -A): the sections stand with their width
// along the bend axis; the throat lies on the +Y side, the plan at the near face z = W/2.
TEST_F(GeomFlatOvalElbowTest, SmallDimensionInTheBendPlane)
{
    for (GeomBase* elbow : {static_cast<GeomBase*>(m_radius), static_cast<GeomBase*>(m_square)})
    {
        m_radius->m_strOrientation = m_square->m_strOrientation = L"0 0 -1";
        m_radius->m_strSegments = L"2";
        const GiDisplayList shell = DrawOf(*elbow, kIso);
        ASSERT_EQ(Summary(shell), Shell(190, 458, 380));
        // Ring 0: width along Z, flush with z = -1; small dimension along Y.
        ExpectPointNear(shell[0].points[0], AcGePoint3d(0, 0, -1));
        ExpectPointNear(shell[0].points[9], AcGePoint3d(0, 0.5, -0.5));
        ExpectPointNear(shell[0].points[19], AcGePoint3d(0, 0, 1));
        // Ring 2 turned a quarter about (0, 3.5): the throat at x = 3, the heel at x = 4.
        ExpectPointNear(shell[0].points[76 + 9], AcGePoint3d(3, 3.5, -0.5));
        ExpectPointNear(shell[0].points[76 + 29], AcGePoint3d(4, 3.5, -0.5));
        m_part->m_bDrawPolygonInPlan = false;
        const GiDisplayList plan = DrawOf(*elbow, AcGeVector3d::kZAxis);
        ASSERT_EQ(Summary(plan), elbow == m_radius ? "polyline(2) polyline(2) arc arc"
                                                   : "polyline(2) polyline(2) polyline(3) polyline(3)");
        ExpectPointNear(plan[0].points[0], AcGePoint3d(0, -0.5, 1));
        ExpectPointNear(plan[0].points[1], AcGePoint3d(0, 0.5, 1));
        ExpectPointNear(plan[1].points[0], AcGePoint3d(4, 3.5, 1));
        ExpectPointNear(plan[1].points[1], AcGePoint3d(3, 3.5, 1));
    }
}

// The shell is handed over with its points placed, so that silhouettes are found on the shell as drawn: a
// section turned by its orientation gets the silhouettes of its drawn points under the part's transform.
TEST_F(GeomFlatOvalElbowTest, SilhouettesOfATurnedSectionAreThoseOfTheDrawnShell)
{
    m_square->m_strOrientation = L"0 0 -1";
    const AcGeVector3d view(1, -2, 3);
    GeomHelper::PushEdgeLineToggles(false, false, false);
    const GiDisplayList plain = DrawOf(*m_square, view);
    GeomHelper::PushEdgeLineToggles(false, true, false);
    const GiDisplayList classified = DrawOf(*m_square, view);
    std::vector<Adesk::UInt8> expected = plain[0].edgeVisibility;
    ShellEdgeVisibility::TransformVertices(static_cast<unsigned int>(plain[0].points.size()),
                                           plain[0].points.data(), nullptr);
    ShellEdgeVisibility visibility(&view, expected.data());
    const std::vector<int> faces(plain[0].faceList.begin(), plain[0].faceList.end());
    visibility.AddFaces(static_cast<int>(faces.size()), faces.data());
    visibility.ClassifyEdges();
    EXPECT_EQ(classified[0].edgeVisibility, expected);
    EXPECT_NE(expected, plain[0].edgeVisibility);
}

TEST_F(GeomFlatOvalElbowTest, SquareElbowShellAndRefusals)
{
    const struct
    {
        const char* name;
        const wchar_t* angle;
        const wchar_t* width2;
        const wchar_t* extension1;
        const wchar_t* openEnds;
        std::string drawn;
    } cases[] = {
        {"defaults", L"90", L"2", L"0", L"", Shell(190, 458, 380)},
        {"wider end: the start section", L"90", L"3", L"0", L"", Shell(190, 648, 532)},
        {"inlet extension, open", L"90", L"2", L"2", L"1", Shell(190, 570, 456)},
        {"unequal beyond a half turn", L"270", L"3", L"0", L"", ""},
        {"no angle", L"0", L"2", L"0", L"", ""},
    };
    for (const auto& c : cases)
    {
        m_square->m_strAngle = c.angle;
        m_square->m_strWidth2 = c.width2;
        m_square->m_strExtension1 = c.extension1;
        m_square->m_strOpenEnds = c.openEnds;
        EXPECT_EQ(Summary(DrawOf(*m_square, kIso)), c.drawn) << c.name;
    }
    // Two gores of 45 degrees about (0, 4, 0); the extension's ring at the origin.
    m_square->m_strAngle = L"90";
    m_square->m_strWidth2 = L"2";
    m_square->m_strExtension1 = L"2";
    m_square->m_strOpenEnds = L"";
    const GiDisplayList list = DrawOf(*m_square, kIso);
    ExpectPointNear(list[0].points[0], AcGePoint3d(2, 1, 0));
    ExpectPointNear(list[0].points[38], AcGePoint3d(2 + 3 * std::sqrt(0.5), 4 - 3 * std::sqrt(0.5), 0));
    ExpectPointNear(list[0].points[76], AcGePoint3d(5, 4, 0));
    ExpectPointNear(list[0].points[114], AcGePoint3d(0, 1, 0));

    // Without an owner the presets stand (throat radius 4), drawn as a shell in every view.
    GeomFlatOvalElbowSquare loose;
    const GiDisplayList preset = DrawOf(loose, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(preset), Shell(190, 458, 380));
    ExpectPointNear(preset[0].points[76], AcGePoint3d(4, 5, 0));
    GeomFlatOvalElbowRadius looseRadius;
    EXPECT_EQ(Summary(DrawOf(looseRadius, AcGeVector3d::kZAxis)), Shell(152, 268, 228));
    EXPECT_TRUE(looseRadius.HasTwoOrthogonalDrawMethods());
}

// The hanger sits on the centre line (start straight, arc of radius R + W1/2, end straight) of an elbow that
// bends in a horizontal plane, across the duct with world Z up; the offsets are the lower corners.
TEST_F(GeomFlatOvalElbowTest, RadiusElbowHangerOnItsCentreLine)
{
    m_radius->m_strExtension1 = L"2";
    m_radius->m_strExtension2 = L"2";
    AddParameter(L"Wrap", L"0.5", Parameter::kLength);
    const double d = 4 * std::sqrt(0.5);
    const struct
    {
        const char* name;
        AcGePoint3d pick;
        AcGePoint3d at;
        AcGeVector3d across;
        double distance;
    } cases[] = {
        {"start straight", {1, -3, 5}, {1, 0, 0}, AcGeVector3d::kYAxis, std::sqrt(34.0)},
        {"arc", {2 + d, 4 - d, 9}, {2 + d, 4 - d, 0}, AcGeVector3d(-1, 1, 0).normal(), 9},
        {"end straight", {6, 5, 3}, {6, 5, 0}, -AcGeVector3d::kXAxis, 3},
    };
    for (const auto& c : cases)
    {
        for (const wchar_t* mitred : {L"", L"1"})
        {
            // A mitred elbow hangs from the nominal bend.
            m_radius->m_strMitredGores = mitred;
            const Hanger hanger = HangerAt(c.pick);
            ASSERT_TRUE(hanger.found) << c.name;
            ExpectFrame(hanger.matrix, c.at, c.across, AcGeVector3d::kZAxis.crossProduct(c.across),
                        AcGeVector3d::kZAxis);
            EXPECT_NEAR(hanger.distance, c.distance, 1e-9) << c.name;
            ASSERT_EQ(hanger.offsets.length(), 2);
            ExpectVectorNear(hanger.offsets[0], AcGeVector3d(1.5, 0, -1));
            ExpectVectorNear(hanger.offsets[1], AcGeVector3d(-1.5, 0, -1));
        }
    }
    // A widening elbow: halfway round the section is 2.5 wide (3.5 with the wrap), centred a quarter further
    // from the bend centre (the throat side stays flush).
    m_radius->m_strWidth2 = L"3";
    const Hanger wider = HangerAt(AcGePoint3d(2 + d, 4 - d, 9));
    ASSERT_TRUE(wider.found);
    ExpectPointNear(wider.matrix * AcGePoint3d::kOrigin,
                    AcGePoint3d(2 + d + 0.25 * std::sqrt(0.5), 4 - d - 0.25 * std::sqrt(0.5), 0));
    ExpectVectorNear(wider.offsets[0], AcGeVector3d(1.75, 0, -1));
}

TEST_F(GeomFlatOvalElbowTest, RadiusElbowHangerRefusalsAndTheStandingSection)
{
    // Bending in a vertical plane: no hanger.
    SetTransform(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kXAxis));
    EXPECT_FALSE(HangerAt(AcGePoint3d(1, 0, 5)).found);
    SetTransform(AcGeMatrix3d::kIdentity);
    m_radius->m_strSegments = L"";
    EXPECT_FALSE(HangerAt(AcGePoint3d(1, 0, 5)).found);
    GeomFlatOvalElbowRadius loose;
    AcGeMatrix3d matrix;
    AcArray<AcGeVector3d> offsets;
    double distance = -1;
    EXPECT_FALSE(loose.FindNearestHangerLocation(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, false, matrix,
                                                 offsets, distance));

    // The small dimension in the bend plane: the width stands, the centre line's radius is R + r1.
    m_radius->m_strSegments = L"4";
    m_radius->m_strOrientation = L"0 0 -1";
    const Hanger hanger = HangerAt(AcGePoint3d(3.5, 3.5 + 1, 2));
    ASSERT_TRUE(hanger.found);
    ExpectPointNear(hanger.matrix * AcGePoint3d::kOrigin, AcGePoint3d(3.5, 3.5, 0));
    ExpectVectorNear(hanger.offsets[0], AcGeVector3d(0.5, 0, -1));
}

// A bend axis along the start direction (either way, at any length) leaves the radius elbow no frame: it
// draws nothing in any view and offers no hanger, where it would otherwise be drawn squeezed onto a plane.
TEST_F(GeomFlatOvalElbowTest, RadiusElbowWithoutAFrameDrawsNothingAndAnswersFalse)
{
    const AcGeVector3d views[] = {kIso, kZ, -kZ, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis};
    const struct
    {
        const wchar_t* start;
        const wchar_t* axis;
    } cases[] = {{L"0 0 1", L"0 0 1"}, {L"0 0 -3", L"0 0 1"}, {L"2 0 0", L"1 0 0"}, {L"1 1 1", L"-2 -2 -2"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
        m_radius->m_strStartDirection = c.start;
        m_radius->m_strBendAxis = c.axis;
        for (const AcGeVector3d& view : views)
            for (const bool hideOrShade : {false, true})
                EXPECT_EQ(Summary(DrawOf(*m_radius, view, hideOrShade)), "");
        EXPECT_FALSE(HangerAt(AcGePoint3d(1, 0, 5)).found);
        EXPECT_FALSE(HangerAt(AcGePoint3d(0, 0, 1), true).found);
    }
    // A start direction across the axis draws again.
    m_radius->m_strStartDirection = L"1 0 0";
    m_radius->m_strBendAxis = L"0 0 1";
    EXPECT_FALSE(DrawOf(*m_radius, kIso).empty());
    EXPECT_TRUE(HangerAt(AcGePoint3d(1, 0, 5)).found);
}

namespace
{
// The sizes a hanger test sets, in the part's units: throat radius 3, four gores, extensions 1 and 1.5.
struct OvalBend
{
    double width1;
    double radius1;
    double width2;
    double radius2;
};

void SetBend(GeomFlatOvalElbowRadius& elbow, double degrees, const OvalBend& b, double scale = 1.0)
{
    const auto text = [&](double value) { return CString(std::to_wstring(value * scale).c_str()); };
    elbow.m_strSegments = L"4";
    elbow.m_strThroatRadius = text(3);
    elbow.m_strAngle = std::to_wstring(degrees).c_str();
    elbow.m_strWidth1 = text(b.width1);
    elbow.m_strRadius1 = text(b.radius1);
    elbow.m_strWidth2 = text(b.width2);
    elbow.m_strRadius2 = text(b.radius2);
    elbow.m_strExtension1 = text(1);
    elbow.m_strExtension2 = text(1.5);
}

// A section's extents at both ends: in the bend plane (across) and along the bend axis (up). A standing
// section has its small dimension in the plane.
struct BendExtents
{
    double across1;
    double across2;
    double up1;
    double up2;

    // The extent along the bend axis at a share of the way from the start to the end.
    double UpAt(double share) const { return up1 + (up2 - up1) * share; }
};

BendExtents ExtentsOf(const OvalBend& b, bool standing)
{
    if (standing)
        return {2 * b.radius1, 2 * b.radius2, b.width1, b.width2};
    return {b.width1, b.width2, 2 * b.radius1, 2 * b.radius2};
}
} // namespace

// On every piece the hanger faces the throat and sits on the centre of the section, whichever way the elbow
// is turned (about Z, turned over about X or Y, or with its bend axis pointing down), at bends from 30 to 135
// degrees, narrowing and widening, with the width in the bend plane or standing (the small dimension in the
// plane); its rods reach the section's lower corners. Picked from above each centre-line point.
TEST_F(GeomFlatOvalElbowTest, RadiusElbowHangerFacesTheThroatAtEveryAngleAndTurn)
{
    const struct
    {
        const char* name;
        const wchar_t* orientation;
        bool standing;
        OvalBend sizes[2];
    } forms[] = {
        {"width in the plane", L"0 1 0", false, {{3, 0.5, 2, 0.25}, {2, 0.25, 3, 0.5}}},
        {"standing", L"0 0 -1", true, {{2, 0.5, 2, 0.25}, {2.5, 0.25, 2.5, 0.5}}},
    };
    for (const auto& form : forms)
    {
        SCOPED_TRACE(form.name);
        m_radius->m_strOrientation = form.orientation;
        ForEachTurnAndAngle(
            *m_part, m_radius->m_strBendAxis,
            [&](const AcGeMatrix3d& world, double degrees)
            {
                for (const OvalBend& b : form.sizes)
                {
                    SetBend(*m_radius, degrees, b);
                    const BendExtents x = ExtentsOf(b, form.standing);
                    SCOPED_TRACE(::testing::Message() << "in-plane size " << x.across1);
                    const auto lowerCorners =
                        [&](const ExpectedHanger& h, const AcArray<AcGeVector3d>& offsets)
                    { ExpectBottomCorners(offsets, h.across, -x.UpAt(h.along) / 2); };
                    // The smooth shell reaches across to its plan's heel.
                    const PlanHeel heel(Plan(*m_radius, false, (world * kZ).normal()),
                                        world.inverse() * m_part->m_rawXform);
                    ExpectHangersAlong(*m_radius, world,
                                       HangersAlong(3, degrees * std::numbers::pi / 180, x.across1, x.across2,
                                                    1, 1.5,
                                                    [&](const AcGePoint3d& throat, const AcGeVector3d& toHeel)
                                                    { return heel.Reach(throat, toHeel); }),
                                       lowerCorners);
                }
            });
    }
    ExpectNoHangerOnALevelBend(*m_part, m_radius->m_strBendAxis, *m_radius);
}

// The narrowing elbow turned over, its sizes in the part's units: the hanger's shift towards the throat is in
// the drawing's units.
TEST_F(PartInOtherUnitsTest, FlatOvalElbowHangerShiftIsInTheDrawingsUnits)
{
    for (const OtherUnits& c : kOtherUnits)
    {
        auto* elbow = Place<GeomFlatOvalElbowRadius>(c);
        SetBend(*elbow, 90, {2, 0.25, 1, 0.25}, c.partPerInch);
        elbow->m_strBendAxis = L"0 0 -1";
        ExpectOutletHangerInDrawingUnits(*elbow, c);
    }
}

namespace
{
// A section form of the radius elbow: its orientation text, whether its small dimension lies in the bend
// plane (the width standing along the bend axis), and a narrowing and a widening bend.
struct SectionForm
{
    const char* name;
    const wchar_t* orientation;
    bool standing;
    OvalBend sizes[2];
};

// Both section orientations, each also turned over about the duct's axis.
const SectionForm kSectionForms[] = {
    {"width in the plane", L"0 1 0", false, {{3, 0.5, 2, 0.25}, {2, 0.25, 3, 0.5}}},
    {"width in the plane, turned over", L"0 -1 0", false, {{3, 0.5, 2, 0.25}, {2, 0.25, 3, 0.5}}},
    {"standing", L"0 0 -1", true, {{2.5, 0.5, 2, 0.25}, {2, 0.25, 2.5, 0.5}}},
    {"standing, turned over", L"0 0 1", true, {{2.5, 0.5, 2, 0.25}, {2, 0.25, 2.5, 0.5}}},
};

// The lowest and highest of the points first to first + count - 1 along the bend axis, and their nearest
// and farthest distance from a centre in the bend plane (points in the bend's frame).
struct RingSpan
{
    double low = 1e300;
    double high = -1e300;
    double nearest = 1e300;
    double farthest = -1e300;
    AcGePoint3d farthestPoint;
};

RingSpan SpanOf(const std::vector<AcGePoint3d>& points, int first, int count, const AcGePoint3d& centre)
{
    RingSpan span;
    for (int i = first; i < first + count; ++i)
    {
        const AcGePoint3d& p = points[static_cast<std::size_t>(i)];
        span.low = std::min(span.low, p.z);
        span.high = std::max(span.high, p.z);
        const double distance = Flat(p).distanceTo(centre);
        span.nearest = std::min(span.nearest, distance);
        if (distance > span.farthest)
        {
            span.farthest = distance;
            span.farthestPoint = p;
        }
    }
    return span;
}
} // namespace

// A reducing elbow's shell is the duct its plan outline shows: every section keeps its throat side on the
// throat arc, reaches across to the plan's heel (its arc, or the inlet's or outlet's outer wall) and is
// centred along the bend axis on the inlet's centre line, its size there changing evenly; the end faces are
// the inlet and outlet sections, so the ducts connected at both ends meet it. Narrowing and widening, both
// section orientations and each turned over, at bends from 30 to 135 degrees, the part turned about Z, turned
// over about X or Y, or laid with its bend axis down.
TEST_F(GeomFlatOvalElbowTest, ReducingShellLiesOnThePlanOutline)
{
    constexpr int n = FlatOvalSection::kRingPoints;
    constexpr int gores = 4;
    m_part->m_bDrawPolygonInPlan = false;
    for (const SectionForm& form : kSectionForms)
    {
        SCOPED_TRACE(form.name);
        m_radius->m_strOrientation = form.orientation;
        ForEachTurnAndAngle(
            *m_part, m_radius->m_strBendAxis,
            [&](const AcGeMatrix3d& world, double degrees)
            {
                // From the part's coordinates to the bend's own frame; the bend axis in the world.
                const AcGeMatrix3d toBend = world.inverse() * m_part->m_rawXform;
                const AcGeVector3d axis = (world * AcGeVector3d::kZAxis).normal();
                for (const OvalBend& b : form.sizes)
                {
                    SetBend(*m_radius, degrees, b);
                    const BendExtents x = ExtentsOf(b, form.standing);
                    SCOPED_TRACE(::testing::Message()
                                 << "in-plane size " << x.across1 << " to " << x.across2);
                    const GiDisplayList plan = DrawOf(*m_radius, axis);
                    ASSERT_EQ(Summary(plan), "polyline(2) polyline(2) arc arc polyline(2) polyline(2) "
                                             "polyline(2) polyline(2)");
                    const PlanHeel heel(plan, toBend);
                    const GiDisplayList list = DrawOf(*m_radius, kIso);
                    ASSERT_EQ(list.size(), 1u);
                    ASSERT_EQ(list[0].points.size(), static_cast<std::size_t>((gores + 3) * n));
                    std::vector<AcGePoint3d> v;
                    for (const AcGePoint3d& p : list[0].points)
                        v.push_back(toBend * p);

                    const AcGePoint3d centre(1, 3 + x.across1 / 2, 0);
                    for (int j = 0; j <= gores; ++j)
                    {
                        SCOPED_TRACE(::testing::Message() << "ring " << j);
                        const RingSpan span = SpanOf(v, j * n, n, centre);
                        EXPECT_NEAR(span.nearest, 3.0, 1e-9);
                        EXPECT_NEAR(heel.Off(span.farthestPoint), 0.0, 1e-9);
                        const double up = x.UpAt(double(j) / gores);
                        EXPECT_NEAR(span.high, up / 2, 1e-9);
                        EXPECT_NEAR(span.low, -up / 2, 1e-9);
                    }
                    // The inlet face at the origin, across the inlet.
                    const RingSpan inlet = SpanOf(v, (gores + 1) * n, n, centre - AcGeVector3d::kXAxis);
                    for (int i = 0; i < n; ++i)
                        EXPECT_NEAR(v[static_cast<std::size_t>((gores + 1) * n + i)].x, 0.0, 1e-9) << i;
                    EXPECT_NEAR(inlet.nearest, 3.0, 1e-9);
                    EXPECT_NEAR(inlet.farthest, 3.0 + x.across1, 1e-9);
                    EXPECT_NEAR(inlet.high, x.up1 / 2, 1e-9);
                    EXPECT_NEAR(inlet.low, -x.up1 / 2, 1e-9);
                    // The outlet face across the plan's outlet line, from its throat corner to its outer one.
                    const AcGePoint3d& outer = heel.OutletCorner(0);
                    const AcGePoint3d& throat = heel.OutletCorner(1);
                    const RingSpan outlet = SpanOf(v, (gores + 2) * n, n, throat);
                    for (int i = 0; i < n; ++i)
                        EXPECT_NEAR(FromLine(v[static_cast<std::size_t>((gores + 2) * n + i)], outer, throat),
                                    0.0, 1e-9)
                            << i;
                    EXPECT_NEAR(outlet.nearest, 0.0, 1e-9);
                    EXPECT_NEAR(outlet.farthest, x.across2, 1e-9);
                    EXPECT_NEAR(outlet.high, x.up2 / 2, 1e-9);
                    EXPECT_NEAR(outlet.low, -x.up2 / 2, 1e-9);
                }
            });
    }
}

// The mitred form keeps its gores' sizes changing evenly but lies on the same duct: each joint ring keeps
// its throat side on the enlarged throat and is centred along the bend axis.
TEST_F(GeomFlatOvalElbowTest, MitredReducingShellKeepsItsThroatAndCentreLine)
{
    constexpr int n = FlatOvalSection::kRingPoints;
    m_radius->m_strMitredGores = L"1";
    for (const SectionForm& form : kSectionForms)
    {
        SCOPED_TRACE(form.name);
        m_radius->m_strOrientation = form.orientation;
        for (const OvalBend& b : form.sizes)
        {
            SetBend(*m_radius, 60, b);
            m_radius->m_strSegments = L"3";
            const double c = std::cos(std::numbers::pi / 18);
            // Mitred, the in-plane sizes and the throat radius are enlarged by 1/c.
            const BendExtents x = ExtentsOf(b, form.standing);
            const double across1 = x.across1 / c;
            // Every form bends about +Z with its throat on +Y: the part's frame is the bend's.
            const GiDisplayList list = DrawOf(*m_radius, kIso);
            ASSERT_EQ(list.size(), 1u);
            const std::vector<AcGePoint3d>& v = list[0].points;
            const AcGePoint3d centre(1, 3 / c + across1 / 2, 0);
            for (int j = 0; j <= 3; ++j)
            {
                SCOPED_TRACE(::testing::Message() << "ring " << j);
                const RingSpan span = SpanOf(v, j * n, n, centre);
                EXPECT_NEAR(span.nearest, 3 / c, 1e-9);
                const double up = x.UpAt(j / 3.0);
                EXPECT_NEAR(span.high, up / 2, 1e-9);
                EXPECT_NEAR(span.low, -up / 2, 1e-9);
            }
        }
    }
}

// Where the plan's heel leaves an end of the bend short of that end's section (a half turn: the heel runs
// about the bend centre halfway between the two sizes), a section joins the bend to its face even without
// an extension, so that the shell stays closed; standing or not.
TEST_F(GeomFlatOvalElbowTest, AHalfTurnsBendEndsAreJoinedToTheirFaces)
{
    constexpr int n = FlatOvalSection::kRingPoints;
    const struct
    {
        const char* name;
        const wchar_t* orientation;
        OvalBend sizes;
        double across1;
        double across2;
    } cases[] = {
        {"width in the plane", L"0 1 0", {2, 0.5, 3, 0.5}, 2, 3},
        {"standing", L"0 0 -1", {2, 0.25, 2, 0.5}, 0.5, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_radius->m_strOrientation = c.orientation;
        SetBend(*m_radius, 180, c.sizes);
        m_radius->m_strExtension1 = m_radius->m_strExtension2 = L"0";
        const GiDisplayList list = DrawOf(*m_radius, kIso);
        // Four gores, both sections, the caps.
        ASSERT_EQ(Summary(list), Shell(266, 838 + 2 * 190, 684 + 2 * 152));
        const std::vector<AcGePoint3d>& v = list[0].points;
        const AcGePoint3d centre(0, 3 + c.across1 / 2, 0);
        const double middle = (c.across1 + c.across2) / 2;
        // The bend's rings reach halfway between the sizes; the faces are the sections.
        EXPECT_NEAR(SpanOf(v, 0, n, centre).farthest, 3 + middle, 1e-9);
        EXPECT_NEAR(SpanOf(v, 4 * n, n, centre).farthest, 3 + middle, 1e-9);
        EXPECT_NEAR(SpanOf(v, 5 * n, n, centre).farthest, 3 + c.across1, 1e-9);
        EXPECT_NEAR(SpanOf(v, 6 * n, n, centre).farthest, 3 + c.across2, 1e-9);
        // The start section from the start face to the bend's first ring, the end section from its last ring
        // to the end face.
        const std::vector<Adesk::Int32>& faces = list[0].faceList;
        EXPECT_EQ(std::vector<Adesk::Int32>(faces.begin() + 4 * 190, faces.begin() + 4 * 190 + 5),
                  (std::vector<Adesk::Int32>{4, 5 * n, 5 * n + 1, 1, 0}));
        EXPECT_EQ(std::vector<Adesk::Int32>(faces.begin() + 5 * 190, faces.begin() + 5 * 190 + 5),
                  (std::vector<Adesk::Int32>{4, 4 * n, 4 * n + 1, 6 * n + 1, 6 * n}));
    }
}

// The square-throat elbow with unequal ends lies on the plan it draws in every section orientation, standing
// or not: its inlet and outlet faces span the plan's inlet and outlet sections, so the ducts connected there
// meet it without a step.
TEST_F(GeomFlatOvalElbowTest, SquareElbowFacesSpanThePlansEndSections)
{
    constexpr int n = 38;
    m_square->m_strExtension1 = L"1";
    m_square->m_strExtension2 = L"1.5";
    for (const wchar_t* orientation : {L"0 1 0", L"0 -1 0", L"0 0 1", L"0 0 -1"})
    {
        for (const auto& [w1, r1, w2, r2] :
             {std::tuple{L"3", L"0.5", L"2", L"0.5"}, std::tuple{L"2", L"0.5", L"3", L"0.75"}})
        {
            for (const wchar_t* angle : {L"45", L"90"})
            {
                SCOPED_TRACE(::testing::Message()
                             << "orientation " << CString(orientation).GetString() << ", "
                             << CString(w1).GetString() << " to " << CString(w2).GetString() << ", "
                             << CString(angle).GetString() << " degrees");
                m_square->m_strOrientation = orientation;
                m_square->m_strWidth1 = w1;
                m_square->m_strRadius1 = r1;
                m_square->m_strWidth2 = w2;
                m_square->m_strRadius2 = r2;
                m_square->m_strAngle = angle;
                const GiDisplayList plan = Plan(*m_square, false);
                ASSERT_GE(plan.size(), 2u);
                const GiDisplayList shell = DrawOf(*m_square, kIso);
                ASSERT_EQ(shell.size(), 1u);
                const std::vector<AcGePoint3d>& v = shell[0].points;
                ASSERT_EQ(v.size(), static_cast<std::size_t>(5 * n));
                // Ring 3 is the inlet face, ring 4 the outlet face; items 0 and 1 of the plan their sections.
                for (const auto& [ring, item] : {std::pair{3, 0}, std::pair{4, 1}})
                {
                    const AcGePoint3d a = Flat(plan[item].points[0]);
                    const AcGePoint3d b = Flat(plan[item].points[1]);
                    const AcGeVector3d line = b - a;
                    double low = 1e300;
                    double high = -1e300;
                    for (int k = 0; k < n; ++k)
                    {
                        const AcGePoint3d p = Flat(v[static_cast<std::size_t>(ring * n + k)]);
                        EXPECT_NEAR(line.crossProduct(p - a).z / line.length(), 0.0, 1e-9)
                            << ring << ", " << k;
                        const double t = (p - a).dotProduct(line) / line.lengthSqrd();
                        low = std::min(low, t);
                        high = std::max(high, t);
                    }
                    EXPECT_NEAR(low, 0.0, 1e-9) << ring;
                    EXPECT_NEAR(high, 1.0, 1e-9) << ring;
                }
            }
        }
    }
}

// The square-throat elbow is two straight gores, and its plan along the bend axis shows them: straight walls
// only, every corner of them a corner of its shell seen along the bend axis, whatever the angle, the end
// sizes, the extensions and the section's orientation.
TEST_F(GeomFlatOvalElbowTest, SquareElbowPlanIsItsGoresWalls)
{
    m_part->m_bDrawPolygonInPlan = false;
    for (const wchar_t* orientation : {L"0 1 0", L"0 0 -1"})
        for (const wchar_t* angle : {L"30", L"60", L"90", L"135"})
            for (const auto& [w2, r2] :
                 {std::pair{L"2", L"0.5"}, std::pair{L"3", L"0.75"}, std::pair{L"1.5", L"0.5"}})
                for (const auto& [e1, e2] : {std::pair{L"0", L"0"}, std::pair{L"1", L"1.5"}})
                {
                    SCOPED_TRACE(::testing::Message()
                                 << CString(orientation).GetString() << ", " << CString(angle).GetString()
                                 << " degrees, width " << CString(w2).GetString() << ", extensions "
                                 << CString(e1).GetString() << " " << CString(e2).GetString());
                    m_square->m_strOrientation = orientation;
                    m_square->m_strAngle = angle;
                    m_square->m_strWidth2 = w2;
                    m_square->m_strRadius2 = r2;
                    m_square->m_strExtension1 = e1;
                    m_square->m_strExtension2 = e2;
                    const GiDisplayList shell = DrawOf(*m_square, kIso);
                    ASSERT_EQ(shell.size(), 1u);
                    const GiDisplayList plan = DrawOf(*m_square, kZ);
                    ASSERT_GE(plan.size(), 4u);
                    for (const GiDisplayItem& item : plan)
                    {
                        ASSERT_EQ(item.primitive, GiPrimitive::kPolyline);
                        for (const AcGePoint3d& p : item.points)
                        {
                            double nearest = 1e300;
                            for (const AcGePoint3d& v : shell[0].points)
                                nearest = std::min(
                                    nearest, AcGePoint3d(p.x, p.y, 0).distanceTo(AcGePoint3d(v.x, v.y, 0)));
                            EXPECT_LT(nearest, 1e-9) << "(" << p.x << ", " << p.y << ")";
                        }
                    }
                }
}
