// A part holding one geometry of every type: it files and reads back equal, and every truncation of its filed
// bytes gives an error status without a crash.
#include "db/AcDbBinaryFiler.h"
#include "geometry/GeomBase.h"
#include "part/PartTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Types are numbered from 1 through kLastGeomType without gaps. The checks here are EXPECT because
// gtest's ASSERT macros need a function returning void, so a type that cannot be created is
// reported and skipped.
PartPtr PartWithEveryGeometryType()
{
    PartPtr part = NewPart();
    for (Adesk::UInt16 type = 1; type <= GeomBase::kLastGeomType; ++type)
    {
        GeomBase* geometry = CreateGeometry(type);
        EXPECT_NE(geometry, nullptr) << "type " << type;
        if (geometry == nullptr)
            continue;
        EXPECT_EQ(geometry->Type(), type);
        part->AddGeometry(geometry);
    }
    return part;
}

TEST(EveryGeometryType, APartHoldingEachTypeReadsBackEqual)
{
    const PartPtr part = PartWithEveryGeometryType();
    // Stops the test if the helper skipped a type, since the comparison below would pass without
    // it.
    ASSERT_EQ(part->Geometries().length(), int(GeomBase::kLastGeomType));
    AcDbBinaryFiler writer(AcDb::kFileFiler, nullptr);
    ASSERT_EQ(part->dwgOutFields(&writer), Acad::eOk);

    PartPtr back = NewPart();
    AcDbBinaryFiler reader(AcDb::kFileFiler, nullptr, writer.bytes());
    ASSERT_EQ(back->dwgInFields(&reader), Acad::eOk);
    // Leftover bytes would mean that reading and writing disagree about the fields.
    EXPECT_TRUE(reader.atEnd());
    // Must hold before the loop, which indexes both lists by the same i.
    ASSERT_EQ(back->Geometries().length(), part->Geometries().length());
    for (int i = 0; i < part->Geometries().length(); ++i)
        EXPECT_TRUE(part->Geometries()[i]->GeometryDataMatches(back->Geometries()[i])) << "geometry " << i;
    EXPECT_TRUE(part->PartDataMatches(back.get()));
}

TEST(EveryGeometryType, EveryTruncationGivesAnErrorStatus)
{
    const PartPtr part = PartWithEveryGeometryType();
    AcDbBinaryFiler writer(AcDb::kFileFiler, nullptr);
    ASSERT_EQ(part->dwgOutFields(&writer), Acad::eOk);
    const std::vector<std::uint8_t>& bytes = writer.bytes();
    // Stops one short of the full length, which reads successfully: 3 bytes would give prefixes of
    // 0, 1 and 2.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        // A fresh part for each cut, so that no partly read state carries over.
        PartPtr back = NewPart();
        AcDbBinaryFiler reader(AcDb::kFileFiler, nullptr,
                               std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)));
        EXPECT_NE(back->dwgInFields(&reader), Acad::eOk) << "cut at " << cut;
    }
}
} // namespace
