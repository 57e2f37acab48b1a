#include "connection/posix/PosixObjects.h"

#include <cerrno>
#include <utility>

namespace RoveraviDirezudada::Os {

bool NamedEvent::Open(const std::string& name)
{
    if (!Self().segment.Open(name, Posix::SegmentKind::Event, true)) {
        return false;
    }
    // Another process made the segment: one too small for the event's state
    // would have every wait reach past the mapping.
    if (Self().segment.PayloadSize() < sizeof(Posix::EventState)) {
        Self().segment.Close();
        return false;
    }
    return true;
}

bool NamedEvent::Create(const std::string& name, std::string* error)
{
    if (!Self().segment.Create(name, Posix::SegmentKind::Event, sizeof(Posix::EventState), error)) {
        return false;
    }
    Posix::EventState* s = Self().state();
    pthread_mutexattr_t mattr;
    pthread_mutexattr_init(&mattr);
    pthread_mutexattr_setpshared(&mattr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&mattr, PTHREAD_MUTEX_ROBUST);
    const int mrc = pthread_mutex_init(&s->lock, &mattr);
    pthread_mutexattr_destroy(&mattr);
    pthread_condattr_t cattr;
    pthread_condattr_init(&cattr);
    pthread_condattr_setpshared(&cattr, PTHREAD_PROCESS_SHARED);
    pthread_condattr_setclock(&cattr, CLOCK_MONOTONIC);
    const int crc = pthread_cond_init(&s->changed, &cattr);
    pthread_condattr_destroy(&cattr);
    if (mrc != 0 || crc != 0) {
        if (error != nullptr) {
            *error = "Cannot initialise event '" + name + "'";
        }
        Self().segment.Close();
        return false;
    }
    s->signalled = 0;
    Self().segment.MarkReady();
    return true;
}

bool NamedEvent::IsOpen() const
{
    return State().segment.IsMapped();
}

bool NamedEvent::Set()
{
    if (!IsOpen()) {
        return false;
    }
    Posix::EventState* s = Self().state();
    if (!Posix::LockRobust(&s->lock)) {
        return false;
    }
    s->signalled = 1;
    // Every waiter re-checks the flag and only the first one takes it; waking
    // them all keeps a waiter that died inside the wait from swallowing it.
    pthread_cond_broadcast(&s->changed);
    pthread_mutex_unlock(&s->lock);
    return true;
}

bool NamedEvent::Reset()
{
    if (!IsOpen()) {
        return false;
    }
    Posix::EventState* s = Self().state();
    if (!Posix::LockRobust(&s->lock)) {
        return false;
    }
    s->signalled = 0;
    pthread_mutex_unlock(&s->lock);
    return true;
}

EventWait NamedEvent::Wait(std::uint32_t timeoutMs)
{
    if (!IsOpen()) {
        return EventWait::Failed;
    }
    Posix::EventState* s = Self().state();
    if (!Posix::LockRobust(&s->lock)) {
        return EventWait::Failed;
    }
    const timespec deadline = Posix::DeadlineAfter(timeoutMs == kInfiniteTimeout ? 0 : timeoutMs);
    EventWait result = EventWait::Timeout;
    for (;;) {
        if (s->signalled != 0) {
            s->signalled = 0;
            result = EventWait::Signalled;
            break;
        }
        const int rc = timeoutMs == kInfiniteTimeout ? pthread_cond_wait(&s->changed, &s->lock)
                                                     : pthread_cond_timedwait(&s->changed, &s->lock, &deadline);
        if (rc == EOWNERDEAD) {
            pthread_mutex_consistent(&s->lock);
        } else if (rc == ETIMEDOUT) {
            if (s->signalled != 0) {
                continue;
            }
            break;
        } else if (rc != 0) {
            result = EventWait::Failed;
            break;
        }
    }
    pthread_mutex_unlock(&s->lock);
    return result;
}

void NamedEvent::Close()
{
    if (!impl) {
        return;
    }
    Self().segment.Close();
}

}  // namespace RoveraviDirezudada::Os
