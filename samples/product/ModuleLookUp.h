// Looking a module's plain C entry point up by its name in a loaded module (its dlopen handle), typed as the
// module's own declaration of it.
#pragma once

#include <dlfcn.h>

template <class Function> bool LookUpEntryPoint(void* module, const char* name, Function& function)
{
    function = module == nullptr ? nullptr : reinterpret_cast<Function>(dlsym(module, name));
    return function != nullptr;
}
