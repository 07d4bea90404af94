// AcDbBinaryFiler: the platform's byte-stream filer, used for drawing files (kFileFiler), for copying
// objects (kCopyFiler) and for their undo records (kUndoFiler). Every item is one type tag byte followed by
// its value, little endian; texts are UTF-8 with a 32-bit byte length.
//
// A read checks its tag and that the value lies inside the stream. A wrong tag or a read past the end
// sets the filer status (eFilerError / eEndOfFile), yields a zero value and leaves the position where it
// was; once the status is set, every later read fails the same way. A length read from the stream is
// checked against the bytes left before anything is allocated.
//
// Object ids: a file filer stores the handle (0 for a null id or an id of another database) and resolves
// it on read through its database, creating the id of a handle not yet seen; a copy or undo filer stores the
// id itself, as it never leaves the session.
#pragma once

#include "db/AcDbDwgFiler.h"

#include <cstdint>
#include <string>
#include <vector>

class AcDbBinaryFiler : public AcDbDwgFiler
{
public:
    ACRX_DECLARE_MEMBERS(AcDbBinaryFiler);

    // The type tag written before each item.
    enum Tag : std::uint8_t
    {
        kTagBool = 1,
        kTagBoolean = 2,
        kTagChar = 3,
        kTagInt8 = 4,
        kTagInt16 = 5,
        kTagInt32 = 6,
        kTagInt64 = 7,
        kTagUInt8 = 8,
        kTagUInt16 = 9,
        kTagUInt32 = 10,
        kTagUInt64 = 11,
        kTagInt = 12,
        kTagDouble = 13,
        kTagString = 14,
        kTagBytes = 15,
        kTagBChunk = 16,
        kTagHandle = 17,
        kTagHardOwnershipId = 18,
        kTagSoftOwnershipId = 19,
        kTagHardPointerId = 20,
        kTagSoftPointerId = 21,
        kTagPoint2d = 22,
        kTagPoint3d = 23,
        kTagVector2d = 24,
        kTagVector3d = 25,
        kTagScale3d = 26,
        kTagAddress = 27,
    };

    // An empty stream for writing (and later reading back).
    AcDbBinaryFiler(AcDb::FilerType type, AcDbDatabase* database);
    // A stream over existing bytes, for reading.
    AcDbBinaryFiler(AcDb::FilerType type, AcDbDatabase* database, std::vector<std::uint8_t> bytes);
    ~AcDbBinaryFiler() override;

    // Starts over, status cleared: on a copy of size bytes for reading, or empty for writing. The buffer
    // keeps its capacity, so that one filer reads or writes many objects without allocating for each.
    void restart(const std::uint8_t* data, size_t size);
    void restart() { restart(nullptr, 0); }

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::vector<std::uint8_t> takeBytes() { return std::move(m_bytes); }
    // True when every byte has been read.
    bool atEnd() const { return m_position == m_bytes.size(); }

    Acad::ErrorStatus filerStatus() const override { return m_status; }
    AcDb::FilerType filerType() const override { return m_type; }
    void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
    void resetFilerStatus() override { m_status = Acad::eOk; }
    AcDbDatabase* database() const override { return m_database; }
    Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& version,
                                 AcDb::MaintenanceReleaseVersion& maintenance) const override;
    void setDwgVersion(AcDb::AcDbDwgVersion version, AcDb::MaintenanceReleaseVersion maintenance);

    Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
    Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
    Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
    Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;

    Acad::ErrorStatus readChar(ACHAR* value) override;
    Acad::ErrorStatus writeChar(ACHAR value) override;
    Acad::ErrorStatus readString(ACHAR** value) override;
    Acad::ErrorStatus writeString(const ACHAR* value) override;
    Acad::ErrorStatus readString(AcString& value) override;
    Acad::ErrorStatus writeString(const AcString& value) override;

    Acad::ErrorStatus readBChunk(ads_binary* value) override;
    Acad::ErrorStatus writeBChunk(const ads_binary& value) override;
    Acad::ErrorStatus readAcDbHandle(AcDbHandle* value) override;
    Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& value) override;

    Acad::ErrorStatus readInt64(Adesk::Int64* value) override;
    Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
    Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
    Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
    Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
    Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
    Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
    Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
    Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override;
    Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
    Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
    Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
    Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override;
    Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
    Acad::ErrorStatus readInt(int* value) override;
    Acad::ErrorStatus writeInt(int value) override;
    Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override;
    Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;
    Acad::ErrorStatus readBool(bool* value) override;
    Acad::ErrorStatus writeBool(bool value) override;
    Acad::ErrorStatus readDouble(double* value) override;
    Acad::ErrorStatus writeDouble(double value) override;

    Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
    Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
    Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
    Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
    Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
    Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
    Acad::ErrorStatus readScale3d(AcGeScale3d* value) override;
    Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override;

    Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr count) override;
    Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr count) override;
    // A byte item of whatever stored length (writeBytes writes one).
    Acad::ErrorStatus readByteItem(std::vector<std::uint8_t>& bytes);
    Acad::ErrorStatus readAddress(void** value) override;
    Acad::ErrorStatus writeAddress(const void* value) override;

    Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
    Adesk::Int64 tell() const override { return static_cast<Adesk::Int64>(m_position); }

private:
    void put(Tag tag, const void* data, size_t size);
    // Checks the tag and the size; on success copies the value and moves past it. On failure sets the
    // status, zero-fills out and leaves the position unchanged.
    bool take(Tag tag, void* out, size_t size);
    // Reads a tag and a 32-bit length that must fit in the bytes left; answers the payload's offset.
    bool takeSized(Tag tag, size_t& offset, std::uint32_t& length);
    // Whether ids are stored as they are (a filer whose bytes stay in the session) rather than as handles.
    bool keepsIds() const
    {
        return m_type == AcDb::kCopyFiler || m_type == AcDb::kUndoFiler || m_database == nullptr;
    }
    void writeId(Tag tag, const AcDbObjectId& id);
    void readId(Tag tag, AcDbObjectId* id);
    void writeDoubles(Tag tag, const double* values, int count);
    bool readDoubles(Tag tag, double* values, int count);

    std::vector<std::uint8_t> m_bytes;
    size_t m_position = 0;
    AcDb::FilerType m_type;
    AcDbDatabase* m_database;
    Acad::ErrorStatus m_status = Acad::eOk;
    AcDb::AcDbDwgVersion m_version = AcDb::kDHL_CURRENT;
    AcDb::MaintenanceReleaseVersion m_maintenance = AcDb::kMReleaseCurrent;
    // The last handle a file filer resolved and its id (handle 0: none yet).
    std::uint64_t m_lastHandle = 0;
    AcDbObjectId m_lastId;
};
