// The tagged byte-stream filer: writing, checked reading, id translation.
#include "db/AcDbBinaryFiler.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHandle.h"
#include "db/DbText.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"
#include "rx/TextConversion.h"

#include <bit>
#include <algorithm>
#include <cstring>

// Keeps all items in one byte vector and reads them back through a single position. Writers go
// through put, which cuts the stream at the position and appends; fixed-size readers go through
// take, and those with a stored length through takeSized, which builds on take. The first failed
// read sticks in m_status, so a caller can read a whole object and check the status once at the
// end. Items must be read in the order and with the types they were written. Values are copied as
// they lie in memory, which gives the little-endian format only on a little-endian host.
static_assert(std::endian::native == std::endian::little, "the filer copies values in host byte order");

namespace
{
// Whether wide holds utf8, when utf8 is plain ASCII (false otherwise).
bool HoldsAsciiText(const std::wstring& wide, std::string_view utf8)
{
    // A cheap way out: ASCII text has as many wide characters as bytes, while a single "é" is one
    // wide character here but two bytes.
    if (wide.size() != utf8.size())
        return false;
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        // Plain char may be signed, so without this cast a byte such as 0xC3 would turn negative
        // and pass the test against 0x80.
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0x80 || wide[i] != static_cast<wchar_t>(byte))
            return false;
    }
    return true;
}
} // namespace

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbBinaryFiler, AcDbDwgFiler)

AcDbBinaryFiler::AcDbBinaryFiler(AcDb::FilerType type, AcDbDatabase* database)
    : m_type(type), m_database(database)
{
}

// Reading starts at the first byte with a good status; the vector is taken over by move, not
// copied again.
AcDbBinaryFiler::AcDbBinaryFiler(AcDb::FilerType type, AcDbDatabase* database,
                                 std::vector<std::uint8_t> bytes)
    : m_bytes(std::move(bytes)), m_type(type), m_database(database)
{
}

AcDbBinaryFiler::~AcDbBinaryFiler() = default;

void AcDbBinaryFiler::restart(const std::uint8_t* data, size_t size)
{
    // With size 0 the data pointer is not touched, so it may be null, as it is from the restart
    // without arguments.
    if (size == 0)
        m_bytes.clear();
    else
        m_bytes.assign(data, data + size);
    // The remembered handle and id are kept, as the filer still belongs to the same database; the
    // version set stays as well.
    m_position = 0;
    m_status = Acad::eOk;
}

Acad::ErrorStatus AcDbBinaryFiler::dwgVersion(AcDb::AcDbDwgVersion& version,
                                              AcDb::MaintenanceReleaseVersion& maintenance) const
{
    version = m_version;
    maintenance = m_maintenance;
    return Acad::eOk;
}

void AcDbBinaryFiler::setDwgVersion(AcDb::AcDbDwgVersion version, AcDb::MaintenanceReleaseVersion maintenance)
{
    // These are only reported back by dwgVersion; the items are laid out the same way whatever the
    // version.
    m_version = version;
    m_maintenance = maintenance;
}

// --- core -------------------------------------------------------------------------------------------------

// put and take are inline in this file, so that each item's fixed size makes its copy a plain move.
inline void AcDbBinaryFiler::put(Tag tag, const void* data, size_t size)
{
    // Writing always appends at the position (a seek back then write overwrites the rest). Appended, not
    // resized and copied over: the bytes are written once.
    if (m_position < m_bytes.size())
        m_bytes.resize(m_position);
    // The data must not point into m_bytes, because the push_back below may move the buffer.
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_bytes.push_back(tag);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    m_position = m_bytes.size();
}

inline bool AcDbBinaryFiler::take(Tag tag, void* out, size_t size)
{
    if (m_status == Acad::eOk)
    {
        // The first test keeps the unsigned subtraction from wrapping and the tag lookup in
        // bounds. The 1 added is the tag: a double needs 9 bytes, so 8 left give eEndOfFile,
        // whatever the tag is.
        if (m_position >= m_bytes.size() || m_bytes.size() - m_position < size + 1)
            m_status = Acad::eEndOfFile;
        else if (m_bytes[m_position] != tag)
            m_status = Acad::eFilerError;
    }
    if (m_status != Acad::eOk)
    {
        // Callers depend on this zero fill: the geometry readers pass uninitialised arrays and use
        // them without checking the result.
        std::memset(out, 0, size);
        return false;
    }
    // Copied bytewise because a value behind its one-byte tag is generally not aligned for its
    // type.
    std::memcpy(out, m_bytes.data() + m_position + 1, size);
    m_position += size + 1;
    return true;
}

bool AcDbBinaryFiler::takeSized(Tag tag, size_t& offset, std::uint32_t& length)
{
    length = 0;
    // Kept because take moves past the length before the length itself can be judged.
    const size_t start = m_position;
    if (!take(tag, &length, sizeof length))
        return false;
    // Compared with the bytes left rather than by adding to the position, so a huge length cannot
    // overflow the sum. A length of 10 with 4 bytes left fails here.
    if (length > m_bytes.size() - m_position)
    {
        m_status = Acad::eEndOfFile;
        // Back to the tag, so that a failure here looks the same as one in take.
        m_position = start;
        length = 0;
        return false;
    }
    // An index rather than a pointer; it describes the payload only until the next write or
    // restart.
    offset = m_position;
    m_position += length;
    return true;
}

// --- ids --------------------------------------------------------------------------------------------------

void AcDbBinaryFiler::writeId(Tag tag, const AcDbObjectId& id)
{
    // readId makes the same test, so a stream has to be read by a filer that agrees on it: a raw
    // id and a handle are both 8 bytes under the same tag and cannot be told apart.
    if (keepsIds())
    {
        const auto raw = static_cast<std::int64_t>(id.asOldId());
        put(tag, &raw, sizeof raw);
        return;
    }
    // The null test comes first, so the database and handle are asked only of a real id. A
    // reference into another database reads back as null without an error.
    const std::uint64_t handle = (id.isNull() || id.database() != m_database) ? 0 : id.handle().value();
    put(tag, &handle, sizeof handle);
}

void AcDbBinaryFiler::readId(Tag tag, AcDbObjectId* id)
{
    std::uint64_t raw = 0;
    // The item is consumed before the pointer is looked at, so passing null skips an id.
    const bool ok = take(tag, &raw, sizeof raw);
    if (id == nullptr)
        return;
    // Cleared up front, so that a failed read, a stored 0 or a handle that cannot be resolved
    // leaves a null id and not the caller's old one.
    id->setNull();
    if (!ok || raw == 0)
        return;
    // A filer without a database also returns here, so m_database is never null further down.
    if (keepsIds())
    {
        id->setFromOldId(static_cast<Adesk::IntPtr>(raw));
        return;
    }
    // Objects name the same few others (their layer, above all) again and again: the last handle resolved
    // is remembered. A database never drops the id of a handle while it keeps its objects.
    if (raw == m_lastHandle)
    {
        *id = m_lastId;
        return;
    }
    AcDbObjectId resolved;
    // A handle that does not resolve leaves the id null but does not change the filer status.
    if (m_database->getAcDbObjectId(resolved, true, AcDbHandle(raw)) == Acad::eOk)
    {
        *id = resolved;
        // Only successes are remembered, and raw is not 0 here, so 0 can go on meaning that
        // nothing is remembered yet.
        m_lastHandle = raw;
        m_lastId = resolved;
    }
}

// The four kinds of id differ only in their tag. Reading one kind where another was written fails
// with eFilerError instead of passing for the wrong kind of reference.
Acad::ErrorStatus AcDbBinaryFiler::readHardOwnershipId(AcDbHardOwnershipId* id)
{
    readId(kTagHardOwnershipId, id);
    return m_status;
}
Acad::ErrorStatus AcDbBinaryFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id)
{
    writeId(kTagHardOwnershipId, id);
    return m_status;
}
Acad::ErrorStatus AcDbBinaryFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id)
{
    readId(kTagSoftOwnershipId, id);
    return m_status;
}
Acad::ErrorStatus AcDbBinaryFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id)
{
    writeId(kTagSoftOwnershipId, id);
    return m_status;
}
Acad::ErrorStatus AcDbBinaryFiler::readHardPointerId(AcDbHardPointerId* id)
{
    readId(kTagHardPointerId, id);
    return m_status;
}
Acad::ErrorStatus AcDbBinaryFiler::writeHardPointerId(const AcDbHardPointerId& id)
{
    writeId(kTagHardPointerId, id);
    return m_status;
}
Acad::ErrorStatus AcDbBinaryFiler::readSoftPointerId(AcDbSoftPointerId* id)
{
    readId(kTagSoftPointerId, id);
    return m_status;
}
Acad::ErrorStatus AcDbBinaryFiler::writeSoftPointerId(const AcDbSoftPointerId& id)
{
    writeId(kTagSoftPointerId, id);
    return m_status;
}

// --- texts and bytes --------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbBinaryFiler::readChar(ACHAR* value)
{
    // Stored as 32 bits so that the item has one size whether wchar_t is 16 or 32 bits wide.
    std::uint32_t c = 0;
    take(kTagChar, &c, sizeof c);
    if (value != nullptr)
        *value = static_cast<ACHAR>(c);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeChar(ACHAR value)
{
    const auto c = static_cast<std::uint32_t>(value);
    put(kTagChar, &c, sizeof c);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeString(const AcString& value)
{
    return writeString(value.kwszPtr());
}

Acad::ErrorStatus AcDbBinaryFiler::writeString(const ACHAR* value)
{
    // A null pointer is written as an empty text and reads back as one, not as null.
    const std::wstring_view text(value != nullptr ? value : L"");
    // Plain ASCII, as names mostly are, is its own UTF-8: written as it is, without a converted copy.
    constexpr ACHAR kFirstNonAscii = 0x80;
    // The test for c >= 0 matters where wchar_t is signed. An empty text passes as well and is
    // stored as just a tag and a length of 0.
    if (std::all_of(text.begin(), text.end(), [](ACHAR c) { return c >= 0 && c < kFirstNonAscii; }))
    {
        const auto length = static_cast<std::uint32_t>(text.size());
        // The length is the item's fixed part and the characters follow it: "AB" becomes 14, 2, 0,
        // 0, 0, 65, 66.
        put(kTagString, &length, sizeof length);
        for (const ACHAR c : text)
            m_bytes.push_back(static_cast<std::uint8_t>(c));
        // put left the position just behind the length; unless it is moved to the end, the next
        // put would cut these characters off again.
        m_position = m_bytes.size();
        return m_status;
    }
    const std::string utf8 = WideToUtf8(text);
    // Counts bytes, not characters: "é" has a length of 2.
    const auto length = static_cast<std::uint32_t>(utf8.size());
    put(kTagString, &length, sizeof length);
    m_bytes.insert(m_bytes.end(), utf8.begin(), utf8.end());
    m_position = m_bytes.size();
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::readString(AcString& value)
{
    size_t offset = 0;
    std::uint32_t length = 0;
    if (!takeSized(kTagString, offset, length))
    {
        // Emptied on failure, so that text from an earlier read does not pass for this item's.
        value = AcString();
        return m_status;
    }
    const std::string_view text(reinterpret_cast<const char*>(m_bytes.data() + offset), length);
    // Names repeat from object to object: a string that already holds the text is left as it is.
    if (!HoldsAsciiText(value.str(), text))
        value = AcString(Utf8ToWide(text));
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::readString(ACHAR** value)
{
    // The caller gets an array to free with delete[], even after a failed read, when it holds an
    // empty text. With a null pointer the item is read and dropped.
    AcString text;
    readString(text);
    if (value != nullptr)
    {
        *value = new ACHAR[text.length() + 1];
        // One more than the length, to bring the terminating zero along.
        std::wmemcpy(*value, text.kwszPtr(), text.length() + 1);
    }
    return m_status;
}

// Binary chunks need the ads_binary record of the host's text interface, which this filer does not
// know; they are refused.
Acad::ErrorStatus AcDbBinaryFiler::readBChunk(ads_binary*)
{
    // An earlier error is kept, as it tells where the trouble began. The position does not move.
    if (m_status == Acad::eOk)
        m_status = Acad::eNotImplementedYet;
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeBChunk(const ads_binary&)
{
    // Nothing is appended, but the status set here makes later reads on this filer fail until it
    // is reset.
    if (m_status == Acad::eOk)
        m_status = Acad::eNotImplementedYet;
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeBytes(const void* buffer, Adesk::UIntPtr count)
{
    // The stored length has 32 bits, so larger counts are refused. A null buffer is accepted only
    // with a count of 0, and nothing is appended on refusal.
    if (count > UINT32_MAX || (buffer == nullptr && count != 0))
    {
        m_status = Acad::eInvalidInput;
        return m_status;
    }
    const auto length = static_cast<std::uint32_t>(count);
    put(kTagBytes, &length, sizeof length);
    const auto* begin = static_cast<const std::uint8_t*>(buffer);
    m_bytes.insert(m_bytes.end(), begin, begin + count);
    m_position = m_bytes.size();
    return m_status;
}

// The stored length must equal the count asked for: a mismatch is a filer error.
Acad::ErrorStatus AcDbBinaryFiler::readBytes(void* buffer, Adesk::UIntPtr count)
{
    // Needed because takeSized succeeds and moves past the payload before the length is compared
    // with the count; the position then returns to the tag.
    const size_t start = m_position;
    size_t offset = 0;
    std::uint32_t length = 0;
    if (takeSized(kTagBytes, offset, length) && length != count)
    {
        m_status = Acad::eFilerError;
        m_position = start;
    }
    // A null buffer skips the item, though its length must still match the count.
    if (buffer == nullptr)
        return m_status;
    // The buffer must hold count bytes in either case: it is zeroed in full on failure.
    if (m_status != Acad::eOk)
        std::memset(buffer, 0, count);
    else
        std::memcpy(buffer, m_bytes.data() + offset, count);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::readByteItem(std::vector<std::uint8_t>& bytes)
{
    // Cleared first, so a failed read gives an empty vector; only the status tells that from a
    // stored item of no bytes.
    bytes.clear();
    size_t offset = 0;
    std::uint32_t length = 0;
    if (takeSized(kTagBytes, offset, length))
        bytes.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                     m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::readAcDbHandle(AcDbHandle* value)
{
    std::uint64_t raw = 0;
    // The bare value, not looked up in the database as readId does, so a handle comes back just as
    // it was written.
    take(kTagHandle, &raw, sizeof raw);
    if (value != nullptr)
        *value = AcDbHandle(raw);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeAcDbHandle(const AcDbHandle& value)
{
    const std::uint64_t raw = value.value();
    put(kTagHandle, &raw, sizeof raw);
    return m_status;
}

// Addresses only make sense inside one session: a file filer refuses them.
Acad::ErrorStatus AcDbBinaryFiler::readAddress(void** value)
{
    std::uint64_t raw = 0;
    // Set before the take, which then fails on it: the caller gets a null pointer and the position
    // stays on the item.
    if (m_type == AcDb::kFileFiler && m_status == Acad::eOk)
        m_status = Acad::eFilerError;
    take(kTagAddress, &raw, sizeof raw);
    if (value != nullptr)
        *value = reinterpret_cast<void*>(static_cast<std::uintptr_t>(raw));
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeAddress(const void* value)
{
    if (m_type == AcDb::kFileFiler)
    {
        m_status = Acad::eFilerError;
        return m_status;
    }
    // Widened to 64 bits so that the item has the same size whatever the pointer size.
    const auto raw = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(value));
    put(kTagAddress, &raw, sizeof raw);
    return m_status;
}

// --- numbers ----------------------------------------------------------------------------------------------

#define DVX_SCALAR_ITEM(NAME, TYPE, TAG)                                                                     \
    Acad::ErrorStatus AcDbBinaryFiler::read##NAME(TYPE* value)                                               \
    {                                                                                                        \
        TYPE v{};                                                                                            \
        take(TAG, &v, sizeof v);                                                                             \
        if (value != nullptr)                                                                                \
            *value = v;                                                                                      \
        return m_status;                                                                                     \
    }                                                                                                        \
    Acad::ErrorStatus AcDbBinaryFiler::write##NAME(TYPE value)                                               \
    {                                                                                                        \
        put(TAG, &value, sizeof value);                                                                      \
        return m_status;                                                                                     \
    }

// Each line below defines a read and write pair for one fixed-size type, so an Int16 item takes 3
// bytes with its tag. A failed read yields zero, and a null pointer skips the item.
DVX_SCALAR_ITEM(Int64, Adesk::Int64, kTagInt64)
DVX_SCALAR_ITEM(Int32, Adesk::Int32, kTagInt32)
DVX_SCALAR_ITEM(Int16, Adesk::Int16, kTagInt16)
DVX_SCALAR_ITEM(Int8, Adesk::Int8, kTagInt8)
DVX_SCALAR_ITEM(UInt64, Adesk::UInt64, kTagUInt64)
DVX_SCALAR_ITEM(UInt32, Adesk::UInt32, kTagUInt32)
DVX_SCALAR_ITEM(UInt16, Adesk::UInt16, kTagUInt16)
DVX_SCALAR_ITEM(UInt8, Adesk::UInt8, kTagUInt8)
DVX_SCALAR_ITEM(Double, double, kTagDouble)
#undef DVX_SCALAR_ITEM

Acad::ErrorStatus AcDbBinaryFiler::readInt(int* value)
{
    // Has a tag of its own, so readInt32 does not accept what writeInt wrote, although both hold
    // 32 bits.
    std::int32_t v = 0;
    take(kTagInt, &v, sizeof v);
    if (value != nullptr)
        *value = v;
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeInt(int value)
{
    const auto v = static_cast<std::int32_t>(value);
    put(kTagInt, &v, sizeof v);
    return m_status;
}

// Booleans are one byte, 0 or 1; any other stored byte reads as true.
Acad::ErrorStatus AcDbBinaryFiler::readBool(bool* value)
{
    std::uint8_t v = 0;
    take(kTagBool, &v, sizeof v);
    if (value != nullptr)
        *value = v != 0;
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeBool(bool value)
{
    const std::uint8_t v = value ? 1 : 0;
    put(kTagBool, &v, sizeof v);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::readBoolean(Adesk::Boolean* value)
{
    std::uint8_t v = 0;
    // Not interchangeable with readBool: the byte is the same but the tag differs.
    take(kTagBoolean, &v, sizeof v);
    if (value != nullptr)
        *value = v != 0;
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeBoolean(Adesk::Boolean value)
{
    // Any non-zero value is brought down to 1, as the stored form is a single byte.
    const std::uint8_t v = value ? 1 : 0;
    put(kTagBoolean, &v, sizeof v);
    return m_status;
}

// --- geometry ---------------------------------------------------------------------------------------------

void AcDbBinaryFiler::writeDoubles(Tag tag, const double* values, int count)
{
    // One tag covers all the components, so a 3D point takes 25 bytes: 1 for the tag and three
    // doubles of 8.
    put(tag, values, sizeof(double) * static_cast<size_t>(count));
}

inline bool AcDbBinaryFiler::readDoubles(Tag tag, double* values, int count)
{
    // The item is taken whole or not at all: if the last component is cut off, all of them come
    // back as zero.
    return take(tag, values, sizeof(double) * static_cast<size_t>(count));
}

Acad::ErrorStatus AcDbBinaryFiler::readPoint2d(AcGePoint2d* value)
{
    // Left uninitialised, since take fills it on success and on failure; a failed read sets the
    // point to 0, 0.
    double v[2];
    readDoubles(kTagPoint2d, v, 2);
    if (value != nullptr)
        value->set(v[0], v[1]);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writePoint2d(const AcGePoint2d& value)
{
    const double v[2] = {value.x, value.y};
    writeDoubles(kTagPoint2d, v, 2);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::readPoint3d(AcGePoint3d* value)
{
    double v[3];
    readDoubles(kTagPoint3d, v, 3);
    if (value != nullptr)
        value->set(v[0], v[1], v[2]);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writePoint3d(const AcGePoint3d& value)
{
    const double v[3] = {value.x, value.y, value.z};
    writeDoubles(kTagPoint3d, v, 3);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::readVector2d(AcGeVector2d* value)
{
    double v[2];
    // A vector has the same layout as a point, and the tag alone keeps one from being read as the
    // other.
    readDoubles(kTagVector2d, v, 2);
    if (value != nullptr)
        value->set(v[0], v[1]);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeVector2d(const AcGeVector2d& value)
{
    const double v[2] = {value.x, value.y};
    writeDoubles(kTagVector2d, v, 2);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::readVector3d(AcGeVector3d* value)
{
    double v[3];
    readDoubles(kTagVector3d, v, 3);
    if (value != nullptr)
        value->set(v[0], v[1], v[2]);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeVector3d(const AcGeVector3d& value)
{
    const double v[3] = {value.x, value.y, value.z};
    writeDoubles(kTagVector3d, v, 3);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::readScale3d(AcGeScale3d* value)
{
    double v[3];
    // On failure this gives a scale of 0, 0, 0 and not 1, 1, 1, so the status has to be checked
    // before the scale is used.
    readDoubles(kTagScale3d, v, 3);
    if (value != nullptr)
        value->set(v[0], v[1], v[2]);
    return m_status;
}

Acad::ErrorStatus AcDbBinaryFiler::writeScale3d(const AcGeScale3d& value)
{
    const double v[3] = {value.sx, value.sy, value.sz};
    writeDoubles(kTagScale3d, v, 3);
    return m_status;
}

// --- position ---------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbBinaryFiler::seek(Adesk::Int64 offset, int method)
{
    // Method 0 counts from the start, 1 from the position and 2 from the end: in a stream of 100
    // bytes, an offset of -8 with method 2 leads to 92.
    Adesk::Int64 base = 0;
    if (method == 1)
        base = static_cast<Adesk::Int64>(m_position);
    else if (method == 2)
        base = static_cast<Adesk::Int64>(m_bytes.size());
    else if (method != 0)
        return Acad::eInvalidInput;
    const Adesk::Int64 target = base + offset;
    // The end itself is allowed, as that is where appending goes on. A refused seek changes
    // neither the position nor the filer status.
    if (target < 0 || target > static_cast<Adesk::Int64>(m_bytes.size()))
        return Acad::eInvalidInput;
    // Nothing checks that an item begins here, so the target should come from an earlier tell. A
    // write after seeking back drops all that follows.
    m_position = static_cast<size_t>(target);
    return Acad::eOk;
}
