// AcGiContext: run-time class of the draw-context query interface.
#include "gi/AcGiContext.h"

#include "rx/AcRxClass.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcGiContext, AcRxObject)
