#pragma once

// An auto-reset event shared between processes under a name: Set releases one
// waiter (or the next one to wait) and clears itself again.
//
// Windows: CreateEventA (auto-reset, initially clear) / OpenEventA
// (EVENT_ALL_ACCESS), SetEvent, ResetEvent, WaitForSingleObject. POSIX: a
// shared memory segment with a process-shared robust mutex, a condition
// variable on CLOCK_MONOTONIC and a flag.

#include "connection/os/OsTypes.h"

#include <memory>
#include <string>

namespace RoveraviDirezudada::Os {

class ProcessHandle;

class NamedEvent {
public:
    NamedEvent();
    ~NamedEvent();
    NamedEvent(NamedEvent&& other) noexcept;
    NamedEvent& operator=(NamedEvent&& other) noexcept;
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    // Attaches to an existing event. False when none exists under the name.
    bool Open(const std::string& name);

    // Creates a new auto-reset event, initially clear. Stale objects of a
    // process that has ended are replaced; a name in use by a running process
    // fails, with an English reason in *error when given.
    bool Create(const std::string& name, std::string* error = nullptr);

    bool IsOpen() const;

    bool Set();
    bool Reset();

    // Waits up to timeoutMs (kInfiniteTimeout: for ever) for the event.
    EventWait Wait(std::uint32_t timeoutMs);

    // Closes the handle; the creator also removes the name (POSIX).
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

}  // namespace RoveraviDirezudada::Os
