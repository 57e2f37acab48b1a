#pragma once

// Processes by id: a handle to wait on, a probe of whether a process still
// runs, the combined wait on an event and a process, sleeping and the id of
// the calling process.
//
// "Running" means the process has not ended, not merely that its id still
// opens: an ended process stays openable while any handle to it exists (on
// Windows while another process holds a handle; on POSIX a zombie that its
// parent has not yet reaped). Both count as ended here.

#include "connection/os/OsTypes.h"

#include <cstdint>
#include <memory>

namespace RoveraviDirezudada::Os {

class NamedEvent;

class ProcessHandle {
public:
    ProcessHandle();
    ~ProcessHandle();
    ProcessHandle(ProcessHandle&& other) noexcept;
    ProcessHandle& operator=(ProcessHandle&& other) noexcept;
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    // Opens the process for waiting (Windows: OpenProcess with SYNCHRONIZE).
    // False when no process with this id can be opened; id 0 never opens.
    bool OpenForWait(std::uint32_t pid);
    bool IsOpen() const;
    std::uint32_t Id() const;

    // True while the opened process has not ended.
    bool IsRunning() const;

    void Close();

private:
    friend EventOrProcessWait WaitForEventOrProcess(NamedEvent& event, ProcessHandle& process, std::uint32_t timeoutMs);
    struct Impl;
    // The object's state, made on first use; a moved-from object has none
    // and reads as closed.
    Impl& Self();
    const Impl& State() const;
    std::unique_ptr<Impl> impl;
};

// Looks at a process without keeping a handle (Windows: OpenProcess with
// PROCESS_QUERY_LIMITED_INFORMATION, then GetExitCodeProcess against
// STILL_ACTIVE).
ProcessProbe ProbeProcess(std::uint32_t pid);

// True when a process with this id exists and has not ended.
bool IsProcessRunning(std::uint32_t pid);

// Waits until the event is set or the process ends, for at most timeoutMs
// (Windows: WaitForMultipleObjects on the event first and the process second).
// A set event wakes the caller at once; on POSIX the end of the process is
// noticed within a few milliseconds. Failed when either object is not open.
EventOrProcessWait WaitForEventOrProcess(NamedEvent& event, ProcessHandle& process, std::uint32_t timeoutMs);

// Suspends the calling thread for ms milliseconds.
void SleepMs(std::uint32_t ms);

// Id of the calling process.
std::uint32_t CurrentProcessId();

}  // namespace RoveraviDirezudada::Os
