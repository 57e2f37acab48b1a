#include "connection/posix/PosixObjects.h"

#include <cerrno>

namespace RoveraviDirezudada::Os::Posix {

timespec MonotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

timespec DeadlineAfter(std::uint32_t timeoutMs)
{
    timespec t = MonotonicNow();
    t.tv_sec += static_cast<time_t>(timeoutMs / 1000u);
    t.tv_nsec += static_cast<long>(timeoutMs % 1000u) * 1000000L;
    if (t.tv_nsec >= 1000000000L) {
        t.tv_sec += 1;
        t.tv_nsec -= 1000000000L;
    }
    return t;
}

bool Reached(const timespec& now, const timespec& deadline)
{
    return now.tv_sec > deadline.tv_sec || (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec);
}

bool LockRobust(pthread_mutex_t* mutex)
{
    const int rc = pthread_mutex_lock(mutex);
    if (rc == EOWNERDEAD) {
        pthread_mutex_consistent(mutex);
        return true;
    }
    return rc == 0;
}

}  // namespace RoveraviDirezudada::Os::Posix
