// Acad::ErrorStatus: the status every host operation and filer answers. The values the module's filed
// behaviour depends on are fixed: 0 OK, 16 null object id, 301 newer stored version (keep as proxy).
#pragma once

namespace Acad
{
enum ErrorStatus
{
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,
    eAmbiguousInput = 4,
    eAmbiguousOutput = 5,
    eOutOfMemory = 6,
    eBufferTooSmall = 7,
    eInvalidOpenState = 8,
    eEntityInUse = 9,
    eNullEntityPointer = 10,
    eNotApplicableToThisObject = 11,
    eInvalidIndex = 12,
    eKeyNotFound = 13,
    eDuplicateKey = 14,
    eNotInDatabase = 15,
    eNullObjectId = 16,
    eWasErased = 17,
    eWasOpenForRead = 18,
    // The number the module compares with when an object it opens is already open for write.
    eWasOpenForWrite = 83,
    eWasOpenForNotify = 20,
    eWasNotOpenForWrite = 21,
    eNotOpenForWrite = 22,
    eWasOpenForUndo = 23,
    eInvalidObjectId = 24,
    eInvalidExtents = 25,
    eDegenerateGeometry = 26,
    eInvalidDxfCode = 27,
    eNullHandle = 28,
    eHandleInUse = 29,
    eHandleExists = 30,
    eInvalidKey = 31,
    eNullPtr = 32,
    eNotThatKindOfClass = 33,
    eFilerError = 40,
    eEndOfFile = 41,
    eFileNotFound = 42,
    eFileAccessErr = 43,
    eNotADrawing = 44,
    eBadDwgHeader = 45,
    eDwgNeedsRecovery = 46,
    eInvalidFileVersion = 47,
    eFileInternalErr = 48,
    eUnknownHandle = 49,
    eDanglingOwner = 50,
    eWrongObjectType = 51,
    eIllegalEntityType = 52,
    eUndefinedClass = 53,
    eLoadFailed = 54,
    eNotFound = 55,
    eGeneralModelingFailure = 60,
    eNoIntersections = 61,
    eInvalidCurve = 62,
    eNotAnEntity = 63,
    eMakeMeProxy = 301,
};
} // namespace Acad

// Short text naming a status, for messages ("eFilerError").
const char* acadErrorStatusText(Acad::ErrorStatus es);
