#include "connection/posix/PosixObjects.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace RoveraviDirezudada::Os {

namespace {

// How often a wait on an event and a process looks at the process. The event
// itself wakes the waiter at once; only the end of the process is polled.
constexpr std::uint32_t kProcessPollMs = 5;

bool ValidPid(std::uint32_t pid)
{
    return pid != 0 && pid <= static_cast<std::uint32_t>(INT_MAX);
}

bool HaveProcFs()
{
    static const bool have = access("/proc/self/stat", R_OK) == 0;
    return have;
}

// Reads the state letter of /proc/<pid>/stat: 'R', 'S', 'Z' and so on;
// 0 when the process does not exist.
char ProcState(std::uint32_t pid)
{
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%u/stat", pid);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    char buf[512];
    const ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) {
        return 0;
    }
    buf[n] = '\0';
    // The command name in parentheses may hold anything, ')' included: the
    // state follows the last ')'.
    const char* close = std::strrchr(buf, ')');
    if (close == nullptr || close[1] != ' ' || close[2] == '\0') {
        return 0;
    }
    return close[2];
}

}  // namespace

ProcessProbe ProbeProcess(std::uint32_t pid)
{
    if (!ValidPid(pid)) {
        return ProcessProbe::NotFound;
    }
    if (HaveProcFs()) {
        const char state = ProcState(pid);
        if (state == 0) {
            return ProcessProbe::NotFound;
        }
        return (state == 'Z' || state == 'X' || state == 'x') ? ProcessProbe::Ended : ProcessProbe::Running;
    }
    const auto id = static_cast<pid_t>(pid);
    if (kill(id, 0) != 0 && errno != EPERM) {
        return ProcessProbe::NotFound;
    }
    // Without /proc a zombie is only visible to its parent.
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == id) {
        return ProcessProbe::Ended;
    }
    return ProcessProbe::Running;
}

bool IsProcessRunning(std::uint32_t pid)
{
    return ProbeProcess(pid) == ProcessProbe::Running;
}

bool ProcessHandle::OpenForWait(std::uint32_t pid)
{
    Self().pid = 0;
    if (!ValidPid(pid)) {
        return false;
    }
    // Like a process handle, this opens an ended process that has not been
    // reaped yet; waiting on it then reports that it ended.
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) {
        return false;
    }
    Self().pid = pid;
    return true;
}

bool ProcessHandle::IsOpen() const
{
    return State().pid != 0;
}
std::uint32_t ProcessHandle::Id() const
{
    return State().pid;
}
bool ProcessHandle::IsRunning() const
{
    return IsOpen() && IsProcessRunning(State().pid);
}
void ProcessHandle::Close()
{
    if (!impl) {
        return;
    }
    Self().pid = 0;
}

EventOrProcessWait WaitForEventOrProcess(NamedEvent& event, ProcessHandle& process, std::uint32_t timeoutMs)
{
    if (!event.IsOpen() || !process.IsOpen()) {
        return EventOrProcessWait::Failed;
    }
    Posix::EventState* s = event.Self().state();
    const bool infinite = timeoutMs == kInfiniteTimeout;
    const timespec deadline = Posix::DeadlineAfter(infinite ? 0 : timeoutMs);
    if (!Posix::LockRobust(&s->lock)) {
        return EventOrProcessWait::Failed;
    }
    for (;;) {
        if (s->signalled != 0) {
            s->signalled = 0;
            pthread_mutex_unlock(&s->lock);
            return EventOrProcessWait::Event;
        }
        const timespec now = Posix::MonotonicNow();
        if (!infinite && Posix::Reached(now, deadline)) {
            pthread_mutex_unlock(&s->lock);
            return EventOrProcessWait::Timeout;
        }
        timespec slice = Posix::DeadlineAfter(kProcessPollMs);
        if (!infinite && Posix::Reached(slice, deadline)) {
            slice = deadline;
        }
        const int rc = pthread_cond_timedwait(&s->changed, &s->lock, &slice);
        if (rc == EOWNERDEAD) {
            pthread_mutex_consistent(&s->lock);
        } else if (rc == ETIMEDOUT && s->signalled == 0) {
            // A quiet slice: look at the process without holding the lock.
            pthread_mutex_unlock(&s->lock);
            if (!process.IsRunning()) {
                return EventOrProcessWait::ProcessEnded;
            }
            if (!Posix::LockRobust(&s->lock)) {
                return EventOrProcessWait::Failed;
            }
        } else if (rc != 0 && rc != ETIMEDOUT) {
            pthread_mutex_unlock(&s->lock);
            return EventOrProcessWait::Failed;
        }
    }
}

void SleepMs(std::uint32_t ms)
{
    timespec left{static_cast<time_t>(ms / 1000u), static_cast<long>(ms % 1000u) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

std::uint32_t CurrentProcessId()
{
    return static_cast<std::uint32_t>(getpid());
}

}  // namespace RoveraviDirezudada::Os
