// libFuzzer target over the module's own record readers, fed through the binary file filer as a drawing file
// feeds them. The first byte chooses the reader: one of the module's registered classes (the part with its
// geometry list, connectors, parameters and line records; the drawing settings with every catalogue record,
// the connection list and the spools; the spool view; the three annotations), read into an object of a fresh
// drawing as the drawing reader does; or one record read on its own (a geometry through the geometry
// factory, a connection list, a spool). An object that reads is written back, which runs the writer over
// whatever the reader accepted.
#include "connectivity/EntitySystem.h"
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbDatabase.h"
#include "geometry/GeomBase.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "spool/SpoolDetails.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
// The module's registered classes by their run-time names, in the order the selector byte counts them.
constexpr const ACHAR* kModuleClasses[] = {L"TKVREntity", L"TKVRDrawingSettings", L"TKVRHLRView",
                                           L"TKVRMText",  L"TKVRMLeader",         L"TKVRLeader"};
constexpr std::uint8_t kClassCount = std::size(kModuleClasses);
// Selectors after the classes: records read on their own.
constexpr std::uint8_t kGeometry = kClassCount;
constexpr std::uint8_t kConnectionList = kClassCount + 1;
constexpr std::uint8_t kSpool = kClassCount + 2;
constexpr std::uint8_t kSelectorCount = kClassCount + 3;

void ReadObject(const ACHAR* className, std::vector<std::uint8_t> bytes)
{
    AcRxClass* cls = acrxFindAcRxClass(className);
    if (cls == nullptr)
        return;
    AcDbDatabase database(false); // no default drawing: the reader needs a drawing, not its tables
    AcDbObject* obj = AcDbObject::cast(cls->create());
    if (obj == nullptr)
        return;
    // Resident in the drawing, as the drawing reader makes every object before it reads it.
    AcDbObjectId id;
    if (database.addAcDbObject(id, obj) != Acad::eOk)
    {
        delete obj;
        return;
    }
    AcDbBinaryFiler reader(AcDb::kFileFiler, &database, std::move(bytes));
    if (obj->dwgIn(&reader) == Acad::eOk)
    {
        AcDbBinaryFiler writer(AcDb::kFileFiler, &database);
        obj->dwgOut(&writer);
    }
    obj->close();
}

void ReadRecord(std::uint8_t selector, std::vector<std::uint8_t> bytes)
{
    AcDbDatabase database(false); // no default drawing: the reader needs a drawing, not its tables
    AcDbBinaryFiler reader(AcDb::kFileFiler, &database, std::move(bytes));
    AcDbBinaryFiler writer(AcDb::kFileFiler, &database);
    if (selector == kGeometry)
    {
        GeomBase* geometry = nullptr;
        const Acad::ErrorStatus es = ReadGeometry(geometry, &reader);
        const std::unique_ptr<GeomBase> owned(geometry);
        if (es == Acad::eOk && owned != nullptr)
            WriteGeometry(*owned, &writer);
        return;
    }
    if (selector == kConnectionList)
    {
        EntitySystem graph(&database);
        if (graph.DwgInFields(&reader) == Acad::eOk)
            graph.DwgOutFields(&writer);
        return;
    }
    if (selector == kSpool)
    {
        SpoolDetails spool;
        if (spool.DwgInFields(&reader) == Acad::eOk)
            spool.DwgOutFields(&writer);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Loaded as the host loads it: the classes registered and the per-drawing hooks installed.
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t selector = data[0] % kSelectorCount;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    if (selector < kClassCount)
        ReadObject(kModuleClasses[selector], std::move(bytes));
    else
        ReadRecord(selector, std::move(bytes));
    return 0;
}
