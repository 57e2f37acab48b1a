// Process liveness against real child processes: an ended process that still
// opens (a zombie not yet reaped; on Windows a process whose handle its
// parent still holds) is ended, not running.

#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "connection/os/Process.h"
#include "tests/connection/FakeEngine.h"
#include "tests/connection/Sanitizers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace Orvanta;

using namespace Orvanta;

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace Os = RoveraviDirezudada::Os;
using Clock = std::chrono::steady_clock;

namespace {

// A child that ends on its own after a moment (or at once), kept unreaped
// until Reap so that its id still opens after it ended.
class Child {
public:
    explicit Child(unsigned lifeMs)
    {
#ifdef _WIN32
        char path[MAX_PATH];
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string command = "\"" + std::string(path) + "\" --orvanta-child-sleep " + std::to_string(lifeMs);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                           &pi)) {
            CloseHandle(pi.hThread);
            handle = pi.hProcess;
            pid = pi.dwProcessId;
        }
#else
        const pid_t forked = fork();
        if (forked == 0) {
            usleep(lifeMs * 1000u);
            _exit(3);
        }
        pid = forked > 0 ? static_cast<std::uint32_t>(forked) : 0;
#endif
    }
    ~Child()
    {
        Reap();
    }

    std::uint32_t Pid() const
    {
        return pid;
    }

    // Waits until it has ended, leaving it unreaped.
    void WaitEnded()
    {
#ifdef _WIN32
        WaitForSingleObject(handle, 10000);
#else
        siginfo_t info{};
        waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
#endif
    }

    void Reap()
    {
#ifdef _WIN32
        if (handle != nullptr) {
            WaitForSingleObject(handle, 10000);
            CloseHandle(handle);
            handle = nullptr;
        }
#else
        if (pid != 0) {
            int status = 0;
            waitpid(static_cast<pid_t>(pid), &status, 0);
        }
#endif
        pid = 0;
    }

private:
    std::uint32_t pid = 0;
#ifdef _WIN32
    HANDLE handle = nullptr;
#endif
};

}  // namespace

TEST(OsProcessChild, EndedButStillOpenableIsEnded)
{
    Child child(0);
    ASSERT_NE(child.Pid(), 0u);
    const std::uint32_t pid = child.Pid();
    child.WaitEnded();
    EXPECT_EQ(Os::ProbeProcess(pid), Os::ProcessProbe::Ended);
    EXPECT_FALSE(Os::IsProcessRunning(pid));
    Os::ProcessHandle handle;
    ASSERT_TRUE(handle.OpenForWait(pid));  // still opens...
    EXPECT_FALSE(handle.IsRunning());      // ...but does not run
    handle.Close();
    child.Reap();
    // Gone once reaped (Wine keeps an ended process openable a little longer).
    EXPECT_NE(Os::ProbeProcess(pid), Os::ProcessProbe::Running);
}

TEST(OsProcessChild, WaitReturnsWhenTheProcessEnds)
{
    const std::string name = Orvanta::Test::UniqueGameName("child") + "_result";
    Os::NamedEvent event;
    ASSERT_TRUE(event.Create(name));
    Child child(100);
    ASSERT_NE(child.Pid(), 0u);
    Os::ProcessHandle handle;
    ASSERT_TRUE(handle.OpenForWait(child.Pid()));
    EXPECT_TRUE(handle.IsRunning());
    const auto start = Clock::now();
    EXPECT_EQ(Os::WaitForEventOrProcess(event, handle, 10000), Os::EventOrProcessWait::ProcessEnded);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    // The event comes first when both happened.
    event.Set();
    EXPECT_EQ(Os::WaitForEventOrProcess(event, handle, 0), Os::EventOrProcessWait::Event);
}

#ifndef _WIN32
TEST(OsProcessChild, StaleObjectsOfAnEndedCreatorAreReplaced)
{
    ORVANTA_SKIP_ABANDONED_MUTEX_UNDER_TSAN();
    const std::string name = Orvanta::Test::UniqueGameName("stale") + "_mutex";
    const pid_t pid = fork();
    if (pid == 0) {
        // Creates the mutex, holds it and dies without cleaning up.
        Os::NamedMutex m;
        _exit(m.Create(name, true) ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Os::NamedMutex opener;
    ASSERT_TRUE(opener.Open(name));  // left behind by the crashed creator
    EXPECT_EQ(opener.Wait(1000), Os::MutexWait::Abandoned);
    opener.Release();
    opener.Close();

    Os::NamedMutex creator;
    std::string error;
    ASSERT_TRUE(creator.Create(name, false, &error)) << error;
    ASSERT_TRUE(opener.Open(name));
    EXPECT_EQ(opener.Wait(1000), Os::MutexWait::Acquired);  // the fresh one
    opener.Release();
}
#endif

// The Windows child: this program started again with --orvanta-child-sleep.
int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--orvanta-child-sleep") {
        Os::SleepMs(static_cast<std::uint32_t>(std::stoul(argv[2])));
        return 3;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
