// Drawing files: saving and reading a drawing of N entities beside raw SQLite inserting and selecting the
// same number of rows of the same size, so that the figure is the cost of the object database over the
// storage itself.
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string TempFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("bench-db-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

void FillDrawing(AcDbDatabase& db, int count)
{
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i)
    {
        auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
        ms->appendAcDbEntity(line);
        line->close();
    }
    ms->close();
}

void SaveDrawing(benchmark::State& state)
{
    AcDbDatabase db;
    FillDrawing(db, static_cast<int>(state.range(0)));
    const std::string path = TempFile("save.dwgdb");
    const std::wstring wide(path.begin(), path.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(db.saveAs(wide.c_str()));
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadDrawing(benchmark::State& state)
{
    const std::string path = TempFile("read.dwgdb");
    const std::wstring wide(path.begin(), path.end());
    {
        AcDbDatabase db;
        FillDrawing(db, static_cast<int>(state.range(0)));
        db.saveAs(wide.c_str());
    }
    for (auto _ : state)
    {
        AcDbDatabase db(false);
        benchmark::DoNotOptimize(db.readDwgFile(wide.c_str()));
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same rows (handle, class, owner, a blob the size of a filed line) straight into SQLite, in one
// transaction into a new file, as the drawing save does.
constexpr int kFiledLineBytes = 140;

void RawSqliteInsert(benchmark::State& state)
{
    const std::string path = TempFile("raw.sqlite");
    const std::vector<unsigned char> blob(kFiledLineBytes, 7);
    for (auto _ : state)
    {
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=OFF; BEGIN; CREATE TABLE objects(handle INTEGER PRIMARY KEY, class "
                     "INTEGER, owner INTEGER, data BLOB);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO objects VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
        for (int64_t i = 0; i < state.range(0); ++i)
        {
            sqlite3_reset(insert);
            sqlite3_bind_int64(insert, 1, i + 100);
            sqlite3_bind_int64(insert, 2, 1);
            sqlite3_bind_int64(insert, 3, 2);
            sqlite3_bind_blob(insert, 4, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
            sqlite3_step(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RawSqliteSelect(benchmark::State& state)
{
    const std::string path = TempFile("rawread.sqlite");
    {
        std::filesystem::remove(path);
        const std::vector<unsigned char> blob(kFiledLineBytes, 7);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "BEGIN; CREATE TABLE objects(handle INTEGER PRIMARY KEY, class INTEGER, owner INTEGER, "
                     "data BLOB);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO objects VALUES(?, 1, 2, ?)", -1, &insert, nullptr);
        for (int64_t i = 0; i < state.range(0); ++i)
        {
            sqlite3_reset(insert);
            sqlite3_bind_int64(insert, 1, i + 100);
            sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
            sqlite3_step(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    for (auto _ : state)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT handle, class, owner, data FROM objects ORDER BY handle", -1, &select,
                           nullptr);
        size_t bytes = 0;
        while (sqlite3_step(select) == SQLITE_ROW)
            bytes += static_cast<size_t>(sqlite3_column_bytes(select, 3));
        benchmark::DoNotOptimize(bytes);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(SaveDrawing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSqliteInsert)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDrawing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSqliteSelect)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
