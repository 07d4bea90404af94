// The host's state for one run of cadhost: the user's registry loaded before the command and saved after
// it, the modules the command loads, and every module unloaded when the run ends (as the host does when it
// quits).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <vector>

class AcDbDatabase;

class HostSession
{
public:
    explicit HostSession(std::ostream& err);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Loads the user's registry (HostRegistry::DefaultFile; a missing file is an empty registry). False,
    // with the reason on err, when the file is there but cannot be used: it is then left as it is.
    bool Start();
    // Unloads every module and saves the registry. False, with the reason on err, when the save fails.
    bool Finish();

    // Loads a module through the dynamic linker (a relative path is taken from the current folder); a
    // failure is reported on err with the linker's reason.
    bool LoadModule(const std::filesystem::path& path);
    bool UnloadModule(const std::filesystem::path& path);

    // Opens a drawing as the editor does and makes it the working drawing; null, with the reason on err,
    // when it cannot be read. The session keeps it open until Finish closes it.
    //
    // Order, as on the platform: beginDwgOpen(file); the database is made (databaseConstructed) and
    // becomes the working drawing, so that objects reading themselves see the drawing they are read into
    // as the working one; it reads the file (dwgFileOpened); initialDwgFileOpenComplete; endDwgOpen.
    // Closing: beginClose, then the database is destroyed (databaseToBeDestroyed), while the modules
    // are still loaded.
    AcDbDatabase* OpenDrawing(const std::filesystem::path& path);

    // Saves an open drawing to path (empty: the file it was read from). The database tells the host's event
    // object beginSave, then saveComplete or, when the save fails, abortSave. False, with the reason on err,
    // for a drawing this session does not hold or a failed save.
    bool SaveDrawing(AcDbDatabase* database, const std::filesystem::path& path = {});
    // Closes one open drawing as the editor does: beginClose, then the database is destroyed
    // (databaseToBeDestroyed). The next open drawing becomes the working drawing when this one was it.
    // False for a drawing this session does not hold.
    bool CloseDrawing(AcDbDatabase* database);
    // The drawings open, in the order they were opened.
    std::vector<AcDbDatabase*> Drawings() const;

private:
    void CloseDrawings();
    void Close(std::unique_ptr<AcDbDatabase> database);

    std::ostream& m_err;
    bool m_started = false;
    bool m_finished = false;
    bool m_saveRegistry = false;
    std::vector<std::unique_ptr<AcDbDatabase>> m_drawings;
};

// The deliverable cadhost works with unless told otherwise: the newest release's, in the library folder
// next to the program's folder (bin/../lib).
std::filesystem::path DefaultModulePath();
