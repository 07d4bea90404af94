// Drawing files: saving a database into a new SQLite file renamed over the target when complete, and
// reading one back through the class dictionary, with proxies for what cannot be read.
#include "db/DrawingFile.h"

#include "db/AcDbAnnotationScale.h"
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbProxy.h"
#include "db/AcDbStub.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbProxyGraphics.h"
#include "db/DbText.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiDrawableOverrule.h"
#include "gi/GiProxyGraphics.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/TextConversion.h"
#include "rx/AcRxEvent.h"

#include <dlfcn.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <unistd.h>

namespace
{
// Keys of the header table.
constexpr const char* kKeyFormat = "format_version";
constexpr const char* kKeyRelease = "host_release";
constexpr const char* kKeyHandseed = "handle_seed";
constexpr const char* kKeyBlockTable = "block_table";
constexpr const char* kKeyLayerTable = "layer_table";
constexpr const char* kKeyLinetypeTable = "linetype_table"; // drawings written before it have none
constexpr const char* kKeyNamedObjects = "named_objects";
constexpr const char* kKeyModelSpace = "model_space";
constexpr const char* kKeyPaperSpace = "paper_space";
constexpr const char* kKeyClayer = "clayer";
constexpr const char* kKeyCannoscale = "cannoscale";
constexpr const char* kKeyTilemode = "tilemode";
constexpr const char* kKeyDimlfac = "dimlfac"; // a real; drawings written before it have none
// The build of the code that drew the proxy graphics kept for use again (drawings written before have
// none, and their graphics are drawn again at the next save).
constexpr const char* kKeyGraphicsMaker = "graphics_maker";

constexpr const char* kSchema =
    "CREATE TABLE header(key TEXT PRIMARY KEY, value);"
    "CREATE TABLE classes(id INTEGER PRIMARY KEY, name TEXT NOT NULL, dxf_name TEXT,"
    " app_name TEXT, proxy_flags INTEGER, is_entity INTEGER);"
    "CREATE TABLE objects(handle INTEGER PRIMARY KEY, class INTEGER NOT NULL,"
    " owner INTEGER NOT NULL, data BLOB NOT NULL);"
    "CREATE TABLE proxy_graphics(handle INTEGER PRIMARY KEY, data BLOB NOT NULL, digest INTEGER,"
    " dependencies BLOB);";

struct DbCloser
{
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer
{
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

StmtPtr Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return nullptr;
    return StmtPtr(stmt);
}

std::wstring ColumnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text != nullptr ? Utf8ToWide(text) : std::wstring();
}

// The class description a saved object is filed under.
struct ClassRow
{
    std::wstring name;
    std::wstring dxfName;
    std::wstring appName;
    int proxyFlags = 0;
    bool isEntity = false;
};

ClassRow DescribeClass(const AcDbObject* obj)
{
    if (const auto* proxy = AcDbProxyObject::cast(obj))
        return {proxy->originalClassName(), proxy->originalDxfName(), proxy->applicationDescription(),
                proxy->proxyFlags(), false};
    if (const auto* proxy = AcDbProxyEntity::cast(obj))
        return {proxy->originalClassName(), proxy->originalDxfName(), proxy->applicationDescription(),
                proxy->proxyFlags(), true};
    const AcRxClass* cls = obj->isA();
    return {cls->name(), cls->dxfName(), cls->appName(), cls->proxyFlags(), AcDbEntity::cast(obj) != nullptr};
}

const AcDbProxyData* KeptData(const AcDbObject* obj)
{
    if (const auto* proxy = AcDbProxyObject::cast(obj))
        return &proxy->proxyData();
    if (const auto* proxy = AcDbProxyEntity::cast(obj))
        return &proxy->proxyData();
    return nullptr;
}

// What saving an object needs of its class, the same for every object of it: whether its objects are
// proxies (their row is their original class's, their bytes the kept ones), and whether it is an entity
// class of an application (registered with an application name), whose objects save proxy graphics;
// entities of the host's own classes need none: every host shows them itself. classId is the class's row
// (not for proxies).
struct SavedClass
{
    bool proxy = false;
    bool proxyEntity = false;
    bool drawsProxyGraphics = false;
    sqlite3_int64 classId = 0;
};

SavedClass SavedClassOf(const AcDbObject* obj)
{
    SavedClass saved;
    saved.proxyEntity = AcDbProxyEntity::cast(obj) != nullptr;
    saved.proxy = saved.proxyEntity || AcDbProxyObject::cast(obj) != nullptr;
    saved.drawsProxyGraphics =
        !saved.proxy && AcDbEntity::cast(obj) != nullptr && obj->isA()->appName()[0] != 0;
    return saved;
}

// The bytes an object is saved with: a proxy's kept bytes, else its fields through the filer (restarted).
// The object is open (for notify).
Acad::ErrorStatus FiledBytesOf(const AcDbObject* obj, AcDbBinaryFiler& filer,
                               const std::vector<std::uint8_t>*& bytes)
{
    if (const AcDbProxyData* kept = KeptData(obj))
    {
        bytes = &kept->bytes;
        return Acad::eOk;
    }
    filer.restart();
    const Acad::ErrorStatus es = obj->dwgOut(&filer);
    bytes = &filer.bytes();
    return es;
}

// The build of what draws proxy graphics in this process: the host library, the program and every module
// loaded, each named with its size and time of change, so that graphics kept in a file are used again only
// by the same code.
std::string GraphicsMaker()
{
    std::vector<std::string> files;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&GraphicsMaker), &info) != 0 && info.dli_fname != nullptr)
        files.emplace_back(info.dli_fname);
    std::error_code error;
    files.push_back(std::filesystem::read_symlink("/proc/self/exe", error).string());
    if (AcRxDynamicLinker* linker = acrxDynamicLinker)
        for (const std::wstring& module : linker->loadedModules())
            files.push_back(WideToUtf8(module));
    std::string maker;
    for (const std::string& file : files)
    {
        // Appended piece by piece: the optimiser takes a concatenation of temporaries for an overlapping
        // copy.
        maker.append(file);
        const auto size = std::filesystem::file_size(file, error);
        if (!error)
            maker.append(1, ' ').append(std::to_string(size));
        const auto changed = std::filesystem::last_write_time(file, error);
        if (!error)
            maker.append(1, ' ').append(std::to_string(changed.time_since_epoch().count()));
        maker.append(1, '\n');
    }
    return maker;
}

// The proxy graphics of the custom entities of one save: those kept from the last save or read when they
// may be used again, else drawn anew and kept when they may be used again at a later save (the rules are in
// db/DbProxyGraphics.h).
class GraphicsKeeper
{
public:
    explicit GraphicsKeeper(AcDbDatabase& database)
        : m_database(database), m_filer(AcDb::kFileFiler, &database)
    {
    }

    // The graphics of the entity (open for notify) saved with the given bytes; kept tells whether they are
    // kept, and so written with their digest and dependencies.
    const DbProxyGraphicsEntry& GraphicsOf(AcDbStub* stub, AcDbEntity* entity,
                                           const std::vector<std::uint8_t>& filed, bool& kept)
    {
        const std::uint64_t digest = DbDigest(filed);
        const bool overruled = AcGiDrawableOverrule::firstFor(entity) != nullptr;
        DbProxyGraphicsEntry* entry = stub->m_proxyGraphics.get();
        if (entry != nullptr && !overruled && MayUse(*entry, stub, digest) &&
            (GiDrawableAttributes(entity) & AcGiDrawable::kDrawableRegenDraw) == 0)
        {
            kept = true;
            return *entry;
        }
        kept = Draw(stub, entity, m_drawn) && !overruled;
        if (!kept)
        {
            stub->m_proxyGraphics.reset();
            return m_drawn;
        }
        m_drawn.digest = digest;
        m_drawn.changes = stub->m_changes;
        stub->m_proxyGraphics = std::make_unique<DbProxyGraphicsEntry>(std::move(m_drawn));
        m_drawn = DbProxyGraphicsEntry();
        return *stub->m_proxyGraphics;
    }

    // How many entities were drawn.
    std::size_t Drawn() const { return m_drawnCount; }

private:
    bool MayUse(const DbProxyGraphicsEntry& entry, const AcDbStub* stub, std::uint64_t digest) const
    {
        if (entry.digest != digest || entry.changes != stub->m_changes)
            return false;
        for (const DbProxyGraphicsEntry::Dependency& dependency : entry.dependencies)
            if (dependency.stub->m_database != &m_database || dependency.stub->m_object == nullptr ||
                dependency.stub->m_changes != dependency.changes)
                return false;
        return true;
    }

    // Draws the entity into entry, its dependencies with it; false when what it drew may not be used
    // again.
    bool Draw(AcDbStub* stub, AcDbEntity* entity, DbProxyGraphicsEntry& entry)
    {
        ++m_drawnCount;
        entry = DbProxyGraphicsEntry();
        const std::uint32_t before = stub->m_changes;
        Adesk::UInt32 attributes = 0;
        std::vector<std::pair<AcDbStub*, std::uint32_t>> opened;
        {
            const DbOpenWatch watch;
            GiSaveProxyGraphics(entity, entry.graphics, &m_database, &attributes);
            opened = watch.Opened();
        }
        bool usable = (attributes & AcGiDrawable::kDrawableRegenDraw) == 0 && stub->m_changes == before;
        for (const auto& [other, changes] : opened)
        {
            if (other == stub || !usable)
                continue;
            // An object of another drawing, or one that changed while the entity drew, cannot vouch for
            // what was drawn.
            AcDbObject* object = other->m_object;
            usable = other->m_database == &m_database && object != nullptr && other->m_changes == changes;
            if (!usable)
                break;
            const std::vector<std::uint8_t>* bytes = nullptr;
            object->openBy(AcDb::kForNotify);
            usable = FiledBytesOf(object, m_filer, bytes) == Acad::eOk;
            object->close();
            entry.dependencies.push_back({other, changes, usable ? DbDigest(*bytes) : 0});
        }
        return usable;
    }

    AcDbDatabase& m_database;
    AcDbBinaryFiler m_filer;
    DbProxyGraphicsEntry m_drawn;
    std::size_t m_drawnCount = 0;
};

sqlite3_int64 AsColumn(AcDbHandle handle)
{
    return static_cast<sqlite3_int64>(handle.value());
}
AcDbHandle FromColumn(sqlite3_int64 value)
{
    return AcDbHandle(static_cast<Adesk::UInt64>(value));
}
} // namespace

// --- saving -----------------------------------------------------------------------------------------------

std::size_t DrawingFile::s_drawnAtLastSave = 0;

Acad::ErrorStatus DrawingFile::Save(AcDbDatabase& database, const std::string& path)
{
    namespace fs = std::filesystem;
    const std::string tempPath = path + ".saving-" + std::to_string(::getpid());
    std::error_code ignored;
    fs::remove(tempPath, ignored);

    Acad::ErrorStatus es = Acad::eOk;
    {
        sqlite3* raw = nullptr;
        // The connection never leaves this call's thread: no locking around each call.
        if (sqlite3_open_v2(tempPath.c_str(), &raw,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
        {
            sqlite3_close(raw);
            return Acad::eFileAccessErr;
        }
        DbPtr db(raw);
        // Large pages: a part's proxy graphics (kilobytes each) fit in a page, and a drawing's megabytes go
        // out in far fewer writes.
        if (sqlite3_exec(db.get(), "PRAGMA page_size=65536; PRAGMA journal_mode=OFF; BEGIN;", nullptr,
                         nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db.get(), kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
            es = Acad::eFileAccessErr;

        StmtPtr header = Prepare(db.get(), "INSERT INTO header(key, value) VALUES(?, ?)");
        StmtPtr classInsert = Prepare(db.get(), "INSERT INTO classes VALUES(?, ?, ?, ?, ?, ?)");
        StmtPtr objectInsert = Prepare(db.get(), "INSERT INTO objects VALUES(?, ?, ?, ?)");
        StmtPtr graphicsInsert = Prepare(db.get(), "INSERT INTO proxy_graphics VALUES(?, ?, ?, ?)");
        if (!header || !classInsert || !objectInsert || !graphicsInsert)
            es = Acad::eFileAccessErr;

        auto putHeader = [&](const char* key, sqlite3_int64 value, const std::string* text)
        {
            if (es != Acad::eOk)
                return;
            sqlite3_reset(header.get());
            sqlite3_bind_text(header.get(), 1, key, -1, SQLITE_TRANSIENT);
            if (text != nullptr)
                sqlite3_bind_text(header.get(), 2, text->c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(header.get(), 2, value);
            if (sqlite3_step(header.get()) != SQLITE_DONE)
                es = Acad::eFileAccessErr;
        };
        const std::string release = WideToUtf8(acdbHostApplicationServices()->releaseText());
        putHeader(kKeyFormat, kFormatVersion, nullptr);
        putHeader(kKeyRelease, 0, &release);
        std::unique_ptr<AcDbAnnotationScale> scale(database.cannoscale());
        AcString scaleName;
        if (scale != nullptr)
            scale->getName(scaleName);
        const std::string cannoscale = WideToUtf8(scaleName.str());
        putHeader(kKeyCannoscale, 0, &cannoscale);
        putHeader(kKeyTilemode, database.m_tilemode ? 1 : 0, nullptr);
        if (es == Acad::eOk)
        {
            sqlite3_reset(header.get());
            sqlite3_bind_text(header.get(), 1, kKeyDimlfac, -1, SQLITE_STATIC);
            sqlite3_bind_double(header.get(), 2, database.m_dimlfac);
            if (sqlite3_step(header.get()) != SQLITE_DONE)
                es = Acad::eFileAccessErr;
        }
        putHeader(kKeyHandseed, AsColumn(database.handseed()), nullptr);
        putHeader(kKeyBlockTable, AsColumn(database.m_blockTableId.handle()), nullptr);
        putHeader(kKeyLayerTable, AsColumn(database.m_layerTableId.handle()), nullptr);
        putHeader(kKeyLinetypeTable, AsColumn(database.m_linetypeTableId.handle()), nullptr);
        putHeader(kKeyNamedObjects, AsColumn(database.m_namedObjectsDictionaryId.handle()), nullptr);
        putHeader(kKeyModelSpace, AsColumn(database.m_modelSpaceId.handle()), nullptr);
        putHeader(kKeyPaperSpace, AsColumn(database.m_paperSpaceId.handle()), nullptr);
        putHeader(kKeyClayer, AsColumn(database.m_clayer.handle()), nullptr);
        const std::string maker = GraphicsMaker();
        putHeader(kKeyGraphicsMaker, 0, &maker);

        // Class rows by name. What saving an object needs of its class (its row, whether it is a proxy
        // or an entity that draws proxy graphics) is worked out once per class: objects come in runs of
        // one class, so the last class is kept at hand.
        std::map<std::wstring, sqlite3_int64> classIds;
        auto classRowOf = [&](const ClassRow& row) -> sqlite3_int64
        {
            auto found = classIds.find(row.name);
            if (found != classIds.end())
                return found->second;
            const auto classId = static_cast<sqlite3_int64>(classIds.size() + 1);
            const std::string name = WideToUtf8(row.name);
            const std::string dxf = WideToUtf8(row.dxfName);
            const std::string app = WideToUtf8(row.appName);
            sqlite3_reset(classInsert.get());
            sqlite3_bind_int64(classInsert.get(), 1, classId);
            sqlite3_bind_text(classInsert.get(), 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(classInsert.get(), 3, dxf.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(classInsert.get(), 4, app.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(classInsert.get(), 5, row.proxyFlags);
            sqlite3_bind_int(classInsert.get(), 6, row.isEntity ? 1 : 0);
            if (sqlite3_step(classInsert.get()) != SQLITE_DONE)
                return 0;
            classIds.emplace(row.name, classId);
            return classId;
        };
        std::unordered_map<const AcRxClass*, SavedClass> savedClasses;
        const AcRxClass* lastClass = nullptr;
        const SavedClass* lastSaved = nullptr;
        auto savedClassOf = [&](const AcDbObject* obj) -> const SavedClass*
        {
            const AcRxClass* cls = obj->isA();
            if (cls == lastClass)
                return lastSaved;
            auto found = savedClasses.find(cls);
            if (found == savedClasses.end())
            {
                SavedClass saved = SavedClassOf(obj);
                if (!saved.proxy)
                    saved.classId = classRowOf(DescribeClass(obj));
                if (!saved.proxy && saved.classId == 0)
                    return nullptr;
                found = savedClasses.emplace(cls, saved).first;
            }
            lastClass = cls;
            lastSaved = &found->second;
            return lastSaved;
        };

        // One filer writes every object in turn; the keeper has each custom entity's proxy graphics.
        AcDbBinaryFiler filer(AcDb::kFileFiler, &database);
        GraphicsKeeper keeper(database);
        const std::vector<std::uint8_t> noGraphics;
        // The objects there when the save starts, in handle order (by index: an object that draws its
        // proxy graphics may add objects, which are not saved).
        database.sortStubs();
        const std::size_t stubCount = database.m_stubs.size();
        for (std::size_t i = 0; i < stubCount; ++i)
        {
            if (es != Acad::eOk)
                break;
            AcDbStub* stub = database.m_stubs[i];
            AcDbObject* obj = stub->m_object;
            const AcDbObjectId id(stub);
            if (obj == nullptr || id.isErased())
            {
                stub->m_proxyGraphics.reset();
                continue; // erased objects are not saved
            }
            const SavedClass* saved = savedClassOf(obj);
            const sqlite3_int64 classId =
                saved == nullptr ? 0 : (saved->proxy ? classRowOf(DescribeClass(obj)) : saved->classId);
            if (classId == 0)
            {
                es = Acad::eFileAccessErr;
                break;
            }
            const std::vector<std::uint8_t>* bytes = nullptr;
            const std::vector<std::uint8_t>* graphics = &noGraphics;
            const DbProxyGraphicsEntry* kept = nullptr;
            // Opened for notify: readable without running the class's open and close hooks.
            obj->openBy(AcDb::kForNotify);
            es = FiledBytesOf(obj, filer, bytes);
            if (es == Acad::eOk && saved->proxyEntity)
                graphics = &static_cast<const AcDbProxyEntity*>(obj)->proxyData().graphics;
            else if (es == Acad::eOk && saved->drawsProxyGraphics && !obj->isAProxy())
            {
                bool keptEntry = false;
                const DbProxyGraphicsEntry& entry =
                    keeper.GraphicsOf(stub, static_cast<AcDbEntity*>(obj), *bytes, keptEntry);
                graphics = &entry.graphics;
                kept = keptEntry ? &entry : nullptr;
            }
            obj->closeNotifyOpen();
            if (es != Acad::eOk)
                break;
            sqlite3_reset(objectInsert.get());
            sqlite3_bind_int64(objectInsert.get(), 1, AsColumn(stub->m_handle));
            sqlite3_bind_int64(objectInsert.get(), 2, classId);
            sqlite3_bind_int64(objectInsert.get(), 3, AsColumn(obj->ownerId().handle()));
            // The bytes stay as they are until the row is written; the binding is cleared right after.
            sqlite3_bind_blob64(objectInsert.get(), 4,
                                bytes->empty() ? "" : static_cast<const void*>(bytes->data()), bytes->size(),
                                SQLITE_STATIC);
            if (sqlite3_step(objectInsert.get()) != SQLITE_DONE)
                es = Acad::eFileAccessErr;
            sqlite3_clear_bindings(objectInsert.get());
            if (es != Acad::eOk || graphics->empty())
                continue;
            // Graphics that may be used again go with their digest and dependencies; the others with none.
            std::vector<std::uint8_t> dependencies;
            sqlite3_reset(graphicsInsert.get());
            sqlite3_bind_int64(graphicsInsert.get(), 1, AsColumn(stub->m_handle));
            sqlite3_bind_blob64(graphicsInsert.get(), 2, graphics->data(), graphics->size(), SQLITE_STATIC);
            if (kept != nullptr)
            {
                std::vector<std::pair<AcDbHandle, std::uint64_t>> list;
                for (const DbProxyGraphicsEntry::Dependency& dependency : kept->dependencies)
                    list.emplace_back(dependency.stub->m_handle, dependency.digest);
                dependencies = DbEncodeDependencies(list);
                sqlite3_bind_int64(graphicsInsert.get(), 3, static_cast<sqlite3_int64>(kept->digest));
                sqlite3_bind_blob64(graphicsInsert.get(), 4,
                                    dependencies.empty() ? "" : static_cast<const void*>(dependencies.data()),
                                    dependencies.size(), SQLITE_STATIC);
            }
            if (sqlite3_step(graphicsInsert.get()) != SQLITE_DONE)
                es = Acad::eFileAccessErr;
            sqlite3_clear_bindings(graphicsInsert.get());
        }
        s_drawnAtLastSave = keeper.Drawn();
        header.reset();
        classInsert.reset();
        objectInsert.reset();
        graphicsInsert.reset();
        if (es == Acad::eOk && sqlite3_exec(db.get(), "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
            es = Acad::eFileAccessErr;
        if (sqlite3_close(db.release()) != SQLITE_OK)
            es = Acad::eFileAccessErr;
    }
    if (es != Acad::eOk)
    {
        fs::remove(tempPath, ignored);
        return es;
    }
    std::error_code renameError;
    fs::rename(tempPath, path, renameError);
    if (renameError)
    {
        fs::remove(tempPath, ignored);
        return Acad::eFileAccessErr;
    }
    return Acad::eOk;
}

// --- reading ----------------------------------------------------------------------------------------------

namespace
{
// A saved class and, when its objects can be read, the registered class that makes them: loaded, with a
// pseudo-constructor, a database object but not a proxy, and agreeing on being an entity. Looked up once
// per class of the file, not per object.
struct FileClass
{
    ClassRow row;
    AcRxClass* maker = nullptr;
};

AcRxClass* MakerOf(const ClassRow& row)
{
    AcRxClass* cls = acrxFindAcRxClass(row.name.c_str());
    if (cls == nullptr || cls->constructor() == nullptr || !cls->isDerivedFrom(AcDbObject::desc()) ||
        cls->isDerivedFrom(AcDbProxyObject::desc()) || cls->isDerivedFrom(AcDbProxyEntity::desc()) ||
        cls->isDerivedFrom(AcDbEntity::desc()) != row.isEntity)
        return nullptr;
    return cls;
}

// Makes the object for a saved row of the class; null when it is to be a proxy.
AcDbObject* MakeObject(const FileClass& cls)
{
    if (cls.maker == nullptr)
        return nullptr;
    AcRxObject* made = cls.maker->create();
    // An object of the class itself is a database object (the maker is one): no walk up its classes.
    AcDbObject* obj =
        made != nullptr && made->isA() == cls.maker ? static_cast<AcDbObject*>(made) : AcDbObject::cast(made);
    if (obj == nullptr)
        delete made;
    return obj;
}

// How many objects the file holds, for making room for them at once: the largest handle bounds their
// number in a drawing this platform wrote, and the file's size bounds it in any file, so that a hostile
// file cannot make this ask for much.
constexpr std::uintmax_t kLeastRowBytes = 64;

std::size_t ExpectedObjects(sqlite3* db, const std::string& path)
{
    StmtPtr largest = Prepare(db, "SELECT max(handle) FROM objects");
    if (!largest || sqlite3_step(largest.get()) != SQLITE_ROW)
        return 0;
    const sqlite3_int64 handle = sqlite3_column_int64(largest.get(), 0);
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error || handle <= 0)
        return 0;
    return static_cast<std::size_t>(std::min(static_cast<std::uintmax_t>(handle), bytes / kLeastRowBytes));
}

// The digests of the bytes the file holds for its objects, by handle in ascending order.
using RowDigests = std::vector<std::pair<Adesk::UInt64, std::uint64_t>>;

bool RowDigestOf(const RowDigests& digests, AcDbHandle handle, std::uint64_t& digest)
{
    const auto found =
        std::lower_bound(digests.begin(), digests.end(), handle.value(),
                         [](const auto& row, Adesk::UInt64 value) { return row.first < value; });
    if (found == digests.end() || found->first != handle.value())
        return false;
    digest = found->second;
    return true;
}

// Graphics read with an entity of a loaded class, kept as if just made when the file says they may be used
// again and the bytes it holds for the entity and for every object its drawing opened are those the
// graphics were made from; null otherwise.
std::unique_ptr<DbProxyGraphicsEntry> KeptGraphicsOf(sqlite3_stmt* stmt, AcDbDatabase& database,
                                                     AcDbStub* stub, const RowDigests& digests,
                                                     std::vector<std::uint8_t>&& graphics)
{
    std::uint64_t digest = 0;
    std::vector<std::pair<AcDbHandle, std::uint64_t>> list;
    if (sqlite3_column_type(stmt, 2) != SQLITE_INTEGER || sqlite3_column_type(stmt, 3) != SQLITE_BLOB ||
        !RowDigestOf(digests, stub->m_handle, digest) ||
        digest != static_cast<std::uint64_t>(sqlite3_column_int64(stmt, 2)) ||
        !DbDecodeDependencies(static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, 3)),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt, 3)), list))
        return nullptr;
    auto entry = std::make_unique<DbProxyGraphicsEntry>();
    for (const auto& [handle, filed] : list)
    {
        AcDbObjectId id;
        std::uint64_t held = 0;
        if (handle.isNull() || handle == stub->m_handle ||
            database.getAcDbObjectId(id, false, handle) != Acad::eOk || id.stub()->m_object == nullptr ||
            !RowDigestOf(digests, handle, held) || held != filed)
            return nullptr;
        entry->dependencies.push_back({id.stub(), id.stub()->m_changes, filed});
    }
    entry->graphics = std::move(graphics);
    entry->digest = digest;
    entry->changes = stub->m_changes;
    return entry;
}

// Hands the saved proxy graphics to the proxy entities they belong to, and, when the file's graphics may be
// used again (keep), to the entities of loaded classes that saved them (db/DbProxyGraphics.h). A file
// without the table was saved without proxy graphics; one without the columns of graphics kept for use
// again has none; rows for other objects are left out.
void ReadProxyGraphics(sqlite3* db, AcDbDatabase& database, const RowDigests& digests, bool keep)
{
    StmtPtr stmt = Prepare(db, "SELECT handle, data, digest, dependencies FROM proxy_graphics");
    if (!stmt)
    {
        keep = false;
        stmt = Prepare(db, "SELECT handle, data FROM proxy_graphics");
    }
    if (!stmt)
        return;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
    {
        AcDbObjectId id;
        const AcDbHandle handle = FromColumn(sqlite3_column_int64(stmt.get(), 0));
        if (handle.isNull() || database.getAcDbObjectId(id, false, handle) != Acad::eOk)
            continue;
        AcDbObject* object = id.stub()->m_object;
        const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt.get(), 1));
        if (object == nullptr || blob == nullptr)
            continue;
        const auto graphics = [&]
        { return std::vector<std::uint8_t>(blob, blob + sqlite3_column_bytes(stmt.get(), 1)); };
        if (auto* proxy = AcDbProxyEntity::cast(object))
            proxy->setProxyGraphics(graphics());
        else if (keep && SavedClassOf(object).drawsProxyGraphics)
            id.stub()->m_proxyGraphics = KeptGraphicsOf(stmt.get(), database, id.stub(), digests, graphics());
    }
}

AcDbObject* MakeProxy(const ClassRow& row, std::vector<std::uint8_t> bytes)
{
    AcDbProxyData data{row.name, row.dxfName, row.appName, row.proxyFlags, std::move(bytes), {}};
    if (row.isEntity)
    {
        auto* proxy = new AcDbProxyEntity();
        proxy->setProxyData(std::move(data));
        return proxy;
    }
    auto* proxy = new AcDbProxyObject();
    proxy->setProxyData(std::move(data));
    return proxy;
}
} // namespace

Acad::ErrorStatus DrawingFile::Read(AcDbDatabase& database, const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Acad::eFileNotFound;
    sqlite3* raw = nullptr;
    // The connection never leaves this call's thread: no locking around each call.
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    {
        sqlite3_close(raw);
        return Acad::eFileAccessErr;
    }
    DbPtr db(raw);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

    // Header.
    std::map<std::string, sqlite3_int64> numbers;
    std::wstring release;
    std::wstring cannoscale;
    std::string graphicsMaker;
    double dimlfac = 1.0;
    {
        StmtPtr stmt = Prepare(db.get(), "SELECT key, value FROM header");
        if (!stmt)
            return Acad::eNotADrawing;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            if (key == nullptr)
                continue;
            if (std::string(key) == kKeyRelease)
                release = ColumnText(stmt.get(), 1);
            else if (std::string(key) == kKeyGraphicsMaker)
            {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
                graphicsMaker = text != nullptr ? text : "";
            }
            else if (std::string(key) == kKeyCannoscale)
                cannoscale = ColumnText(stmt.get(), 1);
            else if (std::string(key) == kKeyDimlfac)
            {
                // Only a finite number is taken; anything else leaves the default.
                const int type = sqlite3_column_type(stmt.get(), 1);
                const double value = sqlite3_column_double(stmt.get(), 1);
                if ((type == SQLITE_FLOAT || type == SQLITE_INTEGER) && std::isfinite(value))
                    dimlfac = value;
            }
            else if (sqlite3_column_type(stmt.get(), 1) == SQLITE_INTEGER)
                numbers[key] = sqlite3_column_int64(stmt.get(), 1);
        }
        if (rc != SQLITE_DONE)
            return Acad::eNotADrawing;
    }
    auto number = [&](const char* key) -> sqlite3_int64
    {
        auto it = numbers.find(key);
        return it == numbers.end() ? 0 : it->second;
    };
    if (numbers.count(kKeyFormat) == 0)
        return Acad::eBadDwgHeader;
    if (number(kKeyFormat) < 1 || number(kKeyFormat) > kFormatVersion)
        return Acad::eInvalidFileVersion;

    // Classes.
    std::unordered_map<sqlite3_int64, FileClass> classes;
    {
        StmtPtr stmt =
            Prepare(db.get(), "SELECT id, name, dxf_name, app_name, proxy_flags, is_entity FROM classes");
        if (!stmt)
            return Acad::eNotADrawing;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        {
            ClassRow row{ColumnText(stmt.get(), 1), ColumnText(stmt.get(), 2), ColumnText(stmt.get(), 3),
                         sqlite3_column_int(stmt.get(), 4), sqlite3_column_int(stmt.get(), 5) != 0};
            if (row.name.empty())
                return Acad::eDwgNeedsRecovery;
            AcRxClass* maker = MakerOf(row);
            classes[sqlite3_column_int64(stmt.get(), 0)] = FileClass{std::move(row), maker};
        }
        if (rc != SQLITE_DONE)
            return Acad::eNotADrawing;
    }

    // Objects: every handle gets its id first, so that references between objects resolve in any order.
    StmtPtr stmt = Prepare(db.get(), "SELECT handle, class, owner, data FROM objects ORDER BY handle");
    if (!stmt)
        return Acad::eNotADrawing;

    database.clear();
    const std::size_t expected = ExpectedObjects(db.get(), path);
    database.m_byHandle.reserve(expected);
    database.m_stubs.reserve(expected);
    Acad::ErrorStatus es = Acad::eOk;
    // One filer reads every object in turn.
    AcDbBinaryFiler filer(AcDb::kFileFiler, &database);
    // Graphics kept in the file are used again only by the build that drew them.
    const bool keepGraphics = !graphicsMaker.empty() && graphicsMaker == GraphicsMaker();
    RowDigests digests;
    AcDbHandle lastOwnerHandle;
    AcDbObjectId lastOwner;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    {
        const AcDbHandle handle = FromColumn(sqlite3_column_int64(stmt.get(), 0));
        auto cls = classes.find(sqlite3_column_int64(stmt.get(), 1));
        AcDbObjectId id;
        if (handle.isNull() || cls == classes.end() ||
            database.getAcDbObjectId(id, true, handle) != Acad::eOk || id.stub()->m_object != nullptr)
        {
            es = Acad::eDwgNeedsRecovery;
            break;
        }
        const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt.get(), 3));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 3));
        if (keepGraphics)
            digests.emplace_back(handle.value(), DbDigest(blob, size));
        // Rows come in runs of one owner (a block's entities): its id is looked up once per run.
        const AcDbHandle ownerHandle = FromColumn(sqlite3_column_int64(stmt.get(), 2));
        if (ownerHandle != lastOwnerHandle)
        {
            lastOwner = AcDbObjectId::kNull;
            if (!ownerHandle.isNull())
                database.getAcDbObjectId(lastOwner, true, ownerHandle);
            lastOwnerHandle = ownerHandle;
        }
        const AcDbObjectId owner = lastOwner;

        AcDbObject* obj = MakeObject(cls->second);
        if (obj != nullptr)
        {
            id.stub()->m_object = obj;
            obj->setDatabaseResidency(id);
            obj->setOpenForWriteByDatabase(false);
            obj->m_openedForModifySent = true; // reading is not a modification
            filer.restart(blob, size);
            // A reader that fails, asks to stay a proxy (eMakeMeProxy) or leaves bytes unread makes the
            // object a proxy: its bytes are then kept whole and nothing of them is lost at the next save.
            if (obj->dwgIn(&filer) != Acad::eOk || !filer.atEnd())
            {
                id.stub()->m_object = nullptr;
                delete obj;
                obj = nullptr;
            }
        }
        if (obj == nullptr)
        {
            obj = MakeProxy(cls->second.row, size == 0 ? std::vector<std::uint8_t>()
                                                       : std::vector<std::uint8_t>(blob, blob + size));
            id.stub()->m_object = obj;
            obj->setDatabaseResidency(id);
        }
        obj->m_ownerId = owner;
        obj->m_openedForWrite = false;
        obj->m_isNew = false;
        obj->m_modified = false;
    }
    if (es == Acad::eOk && rc != SQLITE_DONE)
        es = Acad::eDwgNeedsRecovery;
    if (es == Acad::eOk)
        ReadProxyGraphics(db.get(), database, digests, keepGraphics);

    // The well-known objects must be there and of their classes.
    auto known = [&](const char* key, AcRxClass* cls, AcDbObjectId& target)
    {
        AcDbObjectId id;
        if (es != Acad::eOk)
            return;
        const AcDbHandle handle = FromColumn(number(key));
        if (database.getAcDbObjectId(id, false, handle) != Acad::eOk || id.objectClass() == nullptr ||
            !id.objectClass()->isDerivedFrom(cls))
        {
            es = Acad::eDwgNeedsRecovery;
            return;
        }
        target = id;
    };
    known(kKeyBlockTable, AcDbBlockTable::desc(), database.m_blockTableId);
    known(kKeyLayerTable, AcDbLayerTable::desc(), database.m_layerTableId);
    known(kKeyNamedObjects, AcDbDictionary::desc(), database.m_namedObjectsDictionaryId);
    known(kKeyModelSpace, AcDbBlockTableRecord::desc(), database.m_modelSpaceId);
    known(kKeyPaperSpace, AcDbBlockTableRecord::desc(), database.m_paperSpaceId);
    known(kKeyClayer, AcDbLayerTableRecord::desc(), database.m_clayer);
    if (numbers.count(kKeyLinetypeTable) != 0)
        known(kKeyLinetypeTable, AcDbLinetypeTable::desc(), database.m_linetypeTableId);
    if (es == Acad::eOk)
    {
        const AcDbHandle seed = FromColumn(number(kKeyHandseed));
        if (seed > database.m_handseed)
            database.m_handseed = seed;
        database.m_savedRelease = release;
        database.findOrMakeTableStyles();
        database.findLayouts();
        if (database.m_linetypeTableId.isNull())
            database.makeLinetypeTable();
        // A drawing saved without the variable shows its model tab.
        database.m_tilemode = numbers.count(kKeyTilemode) == 0 || number(kKeyTilemode) != 0;
        database.m_dimlfac = dimlfac;
        // A scale the drawing names but this collection lacks leaves the current scale as it is.
        AcDbAnnotationScale named;
        if (named.setName(AcString(cannoscale)) == Acad::eOk)
            database.setCannoscale(&named);
        return Acad::eOk;
    }
    database.clear();
    database.buildDefaultDrawing();
    return es;
}

// --- the database's entry points --------------------------------------------------------------------------

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName)
{
    if (fileName == nullptr || fileName[0] == 0)
        return Acad::eInvalidInput;
    AcRxEvent* events = acrxEvent;
    if (events != nullptr)
        events->fireBeginSave(this, fileName);
    Acad::ErrorStatus es = DrawingFile::Save(*this, WideToUtf8(fileName));
    if (es == Acad::eOk)
        m_fileName = fileName;
    if (events != nullptr)
    {
        if (es == Acad::eOk)
            events->fireSaveComplete(this, fileName);
        else
            events->fireAbortSave(this);
    }
    return es;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName, bool, AcDb::AcDbDwgVersion)
{
    return saveAs(fileName);
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName)
{
    if (fileName == nullptr || fileName[0] == 0)
        return Acad::eInvalidInput;
    Acad::ErrorStatus es = DrawingFile::Read(*this, WideToUtf8(fileName));
    if (es == Acad::eOk)
    {
        m_fileName = fileName;
        if (AcRxEvent* events = acrxEvent)
            events->fireDwgFileOpened(this, fileName);
    }
    else if (!m_blockTableId.isValid())
    {
        clear();
        buildDefaultDrawing();
    }
    return es;
}
