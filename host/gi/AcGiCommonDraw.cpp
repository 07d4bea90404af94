// AcGiCommonDraw, AcGiWorldDraw, AcGiViewportDraw: run-time classes of the draw contexts. Drawing code
// tells the contexts apart by these class names.
#include "gi/AcGiCommonDraw.h"

#include "rx/AcRxClass.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcGiCommonDraw, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiWorldDraw, AcGiCommonDraw)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiViewportDraw, AcGiCommonDraw)
