/*
 * Starts a program with CreateProcessW, its output going to two files and its standard input
 * coming from a pipe whose writing end stays here. Closing that end is the request to stop: the
 * child then reads end of file. The exit code is collected in WaitForExit, which the running check
 * and the kill also go through, and is kept once known. The process handle stays open until the
 * object is destroyed, so the code can be asked for after the child has ended.
 */
#include "tests/support/ChildProcess.h"

#include <windows.h>

namespace Orvanta {

namespace Test {

namespace {

// Strict UTF-8 is tried first; the flag makes it fail on malformed bytes, and the text is then
// read in the ANSI code page. Empty text returns early because the conversion treats a length of 0
// as an error.
std::wstring Widen(const std::string& text)
{
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    UINT codePage = CP_UTF8;
    int wideLength = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (wideLength <= 0) {
        codePage = CP_ACP;
        wideLength = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    }
    std::wstring wide(static_cast<std::size_t>(wideLength > 0 ? wideLength : 0), L'\0');
    if (wideLength > 0) {
        MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), wideLength);
    }
    return wide;
}

// One argument quoted as the C runtime splits a command line: quotes around
// text with blanks or quotes, backslashes doubled where a quote follows them.
std::string QuoteArgument(const std::string& arg)
{
    // An empty argument needs its quotes, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
        return arg;
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Backslashes are special only before a quote: each is doubled, and one more escapes
            // the quote itself. One backslash and a quote become three backslashes and a quote.
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    // The closing quote follows these, so a folder path ending in one backslash must end in two,
    // or the quote would be taken as text.
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

// Under Wine the build passes Unix paths; drive Z: is the Unix root.
std::string NativePath(const std::string& path)
{
    if (path.empty() || path[0] != '/') {
        return path;
    }
    std::string native = "Z:" + path;
    for (char& c : native) {
        if (c == '/')
            c = '\\';
    }
    return native;
}

HANDLE OpenOutputFile(const std::string& path)
{
    // The handle must be inheritable for the child to write through it. The sharing flags let a
    // test read the file while the child still has it open.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string LastErrorText()
{
    return "error " + std::to_string(GetLastError());
}

}  // namespace

struct ChildProcess::Impl {
    HANDLE process = nullptr;
    HANDLE input = nullptr;  // our end of the child's standard input
    DWORD pid = 0;
    std::optional<int> exitCode;
};

ChildProcess::ChildProcess() : impl(std::make_unique<Impl>()) {}

ChildProcess::~ChildProcess()
{
    // The kill comes first, as it needs the process handle that is closed below.
    if (impl->process != nullptr && !impl->exitCode) {
        Kill();
    }
    if (impl->input != nullptr)
        CloseHandle(impl->input);
    if (impl->process != nullptr)
        CloseHandle(impl->process);
}

std::uint32_t CurrentPid()
{
    return GetCurrentProcessId();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& outputPath, const std::string& errorPath, std::string& error)
{
    const std::string native = NativePath(program);
    std::string commandLine = QuoteArgument(native);
    for (const std::string& arg : args) {
        commandLine += ' ';
        commandLine += QuoteArgument(arg);
    }

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        error = "cannot create a pipe: " + LastErrorText();
        return false;
    }
    // The child must not inherit the writing end. With a copy of its own it would keep the pipe
    // open and never see end of file when RequestStop closes ours.
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE out = OpenOutputFile(outputPath);
    HANDLE err = OpenOutputFile(errorPath);
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        error = "cannot create the output files: " + LastErrorText();
        if (out != INVALID_HANDLE_VALUE)
            CloseHandle(out);
        if (err != INVALID_HANDLE_VALUE)
            CloseHandle(err);
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
        return false;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = readEnd;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION info{};
    // The words go as UTF-16, as a user's shell passes them: UTF-8 where they
    // are, else the ANSI code page.
    std::wstring wideProgram = Widen(native);
    // CreateProcessW may write into the command line, so it gets a buffer that can be changed.
    std::wstring wideLine = Widen(commandLine);
    // Under Wine a start now and then aborts while the new process loads, with
    // ERROR_INTERNAL_ERROR and no process left; that is the host's hiccup, not the
    // program's, so such a start is tried again a few times.
    BOOL started = FALSE;
    // At most four attempts, with pauses of 50, 100 and 150 ms between them. Any other error ends
    // the loop at once.
    for (int attempt = 0; attempt < 4 && !started; ++attempt) {
        if (attempt > 0) {
            Sleep(static_cast<DWORD>(50 * attempt));
        }
        started = CreateProcessW(wideProgram.c_str(), wideLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                 &startup, &info);
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR) {
            break;
        }
    }
    // The reason is read before the handles are closed, since those calls may replace the last
    // error.
    const std::string reason = started ? std::string() : LastErrorText();
    // The child has its own copies of these three, so ours go whether or not it started.
    CloseHandle(readEnd);
    CloseHandle(out);
    CloseHandle(err);
    if (!started) {
        CloseHandle(writeEnd);
        error = "cannot start " + native + ": " + reason;
        return false;
    }
    CloseHandle(info.hThread);
    impl->process = info.hProcess;
    impl->pid = info.dwProcessId;
    impl->input = writeEnd;
    return true;
}

std::uint32_t ChildProcess::Pid() const
{
    return impl->pid;
}

bool ChildProcess::IsRunning()
{
    return impl->process != nullptr && !WaitForExit(std::chrono::milliseconds(0));
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (impl->process == nullptr) {
        return std::nullopt;
    }
    if (!impl->exitCode) {
        // A negative timeout counts as 0; cast to the unsigned DWORD it would become a very long
        // wait.
        const auto ms = static_cast<DWORD>(timeout.count() < 0 ? 0 : timeout.count());
        if (WaitForSingleObject(impl->process, ms) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(impl->process, &code);
            impl->exitCode = static_cast<int>(code);
        }
    }
    return impl->exitCode;
}

void ChildProcess::RequestStop()
{
    if (impl->input != nullptr) {
        CloseHandle(impl->input);
        // Cleared so that a second call, or the destructor, doesn't close the handle again.
        impl->input = nullptr;
    }
}

void ChildProcess::Kill()
{
    if (impl->process != nullptr && !impl->exitCode) {
        // 137 is what a child killed by SIGKILL gives on Linux (128 + 9), so tests see one value
        // on both platforms. Termination is only begun here; the wait below lets it finish and
        // records the code.
        TerminateProcess(impl->process, 137);
        WaitForExit(std::chrono::milliseconds(10000));
    }
}

}  // namespace Test

}  // namespace Orvanta
