// Module handles and file names over the dynamic loader (dladdr, dl_iterate_phdr).
#include "win/WinModule.h"

#include "win/WinCrt.h"
#include "rx/TextConversion.h"

#include <dlfcn.h>
#include <link.h>

#include <cwchar>
#include <filesystem>
#include <string>

namespace
{
// Passed to FindModule through the loader's untyped data pointer: wanted goes in, base comes out.
// If no object matches, base stays null and GetModuleHandleW answers null.
struct Found
{
    std::wstring wanted; // the name looked for, empty for the running program
    const void* base = nullptr;
};

// The lowest mapped address of a loaded object: the handle of the module.
const void* MappedBase(const dl_phdr_info& info)
{
    // ELF lists its loadable segments by ascending address, so the first PT_LOAD is the lowest.
    // dlpi_addr is only the offset added to the file's addresses: a program linked at a fixed
    // 0x400000 has offset 0 and p_vaddr 0x400000. The sum has to equal dladdr's dli_fbase, because
    // GetModuleFileNameW compares the two.
    for (int i = 0; i < info.dlpi_phnum; ++i)
    {
        if (info.dlpi_phdr[i].p_type == PT_LOAD)
            return reinterpret_cast<const void*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
    }
    return nullptr;
}

bool NameMatches(const std::wstring& fileName, const std::wstring& wanted)
{
    if (_wcsicmp(fileName.c_str(), wanted.c_str()) == 0)
        return true;
    // A dot anywhere makes the wanted name complete. "geometry" also finds geometry.dbx, while
    // "geometry.v2" finds only a file of exactly that name.
    if (wanted.find(L'.') != std::wstring::npos)
        return false;
    for (const wchar_t* extension : {L".dll", L".dbx", L".so"})
    {
        if (_wcsicmp(fileName.c_str(), (wanted + extension).c_str()) == 0)
            return true;
    }
    return false;
}

// Called once per loaded object; 0 asks for the next one and 1 ends the walk, so the first match
// in the loader's order wins.
int FindModule(dl_phdr_info* info, size_t, void* data)
{
    auto& found = *static_cast<Found*>(data);
    const std::string path = info->dlpi_name ? info->dlpi_name : "";
    // The running program comes first, with an empty name.
    if (found.wanted.empty())
    {
        found.base = MappedBase(*info);
        return 1;
    }
    // An object without a path has no file name to compare, so a named search passes over it.
    if (path.empty())
        return 0;
    const std::wstring fileName = Utf8ToWide(std::filesystem::path(path).filename().string());
    if (!NameMatches(fileName, found.wanted))
        return 0;
    found.base = MappedBase(*info);
    return 1;
}

std::string ProgramPath()
{
    std::error_code ec;
    // The error_code form keeps a failed read from throwing; the empty text then makes
    // GetModuleFileNameW answer 0.
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}
} // namespace

namespace cadhost
{
HMODULE ModuleHandleFromAddress(const void* address)
{
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0)
        return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE ModuleHandleFromLibrary(void* dlopenHandle)
{
    link_map* map = nullptr;
    if (!dlopenHandle || dlinfo(dlopenHandle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld)
        return nullptr;
    // The module's dynamic section lies inside it.
    return ModuleHandleFromAddress(map->l_ld);
}
} // namespace cadhost

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    Found found;
    found.wanted = moduleName ? moduleName : L"";
    // Answered before the search, because an empty wanted name would make FindModule return the
    // running program.
    if (moduleName && !*moduleName)
        return nullptr;
    dl_iterate_phdr(FindModule, &found);
    return static_cast<HMODULE>(const_cast<void*>(found.base));
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    if (!fileName || size == 0)
        return 0;
    std::string path;
    // The program's own handle takes the same way as null, since the loader may know the program
    // only by the name it was started with.
    if (!module || module == GetModuleHandleW(nullptr))
        path = ProgramPath();
    else
    {
        Dl_info info{};
        // The handle must be the base itself; an address further inside the module answers 0.
        if (dladdr(module, &info) == 0 || info.dli_fbase != static_cast<void*>(module) || !info.dli_fname)
            return 0;
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(info.dli_fname, ec);
        path = ec ? std::string(info.dli_fname) : absolute.lexically_normal().string();
    }
    if (path.empty())
        return 0;
    const std::wstring wide = Utf8ToWide(path);
    // A path of 10 characters needs size 11. With size 5, four characters and the terminator are
    // written and 5 is returned; a complete copy returns at most size - 1, so the two cases stay
    // distinct.
    if (wide.size() + 1 > size)
    {
        std::wmemcpy(fileName, wide.c_str(), size - 1);
        fileName[size - 1] = L'\0';
        return size;
    }
    std::wmemcpy(fileName, wide.c_str(), wide.size() + 1);
    return static_cast<DWORD>(wide.size());
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module)
{
    if (module == nullptr)
        return FALSE;
    *module = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) != 0
                  ? cadhost::ModuleHandleFromAddress(static_cast<const void*>(moduleName))
                  : GetModuleHandleW(moduleName);
    // *module has been written by now even on failure, so the caller finds null there and not its
    // old value.
    return *module != nullptr ? TRUE : FALSE;
}
