/*
 * Runs the orvanta-sim program as a child process and lets a test follow it through files. The
 * constructor picks a game name and temporary file names, starts the child and, unless told
 * otherwise, waits for a line starting with "ready" in its output. Requests are read back from the
 * log file that the child writes. A failed start or wait doesn't throw: it leaves a text in the
 * error and the ready flag unset, which the test has to check. Destruction stops the child, then
 * removes its files.
 */
#include "tests/support/SimProcess.h"

#include "sim/server/RequestLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#ifndef ORVANTA_SIM_PATH
#error "ORVANTA_SIM_PATH must name the orvanta-sim program (see tests/support/CMakeLists.txt)"
#endif

namespace Orvanta {

namespace Test {

namespace {

// A file that is missing or can't be opened reads as empty text, so callers may poll before
// anything has been written.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only lines ended by a newline count, since the child may be in the middle of a write:
// "ready\nhal" gives just "ready".
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            break;  // a line still being written
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

std::string TempFileBase()
{
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    // Without a usable temporary folder the files go to the current one.
    if (ec) {
        dir = ".";
    }
    return (dir / UniqueTemporaryName("sim")).string();
}

}  // namespace

std::string SimPath()
{
    // The environment variable wins over the path built in at compile time; set but empty, it
    // counts as unset.
    if (const char* overridden = std::getenv("ORVANTA_SIM_PATH"); overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return ORVANTA_SIM_PATH;
}

struct SimProcess::Impl {
    ChildProcess child;
    std::string gameName;
    std::string logPath;
    std::string outputPath;
    std::string errorPath;
    std::string error;
    // Records that the ready line was seen. It stays true after the child exits, so IsRunning is
    // the one to ask about the present.
    bool ready = false;
    bool started = false;
};

SimProcess::SimProcess(std::string gameName, std::vector<std::string> args)
    : SimProcess(SimOptions{std::move(gameName), std::move(args)})
{}

SimProcess::SimProcess(SimOptions options) : impl(std::make_unique<Impl>())
{
    impl->gameName = options.gameName.empty() ? UniqueGameName() : options.gameName;
    const std::string base = TempFileBase();
    impl->outputPath = base + ".out";
    impl->errorPath = base + ".err";
    // The fixed options come first and the caller's are added last.
    std::vector<std::string> args = {"--game", impl->gameName, "--ready"};
    if (options.logRequests) {
        impl->logPath = base + ".log";
        args.push_back("--log");
        args.push_back(impl->logPath);
    }
#ifdef _WIN32
    args.push_back("--stdin-exit");
#else
    // Linux has no input pipe to close, so the child is told this process's id; on Windows the
    // closing pipe plays that part.
    args.push_back("--parent");
    args.push_back(std::to_string(CurrentPid()));
#endif
    args.insert(args.end(), options.args.begin(), options.args.end());
    impl->started = impl->child.Start(SimPath(), args, impl->outputPath, impl->errorPath, impl->error);
    if (impl->started && options.waitForReady) {
        WaitForReady(options.readyTimeout);
    }
}

SimProcess::~SimProcess()
{
    // The child has to be gone before its files are removed, as Windows may refuse to delete a
    // file that is still open.
    Stop();
    if (std::getenv("ORVANTA_KEEP_SIM_FILES") == nullptr) {
        std::error_code ec;
        for (const std::string* path : {&impl->outputPath, &impl->errorPath, &impl->logPath}) {
            // The log path is empty when requests are not logged. Removal errors go into ec and
            // are ignored, so the destructor doesn't throw.
            if (!path->empty()) {
                std::filesystem::remove(*path, ec);
            }
        }
    }
}

bool SimProcess::WaitForReady(std::chrono::milliseconds timeout)
{
    if (impl->ready || !impl->started) {
        return impl->ready;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // The whole output is read again on each round. It is looked at before the exit code, so a
        // child that printed its ready line and has already ended still counts as ready.
        for (const std::string& line : SplitLines(ReadWholeFile(impl->outputPath))) {
            if (line.rfind("ready", 0) == 0) {
                impl->ready = true;
                impl->error.clear();
                return true;
            }
        }
        if (const auto code = impl->child.WaitForExit(std::chrono::milliseconds(0))) {
            impl->error =
                "orvanta-sim exited with code " + std::to_string(*code) + " before it was ready:\n" + Output();
            return false;
        }
        // Checked after the output, so even a timeout of zero looks once.
        if (std::chrono::steady_clock::now() >= deadline) {
            impl->error =
                "orvanta-sim printed no ready line within " + std::to_string(timeout.count()) + " ms:\n" + Output();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool SimProcess::IsReady() const
{
    return impl->ready;
}
const std::string& SimProcess::Error() const
{
    return impl->error;
}
std::uint32_t SimProcess::Pid() const
{
    return impl->child.Pid();
}
const std::string& SimProcess::GameName() const
{
    return impl->gameName;
}
const std::string& SimProcess::LogPath() const
{
    return impl->logPath;
}

std::vector<std::string> SimProcess::LogLines() const
{
    if (impl->logPath.empty()) {
        return {};
    }
    return SplitLines(ReadWholeFile(impl->logPath));
}

std::vector<std::string> SimProcess::Requests() const
{
    std::vector<std::string> requests;
    for (const std::string& line : LogLines()) {
        // The log holds one request a line in escaped form; unescaping gives back requests that
        // span several lines.
        requests.push_back(Orvanta::Sim::UnescapeRequest(line));
    }
    return requests;
}

std::string SimProcess::Output() const
{
    // Standard error follows all of standard output, so the order of lines across the two is lost.
    return ReadWholeFile(impl->outputPath) + ReadWholeFile(impl->errorPath);
}

bool SimProcess::IsRunning()
{
    return impl->started && impl->child.IsRunning();
}

std::optional<int> SimProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (!impl->started) {
        return std::nullopt;
    }
    return impl->child.WaitForExit(timeout);
}

// Gives the exit code when the child had already ended or ends within the timeout after the
// request. Empty means that it never started or had to be killed, so a test can tell a clean stop
// from a forced one by this first result. A later call finds the code recorded by the kill and
// returns that.
std::optional<int> SimProcess::Stop(std::chrono::milliseconds timeout)
{
    if (!impl->started) {
        return std::nullopt;
    }
    if (const auto code = impl->child.WaitForExit(std::chrono::milliseconds(0))) {
        return code;
    }
    impl->child.RequestStop();
    if (const auto code = impl->child.WaitForExit(timeout)) {
        return code;
    }
    impl->child.Kill();
    return std::nullopt;
}

void SimProcess::Kill()
{
    if (impl->started) {
        impl->child.Kill();
    }
}

}  // namespace Test

}  // namespace Orvanta
