// Drawing files: saving and reading a drawing of N entities beside raw SQLite inserting and selecting the
// same number of rows of the same size, so that the figure is the cost of the object database over the
// storage itself; the ratios follow the table, and each read's peak resident memory is in its counters.
// The raw side opens its files as the drawing file does (no locking around each call, one transaction,
// no journal), and its reader takes what a drawing's reader must: every column of every row, the blob's
// bytes copied out. Timed are the save and the read alone: making the drawing saved, and closing the
// drawing read, are not.
//
// The machine is shared and its load swings within a run: every benchmark runs in several repetitions,
// interleaved at random with the others', each ratio compares medians, and the aims are held by paired
// benchmarks that run both sides in turn within each iteration.
//
// Each iteration makes and drops a whole drawing. With the C library's default settings the freed heap goes
// back to the system at the end of every iteration and is faulted in again in the next, above all by
// SQLite's page cache on both sides: a cost of the loop that swamps what is measured and changes with what
// ran before. The program therefore keeps freed memory in the heap, as a host that has opened drawings
// before does.
#include "PairedTiming.h"
#include "PeakMemory.h"
#include "RatioReporter.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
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
    const PeakMemory memory;
    for (auto _ : state)
    {
        auto db = std::make_unique<AcDbDatabase>(false);
        benchmark::DoNotOptimize(db->readDwgFile(wide.c_str()));
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    memory.Report(state);
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kFiledLineBytes = 140;

// count rows (handle, class, owner, a blob the size of a filed line) straight into SQLite, in one
// transaction into a new file at path, opened as the drawing save opens its file.
void WriteRawRows(const std::string& path, int64_t count)
{
    std::filesystem::remove(path);
    const std::vector<unsigned char> blob(kFiledLineBytes, 7);
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; BEGIN; CREATE TABLE objects(handle INTEGER PRIMARY KEY, class "
                 "INTEGER, owner INTEGER, data BLOB);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO objects VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
    for (int64_t i = 0; i < count; ++i)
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

void RawSqliteInsert(benchmark::State& state)
{
    const std::string path = TempFile("raw.sqlite");
    for (auto _ : state)
        WriteRawRows(path, state.range(0));
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Selects every row of the file at path, opened as the drawing read opens its file; with everyColumn the
// values of all four columns are taken and each blob's bytes copied out into row, as a reader of the rows
// must, else only each blob's size. Answers a sum of what was read.
size_t ReadRawRows(const std::string& path, bool everyColumn, std::vector<unsigned char>& row)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT handle, class, owner, data FROM objects ORDER BY handle", -1, &select,
                       nullptr);
    size_t bytes = 0;
    while (sqlite3_step(select) == SQLITE_ROW)
    {
        if (everyColumn)
        {
            bytes += static_cast<size_t>(sqlite3_column_int64(select, 0) + sqlite3_column_int64(select, 1) +
                                         sqlite3_column_int64(select, 2));
            const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(select, 3));
            row.assign(blob, blob + sqlite3_column_bytes(select, 3));
            benchmark::DoNotOptimize(row.data());
        }
        bytes += static_cast<size_t>(sqlite3_column_bytes(select, 3));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return bytes;
}

void SelectRawRows(benchmark::State& state, bool everyColumn)
{
    const std::string path = TempFile(everyColumn ? "rawcolumns.sqlite" : "rawread.sqlite");
    WriteRawRows(path, state.range(0));
    std::vector<unsigned char> row;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadRawRows(path, everyColumn, row));
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void RawSqliteSelect(benchmark::State& state)
{
    SelectRawRows(state, false);
}

void RawSqliteSelectEveryColumn(benchmark::State& state)
{
    SelectRawRows(state, true);
}

// Saving the drawing beside raw SQLite inserting the same rows.
void SaveBesideRaw(benchmark::State& state)
{
    AcDbDatabase db;
    FillDrawing(db, static_cast<int>(state.range(0)));
    const std::string path = TempFile("pairsave.dwgdb");
    const std::string rawPath = TempFile("pairsave.sqlite");
    const std::wstring wide(path.begin(), path.end());
    std::vector<double> ours;
    std::vector<double> raw;
    auto timeRaw = [&] { raw.push_back(TimedMilliseconds([&] { WriteRawRows(rawPath, state.range(0)); })); };
    auto timeOurs = [&]
    { ours.push_back(TimedMilliseconds([&] { benchmark::DoNotOptimize(db.saveAs(wide.c_str())); })); };
    for (auto _ : state)
        InTurn(raw.size() % 2 == 0, timeRaw, timeOurs);
    std::filesystem::remove(path);
    std::filesystem::remove(rawPath);
    ReportPairs(state, ours, raw);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Reading the drawing beside raw SQLite selecting every column of the same rows; closing the drawing read
// is not timed.
void ReadBesideRaw(benchmark::State& state)
{
    const std::string path = TempFile("pairread.dwgdb");
    const std::string rawPath = TempFile("pairread.sqlite");
    const std::wstring wide(path.begin(), path.end());
    {
        AcDbDatabase db;
        FillDrawing(db, static_cast<int>(state.range(0)));
        db.saveAs(wide.c_str());
    }
    WriteRawRows(rawPath, state.range(0));
    std::vector<unsigned char> row;
    std::vector<double> ours;
    std::vector<double> raw;
    // The drawing read in one iteration is closed at the start of the next, before either side runs.
    std::unique_ptr<AcDbDatabase> read;
    auto timeRaw = [&]
    { raw.push_back(TimedMilliseconds([&] { benchmark::DoNotOptimize(ReadRawRows(rawPath, true, row)); })); };
    auto timeOurs = [&]
    {
        ours.push_back(TimedMilliseconds(
            [&]
            {
                read = std::make_unique<AcDbDatabase>(false);
                benchmark::DoNotOptimize(read->readDwgFile(wide.c_str()));
            }));
    };
    for (auto _ : state)
    {
        state.PauseTiming();
        read.reset();
        state.ResumeTiming();
        InTurn(raw.size() % 2 == 0, timeRaw, timeOurs);
    }
    read.reset();
    std::filesystem::remove(path);
    std::filesystem::remove(rawPath);
    ReportPairs(state, ours, raw);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Sizes: 1,000, 10,000 and 100,000 entities.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(SaveDrawing)->Apply(Sizes);
BENCHMARK(RawSqliteInsert)->Apply(Sizes);
BENCHMARK(ReadDrawing)->Apply(Sizes);
BENCHMARK(RawSqliteSelect)->Apply(Sizes);
BENCHMARK(RawSqliteSelectEveryColumn)->Apply(Sizes);
BENCHMARK(SaveBesideRaw)->Apply(Sizes);
BENCHMARK(ReadBesideRaw)->Apply(Sizes);
} // namespace

int main(int argc, char** argv)
{
    KeepFreedMemoryInHeap(); // see the top of this file
    using Aim = RatioReporter::Aim;
    constexpr double kAim = 2.0;
    std::vector<RatioReporter::Ratio> ratios;
    // The aims are held by the paired benchmarks, which time our side and the raw side in turn; the read
    // aim is for drawings of 10,000 entities and more, a small drawing is shown for the trend. The ratios
    // of the separate benchmarks follow, among them the read over the raw select of the blobs' sizes
    // alone, which does less than any reader of the rows.
    for (const char* size : {"1000", "10000", "100000"})
    {
        const std::string entities = std::string(", ") + size + " entities";
        const Aim readAim = std::string(size) == "1000" ? Aim::kNone : Aim::kAtMost;
        ratios.push_back({std::string("SaveBesideRaw/") + size, "",
                          "drawing save / raw insert, in turn" + entities, Aim::kAtMost, kAim, "ratio"});
        ratios.push_back({std::string("ReadBesideRaw/") + size, "",
                          "drawing read / raw select of all columns, in turn" + entities, readAim, kAim,
                          "ratio"});
        ratios.push_back({std::string("SaveDrawing/") + size, std::string("RawSqliteInsert/") + size,
                          "drawing save / raw insert" + entities});
        ratios.push_back({std::string("ReadDrawing/") + size,
                          std::string("RawSqliteSelectEveryColumn/") + size,
                          "drawing read / raw select of all columns" + entities});
        ratios.push_back({std::string("ReadDrawing/") + size, std::string("RawSqliteSelect/") + size,
                          "drawing read / raw select of blob sizes" + entities});
    }
    return RatioReporter::Main(argc, argv, std::move(ratios),
                               {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"});
}
