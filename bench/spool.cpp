// Benchmarks of spool views: the plan view of a spool of a run of real fittings (straights and radius
// elbows turning left and right), applied with its view definition as the spool command applies it again
// (fitted to its viewport, its hidden lines computed, its balloons made anew), for 10 and 100 fittings. The
// ratios tell how the view's cost grows with the parts and the share of it the hidden-line service takes
// (the service run alone on the same parts, direction and target); the view's benchmark reports the peak
// memory.
#include "PeakMemory.h"
#include "RatioReporter.h"

#include "SampleDrawing.h"
#include "SampleSpool.h"
#include "SpoolSheet.h"
#include "support/ScriptedCallbackARX.h"

#include "db/AcDbObjectPointer.h"
#include "document/DocData.h"
#include "hlr/AsdkHlrCollector.h"
#include "hlr/AsdkHlrEngine.h"
#include "part/TKVREntity.h"
#include "rx/AcRx.h"
#include "spool/TKVRHLRView.h"

#include <map>
#include <memory>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
constexpr const wchar_t* kSpoolName = L"Run";
// The control flags a spool view hands to the hidden-line service.
constexpr unsigned int kHlrControlFlags = 0x56;

// The module started as the host starts it, and the product's answers (it appends the balloons and the parts
// list), for as long as the benchmarks run.
class Session
{
public:
    Session()
    {
        acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
        m_product = std::make_unique<ScriptedCallbackARX>();
        m_product->m_addToSpace = [](AcDbEntity* entity, const wchar_t* block, const AcDbObjectId* layout)
        { return AppendToProductSpace(entity, block, layout); };
    }
    ~Session()
    {
        m_product.reset();
        acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    std::unique_ptr<ScriptedCallbackARX> m_product;
};

// A drawing of a run of count fittings and the sheet of their spool, made by the product's spool sheet.
class SpoolRun
{
public:
    explicit SpoolRun(int count)
    {
        m_database = std::make_unique<AcDbDatabase>(true, true);
        MakeWorking();
        SampleDrawing sample(*m_database);
        if (sample.CreateSettings() != Acad::eOk || AddFittingRun(sample, count) != Acad::eOk)
            return;
        SpoolSheetRequest request;
        request.database = m_database.get();
        request.spoolName = kSpoolName;
        for (const AcDbObjectId& id : sample.m_parts)
            request.parts.append(id);
        m_parts = request.parts;
        SpoolSheetResult result;
        if (MakeSpoolSheet(request, result) == Acad::eOk && !result.viewIds.isEmpty())
            m_planView = result.viewIds[0];
    }
    ~SpoolRun()
    {
        if (acdbHostApplicationServices()->workingDatabase() == m_database.get())
            acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    SpoolRun(const SpoolRun&) = delete;
    SpoolRun& operator=(const SpoolRun&) = delete;

    void MakeWorking() const { acdbHostApplicationServices()->setWorkingDatabase(m_database.get()); }
    const AcDbObjectId& PlanView() const { return m_planView; }
    const AcDbObjectIdArray& Parts() const { return m_parts; }
    TKVRDrawingSettings* Settings() const
    {
        return DocData::GetDocData(m_database.get())->GetDrawingSettings();
    }

private:
    std::unique_ptr<AcDbDatabase> m_database;
    AcDbObjectIdArray m_parts;
    AcDbObjectId m_planView;
};

SpoolRun& Run(int count)
{
    // The session outlives the drawings: it is made first, so it goes last.
    static Session session;
    static std::map<int, std::unique_ptr<SpoolRun>> runs;
    std::unique_ptr<SpoolRun>& run = runs[count];
    if (!run)
        run = std::make_unique<SpoolRun>(count);
    run->MakeWorking();
    return *run;
}

// The plan view applied again as the spool command applies it: fitted afresh, its balloons made anew.
void BM_SpoolView(benchmark::State& state)
{
    SpoolRun& run = Run(static_cast<int>(state.range(0)));
    if (run.PlanView().isNull())
    {
        state.SkipWithError("the spool sheet could not be made");
        return;
    }
    const PeakMemory memory;
    for (auto _ : state)
    {
        AcDbObjectPointer<TKVRHLRView> view(run.PlanView(), AcDb::kForWrite);
        view->setScaleFactor(-1.0);
        benchmark::DoNotOptimize(view->applyView(run.Settings(), kSpoolName, true, true, true));
    }
    memory.Report(state);
}
BENCHMARK(BM_SpoolView)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The hidden-line service alone, on the same parts seen along the view's direction at its target, drawn as a
// spool view's run draws them.
void BM_SpoolViewHiddenLines(benchmark::State& state)
{
    SpoolRun& run = Run(static_cast<int>(state.range(0)));
    AcGePoint3d target;
    AcGeVector3d direction;
    {
        AcDbObjectPointer<TKVRHLRView> view(run.PlanView(), AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
        {
            state.SkipWithError("the spool sheet could not be made");
            return;
        }
        target = view->viewTarget();
        direction = view->viewDirection();
    }
    for (auto _ : state)
    {
        AsdkHlrCollector collector;
        collector.addEntities(run.Parts());
        TKVREntity::SetInHLRRun(true);
        AsdkHlrEngine(target, direction, kHlrControlFlags).run(collector);
        TKVREntity::SetInHLRRun(false);
        benchmark::DoNotOptimize(collector.outputDataCount());
    }
}
BENCHMARK(BM_SpoolViewHiddenLines)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Each view makes and drops its hidden-line scene and curves.
    KeepFreedMemoryInHeap();
    using Aim = RatioReporter::Aim;
    return RatioReporter::Main(argc, argv,
                               {{"BM_SpoolView/100", "BM_SpoolView/10",
                                 "spool view, 100 fittings / 10 fittings", Aim::kAtMost, 12.0},
                                {"BM_SpoolViewHiddenLines/10", "BM_SpoolView/10",
                                 "hidden-line share of the spool view, 10 fittings"},
                                {"BM_SpoolViewHiddenLines/100", "BM_SpoolView/100",
                                 "hidden-line share of the spool view, 100 fittings"}});
}
