// The shared filing helpers: value forms, the version check with its one-time warning, long texts and the
// upgrade of numeric record identifiers.
#include "frame/DwgFilingHelpers.h"

#include "frame/ProductInfo.h"

#include <climits>
#include <cwchar>

namespace
{
// Shown once while the module is loaded; the module is the only user, on the host's thread.
bool g_bNewerVersionWarningShown = false;

// Prefix of the identifier form of a numeric identifier; 12 digits follow.
constexpr const wchar_t* kGuidPrefix = L"00000000-0000-0000-0000-";
// Length of the last group of the identifier and the longest numeric text that is converted. It
// has to agree with the width of 12 in the format string of NumericIdToGuidString().
constexpr int kGuidDigits = 12;

// One typed read into a local; the caller's value changes only when the read succeeds, so a failed read keeps
// the field's default.
template <class T>
Acad::ErrorStatus ReadKeepingOnError(AcDbDwgFiler* filer, Acad::ErrorStatus (AcDbDwgFiler::*read)(T*),
                                     T& value)
{
    T stored{};
    // The call through the member pointer is still virtual, so the override of the actual filer
    // runs.
    const Acad::ErrorStatus es = (filer->*read)(&stored);
    if (es == Acad::eOk)
        value = stored;
    return es;
}

template <class IdType, class Writer> Acad::ErrorStatus WriteId(const AcDbObjectId& id, Writer write)
{
    // Ids of erased objects or of databases that are gone are filed as the null id, so a drawing never
    // refers to an object it does not hold.
    IdType filed;
    // An id that fails the test leaves filed default-constructed, which is the null id. Something
    // is written either way, so the sequence of values that the reader expects does not shift.
    if (id.isValid() && !id.isErased())
        filed = IdType(id);
    return write(filed);
}

template <class Array, class Value, class ReadOne>
Acad::ErrorStatus ReadCountedArray(AcDbDwgFiler* filer, Array& values, ReadOne readOne)
{
    // Emptied before the count is read, so a failed read leaves an empty array and not the old
    // contents, unlike the single-value reads, which keep the caller's value.
    values.setLogicalLength(0);
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk)
        return filer->filerStatus();
    // A count of zero or less reads nothing and leaves the array empty.
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Value value{};
        // Stops at the first failed element, which is not appended; those read before it stay.
        // This also ends the loop early when the count promises more elements than the data holds.
        if (readOne(value) != Acad::eOk)
            break;
        values.append(value);
    }
    return filer->filerStatus();
}

template <class Array, class WriteOne>
Acad::ErrorStatus WriteCountedArray(AcDbDwgFiler* filer, const Array& values, WriteOne writeOne)
{
    const int count = values.length();
    // The count is a signed 32-bit value, matching readInt32() in ReadCountedArray(). The string
    // arrays file theirs unsigned, so the two forms must not be mixed.
    filer->writeInt32(count);
    for (int i = 0; i < count; ++i)
        writeOne(values[i]);
    // Results of the single writes are not looked at; an error shows in the status that the filer
    // keeps.
    return filer->filerStatus();
}
} // namespace

CString NewerVersionWarningText()
{
    CString text;
    text.Format(
        L"This DWG file contains entities created with a more recent version of Dorvantix.  They will be "
        L"loaded as proxy entities.\n\nApply all available Dorvantix software updates or download the latest "
        L"version from %s.",
        kMakerWebAddress);
    return text;
}

bool NewerVersionWarningShown()
{
    return g_bNewerVersionWarningShown;
}

void ResetNewerVersionWarning()
{
    // The next newer version that CheckDwgVersion() meets shows the message again.
    g_bNewerVersionWarningShown = false;
}

// Reads the version from the filer and compares it with the newest one the class knows. With a
// classVersion of 3, a stored 3 or lower gives eOk and a stored 4 gives kNewerVersionStatus. The
// result speaks only of the version; a failed read shows in the filer's own status.
Acad::ErrorStatus CheckDwgVersion(AcDbDwgFiler* filer, Adesk::UInt16& version, Adesk::UInt16 classVersion)
{
    version = 0;
    filer->readUInt16(&version);
    if (version <= classVersion)
        return Acad::eOk;
    if (!g_bNewerVersionWarningShown)
    {
        // Set before the box opens, because a modal box keeps dispatching messages and a check
        // made meanwhile would otherwise open a second one.
        g_bNewerVersionWarningShown = true;
        AfxMessageBox(NewerVersionWarningText(), MB_OK | MB_ICONWARNING);
    }
    // Returned for every newer record, also when the message has already been shown.
    return kNewerVersionStatus;
}

Acad::ErrorStatus WriteDwgUInt16(AcDbDwgFiler* filer, const Adesk::UInt16& value)
{
    return filer->writeUInt16(value);
}

Acad::ErrorStatus ReadDwgUInt16(AcDbDwgFiler* filer, Adesk::UInt16& value)
{
    return ReadKeepingOnError(filer, &AcDbDwgFiler::readUInt16, value);
}

Acad::ErrorStatus WriteDwgBool(AcDbDwgFiler* filer, const bool& value)
{
    return filer->writeBool(value);
}

Acad::ErrorStatus ReadDwgBool(AcDbDwgFiler* filer, bool& value)
{
    return ReadKeepingOnError(filer, &AcDbDwgFiler::readBool, value);
}

Acad::ErrorStatus WriteDwgInt32(AcDbDwgFiler* filer, const Adesk::Int32& value)
{
    return filer->writeInt32(value);
}

Acad::ErrorStatus ReadDwgInt32(AcDbDwgFiler* filer, Adesk::Int32& value)
{
    return ReadKeepingOnError(filer, &AcDbDwgFiler::readInt32, value);
}

// Turns a stored number into a line weight only if it is one of the listed enumerators; for
// example 25 gives kLnWt025, while 26 matches no label and gives kLnWtByLayer. A plain cast would
// let values through that are no line weight.
AcDb::LineWeight LineWeightFromStored(Adesk::Int32 value)
{
    switch (value)
    {
    case AcDb::kLnWt000:
    case AcDb::kLnWt005:
    case AcDb::kLnWt009:
    case AcDb::kLnWt013:
    case AcDb::kLnWt015:
    case AcDb::kLnWt018:
    case AcDb::kLnWt020:
    case AcDb::kLnWt025:
    case AcDb::kLnWt030:
    case AcDb::kLnWt035:
    case AcDb::kLnWt040:
    case AcDb::kLnWt050:
    case AcDb::kLnWt053:
    case AcDb::kLnWt060:
    case AcDb::kLnWt070:
    case AcDb::kLnWt080:
    case AcDb::kLnWt090:
    case AcDb::kLnWt100:
    case AcDb::kLnWt106:
    case AcDb::kLnWt120:
    case AcDb::kLnWt140:
    case AcDb::kLnWt158:
    case AcDb::kLnWt200:
    case AcDb::kLnWt211:
    case AcDb::kLnWtByLayer:
    case AcDb::kLnWtByBlock:
    case AcDb::kLnWtByLwDefault:
        return static_cast<AcDb::LineWeight>(value);
    default:
        return AcDb::kLnWtByLayer;
    }
}

Acad::ErrorStatus ReadDwgLineWeight(AcDbDwgFiler* filer, AcDb::LineWeight& value)
{
    // The number is read into a local first. A failed read therefore keeps the caller's line
    // weight, while a successful read of an unknown number replaces it with kLnWtByLayer.
    Adesk::Int32 stored = 0;
    const Acad::ErrorStatus es = ReadDwgInt32(filer, stored);
    if (es == Acad::eOk)
        value = LineWeightFromStored(stored);
    return es;
}

Acad::ErrorStatus WriteDwgUInt32(AcDbDwgFiler* filer, const Adesk::UInt32& value)
{
    return filer->writeUInt32(value);
}

Acad::ErrorStatus ReadDwgUInt32(AcDbDwgFiler* filer, Adesk::UInt32& value)
{
    return ReadKeepingOnError(filer, &AcDbDwgFiler::readUInt32, value);
}

Acad::ErrorStatus WriteDwgDouble(AcDbDwgFiler* filer, const double& value)
{
    return filer->writeDouble(value);
}

Acad::ErrorStatus ReadDwgDouble(AcDbDwgFiler* filer, double& value)
{
    return ReadKeepingOnError(filer, &AcDbDwgFiler::readDouble, value);
}

Acad::ErrorStatus WriteDwgPoint2d(AcDbDwgFiler* filer, const AcGePoint2d& value)
{
    return filer->writePoint2d(value);
}

Acad::ErrorStatus ReadDwgPoint2d(AcDbDwgFiler* filer, AcGePoint2d& value)
{
    return ReadKeepingOnError(filer, &AcDbDwgFiler::readPoint2d, value);
}

Acad::ErrorStatus WriteDwgPoint3d(AcDbDwgFiler* filer, const AcGePoint3d& value)
{
    return filer->writePoint3d(value);
}

Acad::ErrorStatus ReadDwgPoint3d(AcDbDwgFiler* filer, AcGePoint3d& value)
{
    return ReadKeepingOnError(filer, &AcDbDwgFiler::readPoint3d, value);
}

Acad::ErrorStatus WriteDwgVector3d(AcDbDwgFiler* filer, const AcGeVector3d& value)
{
    return filer->writeVector3d(value);
}

Acad::ErrorStatus ReadDwgVector3d(AcDbDwgFiler* filer, AcGeVector3d& value)
{
    return ReadKeepingOnError(filer, &AcDbDwgFiler::readVector3d, value);
}

Acad::ErrorStatus WriteDwgMatrix3d(AcDbDwgFiler* filer, const AcGeMatrix3d& value)
{
    // Files 16 doubles row by row, without a count; ReadDwgMatrix3d() relies on the same order.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            filer->writeDouble(value.entry[row][column]);
    return filer->filerStatus();
}

Acad::ErrorStatus ReadDwgMatrix3d(AcDbDwgFiler* filer, AcGeMatrix3d& value)
{
    // Elements are read into a copy, so a failure halfway cannot leave the caller with a mix of
    // old and new entries.
    AcGeMatrix3d stored = value;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            ReadDwgDouble(filer, stored.entry[row][column]);
    // Tests the filer's status and not the single reads, so an error the filer already held before
    // this call also keeps the old matrix.
    if (filer->filerStatus() == Acad::eOk)
        value = stored;
    return filer->filerStatus();
}

Acad::ErrorStatus WriteDwgHardPointerId(AcDbDwgFiler* filer, const AcDbObjectId& id)
{
    // WriteId() decides between the id and the null id; the lambda only selects the filer method
    // for this kind of reference.
    return WriteId<AcDbHardPointerId>(id, [filer](const AcDbHardPointerId& v)
                                      { return filer->writeHardPointerId(v); });
}

Acad::ErrorStatus ReadDwgHardPointerId(AcDbDwgFiler* filer, AcDbObjectId& id)
{
    // The filer reads into the typed id, which is then converted to the plain id that the caller
    // holds.
    AcDbHardPointerId stored;
    const Acad::ErrorStatus es = filer->readHardPointerId(&stored);
    if (es == Acad::eOk)
        id = stored;
    return es;
}

Acad::ErrorStatus WriteDwgSoftPointerId(AcDbDwgFiler* filer, const AcDbObjectId& id)
{
    return WriteId<AcDbSoftPointerId>(id, [filer](const AcDbSoftPointerId& v)
                                      { return filer->writeSoftPointerId(v); });
}

Acad::ErrorStatus ReadDwgSoftPointerId(AcDbDwgFiler* filer, AcDbObjectId& id)
{
    AcDbSoftPointerId stored;
    const Acad::ErrorStatus es = filer->readSoftPointerId(&stored);
    if (es == Acad::eOk)
        id = stored;
    return es;
}

Acad::ErrorStatus WriteDwgSoftPointerIdArray(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids)
{
    // Ids of erased objects are filed as null and not left out, so count and positions are kept:
    // three ids with the second erased are filed as 3, id, null, id.
    return WriteCountedArray(filer, ids,
                             [filer](const AcDbObjectId& id) { WriteDwgSoftPointerId(filer, id); });
}

Acad::ErrorStatus ReadDwgSoftPointerIdArray(AcDbDwgFiler* filer, AcDbObjectIdArray& ids)
{
    // Null ids are appended like any other, so callers have to expect them in the result.
    return ReadCountedArray<AcDbObjectIdArray, AcDbObjectId>(
        filer, ids, [filer](AcDbObjectId& id) { return ReadDwgSoftPointerId(filer, id); });
}

Acad::ErrorStatus WriteDwgString(AcDbDwgFiler* filer, const CString& value)
{
    return filer->writeString(static_cast<const ACHAR*>(value));
}

Acad::ErrorStatus ReadDwgString(AcDbDwgFiler* filer, CString& value)
{
    // The filer allocates the text and hands it over, so it has to be freed here.
    ACHAR* stored = nullptr;
    const Acad::ErrorStatus es = filer->readString(&stored);
    // A successful read that leaves the pointer null counts as an empty text.
    if (es == Acad::eOk)
        value = stored != nullptr ? stored : L"";
    // Runs after the assignment, which has copied the characters, and on the failure path too,
    // where the pointer may still be null.
    delete[] stored;
    return es;
}

Acad::ErrorStatus WriteDwgLongString(AcDbDwgFiler* filer, const CString& value)
{
    const int length = value.GetLength();
    // Rounds up: a text of exactly one piece length gives 1, one character more gives 2, and an
    // empty text gives 0, so only the count is filed.
    const int pieces = (length + kLongStringPieceLength - 1) / kLongStringPieceLength;
    filer->writeUInt32(CastToUInt(static_cast<UINT_PTR>(pieces)));
    // Mid() cuts the last piece to what is left, and the loop runs exactly as many times as the
    // count just filed.
    for (int start = 0; start < length; start += kLongStringPieceLength)
        WriteDwgString(filer, value.Mid(start, kLongStringPieceLength));
    return filer->filerStatus();
}

Acad::ErrorStatus ReadDwgLongString(AcDbDwgFiler* filer, CString& value)
{
    // Cleared first, so the caller's old text is lost even if reading the count fails.
    value.Empty();
    Adesk::UInt32 pieces = 0;
    if (filer->readUInt32(&pieces) != Acad::eOk)
        return filer->filerStatus();
    for (Adesk::UInt32 i = 0; i < pieces; ++i)
    {
        CString piece;
        // A failed piece ends the loop, and the text joined so far stays in value; callers have to
        // look at the returned status to tell it from a complete one.
        if (ReadDwgString(filer, piece) != Acad::eOk)
            break;
        value += piece;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus WriteDwgStringArray(AcDbDwgFiler* filer, const CStringArray& value)
{
    const INT_PTR count = value.GetSize();
    // Filed as unsigned 32-bit, the form that ReadDwgStringArray() reads back. CastToUInt()
    // reports a count that does not fit.
    filer->writeUInt32(CastToUInt(static_cast<UINT_PTR>(count)));
    for (INT_PTR i = 0; i < count; ++i)
        WriteDwgString(filer, value.GetAt(i));
    return filer->filerStatus();
}

Acad::ErrorStatus ReadDwgStringArray(AcDbDwgFiler* filer, CStringArray& value)
{
    // As with the other arrays, the old contents go first and a failed read keeps the texts read
    // up to then.
    value.RemoveAll();
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk)
        return filer->filerStatus();
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        CString text;
        if (ReadDwgString(filer, text) != Acad::eOk)
            break;
        value.Add(text);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus WriteDwgDoubleArray(AcDbDwgFiler* filer, const AcGeDoubleArray& value)
{
    return WriteCountedArray(filer, value, [filer](double v) { filer->writeDouble(v); });
}

Acad::ErrorStatus ReadDwgDoubleArray(AcDbDwgFiler* filer, AcGeDoubleArray& value)
{
    // Reads straight into the element, since ReadCountedArray() passes a fresh local and drops it
    // when the read fails.
    return ReadCountedArray<AcGeDoubleArray, double>(filer, value,
                                                     [filer](double& v) { return filer->readDouble(&v); });
}

Acad::ErrorStatus WriteDwgPoint2dArray(AcDbDwgFiler* filer, const AcGePoint2dArray& value)
{
    return WriteCountedArray(filer, value, [filer](const AcGePoint2d& v) { filer->writePoint2d(v); });
}

Acad::ErrorStatus ReadDwgPoint2dArray(AcDbDwgFiler* filer, AcGePoint2dArray& value)
{
    return ReadCountedArray<AcGePoint2dArray, AcGePoint2d>(
        filer, value, [filer](AcGePoint2d& v) { return filer->readPoint2d(&v); });
}

Acad::ErrorStatus WriteDwgPoint3dArray(AcDbDwgFiler* filer, const AcGePoint3dArray& value)
{
    return WriteCountedArray(filer, value, [filer](const AcGePoint3d& v) { filer->writePoint3d(v); });
}

Acad::ErrorStatus ReadDwgPoint3dArray(AcDbDwgFiler* filer, AcGePoint3dArray& value)
{
    return ReadCountedArray<AcGePoint3dArray, AcGePoint3d>(
        filer, value, [filer](AcGePoint3d& v) { return filer->readPoint3d(&v); });
}

Adesk::Int32 CastToInt(INT_PTR value)
{
    // Both limits are themselves allowed: 2147483647 passes without a message and 2147483648 does
    // not.
    if (value < INT_MIN || value > INT_MAX)
    {
        AfxMessageBox(
            L"Programing error: int CastToInt(INT_PTR nValue)\n\nFailed to convert a 64-bit signed integer "
            L"into a 32-bit\nsigned integer!  The 64-bit signed integer was outside\nthe acceptable range "
            L"for a 32-bit signed integer.",
            MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
    // The message does not stop the conversion. An out-of-range value keeps its low 32 bits, so
    // 4294967301 returns 5.
    return static_cast<Adesk::Int32>(value);
}

Adesk::UInt32 CastToUInt(UINT_PTR value)
{
    // 4294967295 is the largest value that passes; 4294967296 shows the message and then returns
    // 0.
    if (value > UINT_MAX)
    {
        AfxMessageBox(
            L"Programing error: unsigned int CastToUInt(UINT_PTR nValue)\n\nFailed to convert a 64-bit "
            L"unsigned integer into a 32-bit\nunsigned integer!  The 64-bit unsigned integer was "
            L"outside\nthe acceptable range for a 32-bit unsigned integer.",
            MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
    return static_cast<Adesk::UInt32>(value);
}

bool IsNumericString(const CString& text)
{
    // Without this test an empty text would pass the loop below and count as numeric.
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const wchar_t c = text[i];
        // Accepts only the digits 0 to 9, so a sign, a decimal point or a space makes the text
        // non-numeric: "-1" and "1.5" both fail.
        if (c < L'0' || c > L'9')
            return false;
    }
    return true;
}

CString NumericIdToGuidString(const CString& text)
{
    // Anything but 1 to 12 digits comes back unchanged. That includes a text already in the long
    // form, so converting twice gives the same result as converting once.
    if (text.GetLength() < 1 || text.GetLength() > kGuidDigits || !IsNumericString(text))
        return text;
    CString digits;
    // Pads with zeros to 12 digits: "42" becomes "000000000042" and the result ends in that group.
    // A double holds every whole number of up to 12 digits exactly, where a 32-bit integer would
    // overflow. Leading zeros do not matter, so "42" and "0042" give the same identifier.
    digits.Format(L"%012.0lf", std::wcstod(text, nullptr));
    return CString(kGuidPrefix) + digits;
}

void NumericIdsToGuidStrings(CStringArray& texts)
{
    // Converts in place; the number and order of the texts stay the same, and entries that are not
    // numeric keep their value.
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        texts[i] = NumericIdToGuidString(texts[i]);
}
