/*
 * Starts a program with posix_spawn and follows it by process id until its exit status is
 * collected. The system hands out that status once and may then give the id to another process, so
 * the status is kept in exitCode, and no signal or wait uses the id after that. Polling, waiting
 * and killing all collect it through Reap. Destroying the object kills a child that is still
 * running.
 */
#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Orvanta {

namespace Test {

struct ChildProcess::Impl {
    // Stays -1 until a start succeeds. The checks for a positive id matter: kill with -1 would
    // signal every process it may reach.
    pid_t pid = -1;
    std::optional<int> exitCode;
};

ChildProcess::ChildProcess() : impl(std::make_unique<Impl>()) {}

ChildProcess::~ChildProcess()
{
    if (impl->pid > 0 && !impl->exitCode) {
        Kill();
    }
}

std::uint32_t CurrentPid()
{
    return static_cast<std::uint32_t>(getpid());
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& outputPath, const std::string& errorPath, std::string& error)
{
    std::vector<std::string> argvText;
    argvText.push_back(program);
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into argvText, so it must be complete before this loop and outlive the
    // spawn.
    for (std::string& arg : argvText) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child starts with default signal handling whatever the test set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The mask and the default signals set above take effect only with these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // posix_spawn returns the error number itself and need not set errno. The program is a path;
    // PATH is not searched.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    impl->pid = pid;
    return true;
}

std::uint32_t ChildProcess::Pid() const
{
    return impl->pid > 0 ? static_cast<std::uint32_t>(impl->pid) : 0;
}

namespace {

// Gives the exit code, or 128 plus the signal number for a killed child, so SIGKILL (9) gives 137.
// Empty means that a non-blocking look found it still running, or that waitpid failed.
std::optional<int> Reap(pid_t pid, bool block)
{
    int status = 0;
    pid_t got = 0;
    do {
        got = waitpid(pid, &status, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got != pid) {
        return std::nullopt;
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

}  // namespace

bool ChildProcess::IsRunning()
{
    if (impl->pid <= 0 || impl->exitCode) {
        return false;
    }
    impl->exitCode = Reap(impl->pid, false);
    return !impl->exitCode;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (impl->pid <= 0) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!impl->exitCode) {
        // The look comes before the deadline check, so a timeout of zero still polls once.
        impl->exitCode = Reap(impl->pid, false);
        if (impl->exitCode || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return impl->exitCode;
}

void ChildProcess::RequestStop()
{
    if (impl->pid > 0 && !impl->exitCode) {
        kill(impl->pid, SIGTERM);
    }
}

void ChildProcess::Kill()
{
    if (impl->pid > 0 && !impl->exitCode) {
        kill(impl->pid, SIGKILL);
        // SIGKILL cannot be caught, so this blocking wait ends soon, and it leaves no zombie.
        impl->exitCode = Reap(impl->pid, true);
    }
}

}  // namespace Test

}  // namespace Orvanta
