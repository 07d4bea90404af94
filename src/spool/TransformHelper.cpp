// The model-to-paper transform of a viewport or a stored view: the inverse of the paper matrix, times the
// perspective matrix, times the inverse of the view matrix.
#include "spool/TransformHelper.h"

#include "db/AcDbBlockReference.h"
#include "geometry/GeomHelper.h"
#include "spool/View.h"

#include <cmath>

namespace Dorvantix::Spool
{
namespace
{
// The lens length is given for a film frame of this diagonal.
constexpr double kLensFrameDiagonal = 42.0;
} // namespace

// The product applies from right to left: the inverse view matrix takes a model point into the
// view frame, measured from the view centre, the perspective acts there, and the inverse paper
// matrix scales the result and moves it to the paper centre.
AcGeMatrix3d TransformHelper::ModelToPaper(const ViewValues& values)
{
    // The view frame is the direction's own coordinate system.
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    GeomHelper::GetCoordinateSystemFromNormalVector(values.direction)
        .getCoordSystem(origin, xAxis, yAxis, zAxis);

    // View units per paper unit. With a view height of 50 on a paper height of 100 the ratio is
    // 0.5, so a point 5 units right of the view centre lands 10 units right of the paper centre. A
    // zero paper height falls back to 1.
    const double ratio = values.paperHeight != 0.0 ? values.viewHeight / values.paperHeight : 1.0;
    const AcGeMatrix3d paper = AcGeMatrix3d::translation(-values.paperCenter.asVector()) *
                               AcGeMatrix3d::scaling(ratio, values.paperCenter);
    AcGeMatrix3d frame;
    frame.setCoordSystem(origin, xAxis, yAxis, zAxis);
    const AcGeMatrix3d view = AcGeMatrix3d::rotation(-values.twist, zAxis, values.target) *
                              AcGeMatrix3d::translation(values.target.asVector()) * frame *
                              AcGeMatrix3d::translation(AcGeVector3d(values.center.x, values.center.y, 0.0));
    AcGeMatrix3d perspective;
    if (values.perspective && values.paperHeight != 0.0)
    {
        const double aspect = values.paperWidth / values.paperHeight;
        // This is the view's diagonal times the lens length over 42. A 4 by 3 paper, a view height
        // of 3 and a lens of 42 give 5/3 * 3 = 5.
        const double f =
            std::sqrt(aspect * aspect + 1.0) * values.lensLength * values.viewHeight / kLensFrameDiagonal;
        // The length of the direction counts as a distance here, so a perspective view needs it
        // unnormalised.
        const double c = values.direction.length();
        if (f != 0.0)
        {
            // The divisor for depth z becomes (c - z) / f. With f = 5 and c = 10 it is 1 at z = 5,
            // where sizes are kept, and 2 at z = 0, where they are halved.
            perspective.entry[2][2] = (2.0 * f - c) / f;
            perspective.entry[2][3] = (c - f) * (c - f) / f;
            perspective.entry[3][2] = -1.0 / f;
            perspective.entry[3][3] = c / f;
        }
    }
    return paper.inverse() * perspective * view.inverse();
}

// A null viewport leaves the caller's matrix as it was.
void TransformHelper::ms2ps(const AcDbViewport* viewport, AcGeMatrix3d& matrix)
{
    if (viewport == nullptr)
        return;
    ViewValues values;
    values.direction = viewport->viewDirection();
    values.center = viewport->viewCenter();
    values.target = viewport->viewTarget();
    values.twist = viewport->twistAngle();
    values.paperCenter = viewport->centerPoint();
    values.viewHeight = viewport->viewHeight();
    values.paperHeight = viewport->height();
    values.paperWidth = viewport->width();
    values.lensLength = viewport->lensLength();
    values.perspective = viewport->isPerspectiveOn();
    matrix = ModelToPaper(values);
}

// Twist, lens length and perspective are not taken from a stored view; they keep the initial
// values of ViewValues.
void TransformHelper::ms2ps(const View& view, AcGeMatrix3d& matrix)
{
    ViewValues values;
    values.direction = view.ViewDirection();
    values.center = view.ViewCenter();
    values.target = view.ViewTarget();
    values.paperCenter = view.CenterPoint();
    values.viewHeight = view.ViewHeight();
    values.paperHeight = view.Height();
    values.paperWidth = view.Width();
    matrix = ModelToPaper(values);
}

void TransformHelper::ps2ms(const AcDbViewport* viewport, AcGeMatrix3d& matrix)
{
    ms2ps(viewport, matrix);
    matrix = matrix.inverse();
}

void TransformHelper::ps2ms(const View& view, AcGeMatrix3d& matrix)
{
    ms2ps(view, matrix);
    matrix = matrix.inverse();
}

AcGePoint3d TransformHelper::transformModelSpaceToPaperSpace(const AcDbViewport* viewport,
                                                             const AcGePoint3d& point)
{
    // The matrix starts as the identity, so a null viewport returns the point unchanged.
    AcGeMatrix3d matrix;
    ms2ps(viewport, matrix);
    return matrix * point;
}

AcGePoint3d TransformHelper::transformPaperSpaceToModelSpace(const AcDbViewport* viewport,
                                                             const AcGePoint3d& point)
{
    AcGeMatrix3d matrix;
    ps2ms(viewport, matrix);
    return matrix * point;
}
} // namespace Dorvantix::Spool
