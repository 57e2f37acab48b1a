#pragma once

// Real pointer and keyboard input belongs to the whole X display: the pointer
// is one for every program on it, a click goes to whichever window lies on top
// at that point and keys to the window with the input focus. GUI test programs
// run side by side on one virtual display, so a test that drives real input
// could send its clicks and keys into another program's windows, or take
// theirs. Such a test runs itself again, alone, in a child of this program on
// an X server of its own, and passes when the child passes.
//
//     if (RunCurrentTestOnOwnDisplay()) return;  // the child has run it
//
// Only where the toolkit talks to an X server; elsewhere it returns false and
// the test runs in place.

#include <gtest/gtest.h>

#if defined(__WXGTK__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;
#endif

namespace Orvanta {

namespace Test {

#if defined(__WXGTK__)

namespace OwnDisplayDetail {

constexpr const char* markVariable = "ORVANTA_TEST_OWN_DISPLAY";

inline std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Waits up to `timeout` for the process to end; its exit status, or -1 when
// it was still running (it is then killed and reaped).
inline int WaitOrKill(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return status;
        }
        if (done < 0 && errno != EINTR) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// An X server of its own (Xvfb on a display number it picks itself), stopped
// when this goes.
class PrivateServer {
public:
    PrivateServer()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        // The server's end of the pipe is its descriptor 3, left open for it.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"};
        const std::vector<char*> argv = Pointers(args);
        pid_t started = 0;
        if (posix_spawnp(&started, "Xvfb", &actions, nullptr, argv.data(), environ) == 0) {
            pid = started;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its display number and a new line once it takes
        // connections.
        std::string number;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (pid > 0 && std::chrono::steady_clock::now() < end) {
            pollfd readable{fds[0], POLLIN, 0};
            if (poll(&readable, 1, 100) <= 0) {
                continue;
            }
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            display = ":" + number;
        }
    }
    ~PrivateServer()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            WaitOrKill(pid, std::chrono::seconds(10));
        }
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // Empty when the server did not start.
    const std::string& Display() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};

}  // namespace OwnDisplayDetail

// True when the current test has been run in a child on a display of its own
// (with its result reported here); false in that child, which runs the test.
inline bool RunCurrentTestOnOwnDisplay()
{
    using namespace OwnDisplayDetail;
    if (std::getenv(markVariable) != nullptr) {
        return false;
    }
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();

    PrivateServer server;
    if (server.Display().empty()) {
        ADD_FAILURE() << "no X server of its own for " << name << " (is Xvfb installed?)";
        return true;
    }
    std::vector<std::string> env;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        // The child writes no report file over this program's own.
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("GTEST_OUTPUT=", 0) != 0 &&
            entry.rfind("XAUTHORITY=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.push_back("DISPLAY=" + server.Display());
    env.push_back(std::string(markVariable) + "=1");
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + name};
    const std::vector<char*> argv = Pointers(args);
    const std::vector<char*> envp = Pointers(env);

    // The child's output goes where this program's goes, so its failures are
    // read in the same log.
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "could not run " << name << " again: " << std::strerror(errno);
        return true;
    }
    const int status = WaitOrKill(child, std::chrono::minutes(3));
    EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << name << " failed on its own display (its output is above)";
    return true;
}

#else

inline bool RunCurrentTestOnOwnDisplay()
{
    return false;
}

#endif

}  // namespace Test

}  // namespace Orvanta
