// The host's two output channels: the command line (acutPrintf) and modal message boxes (MessageBoxW,
// AfxMessageBox). cadhost prints both; tests replace them to record what the module shows and to choose
// the button a message box answers. Setting an empty function restores the default.
#pragma once

#include "win/WinTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost
{
class HostSink
{
public:
    // Receives one message box; answers the button pressed (IDOK, IDYES, ...).
    using MessageBoxHandler =
        std::function<int(const std::wstring& text, const std::wstring& caption, UINT type)>;
    // Receives each piece of text printed on the command line, as printed (no newline added).
    using CommandLineHandler = std::function<void(const std::wstring& text)>;

    static void SetMessageBoxHandler(MessageBoxHandler handler);
    static void SetCommandLineHandler(CommandLineHandler handler);
    // The answer of the default message box; 0 (the start value) answers the affirmative button of the
    // box's type: IDOK for MB_OK and MB_OKCANCEL, IDYES for MB_YESNO and MB_YESNOCANCEL, and for the retry
    // boxes the button that does not retry (IDIGNORE, IDCANCEL), so that an unattended host never loops.
    static void SetDefaultAnswer(int answer);
    static int AffirmativeAnswer(UINT type);
    // The caption of message boxes that do not give one (AfxMessageBox): the application's name.
    static void SetApplicationName(std::wstring name);
    static std::wstring ApplicationName();

    // The channels themselves. Default message box: "caption: text" on stderr, answering the default answer.
    // Default command line: the text on stdout as UTF-8.
    static int ShowMessageBox(std::wstring_view text, std::wstring_view caption, UINT type);
    static void WriteCommandLine(std::wstring_view text);
};

// Records both channels while it lives (for tests) and restores the previous handlers afterwards.
// Message boxes answer `answer`, or the affirmative button of their type when it is 0.
class HostSinkRecorder
{
public:
    struct MessageBoxCall
    {
        std::wstring text;
        std::wstring caption;
        UINT type = 0;
    };

    explicit HostSinkRecorder(int answer = 0);
    ~HostSinkRecorder();
    HostSinkRecorder(const HostSinkRecorder&) = delete;
    HostSinkRecorder& operator=(const HostSinkRecorder&) = delete;

    void SetAnswer(int answer) { m_answer = answer; }
    const std::vector<MessageBoxCall>& MessageBoxes() const { return m_boxes; }
    // Everything printed on the command line, concatenated.
    const std::wstring& CommandLine() const { return m_commandLine; }
    void Clear();

private:
    int m_answer;
    std::vector<MessageBoxCall> m_boxes;
    std::wstring m_commandLine;
    HostSink::MessageBoxHandler m_previousBox;
    HostSink::CommandLineHandler m_previousLine;
};
} // namespace cadhost
