// The layers frozen in one viewport, read the way tests compare them (empty when the viewport cannot be
// read).
#pragma once

#include "db/AcDbBlockReference.h"

inline AcDbObjectIdArray FrozenLayersIn(AcDbObjectId viewportId)
{
    AcDbObjectIdArray ids;
    AcDbViewport* viewport = nullptr;
    if (acdbOpenObject(viewport, viewportId, AcDb::kForRead) != Acad::eOk)
        return ids;
    viewport->getFrozenLayerList(ids);
    viewport->close();
    return ids;
}
