// build-sample: writes the sample drawing of the demo. Like the product's main application it links against
// the module, starts it through its entry point, creates parts with geometries through the module's classes
// (BuildSampleSystem) and saves the drawing, which cadhost then lists and draws.
#include "SampleDrawing.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "part/TKVREntity.h"
#include "rx/AcRx.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
// The model-space parts of a drawing, in drawing order; each opened for read (closed by the caller).
std::vector<TKVREntity*> OpenParts(AcDbDatabase& database)
{
    std::vector<TKVREntity*> parts;
    AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForRead);
    if (space.openStatus() != Acad::eOk)
        return parts;
    for (const AcDbObjectId& id : space->entityIds())
    {
        TKVREntity* part = nullptr;
        if (acdbOpenObject(part, id, AcDb::kForRead) == Acad::eOk)
            parts.push_back(part);
    }
    return parts;
}

// The connection graph as the parts left it: each closed record is a joint, each open one an end of the
// system.
void ReportGraph(AcDbDatabase& database)
{
    const EntitySystem* graph = EntitySystem::GetEntitySystem(&database);
    int closed = 0;
    int open = 0;
    for (int i = 0; i < graph->Count(); ++i)
    {
        Connection connection;
        if (graph->GetConnection(i, connection))
            ++(connection.IsClosed() ? closed : open);
    }
    std::printf("build-sample: connection graph: %d joints closed, %d open ends\n", closed, open);
}

// Reads the saved drawing back and compares every part with the one that was saved.
Acad::ErrorStatus CheckReopened(AcDbDatabase& saved, const std::wstring& path)
{
    AcDbDatabase reopened(false, true);
    Acad::ErrorStatus status = reopened.readDwgFile(path.c_str());
    if (status != Acad::eOk)
        return status;
    std::vector<TKVREntity*> before = OpenParts(saved);
    std::vector<TKVREntity*> after = OpenParts(reopened);
    bool equal = before.size() == after.size();
    for (std::size_t i = 0; equal && i < before.size(); ++i)
        equal = before[i]->PartDataMatches(after[i]);
    for (TKVREntity* part : before)
        part->close();
    for (TKVREntity* part : after)
        part->close();
    if (!equal)
        return Acad::eFilerError;
    std::printf("build-sample: %zu parts reopened equal\n", before.size());
    return Acad::eOk;
}
} // namespace

int main(int argc, char** argv)
{
    std::string out = "sample.dwgdb";
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else
        {
            std::fprintf(stderr, "usage: build-sample [--out FILE.dwgdb]\n");
            return 2;
        }
    }

    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    Acad::ErrorStatus status = Acad::eOk;
    {
        AcDbDatabase database(true, true);
        status = BuildSampleSystem(database);
        if (status == Acad::eOk)
        {
            ReportGraph(database);
            const std::wstring wideOut(out.begin(), out.end());
            status = database.saveAs(wideOut.c_str());
            if (status == Acad::eOk)
                status = CheckReopened(database, wideOut);
        }
    }
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    if (status != Acad::eOk)
    {
        std::fprintf(stderr, "build-sample: %s\n", acadErrorStatusText(status));
        return 1;
    }
    std::printf("build-sample: wrote %s\n", out.c_str());
    return 0;
}
