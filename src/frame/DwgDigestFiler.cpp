// The digest filer: every value written is folded, with a kind of its own, into the running digest.
#include "frame/DwgDigestFiler.h"

#include "db/AcDbHandle.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <bit>
#include <cwchar>

namespace
{
// Reduces each supported value to a kind and a 64-bit number and mixes both into one running
// digest. The typed writers end in Fold(): narrower integers are widened first, while texts,
// points and byte buffers are folded piece by piece. Every fold builds on the digest so far, so
// the order of writes matters as much as the values. The status is separate state: once
// Unreadable() has set it, later writes still fold but return that error until the status is set
// or reset, and resetting it leaves the digest as it was.
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
constexpr unsigned kShift = 29;

// The kinds of value folded; a kind keeps values of different kinds that share their bits apart.
enum Kind : std::uint8_t
{
    // Numbering starts at 1 because kind 0 with value 0 would leave a fresh digest at 0. The
    // numbers enter the digest, so inserting a kind in the middle changes the result for those
    // after it.
    kId = 1,
    kChar,
    kText,
    kHandle,
    kSigned,
    kUnsigned,
    kBool,
    kReal,
    kPoint,
    kVector,
    kScale,
    kByte,
};

std::uint64_t Bits(double value)
{
    // Compares representation, not numeric value: 0.0 and -0.0 are equal as numbers but give
    // different digests.
    return std::bit_cast<std::uint64_t>(value);
}
} // namespace

void DwgDigestFiler::Fold(std::uint8_t kind, std::uint64_t value)
{
    // The kind goes into both the top and the bottom byte, so kText (3) becomes
    // 0x0300000000000003. It is mixed in before the value, which is why a true bool and the
    // integer 1 differ.
    m_digest = (m_digest ^ ((std::uint64_t(kind) << 56) | kind)) * kMultiplier;
    m_digest = (m_digest ^ value) * kMultiplier;
    // Multiplication carries a change only towards higher bits; the shift brings the high bits
    // down so that the next fold spreads them again.
    m_digest ^= m_digest >> kShift;
}

Acad::ErrorStatus DwgDigestFiler::Unreadable()
{
    m_status = Acad::eNotImplementedYet;
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::FoldReal(std::uint8_t kind, double value)
{
    Fold(kind, Bits(value));
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::FoldText(const ACHAR* text)
{
    // A null text folds like an empty one. The length goes first so that boundaries count: "ab"
    // then "c" differs from "a" then "bc".
    const std::size_t length = text == nullptr ? 0 : std::wcslen(text);
    Fold(kText, length);
    for (std::size_t i = 0; i < length; ++i)
        Fold(kChar, static_cast<std::uint64_t>(text[i]));
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id)
{
    // Hard and soft, owner and pointer ids all use kId, so the same object gives the same fold
    // whichever kind of reference names it.
    Fold(kId, id.handle().value());
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id)
{
    Fold(kId, id.handle().value());
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeHardPointerId(const AcDbHardPointerId& id)
{
    Fold(kId, id.handle().value());
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeSoftPointerId(const AcDbSoftPointerId& id)
{
    Fold(kId, id.handle().value());
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeChar(ACHAR value)
{
    Fold(kChar, static_cast<std::uint64_t>(value));
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeString(const ACHAR* value)
{
    return FoldText(value);
}

Acad::ErrorStatus DwgDigestFiler::writeString(const AcString& value)
{
    return FoldText(value.kwszPtr());
}

Acad::ErrorStatus DwgDigestFiler::writeBChunk(const ads_binary&)
{
    return Unreadable();
}

Acad::ErrorStatus DwgDigestFiler::writeAcDbHandle(const AcDbHandle& value)
{
    Fold(kHandle, value.value());
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeInt64(Adesk::Int64 value)
{
    // The cast keeps the sign extension: -1 becomes 0xFFFFFFFFFFFFFFFF whether it came as 8, 16,
    // 32 or 64 bits, so the width of a field does not affect the digest.
    Fold(kSigned, static_cast<std::uint64_t>(value));
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeInt32(Adesk::Int32 value)
{
    return writeInt64(value);
}

Acad::ErrorStatus DwgDigestFiler::writeInt16(Adesk::Int16 value)
{
    return writeInt64(value);
}

Acad::ErrorStatus DwgDigestFiler::writeInt8(Adesk::Int8 value)
{
    return writeInt64(value);
}

Acad::ErrorStatus DwgDigestFiler::writeUInt64(Adesk::UInt64 value)
{
    // Unsigned values have their own kind, so an unsigned 5 and a signed 5 fold differently.
    Fold(kUnsigned, value);
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeUInt32(Adesk::UInt32 value)
{
    return writeUInt64(value);
}

Acad::ErrorStatus DwgDigestFiler::writeUInt16(Adesk::UInt16 value)
{
    return writeUInt64(value);
}

Acad::ErrorStatus DwgDigestFiler::writeUInt8(Adesk::UInt8 value)
{
    return writeUInt64(value);
}

Acad::ErrorStatus DwgDigestFiler::writeInt(int value)
{
    return writeInt64(value);
}

Acad::ErrorStatus DwgDigestFiler::writeBoolean(Adesk::Boolean value)
{
    // Any nonzero value counts as 1, which makes this agree with writeBool().
    Fold(kBool, value ? 1 : 0);
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeBool(bool value)
{
    Fold(kBool, value ? 1 : 0);
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeDouble(double value)
{
    return FoldReal(kReal, value);
}

Acad::ErrorStatus DwgDigestFiler::writePoint2d(const AcGePoint2d& value)
{
    FoldReal(kPoint, value.x);
    return FoldReal(kPoint, value.y);
}

Acad::ErrorStatus DwgDigestFiler::writePoint3d(const AcGePoint3d& value)
{
    FoldReal(kPoint, value.x);
    FoldReal(kPoint, value.y);
    return FoldReal(kPoint, value.z);
}

Acad::ErrorStatus DwgDigestFiler::writeVector2d(const AcGeVector2d& value)
{
    FoldReal(kVector, value.x);
    return FoldReal(kVector, value.y);
}

Acad::ErrorStatus DwgDigestFiler::writeVector3d(const AcGeVector3d& value)
{
    FoldReal(kVector, value.x);
    FoldReal(kVector, value.y);
    return FoldReal(kVector, value.z);
}

Acad::ErrorStatus DwgDigestFiler::writeScale3d(const AcGeScale3d& value)
{
    FoldReal(kScale, value.sx);
    FoldReal(kScale, value.sy);
    return FoldReal(kScale, value.sz);
}

Acad::ErrorStatus DwgDigestFiler::writeBytes(const void* buffer, Adesk::UIntPtr count)
{
    // The count is folded before the bytes, which separates adjacent buffers. With a null buffer
    // only the count is folded.
    Fold(kByte, count);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    for (Adesk::UIntPtr i = 0; i < count && bytes != nullptr; ++i)
        Fold(kByte, bytes[i]);
    return m_status;
}

Acad::ErrorStatus DwgDigestFiler::writeAddress(const void*)
{
    return Unreadable();
}
