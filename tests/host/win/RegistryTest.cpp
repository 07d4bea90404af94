// The host registry: the Win32 calls' statuses and sizes (ERROR_MORE_DATA, ERROR_FILE_NOT_FOUND, access
// rights, case-blind names) and the JSON file round trip.
#include "win/HostRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using cadhost::HostRegistry;

namespace
{
// The path is relative to HKEY_CURRENT_USER, and each subkey below it is one profile.
constexpr const wchar_t* kProfiles = L"Software\\Maker\\Host\\R24.3\\ACAD-7101:409\\Profiles";

// The registry is static and shared by the process, so each test begins and ends with an empty
// one.
class Registry : public ::testing::Test
{
protected:
    void SetUp() override { HostRegistry::Reset(); }
    void TearDown() override
    {
        // Counted before the reset, so that a forgotten RegCloseKey is reported by the test that
        // caused it.
        EXPECT_EQ(HostRegistry::OpenHandleCount(), 0u) << "a test left a key open";
        HostRegistry::Reset();
    }
};

// The size of a REG_SZ value in bytes, terminator included: "default" has 7 characters, so 8
// units, which is 32 bytes where wchar_t has 4.
DWORD TextBytes(const std::wstring& text)
{
    return static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
}

// The module's trusted-path update of one profile, as a client of the calls would write it.
TEST_F(Registry, ProfilesWalkWithSizesAndShortBuffers)
{
    const std::wstring base = kProfiles;
    // SetString creates the missing keys on the way. The three profiles cover three cases: a value
    // that fits the buffer, no Variables key at all, and a value too long for the buffer.
    ASSERT_TRUE(HostRegistry::SetString(HKEY_CURRENT_USER, base + L"\\<<Unnamed Profile>>\\Variables",
                                        L"TRUSTEDPATHS", L"C:\\one;"));
    ASSERT_TRUE(HostRegistry::SetString(HKEY_CURRENT_USER, base + L"\\Alpha\\General", L"x", L""));
    ASSERT_TRUE(HostRegistry::SetString(HKEY_CURRENT_USER, base + L"\\Long\\Variables", L"TRUSTEDPATHS",
                                        std::wstring(300, L'p')));

    HKEY profiles = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProfiles, 0, KEY_ALL_ACCESS, &profiles), ERROR_SUCCESS);
    DWORD subKeys = 0, longest = 0;
    ASSERT_EQ(RegQueryInfoKeyW(profiles, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    // The longest subkey name is counted in characters without the terminator, here 19.
    EXPECT_EQ(longest, std::wcslen(L"<<Unnamed Profile>>"));

    // Case-blind alphabetical order; '<' sorts before letters.
    std::vector<std::wstring> names;
    wchar_t name[255];
    for (DWORD i = 0; i < subKeys; ++i)
    {
        ASSERT_EQ(RegEnumKeyW(profiles, i, name, 255), ERROR_SUCCESS);
        names.emplace_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"<<Unnamed Profile>>", L"Alpha", L"Long"}));
    // Three subkeys have the indices 0 to 2, so index 3 is the end of the list; a walk may rely on
    // this status to stop.
    EXPECT_EQ(RegEnumKeyW(profiles, 3, name, 255), ERROR_NO_MORE_ITEMS);
    // Five units cannot hold the 19 characters of the first name, and the call reports that
    // instead of cutting the name.
    EXPECT_EQ(RegEnumKeyW(profiles, 0, name, 5), ERROR_MORE_DATA);

    // A value that fits.
    HKEY variables = nullptr;
    // The path spans two levels and is written in another case than the one stored, yet has to
    // reach the same key.
    ASSERT_EQ(RegOpenKeyExW(profiles, L"<<UNNAMED PROFILE>>\\variables", 0, KEY_ALL_ACCESS, &variables),
              ERROR_SUCCESS);
    BYTE buffer[1024];
    // The size goes in as the room in the buffer and comes out as the size of the data, so it has
    // to be set again before each call that passes a buffer.
    DWORD bytes = sizeof buffer;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExW(variables, L"trustedpaths", nullptr, &type, buffer, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(bytes, TextBytes(L"C:\\one;"));
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(buffer), L"C:\\one;");
    const std::wstring updated = L"C:\\one;/opt/module";
    // The byte count includes the terminator, so the stored text stays terminated for whoever
    // reads it into a raw buffer.
    ASSERT_EQ(RegSetValueExW(variables, L"TRUSTEDPATHS", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(updated.c_str()), TextBytes(updated)),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(variables), ERROR_SUCCESS);
    // Read through the registry's own helper after the key is closed, which shows the new text is
    // in the store and not just tied to the handle.
    EXPECT_EQ(HostRegistry::GetString(HKEY_CURRENT_USER, base + L"\\<<Unnamed Profile>>\\Variables",
                                      L"TRUSTEDPATHS"),
              updated);

    // A value longer than the buffer: ERROR_MORE_DATA and the size needed; a null buffer asks for the size.
    ASSERT_EQ(RegOpenKeyExW(profiles, L"Long\\Variables", 0, KEY_ALL_ACCESS, &variables), ERROR_SUCCESS);
    // The first query left 32 in this variable; without the reset the call would claim a buffer
    // far smaller than it is.
    bytes = sizeof buffer;
    EXPECT_EQ(RegQueryValueExW(variables, L"TRUSTEDPATHS", nullptr, nullptr, buffer, &bytes),
              ERROR_MORE_DATA);
    // 300 characters and the terminator are 301 units, or 1204 bytes with a 4-byte wchar_t, which
    // is more than the 1024 offered.
    EXPECT_EQ(bytes, 301 * sizeof(wchar_t));
    bytes = 0;
    // With no buffer there is nothing to overrun, so asking for the size succeeds even though the
    // size passed in is 0.
    EXPECT_EQ(RegQueryValueExW(variables, L"TRUSTEDPATHS", nullptr, nullptr, nullptr, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(bytes, 301 * sizeof(wchar_t));
    EXPECT_EQ(RegQueryValueExW(variables, L"Missing", nullptr, nullptr, buffer, &bytes),
              ERROR_FILE_NOT_FOUND);
    // A buffer without a size cannot be filled within bounds, so the call is refused before any
    // data is copied.
    EXPECT_EQ(RegQueryValueExW(variables, L"TRUSTEDPATHS", nullptr, nullptr, buffer, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(variables), ERROR_SUCCESS);

    // A profile without Variables: opening fails, creating makes it.
    EXPECT_EQ(RegOpenKeyExW(profiles, L"Alpha\\Variables", 0, KEY_ALL_ACCESS, &variables),
              ERROR_FILE_NOT_FOUND);
    // The variable still held the handle closed above; a failed open overwrites it with null, so
    // the old handle cannot be used by mistake.
    EXPECT_EQ(variables, nullptr);
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(profiles, L"Alpha\\Variables", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &variables, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    EXPECT_EQ(RegCloseKey(variables), ERROR_SUCCESS);
    // Creating the same key again, in capitals, opens the one that exists, and only the
    // disposition tells the two outcomes apart.
    ASSERT_EQ(RegCreateKeyExW(profiles, L"ALPHA\\VARIABLES", 0, nullptr, 0, KEY_READ, nullptr, &variables,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    EXPECT_EQ(RegCloseKey(variables), ERROR_SUCCESS);

    EXPECT_EQ(RegCloseKey(profiles), ERROR_SUCCESS);
    // A handle is good for one close; the second one is told that the handle is no longer valid.
    EXPECT_EQ(RegCloseKey(profiles), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, AccessRightsAndBadHandles)
{
    HKEY key = nullptr;
    // The key is created even though the handle asks for reading only: the rights limit what the
    // handle may do afterwards.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"A", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD one = 1;
    EXPECT_EQ(RegSetValueExW(key, L"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one),
              ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    // Making a subkey through a handle counts as writing, so a KEY_READ parent refuses it whatever
    // rights are asked for the new key.
    EXPECT_EQ(RegCreateKeyExW(key, L"B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    DWORD bytes = 0;
    // The value "v" was never stored, since the write above was refused. Access denied instead of
    // file not found shows that the rights are checked before the value is looked up.
    EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, nullptr, &bytes), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // An arbitrary number that no call handed out: opening, querying and closing must all
    // recognise it as foreign.
    const HKEY bogus = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x1234567));
    EXPECT_EQ(RegOpenKeyExW(bogus, L"A", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExW(bogus, L"v", nullptr, nullptr, nullptr, &bytes), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
    // A predefined root may be closed like an opened key, although no open call was made for it.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    // Without a place to put the handle the open is refused, so no handle is left that nobody
    // could close.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, DwordAndBinaryValuesAndEnumeration)
{
    HKEY key = nullptr;
    // The doubled and the trailing backslash make empty path parts, which are skipped: the plain
    // path Software\App\MTEXT finds the same key below.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\\\App\\MTEXT\\", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD autoStack = 1;
    const BYTE blob[] = {1, 2, 3};
    ASSERT_EQ(RegSetValueExW(key, L"AutoStack", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&autoStack), 4),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    // A null name addresses the key's default value, which the helper further down reads under an
    // empty name.
    ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"default"),
                             TextBytes(L"default")),
              ERROR_SUCCESS);

    DWORD value = 0, bytes = sizeof value, type = 0;
    ASSERT_EQ(RegQueryValueExW(key, L"autostack", nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(HostRegistry::GetDword(HKEY_CURRENT_USER, L"Software\\App\\MTEXT", L"AutoStack"), 1u);
    EXPECT_EQ(HostRegistry::GetString(HKEY_CURRENT_USER, L"Software\\App\\MTEXT", L""), L"default");

    DWORD values = 0, longestName = 0, longestData = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                               &longestName, &longestData, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 3u);
    // "AutoStack" is the longest name, at 9 characters without the terminator, while the longest
    // data is counted in bytes with it.
    EXPECT_EQ(longestName, 9u);
    EXPECT_EQ(longestData, TextBytes(L"default"));

    std::vector<std::wstring> names;
    // The loop has no bound of its own and ends on ERROR_NO_MORE_ITEMS; another failure stops the
    // test at the assertion.
    for (DWORD i = 0;; ++i)
    {
        wchar_t name[32];
        // Both sizes are set inside the loop, because each call replaces them with the lengths it
        // found and the next item might then seem not to fit.
        DWORD nameChars = 32;
        BYTE data[64];
        DWORD dataBytes = sizeof data;
        const LONG status = RegEnumValueW(key, i, name, &nameChars, nullptr, &type, data, &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        EXPECT_EQ(nameChars, std::wcslen(name));
        names.emplace_back(name);
    }
    // The default value was stored last but comes first, so the values are listed by name and not
    // in the order they were written.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"", L"AutoStack", L"Blob"}));

    EXPECT_EQ(RegDeleteValueW(key, L"BLOB"), ERROR_SUCCESS);
    // The value went with the call above, where it was named in capitals, so nothing is left to
    // delete.
    EXPECT_EQ(RegDeleteValueW(key, L"Blob"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // Deleting: only a key without subkeys; an open handle to it is then dead.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\App"), ERROR_ACCESS_DENIED);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\App\\MTEXT", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\App\\MTEXT"), ERROR_SUCCESS);
    // The handle is still recognised but reports that its key was deleted. It must be closed all
    // the same, or it would count as open in TearDown.
    EXPECT_EQ(RegQueryValueExW(key, L"AutoStack", nullptr, nullptr, nullptr, &bytes), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_FALSE(HostRegistry::KeyExists(HKEY_CURRENT_USER, L"Software\\App\\MTEXT"));
    // Deleting the last subkey leaves the parent in place.
    EXPECT_TRUE(HostRegistry::KeyExists(HKEY_CURRENT_USER, L"software\\app"));
}

TEST_F(Registry, JsonRoundTripKeepsEveryValueExactly)
{
    ASSERT_TRUE(
        HostRegistry::SetString(HKEY_CURRENT_USER, L"Software\\Caf\u00e9", L"Name", L"\u4e2d\u6587 text"));
    // The largest 32-bit value would come back wrong if it were written or read as a signed
    // number.
    ASSERT_TRUE(HostRegistry::SetDword(HKEY_LOCAL_MACHINE, L"Software\\X", L"Count", 0xFFFFFFFFu));
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Raw", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const BYTE odd[] = {0x41, 0, 0}; // a REG_SZ that is not whole wchar_t units: kept as bytes
    // Larger than 2 to the 53rd and odd, so it would lose digits on a way through a double.
    const std::uint64_t big = 0x0123456789ABCDEFull;
    ASSERT_EQ(RegSetValueExW(key, L"Odd", 0, REG_SZ, odd, sizeof odd), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"Big", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&big), 8),
              ERROR_SUCCESS);
    // A null pointer is accepted with size 0: the value exists and has no data, which the file has
    // to tell apart from a missing value.
    ASSERT_EQ(RegSetValueExW(key, L"Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    // A type number with no name of its own, holding just the first byte of the array.
    ASSERT_EQ(RegSetValueExW(key, L"Custom", 0, 0x1234, odd, 1), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A volatile key lasts only as long as the registry in memory, so it must be missing once the
    // file is loaded.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Volatile", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    const std::string json = HostRegistry::ToJson();
    const auto file = std::filesystem::path(::testing::TempDir()) / "registry-test" / "sub" / "registry.json";
    // Removes the folder an earlier run may have left, so Save has to create it before it can
    // write the file.
    std::filesystem::remove_all(file.parent_path());
    std::string error;
    ASSERT_TRUE(HostRegistry::Save(file, &error)) << error;
    // Empties the registry, so that everything found after Load must have come from the file.
    HostRegistry::Reset();
    EXPECT_FALSE(HostRegistry::KeyExists(HKEY_CURRENT_USER, L"Software"));
    ASSERT_TRUE(HostRegistry::Load(file, &error)) << error;
    // Equal text means that keys, types and data all came back. As the volatile key is gone after
    // loading, it also shows that ToJson leaves such keys out.
    EXPECT_EQ(HostRegistry::ToJson(), json);
    EXPECT_NE(json.find("\"Caf\xC3\xA9\""), std::string::npos) << "names keep their case, in UTF-8";
    EXPECT_FALSE(HostRegistry::KeyExists(HKEY_CURRENT_USER, L"Volatile"));
    // The key was stored with a small U+00E9 and is looked up with the capital U+00C9, so
    // case-blind matching goes beyond ASCII, also after loading.
    EXPECT_EQ(HostRegistry::GetString(HKEY_CURRENT_USER, L"software\\caf\u00c9", L"name"),
              L"\u4e2d\u6587 text");
    EXPECT_EQ(HostRegistry::GetDword(HKEY_LOCAL_MACHINE, L"Software\\X", L"Count"), 0xFFFFFFFFu);

    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Raw", 0, KEY_READ, &key), ERROR_SUCCESS);
    BYTE data[16];
    DWORD bytes = sizeof data, type = 0;
    ASSERT_EQ(RegQueryValueExW(key, L"Odd", nullptr, &type, data, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // Stops the test on a wrong size, since the comparison below reads that many bytes. The size
    // of 3 must not be rounded to whole wchar_t units.
    ASSERT_EQ(bytes, sizeof odd);
    EXPECT_EQ(std::memcmp(data, odd, sizeof odd), 0);
    bytes = sizeof data;
    ASSERT_EQ(RegQueryValueExW(key, L"Custom", nullptr, &type, data, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, 0x1234u);
    EXPECT_EQ(bytes, 1u);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Goes up two levels, to registry-test, so the whole tree made for this test is removed.
    std::filesystem::remove_all(file.parent_path().parent_path());
}

TEST_F(Registry, BadFilesLeaveTheRegistryAsItWas)
{
    // A value to watch: if a refused file cleared or partly replaced the registry, this 7 would be
    // gone.
    ASSERT_TRUE(HostRegistry::SetDword(HKEY_CURRENT_USER, L"Keep", L"v", 7));
    // Builds well-formed JSON with keys nested 600 deep. Each round opens two objects and each
    // "}}" closes two, so the braces balance and only the depth can be the reason for refusing it.
    const std::string deep = []
    {
        std::string json = R"({"format":"cadhost-registry","version":1,"keys":{"HKEY_CURRENT_USER":)";
        for (int i = 0; i < 600; ++i)
            json += R"({"keys":{"k":)";
        json += "{}";
        for (int i = 0; i < 600; ++i)
            json += "}}";
        return json + "}}";
    }();
    // The cases run from text that is not JSON, through a wrong format, version or root, to single
    // bad values: a DWORD of -1, a number as REG_SZ data, three hex digits where bytes need pairs.
    // In "a\\b" the JSON escape gives one backslash, the path separator, which a key name may not
    // contain.
    const std::string bad[] = {
        "",
        "not json",
        "[1,2]",
        R"({"format":"other","version":1})",
        R"({"format":"cadhost-registry","version":2})",
        R"({"format":"cadhost-registry","version":1,"keys":{"HKEY_NOWHERE":{}}})",
        R"({"format":"cadhost-registry","version":1,"keys":{"HKEY_CURRENT_USER":{"keys":[]}}})",
        R"({"format":"cadhost-registry","version":1,"keys":{"HKEY_CURRENT_USER":{"keys":{"a\\b":{}}}}})",
        R"({"format":"cadhost-registry","version":1,"keys":{"HKEY_CURRENT_USER":{"values":{"v":{"type":"REG_DWORD","data":-1}}}}})",
        R"({"format":"cadhost-registry","version":1,"keys":{"HKEY_CURRENT_USER":{"values":{"v":{"type":"REG_SZ","data":5}}}}})",
        R"({"format":"cadhost-registry","version":1,"keys":{"HKEY_CURRENT_USER":{"values":{"v":{"type":"REG_BINARY","hex":"abc"}}}}})",
        R"({"format":"cadhost-registry","version":1,"keys":{"HKEY_CURRENT_USER":{"values":{"v":{"type":"REG_BINARY","hex":"zz"}}}}})",
        R"({"format":"cadhost-registry","version":1,"keys":{"HKEY_CURRENT_USER":{"values":{"v":{"type":true,"hex":""}}}}})",
        R"({"format":1,"version":1})",
        deep,
    };
    for (const auto& text : bad)
    {
        std::string error;
        // Each text must be refused with a message. The value is checked inside the loop, so a
        // failure points at the text that did the damage.
        EXPECT_FALSE(HostRegistry::FromJson(text, &error)) << text.substr(0, 120);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(HostRegistry::GetDword(HKEY_CURRENT_USER, L"Keep", L"v"), 7u);
    }
    std::string error;
    // A missing file is reported like a bad one, through false and a message.
    EXPECT_FALSE(HostRegistry::Load("/nonexistent/registry.json", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(Registry, ConcurrentCallersSeeWholeValues)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // The thread number is captured by value, because the loop variable changes while the
        // threads run.
        threads.emplace_back(
            [t]
            {
                const std::wstring path = L"Software\\Shared\\T" + std::to_wstring(t);
                for (int i = 0; i < kRounds; ++i)
                {
                    HKEY key = nullptr;
                    // A failed create ends this thread early; its Count then stays below 199 or is
                    // missing, which the check after the join reports.
                    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                        nullptr, &key, nullptr) != ERROR_SUCCESS)
                        return;
                    const DWORD value = static_cast<DWORD>(i);
                    RegSetValueExW(key, L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                   sizeof value);
                    DWORD subKeys = 0;
                    HKEY shared = nullptr;
                    // The parent key exists by now, since this thread has just created its own key
                    // below it. Counting its subkeys here runs alongside other threads that are
                    // adding theirs.
                    RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Shared", 0, KEY_READ, &shared);
                    RegQueryInfoKeyW(shared, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
                    // Both handles are closed in every round; otherwise up to 1600 of them, 4
                    // threads times 200 rounds times 2, would be left for TearDown to report.
                    RegCloseKey(shared);
                    RegCloseKey(key);
                }
            });
    }
    // All threads must be joined before the results are read, and before the vector goes, as
    // destroying a running std::thread ends the process.
    for (auto& thread : threads)
        thread.join();
    // Each thread writes 0 to 199 to its own key, so the last round leaves 199 in each if no write
    // was lost or landed in another thread's key.
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(
            HostRegistry::GetDword(HKEY_CURRENT_USER, L"Software\\Shared\\T" + std::to_wstring(t), L"Count"),
            static_cast<DWORD>(kRounds - 1));
}

TEST(RegistryFile, DefaultFileFollowsTheConfigurationFolder)
{
    // Copies the text, because the pointer from getenv may not stay valid once the variable is
    // changed. An empty optional stands for a variable that was not set, as opposed to one set to
    // nothing.
    const auto save = [](const char* name) -> std::optional<std::string>
    {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // Puts back the earlier state exactly: a variable that did not exist is removed again instead
    // of being left empty.
    const auto restore = [](const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    const auto config = save("XDG_CONFIG_HOME");
    const auto home = save("HOME");
    setenv("HOME", "/home/u", 1);
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(HostRegistry::DefaultFile(), std::filesystem::path("/tmp/cfg/cadhost/registry.json"));
    // A relative folder is ignored, and the file falls back to .config under HOME, as if the
    // variable were not set.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(HostRegistry::DefaultFile(), std::filesystem::path("/home/u/.config/cadhost/registry.json"));
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    // With neither variable there is no folder to derive the file from, and the answer is an empty
    // path, which callers have to expect.
    EXPECT_TRUE(HostRegistry::DefaultFile().empty());
    // The environment belongs to the whole process, so both variables are restored for the tests
    // that run later.
    restore("XDG_CONFIG_HOME", config);
    restore("HOME", home);
}
} // namespace
