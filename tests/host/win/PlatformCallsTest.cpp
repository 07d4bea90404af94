// The host's output channels (acutPrintf, message boxes), the run-time text functions, UTF-8 conversion and
// module handles.
#include "mfc/AfxWin.h"
#include "mfc/CString.h"
#include "rx/acutads.h"
#include "win/HostSink.h"
#include "win/WinCrt.h"
#include "win/WinModule.h"
#include "win/WinReg.h"
#include "rx/TextConversion.h"
#include "win/WinText.h"
#include "win/WinUser.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>
#include <string>

using cadhost::HostSinkRecorder;

namespace
{
// Exists for its address alone, which lies in the test program and not in the host library.
void FunctionOfTheProgram() {}

TEST(HostSink, PrintingAndMessageBoxesAreRecorded)
{
    // While it lives, the recorder receives the printed text and the message boxes and answers the
    // boxes itself.
    HostSinkRecorder recorder;
    // The result is the number of characters printed: two newlines and the 18 characters of "Draft
    // loaded (24)." make 20.
    EXPECT_EQ(acutPrintf(L"\n%s loaded (%d).\n", L"Draft", 24), 20);
    EXPECT_EQ(recorder.CommandLine(), L"\nDraft loaded (24).\n");
    recorder.Clear();
    // A CString handed straight to %s, without a cast, has to print its text just as a wide string
    // does.
    EXPECT_EQ(acutPrintf(L"%s", CString(L"\nDraft loaded (24).\n")), 20);
    EXPECT_EQ(recorder.CommandLine(), L"\nDraft loaded (24).\n");

    // With no answer set, the button set decides: Yes for yes/no, OK for a lone OK, and Cancel for
    // retry/cancel. SetAnswer then overrides that choice for the last box.
    EXPECT_EQ(MessageBox(nullptr, L"Proceed?", L"Title", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(AfxMessageBox(L"Warning text", MB_OK | MB_ICONWARNING), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, L"x", nullptr, MB_OK), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, L"Retry?", L"T", MB_RETRYCANCEL), IDCANCEL);
    recorder.SetAnswer(IDNO);
    EXPECT_EQ(AfxMessageBox(L"Again?", MB_YESNOCANCEL), IDNO);

    ASSERT_EQ(recorder.MessageBoxes().size(), 5u);
    EXPECT_EQ(recorder.MessageBoxes()[0].text, L"Proceed?");
    EXPECT_EQ(recorder.MessageBoxes()[0].caption, L"Title");
    // AfxMessageBox has no caption argument, so the application's name stands in; a null caption
    // given to MessageBoxW becomes "Error".
    EXPECT_EQ(recorder.MessageBoxes()[1].caption, cadhost::HostSink::ApplicationName());
    EXPECT_EQ(recorder.MessageBoxes()[1].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(recorder.MessageBoxes()[2].caption, L"Error");

    // Nested recorders restore the outer one.
    {
        HostSinkRecorder inner;
        acutPrintf(L"inner");
        EXPECT_EQ(inner.CommandLine(), L"inner");
    }
    // The inner recorder is gone, so printing reaches the outer one again, behind what it had
    // already collected and without "inner".
    acutPrintf(L"outer");
    EXPECT_EQ(recorder.CommandLine(), L"\nDraft loaded (24).\nouter");
}

TEST(HostSink, DefaultChannelsPrintAndAnswerTheConfiguredButton)
{
    // No recorder is alive here, so the text goes to standard output as UTF-8, where U+00E9
    // becomes the two bytes C3 A9.
    testing::internal::CaptureStdout();
    acutPrintf(L"caf\u00e9 %d\n", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "caf\xC3\xA9 1\n");

    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, L"text", L"caption", MB_YESNO), IDYES);
    cadhost::HostSink::SetDefaultAnswer(IDCANCEL);
    EXPECT_EQ(MessageBoxW(nullptr, L"text", L"caption", MB_YESNO), IDCANCEL);
    // The default answer belongs to the process and not to this test, so it is set back to 0 for
    // the tests that follow.
    cadhost::HostSink::SetDefaultAnswer(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "caption: text\ncaption: text\n");
}

TEST(WinCrt, IntegerAndNumberParsing)
{
    struct Case
    {
        const wchar_t* text;
        int expected;
    };
    // Parsing skips leading white space, takes one sign and reads digits up to the first other
    // character, so "  -17abc" gives -17 and "- 5" gives 0. Values out of range stop at the limit:
    // 2147483648 is one above INT_MAX and answers INT_MAX.
    const Case cases[] = {
        {L"42", 42},
        {L"  -17abc", -17},
        {L"+5", 5},
        {L"abc", 0},
        {L"", 0},
        {L"3.9", 3},
        {L"\t\n7", 7},
        {L"2147483647", INT_MAX},
        {L"2147483648", INT_MAX},
        {L"-2147483648", INT_MIN},
        {L"-99999999999", INT_MIN},
        {L"- 5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(_wtoi(c.text), c.expected) << c.text;
    EXPECT_EQ(_wtoi(nullptr), 0);
    EXPECT_EQ(_wtoi64(L"-9223372036854775808"), INT64_MIN);
    // Twenty nines exceed 64 bits, and the result stops at the largest value instead of wrapping.
    EXPECT_EQ(_wtoi64(L"99999999999999999999"), INT64_MAX);
    EXPECT_EQ(_wtof(L" 2.5e1xyz"), 25.0);
    EXPECT_EQ(_wtof(L"x"), 0.0);

    EXPECT_EQ(_wcsicmp(L"Trusted", L"TRUSTED"), 0);
    // By raw code 'a' (97) comes after 'B' (66), so a negative answer shows that case is folded
    // before comparing.
    EXPECT_LT(_wcsicmp(L"a", L"B"), 0);
    // A null text is accepted and sorts before any real one, here "b".
    EXPECT_GT(_wcsicmp(L"b", nullptr), 0);
    EXPECT_EQ(_wcsnicmp(L"ABcd", L"abXX", 2), 0);
    EXPECT_EQ(cadhost::ToUpperChar(L'\u00e9'), L'\u00c9');

    // Platform formatting into a fixed buffer: %s is wide; a text that does not fit leaves it empty.
    wchar_t path[12];
    // The array form knows the size, 12. "dir", one backslash and "m.dbx" are 3 + 1 + 5 = 9
    // characters, and the terminator still fits.
    EXPECT_EQ(swprintf_s(path, L"%s\\%s", L"dir", L"m.dbx"), 9);
    EXPECT_STREQ(path, L"dir\\m.dbx");
    // Four units hold three digits and the terminator, while 12345 needs six. The earlier path
    // must be gone too, so no stale or cut text is left behind.
    EXPECT_EQ(swprintf_s(path, 4, L"%d", 12345), -1);
    EXPECT_STREQ(path, L"");
}

TEST(WinText, Utf8Conversions)
{
    // The four characters take one, two, three and four bytes in UTF-8. The last one is a single
    // wchar_t here, as wchar_t has 32 bits on Linux.
    const std::wstring wide = L"a\u00e9\u4e2d\U0001F600";
    const std::string narrow = WideToUtf8(wide);
    EXPECT_EQ(narrow, "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToWide(narrow), wide);
    // Bad input: one replacement per bad byte; truncated, overlong and surrogate forms.
    EXPECT_EQ(Utf8ToWide("\xE4\xB8"), L"\uFFFD\uFFFD");
    // C0 AF is an overlong spelling of '/', and ED A0 80 below would be the surrogate U+D800.
    // Neither may decode to a character, so each byte is replaced by itself.
    EXPECT_EQ(Utf8ToWide("\xC0\xAF"), L"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToWide("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");
    // 0x110000 is one past the last Unicode code point, so it is written as U+FFFD, which is EF BF
    // BD in UTF-8.
    EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");

    wchar_t out[8];
    // Length -1 means a terminated text, and the terminator is counted: "ab" needs 3. A null
    // output of size 0 only asks for that number.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, out, 8), 3);
    EXPECT_STREQ(out, L"ab");
    // With an explicit length of 3 no terminator is added, but three characters still do not fit
    // into two, which answers 0.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, out, 2), 0);
    char bytes[8];
    // One character becomes two bytes, and the terminator makes three.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00e9", -1, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00e9", -1, bytes, 8, nullptr, nullptr), 3);
    EXPECT_STREQ(bytes, "\xC3\xA9");
}

TEST(WinModule, HandlesAndFileNames)
{
    // The host library: every address in it maps to one handle, whose file is the library.
    const HMODULE host = cadhost::ModuleHandleFromAddress(reinterpret_cast<const void*>(&RegOpenKeyExW));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(cadhost::ModuleHandleFromAddress(reinterpret_cast<const void*>(&acutPrintfV)), host);
    EXPECT_EQ(GetModuleHandleW(L"libcadhost.so"), host);
    // Library names match without regard to case, and the extension may be left out.
    EXPECT_EQ(GetModuleHandleW(L"LIBCADHOST"), host);
    EXPECT_EQ(GetModuleHandleW(L"nothing-loaded.dbx"), nullptr);
    // RTLD_NOLOAD only finds a library that is already loaded, but it still takes a reference,
    // which the dlclose below gives back.
    void* library = dlopen("libcadhost.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(cadhost::ModuleHandleFromLibrary(library), host);
    dlclose(library);

    wchar_t path[4096];
    const DWORD length = GetModuleFileNameW(host, path, 4096);
    ASSERT_GT(length, 0u);
    // The returned length leaves out the terminator, so it is the exact length of the text.
    const std::wstring file(path, length);
    EXPECT_EQ(file.front(), L'/');
    EXPECT_EQ(file.substr(file.rfind(L'/') + 1), L"libcadhost.so");

    // The running program, by a null handle or its own handle.
    ASSERT_GT(GetModuleFileNameW(nullptr, path, 4096), 0u);
    EXPECT_NE(std::wstring(path).find(L"test_host_win"), std::wstring::npos);
    EXPECT_EQ(GetModuleHandleW(nullptr),
              cadhost::ModuleHandleFromAddress(reinterpret_cast<const void*>(&FunctionOfTheProgram)));

    // A short buffer: cut and terminated, answering its size.
    wchar_t small[5];
    // Five units take four characters and the terminator, and the answer is the buffer size 5. A
    // caller can tell a cut name by the answer equalling the size it passed.
    EXPECT_EQ(GetModuleFileNameW(host, small, 5), 5u);
    EXPECT_EQ(std::wstring(small), file.substr(0, 4));
    // Not a module.
    int local = 0;
    // An address on the stack lies in no loaded module, so no handle comes back, and the same
    // address used as a handle yields no file name.
    EXPECT_EQ(cadhost::ModuleHandleFromAddress(&local), nullptr);
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(&local), path, 4096), 0u);

    AFX_EXTENSION_MODULE state;
    // Initialising stores the host's handle in the state, and CDynLinkLibrary then takes its
    // handle from there, so the order matters.
    EXPECT_TRUE(AfxInitExtensionModule(state, host));
    CDynLinkLibrary resources(state);
    EXPECT_EQ(resources.m_hModule, host);
    AfxTermExtensionModule(state);
    EXPECT_FALSE(state.bInitialized);
}
} // namespace
