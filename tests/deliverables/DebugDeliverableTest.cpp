// The release-21 (debug) deliverable warns, word for word, of the two kinds of piping records a drawing's
// settings may still count and this product no longer reads, and reads on.
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/HostSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
// The two hidden-line filters (default off) followed by the two dropped counts and the next text.
constexpr std::uint8_t kDroppedCounts[] = {AcDbBinaryFiler::kTagBool,
                                           0,
                                           AcDbBinaryFiler::kTagBool,
                                           0,
                                           AcDbBinaryFiler::kTagInt32,
                                           0,
                                           0,
                                           0,
                                           0,
                                           AcDbBinaryFiler::kTagInt32,
                                           0,
                                           0,
                                           0,
                                           0,
                                           AcDbBinaryFiler::kTagString};
// The pattern's first Int32 tag is at index 4, so its four value bytes run from 5 to 8. The second
// tag is at 9 and its value starts at 10.
constexpr std::size_t kFirstCount = 5; // offset of the first count's value in the pattern
constexpr std::size_t kSecondCount = 10;

// Writes a default settings object to bytes, patches the two zero counts in place and reads the
// bytes back into a second object, so no stored drawing is needed.
TEST(DebugDeliverable, WarnsOfPipingRecordsItNoLongerReads)
{
    const std::filesystem::path module =
        std::filesystem::path(DVX_MODULE_DIR) / "Dorvantix.Dize21.Draft.Enabler.dbx";
    cadhost::HostSinkRecorder sink;
    ASSERT_TRUE(acrxLoadModule(module.wstring().c_str(), false, false));
    {
        // The inner scope destroys both settings objects, the filers and the drawing before the
        // unload below, because the objects' code lives in the module.
        AcRxClass* settingsClass = acrxFindAcRxClass(L"TKVRDrawingSettings");
        ASSERT_NE(settingsClass, nullptr);
        AcDbDatabase drawing;
        std::unique_ptr<AcDbObject> written(AcDbObject::cast(settingsClass->create()));
        AcDbBinaryFiler writer(AcDb::kFileFiler, &drawing);
        ASSERT_EQ(written->dwgOutFields(&writer), Acad::eOk);
        std::vector<std::uint8_t> bytes = writer.takeBytes();

        const auto found =
            std::search(bytes.begin(), bytes.end(), std::begin(kDroppedCounts), std::end(kDroppedCounts));
        ASSERT_NE(found, bytes.end());
        // The pattern must occur exactly once, or the patch could land on unrelated fields.
        // Searching from found + 1 also catches an overlapping match.
        ASSERT_EQ(std::search(found + 1, bytes.end(), std::begin(kDroppedCounts), std::end(kDroppedCounts)),
                  bytes.end());
        // Overwriting one byte of each value makes the count nonzero and keeps the stream's length
        // and tags intact.
        found[kFirstCount] = 2;
        found[kSecondCount] = 3;

        std::unique_ptr<AcDbObject> read(AcDbObject::cast(settingsClass->create()));
        AcDbBinaryFiler reader(AcDb::kFileFiler, &drawing, bytes);
        EXPECT_EQ(read->dwgInFields(&reader), Acad::eOk);
        // The counts now claim records that the stream does not hold. Ending exactly at the end
        // shows that the reader consumed both counts and tried to read no records for them.
        EXPECT_TRUE(reader.atEnd());
    }
    const auto& boxes = sink.MessageBoxes();
    // One box for each kind, not for each record: counts of 2 and 3 still give two boxes. The
    // assertion also guards the indexing below.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              L"This drawing contains piping material details which are no longer supported by "
              L"this product.\nThis drawing will not open successfully and should be thrown away.");
    EXPECT_EQ(boxes[1].text,
              L"This drawing contains piping specification details which are no longer supported "
              L"by this product.\nThis drawing will not open successfully and should be thrown "
              L"away.");
    ASSERT_TRUE(acrxUnloadModule(module.wstring().c_str(), false));
}
} // namespace
