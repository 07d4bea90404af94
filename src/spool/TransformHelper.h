// TransformHelper: the transform between model space (world coordinates) and the paper space of a viewport
// or of a stored spool view definition, and the point conversions built on it.
#pragma once

#include "ge/AcGeMatrix3d.h"

class AcDbViewport;

namespace Dorvantix::Spool
{
class View;

class TransformHelper
{
public:
    TransformHelper() = delete;

    // Model space to the viewport's paper space: view frame, twist, view centre, perspective (when on),
    // then the view height shown at the viewport's paper height about its paper-space centre.
    static void ms2ps(const AcDbViewport* viewport, AcGeMatrix3d& matrix);
    // The same for a view definition: its direction, centre, target, view height and paper height, placed at
    // the origin of its view transform; no twist and no perspective.
    static void ms2ps(const View& view, AcGeMatrix3d& matrix);
    // The inverses of the two.
    static void ps2ms(const AcDbViewport* viewport, AcGeMatrix3d& matrix);
    static void ps2ms(const View& view, AcGeMatrix3d& matrix);
    static AcGePoint3d transformModelSpaceToPaperSpace(const AcDbViewport* viewport,
                                                       const AcGePoint3d& point);
    static AcGePoint3d transformPaperSpaceToModelSpace(const AcDbViewport* viewport,
                                                       const AcGePoint3d& point);
};
} // namespace Dorvantix::Spool
