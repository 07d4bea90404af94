// How a multileader draws its leader lines: a straight line is carried on from its last vertex across the
// dogleg to the landing beside its text, on the side the line comes from and at the height the side's
// attachment names, with a closed arrowhead on its first vertex; an invisible line draws nothing. The
// drawing moves, turns and scales with the multileader.
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "gi/GiDisplayList.h"
#include "gi/GiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double kTol = 1e-9;

struct Drawn
{
    std::vector<AcGePoint3d> leader; // the one leader polyline
    std::vector<AcGePoint3d> arrow;  // the arrowhead polygon
    int polylines = 0;
    int polygons = 0;
};

Drawn Draw(AcDbMLeader& leader)
{
    GiDisplayList list;
    GiRecordingDraw draw(list);
    draw.regen(&leader);
    Drawn drawn;
    for (const GiDisplayItem* item : list.ofType(GiPrimitive::kPolyline))
    {
        ++drawn.polylines;
        drawn.leader = item->worldPoints();
    }
    for (const GiDisplayItem* item : list.ofType(GiPrimitive::kPolygon))
    {
        ++drawn.polygons;
        drawn.arrow = item->worldPoints();
    }
    return drawn;
}

// A one-vertex line at the arrow point and a two-line text of height 1 whose top-left corner is at
// the text point; landing gap 0.5, dogleg 2, arrow 3.
std::unique_ptr<AcDbMLeader> Make(const AcGePoint3d& arrow, const AcGePoint3d& textTopLeft,
                                  AcDbMLeaderStyle::LeaderType type = AcDbMLeaderStyle::kStraightLeader)
{
    auto leader = std::make_unique<AcDbMLeader>();
    AcDbMText text;
    text.setTextHeight(1.0);
    text.setContents(L"AB\\PCD");
    leader->setMText(&text);
    leader->setTextLocation(textTopLeft);
    int index = 0;
    leader->addLeaderLine(arrow, index);
    leader->setLeaderLineType(index, type);
    leader->setLandingGap(0.5);
    leader->setDoglegLength(2.0);
    leader->setArrowSize(3.0);
    return leader;
}
} // namespace

// The line ends at the landing: the gap beside the text's edge facing the arrow, at the attachment's height
// (middle of the text by default, the middle of the top line when asked), with the dogleg before it.
TEST(MLeaderDraw, AStraightLineRunsFromItsVertexAcrossTheDoglegToTheLanding)
{
    struct Case
    {
        const char* what;
        AcGePoint3d arrow;
        AcDbMLeaderStyle::TextAttachmentType attachment;
        AcGePoint3d landing; // the text box spans x 10 .. 11.2, y 5 - 8/3 .. 5 (lines 5/3 apart)
        double outward;      // +1: the landing is right of the text
    };
    const Case cases[] = {
        {"from the left", {0, 0, 0}, AcDbMLeaderStyle::kAttachmentMiddle, {9.5, 5 - 4 / 3.0, 0}, -1},
        {"from the right", {30, 0, 0}, AcDbMLeaderStyle::kAttachmentMiddle, {11.7, 5 - 4 / 3.0, 0}, 1},
        {"middle of the top line", {0, 0, 0}, AcDbMLeaderStyle::kAttachmentMiddleOfTop, {9.5, 4.5, 0}, -1},
        {"bottom of the bottom line",
         {30, 9, 0},
         AcDbMLeaderStyle::kAttachmentBottomOfBottom,
         {11.7, 5 - 8 / 3.0, 0},
         1},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<AcDbMLeader> leader = Make(c.arrow, {10, 5, 0});
        leader->setTextAttachmentType(c.attachment, AcDbMLeaderStyle::kLeftLeader);
        leader->setTextAttachmentType(c.attachment, AcDbMLeaderStyle::kRightLeader);
        const Drawn drawn = Draw(*leader);
        ASSERT_EQ(drawn.polylines, 1) << c.what;
        ASSERT_EQ(drawn.leader.size(), 3u) << c.what;
        EXPECT_TRUE(drawn.leader[0].isEqualTo(c.arrow)) << c.what;
        EXPECT_TRUE(drawn.leader[1].isEqualTo(c.landing + AcGeVector3d(2.0 * c.outward, 0, 0))) << c.what;
        EXPECT_TRUE(drawn.leader[2].isEqualTo(c.landing)) << c.what;

        // The arrowhead: tip on the arrow point, 3 long towards the dogleg, 1 wide.
        ASSERT_EQ(drawn.polygons, 1) << c.what;
        ASSERT_EQ(drawn.arrow.size(), 3u);
        EXPECT_TRUE(drawn.arrow[0].isEqualTo(c.arrow)) << c.what;
        const AcGePoint3d base = drawn.arrow[1] + (drawn.arrow[2] - drawn.arrow[1]) / 2.0;
        const AcGeVector3d along = (drawn.leader[1] - c.arrow).normal();
        EXPECT_NEAR((base - c.arrow).dotProduct(along), 3.0, kTol) << c.what;
        EXPECT_NEAR(drawn.arrow[1].distanceTo(drawn.arrow[2]), 1.0, kTol) << c.what;

        AcDbExtents extents;
        ASSERT_EQ(leader->getGeomExtents(extents), Acad::eOk);
        for (const AcGePoint3d& p : drawn.leader)
            EXPECT_TRUE(p.x >= extents.minPoint().x - kTol && p.x <= extents.maxPoint().x + kTol &&
                        p.y >= extents.minPoint().y - kTol && p.y <= extents.maxPoint().y + kTol)
                << c.what;
    }

    // Without a dogleg the line goes straight to the landing.
    std::unique_ptr<AcDbMLeader> plain = Make({0, 0, 0}, {10, 5, 0});
    plain->setEnableDogleg(false);
    const Drawn drawn = Draw(*plain);
    ASSERT_EQ(drawn.leader.size(), 2u);
    EXPECT_TRUE(drawn.leader[1].isEqualTo({9.5, 5 - 4 / 3.0, 0}));
}

TEST(MLeaderDraw, AnInvisibleLineDrawsNothingButTheText)
{
    std::unique_ptr<AcDbMLeader> leader = Make({0, 0, 0}, {10, 5, 0}, AcDbMLeaderStyle::kInVisibleLeader);
    const Drawn drawn = Draw(*leader);
    EXPECT_EQ(drawn.polylines, 0);
    EXPECT_EQ(drawn.polygons, 0);
}

// Over a grid of turns about tilted axes, moves and scales, the drawing of the transformed multileader is the
// transformed drawing.
TEST(MLeaderDraw, TheLeaderMovesTurnsAndScalesWithTheMultileader)
{
    const Drawn plain = Draw(*Make({0, 0, 0}, {10, 5, 0}));
    const AcGeVector3d axes[] = {{0, 0, 1}, {1, 0, 0}, {1, 2, 3}, {-2, 1, 0.5}};
    for (const AcGeVector3d& axis : axes)
        for (double angle : {0.0, 0.7, 2.0, 3.5, 5.9})
            for (double scale : {1.0, 0.25, 40.0})
            {
                const AcGeMatrix3d xform = AcGeMatrix3d::translation(AcGeVector3d(-300, 25, 7)) *
                                           AcGeMatrix3d::rotation(angle, axis, AcGePoint3d(3, -1, 2)) *
                                           AcGeMatrix3d::scaling(scale, AcGePoint3d::kOrigin);
                std::unique_ptr<AcDbMLeader> leader = Make({0, 0, 0}, {10, 5, 0});
                ASSERT_EQ(leader->transformBy(xform), Acad::eOk);
                leader->setLandingGap(0.5 * scale);
                leader->setDoglegLength(2.0 * scale);
                leader->setArrowSize(3.0 * scale);
                const Drawn moved = Draw(*leader);
                ASSERT_EQ(moved.leader.size(), plain.leader.size());
                ASSERT_EQ(moved.arrow.size(), plain.arrow.size());
                AcGeTol tol;
                tol.setEqualPoint(1e-7 * std::max(1.0, scale));
                for (std::size_t i = 0; i < plain.leader.size(); ++i)
                    EXPECT_TRUE(moved.leader[i].isEqualTo(xform * plain.leader[i], tol))
                        << "angle " << angle << " scale " << scale << " point " << i;
                for (std::size_t i = 0; i < plain.arrow.size(); ++i)
                {
                    // The arrowhead's two base corners may come in either order after a mirror-free turn.
                    const AcGePoint3d p = xform * plain.arrow[i];
                    EXPECT_TRUE(moved.arrow[0].isEqualTo(p, tol) || moved.arrow[1].isEqualTo(p, tol) ||
                                moved.arrow[2].isEqualTo(p, tol))
                        << "angle " << angle << " scale " << scale << " corner " << i;
                }
            }
}
