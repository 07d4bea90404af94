// The run time's message and return codes (AcRx) and the module API version.
// A module is entered through acrxEntryPoint(AcRx::AppMsgCode, void* appId) and answers an AcRx::AppRetCode.
#pragma once

#include "rx/adesk.h"

namespace AcRx
{
// Messages sent to a module's entry point. The values are fixed by the load protocol.
enum AppMsgCode
{
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,
    kNoDependencyMsg = 11,
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15,
    kSuspendMsg = 16,
};

// What the entry point answers: anything but kRetOK to kInitAppMsg makes the load fail, and to
// kUnloadAppMsg keeps the module loaded.
enum AppRetCode
{
    kRetOK = 0,
    kRetError = 3,
};

// Iteration order of a run-time dictionary: by key, or in the order the entries were put.
enum DictIterType
{
    kDictSorted = 0,
    kDictCollated = 1,
};
} // namespace AcRx

// The module API version of this host. A module may export acrxGetApiVersion (extern "C", no arguments,
// answering ACRX_API_VERSION of the headers it was built with); the dynamic linker refuses a module whose
// answer differs. A module without the entry is accepted.
constexpr int ACRX_API_VERSION = 24;
extern "C" using AcRxGetApiVersionFunc = int();
extern "C" using AcRxEntryPointFunc = AcRx::AppRetCode(AcRx::AppMsgCode, void*);
