// Dorvantix::Spool::TransformHelper: the transform between model space and the paper space of a viewport
// or of a stored spool view definition (which keeps the viewport's values).
#pragma once

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class AcDbViewport;

namespace Dorvantix::Spool
{
class View;

class TransformHelper
{
public:
    // Model space to the viewport's sheet: the view frame about the target, the view centre, and the
    // scaling of the viewport's view height into its paper height about its centre (with perspective
    // when the viewport shows one).
    static void ms2ps(const AcDbViewport* viewport, AcGeMatrix3d& matrix);
    // The same for a stored view: no twist and no perspective; its sheet centre is its view transform's
    // origin.
    static void ms2ps(const View& view, AcGeMatrix3d& matrix);
    static void ps2ms(const AcDbViewport* viewport, AcGeMatrix3d& matrix);
    static void ps2ms(const View& view, AcGeMatrix3d& matrix);
    static AcGePoint3d transformModelSpaceToPaperSpace(const AcDbViewport* viewport,
                                                       const AcGePoint3d& point);
    static AcGePoint3d transformPaperSpaceToModelSpace(const AcDbViewport* viewport,
                                                       const AcGePoint3d& point);

    struct ViewValues
    {
        AcGeVector3d direction;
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
    static AcGeMatrix3d ModelToPaper(const ViewValues& values);
};
} // namespace Dorvantix::Spool
