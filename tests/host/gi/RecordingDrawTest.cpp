// The recording draw context: regeneration order, traits and model transforms kept per item, nested
// drawables, the class names drawing code tests, and bounded copies of malformed shells.
#include "TestDrawable.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiEdgeData.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiViewport.h"
#include "gi/GiRecordingDraw.h"
#include "rx/AcRxClass.h"

#include <gtest/gtest.h>

#include <climits>
#include <numbers>
#include <string>

namespace
{
// A unit square used whole as a polygon, or by its first two points as a line. That line ends at
// (1, 0, 0), the point the nesting tests follow through the transforms.
const AcGePoint3d kSquare[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

// Makes an id from a bare number. Such ids serve only for comparison here and are not opened.
AcDbObjectId FakeId(Adesk::IntPtr value)
{
    AcDbObjectId id;
    id.setFromOldId(value);
    return id;
}

// The tolerance absorbs rounding: a rotation by pi / 2 leaves a cosine near 6e-17 instead of zero.
bool SamePoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return a.distanceTo(b) < 1e-9;
}
} // namespace

TEST(RecordingDraw, WorldDrawThatCompletesSkipsViewportDraw)
{
    TestDrawable d;
    d.world = [](AcGiWorldDraw* wd)
    {
        wd->geometry().polyline(2, kSquare);
        return true;
    };
    const GiDisplayList list = RecordDrawable(&d);
    EXPECT_EQ(d.worldCalls, 1);
    EXPECT_EQ(d.viewportCalls, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].fromWorldDraw);
    // Items of a world draw belong to no single viewport, which -1 marks.
    EXPECT_EQ(list[0].viewportIndex, -1);
}

TEST(RecordingDraw, ViewportDrawRunsOncePerViewportWithItsViewDirection)
{
    TestDrawable d;
    std::vector<AcGeVector3d> seen;
    d.viewport = [&](AcGiViewportDraw* vd)
    {
        seen.push_back(vd->viewport().viewDir());
        vd->geometry().polygon(4, kSquare);
    };
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    const AcGeVector3d iso(1, 1, 1);
    // One call with two directions: the world draw is asked once for both, and the viewport draw
    // then runs once for each, in the order given. The second direction is not of unit length and
    // must reach the drawable unscaled.
    recorder.regen(&d, {AcGeVector3d::kZAxis, iso});
    EXPECT_EQ(d.worldCalls, 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(seen[1].isEqualTo(iso));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].fromWorldDraw);
    EXPECT_EQ(list[0].viewportIndex, 0);
    EXPECT_EQ(list[1].viewportIndex, 1);
}

// The draw contexts answer the class names of the host's on-screen contexts, derived from the
// interface classes, so that drawing code can tell the display from a capture.
TEST(RecordingDraw, ContextsAnswerTheHostDisplayClassNames)
{
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    // Checked first as an assertion because the next lines dereference the class.
    ASSERT_NE(recorder.viewportDraw().isA(), nullptr);
    EXPECT_STREQ(recorder.viewportDraw().isA()->name(), L"AcGiViewportDrawImp");
    EXPECT_TRUE(recorder.viewportDraw().isKindOf(AcGiViewportDraw::desc()));
    EXPECT_STREQ(recorder.worldDraw().isA()->name(), L"AcGiWorldDrawImp");
    EXPECT_TRUE(recorder.worldDraw().isKindOf(AcGiCommonDraw::desc()));
    EXPECT_EQ(recorder.viewportDraw().rawGeometry(), &recorder.viewportDraw().geometry());
}

TEST(RecordingDraw, ItemsKeepTheTraitsInForce)
{
    TestDrawable d;
    // Attributes are set before any drawing and form the starting traits. The layer set here is
    // not touched again, so both items must carry it. The answer 0 means no flags, so the drawable
    // is visible.
    d.attributes = [](AcGiDrawableTraits* traits)
    {
        traits->setColor(3);
        traits->setLayer(FakeId(0x100));
        return 0u;
    };
    d.viewport = [](AcGiViewportDraw* vd)
    {
        AcGiSubEntityTraits& traits = vd->subEntityTraits();
        traits.setSelectionMarker(7);
        traits.setFillType(kAcGiFillAlways);
        traits.setLineWeight(AcDb::kLnWt030);
        traits.setTransparency(AcCmTransparency(0.75));
        vd->geometry().polygon(4, kSquare);
        // Changing traits after the polygon must not reach back into it: each item keeps its own
        // copy of the traits in force when it was drawn.
        traits.setColor(1);
        traits.setSelectionMarker(8);
        vd->geometry().circle(AcGePoint3d(0, 0, 0), 2.0, AcGeVector3d::kZAxis);
    };
    const GiDisplayList list = RecordDrawable(&d);
    ASSERT_EQ(list.size(), 2u) << list.describe();
    const GiTraitsState& first = list[0].traits;
    EXPECT_EQ(first.color, 3);
    EXPECT_EQ(first.layerId, FakeId(0x100));
    EXPECT_EQ(first.selectionMarker, 7);
    EXPECT_EQ(first.fillType, kAcGiFillAlways);
    EXPECT_EQ(first.lineWeight, AcDb::kLnWt030);
    // 0.75 is stored as alpha 191, which reads back as about 0.749, hence the tolerance of one
    // step.
    EXPECT_NEAR(first.transparency.alphaPercent(), 0.75, 1.0 / 255);
    EXPECT_EQ(list[1].traits.color, 1);
    EXPECT_EQ(list[1].traits.layerId, FakeId(0x100));
    EXPECT_EQ(list.selectionMarkers(), (std::vector<Adesk::LongPtr>{7, 8}));
}

// Pushing A then B draws p at A·B·p; each pop restores the transform before the matching push; a pop of
// an empty stack is ignored and counted.
TEST(RecordingDraw, NestedModelTransformsAccumulate)
{
    // With both pushed, (1, 0, 0) is first rotated to (0, 1, 0) and then moved to (10, 1, 0). In
    // the opposite order it would land at (0, 11, 0), so the expected point also fixes the order
    // of multiplication.
    const AcGeMatrix3d a = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
    const AcGeMatrix3d b = AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis);
    const AcGePoint3d p(1, 0, 0);
    TestDrawable d;
    d.viewport = [&](AcGiViewportDraw* vd)
    {
        AcGiViewportGeometry& g = vd->geometry();
        EXPECT_TRUE(g.pushModelTransform(a));
        EXPECT_TRUE(g.pushModelTransform(b));
        g.polyline(1, &p);
        AcGeMatrix3d modelToWorld;
        g.getModelToWorldTransform(modelToWorld);
        EXPECT_TRUE(modelToWorld.isEqualTo(a * b));
        g.popModelTransform();
        g.polyline(1, &p);
        g.popModelTransform();
        // The third pop has no matching push. It leaves the transform at identity, the depth at 0,
        // and raises the unbalanced count to 1.
        g.popModelTransform();
        g.polyline(1, &p);
    };
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    recorder.regen(&d);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(SamePoint(list[0].worldPoint(0), AcGePoint3d(10, 1, 0))) << list.describe();
    // After one pop only the translation is left, so the same point lands at (11, 0, 0).
    EXPECT_TRUE(SamePoint(list[1].worldPoint(0), AcGePoint3d(11, 0, 0)));
    EXPECT_TRUE(SamePoint(list[2].worldPoint(0), p));
    EXPECT_TRUE(SamePoint(list[0].points[0], p)) << "points stay in model coordinates";
    EXPECT_EQ(recorder.modelTransformDepth(), 0u);
    EXPECT_EQ(recorder.unbalancedPops(), 1);
}

TEST(RecordingDraw, NormalFormPushesThePlaneOfTheNormal)
{
    const AcGeVector3d normal(1, 0, 0);
    TestDrawable d;
    d.viewport = [&](AcGiViewportDraw* vd)
    {
        // Giving a vector instead of a matrix makes its plane the drawing plane, so the circle
        // drawn about the local Z axis faces along world X.
        vd->geometry().pushModelTransform(normal);
        vd->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
        vd->geometry().popModelTransform();
    };
    const GiDisplayList list = RecordDrawable(&d);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].modelToWorld.isEqualTo(AcGeMatrix3d::planeToWorld(normal)));
}

// A nested drawable draws with its own attributes under the current transform, world draw first and
// viewport draw when that answers false; the outer traits come back afterwards.
TEST(RecordingDraw, NestedDrawableTakesItsAttributesAndTheCurrentTransform)
{
    TestDrawable child;
    child.attributes = [](AcGiDrawableTraits* traits)
    {
        traits->setColor(5);
        return 0u;
    };
    child.viewport = [](AcGiViewportDraw* vd) { vd->geometry().polyline(2, kSquare); };
    TestDrawable parent;
    parent.viewport = [&](AcGiViewportDraw* vd)
    {
        vd->subEntityTraits().setColor(2);
        vd->geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5)));
        // The parent's colour 2 is in force here, yet the child's item must show its own 5, and
        // the polyline after it must show 2 again.
        vd->geometry().draw(&child);
        vd->geometry().popModelTransform();
        vd->geometry().polyline(2, kSquare);
    };
    const GiDisplayList list = RecordDrawable(&parent);
    EXPECT_EQ(child.worldCalls, 1);
    EXPECT_EQ(child.viewportCalls, 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].nestingDepth, 1);
    EXPECT_EQ(list[0].traits.color, 5);
    // The child's point (1, 0, 0) is lifted by the translation the parent pushed around the call.
    EXPECT_TRUE(SamePoint(list[0].worldPoint(1), AcGePoint3d(1, 0, 5)));
    EXPECT_EQ(list[1].nestingDepth, 0);
    EXPECT_EQ(list[1].traits.color, 2);
}

// The hidden-line service's contexts answer its own class names and, like the on-screen ones, carry a nested
// drawable by the transform pushed around it, its own pushes on top.
TEST(RecordingDraw, HiddenLineServiceContextsAnswerTheirClassAndCarryNestedDrawables)
{
    TestDrawable child;
    child.viewport = [](AcGiViewportDraw* vd)
    {
        vd->geometry().polyline(2, kSquare);
        vd->geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 3, 0)));
        vd->geometry().polyline(2, kSquare);
        vd->geometry().popModelTransform();
    };
    TestDrawable parent;
    // The class names are copied into strings during the draw and compared after it.
    std::wstring worldClass, viewportClass;
    parent.world = [&](AcGiWorldDraw* wd)
    {
        worldClass = wd->isA()->name();
        // Answering false leaves the world draw incomplete, so the viewport draw that records the
        // second name and the geometry runs as well.
        return false;
    };
    parent.viewport = [&](AcGiViewportDraw* vd)
    {
        viewportClass = vd->isA()->name();
        vd->geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5)));
        vd->geometry().draw(&child);
        vd->geometry().polyline(2, kSquare);
        vd->geometry().popModelTransform();
    };
    GiRegenOptions options;
    options.contexts = GiDrawContexts::kHiddenLineService;
    const GiDisplayList list = RecordDrawable(&parent, AcGeVector3d::kZAxis, options);
    EXPECT_EQ(worldClass, L"AsdkCustomWorldDraw");
    EXPECT_EQ(viewportClass, L"AsdkCustomViewportDraw");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(SamePoint(list[0].worldPoint(1), AcGePoint3d(1, 0, 5)));
    // The child's own push adds to the parent's: (1, 0, 0) moves by (0, 3, 0) and (0, 0, 5) to (1,
    // 3, 5). The item after it is back at (1, 0, 5), since the child's pop removed only its own
    // push.
    EXPECT_TRUE(SamePoint(list[1].worldPoint(1), AcGePoint3d(1, 3, 5)));
    EXPECT_TRUE(SamePoint(list[2].worldPoint(1), AcGePoint3d(1, 0, 5)));
}

TEST(RecordingDraw, InvisibleDrawableDrawsNothing)
{
    TestDrawable d;
    d.attributes = [](AcGiDrawableTraits*) { return Adesk::UInt32(AcGiDrawable::kDrawableIsInvisible); };
    d.viewport = [](AcGiViewportDraw* vd) { vd->geometry().polygon(4, kSquare); };
    EXPECT_TRUE(RecordDrawable(&d).empty());
    // The attributes are asked first, and the invisible flag ends the regeneration before the
    // world draw is called.
    EXPECT_EQ(d.worldCalls, 0);
}

// The platform's default world line and point set are drawn through the polyline primitive.
TEST(RecordingDraw, WorldLineAndPointSetBecomePolylines)
{
    TestDrawable d;
    d.viewport = [](AcGiViewportDraw* vd)
    {
        const AcGePoint3d line[2] = {{0, 0, 0}, {3, 0, 0}};
        vd->geometry().worldLine(line);
        const Adesk::LongPtr markers[2] = {4, 9};
        vd->geometry().polypoint(2, line, nullptr, markers);
    };
    const GiDisplayList list = RecordDrawable(&d);
    // One polyline comes from the world line and one from each of the two points.
    ASSERT_EQ(list.count(GiPrimitive::kPolyline), 3u) << list.describe();
    EXPECT_EQ(list[0].points.size(), 2u);
    EXPECT_EQ(list[0].baseMarker, -1);
    // A point becomes a polyline whose two ends coincide. It takes the marker at its own position,
    // 9 for the second point, while the line, given no marker, keeps -1.
    EXPECT_TRUE(SamePoint(list[2].points[0], list[2].points[1]));
    EXPECT_EQ(list[2].baseMarker, 9);
}

TEST(RecordingDraw, MarkerOverrideReplacesMarkersUntilPopped)
{
    TestDrawable d;
    d.viewport = [](AcGiViewportDraw* vd)
    {
        AcGiSubEntityTraits& traits = vd->subEntityTraits();
        traits.pushMarkerOverride(true, 42);
        // While the override is in force, setting 3 has no effect on the item, which records 42.
        traits.setSelectionMarker(3);
        vd->geometry().polygon(4, kSquare);
        traits.popMarkerOverride();
        // The marker is set again after the pop, so the test makes no claim about which marker the
        // pop itself leaves.
        traits.setSelectionMarker(3);
        vd->geometry().polygon(4, kSquare);
    };
    const GiDisplayList list = RecordDrawable(&d);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].traits.selectionMarker, 42);
    EXPECT_EQ(list[1].traits.selectionMarker, 3);
}

TEST(RecordingDraw, ContextAndViewportAnswerTheOptions)
{
    GiRegenOptions options;
    options.regenType = kAcGiHideOrShadeCommand;
    options.isPlotGeneration = true;
    options.deviation = 0.25;
    TestDrawable d;
    d.viewport = [](AcGiViewportDraw* vd)
    {
        EXPECT_EQ(vd->regenType(), kAcGiHideOrShadeCommand);
        EXPECT_TRUE(vd->context()->isPlotGeneration());
        EXPECT_DOUBLE_EQ(vd->deviation(kAcGiMaxDevForFacet, AcGePoint3d::kOrigin), 0.25);
        AcGePoint3d camera, target;
        vd->viewport().getCameraLocation(camera);
        vd->viewport().getCameraTarget(target);
        // The view direction points from the target to the camera. Only the direction is compared,
        // as the distance between the two is not fixed here.
        EXPECT_TRUE((camera - target).isCodirectionalTo(AcGeVector3d(0, -1, 0)));
        AcGeMatrix3d worldToEye;
        vd->viewport().getWorldToEyeTransform(worldToEye);
        // The view direction is the eye's Z axis.
        EXPECT_TRUE((worldToEye * AcGePoint3d(0, -1, 0)).isEqualTo(AcGePoint3d(0, 0, 1)));
        vd->geometry().polygon(4, kSquare);
    };
    const GiDisplayList list = RecordDrawable(&d, AcGeVector3d(0, -1, 0), options);
    // One recorded item also proves that the viewport draw ran, and with it the checks inside the
    // lambda.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].regenType, kAcGiHideOrShadeCommand);
}

// Edge visibility is copied only as far as the face list is well formed: a count running past the end
// stops the copy, whatever the loop counts claim.
TEST(RecordingDraw, ShellCopiesEdgeVisibilityForTheWellFormedLoops)
{
    const AcGePoint3d vertices[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // The flags carry no length of their own, so the face list decides how many are read. There
    // are just three here, and copying more would read past the array.
    const Adesk::UInt8 visibility[3] = {1, 0, 1};
    // In the second case the first loop gives three edges, then a count of INT_MAX with a single
    // index behind it ends the copy at 3. INT_MIN cannot be negated in 32 bits, so it tests taking
    // the size of a negative loop count. The last case has no faces at all.
    const struct
    {
        std::vector<Adesk::Int32> faceList;
        std::size_t copied;
    } cases[] = {
        {{3, 0, 1, 2}, 3},
        {{3, 0, 1, 2, INT_MAX, 0}, 3},
        {{INT_MIN, 0, 1}, 0},
        {{}, 0},
    };
    for (const auto& c : cases)
    {
        TestDrawable d;
        d.viewport = [&](AcGiViewportDraw* vd)
        {
            AcGiEdgeData edges;
            edges.setVisibility(visibility);
            vd->geometry().shell(4, vertices, static_cast<Adesk::UInt32>(c.faceList.size()),
                                 c.faceList.data(), &edges);
        };
        const GiDisplayList list = RecordDrawable(&d);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].edgeVisibility.size(), c.copied);
        // The face list itself is kept as given, malformed entries included, so code that walks it
        // later has to check the counts again.
        EXPECT_EQ(list[0].faceList, c.faceList);
        AcGePoint3d lo, hi;
        list.worldExtents(lo, hi); // malformed lists must not crash the tessellation
    }
}

// A push left unpopped shows in the depth after the regen and does not carry over to the next drawable.
TEST(RecordingDraw, UnpoppedTransformDoesNotCarryOver)
{
    TestDrawable sloppy;
    sloppy.viewport = [](AcGiViewportDraw* vd)
    {
        vd->geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)));
        vd->geometry().polyline(2, kSquare);
    };
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    recorder.regen(&sloppy);
    EXPECT_EQ(recorder.modelTransformDepth(), 1u);
    // If the leftover push carried over, the second item would lie at (2, 4, 6) instead of (1, 2,
    // 3). The list holds two items afterwards because a regeneration appends and does not clear
    // it.
    recorder.regen(&sloppy);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[1].modelToWorld.isEqualTo(list[0].modelToWorld));
}

// A lightweight polyline is kept as its point run: a segment of bulge 1 from (0,0) to (2,0) is the half
// circle through (1,-1); a closed polyline ends where it starts.
TEST(RecordingDraw, LightweightPolylineBecomesItsPointRun)
{
    AcDbPolyline polyline;
    // Bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. A positive
    // value runs counter-clockwise, which takes the arc about (1, 0) below the X axis.
    polyline.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    polyline.addVertexAt(1, AcGePoint2d(2, 0));
    GiDisplayList list = RecordDrawable(&polyline);
    ASSERT_EQ(list.count(GiPrimitive::kPline), 1u) << list.describe();
    const std::vector<AcGePoint3d> run = list[0].worldPoints();
    EXPECT_TRUE(SamePoint(run.front(), AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(SamePoint(run.back(), AcGePoint3d(2, 0, 0)));
    // The middle entry is the arc's midpoint only when the run has an odd number of points, that
    // is, an even number of equal steps.
    EXPECT_TRUE(SamePoint(run[run.size() / 2], AcGePoint3d(1, -1, 0))) << list.describe();

    polyline.addVertexAt(2, AcGePoint2d(2, 2));
    polyline.setClosed(true);
    list = RecordDrawable(&polyline);
    ASSERT_EQ(list.size(), 1u);
    // The last vertex is (2, 2), so ending at (0, 0) shows that the closing segment is part of the
    // run.
    EXPECT_TRUE(SamePoint(list[0].points.back(), AcGePoint3d(0, 0, 0)));
}

// An entity starts from its own properties; an invisible entity draws nothing.
TEST(RecordingDraw, EntitiesStartFromTheirOwnProperties)
{
    // The line belongs to no database, so its colour and line weight can come only from the entity
    // itself.
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    line.setColorIndex(6);
    line.setLineWeight(AcDb::kLnWt050);
    GiDisplayList list = RecordDrawable(&line);
    ASSERT_EQ(list.size(), 1u) << list.describe();
    EXPECT_EQ(list[0].traits.color, 6);
    EXPECT_EQ(list[0].traits.lineWeight, AcDb::kLnWt050);

    line.setVisibility(AcDb::kInvisible);
    EXPECT_TRUE(RecordDrawable(&line).empty());
}

namespace
{
// An entity that notes the drawing its draw context answers.
class DatabaseProbe : public AcDbEntity
{
public:
    AcDbDatabase* seen = nullptr;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
    {
        seen = wd->context()->database();
        // Completing the world draw means no viewport draw is needed; the probe has no geometry to
        // show.
        return Adesk::kTrue;
    }
};
} // namespace

TEST(RecordingDraw, ContextAnswersTheDrawingOfTheRegeneratedObject)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* modelSpace = nullptr;
    ASSERT_EQ(acdbOpenObject(modelSpace, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* probe = new DatabaseProbe();
    AcDbObjectId id;
    ASSERT_EQ(modelSpace->appendAcDbEntity(id, probe), Acad::eOk);
    modelSpace->close();
    // The probe is still open from the append and is drawn through that pointer. With no drawing
    // named in the options, the context answers the one the probe belongs to.
    RecordDrawable(probe);
    EXPECT_EQ(probe->seen, &db);
    AcDbDatabase other;
    GiRegenOptions options;
    // A drawing named in the options takes precedence over the object's own.
    options.database = &other;
    RecordDrawable(probe, AcGeVector3d::kZAxis, options);
    EXPECT_EQ(probe->seen, &other);
    // Closed before the end of the scope, where the database that owns the probe is destroyed.
    probe->close();
}
