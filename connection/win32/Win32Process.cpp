#include "connection/win32/Win32Objects.h"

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

ProcessHandle::ProcessHandle() : impl_(std::make_unique<Impl>()) {}
ProcessHandle::~ProcessHandle()
{
    if (impl_) {
        Close();
    }
}
ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept
    : impl_(std::exchange(other.impl_, std::make_unique<Impl>()))
{}
ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept
{
    if (this != &other) {
        Close();
        impl_ = std::exchange(other.impl_, std::make_unique<Impl>());
    }
    return *this;
}

bool ProcessHandle::OpenForWait(std::uint32_t pid)
{
    Close();
    if (pid == 0) {
        return false;
    }
    impl_->handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (impl_->handle == nullptr) {
        return false;
    }
    impl_->pid = pid;
    return true;
}

bool ProcessHandle::IsOpen() const
{
    return impl_->handle != nullptr;
}
std::uint32_t ProcessHandle::Id() const
{
    return impl_->pid;
}

bool ProcessHandle::IsRunning() const
{
    return impl_->handle != nullptr && WaitForSingleObject(impl_->handle, 0) == WAIT_TIMEOUT;
}

void ProcessHandle::Close()
{
    Win32::CloseIfOpen(impl_->handle);
    impl_->pid = 0;
}

EventOrProcessWait WaitForEventOrProcess(NamedEvent& event, ProcessHandle& process, std::uint32_t timeoutMs)
{
    if (event.impl_->handle == nullptr || process.impl_->handle == nullptr) {
        return EventOrProcessWait::Failed;
    }
    HANDLE handles[2] = {event.impl_->handle, process.impl_->handle};
    switch (WaitForMultipleObjects(2, handles, FALSE, Win32::ToWaitMs(timeoutMs))) {
    case WAIT_OBJECT_0:
        return EventOrProcessWait::Event;
    case WAIT_OBJECT_0 + 1:
        return EventOrProcessWait::ProcessEnded;
    case WAIT_TIMEOUT:
        return EventOrProcessWait::Timeout;
    default:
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
