// How fractions are stacked: read at each fraction from the host's MTEXT settings in the user's registry
// (nothing is cached, so a changed setting shows at the next text).
#include "formula/ScriptEngine.h"

#include "frame/CallbackARX.h"
#include "win/WinReg.h"

namespace
{
// A 4-byte number value of the key; false when it cannot be read.
bool ReadDword(HKEY key, const wchar_t* name, DWORD& value)
{
    DWORD size = sizeof value;
    DWORD type = 0;
    return RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) ==
               ERROR_SUCCESS &&
           size == sizeof value;
}
} // namespace

CString ScriptEngine::GetFractionStackingSymbol(FractionStackingFormat& format)
{
    format = kFractionNotStacked;
    CString separator = L"/";
    ICallbackARX* callback = PartCallbackARX();
    if (!callback)
        return separator;
    const CString path = callback->GetProfileRegistryKey() + L"\\MTEXT";
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.GetString(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return separator;
    DWORD value = 0;
    if (ReadDword(key, L"AutoStack", value) && value == 1)
    {
        format = kFractionStacked;
        if (ReadDword(key, L"ConvertStackToArch", value) && value == 1)
        {
            separator = L"#";
            format = kFractionStackedHash;
        }
    }
    RegCloseKey(key);
    return separator;
}
