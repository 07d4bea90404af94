// Table-driven filing checks shared by the geometry families whose data is expression texts: a class is
// described by its type code, class version, default texts in filing order and its copy members.
#pragma once

#include "db/AcDbBinaryFiler.h"
#include "frame/DwgFilingHelpers.h"
#include "frame/DwgTextFiler.h"
#include "geometry/GeomBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

struct ExpressionGeometryCase
{
    const char* name;
    GeomBase::GeomType type;
    Adesk::UInt16 version;
    // Default texts in the order they are filed.
    std::vector<const wchar_t*> defaults;
    GeomBase* (*copy)(const GeomBase& source);
    void (*assign)(GeomBase& target, const GeomBase& source);
};

template <class T> GeomBase* CopyGeometry(const GeomBase& source)
{
    return new T(static_cast<const T&>(source));
}

template <class T> void AssignGeometry(GeomBase& target, const GeomBase& source)
{
    static_cast<T&>(target) = static_cast<const T&>(source);
}

// A record as the factory reads it: type code, class version, a current base block with changed fields, then
// the texts.
inline std::vector<std::uint8_t> BuildGeometryRecord(GeomBase::GeomType type, Adesk::UInt16 version,
                                                     const std::vector<CString>& texts)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr);
    WriteDwgUInt16(&filer, static_cast<Adesk::UInt16>(type));
    WriteDwgUInt16(&filer, version);
    WriteDwgUInt16(&filer, GeomBase::m_ui16Version);
    WriteDwgBool(&filer, true);
    WriteDwgBool(&filer, false);
    WriteDwgString(&filer, L"2");
    WriteDwgString(&filer, L"Body");
    WriteDwgString(&filer, L"1");
    for (const CString& text : texts)
        WriteDwgString(&filer, text);
    return filer.bytes();
}

inline std::unique_ptr<GeomBase> ReadGeometryRecord(const std::vector<std::uint8_t>& bytes,
                                                    Acad::ErrorStatus expected = Acad::eOk)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr, bytes);
    GeomBase* geometry = nullptr;
    EXPECT_EQ(ReadGeometry(geometry, &filer), expected);
    if (expected == Acad::eOk)
    {
        EXPECT_TRUE(filer.atEnd());
    }
    return std::unique_ptr<GeomBase>(geometry);
}

inline std::vector<std::uint8_t> WriteGeometryRecord(const GeomBase& geometry)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, nullptr);
    EXPECT_EQ(WriteGeometry(geometry, &filer), Acad::eOk);
    return filer.bytes();
}

// What a geometry files, as texts: [0] the class version, then the base block (6 items), then its own texts.
inline constexpr int kFirstOwnText = 7;
inline std::vector<CString> FiledTexts(const GeomBase& geometry)
{
    DwgTextFiler filer;
    EXPECT_EQ(geometry.DwgOutFields(&filer), Acad::eOk);
    std::vector<CString> texts;
    for (int i = 0; i < filer.Texts().GetSize(); ++i)
        texts.push_back(filer.Texts()[i]);
    return texts;
}

inline CString NumberText(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

// Defaults, type and version; a default and a changed instance written, read back through the factory and
// written again to the same bytes; copies; the data comparison fails after any one text changes; a cut
// record and a newer one fail to read.
inline void CheckExpressionGeometry(const ExpressionGeometryCase& entry)
{
    SCOPED_TRACE(entry.name);
    const std::unique_ptr<GeomBase> fresh(CreateGeometry(entry.type));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Type(), entry.type);
    const std::vector<CString> filed = FiledTexts(*fresh);
    ASSERT_EQ(filed.size(), kFirstOwnText + entry.defaults.size());
    EXPECT_EQ(filed[0], NumberText(entry.version));
    for (size_t i = 0; i < entry.defaults.size(); ++i)
        EXPECT_EQ(filed[kFirstOwnText + i], CString(entry.defaults[i])) << "text " << i;

    const std::vector<std::uint8_t> defaultBytes = WriteGeometryRecord(*fresh);
    const std::unique_ptr<GeomBase> defaultRead = ReadGeometryRecord(defaultBytes);
    ASSERT_NE(defaultRead, nullptr);
    EXPECT_EQ(WriteGeometryRecord(*defaultRead), defaultBytes);
    EXPECT_TRUE(fresh->GeometryDataMatches(defaultRead.get()));

    std::vector<CString> changed;
    for (size_t i = 0; i < entry.defaults.size(); ++i)
    {
        CString text = L"[Changed";
        text += NumberText(static_cast<int>(i));
        text += L"]";
        changed.push_back(text);
    }
    const std::vector<std::uint8_t> changedBytes = BuildGeometryRecord(entry.type, entry.version, changed);
    const std::unique_ptr<GeomBase> changedRead = ReadGeometryRecord(changedBytes);
    ASSERT_NE(changedRead, nullptr);
    EXPECT_EQ(WriteGeometryRecord(*changedRead), changedBytes);
    EXPECT_FALSE(fresh->GeometryDataMatches(changedRead.get()));

    const std::unique_ptr<GeomBase> copied(entry.copy(*changedRead));
    EXPECT_EQ(WriteGeometryRecord(*copied), changedBytes);
    EXPECT_TRUE(copied->GeometryDataMatches(changedRead.get()));
    const std::unique_ptr<GeomBase> assigned(CreateGeometry(entry.type));
    entry.assign(*assigned, *changedRead);
    EXPECT_EQ(WriteGeometryRecord(*assigned), changedBytes);

    for (size_t i = 0; i < changed.size(); ++i)
    {
        std::vector<CString> oneOff = changed;
        oneOff[i] = L"[Other]";
        const std::unique_ptr<GeomBase> other =
            ReadGeometryRecord(BuildGeometryRecord(entry.type, entry.version, oneOff));
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(changedRead->GeometryDataMatches(other.get())) << "text " << i;
    }

    // A record of a newer class version is refused before its base block.
    ReadGeometryRecord(
        BuildGeometryRecord(entry.type, static_cast<Adesk::UInt16>(entry.version + 1), changed),
        kNewerVersionStatus);

    std::vector<std::uint8_t> cut = changedBytes;
    cut.resize(cut.size() - 4);
    AcDbBinaryFiler cutFiler(AcDb::kFileFiler, nullptr, cut);
    GeomBase* partial = nullptr;
    EXPECT_NE(ReadGeometry(partial, &cutFiler), Acad::eOk);
    delete partial;
}

// Reads a record of an older class version through the factory and checks that it is written back as the
// current version: the older texts, then the defaults of the texts that version lacked. Answers what was
// read.
inline std::unique_ptr<GeomBase> ReadOlderRecord(GeomBase::GeomType type, Adesk::UInt16 olderVersion,
                                                 const std::vector<CString>& older,
                                                 Adesk::UInt16 currentVersion,
                                                 const std::vector<CString>& addedDefaults)
{
    std::unique_ptr<GeomBase> read = ReadGeometryRecord(BuildGeometryRecord(type, olderVersion, older));
    if (read == nullptr)
        return read;
    std::vector<CString> current = older;
    current.insert(current.end(), addedDefaults.begin(), addedDefaults.end());
    EXPECT_EQ(WriteGeometryRecord(*read), BuildGeometryRecord(type, currentVersion, current));
    return read;
}
