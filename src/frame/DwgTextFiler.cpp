// The in-memory text filer: each value written becomes a tag and a text; reads take the texts back in order.
#include "frame/DwgTextFiler.h"

#include <cwchar>
#include <cstdlib>

namespace
{
// Keeps each recorded value as a tag and a text at the same index of two arrays, with a cursor
// that the reads move along the texts. Writes format the value and append it through Record; reads
// fetch the next text through Take and convert it. Reads do not look at the tags, so they must
// come in the order and kinds of the writes. Writing leaves the cursor alone, so a freshly filled
// filer reads from its first value. Running out of texts sets a status that a rewind does not
// clear.
CString FormatDouble(double value)
{
    // Six decimals: 0.1234567 is recorded as "0.123457" and 2.5 as "2.500000".
    CString text;
    text.Format(L"%lf", value);
    return text;
}

// Takes the widest integer, so that 64-bit ids and the smaller integer kinds share one format
// without loss.
CString FormatInt(long long value)
{
    CString text;
    text.Format(L"%lld", value);
    return text;
}

// Missing numbers of a point or vector text read as 0.
double NumberAt(const AcGeDoubleArray& numbers, int index)
{
    return index < numbers.length() ? numbers[index] : 0.0;
}

// The run-time library's wide-text-to-integer conversion: leading digits, 0 without any.
int TextToInt(const CString& text)
{
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}
} // namespace

DwgTextFiler::DwgTextFiler() = default;

// The members already hold their defaults when the assignment runs, so its ClearAll works on a
// valid, empty filer. The copy starts at cursor 0 with status eOk, whatever the state of the
// source.
DwgTextFiler::DwgTextFiler(const DwgTextFiler& other) : AcDbDwgFiler()
{
    *this = other;
}

DwgTextFiler::~DwgTextFiler()
{
    ClearAll();
}

void DwgTextFiler::ClearAll()
{
    m_status = Acad::eOk;
    m_iCursor = 0;
    m_saTags.RemoveAll();
    m_saTexts.RemoveAll();
}

DwgTextFiler& DwgTextFiler::operator=(const DwgTextFiler& other)
{
    // Without this test ClearAll would empty the very arrays that are about to be appended.
    if (this == &other)
        return *this;
    ClearAll();
    m_saTags.Append(other.m_saTags);
    m_saTexts.Append(other.m_saTexts);
    return *this;
}

bool DwgTextFiler::operator==(const DwgTextFiler& other) const
{
    const INT_PTR count = m_saTags.GetSize();
    // Equal lengths of all four arrays make every index below valid in each of them. Cursor and
    // status take no part in the comparison.
    if (count != m_saTexts.GetSize() || other.m_saTags.GetSize() != other.m_saTexts.GetSize() ||
        count != other.m_saTags.GetSize())
        return false;
    for (INT_PTR i = 0; i < count; ++i)
    {
        if (m_saTags[i] != other.m_saTags[i] || m_saTexts[i] != other.m_saTexts[i])
            return false;
    }
    return true;
}

// Adds to both arrays together, so that one index names the tag and the text of the same value.
void DwgTextFiler::Record(const wchar_t* tag, const CString& text)
{
    m_saTags.Add(tag);
    m_saTexts.Add(text);
}

bool DwgTextFiler::Take(CString& text)
{
    // On failure text keeps what it had, so the read methods set their own fallback value.
    if (m_iCursor < 0 || m_iCursor >= m_saTexts.GetSize())
    {
        m_status = Acad::eEndOfFile;
        return false;
    }
    text = m_saTexts[m_iCursor++];
    return true;
}

// Shared by the four id kinds, which differ only in their tags when written.
template <class Id> Acad::ErrorStatus DwgTextFiler::ReadId(Id* id)
{
    CString text;
    if (!Take(text))
    {
        id->setNull();
        return m_status;
    }
    // An old id is as wide as a pointer, hence wcstoll: TextToInt would cut a 64-bit id to 32
    // bits.
    id->setFromOldId(static_cast<Adesk::IntPtr>(std::wcstoll(text, nullptr, 10)));
    return Acad::eOk;
}

// Shared by the integer kinds up to 32 bits. The cast keeps the low bits of a text too large for
// the target: "300" read as a UInt8 gives 44.
template <class Int> Acad::ErrorStatus DwgTextFiler::ReadInteger(Int* value)
{
    CString text;
    if (!Take(text))
    {
        *value = 0;
        return m_status;
    }
    *value = static_cast<Int>(TextToInt(text));
    // Answers for this read alone, even if an earlier failure still stands in m_status;
    // filerStatus tells about the whole run.
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readHardOwnershipId(AcDbHardOwnershipId* id)
{
    return ReadId(id);
}

Acad::ErrorStatus DwgTextFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id)
{
    Record(L"HOId", FormatInt(id.asOldId()));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id)
{
    return ReadId(id);
}

Acad::ErrorStatus DwgTextFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id)
{
    Record(L"SOId", FormatInt(id.asOldId()));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readHardPointerId(AcDbHardPointerId* id)
{
    return ReadId(id);
}

Acad::ErrorStatus DwgTextFiler::writeHardPointerId(const AcDbHardPointerId& id)
{
    Record(L"HPId", FormatInt(id.asOldId()));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readSoftPointerId(AcDbSoftPointerId* id)
{
    return ReadId(id);
}

Acad::ErrorStatus DwgTextFiler::writeSoftPointerId(const AcDbSoftPointerId& id)
{
    Record(L"SPId", FormatInt(id.asOldId()));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readChar(ACHAR* value)
{
    CString text;
    if (!Take(text))
    {
        *value = L'\0';
        return m_status;
    }
    *value = text.IsEmpty() ? L'\0' : text[0];
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::writeChar(ACHAR value)
{
    Record(L"C", CString(value));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readString(ACHAR** value)
{
    CString text;
    if (!Take(text))
    {
        *value = nullptr;
        // The null pointer leaves the caller no buffer to free.
        return m_status;
    }
    // The caller frees the buffer with delete[], as the filer contract says.
    const int length = text.GetLength();
    *value = new ACHAR[static_cast<size_t>(length) + 1];
    // The extra character is the terminator.
    std::wmemcpy(*value, static_cast<const wchar_t*>(text), static_cast<size_t>(length) + 1);
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::writeString(const ACHAR* value)
{
    // A null pointer is recorded as the empty text and so comes back as an empty string, not as
    // null.
    Record(L"S", CString(value != nullptr ? value : L""));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readString(AcString& value)
{
    CString text;
    if (!Take(text))
    {
        value = AcString();
        return m_status;
    }
    value = AcString(static_cast<const wchar_t*>(text));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::writeString(const AcString& value)
{
    // The tag differs from that of the ACHAR overload: the same text written through both compares
    // unequal, though either readString can take it.
    Record(L"AcS", CString(value.kwszPtr()));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readInt32(Adesk::Int32* value)
{
    return ReadInteger(value);
}

Acad::ErrorStatus DwgTextFiler::writeInt32(Adesk::Int32 value)
{
    Record(L"I32", FormatInt(value));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readInt16(Adesk::Int16* value)
{
    return ReadInteger(value);
}

Acad::ErrorStatus DwgTextFiler::writeInt16(Adesk::Int16 value)
{
    Record(L"I16", FormatInt(value));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readInt8(Adesk::Int8* value)
{
    return ReadInteger(value);
}

Acad::ErrorStatus DwgTextFiler::writeInt8(Adesk::Int8 value)
{
    Record(L"I8", FormatInt(value));
    return Acad::eOk;
}

// UInt32 values above the Int32 range are written as the negative number of the same bits and come back
// unchanged through the integer conversion.
Acad::ErrorStatus DwgTextFiler::readUInt32(Adesk::UInt32* value)
{
    return ReadInteger(value);
}

Acad::ErrorStatus DwgTextFiler::writeUInt32(Adesk::UInt32 value)
{
    // Recorded unsigned, 4294967295 would exceed the 32-bit long of wcstol and be clamped to
    // 2147483647. As "-1" it parses, and the cast back restores the same bits.
    Record(L"UI32", FormatInt(static_cast<Adesk::Int32>(value)));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readUInt16(Adesk::UInt16* value)
{
    return ReadInteger(value);
}

Acad::ErrorStatus DwgTextFiler::writeUInt16(Adesk::UInt16 value)
{
    Record(L"UI16", FormatInt(value));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readUInt8(Adesk::UInt8* value)
{
    return ReadInteger(value);
}

Acad::ErrorStatus DwgTextFiler::writeUInt8(Adesk::UInt8 value)
{
    Record(L"UI8", FormatInt(value));
    return Acad::eOk;
}

// The two boolean kinds are told apart by the case of their texts: "true" read as a Boolean is false.
Acad::ErrorStatus DwgTextFiler::readBoolean(Adesk::Boolean* value)
{
    CString text;
    const bool taken = Take(text);
    *value = taken && text == L"TRUE";
    return taken ? Acad::eOk : m_status;
}

Acad::ErrorStatus DwgTextFiler::writeBoolean(Adesk::Boolean value)
{
    // The tag differs from writeBool's only in case, which the case-sensitive comparison tells
    // apart.
    Record(L"B", value ? L"TRUE" : L"FALSE");
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readBool(bool* value)
{
    CString text;
    const bool taken = Take(text);
    *value = taken && text == L"true";
    return taken ? Acad::eOk : m_status;
}

Acad::ErrorStatus DwgTextFiler::writeBool(bool value)
{
    Record(L"b", value ? L"true" : L"false");
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readDouble(double* value)
{
    CString text;
    if (!Take(text))
    {
        *value = 0.0;
        return m_status;
    }
    *value = std::wcstod(text, nullptr);
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::writeDouble(double value)
{
    Record(L"D", FormatDouble(value));
    return Acad::eOk;
}

// When no text is left, numbers stays as passed; the callers pass an empty array, which NumberAt
// turns into zeros.
Acad::ErrorStatus DwgTextFiler::ReadNumbers(AcGeDoubleArray& numbers)
{
    CString text;
    if (!Take(text))
        return m_status;
    ReadDoubles(text, numbers);
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readPoint2d(AcGePoint2d* value)
{
    AcGeDoubleArray n;
    const Acad::ErrorStatus es = ReadNumbers(n);
    // Set even after a failed read: the point becomes (0, 0) and es carries the error.
    value->set(NumberAt(n, 0), NumberAt(n, 1));
    return es;
}

Acad::ErrorStatus DwgTextFiler::writePoint2d(const AcGePoint2d& value)
{
    const double v[] = {value.x, value.y};
    // The whole point is one text and one cursor step: (1, 2.5) is recorded as "1.000000
    // 2.500000". It cannot be read back as two doubles.
    Record(L"P2d", WriteDoubles(v, 2));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readPoint3d(AcGePoint3d* value)
{
    AcGeDoubleArray n;
    const Acad::ErrorStatus es = ReadNumbers(n);
    // A text with only two numbers, such as one from writePoint2d, gives z = 0.
    value->set(NumberAt(n, 0), NumberAt(n, 1), NumberAt(n, 2));
    return es;
}

Acad::ErrorStatus DwgTextFiler::writePoint3d(const AcGePoint3d& value)
{
    const double v[] = {value.x, value.y, value.z};
    Record(L"P3d", WriteDoubles(v, 3));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readVector2d(AcGeVector2d* value)
{
    AcGeDoubleArray n;
    const Acad::ErrorStatus es = ReadNumbers(n);
    value->set(NumberAt(n, 0), NumberAt(n, 1));
    return es;
}

Acad::ErrorStatus DwgTextFiler::writeVector2d(const AcGeVector2d& value)
{
    const double v[] = {value.x, value.y};
    Record(L"V2d", WriteDoubles(v, 2));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::readVector3d(AcGeVector3d* value)
{
    AcGeDoubleArray n;
    const Acad::ErrorStatus es = ReadNumbers(n);
    value->set(NumberAt(n, 0), NumberAt(n, 1), NumberAt(n, 2));
    return es;
}

Acad::ErrorStatus DwgTextFiler::writeVector3d(const AcGeVector3d& value)
{
    const double v[] = {value.x, value.y, value.z};
    Record(L"V3d", WriteDoubles(v, 3));
    return Acad::eOk;
}

Acad::ErrorStatus DwgTextFiler::seek(Adesk::Int64 offset, int method)
{
    // Other seeks also answer eOk but leave the cursor where it is. After eEndOfFile the caller
    // must reset the status as well as rewind.
    if (offset == 0 && method == 0)
        m_iCursor = 0;
    return Acad::eOk;
}

// Splits at single spaces. The text is taken by value, so trimming does not touch the caller's
// string.
void DwgTextFiler::ReadDoubles(CString text, AcGeDoubleArray& numbers)
{
    text.Trim();
    numbers.setLogicalLength(0);
    int start = 0;
    // For "1 2", length 3, start goes 0, 2, 4 and the loop ends. Trimming matters because a
    // trailing space would add a false 0; an empty text gives no numbers.
    while (start <= text.GetLength() && !text.IsEmpty())
    {
        int end = text.Find(L' ', start);
        if (end < 0)
            end = text.GetLength();
        numbers.append(std::wcstod(text.Mid(start, end - start), nullptr));
        start = end + 1;
    }
}

CString DwgTextFiler::WriteDoubles(const double* values, int count)
{
    CString text;
    for (int i = 0; i < count; ++i)
    {
        // Exactly one space between numbers: ReadDoubles would read a doubled space as an extra 0.
        if (i > 0)
            text += L' ';
        text += FormatDouble(values[i]);
    }
    return text;
}
