// The host session's drawing events, in the platform's order: opening (also a failed one), saving (also a
// failed one, which is aborted) and closing one drawing among several.
#include "HostSession.h"
#include "db/AcDbDatabase.h"
#include "rx/AcEditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Records every application-wide and editor event with the database it names (its index among those seen).
class EventRecorder : public AcEditorReactor
{
public:
    EventRecorder() { acedEditor->addReactor(this); }
    ~EventRecorder() override { acedEditor->removeReactor(this); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void dwgFileOpened(AcDbDatabase* db, ACHAR*) override { Add("dwgFileOpened", db); }
    void initialDwgFileOpenComplete(AcDbDatabase* db) override { Add("initialDwgFileOpenComplete", db); }
    void databaseConstructed(AcDbDatabase* db) override { Add("databaseConstructed", db); }
    void databaseToBeDestroyed(AcDbDatabase* db) override { Add("databaseToBeDestroyed", db); }
    void beginSave(AcDbDatabase* db, const ACHAR*) override { Add("beginSave", db); }
    void saveComplete(AcDbDatabase* db, const ACHAR*) override { Add("saveComplete", db); }
    void abortSave(AcDbDatabase* db) override { Add("abortSave", db); }
    void beginDwgOpen(const ACHAR*) override { Add("beginDwgOpen", nullptr); }
    void endDwgOpen(const ACHAR*, AcDbDatabase* db) override { Add("endDwgOpen", db); }
    void beginClose(AcDbDatabase* db) override { Add("beginClose", db); }

    // The events since the last call, each as "name" or "name db".
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(m_events);
        return taken;
    }
    // Whether the working drawing was db when the event of that index was heard.
    std::vector<const AcDbDatabase*> m_working;

private:
    void Add(const char* name, const AcDbDatabase* db)
    {
        m_events.push_back(db == nullptr ? name : std::string(name) + " db");
        m_working.push_back(acdbHostApplicationServices()->workingDatabase());
    }
    std::vector<std::string> m_events;
};

class HostSessionEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("session-events-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        AcDbDatabase made;
        ASSERT_EQ(made.saveAs((m_folder / "a.dwgdb").wstring().c_str()), Acad::eOk);
        ASSERT_EQ(made.saveAs((m_folder / "b.dwgdb").wstring().c_str()), Acad::eOk);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path m_folder;
};

using Events = std::vector<std::string>;

TEST_F(HostSessionEventsTest, OpenSaveAndCloseInThePlatformsOrder)
{
    std::ostringstream err;
    HostSession session(err);
    EventRecorder recorder;

    AcDbDatabase* a = session.OpenDrawing(m_folder / "a.dwgdb");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(recorder.Take(), (Events{"beginDwgOpen", "databaseConstructed db", "dwgFileOpened db",
                                       "initialDwgFileOpenComplete db", "endDwgOpen db"}));
    // The drawing is the working one while it is read and once its open completes.
    EXPECT_EQ(recorder.m_working[2], a);
    EXPECT_EQ(recorder.m_working[3], a);
    AcDbDatabase* b = session.OpenDrawing(m_folder / "b.dwgdb");
    ASSERT_NE(b, nullptr);
    recorder.Take();

    ASSERT_TRUE(session.SaveDrawing(a));
    EXPECT_EQ(recorder.Take(), (Events{"beginSave db", "saveComplete db"}));
    EXPECT_FALSE(session.SaveDrawing(b, m_folder / "no-such-folder" / "b.dwgdb"));
    EXPECT_EQ(recorder.Take(), (Events{"beginSave db", "abortSave db"}));
    EXPECT_FALSE(err.str().empty());

    recorder.m_working.clear();
    ASSERT_TRUE(session.CloseDrawing(b));
    EXPECT_EQ(recorder.Take(), (Events{"beginClose db", "databaseToBeDestroyed db"}));
    // By the time the closed drawing is destroyed, the other one is the working drawing.
    EXPECT_EQ(recorder.m_working[1], a);
    EXPECT_EQ(session.Drawings(), std::vector<AcDbDatabase*>{a});
    EXPECT_FALSE(session.CloseDrawing(b));
    EXPECT_FALSE(session.SaveDrawing(b));
    ASSERT_TRUE(session.CloseDrawing(a));
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
}

TEST_F(HostSessionEventsTest, AFailedOpenDestroysTheDrawingAndKeepsTheWorkingOne)
{
    std::ostringstream err;
    HostSession session(err);
    AcDbDatabase* a = session.OpenDrawing(m_folder / "a.dwgdb");
    ASSERT_NE(a, nullptr);
    EventRecorder recorder;
    EXPECT_EQ(session.OpenDrawing(m_folder / "missing.dwgdb"), nullptr);
    EXPECT_EQ(recorder.Take(),
              (Events{"beginDwgOpen", "databaseConstructed db", "databaseToBeDestroyed db"}));
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), a);
    session.CloseDrawing(a);
}
} // namespace
