// Choice of the hidden-line module and registration of the module folder in the host profiles' trusted paths.
#include "frame/ModuleFolder.h"

#include "win/HostRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One row for the choice of module: the host's registry key and the newest release the build
// recognises go in, the module path comes out.
struct HiddenLineCase
{
    // An owned string, because the rows join the key from several pieces; the other two members
    // point at literals, which live as long as the program.
    std::wstring productRootKey;
    // An upper limit on the releases tested for. With the key R24.3 and the newest release R24.3
    // the result is the 24 module, but with R24.2 the key matches none of the rows and the 20
    // module is taken.
    const wchar_t* newestRelease;
    const wchar_t* expected;
};

class HiddenLineModulePath : public testing::TestWithParam<HiddenLineCase>
{
};

// The 20 module is also the answer when nothing matches, including an empty key. The folder is put
// before the name with a backslash, except for the OEM host key, which yields the bare file name
// without a folder.
TEST_P(HiddenLineModulePath, FollowsTheHostKeyAndTheNewestReleaseOfTheBuild)
{
    const HiddenLineCase& c = GetParam();
    EXPECT_EQ(GetHiddenLineModulePath(c.productRootKey.c_str(), c.newestRelease, L"/opt/dvx"),
              CString(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, HiddenLineModulePath,
    testing::Values(
        HiddenLineCase{std::wstring(L"Software\\") + kHostFamilyKeyName + L"\\R24.3\\HOST:409", L"R24.3",
                       L"/opt/dvx\\AsdkHlrApi24.dbx"},
        // A release newer than the build recognises falls through to the older rows.
        HiddenLineCase{std::wstring(L"Software\\") + kHostFamilyKeyName + L"\\R24.3\\HOST:409", L"R24.2",
                       L"/opt/dvx\\AsdkHlrApi20.dbx"},
        HiddenLineCase{std::wstring(L"Software\\") + kHostFamilyKeyName + L"\\R23.1\\HOST:409", L"R24.0",
                       L"/opt/dvx\\AsdkHlrApi23.dbx"},
        HiddenLineCase{std::wstring(L"Software\\") + kHostFamilyKeyName + L"\\R22.0\\HOST:409", L"R24.0",
                       L"/opt/dvx\\AsdkHlrApi22.dbx"},
        HiddenLineCase{std::wstring(L"Software\\") + kHostFamilyKeyName + L"\\R21.0\\HOST:409", L"R24.2",
                       L"/opt/dvx\\AsdkHlrApi21.dbx"},
        HiddenLineCase{std::wstring(L"Software\\") + kHostFamilyKeyName + L"\\R20.1\\HOST:409", L"R24.3",
                       L"/opt/dvx\\AsdkHlrApi20.dbx"},
        // The product name at position 0 counts as not found.
        HiddenLineCase{std::wstring(kHostFamilyKeyName) + L"\\R24.3", L"R24.3",
                       L"/opt/dvx\\AsdkHlrApi20.dbx"},
        HiddenLineCase{std::wstring(L"Software\\") + kViewerFamilyKeyName + L" 10.0", L"R24.3",
                       L"/opt/dvx\\AsdkHlrApi20.dbx"},
        HiddenLineCase{std::wstring(L"Software\\") + kOemHostKeyName + L"\\R24.3", L"R24.3",
                       L"AsdkHlrApi24.dbx"},
        // The host product name is tested first, so an OEM key that holds it is taken by its release.
        HiddenLineCase{std::wstring(L"Software\\") + kOemFamilyKeyName + L"\\R23.0", L"R24.0",
                       L"/opt/dvx\\AsdkHlrApi23.dbx"},
        HiddenLineCase{L"", L"R24.3", L"/opt/dvx\\AsdkHlrApi20.dbx"}));

constexpr const wchar_t* kRoot = L"Software\\Host\\R24.3";
// Has to stay below kRoot: the code under test is given only the root and finds the profile
// itself, while the tests read the result from this full path.
constexpr const wchar_t* kVariables = L"Software\\Host\\R24.3\\Profiles\\Default\\Variables";

struct TrustedPathCase
{
    const wchar_t* before; // null: no value
    // Equal to the value before when the folder is already there, so the row then proves that
    // nothing is appended.
    const wchar_t* after;
};

// The registry contents are shared by all tests in the program, so they are cleared before and
// after each case to keep values from leaking either way.
class TrustedPaths : public testing::TestWithParam<TrustedPathCase>
{
protected:
    void SetUp() override { cadhost::HostRegistry::Reset(); }
    void TearDown() override { cadhost::HostRegistry::Reset(); }
};

TEST_P(TrustedPaths, AppendsTheFolderOnceToEveryProfile)
{
    const TrustedPathCase& c = GetParam();
    // Creates the profile key itself, so there is a profile to be found even in the row that sets
    // no value.
    ASSERT_TRUE(cadhost::HostRegistry::SetString(HKEY_CURRENT_USER,
                                                 L"Software\\Host\\R24.3\\Profiles\\Default", L"", L""));
    if (c.before != nullptr)
    {
        ASSERT_TRUE(
            cadhost::HostRegistry::SetString(HKEY_CURRENT_USER, kVariables, L"TRUSTEDPATHS", c.before));
    }
    AddModuleFolderToTrustedPaths(kRoot, L"/opt/dvx");
    EXPECT_EQ(cadhost::HostRegistry::GetString(HKEY_CURRENT_USER, kVariables, L"TRUSTEDPATHS"),
              std::optional<std::wstring>(c.after));
    // Counts the registry keys still open after the call, so a path that returned without closing
    // one would fail here.
    EXPECT_EQ(cadhost::HostRegistry::OpenHandleCount(), 0u);
}

// A separator is added only where one is missing: /a; doesn't get a second one, and an empty or
// absent value gets none at all. Spaces around the old value are dropped. In the last row the
// folder is found regardless of case and inside a longer path, so the value stays as it is.
INSTANTIATE_TEST_SUITE_P(Values, TrustedPaths,
                         testing::Values(TrustedPathCase{L"/a;", L"/a;/opt/dvx"},
                                         TrustedPathCase{L"  /a  ", L"/a;/opt/dvx"},
                                         TrustedPathCase{L"", L"/opt/dvx"},
                                         TrustedPathCase{nullptr, L"/opt/dvx"},
                                         TrustedPathCase{L"/x;/OPT/DVX/sub", L"/x;/OPT/DVX/sub"}));

// The call must not create the Profiles key on its own when the host has none.
TEST(TrustedPathsRegistry, WithoutAProfilesKeyNothingIsWritten)
{
    cadhost::HostRegistry::Reset();
    AddModuleFolderToTrustedPaths(kRoot, L"/opt/dvx");
    EXPECT_FALSE(cadhost::HostRegistry::KeyExists(HKEY_CURRENT_USER, L"Software\\Host\\R24.3\\Profiles"));
}

TEST(TrustedPathsRegistry, AValueThatWouldOverflowTheBufferIsLeftAlone)
{
    cadhost::HostRegistry::Reset();
    // Appending would need 505 characters, a separator and the 8 of /opt/dvx, 514 in all. The old
    // value must then survive whole, neither cut short nor replaced.
    const std::wstring longValue(505, L'x');
    ASSERT_TRUE(cadhost::HostRegistry::SetString(HKEY_CURRENT_USER, kVariables, L"TRUSTEDPATHS", longValue));
    AddModuleFolderToTrustedPaths(kRoot, L"/opt/dvx");
    EXPECT_EQ(cadhost::HostRegistry::GetString(HKEY_CURRENT_USER, kVariables, L"TRUSTEDPATHS"), longValue);
    cadhost::HostRegistry::Reset();
}
} // namespace
