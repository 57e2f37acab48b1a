/*
 * Looks up processes by id and waits on them through Win32 handles. ProbeProcess opens a
 * short-lived handle and closes it before answering, while ProcessHandle keeps one open from
 * OpenForWait until Close, so that IsRunning and WaitForEventOrProcess can wait on it. Process id
 * 0 is turned away before any system call.
 */
#include "connection/win32/Win32Objects.h"

#include "platform/Diagnostics.h"

#include <utility>

namespace RoveraviDirezudada::Os {

ProcessProbe ProbeProcess(std::uint32_t pid)
{
    if (pid == 0) {
        return ProcessProbe::NotFound;
    }
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (h == nullptr) {
        return ProcessProbe::NotFound;
    }
    // An ended process stays openable while anyone holds a handle to it; its
    // exit code tells whether it still runs.
    DWORD code = 0;
    const BOOL ok = GetExitCodeProcess(h, &code);
    CloseHandle(h);
    return (ok != FALSE && code == STILL_ACTIVE) ? ProcessProbe::Running : ProcessProbe::Ended;
}

bool IsProcessRunning(std::uint32_t pid)
{
    return ProbeProcess(pid) == ProcessProbe::Running;
}

bool ProcessHandle::OpenForWait(std::uint32_t pid)
{
    // The old handle goes first, so a failed open leaves the object closed with id 0 rather than
    // still tied to the previous process.
    Close();
    if (pid == 0) {
        return false;
    }
    // SYNCHRONIZE is the one right that waiting needs; this handle can't be used to read the exit
    // code.
    Self().handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (Self().handle == nullptr) {
        Orvanta::DiagnosticWarning(Orvanta::DiagnosticArea::System,
                                   "OpenProcess({}, SYNCHRONIZE) failed: Windows error {}", pid, GetLastError());
        return false;
    }
    Self().pid = pid;
    return true;
}

bool ProcessHandle::IsOpen() const
{
    return State().handle != nullptr;
}
std::uint32_t ProcessHandle::Id() const
{
    return State().pid;
}

bool ProcessHandle::IsRunning() const
{
    // A process handle becomes signalled when the process ends. A wait of 0 ms returns at once,
    // and a timeout then means the process still runs.
    return State().handle != nullptr && WaitForSingleObject(State().handle, 0) == WAIT_TIMEOUT;
}

void ProcessHandle::Close()
{
    // Without state there is no handle to close, and Self() must not be reached.
    if (!impl) {
        return;
    }
    Win32::CloseIfOpen(Self().handle);
    Self().pid = 0;
}

EventOrProcessWait WaitForEventOrProcess(NamedEvent& event, ProcessHandle& process, std::uint32_t timeoutMs)
{
    if (event.Self().handle == nullptr || process.Self().handle == nullptr) {
        return EventOrProcessWait::Failed;
    }
    // The order decides ties: when both are signalled, the wait reports the lowest index, so an
    // event set just before the process ended is still reported as Event.
    HANDLE handles[2] = {event.Self().handle, process.Self().handle};
    switch (WaitForMultipleObjects(2, handles, FALSE, Win32::ToWaitMs(timeoutMs))) {
    case WAIT_OBJECT_0:
        return EventOrProcessWait::Event;
    case WAIT_OBJECT_0 + 1:
        return EventOrProcessWait::ProcessEnded;
    case WAIT_TIMEOUT:
        return EventOrProcessWait::Timeout;
    default:
        Orvanta::DiagnosticWarning(Orvanta::DiagnosticArea::System, "WaitForMultipleObjects failed: Windows error {}",
                                   GetLastError());
        return EventOrProcessWait::Failed;
    }
}

void SleepMs(std::uint32_t ms)
{
    Sleep(static_cast<DWORD>(ms));
}

std::uint32_t CurrentProcessId()
{
    return static_cast<std::uint32_t>(GetCurrentProcessId());
}

}  // namespace RoveraviDirezudada::Os
