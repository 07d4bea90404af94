// HostRegistry: the host's registry as an in-memory tree behind the Win32 registry calls (win/WinReg.h),
// with what cadhost and the tests need around it: reset, seeding and reading, and load/save as JSON.
//
// JSON form: {"format": "cadhost-registry", "version": 1, "keys": {"HKEY_CURRENT_USER": KEY, ...}} where
// KEY = {"keys": {name: KEY, ...}, "values": {name: VALUE, ...}} and VALUE = {"type": "REG_SZ", "data": ...}:
// a text for REG_SZ and REG_EXPAND_SZ (UTF-8, stored back with its terminator), a number for REG_DWORD and
// REG_QWORD; a value whose bytes do not have the clean form of its type, and every other type, is kept as
// {"type": name or number, "hex": "0a1b..."}. Key and value names keep their case. Volatile keys are not
// saved.
#pragma once

#include "win/WinReg.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cadhost
{
class HostRegistry
{
public:
    // Deepest key path the registry holds (as on the platform); deeper keys are refused.
    static constexpr int kMaxDepth = 512;
    // Longest key name in characters.
    static constexpr std::size_t kMaxKeyNameChars = 255;

    // Empties the whole registry. Handles still open answer ERROR_KEY_DELETED.
    static void Reset();

    // Replaces the registry by the file's content; on any error (missing file, bad JSON, bad form) the
    // registry is left as it was and the error is described. Never throws.
    static bool Load(const std::filesystem::path& file, std::string* error = nullptr);
    // Writes the registry to the file (through a temporary file renamed over it; folders are created).
    static bool Save(const std::filesystem::path& file, std::string* error = nullptr);
    static std::string ToJson();
    static bool FromJson(std::string_view json, std::string* error = nullptr);
    // $XDG_CONFIG_HOME/cadhost/registry.json (when that variable is an absolute path), else
    // $HOME/.config/cadhost/registry.json; empty when neither applies.
    static std::filesystem::path DefaultFile();

    // Seeding and reading for tests and cadhost (the keys of the path are created as needed).
    static bool SetString(HKEY root, std::wstring_view path, std::wstring_view name, std::wstring_view value);
    static bool SetDword(HKEY root, std::wstring_view path, std::wstring_view name, DWORD value);
    static std::optional<std::wstring> GetString(HKEY root, std::wstring_view path, std::wstring_view name);
    static std::optional<DWORD> GetDword(HKEY root, std::wstring_view path, std::wstring_view name);
    static bool KeyExists(HKEY root, std::wstring_view path);

    // Handles returned by the open and create calls and not yet closed (a module should close its keys).
    static std::size_t OpenHandleCount();
};
} // namespace cadhost
