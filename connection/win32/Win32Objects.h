#pragma once

// The private state of the Win32 objects, shared by the files of win32/.

#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "connection/os/Process.h"
#include "connection/os/SharedMapping.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace RoveraviDirezudada::Os {

namespace Win32 {

// Closes a handle that may be null and nulls it.
inline void CloseIfOpen(HANDLE& handle)
{
    if (handle != nullptr) {
        CloseHandle(handle);
        handle = nullptr;
    }
}

inline DWORD ToWaitMs(std::uint32_t timeoutMs)
{
    return timeoutMs == kInfiniteTimeout ? INFINITE : static_cast<DWORD>(timeoutMs);
}

// Keeps the result of a CreateXxxA call only when it made a new object. A call
// that failed (null) or found the name in use by another process (code is
// GetLastError() right after the call) has its handle closed and the reason
// written to *error when error is given. True when handle holds the new object.
bool KeepNewHandle(HANDLE created, DWORD code, const char* what, const std::string& name, std::string* error,
                   HANDLE& handle);

}  // namespace Win32

// Each object's state closes what it holds when it goes, so the objects'
// moves can simply hand it over.

struct NamedMutex::Impl {
    ~Impl() { Win32::CloseIfOpen(handle); }
    HANDLE handle = nullptr;
};

struct NamedEvent::Impl {
    ~Impl() { Win32::CloseIfOpen(handle); }
    HANDLE handle = nullptr;
};

struct SharedMapping::Impl {
    ~Impl()
    {
        if (view != nullptr) {
            UnmapViewOfFile(view);
        }
        Win32::CloseIfOpen(handle);
    }
    std::uint8_t* view = nullptr;
    std::size_t viewSize = 0;
    HANDLE handle = nullptr;
};

struct ProcessHandle::Impl {
    ~Impl() { Win32::CloseIfOpen(handle); }
    HANDLE handle = nullptr;
    std::uint32_t pid = 0;
};

}  // namespace RoveraviDirezudada::Os
