// The connected runs a part's grip collection leaves for the next grip move: the parts connected to the host
// of the tap (hanger) whose grips were collected last. Module-internal; the snapping after a tap's (hanger's)
// grip move searches only these when they are filled.
#pragma once

#include "db/AcDbArrays.h"

extern AcDbObjectIdArray g_TapConnectedEntityIds __attribute__((visibility("hidden")));
extern AcDbObjectIdArray g_HangerConnectedEntityIds __attribute__((visibility("hidden")));
