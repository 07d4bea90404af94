// The host's command-line and message-box channels and their recorder for tests.
#include "win/HostSink.h"

#include "rx/TextConversion.h"

#include <cstdio>
#include <mutex>

namespace cadhost
{
namespace
{
// Holds the handlers and defaults shared by both output channels and the recorder. The setters
// replace these fields under the mutex; the channels copy what they need under it, then call the
// handler or fall back to stderr or stdout.
struct SinkState
{
    std::mutex mutex;
    HostSink::MessageBoxHandler messageBox;
    HostSink::CommandLineHandler commandLine;
    int defaultAnswer = 0;
    std::wstring applicationName = L"cadhost";
};

SinkState& State()
{
    // Built on first use, so a call made during another file's static initialization still finds
    // it ready.
    static SinkState state;
    return state;
}
} // namespace

void HostSink::SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard lock(State().mutex);
    State().messageBox = std::move(handler);
}

void HostSink::SetCommandLineHandler(CommandLineHandler handler)
{
    std::lock_guard lock(State().mutex);
    State().commandLine = std::move(handler);
}

void HostSink::SetDefaultAnswer(int answer)
{
    std::lock_guard lock(State().mutex);
    State().defaultAnswer = answer;
}

// Icon and other flags above the low four bits do not affect the result: 0x34 (MB_YESNO with
// MB_ICONWARNING) masks to 4 and gives IDYES.
int HostSink::AffirmativeAnswer(UINT type)
{
    // The low four bits of the type choose the buttons.
    switch (type & 0x0F)
    {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    case MB_ABORTRETRYIGNORE:
        return IDIGNORE;
    case MB_RETRYCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

void HostSink::SetApplicationName(std::wstring name)
{
    std::lock_guard lock(State().mutex);
    State().applicationName = std::move(name);
}

std::wstring HostSink::ApplicationName()
{
    std::lock_guard lock(State().mutex);
    return State().applicationName;
}

int HostSink::ShowMessageBox(std::wstring_view text, std::wstring_view caption, UINT type)
{
    // The local copy keeps the callable alive even if a handler replaces itself while it runs.
    MessageBoxHandler handler;
    int answer = 0;
    {
        std::lock_guard lock(State().mutex);
        handler = State().messageBox;
        answer = State().defaultAnswer;
    }
    // Handlers run outside the lock: they may print or show further messages.
    if (handler)
        return handler(std::wstring(text), std::wstring(caption), type);
    std::fprintf(stderr, "%s: %s\n", WideToUtf8(caption).c_str(), WideToUtf8(text).c_str());
    std::fflush(stderr);
    // A nonzero default is returned as is, even if the box has no such button.
    return answer ? answer : AffirmativeAnswer(type);
}

void HostSink::WriteCommandLine(std::wstring_view text)
{
    CommandLineHandler handler;
    {
        std::lock_guard lock(State().mutex);
        handler = State().commandLine;
    }
    if (handler)
    {
        handler(std::wstring(text));
        return;
    }
    const std::string narrow = WideToUtf8(text);
    // Written by length, so percent signs and embedded nulls pass through unchanged.
    std::fwrite(narrow.data(), 1, narrow.size(), stdout);
    std::fflush(stdout);
}

HostSinkRecorder::HostSinkRecorder(int answer) : m_answer(answer)
{
    {
        // This scope must end before the setters below, which lock the same non-recursive mutex.
        std::lock_guard lock(State().mutex);
        m_previousBox = State().messageBox;
        m_previousLine = State().commandLine;
    }
    // The handlers capture this, so nested recorders must be destroyed in reverse order of
    // construction. m_answer is read at each box, so SetAnswer affects later ones.
    HostSink::SetMessageBoxHandler(
        [this](const std::wstring& text, const std::wstring& caption, UINT type)
        {
            m_boxes.push_back({text, caption, type});
            return m_answer ? m_answer : HostSink::AffirmativeAnswer(type);
        });
    HostSink::SetCommandLineHandler([this](const std::wstring& text) { m_commandLine += text; });
}

HostSinkRecorder::~HostSinkRecorder()
{
    HostSink::SetMessageBoxHandler(std::move(m_previousBox));
    HostSink::SetCommandLineHandler(std::move(m_previousLine));
}

void HostSinkRecorder::Clear()
{
    // The handlers and the chosen answer stay, so recording continues.
    m_boxes.clear();
    m_commandLine.clear();
}
} // namespace cadhost
