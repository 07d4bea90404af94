// DwgTextFiler: an in-memory copy filer that records every value written as a type tag and a text. Records
// are copied through it (write the source, rewind, read into the target) and compared with it (write both,
// compare the filers). Doubles are recorded with six decimals, so a copy rounds them and a comparison
// ignores differences beyond the sixth decimal.
#pragma once

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeArrays.h"
#include "mfc/Afx.h"

class DwgTextFiler : public AcDbDwgFiler
{
public:
    DwgTextFiler();
    DwgTextFiler(const DwgTextFiler& other);
    ~DwgTextFiler() override;

    // Empties the record and rewinds: status 0, cursor 0.
    void ClearAll();
    // Like ClearAll, then takes the other filer's tags and texts.
    DwgTextFiler& operator=(const DwgTextFiler& other);
    // Equal when both filers recorded the same tags and texts in the same order (case-sensitive).
    bool operator==(const DwgTextFiler& other) const;
    bool operator!=(const DwgTextFiler& other) const { return !(*this == other); }

    // What was recorded, in order; one tag and one text per value.
    const CStringArray& Tags() const { return m_saTags; }
    const CStringArray& Texts() const { return m_saTexts; }

    // Always the copy filer: records write through it exactly the fields they write for a copy.
    AcDb::FilerType filerType() const override { return AcDb::kCopyFiler; }
    Acad::ErrorStatus filerStatus() const override { return m_status; }
    void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
    void resetFilerStatus() override { m_status = Acad::eOk; }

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

    // Not recorded: binary chunks, handles, 64-bit integers, the plain int, bytes, addresses and scales.
    // Writes record nothing, reads leave the destination as it is; neither moves the cursor.
    Acad::ErrorStatus readBChunk(ads_binary*) override { return Acad::eOk; }
    Acad::ErrorStatus writeBChunk(const ads_binary&) override { return Acad::eOk; }
    Acad::ErrorStatus readAcDbHandle(AcDbHandle*) override { return Acad::eOk; }
    Acad::ErrorStatus writeAcDbHandle(const AcDbHandle&) override { return Acad::eOk; }
    Acad::ErrorStatus readInt64(Adesk::Int64*) override { return Acad::eOk; }
    Acad::ErrorStatus writeInt64(Adesk::Int64) override { return Acad::eOk; }
    Acad::ErrorStatus readUInt64(Adesk::UInt64*) override { return Acad::eOk; }
    Acad::ErrorStatus writeUInt64(Adesk::UInt64) override { return Acad::eOk; }
    Acad::ErrorStatus readInt(int*) override { return Acad::eOk; }
    Acad::ErrorStatus writeInt(int) override { return Acad::eOk; }
    Acad::ErrorStatus readBytes(void*, Adesk::UIntPtr) override { return Acad::eOk; }
    Acad::ErrorStatus writeBytes(const void*, Adesk::UIntPtr) override { return Acad::eOk; }
    Acad::ErrorStatus readAddress(void**) override { return Acad::eOk; }
    Acad::ErrorStatus writeAddress(const void*) override { return Acad::eOk; }
    Acad::ErrorStatus readScale3d(AcGeScale3d*) override { return Acad::eOk; }
    Acad::ErrorStatus writeScale3d(const AcGeScale3d&) override { return Acad::eOk; }

    Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
    Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
    Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
    Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
    Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
    Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
    Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
    Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
    Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override;
    Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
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

    // Only a seek to offset 0 from the start does anything: it rewinds the read cursor.
    Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
    Adesk::Int64 tell() const override { return 0; }

private:
    void Record(const wchar_t* tag, const CString& text);
    // The text at the cursor, advancing the cursor. Past the end the filer's status becomes eEndOfFile and
    // false is answered without moving the cursor.
    bool Take(CString& text);
    template <class Id> Acad::ErrorStatus ReadId(Id* id);
    template <class Int> Acad::ErrorStatus ReadInteger(Int* value);
    Acad::ErrorStatus ReadNumbers(AcGeDoubleArray& numbers);
    static void ReadDoubles(CString text, AcGeDoubleArray& numbers);
    static CString WriteDoubles(const double* values, int count);

    CStringArray m_saTags;
    CStringArray m_saTexts;
    Acad::ErrorStatus m_status = Acad::eOk;
    int m_iCursor = 0;
};
