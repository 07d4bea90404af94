// Frames of the part multileader drawn about its text (recorded), their landing gaps, extents and the
// centre snap. The stand-in's text is 0.6 height wide per character and one height tall per line.
#include "AnnotationTestSupport.h"

#include "gi/GiDisplayList.h"
#include "gi/GiRecordingDraw.h"
#include "db/AcDbMLeaderStyle.h"
#include "db/AcDbObjectPointer.h"
#include "settings/MaterialDetails.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using Type = TKVRMLeader::AnnotationType;

struct LeaderDeleter
{
    void operator()(TKVRMLeader* leader) const { delete leader; }
};
using LeaderPtr = std::unique_ptr<TKVRMLeader, LeaderDeleter>;

class MLeaderFramesTest : public AnnotationDrawingFixture
{
protected:
    // A text of the given height at (0, 0), centred on its top edge there, with an invisible leader.
    LeaderPtr Make(int type, const wchar_t* contents, double height = 2.0, const wchar_t* layerKey = L"")
    {
        return LeaderPtr(TKVRMLeader::CreateMLeader(
            static_cast<Type>(type), layerKey, L"", contents, AcGePoint3d(), 0.0, height, 1.0,
            AcDbMText::kTopCenter, nullptr, nullptr, nullptr, false, true, 4, false, nullptr));
    }

    static GiDisplayList Record(TKVRMLeader& leader)
    {
        GiDisplayList list;
        GiRecordingDraw draw(list);
        draw.regen(&leader);
        return list;
    }

    static std::vector<const GiDisplayItem*> Polylines(const GiDisplayList& list, std::size_t vertices)
    {
        std::vector<const GiDisplayItem*> found;
        for (const GiDisplayItem* item : list.ofType(GiPrimitive::kPolyline))
        {
            if (item->points.size() == vertices)
                found.push_back(item);
        }
        return found;
    }
};

TEST_F(MLeaderFramesTest, AnAirDeviceTagIsACutCornerBoxWithRowLines)
{
    LeaderPtr leader = Make(TKVRMLeader::kAirDeviceTag, L"ABCDEFGHIJ"); // 12 wide, 2 high
    const GiDisplayList list = Record(*leader);
    const auto boxes = Polylines(list, 9);
    ASSERT_EQ(boxes.size(), 1u);
    const AcGePoint3d c = leader->GetMTextCenter();
    const auto& p = boxes[0]->points;
    EXPECT_TRUE(p[0].isEqualTo(c + AcGeVector3d(-7.5 + 0.2875, 1.15, 0)));
    EXPECT_TRUE(p[1].isEqualTo(c + AcGeVector3d(-7.5, 1.15 - 0.2875, 0)));
    EXPECT_TRUE(p[5].isEqualTo(c + AcGeVector3d(7.5, -1.15 + 0.2875, 0)));
    EXPECT_TRUE(p[8].isEqualTo(p[0]));
    EXPECT_TRUE(Polylines(list, 2).empty());
    leader->UpdateLandingGap();
    EXPECT_DOUBLE_EQ(leader->landingGap(), 1.5);

    LeaderPtr rows = Make(TKVRMLeader::kAirDeviceTag, L"A\\PB\\PC", 1.0);
    const GiDisplayList rowList = Record(*rows);
    const auto lines = Polylines(rowList, 2);
    ASSERT_EQ(lines.size(), 2u);
    std::unique_ptr<AcDbMText> text(rows->mtext());
    const double boxHeight = 1.15 * text->actualHeight();
    const double cy = rows->GetMTextCenter().y;
    EXPECT_NEAR(lines[0]->points[0].y, cy + boxHeight / 2 - boxHeight / 3, 1e-9);
    EXPECT_NEAR(lines[1]->points[0].y, cy + boxHeight / 2 - 2 * boxHeight / 3, 1e-9);
}

TEST_F(MLeaderFramesTest, ARoomTagIsARoundedBox)
{
    LeaderPtr leader = Make(TKVRMLeader::kRoomTag, L"ABCDEFGHIJ");
    const GiDisplayList list = Record(*leader);
    EXPECT_EQ(Polylines(list, 2).size(), 4u);
    EXPECT_EQ(list.ofType(GiPrimitive::kArc).size(), 4u);
}

TEST_F(MLeaderFramesTest, ATallSpoolBalloonIsACircleOfTheTextHeight)
{
    LeaderPtr leader = Make(TKVRMLeader::kSpool, L"A\\PB\\PC", 1.0);
    std::unique_ptr<AcDbMText> text(leader->mtext());
    const double w = text->actualWidth();
    const double h = text->actualHeight();
    ASSERT_GT(h, w);
    AcDbExtents extents;
    ASSERT_EQ(leader->getGeomExtents(extents), Acad::eOk);
    const AcGePoint3d c = leader->GetMTextCenter();
    EXPECT_NEAR(extents.minPoint().x, c.x - h, 1e-3);
    EXPECT_NEAR(extents.maxPoint().x, c.x + h, 1e-3);
    leader->UpdateLandingGap();
    EXPECT_NEAR(leader->landingGap(), h - w / 2.0, 1e-12);
}

TEST_F(MLeaderFramesTest, UpDownArrowsSkipTopAndBottomFlatTextsAndTurnWithTheText)
{
    for (const wchar_t* contents : {L"", L"TF 10'", L"BF 10'"})
        EXPECT_TRUE(Record(*Make(TKVRMLeader::kTopBottom, contents)).ofType(GiPrimitive::kPline).empty());

    LeaderPtr leader = Make(TKVRMLeader::kDropRise, L"UP 3'");
    const GiDisplayList arrowsList = Record(*leader);
    const auto arrows = arrowsList.ofType(GiPrimitive::kPline);
    ASSERT_EQ(arrows.size(), 1u);
    const double tipSide = arrows[0]->points.front().x - leader->GetMTextCenter().x;
    EXPECT_GT(tipSide, 0.0);

    // Half a turn from the inserted rotation: the tip goes to the other side of the text (along its X).
    leader->transformBy(AcGeMatrix3d::rotation(3.14159265358979, AcGeVector3d::kZAxis, AcGePoint3d()));
    const GiDisplayList turnedList = Record(*leader);
    const auto turned = turnedList.ofType(GiPrimitive::kPline);
    ASSERT_EQ(turned.size(), 1u);
    std::unique_ptr<AcDbMText> text(leader->mtext());
    EXPECT_LT((turned[0]->points.front() - leader->GetMTextCenter()).dotProduct(text->direction()), 0.0);
}

// A drop/rise or top/bottom multileader turned out of the XY plane (about X, about Y, about a point off the
// origin) draws its up/down arrow as the level one does, turned with it, in the text's own plane. Turned
// over, the text is half a turn from its inserted rotation as seen in its plane, so the arrow (still in that
// plane, of the same shape) points to the other side.
TEST_F(MLeaderFramesTest, UpDownArrowsTurnWithTheMultileader)
{
    const struct
    {
        const char* name;
        AcGeMatrix3d turn;
        bool sameSide;
    } turns[] = {
        {"30 degrees about X",
         AcGeMatrix3d::rotation(M_PI / 6.0, AcGeVector3d::kXAxis, AcGePoint3d(2, -1, 3)), true},
        {"front plane", AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis), true},
        {"60 degrees about Y", AcGeMatrix3d::rotation(M_PI / 3.0, AcGeVector3d::kYAxis), true},
        {"side plane", AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kYAxis, AcGePoint3d(1, 1, 1)), true},
        {"turned over", AcGeMatrix3d::rotation(M_PI, AcGeVector3d::kXAxis, AcGePoint3d(0, 4, 0)), false},
    };
    for (const int type : {int(TKVRMLeader::kDropRise), int(TKVRMLeader::kTopBottom)})
    {
        const GiDisplayList levelList = Record(*Make(type, L"UP 3'"));
        const auto level = levelList.ofType(GiPrimitive::kPline);
        ASSERT_EQ(level.size(), 1u) << type;
        for (const auto& t : turns)
        {
            LeaderPtr leader = Make(type, L"UP 3'");
            ASSERT_EQ(leader->transformBy(t.turn), Acad::eOk);
            const GiDisplayList turnedList = Record(*leader);
            const auto turned = turnedList.ofType(GiPrimitive::kPline);
            ASSERT_EQ(turned.size(), 1u) << type << ", " << t.name;
            const std::vector<AcGePoint3d> points = turned[0]->worldPoints();
            const std::vector<AcGePoint3d> levelPoints = level[0]->worldPoints();
            ASSERT_EQ(points.size(), levelPoints.size()) << type << ", " << t.name;
            std::unique_ptr<AcDbMText> text(leader->mtext());
            for (std::size_t i = 0; i < points.size(); ++i)
            {
                EXPECT_NEAR((points[i] - leader->GetMTextCenter()).dotProduct(text->normal()), 0.0, 1e-9)
                    << type << ", " << t.name << ", vertex " << i;
                const double step = i > 0 ? points[i].distanceTo(points[i - 1]) : 0.0;
                const double levelStep = i > 0 ? levelPoints[i].distanceTo(levelPoints[i - 1]) : 0.0;
                EXPECT_NEAR(step, levelStep, 1e-9) << type << ", " << t.name << ", vertex " << i;
                EXPECT_TRUE(!t.sameSide || points[i].isEqualTo(t.turn * levelPoints[i]))
                    << type << ", " << t.name << ", vertex " << i;
            }
        }
    }
}

TEST_F(MLeaderFramesTest, HangerIdTagsDrawNoRectangleAndKeepTheGapButMeasureIt)
{
    LeaderPtr plain = Make(TKVRMLeader::kID, L"ABCD");
    EXPECT_EQ(Polylines(Record(*plain), 5).size(), 1u);

    LeaderPtr hanger = Make(TKVRMLeader::kID, L"ABCD", 2.0, L"HangerIDTag");
    EXPECT_TRUE(Polylines(Record(*hanger), 5).empty());
    const double gap = hanger->landingGap();
    hanger->UpdateLandingGap();
    EXPECT_DOUBLE_EQ(hanger->landingGap(), gap);
    AcDbExtents extents;
    hanger->getGeomExtents(extents);
    std::unique_ptr<AcDbMText> text(hanger->mtext());
    EXPECT_NEAR(extents.maxPoint().x, hanger->GetMTextCenter().x + 0.75 * text->actualWidth(), 1e-9);
}

TEST_F(MLeaderFramesTest, ItemNumberBalloonsFollowTheMaterialsShape)
{
    TKVRDrawingSettings* settings = Data().GetDrawingSettings(false);
    auto* material = settings->GetMaterialDetails(L"Steel", true);
    ASSERT_NE(material, nullptr);

    struct Case
    {
        int shape;
        std::size_t outlineVertices; // 0: an ellipse
        bool gapApplied;
    };
    const Case cases[] = {{3, 5, true},   {4, 5, false}, {7, 5, true},   {8, 5, false}, {11, 4, true},
                          {12, 4, false}, {13, 7, true}, {14, 7, false}, {9, 5, true}};
    for (const Case& c : cases)
    {
        material->m_iType = c.shape;
        LeaderPtr leader = Make(TKVRMLeader::kItemNumber, L"12");
        leader->SetTKVREntityMaterialID(L"Steel");
        leader->setLandingGap(99.0);
        EXPECT_EQ(Polylines(Record(*leader), c.outlineVertices).size(), 1u) << "shape " << c.shape;
        leader->UpdateLandingGap();
        EXPECT_EQ(leader->landingGap() != 99.0, c.gapApplied) << "shape " << c.shape;
    }

    // A material the settings do not know: no balloon, and the leader reaches the text.
    LeaderPtr unknown = Make(TKVRMLeader::kItemNumber, L"12");
    unknown->SetTKVREntityMaterialID(L"Unobtainium");
    EXPECT_TRUE(Record(*unknown).ofType(GiPrimitive::kPolyline).empty());
    unknown->UpdateLandingGap();
    EXPECT_DOUBLE_EQ(unknown->landingGap(), 0.0);
}

// A balloon in a drawing that is not the working one takes its shape and its landing gap's scale from its
// own drawing's settings: a hexagon there, where the working drawing's material is a diamond.
TEST_F(MLeaderFramesTest, ABalloonOfAnotherDrawingReadsItsOwnDrawingsSettings)
{
    constexpr int kDiamond = 3;
    constexpr int kHexagon = 13;
    Data().GetDrawingSettings(false)->GetMaterialDetails(L"Steel", true)->m_iType = kDiamond;
    AcDbDatabase other;
    TKVRDrawingSettings* otherSettings = DocData::GetDocData(&other)->GetDrawingSettings(false);
    ASSERT_NE(otherSettings, nullptr);
    otherSettings->GetMaterialDetails(L"Steel", true)->m_iType = kHexagon;
    {
        LeaderPtr leader = Make(TKVRMLeader::kItemNumber, L"12");
        leader->SetTKVREntityMaterialID(L"Steel");
        AcDbObjectPointer<AcDbBlockTableRecord> space(other.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        ASSERT_EQ(space->appendAcDbEntity(id, leader.get()), Acad::eOk);
        TKVRMLeader* placed = leader.release();
        placed->UpdateLandingGap();
        const double hexagonGap = placed->landingGap();
        const GiDisplayList drawn = Record(*placed);
        EXPECT_EQ(Polylines(drawn, 7).size(), 1u);
        EXPECT_TRUE(Polylines(drawn, 5).empty());
        otherSettings->GetMaterialDetails(L"Steel", false)->m_iType = kDiamond;
        placed->UpdateLandingGap();
        EXPECT_NE(placed->landingGap(), hexagonGap) << "the landing gap follows the own drawing's shape";
        placed->close();
    }
    DocDataManager::Instance()->databaseToBeDestroyed(&other);
}

// Every shape number of the material record with what it draws and the landing gap it sets, for a text 2.4
// wide and 2 high (m = 2.4), in units of the type's scale k. Even shapes draw but keep the style's gap; a
// number that names no balloon (0, -1, -2, 15) draws nothing and keeps it too; only a part without a material
// gets the plain oval.
TEST_F(MLeaderFramesTest, EveryBalloonShapeAndItsLandingGap)
{
    TKVRDrawingSettings* settings = Data().GetDrawingSettings(false);
    auto* material = settings->GetMaterialDetails(L"Steel", true);
    ASSERT_NE(material, nullptr);
    const auto make = [&](const wchar_t* materialName)
    {
        LeaderPtr leader = Make(TKVRMLeader::kItemNumber, L"12");
        leader->SetTKVREntityMaterialID(materialName);
        leader->setLandingGap(99.0);
        return leader;
    };
    material->m_iType = 0;
    const std::size_t bare = Record(*make(L"Steel")).size();
    // The type's scale, from the rectangle's gap of w / 4.
    material->m_iType = 7;
    LeaderPtr reference = make(L"Steel");
    reference->UpdateLandingGap();
    const double k = 0.25 * 2.4 / reference->landingGap();

    const double kept = -1.0;
    const struct
    {
        int shape;
        bool drawn;
        double gap; // times k; kept: the style's gap stays
    } cases[] = {
        {1, true, 1.2},
        {2, true, kept},
        {3, true, 0.84},
        {4, true, kept},
        {5, true, 1.2},
        {6, true, kept},
        {7, true, 0.6},
        {8, true, kept},
        {9, true, 0.6},
        {10, true, kept},
        {11, true, (2.3 * 2.4 / std::tan(M_PI / 3.0) - 2.4) * 0.5},
        {12, true, kept},
        {13, true, 1.92},
        {14, true, kept},
        {0, false, kept},
        {-1, false, kept},
        {-2, false, kept},
        {15, false, kept},
    };
    for (const auto& c : cases)
    {
        material->m_iType = c.shape;
        LeaderPtr leader = make(L"Steel");
        EXPECT_EQ(Record(*leader).size() > bare, c.drawn) << "shape " << c.shape;
        leader->UpdateLandingGap();
        if (c.gap == kept)
            EXPECT_DOUBLE_EQ(leader->landingGap(), 99.0) << "shape " << c.shape;
        else
            EXPECT_NEAR(leader->landingGap() * k, c.gap, 1e-9) << "shape " << c.shape;
    }
    // Without a material name: the plain oval with the spool balloon's gap (w / 2 for a wide text).
    for (const wchar_t* none : {L"", L"Uninitialized"})
    {
        LeaderPtr plain = make(none);
        EXPECT_GT(Record(*plain).size(), bare);
        plain->UpdateLandingGap();
        EXPECT_NEAR(plain->landingGap() * k, 1.2, 1e-9);
    }
}

// The type's scale divides the gap; a scale of 0 counts as 1, so that the gap stays finite.
TEST_F(MLeaderFramesTest, AScaleOfZeroLeavesTheGapUnscaled)
{
    LeaderPtr leader = Make(TKVRMLeader::kAirDeviceTag, L"ABCDEFGHIJ"); // 12 wide
    AcDbObjectPointer<AcDbMLeaderStyle> style(leader->mleaderStyle(), AcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    style->setAnnotative(false);
    style->setScale(0.0);
    style.close();
    leader->UpdateLandingGap();
    EXPECT_DOUBLE_EQ(leader->landingGap(), 0.125 * 12.0);
}

TEST_F(MLeaderFramesTest, AnEmptyTextDrawsNoFrameAndKeepsItsCoordinateSystem)
{
    LeaderPtr leader = Make(TKVRMLeader::kAirDeviceTag, L"ABCD");
    leader->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
    Record(*leader);
    const AcGePoint3d center = leader->GetMTextCenter();
    std::unique_ptr<AcDbMText> text(leader->mtext());
    text->setContents(L"");
    leader->setMText(text.get());
    leader->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 10, 0)));
    EXPECT_TRUE(Polylines(Record(*leader), 9).empty());
    AcDbExtents extents;
    leader->getGeomExtents(extents);
    EXPECT_TRUE(leader->GetMTextCenter().isEqualTo(center));

    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    leader->getOsnapPoints(AcDb::kOsModeCen, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d::kIdentity, snaps,
                           geomIds);
    ASSERT_FALSE(snaps.isEmpty());
    EXPECT_TRUE(snaps[0].isEqualTo(center));
}
} // namespace
