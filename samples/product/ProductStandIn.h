// The product stand-in: what plays the fabrication product's main application for cadhost, so that what the
// module offers only while the product is present (grips, snapping a part onto an open end, placing taps and
// hangers, the parameter lines of a part's listing) can be reached as a user of the real host reaches it.
// The loadable application (ProductStandInEntry.cpp) finds the module's calls in the loaded deliverable; a
// program that links the module hands them over itself.
#pragma once

#include "module/ProductEntryPoints.h"

// The module's calls the product makes (the module's plain C entry points).
struct ProductModuleCalls
{
    decltype(&DorvantixSetPartCallbackARX) setPartCallback = nullptr;
    decltype(&DorvantixSetUtilsCallbackARX) setUtilsCallback = nullptr;
    decltype(&DorvantixRefreshPart) refreshPart = nullptr;
};

// Hands the module the stand-in's callback interface and starts following the editor's commands; false
// (and nothing installed) when a call is missing.
bool InstallProductStandIn(const ProductModuleCalls& calls);
// Takes the callback interface back and stops following the commands.
void UninstallProductStandIn();
