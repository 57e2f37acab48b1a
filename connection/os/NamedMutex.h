#pragma once

// A mutex shared between processes under a name.
//
// Windows: CreateMutexA / OpenMutexA (MUTEX_ALL_ACCESS), WaitForSingleObject,
// ReleaseMutex. POSIX: a shared memory segment holding a process-shared,
// robust, recursive pthread mutex; a wait that finds the owner dead returns
// MutexWait::Abandoned and leaves the caller owning a consistent mutex.
//
// Like a Windows mutex it is owned by a thread and may be taken again by the
// thread that owns it (each Wait needs its Release).

#include "connection/os/OsTypes.h"

#include <memory>
#include <string>

namespace RoveraviDirezudada::Os {

class NamedMutex {
public:
    NamedMutex();
    ~NamedMutex();
    NamedMutex(NamedMutex&& other) noexcept;
    NamedMutex& operator=(NamedMutex&& other) noexcept;
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Attaches to an existing mutex. False when none exists under the name.
    // Closes whatever this object held before.
    bool Open(const std::string& name);

    // Creates a new mutex, owned by the calling thread when initiallyOwned.
    // Stale objects of the same name left by a process that has ended are
    // replaced; a name in use by a running process fails. On failure an
    // English reason goes to *error when given.
    bool Create(const std::string& name, bool initiallyOwned, std::string* error = nullptr);

    bool IsOpen() const;

    // Waits up to timeoutMs (kInfiniteTimeout: for ever) for ownership.
    MutexWait Wait(std::uint32_t timeoutMs);

    // Gives up one level of ownership taken through this object (Create with
    // initiallyOwned, or Wait). False when the caller does not own it.
    bool Release();

    // Closes the handle. The creator also removes the name (POSIX), so that
    // later Open calls fail; processes already attached keep their object.
    void Close();

private:
    struct Impl;
    // The object's state, made on first use; a moved-from object has none
    // and reads as closed.
    Impl& Self();
    const Impl& State() const;
    std::unique_ptr<Impl> impl;
};

}  // namespace RoveraviDirezudada::Os
