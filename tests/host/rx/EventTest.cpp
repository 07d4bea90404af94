// The host's event object: notification order, reactors removed or added while notified, editor events.
#include "rx/AcEditor.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace
{
// Writes "name:event" lines into a log that several recorders share, so the order of the entries
// is the order in which the reactors were told. The log is held by reference and has to outlive
// the recorder.
class Recorder : public AcEditorReactor
{
public:
    Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void databaseConstructed(AcDbDatabase*) override { Note("constructed"); }
    void databaseToBeDestroyed(AcDbDatabase*) override
    {
        // Noted before the removal, so the log shows this reactor was reached even when it then
        // takes another one out of the list.
        Note("destroyed");
        if (m_removeOther != nullptr)
            acrxEvent->removeReactor(m_removeOther);
    }
    void dwgFileOpened(AcDbDatabase*, ACHAR* fileName) override { Note("opened " + Narrow(fileName)); }
    void initialDwgFileOpenComplete(AcDbDatabase*) override { Note("initial"); }
    void beginDwgOpen(const ACHAR* fileName) override { Note("beginOpen " + Narrow(fileName)); }
    void endDwgOpen(const ACHAR*, AcDbDatabase*) override { Note("endOpen"); }
    void beginSave(AcDbDatabase*, const ACHAR*) override { Note("beginSave"); }
    void saveComplete(AcDbDatabase*, const ACHAR*) override { Note("saveComplete"); }

    AcRxEventReactor* m_removeOther = nullptr;

private:
    // Copies each wide character into one char, which keeps ASCII names such as "a.dwgdb" intact
    // but not wider text. The name must be non-null and terminated, since its length comes from
    // wcslen.
    static std::string Narrow(const ACHAR* text) { return std::string(text, text + std::wcslen(text)); }
    void Note(const std::string& what) { m_log.push_back(m_name + ":" + what); }
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A plain event reactor hears the application-wide events but not the editor's.
class PlainRecorder : public AcRxEventReactor
{
public:
    explicit PlainRecorder(std::vector<std::string>& log) : m_log(log) {}
    void databaseConstructed(AcDbDatabase*) override { m_log.push_back("plain:constructed"); }
    std::vector<std::string>& m_log;
};

TEST(RxEvents, ReactorsHearInTheOrderTheyWereAdded)
{
    std::vector<std::string> log;
    Recorder first(log, "1"), second(log, "2");
    PlainRecorder plain(log);
    AcEditor* editor = acedEditor;
    editor->addReactor(&first);
    editor->addReactor(&plain);
    editor->addReactor(&second);
    editor->addReactor(&first); // ignored: already there
    // The recorders ignore the database pointer, so a made-up address is enough to pass along;
    // there is no object behind it.
    auto* db = reinterpret_cast<AcDbDatabase*>(0x1000);

    // Opening a drawing as the editor does.
    editor->fireBeginDwgOpen(L"a.dwgdb");
    editor->fireDatabaseConstructed(db);
    editor->fireDwgFileOpened(db, L"a.dwgdb");
    editor->fireInitialDwgFileOpenComplete(db);
    editor->fireEndDwgOpen(L"a.dwgdb", db);
    // Five events to two recorders give ten entries, and the plain reactor adds one, between "1"
    // and "2" where it was added. Had the second adding of "first" counted, its lines would appear
    // twice.
    EXPECT_EQ(log, (std::vector<std::string>{"1:beginOpen a.dwgdb", "2:beginOpen a.dwgdb", "1:constructed",
                                             "plain:constructed", "2:constructed", "1:opened a.dwgdb",
                                             "2:opened a.dwgdb", "1:initial", "2:initial", "1:endOpen",
                                             "2:endOpen"}));

    // A reactor removed by an earlier one during a notification hears nothing more of it.
    log.clear();
    // "first" stands ahead of "second", so the removal happens while the notification is still on
    // its way to "second".
    first.m_removeOther = &second;
    editor->fireDatabaseToBeDestroyed(db);
    EXPECT_EQ(log, (std::vector<std::string>{"1:destroyed"}));
    EXPECT_FALSE(editor->hasReactor(&second));

    // "second" was already removed during the notification. The other two are local objects, so
    // they are taken off the editor before the test ends.
    editor->removeReactor(&first);
    editor->removeReactor(&plain);
    log.clear();
    editor->fireBeginSave(db, L"a.dwgdb");
    EXPECT_TRUE(log.empty());
}
} // namespace
