#include "connection/posix/PosixObjects.h"

#include <cerrno>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define ORVANTA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVANTA_THREAD_SANITIZER 1
#endif
#endif
#ifndef ORVANTA_THREAD_SANITIZER
#define ORVANTA_THREAD_SANITIZER 0
#endif
#if ORVANTA_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace RoveraviDirezudada::Os {

bool NamedMutex::Open(const std::string& name)
{
    Close();
    if (!Self().segment.Open(name, Posix::SegmentKind::Mutex, true)) {
        return false;
    }
    // Another process made the segment: one too small for the mutex would
    // have every lock reach past the mapping.
    if (Self().segment.PayloadSize() < sizeof(pthread_mutex_t)) {
        Self().segment.Close();
        return false;
    }
    return true;
}

bool NamedMutex::Create(const std::string& name, bool initiallyOwned, std::string* error)
{
    Close();
    if (!Self().segment.Create(name, Posix::SegmentKind::Mutex, sizeof(pthread_mutex_t), error)) {
        return false;
    }
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    const int rc = pthread_mutex_init(Self().mutex(), &attr);
    pthread_mutexattr_destroy(&attr);
    if (rc != 0 || (initiallyOwned && pthread_mutex_lock(Self().mutex()) != 0)) {
        if (error != nullptr) {
            *error = "Cannot initialise mutex '" + name + "'";
        }
        Self().segment.Close();
        return false;
    }
    if (initiallyOwned) {
        Self().held = 1;
    }
    Self().segment.MarkReady();
    return true;
}

bool NamedMutex::IsOpen() const
{
    return State().segment.IsMapped();
}

MutexWait NamedMutex::Wait(std::uint32_t timeoutMs)
{
    if (!IsOpen()) {
        return MutexWait::Failed;
    }
    int rc = 0;
    if (timeoutMs == kInfiniteTimeout) {
        rc = pthread_mutex_lock(Self().mutex());
    } else {
#if ORVANTA_THREAD_SANITIZER
        // The thread sanitizer does not know pthread_mutex_clocklock and would
        // take every later unlock for an unlock of an unlocked mutex.
        timespec deadline{};
        clock_gettime(CLOCK_REALTIME, &deadline);
        deadline.tv_sec += static_cast<time_t>(timeoutMs / 1000u);
        deadline.tv_nsec += static_cast<long>(timeoutMs % 1000u) * 1000000L;
        if (deadline.tv_nsec >= 1000000000L) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000L;
        }
        rc = pthread_mutex_timedlock(Self().mutex(), &deadline);
#else
        // Measured on the monotonic clock, so that a change of the system
        // time neither stretches nor cuts the wait.
        const timespec deadline = Posix::DeadlineAfter(timeoutMs);
        rc = pthread_mutex_clocklock(Self().mutex(), CLOCK_MONOTONIC, &deadline);
#endif
    }
    switch (rc) {
    case 0:
        ++Self().held;
        return MutexWait::Acquired;
    case EOWNERDEAD:
        // The previous owner died holding it; the caller owns it now.
        pthread_mutex_consistent(Self().mutex());
#if ORVANTA_THREAD_SANITIZER
        // The sanitizer records a timed lock only when it returns 0 (an
        // untimed one it records itself).
        if (timeoutMs != kInfiniteTimeout) {
            __tsan_mutex_pre_lock(Self().mutex(), __tsan_mutex_try_lock);
            __tsan_mutex_post_lock(Self().mutex(), __tsan_mutex_try_lock, 0);
        }
#endif
        ++Self().held;
        return MutexWait::Abandoned;
    case ETIMEDOUT:
        return MutexWait::Timeout;
    default:
        return MutexWait::Failed;
    }
}

bool NamedMutex::Release()
{
    // Ownership taken through this object is the only one it can give back.
    if (!IsOpen() || Self().held <= 0 || pthread_mutex_unlock(Self().mutex()) != 0) {
        return false;
    }
    --Self().held;
    return true;
}

void NamedMutex::Close()
{
    if (!impl) {
        return;
    }
    if (Self().held > 0) {
        // Closed while owned. A Windows mutex stays owned until its thread
        // ends and then counts as abandoned; the robust mutex gives the same
        // only while its memory stays mapped (the system finds it through the
        // owning thread's list of robust mutexes). So the mapping is left in
        // place for the life of the process; the name is still removed.
        Self().segment.Abandon();
        Self().held = 0;
        return;
    }
    Self().segment.Close();
}

}  // namespace RoveraviDirezudada::Os
