// The object database's array types, under the platform's names.
#pragma once

#include "db/AcDbObjectId.h"
#include "rx/AcArray.h"

using AcDbObjectIdArray = AcArray<AcDbObjectId>;
using AcDbIntArray = AcArray<int>;
using AcDbVoidPtrArray = AcArray<void*>;
using AcDbIntPtrArray = AcArray<Adesk::IntPtr>;
