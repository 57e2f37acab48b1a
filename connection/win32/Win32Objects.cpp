#include "connection/win32/Win32Objects.h"

#include <utility>

namespace RoveraviDirezudada::Os {

namespace Win32 {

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

NamedMutex::NamedMutex() : impl_(std::make_unique<Impl>()) {}
NamedMutex::~NamedMutex()
{
    if (impl_) {
        Close();
    }
}
NamedMutex::NamedMutex(NamedMutex&& other) noexcept : impl_(std::exchange(other.impl_, std::make_unique<Impl>())) {}
NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept
{
    if (this != &other) {
        Close();
        impl_ = std::exchange(other.impl_, std::make_unique<Impl>());
    }
    return *this;
}

bool NamedMutex::Open(const std::string& name)
{
    Close();
    impl_->handle = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name.c_str());
    return impl_->handle != nullptr;
}

bool NamedMutex::Create(const std::string& name, bool initiallyOwned, std::string* error)
{
    Close();
    HANDLE h = CreateMutexA(nullptr, initiallyOwned ? TRUE : FALSE, name.c_str());
    return Win32::KeepNewHandle(h, GetLastError(), "mutex", name, error, impl_->handle);
}

bool NamedMutex::IsOpen() const
{
    return impl_->handle != nullptr;
}

MutexWait NamedMutex::Wait(std::uint32_t timeoutMs)
{
    if (impl_->handle == nullptr) {
        return MutexWait::Failed;
    }
    switch (WaitForSingleObject(impl_->handle, Win32::ToWaitMs(timeoutMs))) {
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
    return impl_->handle != nullptr && ReleaseMutex(impl_->handle) != FALSE;
}

void NamedMutex::Close()
{
    Win32::CloseIfOpen(impl_->handle);
}

// ---- NamedEvent ----

NamedEvent::NamedEvent() : impl_(std::make_unique<Impl>()) {}
NamedEvent::~NamedEvent()
{
    if (impl_) {
        Close();
    }
}
NamedEvent::NamedEvent(NamedEvent&& other) noexcept : impl_(std::exchange(other.impl_, std::make_unique<Impl>())) {}
NamedEvent& NamedEvent::operator=(NamedEvent&& other) noexcept
{
    if (this != &other) {
        Close();
        impl_ = std::exchange(other.impl_, std::make_unique<Impl>());
    }
    return *this;
}

bool NamedEvent::Open(const std::string& name)
{
    Close();
    impl_->handle = OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str());
    return impl_->handle != nullptr;
}

bool NamedEvent::Create(const std::string& name, std::string* error)
{
    Close();
    HANDLE h = CreateEventA(nullptr, FALSE, FALSE, name.c_str());
    return Win32::KeepNewHandle(h, GetLastError(), "event", name, error, impl_->handle);
}

bool NamedEvent::IsOpen() const
{
    return impl_->handle != nullptr;
}
bool NamedEvent::Set()
{
    return impl_->handle != nullptr && SetEvent(impl_->handle) != FALSE;
}
bool NamedEvent::Reset()
{
    return impl_->handle != nullptr && ResetEvent(impl_->handle) != FALSE;
}

EventWait NamedEvent::Wait(std::uint32_t timeoutMs)
{
    if (impl_->handle == nullptr) {
        return EventWait::Failed;
    }
    switch (WaitForSingleObject(impl_->handle, Win32::ToWaitMs(timeoutMs))) {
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
    Win32::CloseIfOpen(impl_->handle);
}

// ---- SharedMapping ----

SharedMapping::SharedMapping() : impl_(std::make_unique<Impl>()) {}
SharedMapping::~SharedMapping()
{
    if (impl_) {
        Close();
    }
}
SharedMapping::SharedMapping(SharedMapping&& other) noexcept
    : impl_(std::exchange(other.impl_, std::make_unique<Impl>()))
{}
SharedMapping& SharedMapping::operator=(SharedMapping&& other) noexcept
{
    if (this != &other) {
        Close();
        impl_ = std::exchange(other.impl_, std::make_unique<Impl>());
    }
    return *this;
}

bool SharedMapping::Open(const std::string& name)
{
    Close();
    impl_->handle = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    return impl_->handle != nullptr;
}

bool SharedMapping::Create(const std::string& name, std::size_t size, std::string* error)
{
    Close();
    const auto wide = static_cast<std::uint64_t>(size);
    HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, static_cast<DWORD>(wide >> 32),
                                  static_cast<DWORD>(wide & 0xFFFFFFFFu), name.c_str());
    return Win32::KeepNewHandle(h, GetLastError(), "file mapping", name, error, impl_->handle);
}

bool SharedMapping::IsOpen() const
{
    return impl_->handle != nullptr;
}

bool SharedMapping::Map()
{
    if (impl_->view != nullptr) {
        return true;
    }
    if (impl_->handle == nullptr) {
        return false;
    }
    void* view = MapViewOfFile(impl_->handle, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (view == nullptr) {
        return false;
    }
    // The size of the view as the system mapped it, whatever the other
    // process claims in the data.
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(view, &info, sizeof info) == 0) {
        UnmapViewOfFile(view);
        return false;
    }
    impl_->view = static_cast<std::uint8_t*>(view);
    impl_->viewSize = static_cast<std::size_t>(info.RegionSize);
    return true;
}

bool SharedMapping::IsMapped() const
{
    return impl_->view != nullptr;
}
std::uint8_t* SharedMapping::Data() const
{
    return impl_->view;
}
std::size_t SharedMapping::ViewSize() const
{
    return impl_->viewSize;
}

void SharedMapping::Unmap()
{
    if (impl_->view != nullptr) {
        UnmapViewOfFile(impl_->view);
        impl_->view = nullptr;
        impl_->viewSize = 0;
    }
}

void SharedMapping::Close()
{
    Unmap();
    Win32::CloseIfOpen(impl_->handle);
}

}  // namespace RoveraviDirezudada::Os
