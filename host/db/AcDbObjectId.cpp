// The null object id.
#include "db/AcDbObjectId.h"

const AcDbObjectId AcDbObjectId::kNull;
