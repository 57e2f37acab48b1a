#pragma once

// Shared definitions of the operating-system layer (connection/os).
//
// The layer wraps the few kernel objects that the engine's script interface is
// made of: a named mutex, named auto-reset events, a named file mapping and a
// process handle. Every class comes in two halves: Open() attaches to an
// object that another process created, Create() makes a new one. Nothing here
// throws; failures are reported through return values.
//
// Two implementations exist: win32/ (the real kernel objects, 8-bit "A" calls)
// and posix/ (equivalents built from POSIX shared memory; see ObjectName.h for
// how names are mapped).

#include <cstdint>

namespace RoveraviDirezudada::Os {

// Time-outs are given in milliseconds; this value waits for ever.
inline constexpr std::uint32_t kInfiniteTimeout = 0xFFFFFFFFu;

// Outcome of waiting for a named mutex.
enum class MutexWait {
    Acquired,   // the caller now owns the mutex
    Abandoned,  // the caller owns it, but the previous owner died holding it
    Timeout,    // not obtained within the time-out
    Failed,     // the object is not open or the wait itself failed
};

// Outcome of waiting for a named event.
enum class EventWait {
    Signalled,  // the event was set (and, being auto-reset, is now clear again)
    Timeout,
    Failed,
};

// Outcome of waiting for an event and a process at the same time.
enum class EventOrProcessWait {
    Event,         // the event was set (it is checked first when both happened)
    ProcessEnded,  // the process has ended (exited or was killed)
    Timeout,
    Failed,
};

// What a probe of a process id found.
enum class ProcessProbe {
    Running,   // the process exists and has not ended
    Ended,     // the id still opens but the process has ended (a zombie, or a
               // Windows process whose exit code is no longer "still active")
    NotFound,  // no process with this id can be opened
};

}  // namespace RoveraviDirezudada::Os
