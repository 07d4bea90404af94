// DwgDigestFiler: a write-only filer that folds every value written into a 64-bit digest, so that a record's
// fields can be compared with what they were without keeping them. It answers as the file filer: records
// write through it exactly what a drawing file keeps. Each value is folded with its kind, ids by their
// handles, reals by their bits. Reads, and the values it cannot fold (binary chunks, addresses), set the
// status to eNotImplementedYet: a digest is only as good as a status of eOk.
#pragma once

#include "db/AcDbDwgFiler.h"

#include <cstdint>

class DwgDigestFiler : public AcDbDwgFiler
{
public:
    DwgDigestFiler() = default;

    std::uint64_t Digest() const { return m_digest; }
    // Folds a value of the caller's own (a count, a mark between parts) as the filer folds its values.
    void Fold(std::uint8_t kind, std::uint64_t value);

    AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
    Acad::ErrorStatus filerStatus() const override { return m_status; }
    void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
    void resetFilerStatus() override { m_status = Acad::eOk; }

    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;
    Acad::ErrorStatus writeChar(ACHAR value) override;
    Acad::ErrorStatus writeString(const ACHAR* value) override;
    Acad::ErrorStatus writeString(const AcString& value) override;
    Acad::ErrorStatus writeBChunk(const ads_binary& value) override;
    Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& value) override;
    Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
    Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
    Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
    Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
    Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
    Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
    Acad::ErrorStatus writeInt(int value) override;
    Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;
    Acad::ErrorStatus writeBool(bool value) override;
    Acad::ErrorStatus writeDouble(double value) override;
    Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
    Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
    Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override;
    Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr count) override;
    Acad::ErrorStatus writeAddress(const void* value) override;

    Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId*) override { return Unreadable(); }
    Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId*) override { return Unreadable(); }
    Acad::ErrorStatus readHardPointerId(AcDbHardPointerId*) override { return Unreadable(); }
    Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId*) override { return Unreadable(); }
    Acad::ErrorStatus readChar(ACHAR*) override { return Unreadable(); }
    Acad::ErrorStatus readString(ACHAR**) override { return Unreadable(); }
    Acad::ErrorStatus readString(AcString&) override { return Unreadable(); }
    Acad::ErrorStatus readBChunk(ads_binary*) override { return Unreadable(); }
    Acad::ErrorStatus readAcDbHandle(AcDbHandle*) override { return Unreadable(); }
    Acad::ErrorStatus readInt64(Adesk::Int64*) override { return Unreadable(); }
    Acad::ErrorStatus readInt32(Adesk::Int32*) override { return Unreadable(); }
    Acad::ErrorStatus readInt16(Adesk::Int16*) override { return Unreadable(); }
    Acad::ErrorStatus readInt8(Adesk::Int8*) override { return Unreadable(); }
    Acad::ErrorStatus readUInt64(Adesk::UInt64*) override { return Unreadable(); }
    Acad::ErrorStatus readUInt32(Adesk::UInt32*) override { return Unreadable(); }
    Acad::ErrorStatus readUInt16(Adesk::UInt16*) override { return Unreadable(); }
    Acad::ErrorStatus readUInt8(Adesk::UInt8*) override { return Unreadable(); }
    Acad::ErrorStatus readInt(int*) override { return Unreadable(); }
    Acad::ErrorStatus readBoolean(Adesk::Boolean*) override { return Unreadable(); }
    Acad::ErrorStatus readBool(bool*) override { return Unreadable(); }
    Acad::ErrorStatus readDouble(double*) override { return Unreadable(); }
    Acad::ErrorStatus readPoint2d(AcGePoint2d*) override { return Unreadable(); }
    Acad::ErrorStatus readPoint3d(AcGePoint3d*) override { return Unreadable(); }
    Acad::ErrorStatus readVector2d(AcGeVector2d*) override { return Unreadable(); }
    Acad::ErrorStatus readVector3d(AcGeVector3d*) override { return Unreadable(); }
    Acad::ErrorStatus readScale3d(AcGeScale3d*) override { return Unreadable(); }
    Acad::ErrorStatus readBytes(void*, Adesk::UIntPtr) override { return Unreadable(); }
    Acad::ErrorStatus readAddress(void**) override { return Unreadable(); }

    Acad::ErrorStatus seek(Adesk::Int64, int) override { return Unreadable(); }
    Adesk::Int64 tell() const override { return 0; }

private:
    Acad::ErrorStatus Unreadable();
    Acad::ErrorStatus FoldReal(std::uint8_t kind, double value);
    Acad::ErrorStatus FoldText(const ACHAR* text);

    std::uint64_t m_digest = 0;
    Acad::ErrorStatus m_status = Acad::eOk;
};
