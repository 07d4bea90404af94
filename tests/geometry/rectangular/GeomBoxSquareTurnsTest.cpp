// The square-turned fittings drawn as extruded outlines: the Z offset and the square tee with their turning
// vane rows and rail lengths, and the square cross; outlines, shells, views and draw types.
#include "geometry/rectangular/GeomBoxOffsetZ.h"
#include "geometry/rectangular/GeomBoxSquareCross.h"
#include "geometry/rectangular/GeomBoxSquareTee.h"

#include "support/DisplayedKeys.h"

#include "FittingTestSupport.h"

#include <cmath>
#include <vector>

namespace
{
const AcGeVector3d kIso(1, 1, 1);

class SquareTurnsTest : public FittingTest
{
protected:
    void ShowVanes()
    {
        AddParameter(L"Turning Vanes", L"Standard");
        AddParameter(L"Display Turning Vanes", L"1");
    }
};

void ExpectOutline(const GiDisplayItem& polygon, const std::vector<AcGePoint3d>& corners)
{
    ASSERT_EQ(polygon.points.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
        ExpectPointNear(polygon.points[i], corners[i]);
}

struct ViewCase
{
    const char* name;
    AcGeVector3d viewDir;
    bool hideOrShade;
    TKVREntity::DrawType drawType;
    const char* drawn;
};
} // namespace

TEST_F(SquareTurnsTest, OffsetZOutlineShellAndViews)
{
    auto* offset = Add(new GeomBoxOffsetZ());
    ExpectOutline(DrawOf(*offset, AcGeVector3d::kZAxis)[0],
                  {AcGePoint3d(0, -0.5, 0.5), AcGePoint3d(2, -0.5, 0.5), AcGePoint3d(2, 0.5, 0.5),
                   AcGePoint3d(3, 0.5, 0.5), AcGePoint3d(3, 1.5, 0.5), AcGePoint3d(1, 1.5, 0.5),
                   AcGePoint3d(1, 0.5, 0.5), AcGePoint3d(0, 0.5, 0.5)});
    const ViewCase cases[] = {
        {"top", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll, "polygon(8)"},
        {"along the inlet: the shell, open at both ends", AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll,
         "shell(16,48,0)"},
        {"hidden or shaded", AcGeVector3d::kZAxis, true, TKVREntity::kDrawAll, "shell(16,48,0)"},
        {"line extras without vanes", AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras, ""},
        {"line extras in 3D", kIso, false, TKVREntity::kDrawLineExtras, ""},
    };
    for (const ViewCase& c : cases)
        EXPECT_EQ(Summary(DrawOf(*offset, c.viewDir, c.hideOrShade, c.drawType)), c.drawn) << c.name;
    const GiDisplayList below = DrawOf(*offset, -AcGeVector3d::kZAxis);
    EXPECT_DOUBLE_EQ(below[0].points[3].z, -0.5);
}

// Both turns carry a row of ten vanes; the rows follow each other and lie on the face toward the viewer.
TEST_F(SquareTurnsTest, OffsetZVaneRowsAndRails)
{
    auto* offset = Add(new GeomBoxOffsetZ());
    ShowVanes();
    const DisplayedKeys display({L"TurningVanes"});
    const GiDisplayList vanes = DrawOf(*offset, AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras);
    ASSERT_EQ(vanes.size(), 20u);
    ExpectPointNear(vanes[0].points[0], AcGePoint3d(0.95, 0.4086, 0.5), 1e-4);
    ExpectPointNear(vanes[0].points[1], AcGePoint3d(1.05, 0.45, 0.5), 1e-4);
    ExpectPointNear(vanes[0].points[2], AcGePoint3d(1.0914, 0.55, 0.5), 1e-4);
    ExpectPointNear(vanes[10].points[0], AcGePoint3d(2.05, 0.5914, 0.5), 1e-4);
    ExpectPointNear(vanes[10].points[1], AcGePoint3d(1.95, 0.55, 0.5), 1e-4);
    ExpectPointNear(vanes[10].points[2], AcGePoint3d(1.9086, 0.45, 0.5), 1e-4);
    const GiDisplayList below = DrawOf(*offset, -AcGeVector3d::kZAxis);
    EXPECT_EQ(Summary(below).substr(0, 15), "polygon(8) arc ");
    EXPECT_DOUBLE_EQ(below[1].points[0].z, -0.5);

    AcArray<double> lengths;
    ASSERT_TRUE(offset->TurningVaneTrackLengths(lengths, 0.0));
    ASSERT_TRUE(offset->TurningVaneTrackLengths(lengths, 0.1));
    ASSERT_EQ(lengths.length(), 4);
    EXPECT_NEAR(lengths[0], std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(lengths[1], std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(lengths[2], 0.8 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(lengths[3], 0.8 * std::sqrt(2.0), 1e-12);
}

TEST_F(SquareTurnsTest, TeeOutlineShellAndVaneRows)
{
    auto* tee = Add(new GeomBoxSquareTee());
    ExpectOutline(DrawOf(*tee, AcGeVector3d::kZAxis)[0],
                  {AcGePoint3d(0, -0.5, 0.5), AcGePoint3d(1, -0.5, 0.5), AcGePoint3d(1, -1.5, 0.5),
                   AcGePoint3d(2, -1.5, 0.5), AcGePoint3d(2, 1.5, 0.5), AcGePoint3d(1, 1.5, 0.5),
                   AcGePoint3d(1, 0.5, 0.5), AcGePoint3d(0, 0.5, 0.5)});
    EXPECT_EQ(Summary(DrawOf(*tee, kIso)), "shell(16,43,0)");
    EXPECT_EQ(Summary(DrawOf(*tee, kIso, false, TKVREntity::kDrawLineExtras)), "");

    ShowVanes();
    const DisplayedKeys display({L"TurningVanes"});
    // From each throat to the heel (2, 0) on the end wall, 10 vanes a row.
    const GiDisplayList vanes = DrawOf(*tee, AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras);
    ASSERT_EQ(vanes.size(), 20u);
    ExpectPointNear(vanes[0].points[0], AcGePoint3d(1.0561, -0.5604, 0.5), 1e-4);
    ExpectPointNear(vanes[0].points[1], AcGePoint3d(1.05, -0.475, 0.5), 1e-4);
    ExpectPointNear(vanes[0].points[2], AcGePoint3d(0.9854, -0.4189, 0.5), 1e-4);
    ExpectPointNear(vanes[10].points[0], AcGePoint3d(0.9854, 0.4189, 0.5), 1e-4);
    ExpectPointNear(vanes[10].points[2], AcGePoint3d(1.0561, 0.5604, 0.5), 1e-4);

    AcArray<double> lengths;
    ASSERT_TRUE(tee->TurningVaneTrackLengths(lengths, 0.0));
    ASSERT_EQ(lengths.length(), 2);
    EXPECT_NEAR(lengths[0], std::sqrt(1.25), 1e-12);
    EXPECT_NEAR(lengths[1], std::sqrt(1.25), 1e-12);
}

// A slanted end wall moves the heel to where it crosses the centre line; an end wall that does not cross it
// leaves the tee without vanes and without rails.
TEST_F(SquareTurnsTest, TeeHeelOnTheEndWall)
{
    auto* tee = Add(new GeomBoxSquareTee());
    ShowVanes();
    const DisplayedKeys display({L"TurningVanes"});
    tee->m_strPlusWidth = L"2";
    const GiDisplayList slanted = DrawOf(*tee, AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras);
    ASSERT_EQ(slanted.size(), 20u);
    // The -Y row runs from (1, -0.5) to the heel (2.5, 0): its first vane's middle lies a twentieth along.
    ExpectPointNear(slanted[0].points[1], AcGePoint3d(1.075, -0.475, 0.5));
    // Both branches on the -Y side: the end wall stays below the centre line.
    tee->m_strPlusWidth = L"1";
    tee->m_strPlusLength = L"-3";
    EXPECT_EQ(Summary(DrawOf(*tee, AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras)), "");
    AcArray<double> lengths;
    EXPECT_TRUE(tee->TurningVaneTrackLengths(lengths, 0.0));
    EXPECT_EQ(lengths.length(), 0);
}

TEST_F(SquareTurnsTest, CrossOutlineShellAndViews)
{
    auto* cross = Add(new GeomBoxSquareCross());
    ExpectOutline(DrawOf(*cross, AcGeVector3d::kZAxis)[0],
                  {AcGePoint3d(0, -0.5, 0.5), AcGePoint3d(1, -0.5, 0.5), AcGePoint3d(1, -1.5, 0.5),
                   AcGePoint3d(2, -1.5, 0.5), AcGePoint3d(2, -0.5, 0.5), AcGePoint3d(3, -0.5, 0.5),
                   AcGePoint3d(3, 0.5, 0.5), AcGePoint3d(2, 0.5, 0.5), AcGePoint3d(2, 1.5, 0.5),
                   AcGePoint3d(1, 1.5, 0.5), AcGePoint3d(1, 0.5, 0.5), AcGePoint3d(0, 0.5, 0.5)});
    // The first size is the depth, the second the main width.
    cross->m_strDepth = L"4";
    cross->m_strWidth = L"2";
    const GiDisplayList below = DrawOf(*cross, -AcGeVector3d::kZAxis);
    ExpectPointNear(below[0].points[0], AcGePoint3d(0, -1, -2));
    const ViewCase cases[] = {
        {"along local Y", AcGeVector3d::kYAxis, false, TKVREntity::kDrawAll, "shell(24,66,0)"},
        {"along local X, line extras", AcGeVector3d::kXAxis, false, TKVREntity::kDrawLineExtras, ""},
        {"top, line extras", AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras, ""},
    };
    for (const ViewCase& c : cases)
        EXPECT_EQ(Summary(DrawOf(*cross, c.viewDir, c.hideOrShade, c.drawType)), c.drawn) << c.name;
}

// Without an owner the presets draw (lengths 1, so the Z offset is 1 long, not 3); a size that does not
// evaluate draws nothing.
TEST_F(SquareTurnsTest, PresetsAndBadNumbers)
{
    GeomBoxOffsetZ offset;
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    offset.Draw(&recorder.viewportDraw(), 1, AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll);
    ASSERT_EQ(Summary(list), "shell(16,48,0)");
    ExpectPointNear(list[0].points[3], AcGePoint3d(1, 0.5, 0.5));
    AddParameter(L"Zero", L"0", Parameter::kLength);
    auto* tee = Add(new GeomBoxSquareTee());
    tee->m_strWidth = L"[1/Zero]";
    EXPECT_EQ(Summary(DrawOf(*tee, kIso)), "");
    auto* cross = Add(new GeomBoxSquareCross());
    cross->m_strDepth = L"[1/Zero]";
    EXPECT_EQ(Summary(DrawOf(*cross, AcGeVector3d::kZAxis)), "");
}
