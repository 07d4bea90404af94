// Spool view definitions against host objects: the model-to-paper transform of viewports and views, taking a
// paper-space viewport, the border test and the connection and pending-part lists shared with the view's
// hidden-line view entity.
#include "annotation/TKVRMLeader.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "part/PartTestSupport.h"
#include "spool/SpoolDetails.h"
#include "spool/TKVRHLRView.h"
#include "spool/TransformHelper.h"

#include <gtest/gtest.h>

#include <cmath>

using Dorvantix::Spool::ConnectionTag;
using Dorvantix::Spool::SpoolErrors;
using Dorvantix::Spool::TransformHelper;
using Dorvantix::Spool::View;

namespace
{
struct ViewportValues
{
    AcGeVector3d direction;
    AcGePoint3d target;
    AcGePoint2d center;
    double twist;
    AcGePoint3d paperCenter;
    double viewHeight;
    double paperHeight;
};

void Apply(AcDbViewport& viewport, const ViewportValues& v)
{
    viewport.setViewDirection(v.direction);
    viewport.setViewTarget(v.target);
    viewport.setViewCenter(v.center);
    viewport.setTwistAngle(v.twist);
    viewport.setCenterPoint(v.paperCenter);
    viewport.setViewHeight(v.viewHeight);
    viewport.setHeight(v.paperHeight);
}

TEST(SpoolTransforms, ViewportModelToPaperMatchesHandComputedPoints)
{
    struct Case
    {
        const char* what;
        ViewportValues viewport;
        AcGePoint3d model;
        AcGePoint3d paper;
    };
    const Case cases[] = {
        // Front: x to the right, world Z up, seen from -Y; target and view centre shift the picture.
        {"front", {{0, -2, 0}, {1, 1, 1}, {2, 3}, 0.0, {0, 0, 0}, 10, 10}, {4, 7, 6}, {1, 2, -6}},
        // Looking up: X reversed, Z down; 100 model units on 10 paper units about (5, 5).
        {"up", {{0, 0, -1}, {}, {0, 0}, 0.0, {5, 5, 0}, 100, 10}, {10, 20, 5}, {4, 7, -0.5}},
        // The twist turns the model a quarter about the view axis before it is seen.
        {"twisted", {{0, 0, 1}, {}, {0, 0}, M_PI / 2, {5, 5, 0}, 100, 10}, {10, 20, 0}, {3, 6, 0}},
    };
    for (const Case& c : cases)
    {
        AcDbViewport viewport;
        Apply(viewport, c.viewport);
        AcGeMatrix3d toPaper;
        TransformHelper::ms2ps(&viewport, toPaper);
        EXPECT_TRUE((toPaper * c.model).isEqualTo(c.paper)) << c.what;
        EXPECT_TRUE(TransformHelper::transformPaperSpaceToModelSpace(&viewport, c.paper).isEqualTo(c.model))
            << c.what;
        AcGeMatrix3d toModel;
        TransformHelper::ps2ms(&viewport, toModel);
        EXPECT_TRUE((toModel * toPaper).isEqualTo(AcGeMatrix3d::kIdentity)) << c.what;
    }
}

TEST(SpoolTransforms, PerspectiveEnlargesWhatIsNearerTheEye)
{
    // f = sqrt(0 + 1) * 42 * 10 / 42 = 10 with the eye at 10 along Z: a point half way to the eye is seen
    // twice as large, a point on the target plane as it is.
    TransformHelper::ViewValues values;
    values.direction.set(0, 0, 10);
    values.viewHeight = 10;
    values.paperHeight = 10;
    values.lensLength = 42;
    values.perspective = true;
    const AcGeMatrix3d toPaper = TransformHelper::ModelToPaper(values);
    EXPECT_TRUE((toPaper * AcGePoint3d(2, 4, 5)).isEqualTo(AcGePoint3d(4, 8, 10)));
    EXPECT_TRUE((toPaper * AcGePoint3d(2, 4, 0)).isEqualTo(AcGePoint3d(2, 4, 0)));
    EXPECT_TRUE((toPaper.inverse() * AcGePoint3d(4, 8, 10)).isEqualTo(AcGePoint3d(2, 4, 5)));
}

TEST(SpoolTransforms, ViewDefinitionIsPlacedAtItsViewTransformWithoutTwist)
{
    View view;
    view.SetViewDirection(AcGeVector3d(0, -1, 0));
    view.SetViewHeight(50);
    view.SetHeight(5);
    AcGeMatrix3d placement;
    placement.setToTranslation(AcGeVector3d(100, 200, 0));
    view.SetViewTransform(placement);

    AcGeMatrix3d toPaper;
    TransformHelper::ms2ps(view, toPaper);
    EXPECT_TRUE((toPaper * AcGePoint3d(10, 0, 30)).isEqualTo(AcGePoint3d(101, 203, 0)));
    AcGeMatrix3d toModel;
    TransformHelper::ps2ms(view, toModel);
    EXPECT_TRUE((toModel * AcGePoint3d(101, 203, 0)).isEqualTo(AcGePoint3d(10, 0, 30)));

    // The view height follows the paper height and the scale.
    view.SetScaleFactor(0.5);
    view.UpdateModelSpaceToViewSpaceTransform();
    EXPECT_DOUBLE_EQ(view.ViewHeight(), 10.0);
    EXPECT_TRUE(view.IsModelSpaceToViewSpaceTranformDefined());
    EXPECT_TRUE(
        (view.ModelSpaceToViewSpaceTransform() * AcGePoint3d(10, 0, 30)).isEqualTo(AcGePoint3d(105, 215, 0)));
}

TEST(SpoolTransforms, AViewWithoutPaperHeightIsPlacedUnscaled)
{
    // A new view has no paper height: its transform is the placement alone, both ways.
    AcGeMatrix3d placement;
    placement.setToTranslation(AcGeVector3d(100, 200, 0));
    View view;
    view.SetViewTransform(placement);
    AcGeMatrix3d toPaper;
    TransformHelper::ms2ps(view, toPaper);
    EXPECT_TRUE(toPaper.isEqualTo(placement));
    AcGeMatrix3d toModel;
    TransformHelper::ps2ms(view, toModel);
    EXPECT_TRUE(toModel.isEqualTo(placement.inverse()));
}

// A drawing with the spool classes registered, the host's working drawing while the test runs.
class SpoolViewHostTest : public PartDrawingFixture
{
protected:
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        TKVRHLRView::rxInit();
        TKVRMLeader::rxInit();
    }

    AcDbObjectId AddViewport(const ViewportValues& values)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> paper(m_database.paperSpaceId(), AcDb::kForWrite);
        auto* viewport = new AcDbViewport();
        Apply(*viewport, values);
        viewport->setWidth(30.0);
        AcDbObjectId id;
        EXPECT_EQ(paper->appendAcDbEntity(id, viewport), Acad::eOk);
        viewport->close();
        return id;
    }

    // A hidden-line view of one line, 10 wide and 6 high, its sheet frame at (100, 50); the run gives it its
    // border. candidate receives the projected line's id.
    AcDbObjectId AddHLRView(AcDbObjectId& candidate)
    {
        candidate = AppendToModelSpace(new AcDbLine(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0)));
        auto* entity = new TKVRHLRView();
        AcDbObjectIdArray candidates;
        candidates.append(candidate);
        entity->setCandidateEntities(candidates);
        entity->setWidth(10.0);
        entity->setHeight(6.0);
        entity->setViewHeight(6.0);
        entity->setScaledToFit(false);
        entity->setViewTransform(SheetFrame());
        EXPECT_EQ(entity->runHLR(), SpoolErrors::kSuccess);
        return AppendToModelSpace(entity);
    }

    static AcGeMatrix3d SheetFrame()
    {
        AcGeMatrix3d frame;
        frame.setToTranslation(AcGeVector3d(100, 50, 0));
        return frame;
    }
};

TEST_F(SpoolViewHostTest, TakingAViewportCopiesItsValuesAndTransform)
{
    const AcDbObjectId id = AddViewport({{0, 0, 1}, {1, 2, 0}, {3, 4}, 0.0, {5, 6, 0}, 100, 10});
    View view;
    view.SetPaperSpaceViewportId(id);
    EXPECT_EQ(view.PaperSpaceViewportId(), id);
    EXPECT_TRUE(view.IsViewTransformDefined());
    EXPECT_EQ(view.CenterPoint(), AcGePoint3d(5, 6, 0));
    EXPECT_EQ(view.Height(), 10.0);
    EXPECT_EQ(view.Width(), 30.0);
    EXPECT_EQ(view.ViewTarget(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(view.ViewCenter(), AcGePoint2d(3, 4));
    EXPECT_EQ(view.ViewHeight(), 100.0);
    AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForRead);
    AcGeMatrix3d expected;
    TransformHelper::ms2ps(viewport.object(), expected);
    EXPECT_EQ(view.ModelSpaceToViewSpaceTransform(), expected);
    // Taken together, the view's own transform agrees with the viewport's.
    AcGeMatrix3d own;
    TransformHelper::ms2ps(view, own);
    EXPECT_EQ(own, expected);

    view.SetViewName(viewport.object());
    CString name;
    name.Format(L"VP-%llX", static_cast<unsigned long long>(id.handle().value()));
    EXPECT_EQ(view.ViewName(), name);
    view.SetViewName(static_cast<const AcDbViewport*>(nullptr));
    EXPECT_EQ(view.ViewName(), name);
}

TEST_F(SpoolViewHostTest, AViewportThatNoLongerOpensIsForgottenAnErasedOneKept)
{
    View view;
    EXPECT_FALSE(view.DoesPaperSpaceViewportExist());
    const AcDbObjectId id = AddViewport({{0, 0, 1}, {}, {0, 0}, 0.0, {}, 10, 10});
    view.SetPaperSpaceViewportId(id);
    EXPECT_TRUE(view.DoesPaperSpaceViewportExist());

    // An id that opens as something else stands for a viewport that is gone.
    const AcDbObjectId line = AppendToModelSpace(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
    view.SetPaperSpaceViewportId(line);
    EXPECT_FALSE(view.DoesPaperSpaceViewportExist());
    EXPECT_TRUE(view.PaperSpaceViewportId().isNull());

    view.SetPaperSpaceViewportId(id);
    {
        AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForWrite);
        viewport->erase();
    }
    EXPECT_FALSE(view.DoesPaperSpaceViewportExist());
    EXPECT_EQ(view.PaperSpaceViewportId(), id);
}

TEST_F(SpoolViewHostTest, BorderTestTakesPointsIntoTheViewPlane)
{
    View view;
    view.SetViewTransform(SheetFrame());
    EXPECT_TRUE(view.IsWorldPointInsideViewBorder(AcGePoint3d(1000, 0, 0))); // no entity to ask

    AcDbObjectId candidate;
    view.SetTKVRHLRViewId(AddHLRView(candidate));
    struct Case
    {
        AcGePoint3d point;
        bool inside;
    };
    const Case cases[] = {
        {{101, 52, 0}, true}, {{95, 47, 0}, true}, {{106, 50, 0}, false}, {{100, 54, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(view.IsWorldPointInsideViewBorder(c.point), c.inside) << c.point.x << "," << c.point.y;

    // An entity that cannot be opened answers as no entity.
    view.SetTKVRHLRViewId(candidate);
    EXPECT_TRUE(view.IsWorldPointInsideViewBorder(AcGePoint3d(1000, 0, 0)));
}

TEST_F(SpoolViewHostTest, PendingPartsReachTheHiddenLineViewEntity)
{
    AcDbObjectId candidate;
    const AcDbObjectId entityId = AddHLRView(candidate);
    View view;
    AcDbObjectIdArray ids;
    ids.append(candidate);

    // Without propagation only the definition changes; ids already there add nothing and are still
    // passed on whole.
    view.SetTKVRHLRViewId(entityId);
    view.AddPendingUpdatePartIds(ids, false);
    {
        AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForRead);
        EXPECT_TRUE(entity->pendingUpdatePartIds().isEmpty());
    }
    view.AddPendingUpdatePartIds(ids, true);
    EXPECT_EQ(view.GetPendingUpdatePartIds().length(), 1);
    {
        AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForRead);
        EXPECT_EQ(entity->pendingUpdatePartIds().length(), 1);
    }
    view.SetPendingUpdatePartIds(AcDbObjectIdArray(), false);
    EXPECT_EQ(view.GetPendingUpdatePartIdsForUpdate(true).length(), 1); // taken back from the entity

    view.ClearPendingUpdatePartIds(true);
    EXPECT_TRUE(view.GetPendingUpdatePartIds().isEmpty());
    AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForRead);
    EXPECT_TRUE(entity->pendingUpdatePartIds().isEmpty());
}

TEST_F(SpoolViewHostTest, RemoveConnectionDropsTagsHereAndInTheEntity)
{
    AcDbObjectId candidate;
    const AcDbObjectId entityId = AddHLRView(candidate);
    const AcDbObjectId partA = AppendToModelSpace(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId partB = AppendToModelSpace(new AcDbLine(AcGePoint3d(), AcGePoint3d(0, 1, 0)));
    auto tagAt = [](double x)
    {
        ConnectionTag tag;
        tag.SetLocation1(AcGePoint3d(x, 0, 0));
        return tag;
    };
    View view;
    view.AddTKVREntityId2ConnectionTagMap(partA, tagAt(1));
    view.AddTKVREntityId2ConnectionTagMap(partA, tagAt(2));
    view.AddTKVREntityId2ConnectionTagMap(partB, tagAt(3));
    {
        AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForWrite);
        entity->setTKVREntityId2ConnectionTagMapping(view.GetTKVREntityId2ConnectionTagMapping());
    }
    view.SetTKVRHLRViewId(entityId);

    view.RemoveConnection(AcDbObjectId::kNull, nullptr, false, false); // nothing named: nothing removed
    EXPECT_EQ(view.GetTKVREntityId2ConnectionTagMapping().length(), 3);
    view.RemoveConnection(partA, nullptr, false, false);
    ASSERT_EQ(view.GetTKVREntityId2ConnectionTagMapping().length(), 1);
    EXPECT_EQ(view.GetTKVREntityId2ConnectionTagMapping()[0].GetTKVREntityId(), partB);
    {
        AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForRead);
        EXPECT_EQ(entity->getTKVREntityId2ConnectionTagMapping().length(), 1);
    }

    // Without an entity, a leader to erase is taken off the part and erased.
    auto* leader = new TKVRMLeader();
    const AcDbObjectId leaderId = AppendToModelSpace(leader);
    ConnectionTag tagged = tagAt(4);
    tagged.SetTagId(leaderId);
    view.SetTKVRHLRViewId(AcDbObjectId::kNull);
    view.AddTKVREntityId2ConnectionTagMap(partB, tagged);
    AcDbObjectPointer<TKVRMLeader> open(leaderId, AcDb::kForWrite);
    open->addPersistentReactor(partB);
    view.RemoveConnection(AcDbObjectId::kNull, open.object(), false, true);
    EXPECT_EQ(view.GetTKVREntityId2ConnectionTagMapping().length(), 1); // the untagged connection stays
    EXPECT_TRUE(open->isErased());
}
} // namespace
