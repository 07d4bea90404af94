// Loading the newest deliverable, using per-drawing data through the host's events (a save, a drawing read
// with its settings, an entity appended) and unloading it, twice in one process: the module's reactors leave
// with it, so the host neither withdraws anything for it nor calls into it again for a drawing that outlives
// it. (A drawing that holds the module's own objects is closed before the module goes, as the host does.)
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxEvent.h"
#include "support/BlockAppend.h"
#include "support/ProductSettings.h"
#include "win/HostSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
std::wstring NewestDeliverable()
{
    return (std::filesystem::path(DVX_MODULE_DIR) / "Dorvantix.Acad24.3.Draft.Enabler.dbx").wstring();
}

// Gives the drawing an empty settings object made through the module's registered class.
void AddSettingsObject(AcDbDatabase& database)
{
    AcRxClass* settingsClass = acrxFindAcRxClass(L"TKVRDrawingSettings");
    ASSERT_NE(settingsClass, nullptr);
    AddProductSettings(database, AcDbObject::cast(settingsClass->create()));
}

void AddLine(AcDbDatabase& database)
{
    EXPECT_FALSE(AppendToBlock(database, ACDB_MODEL_SPACE,
                               new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1.0, 0.0, 0.0)))
                     .isNull());
}

TEST(DocDataReload, ReactorsLeaveWithTheModule)
{
    const std::wstring module = NewestDeliverable();
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path file = folder / "docdata-reload.dwgdb";
    const std::filesystem::path plainFile = folder / "docdata-reload-plain.dwgdb";
    cadhost::HostSinkRecorder sink;
    AcRxEvent* events = acrxEvent;
    ASSERT_NE(events, nullptr);
    const std::size_t reactorsBefore = events->reactors().size();

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(acrxLoadModule(module.c_str(), false, false));
        // The per-drawing registry and the global event reactor.
        EXPECT_EQ(events->reactors().size(), reactorsBefore + 2);

        auto made = std::make_unique<AcDbDatabase>();
        AddSettingsObject(*made);
        ASSERT_EQ(made->saveAs(file.wstring().c_str()), Acad::eOk); // beginSave writes the working copy
        made.reset();

        // Reading the settings makes the drawing's graph and database reactor.
        auto read = std::make_unique<AcDbDatabase>(false);
        acdbHostApplicationServices()->setWorkingDatabase(read.get());
        ASSERT_EQ(read->readDwgFile(file.wstring().c_str()), Acad::eOk);
        events->fireInitialDwgFileOpenComplete(read.get());
        AddLine(*read);
        ASSERT_EQ(read->saveAs(file.wstring().c_str()), Acad::eOk);
        read.reset();

        // A plain drawing the module has seen saved outlives it.
        auto plain = std::make_unique<AcDbDatabase>();
        AddLine(*plain);
        ASSERT_EQ(plain->saveAs(plainFile.wstring().c_str()), Acad::eOk);

        ASSERT_TRUE(acrxUnloadModule(module.c_str(), false));
        EXPECT_EQ(events->reactors().size(), reactorsBefore);
        AddLine(*plain);
        ASSERT_EQ(plain->saveAs(plainFile.wstring().c_str()), Acad::eOk);
        plain.reset();
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(warnings.find("left"), std::string::npos) << warnings;
        EXPECT_EQ(warnings.find("stays mapped"), std::string::npos) << warnings;
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(plainFile, ignored);
}
} // namespace
