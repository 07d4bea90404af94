// Reading older records of the primitives through the geometry factory: a version 1 face set holds plain
// Strings and is written back as version 2 with long texts; a version 1 marker has no kind and keeps
// "Survey".
#include "frame/DwgFilingHelpers.h"
#include "frame/DwgTextFiler.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomPoint.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Type code, class version and a base block of version 5 with default fields.
void WriteHeader(DwgTextFiler& filer, GeomBase::GeomType type, Adesk::UInt16 classVersion)
{
    WriteDwgUInt16(&filer, type);
    WriteDwgUInt16(&filer, classVersion);
    WriteDwgUInt16(&filer, 5);
    WriteDwgBool(&filer, false);
    WriteDwgBool(&filer, false);
    WriteDwgString(&filer, L"0");
    WriteDwgString(&filer, L"");
    WriteDwgString(&filer, L"0");
}

std::unique_ptr<GeomBase> Read(DwgTextFiler& filer, Acad::ErrorStatus expected = Acad::eOk)
{
    filer.seek(0, 0);
    GeomBase* geometry = nullptr;
    EXPECT_EQ(ReadGeometry(geometry, &filer), expected);
    return std::unique_ptr<GeomBase>(geometry);
}

TEST(GeomPrimitivesFilingTest, FaceSetVersion1IsReadAndWrittenBackAsVersion2)
{
    DwgTextFiler old;
    WriteHeader(old, GeomBase::kFaceSet, 1);
    WriteDwgString(&old, L"0 0 0,2 0 0,2 2 0,0 2 0");
    WriteDwgString(&old, L"4 3 2 1 0");
    const std::unique_ptr<GeomBase> read = Read(old);
    const auto* faceSet = dynamic_cast<GeomFaceSet*>(read.get());
    ASSERT_NE(faceSet, nullptr);
    EXPECT_EQ(faceSet->m_strPoints, L"0 0 0,2 0 0,2 2 0,0 2 0");
    EXPECT_EQ(faceSet->m_strFaceList, L"4 3 2 1 0");

    DwgTextFiler current;
    ASSERT_EQ(WriteGeometry(*faceSet, &current), Acad::eOk);
    EXPECT_EQ(current.Texts()[1], L"2");
    const std::unique_ptr<GeomBase> again = Read(current);
    const auto* copy = dynamic_cast<GeomFaceSet*>(again.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_strFaceList, L"4 3 2 1 0");
    // The long form differs from the plain one.
    EXPECT_NE(current.Texts().GetSize(), old.Texts().GetSize());
}

TEST(GeomPrimitivesFilingTest, MarkerVersion1KeepsSurveyKind)
{
    DwgTextFiler old;
    WriteHeader(old, GeomBase::kPoint, 1);
    for (const wchar_t* text : {L"3", L"1 2 3", L"0 1 0", L"0 0 1"})
        WriteDwgString(&old, text);
    const std::unique_ptr<GeomBase> read = Read(old);
    const auto* marker = dynamic_cast<GeomPoint*>(read.get());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->m_strSize, L"3");
    EXPECT_EQ(marker->m_strNormal, L"0 0 1");
    EXPECT_EQ(marker->m_strKind, L"Survey");
}
} // namespace
