// DwgFilingHelpers: the one way every filed record of the module reads and writes its fields, fixing the
// on-disk form of each kind of value and the versioning rule shared by all records.
//
// Versioning: a writer writes its class's 16-bit version first (WriteDwgUInt16), then its fields; a reader
// calls CheckDwgVersion first and returns its answer at once when it is not eOk. Fields are not checked one
// by one: a record answers the filer's status at its end.
//
// Reading is defensive: a value whose filer read fails keeps what the caller had (its default), and a count
// read from the stream never sizes anything up front: items are read one by one until the count is reached
// or the filer reports an error, so a corrupt count can neither allocate nor loop beyond the data.
#pragma once

#include "db/AcDbArrays.h"
#include "db/AcDbDwgFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeArrays.h"
#include "gi/AcDbLineWeight.h"
#include "mfc/Afx.h"

#include <type_traits>

class SymbolMap;

// Status answered for a stored version newer than the class's: the host keeps the object as a proxy.
inline constexpr Acad::ErrorStatus kNewerVersionStatus = Acad::eMakeMeProxy;

// Reads the record's stored version into version. Answers eOk when it is not newer than classVersion;
// otherwise shows the newer-version warning (once while the module is loaded) and answers eMakeMeProxy.
Acad::ErrorStatus CheckDwgVersion(AcDbDwgFiler* filer, Adesk::UInt16& version, Adesk::UInt16 classVersion);
// The newer-version warning text, ending with the maker's web address and a full stop.
CString NewerVersionWarningText();
// Whether the newer-version warning has been shown; tests reset it to see it shown once again.
bool NewerVersionWarningShown();
void ResetNewerVersionWarning();

Acad::ErrorStatus WriteDwgUInt16(AcDbDwgFiler* filer, const Adesk::UInt16& value);
Acad::ErrorStatus ReadDwgUInt16(AcDbDwgFiler* filer, Adesk::UInt16& value);

// Small integers and enumerations are filed as one UInt8 (0 to 255) and read back zero-extended.
template <class T> Acad::ErrorStatus WriteDwgUInt8(AcDbDwgFiler* filer, const T& value)
{
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
    return filer->writeUInt8(static_cast<Adesk::UInt8>(value));
}

template <class T> Acad::ErrorStatus ReadDwgUInt8(AcDbDwgFiler* filer, T& value)
{
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
    Adesk::UInt8 stored = 0;
    const Acad::ErrorStatus es = filer->readUInt8(&stored);
    if (es == Acad::eOk)
        value = static_cast<T>(stored);
    return es;
}

Acad::ErrorStatus WriteDwgBool(AcDbDwgFiler* filer, const bool& value);
Acad::ErrorStatus ReadDwgBool(AcDbDwgFiler* filer, bool& value);
Acad::ErrorStatus WriteDwgInt32(AcDbDwgFiler* filer, const Adesk::Int32& value);
Acad::ErrorStatus ReadDwgInt32(AcDbDwgFiler* filer, Adesk::Int32& value);
Acad::ErrorStatus WriteDwgUInt32(AcDbDwgFiler* filer, const Adesk::UInt32& value);
Acad::ErrorStatus ReadDwgUInt32(AcDbDwgFiler* filer, Adesk::UInt32& value);
Acad::ErrorStatus WriteDwgDouble(AcDbDwgFiler* filer, const double& value);
Acad::ErrorStatus ReadDwgDouble(AcDbDwgFiler* filer, double& value);

// A line weight kept as a 32-bit integer (filed, or a catalogue record's number): anything that is not one of
// the platform's line weights (a damaged or hostile drawing) is taken as by layer, so that nothing holds a
// value the enumeration cannot hold.
AcDb::LineWeight LineWeightFromStored(Adesk::Int32 value);
// Reads a line weight filed as a 32-bit integer through LineWeightFromStored; value is kept on error.
Acad::ErrorStatus ReadDwgLineWeight(AcDbDwgFiler* filer, AcDb::LineWeight& value);

Acad::ErrorStatus WriteDwgPoint2d(AcDbDwgFiler* filer, const AcGePoint2d& value);
Acad::ErrorStatus ReadDwgPoint2d(AcDbDwgFiler* filer, AcGePoint2d& value);
Acad::ErrorStatus WriteDwgPoint3d(AcDbDwgFiler* filer, const AcGePoint3d& value);
Acad::ErrorStatus ReadDwgPoint3d(AcDbDwgFiler* filer, AcGePoint3d& value);
Acad::ErrorStatus WriteDwgVector3d(AcDbDwgFiler* filer, const AcGeVector3d& value);
Acad::ErrorStatus ReadDwgVector3d(AcDbDwgFiler* filer, AcGeVector3d& value);

// A matrix is 16 Doubles, row by row.
Acad::ErrorStatus WriteDwgMatrix3d(AcDbDwgFiler* filer, const AcGeMatrix3d& value);
Acad::ErrorStatus ReadDwgMatrix3d(AcDbDwgFiler* filer, AcGeMatrix3d& value);

// Object ids: an id that is not valid (null, erased, or of a database that is gone) is written as the null
// id.
Acad::ErrorStatus WriteDwgHardPointerId(AcDbDwgFiler* filer, const AcDbObjectId& id);
Acad::ErrorStatus ReadDwgHardPointerId(AcDbDwgFiler* filer, AcDbObjectId& id);
Acad::ErrorStatus WriteDwgSoftPointerId(AcDbDwgFiler* filer, const AcDbObjectId& id);
Acad::ErrorStatus ReadDwgSoftPointerId(AcDbDwgFiler* filer, AcDbObjectId& id);
// Int32 count, then the ids as soft pointers. The reader empties the array first.
Acad::ErrorStatus WriteDwgSoftPointerIdArray(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids);
Acad::ErrorStatus ReadDwgSoftPointerIdArray(AcDbDwgFiler* filer, AcDbObjectIdArray& ids);

Acad::ErrorStatus WriteDwgString(AcDbDwgFiler* filer, const CString& value);
// A String handed back as null reads as the empty text.
Acad::ErrorStatus ReadDwgString(AcDbDwgFiler* filer, CString& value);

// Pieces of a long text are at most this many characters.
inline constexpr int kLongStringPieceLength = 255;
// UInt32 piece count, then the pieces; the empty text is the count 0 alone.
Acad::ErrorStatus WriteDwgLongString(AcDbDwgFiler* filer, const CString& value);
Acad::ErrorStatus ReadDwgLongString(AcDbDwgFiler* filer, CString& value);

// UInt32 count, then the Strings. The reader empties the array first.
Acad::ErrorStatus WriteDwgStringArray(AcDbDwgFiler* filer, const CStringArray& value);
Acad::ErrorStatus ReadDwgStringArray(AcDbDwgFiler* filer, CStringArray& value);

// Int32 count, then the values. A count of 0 or below reads as an empty array.
Acad::ErrorStatus WriteDwgDoubleArray(AcDbDwgFiler* filer, const AcGeDoubleArray& value);
Acad::ErrorStatus ReadDwgDoubleArray(AcDbDwgFiler* filer, AcGeDoubleArray& value);
Acad::ErrorStatus WriteDwgPoint2dArray(AcDbDwgFiler* filer, const AcGePoint2dArray& value);
Acad::ErrorStatus ReadDwgPoint2dArray(AcDbDwgFiler* filer, AcGePoint2dArray& value);
Acad::ErrorStatus WriteDwgPoint3dArray(AcDbDwgFiler* filer, const AcGePoint3dArray& value);
Acad::ErrorStatus ReadDwgPoint3dArray(AcDbDwgFiler* filer, AcGePoint3dArray& value);

// Symbol maps: Int32 entry count, then per entry the key and the symbol's value text (its number is not
// filed; the reader converts the text). The reader adds or replaces entries without emptying the map first.
Acad::ErrorStatus WriteDwgStringMap(AcDbDwgFiler* filer, const SymbolMap& map);
Acad::ErrorStatus ReadDwgStringMap(AcDbDwgFiler* filer, SymbolMap& map);

// Converts a count to the 32 bits it is filed in. A count that does not fit is a programming error: it is
// reported in a task-modal message box and then cut to 32 bits.
Adesk::Int32 CastToInt(INT_PTR value);
Adesk::UInt32 CastToUInt(UINT_PTR value);

// True when the text is not empty and holds the decimal digits 0 to 9 only.
bool IsNumericString(const CString& text);
// Identifier form of an older numeric record identifier: "00000000-0000-0000-0000-" followed by the number
// zero-padded to 12 digits. Any text that is not 1 to 12 digits is answered unchanged.
CString NumericIdToGuidString(const CString& text);
// NumericIdToGuidString applied to every entry.
void NumericIdsToGuidStrings(CStringArray& texts);
