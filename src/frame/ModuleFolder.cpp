// Module folder, hidden-line module choice and trusted-path registration done once at start-up.
#include "frame/ModuleFolder.h"

#include "db/AcDbDatabase.h"
#include "module/ModuleEntry.h"
#include "release/ReleaseProfile.h"
#include "win/WinModule.h"
#include "win/WinReg.h"

#include <array>
#include <iterator>

namespace
{
// The host answers a text found at position 0 as "not found": every test is "found above 0".
bool FoundAboveZero(const CString& text, const wchar_t* what)
{
    return text.Find(what) > 0;
}

struct ReleaseYear
{
    const wchar_t* release;
    const wchar_t* year;
};

// Newest first; a build starts at the row of the newest release it recognises.
constexpr std::array<ReleaseYear, 9> kHostReleaseYears{{
    {L"R24.3", L"2024"},
    {L"R24.2", L"2023"},
    {L"R24.1", L"2022"},
    {L"R24.0", L"2021"},
    {L"R23.1", L"2020"},
    {L"R23.0", L"2019"},
    {L"R21.0", L"2017"},
    {L"R22.0", L"2018"},
    {L"R20.1", L"2016"},
}};

constexpr std::array<ReleaseYear, 4> kViewerReleaseYears{{
    {L"10.0", L"2013"},
    {L"9.0", L"2012"},
    {L"8.0", L"2011"},
    {L"7.0", L"2010"},
}};

constexpr const wchar_t* kOemYear = L"CAD";

CString HiddenLineModuleForYear(const CString& year)
{
    if (year == L"2017")
        return L"AsdkHlrApi21.dbx";
    if (year == kOemYear)
        return L"AsdkHlrApi24.dbx";
    if (year == L"2016")
        return L"AsdkHlrApi20.dbx";
    if (year == L"2018")
        return L"AsdkHlrApi22.dbx";
    if (year == L"2019" || year == L"2020")
        return L"AsdkHlrApi23.dbx";
    if (year == L"2021" || year == L"2022" || year == L"2023" || year == L"2024")
        return L"AsdkHlrApi24.dbx";
    return L"AsdkHlrApi20.dbx";
}

// Registry buffer sizes of the trusted-path step, in characters: a profile name of up to 255 characters with
// its terminator, and a trusted-path value of 512 characters with its terminator (1,024 bytes of two-byte
// characters on the host this module was first written for).
constexpr DWORD kProfileNameChars = 255;
constexpr DWORD kTrustedPathsChars = 512;
} // namespace

CString GetModuleFolder()
{
    wchar_t fileName[4096] = {};
    const DWORD length = GetModuleFileNameW(GetModuleInstanceHandle(), fileName, DWORD(std::size(fileName)));
    CString folder(fileName, int(length));
    // Both separators are accepted: the host gives Windows-style names, this platform's own use '/'.
    const int cut = std::max(folder.ReverseFind(L'\\'), folder.ReverseFind(L'/'));
    if (cut < 0)
        return folder;
    return folder.Left(cut);
}

CString GetHiddenLineModulePath(const CString& productRootKey, const CString& newestReleaseRecognised,
                                const CString& moduleFolder)
{
    CString year = L"2015";
    if (FoundAboveZero(productRootKey, kHostFamilyKeyName))
    {
        bool checking = false;
        for (const ReleaseYear& row : kHostReleaseYears)
        {
            checking = checking || newestReleaseRecognised == row.release;
            if (checking && FoundAboveZero(productRootKey, row.release))
            {
                year = row.year;
                break;
            }
        }
    }
    else if (FoundAboveZero(productRootKey, kViewerFamilyKeyName))
    {
        for (const ReleaseYear& row : kViewerReleaseYears)
        {
            if (FoundAboveZero(productRootKey, row.release))
            {
                year = row.year;
                break;
            }
        }
    }
    else if (FoundAboveZero(productRootKey, kOemHostKeyName) ||
             FoundAboveZero(productRootKey, kOemFamilyKeyName))
    {
        year = kOemYear;
    }

    const CString moduleName = HiddenLineModuleForYear(year);
    CString path;
    if (year == kOemYear)
    {
        path.Format(L"%s", moduleName.GetString());
        return path;
    }
    // The host takes either separator; its own module names are written with a backslash.
    path.Format(L"%s\\%s", moduleFolder.GetString(), moduleName.GetString());
    return path;
}

CString GetHiddenLineModulePath()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    const CString rootKey =
        services != nullptr ? CString(services->getMachineRegistryProductRootKey()) : CString();
    return GetHiddenLineModulePath(rootKey, GetReleaseProfile().newestReleaseRecognised, GetModuleFolder());
}

void AddModuleFolderToTrustedPaths(const CString& userProductRootKey, const CString& moduleFolder)
{
    const CString profilesKeyName = userProductRootKey + L"\\Profiles";
    HKEY profilesKey = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, profilesKeyName.GetString(), 0, KEY_ALL_ACCESS, &profilesKey) !=
        ERROR_SUCCESS)
        return;

    DWORD profileCount = 0;
    if (RegQueryInfoKeyW(profilesKey, nullptr, nullptr, nullptr, &profileCount, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        profileCount = 0;

    const CString upperFolder = CString(moduleFolder).MakeUpper();
    for (DWORD index = 0; index < profileCount; ++index)
    {
        wchar_t profileName[kProfileNameChars] = {};
        // A name that does not fit the buffer is refused by the registry and its profile skipped.
        if (RegEnumKeyW(profilesKey, index, profileName, kProfileNameChars) != ERROR_SUCCESS)
            continue;

        const CString variablesKeyName = profilesKeyName + L"\\" + profileName + L"\\Variables";
        HKEY variablesKey = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, variablesKeyName.GetString(), 0, KEY_ALL_ACCESS,
                          &variablesKey) != ERROR_SUCCESS &&
            RegCreateKeyExW(HKEY_CURRENT_USER, variablesKeyName.GetString(), 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &variablesKey,
                            nullptr) != ERROR_SUCCESS)
            continue;

        // Room for the terminator is kept so that the text read is always terminated.
        wchar_t buffer[kTrustedPathsChars + 1] = {};
        DWORD size = kTrustedPathsChars * sizeof(wchar_t);
        DWORD type = 0;
        const LONG read = RegQueryValueExW(variablesKey, L"TRUSTEDPATHS", nullptr, &type,
                                           reinterpret_cast<BYTE*>(buffer), &size);
        CString value;
        if (read == ERROR_SUCCESS)
            value = buffer;
        else if (read != ERROR_FILE_NOT_FOUND)
        {
            RegCloseKey(variablesKey);
            continue;
        }

        if (CString(value).MakeUpper().Find(upperFolder.GetString()) < 0)
        {
            value.Trim();
            if (!value.IsEmpty() && value.Right(1) != L";")
                value += L";";
            value += moduleFolder;
            // The value written must fit the buffer the next start-up reads it back into.
            const DWORD bytes = DWORD((value.GetLength() + 1) * sizeof(wchar_t));
            if (value.GetLength() < int(kTrustedPathsChars))
                RegSetValueExW(variablesKey, L"TRUSTEDPATHS", 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(value.GetString()), bytes);
        }
        RegCloseKey(variablesKey);
    }
    RegCloseKey(profilesKey);
}

void AddModuleFolderToTrustedPaths()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    if (services == nullptr)
        return;
    AddModuleFolderToTrustedPaths(services->getUserRegistryProductRootKey(), GetModuleFolder());
}
