// A well-behaved test module: unlocks itself, registers a class with a heap pseudo-constructor and a
// service, loads a built-in module, prints, and prints the editor's events it hears; undoes all of it
// when unloaded.
#include "rx/AcEditor.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acutads.h"

#include <new>

namespace
{
class EchoObject : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(EchoObject);
};

AcRxClass* EchoObject::gpDesc = nullptr;
AcRxClass* EchoObject::desc()
{
    return gpDesc;
}
AcRxClass* EchoObject::isA() const
{
    return gpDesc;
}
[[maybe_unused]] void EchoObject::rxInit() {}

AcRxObject* MakeEchoObject()
{
    void* block = acHeapAlloc(nullptr, sizeof(EchoObject));
    return block ? new (block) EchoObject() : nullptr;
}

// Prints each drawing event as it is told.
class EchoReactor : public AcEditorReactor
{
public:
    void beginDwgOpen(const ACHAR*) override { acutPrintf(L"event beginDwgOpen\n"); }
    void databaseConstructed(AcDbDatabase*) override { acutPrintf(L"event databaseConstructed\n"); }
    void dwgFileOpened(AcDbDatabase*, ACHAR*) override { acutPrintf(L"event dwgFileOpened\n"); }
    void initialDwgFileOpenComplete(AcDbDatabase*) override
    {
        acutPrintf(L"event initialDwgFileOpenComplete\n");
    }
    void endDwgOpen(const ACHAR*, AcDbDatabase*) override { acutPrintf(L"event endDwgOpen\n"); }
    void beginClose(AcDbDatabase*) override { acutPrintf(L"event beginClose\n"); }
    void databaseToBeDestroyed(AcDbDatabase*) override { acutPrintf(L"event databaseToBeDestroyed\n"); }
};

EchoReactor g_reactor;
int g_initCount = 0;
} // namespace

// Test access: how often this module was initialised since it was mapped.
extern "C" int echoModuleInitCount()
{
    return g_initCount;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg)
    {
    case AcRx::kInitAppMsg:
        ++g_initCount;
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
        EchoObject::gpDesc =
            newAcRxClass(L"EchoObject", L"AcRxObject", 0, &MakeEchoObject, L"ECHOOBJECT", L"Echo");
        acrxRegisterService(L"EchoService");
        acrxLoadModule(L"AecModeler.dbx", false, false);
        acedEditor->addReactor(&g_reactor);
        acutPrintf(L"EchoModule initialised\n");
        return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg:
        acedEditor->removeReactor(&g_reactor);
        acrxUnloadModule(L"AecModeler.dbx");
        acrxUnregisterService(L"EchoService");
        deleteAcRxClass(EchoObject::gpDesc);
        EchoObject::gpDesc = nullptr;
        acutPrintf(L"EchoModule unloaded\n");
        return AcRx::kRetOK;
    default:
        return AcRx::kRetOK;
    }
}

extern "C" int acrxGetApiVersion()
{
    return ACRX_API_VERSION;
}
