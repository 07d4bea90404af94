// Saving a drawing of parts: the sample system laid again and again until the drawing holds 10,000 parts, one
// part moved, then the drawing saved, beside the same save of the same drawing with proxy graphics off (the
// settings' proxy-graphics mode 0), so that the figure is what keeping proxy graphics costs a save. The
// parts' graphics are kept from the save before; only the moved part and what it reaches are drawn again.
// Both sides run in turn within each iteration (the machine is shared), and the ratio is the median of the
// iterations' ratios; each side's mean time (ours_ms, raw_ms: without proxy graphics), the parts drawn per
// save and the first save's time (every part drawn, as every save did before graphics were kept) are in the
// counters, with the peak resident memory.
#include "HostModule.h"
#include "PairedTiming.h"
#include "PeakMemory.h"
#include "RatioReporter.h"
#include "SampleDrawing.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "db/DrawingFile.h"
#include "document/DocData.h"
#include "part/FlagScope.h"
#include "part/TKVREntity.h"
#include "rx/AcRx.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kPartCount = 10000;
// The copies of the system lie side by side this far apart.
constexpr double kCopySpacing = 600.0;
// The settings' proxy-graphics modes compared: isometric bodies (the sample's) and none.
constexpr int kIsometricMode = 2;
constexpr int kNoProxyGraphics = 0;
// The part moved: the system's third, a straight of its main.
constexpr std::size_t kMovedPart = 2;

std::string TempFile(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            ("bench-save-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// A drawing of the sample system and its copies, kPartCount parts in all, saved once so that every part's
// graphics are kept, with the settings' proxy-graphics mode given.
class RepeatedSystem
{
public:
    RepeatedSystem(int mode, const char* file) : m_path(TempFile(file)), m_wide(m_path.begin(), m_path.end())
    {
        static Module module;
        MakeWorking();
        BuildSampleSystem(m_database);
        std::vector<AcDbObjectId> system;
        {
            AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForRead);
            for (const AcDbObjectId& id : space->entityIds())
                if (id.objectClass() != nullptr && id.objectClass()->isDerivedFrom(TKVREntity::desc()))
                    system.push_back(id);
        }
        m_parts = system;
        m_systemSize = system.size();
        DocData* data = DocData::GetDocData(&m_database);
        EntitySystem* graph = data->GetEntitySystem();
        AcArray<Connection> records;
        graph->GetConnections(records);
        {
            // Each copy's records are the system's moved with it, as a drawing read from its file has them:
            // the copies are not joined to the graph one by one as they close.
            const FlagScope updating(data->m_bUpdatingParts, true);
            for (int copy = 1; static_cast<int>(m_parts.size()) < kPartCount; ++copy)
            {
                const AcGeVector3d offset(0.0, kCopySpacing * copy, 0.0);
                std::unordered_map<AcDbObjectId, AcDbObjectId> copies;
                for (const AcDbObjectId& id : system)
                    if (static_cast<int>(m_parts.size()) < kPartCount)
                        m_parts.push_back(copies[id] = Copy(id, offset));
                for (int i = 0; i < records.length(); ++i)
                {
                    Connection record = records[i];
                    const auto one = copies.find(record.m_entityId1);
                    const auto two = copies.find(record.m_entityId2);
                    if (one == copies.end() || (!record.m_entityId2.isNull() && two == copies.end()))
                        continue;
                    record.m_entityId1 = one->second;
                    record.m_entityId2 = two == copies.end() ? AcDbObjectId::kNull : two->second;
                    record.m_ptLocation1 += offset;
                    record.m_ptLocation2 += offset;
                    graph->Append(record);
                }
            }
        }
        // The mode in the stored settings, and the working copy made again from them (the builder writes
        // some records into the stored settings).
        {
            bool created = false;
            AcDbObjectPointer<TKVRDrawingSettings> settings(
                TKVRDrawingSettings::GetDrawingSettingsId(false, created, &m_database), AcDb::kForWrite);
            settings->m_eProxyGraphicsMode = static_cast<TKVRDrawingSettings::ProxyGraphicsMode>(mode);
        }
        data->GetDrawingSettings(true);
        m_firstSave = TimedMilliseconds([this] { Save(); });
    }
    ~RepeatedSystem()
    {
        if (acdbHostApplicationServices()->workingDatabase() == &m_database)
            acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    RepeatedSystem(const RepeatedSystem&) = delete;
    RepeatedSystem& operator=(const RepeatedSystem&) = delete;

    // Moves a straight of the middle copy's main away from its run, or back, as a move command does.
    void MoveOnePart()
    {
        const std::size_t middle = m_parts.size() / m_systemSize / 2;
        AcDbObjectPointer<TKVREntity> part(m_parts[middle * m_systemSize + kMovedPart], AcDb::kForWrite);
        const double offset = m_away ? -40.0 : 40.0;
        part->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0.0, offset, 0.0)));
        m_away = !m_away;
    }

    // Saves the drawing as its host does, the drawing the working one.
    void Save()
    {
        MakeWorking();
        m_database.saveAs(m_wide.c_str());
    }

    void MakeWorking() { acdbHostApplicationServices()->setWorkingDatabase(&m_database); }

    // The CPU time of the first save, which drew every part.
    double FirstSave() const { return m_firstSave; }

private:
    AcDbObjectId Copy(const AcDbObjectId& id, const AcGeVector3d& offset)
    {
        AcDbObject* clone = nullptr;
        {
            AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
            AcDbObjectPointer<AcDbEntity> source(id, AcDb::kForRead);
            AcDbIdMapping map;
            source->deepClone(space.object(), clone, map);
        }
        const AcDbObjectId copy = clone->objectId();
        AcDbObjectPointer<AcDbEntity> entity(copy, AcDb::kForWrite);
        entity->transformBy(AcGeMatrix3d::translation(offset));
        return copy;
    }

    AcDbDatabase m_database{true, true};
    std::string m_path;
    std::wstring m_wide;
    std::vector<AcDbObjectId> m_parts;
    std::size_t m_systemSize = 1;
    bool m_away = false;
    double m_firstSave = 0.0;
};

// One part moved in each drawing, then both saved in turn (the one without proxy graphics first in every
// other iteration); only the saves are timed.
void BM_SaveAfterMovingOnePart(benchmark::State& state)
{
    RepeatedSystem withGraphics(kIsometricMode, "graphics.dwgdb");
    RepeatedSystem without(kNoProxyGraphics, "none.dwgdb");
    const PeakMemory memory;
    std::vector<double> ours;
    std::vector<double> plain;
    double drawn = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        withGraphics.MoveOnePart();
        without.MoveOnePart();
        state.ResumeTiming();
        const auto timeOurs = [&]
        {
            ours.push_back(TimedMilliseconds([&] { withGraphics.Save(); }));
            drawn += static_cast<double>(DrawingFile::EntitiesDrawnAtLastSave());
        };
        const auto timePlain = [&] { plain.push_back(TimedMilliseconds([&] { without.Save(); })); };
        InTurn(plain.size() % 2 == 0, timePlain, timeOurs);
    }
    ReportPairs(state, ours, plain);
    if (!ours.empty())
    {
        state.counters["parts_drawn"] = drawn / static_cast<double>(ours.size());
        state.counters["first_save_ms"] = withGraphics.FirstSave();
    }
    memory.Report(state);
}
BENCHMARK(BM_SaveAfterMovingOnePart)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char** argv)
{
    std::vector<RatioReporter::Ratio> ratios;
    ratios.push_back({"BM_SaveAfterMovingOnePart", "",
                      "save after moving one part / the same save with proxy graphics off, 10,000 parts",
                      RatioReporter::Aim::kAtMost, 2.0, "ratio"});
    return RatioReporter::Main(argc, argv, std::move(ratios));
}
