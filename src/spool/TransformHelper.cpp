// Model space to paper space of a viewport or a spool view definition. Both build the same chain from the
// view's values: paper placement R, view frame Q, perspective P; model to paper is R^-1 * P * Q^-1.
#include "spool/TransformHelper.h"

#include "db/AcDbBlockReference.h"
#include "spool/View.h"

#include <cmath>

namespace Dorvantix::Spool
{
namespace
{
// The lens length is given for a 42-unit diagonal of the view.
constexpr double kLensDiagonal = 42.0;

struct ViewValues
{
    AcGeVector3d direction = AcGeVector3d::kZAxis;
    AcGePoint2d center;
    AcGePoint3d target;
    double twist = 0.0;
    AcGePoint3d paperCenter;
    double viewHeight = 0.0;
    double paperHeight = 0.0;
    double paperWidth = 0.0;
    double lensLength = 0.0;
    bool perspective = false;
};

bool IsUsableFactor(double value)
{
    return std::isfinite(value) && value != 0.0;
}

// The view frame: z along the direction, x horizontal (world Z crossed with the direction); a direction
// along world Z takes the world axes, looking up with X and Z reversed.
void ViewFrame(const AcGeVector3d& direction, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z)
{
    z = direction.normal();
    x = AcGeVector3d::kZAxis.crossProduct(direction);
    if (!x.isZeroLength())
    {
        x.normalize();
        y = z.crossProduct(x);
        return;
    }
    if (z.z < 0.0)
    {
        x.set(-1, 0, 0);
        y.set(0, 1, 0);
        z.set(0, 0, -1);
        return;
    }
    x = AcGeVector3d::kXAxis;
    y = AcGeVector3d::kYAxis;
    z = AcGeVector3d::kZAxis;
}

AcGeMatrix3d ModelToPaper(const ViewValues& v)
{
    // Paper placement: the view height shown at the paper height, about the paper-space centre. A view
    // without a paper or view height has no scale to give: it is placed unscaled rather than made of
    // infinities.
    AcGeMatrix3d paper;
    paper.setToTranslation(-v.paperCenter.asVector());
    const double paperScale = v.paperHeight != 0.0 ? v.viewHeight / v.paperHeight : 0.0;
    if (IsUsableFactor(paperScale))
        paper.postMultBy(AcGeMatrix3d().setToScaling(paperScale, v.paperCenter));

    AcGeVector3d x;
    AcGeVector3d y;
    AcGeVector3d z;
    ViewFrame(v.direction, x, y, z);
    AcGeMatrix3d view;
    view.setToRotation(-v.twist, z, v.target);
    view.postMultBy(AcGeMatrix3d().setToTranslation(v.target.asVector()));
    view.postMultBy(AcGeMatrix3d().setCoordSystem(AcGePoint3d::kOrigin, x, y, z));
    view.postMultBy(AcGeMatrix3d().setToTranslation(AcGeVector3d(v.center.x, v.center.y, 0.0)));

    AcGeMatrix3d perspective;
    if (v.perspective && v.paperHeight != 0.0)
    {
        const double aspect = v.paperWidth / v.paperHeight;
        const double f = std::sqrt(aspect * aspect + 1.0) * v.lensLength * v.viewHeight / kLensDiagonal;
        const double c = v.direction.length();
        if (IsUsableFactor(f))
        {
            perspective.entry[2][2] = (2.0 * f - c) / f;
            perspective.entry[2][3] = (c - f) * (c - f) / f;
            perspective.entry[3][2] = -1.0 / f;
            perspective.entry[3][3] = c / f;
        }
    }
    return paper.inverse() * perspective * view.inverse();
}

ViewValues ValuesOf(const AcDbViewport* viewport)
{
    ViewValues v;
    v.direction = viewport->viewDirection();
    v.center = viewport->viewCenter();
    v.target = viewport->viewTarget();
    v.twist = viewport->twistAngle();
    v.paperCenter = viewport->centerPoint();
    v.viewHeight = viewport->viewHeight();
    v.paperHeight = viewport->height();
    v.paperWidth = viewport->width();
    v.lensLength = viewport->lensLength();
    v.perspective = viewport->isPerspectiveOn();
    return v;
}

ViewValues ValuesOf(const View& view)
{
    ViewValues v;
    v.direction = view.ViewDirection();
    v.center = view.ViewCenter();
    v.target = view.ViewTarget();
    v.paperCenter = view.ViewTransform().getCsOrigin();
    v.viewHeight = view.ViewHeight();
    v.paperHeight = view.Height();
    v.paperWidth = view.Width();
    return v;
}
} // namespace

void TransformHelper::ms2ps(const AcDbViewport* viewport, AcGeMatrix3d& matrix)
{
    if (viewport == nullptr)
        return;
    matrix = ModelToPaper(ValuesOf(viewport));
}

void TransformHelper::ms2ps(const View& view, AcGeMatrix3d& matrix)
{
    matrix = ModelToPaper(ValuesOf(view));
}

void TransformHelper::ps2ms(const AcDbViewport* viewport, AcGeMatrix3d& matrix)
{
    if (viewport == nullptr)
        return;
    matrix = ModelToPaper(ValuesOf(viewport)).inverse();
}

void TransformHelper::ps2ms(const View& view, AcGeMatrix3d& matrix)
{
    matrix = ModelToPaper(ValuesOf(view)).inverse();
}

AcGePoint3d TransformHelper::transformModelSpaceToPaperSpace(const AcDbViewport* viewport,
                                                             const AcGePoint3d& point)
{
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
