// Model space to the sheet of a viewport and of a stored view taken from one.
#include "db/AcDbBlockReference.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGe.h"
#include "spool/TransformHelper.h"
#include "spool/View.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

using Dorvantix::Spool::TransformHelper;
using Dorvantix::Spool::View;

namespace
{
// A viewport 10 high centred at (5, 5) on the sheet, showing 20 model units about the origin.
void SetUpViewport(AcDbViewport& viewport, const AcGeVector3d& direction, double twist = 0.0)
{
    viewport.setCenterPoint(AcGePoint3d(5, 5, 0));
    viewport.setHeight(10.0);
    viewport.setWidth(16.0);
    viewport.setViewHeight(20.0);
    viewport.setViewDirection(direction);
    viewport.setTwistAngle(twist);
}

// Looking down, up and down with a quarter twist: the world point (2, 0, 0) lands half as far from the
// sheet centre, along the view's own X axis (reversed when looking up) or turned by the twist.
TEST(TransformHelper, ModelPointsLandOnTheViewportsSheet)
{
    const struct
    {
        AcGeVector3d direction;
        double twist;
        AcGePoint3d expected;
    } cases[] = {
        {AcGeVector3d::kZAxis, 0.0, AcGePoint3d(6, 5, 0)},
        {-AcGeVector3d::kZAxis, 0.0, AcGePoint3d(4, 5, 0)},
        {AcGeVector3d::kZAxis, AcGe::kHalfPi, AcGePoint3d(5, 6, 0)},
    };
    for (const auto& c : cases)
    {
        AcDbViewport viewport;
        SetUpViewport(viewport, c.direction, c.twist);
        const AcGePoint3d onSheet =
            TransformHelper::transformModelSpaceToPaperSpace(&viewport, AcGePoint3d(2, 0, 0));
        EXPECT_TRUE(onSheet.isEqualTo(c.expected)) << onSheet.x << "," << onSheet.y;
        EXPECT_TRUE(TransformHelper::transformPaperSpaceToModelSpace(&viewport, onSheet)
                        .isEqualTo(AcGePoint3d(2, 0, 0)));
    }
}

// A view taken from a viewport (by id) keeps its values and its model-to-sheet transform; the stored
// view's own transform agrees with it.
TEST(TransformHelper, AViewTakesItsViewportByIdAndAgreesWithIt)
{
    TestDrawing drawing;
    auto* viewport = new AcDbViewport();
    SetUpViewport(*viewport, AcGeVector3d::kZAxis);
    AcDbObjectId id;
    ASSERT_EQ(drawing.Database()->addAcDbObject(id, viewport), Acad::eOk);
    viewport->close();

    View view(L"VP");
    view.SetPaperSpaceViewportId(id);
    EXPECT_EQ(view.PaperSpaceViewportId(), id);
    EXPECT_TRUE(view.CenterPoint().isEqualTo(AcGePoint3d(5, 5, 0)));
    EXPECT_EQ(view.Height(), 10.0);
    EXPECT_EQ(view.ViewHeight(), 20.0);
    EXPECT_TRUE(view.IsModelSpaceToViewSpaceTranformDefined());
    EXPECT_TRUE(
        (view.ModelSpaceToViewSpaceTransform() * AcGePoint3d(2, 0, 0)).isEqualTo(AcGePoint3d(6, 5, 0)));
    AcGeMatrix3d stored;
    TransformHelper::ms2ps(view, stored);
    EXPECT_TRUE(stored.isEqualTo(view.ModelSpaceToViewSpaceTransform()));
    EXPECT_TRUE(view.DoesPaperSpaceViewportExist());

    {
        AcDbObjectPointer<AcDbViewport> erased(id, AcDb::kForWrite);
        erased->erase();
    }
    EXPECT_FALSE(view.DoesPaperSpaceViewportExist());
    EXPECT_EQ(view.PaperSpaceViewportId(), id); // an erased viewport keeps its id
}
} // namespace
