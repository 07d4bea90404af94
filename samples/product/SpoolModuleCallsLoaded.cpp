// The spool sheet's non-virtual module calls in the product stand-in: each is looked up by its (C++) name in
// the deliverable cadhost loaded, once, when the stand-in is loaded (Bind), and called through its address
// with the object first, as a member function is called on this platform. A constructor is called the same
// way on the memory the object is to live in.
#include "SpoolModuleCalls.h"

#include "settings/TKVRDrawingSettings.h"
#include "spool/SpoolErrors.h"
#include "spool/SpoolTable.h"
#include "spool/View.h"

#include <dlfcn.h>

#include <new>

class DocData;

namespace
{
using Dorvantix::Spool::ModelSpaceOrExisting2dView;
using Dorvantix::Spool::View;
using SpoolError = Dorvantix::Spool::SpoolErrors::ErrorStatus;

struct Calls
{
    AcDbObjectId (*storedSettingsId)(const bool&, bool&, AcDbDatabase*) = nullptr;
    DocData* (*docData)(AcDbDatabase*) = nullptr;
    TKVRDrawingSettings* (*workingSettings)(DocData*, bool) = nullptr;
    TKVRDrawingSettings& (*assignSettings)(TKVRDrawingSettings*, const TKVRDrawingSettings&) = nullptr;
    SpoolDetails* (*spoolNamed)(TKVRDrawingSettings*, const CString&, bool) = nullptr;
    bool (*takeSpool)(TKVRDrawingSettings*, const CString&) = nullptr;
    void (*makeView)(View*) = nullptr;
    void (*makeSpoolTable)(SpoolTable*, SpoolDetails*, View*, ModelSpaceOrExisting2dView,
                           TKVRHLRView*) = nullptr;
    bool (*insertTags)(SpoolTable*) = nullptr;
    AcDbObjectId (*insertSpoolTable)(SpoolTable*, const AcGeMatrix3d&) = nullptr;
    CString (*errorMessage)(SpoolError) = nullptr;
};

Calls g_calls;
bool g_bound = false;

template <class Function> bool Find(void* deliverable, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(deliverable, name));
    return function != nullptr;
}

// A spool table made on the stack by the module's constructor; its members go with it.
class LoadedSpoolTable
{
public:
    LoadedSpoolTable(SpoolDetails* spool, View* view, TKVRHLRView* entity)
    {
        g_calls.makeSpoolTable(Table(), spool, view, Dorvantix::Spool::kExisting2dView, entity);
    }
    ~LoadedSpoolTable() { Table()->~SpoolTable(); }
    LoadedSpoolTable(const LoadedSpoolTable&) = delete;
    LoadedSpoolTable& operator=(const LoadedSpoolTable&) = delete;

    SpoolTable* Table() { return std::launder(reinterpret_cast<SpoolTable*>(m_storage)); }

private:
    alignas(SpoolTable) unsigned char m_storage[sizeof(SpoolTable)];
};
} // namespace

namespace SpoolModuleCalls
{
bool Bind(void* deliverable)
{
    Calls calls;
    g_bound =
        deliverable != nullptr &&
        Find(deliverable, "_ZN19TKVRDrawingSettings20GetDrawingSettingsIdERKbRbP12AcDbDatabase",
             calls.storedSettingsId) &&
        Find(deliverable, "_ZN7DocData10GetDocDataEP12AcDbDatabase", calls.docData) &&
        Find(deliverable, "_ZN7DocData18GetDrawingSettingsEb", calls.workingSettings) &&
        Find(deliverable, "_ZN19TKVRDrawingSettingsaSERKS_", calls.assignSettings) &&
        Find(deliverable, "_ZN19TKVRDrawingSettings15GetSpoolDetailsERK7CStringb", calls.spoolNamed) &&
        Find(deliverable, "_ZN19TKVRDrawingSettings18DeleteSpoolDetailsERK7CString", calls.takeSpool) &&
        Find(deliverable, "_ZN9Dorvantix5Spool4ViewC1Ev", calls.makeView) &&
        Find(deliverable,
             "_ZN10SpoolTableC1EP12SpoolDetailsPN9Dorvantix5Spool4ViewENS3_"
             "26ModelSpaceOrExisting2dViewEP11TKVRHLRView",
             calls.makeSpoolTable) &&
        Find(deliverable, "_ZN10SpoolTable10InsertTagsEv", calls.insertTags) &&
        Find(deliverable, "_ZN10SpoolTable16InsertSpoolTableERK12AcGeMatrix3d", calls.insertSpoolTable) &&
        Find(deliverable, "_ZN9Dorvantix5Spool11SpoolErrors15getErrorMessageENS1_11ErrorStatusE",
             calls.errorMessage);
    g_calls = g_bound ? calls : Calls();
    return g_bound;
}

bool Available(CString& reason)
{
    if (!g_bound)
        reason = L"the loaded module offers no spool operations";
    return g_bound;
}

AcDbObjectId StoredSettingsId(AcDbDatabase* database)
{
    bool created = false;
    return g_calls.storedSettingsId(false, created, database);
}

TKVRDrawingSettings* WorkingSettings(AcDbDatabase* database)
{
    return g_calls.workingSettings(g_calls.docData(database), false);
}

bool WriteSettings(AcDbDatabase* database, TKVRDrawingSettings* working)
{
    AcDbObject* stored = nullptr;
    if (working == nullptr ||
        acdbOpenObject(stored, StoredSettingsId(database), AcDb::kForWrite) != Acad::eOk)
        return false;
    const bool settings =
        stored->isA() != nullptr && CString(stored->isA()->name()) == L"TKVRDrawingSettings";
    if (settings)
        g_calls.assignSettings(static_cast<TKVRDrawingSettings*>(stored), *working);
    stored->close();
    return settings;
}

SpoolDetails* SpoolNamed(TKVRDrawingSettings* settings, const CString& name, bool create)
{
    return settings == nullptr ? nullptr : g_calls.spoolNamed(settings, name, create);
}

bool TakeSpool(TKVRDrawingSettings* settings, const CString& name)
{
    return settings != nullptr && g_calls.takeSpool(settings, name);
}

View* NewView()
{
    void* memory = ::operator new(sizeof(View));
    g_calls.makeView(static_cast<View*>(memory));
    return std::launder(static_cast<View*>(memory));
}

bool InsertBalloons(SpoolDetails* spool, View* view, TKVRHLRView* entity)
{
    LoadedSpoolTable table(spool, view, entity);
    return g_calls.insertTags(table.Table());
}

AcDbObjectId InsertPartsList(SpoolDetails* spool, View* view, TKVRHLRView* entity,
                             const AcGeMatrix3d& placement)
{
    LoadedSpoolTable table(spool, view, entity);
    return g_calls.insertSpoolTable(table.Table(), placement);
}

CString SpoolErrorMessage(int status)
{
    return g_calls.errorMessage(static_cast<SpoolError>(status));
}
} // namespace SpoolModuleCalls
