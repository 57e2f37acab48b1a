#include "connection/win32/Win32Objects.h"

#include "platform/Diagnostics.h"

#include <utility>

namespace RoveraviDirezudada::Os {

namespace Win32 {

// An object that isn't there is the usual miss, told by the connection; any
// other failure (access denied, a bad name) is worth a line of its own.
void LogOpenFailure(const char* call, const std::string& name)
{
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND) {
        Orvanta::DiagnosticWarning(Orvanta::DiagnosticArea::System, "{}(\"{}\") failed: Windows error {}", call, name,
                                   code);
    }
}

bool KeepNewHandle(HANDLE created, DWORD code, const char* what, const std::string& name, std::string* error,
                   HANDLE& handle)
{
    if (created == nullptr || code == ERROR_ALREADY_EXISTS) {
        if (created != nullptr) {
            CloseHandle(created);
        }
        if (error != nullptr) {
            *error = code == ERROR_ALREADY_EXISTS ? "'" + name + "' is already in use by another process"
                                                  : "Cannot create " + std::string(what) + " '" + name + "' (error " +
                                                        std::to_string(code) + ")";
        }
        return false;
    }
    handle = created;
    return true;
}

}  // namespace Win32

// ---- NamedMutex ----

bool NamedMutex::Open(const std::string& name)
{
    Close();
    Self().handle = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
    if (Self().handle == nullptr) {
        Win32::LogOpenFailure("OpenMutexA", name);
    }
    return Self().handle != nullptr;
}

bool NamedMutex::Create(const std::string& name, bool initiallyOwned, std::string* error)
{
    Close();
    HANDLE h = CreateMutexA(nullptr, initiallyOwned ? TRUE : FALSE, name.c_str());
    return Win32::KeepNewHandle(h, GetLastError(), "mutex", name, error, Self().handle);
}

bool NamedMutex::IsOpen() const
{
    return State().handle != nullptr;
}

MutexWait NamedMutex::Wait(std::uint32_t timeoutMs)
{
    if (Self().handle == nullptr) {
        return MutexWait::Failed;
    }
    switch (WaitForSingleObject(Self().handle, Win32::ToWaitMs(timeoutMs))) {
    case WAIT_OBJECT_0:
        return MutexWait::Acquired;
    case WAIT_ABANDONED:
        return MutexWait::Abandoned;
    case WAIT_TIMEOUT:
        return MutexWait::Timeout;
    default:
        return MutexWait::Failed;
    }
}

bool NamedMutex::Release()
{
    return Self().handle != nullptr && ReleaseMutex(Self().handle) != FALSE;
}

void NamedMutex::Close()
{
    if (!impl) {
        return;
    }
    Win32::CloseIfOpen(Self().handle);
}

// ---- NamedEvent ----

bool NamedEvent::Open(const std::string& name)
{
    Close();
    Self().handle = OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str());
    if (Self().handle == nullptr) {
        Win32::LogOpenFailure("OpenEventA", name);
    }
    return Self().handle != nullptr;
}

bool NamedEvent::Create(const std::string& name, std::string* error)
{
    Close();
    HANDLE h = CreateEventA(nullptr, FALSE, FALSE, name.c_str());
    return Win32::KeepNewHandle(h, GetLastError(), "event", name, error, Self().handle);
}

bool NamedEvent::IsOpen() const
{
    return State().handle != nullptr;
}
bool NamedEvent::Set()
{
    return Self().handle != nullptr && SetEvent(Self().handle) != FALSE;
}
bool NamedEvent::Reset()
{
    return Self().handle != nullptr && ResetEvent(Self().handle) != FALSE;
}

EventWait NamedEvent::Wait(std::uint32_t timeoutMs)
{
    if (Self().handle == nullptr) {
        return EventWait::Failed;
    }
    switch (WaitForSingleObject(Self().handle, Win32::ToWaitMs(timeoutMs))) {
    case WAIT_OBJECT_0:
        return EventWait::Signalled;
    case WAIT_TIMEOUT:
        return EventWait::Timeout;
    default:
        return EventWait::Failed;
    }
}

void NamedEvent::Close()
{
    if (!impl) {
        return;
    }
    Win32::CloseIfOpen(Self().handle);
}

// ---- SharedMapping ----

bool SharedMapping::Open(const std::string& name)
{
    Close();
    Self().handle = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    if (Self().handle == nullptr) {
        Win32::LogOpenFailure("OpenFileMappingA", name);
    }
    return Self().handle != nullptr;
}

bool SharedMapping::Create(const std::string& name, std::size_t size, std::string* error)
{
    Close();
    const auto wide = static_cast<std::uint64_t>(size);
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, static_cast<DWORD>(wide >> 32),
                                  static_cast<DWORD>(wide & 0xFFFFFFFFu), name.c_str());
    return Win32::KeepNewHandle(h, GetLastError(), "file mapping", name, error, Self().handle);
}

bool SharedMapping::IsOpen() const
{
    return State().handle != nullptr;
}

bool SharedMapping::Map()
{
    if (Self().view != nullptr) {
        return true;
    }
    if (Self().handle == nullptr) {
        return false;
    }
    void* view = MapViewOfFile(Self().handle, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (view == nullptr) {
        Orvanta::DiagnosticWarning(Orvanta::DiagnosticArea::System, "MapViewOfFile failed: Windows error {}",
                                   GetLastError());
        return false;
    }
    // The size of the view as the system mapped it, whatever the other
    // process claims in the data.
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(view, &info, sizeof info) == 0) {
        UnmapViewOfFile(view);
        return false;
    }
    Self().view = static_cast<std::uint8_t*>(view);
    Self().viewSize = static_cast<std::size_t>(info.RegionSize);
    return true;
}

bool SharedMapping::IsMapped() const
{
    return State().view != nullptr;
}
std::uint8_t* SharedMapping::Data() const
{
    return State().view;
}
std::size_t SharedMapping::ViewSize() const
{
    return State().viewSize;
}

void SharedMapping::Unmap()
{
    if (Self().view != nullptr) {
        UnmapViewOfFile(Self().view);
        Self().view = nullptr;
        Self().viewSize = 0;
    }
}

void SharedMapping::Close()
{
    if (!impl) {
        return;
    }
    Unmap();
    Win32::CloseIfOpen(Self().handle);
}

}  // namespace RoveraviDirezudada::Os
