// One run of cadhost: the user's registry, module loading with reported failures, and the unloading at
// the end.
#include "HostSession.h"

#include "CommandMessages.h"

#include "db/AcDbDatabase.h"
#include "rx/AcEditor.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/HostRegistry.h"
#include "rx/TextConversion.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <system_error>

namespace
{
// Used both under the lib folder and, when the program's own path cannot be read, as a bare
// relative name, which LoadModule then resolves against the current folder.
constexpr const char* kNewestDeliverable = "Dorvantix.Acad24.3.Draft.Enabler.dbx";

// Gives the linker, the editor's events and the database one absolute form of a path. If the
// current folder cannot be determined, the path is passed on as it was given.
std::wstring AbsoluteWide(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return Utf8ToWide((error ? path : full).string());
}
} // namespace

HostSession::HostSession(std::ostream& err) : m_err(err) {}

// Finishes a run that left early without calling Finish, so drawings are still closed before their
// modules go. A session never started is left alone, and m_finished prevents a second unload and
// save.
HostSession::~HostSession()
{
    if (m_started && !m_finished)
        Finish();
}

bool HostSession::Start()
{
    // Set before anything can fail, so the destructor also cleans up after a failed Start.
    // m_saveRegistry is still false then, and the unreadable file is not overwritten.
    m_started = true;
    const std::filesystem::path file = cadhost::HostRegistry::DefaultFile();
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
    {
        // With no file yet, Finish creates one. With no default path at all, there is nowhere to
        // save and Finish skips it.
        m_saveRegistry = !file.empty();
        return true;
    }
    std::string reason;
    if (!cadhost::HostRegistry::Load(file, &reason))
    {
        m_err << "cadhost: cannot read the registry " << reason << "\n";
        return false;
    }
    m_saveRegistry = true;
    return true;
}

bool HostSession::Finish()
{
    m_finished = true;
    // Drawings close first because modules may still react to the close events. The registry is
    // saved last, so that changes made during closing and unloading reach the file.
    CloseDrawings();
    if (AcRxDynamicLinker* linker = acrxDynamicLinker)
        linker->unloadAll();
    if (!m_saveRegistry)
        return true;
    std::string reason;
    if (cadhost::HostRegistry::Save(cadhost::HostRegistry::DefaultFile(), &reason))
        return true;
    m_err << "cadhost: cannot save the registry: " << reason << "\n";
    return false;
}

bool HostSession::LoadModule(const std::filesystem::path& path)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    if (linker != nullptr && linker->loadModule(AbsoluteWide(path).c_str(), false))
        return true;
    m_err << "cadhost: " << (linker ? WideToUtf8(linker->lastError()) : "the host has no dynamic linker")
          << "\n";
    return false;
}

bool HostSession::UnloadModule(const std::filesystem::path& path)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    if (linker != nullptr && linker->unloadModule(AbsoluteWide(path).c_str()))
        return true;
    m_err << "cadhost: " << (linker ? WideToUtf8(linker->lastError()) : "the host has no dynamic linker")
          << "\n";
    return false;
}

AcDbDatabase* HostSession::OpenDrawing(const std::filesystem::path& path)
{
    const std::wstring file = AbsoluteWide(path);
    AcEditor* editor = acedEditor;
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    if (editor != nullptr)
        editor->fireBeginDwgOpen(file.c_str());
    auto db = std::make_unique<AcDbDatabase>(/*buildDefaultDrawing*/ false);
    // Remembered for the failure path only; after a successful open the new drawing stays the
    // working one.
    AcDbDatabase* previous = services->workingDatabase();
    services->setWorkingDatabase(db.get());
    const Acad::ErrorStatus es = db->readDwgFile(file.c_str());
    if (es != Acad::eOk)
    {
        // The local db is destroyed on return, so the working pointer must leave it first. It was
        // never added to m_drawings and gets no beginClose.
        services->setWorkingDatabase(previous);
        m_err << "cadhost: cannot open the drawing " << path.string() << ": " << StatusInWords(es) << "\n";
        return nullptr;
    }
    if (editor != nullptr)
    {
        editor->fireInitialDwgFileOpenComplete(db.get());
        editor->fireEndDwgOpen(file.c_str(), db.get());
    }
    m_drawings.push_back(std::move(db));
    // The pointer stays valid when m_drawings grows, since the vector moves only the owning
    // pointers, not the databases.
    return m_drawings.back().get();
}

bool HostSession::SaveDrawing(AcDbDatabase* database, const std::filesystem::path& path)
{
    // The pointer is only compared, not dereferenced, until it is found in the list, so one
    // already closed is refused.
    const auto held =
        std::find_if(m_drawings.begin(), m_drawings.end(),
                     [database](const std::unique_ptr<AcDbDatabase>& db) { return db.get() == database; });
    if (database == nullptr || held == m_drawings.end())
    {
        m_err << "cadhost: the drawing to save is not open\n";
        return false;
    }
    const std::wstring file = path.empty() ? std::wstring(database->originalFileName()) : AbsoluteWide(path);
    const Acad::ErrorStatus es = database->saveAs(file.c_str());
    if (es == Acad::eOk)
        return true;
    m_err << "cadhost: cannot save the drawing " << WideToUtf8(file) << ": " << StatusInWords(es) << "\n";
    return false;
}

bool HostSession::CloseDrawing(AcDbDatabase* database)
{
    const auto held =
        std::find_if(m_drawings.begin(), m_drawings.end(),
                     [database](const std::unique_ptr<AcDbDatabase>& db) { return db.get() == database; });
    if (database == nullptr || held == m_drawings.end())
        return false;
    // Taken out of the list before Close, which picks the new working drawing from what remains.
    // With A, B and C open and C working, closing C makes B working; closing A leaves C.
    std::unique_ptr<AcDbDatabase> db = std::move(*held);
    m_drawings.erase(held);
    Close(std::move(db));
    return true;
}

std::vector<AcDbDatabase*> HostSession::Drawings() const
{
    // The pointers do not own the databases, and each one dangles once its drawing is closed.
    std::vector<AcDbDatabase*> drawings;
    for (const std::unique_ptr<AcDbDatabase>& db : m_drawings)
        drawings.push_back(db.get());
    return drawings;
}

void HostSession::CloseDrawings()
{
    // Newest first: with A and B open and B working, B closes and A becomes working, then A closes
    // and the working drawing is null.
    while (!m_drawings.empty())
    {
        std::unique_ptr<AcDbDatabase> db = std::move(m_drawings.back());
        m_drawings.pop_back();
        Close(std::move(db));
    }
}

// The working drawing moves to the last drawing still open before the closed one is destroyed, so that
// nothing told of its destruction takes it for the working drawing.
void HostSession::Close(std::unique_ptr<AcDbDatabase> database)
{
    // Sent while the database is intact and, if it was the working drawing, still set as such.
    if (AcEditor* editor = acedEditor)
        editor->fireBeginClose(database.get());
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    if (services->workingDatabase() == database.get())
        services->setWorkingDatabase(m_drawings.empty() ? nullptr : m_drawings.back().get());
    database.reset();
}

std::filesystem::path DefaultModulePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return kNewestDeliverable;
    // Two parent steps drop the program name and its folder: /opt/cad/bin/cadhost leads to
    // /opt/cad/lib. Whether the module exists there is not checked.
    return (program.parent_path().parent_path() / "lib" / kNewestDeliverable).lexically_normal();
}
