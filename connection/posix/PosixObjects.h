#pragma once

// The private state of the POSIX objects, shared by the files of posix/.

#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "connection/os/Process.h"
#include "connection/os/SharedMapping.h"
#include "connection/posix/Segment.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <ctime>

namespace RoveraviDirezudada::Os {

namespace Posix {

// Payload of an event segment.
struct EventState {
    pthread_mutex_t lock;
    pthread_cond_t changed;
    std::uint32_t signalled;
};

// Absolute CLOCK_MONOTONIC time timeoutMs from now.
timespec DeadlineAfter(std::uint32_t timeoutMs);
// True when `now` has reached `deadline`.
bool Reached(const timespec& now, const timespec& deadline);
timespec MonotonicNow();

// Locks a robust process-shared mutex, making it consistent again when its
// owner died. False only when the lock cannot be had at all.
bool LockRobust(pthread_mutex_t* mutex);

}  // namespace Posix

struct NamedMutex::Impl {
    // Dropped while owned (a move over it): left as Close leaves it.
    ~Impl()
    {
        if (held > 0) {
            segment.Abandon();
        }
    }
    Posix::Segment segment;
    // Ownership levels taken through this object and not yet released.
    std::atomic<int> held{0};
    pthread_mutex_t* mutex() const { return static_cast<pthread_mutex_t*>(segment.Payload()); }
};

struct NamedEvent::Impl {
    Posix::Segment segment;
    Posix::EventState* state() const { return static_cast<Posix::EventState*>(segment.Payload()); }
};

struct SharedMapping::Impl {
    Posix::Segment segment;
};

struct ProcessHandle::Impl {
    std::uint32_t pid = 0;
};

}  // namespace RoveraviDirezudada::Os
