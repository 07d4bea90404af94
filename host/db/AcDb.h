// Enumerations of the object database: open modes, filer types, drawing versions, entity properties.
#pragma once

#include "gi/AcDbLineWeight.h"

namespace AcDb
{
enum OpenMode
{
    kForRead = 0,
    kForWrite = 1,
    kForNotify = 2,
};

enum FilerType
{
    kFileFiler = 0,
    kCopyFiler = 1,
    kUndoFiler = 2,
    kBagFiler = 3,
    kIdXlateFiler = 4,
    kPageFiler = 5,
    kDeepCloneFiler = 6,
    kIdFiler = 7,
    kPurgeFiler = 8,
    kWblockCloneFiler = 9,
};

// Drawing-format versions of the host releases this platform stands in for.
enum AcDbDwgVersion
{
    kDHL_MC0_0 = 0,
    kDHL_1021 = 23, // R18
    kDHL_1024 = 27, // R21, R22, R23
    kDHL_1027 = 31, // R24
    kDHL_1032 = 33, // R25
    kDHL_CURRENT = kDHL_1032,
    kDHL_Unknown = 32766,
};

enum MaintenanceReleaseVersion
{
    kMRelease0 = 0,
    kMRelease1 = 1,
    kMRelease2 = 2,
    kMRelease3 = 3,
    kMRelease4 = 4,
    kMRelease5 = 5,
    kMRelease6 = 6,
    kMRelease7 = 7,
    kMRelease8 = 8,
    kMReleaseCurrent = kMRelease8,
};

enum Visibility
{
    kVisible = 0,
    kInvisible = 1,
};

enum OsnapMode
{
    kOsModeEnd = 1,
    kOsModeMid = 2,
    kOsModeCen = 3,
    kOsModeNode = 4,
    kOsModeQuad = 5,
    kOsModeIns = 7,
    kOsModePerp = 8,
    kOsModeTan = 9,
    kOsModeNear = 10,
    kOsModeApint = 11,
    kOsModePar = 12,
    kOsModeStart = 13,
};

// Colour index values with a meaning of their own.
constexpr int kColorByBlock = 0;
constexpr int kColorByLayer = 256;

enum SaveType
{
    kR12Save = 0,
    kR13Save = 1,
    kR14Save = 2,
    k2000Save = 3,
    kDwg = 100,
};
} // namespace AcDb
