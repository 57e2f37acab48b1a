#include "platform/StreamOutput.h"

#include "platform/WideText.h"
#include "platform/win32/Win32Reason.h"

#include <windows.h>

#include <algorithm>

namespace Orvanta {

namespace {

HANDLE OpenForWriting(const std::string& pathUtf8)
{
    return CreateFileW(WideFromUtf8(pathUtf8).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Names in the device namespace: \\.\NUL, \\.\pipe\name, ...
bool InDeviceNamespace(const std::string& path)
{
    return path.size() > 4 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/') &&
           path[2] == '.' && (path[3] == '\\' || path[3] == '/');
}

}  // namespace

bool IsStreamTarget(const std::string& pathUtf8)
{
    if (InDeviceNamespace(pathUtf8)) {
        return true;
    }
    // NUL, CON, COM1, "nul.csv" and their kin open as character devices in
    // any folder; a regular file opened to ask is left as it was.
    const HANDLE handle = OpenForWriting(pathUtf8);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

StreamOutput::~StreamOutput()
{
    Close();
}

void StreamOutput::Close() noexcept
{
    if (handle != kNone) {
        CloseHandle(reinterpret_cast<HANDLE>(handle));
        handle = kNone;
    }
}

FileResult StreamOutput::Open(const std::string& pathUtf8)
{
    Close();
    const HANDLE opened = OpenForWriting(pathUtf8);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return FileResult{false, Platform::ReasonFromError(error == ERROR_FILE_NOT_FOUND && InDeviceNamespace(pathUtf8)
                                                               ? ERROR_PIPE_NOT_CONNECTED
                                                               : error)};
    }
    handle = reinterpret_cast<std::intptr_t>(opened);
    return FileResult{true, {}};
}

FileResult StreamOutput::Write(std::string_view bytes)
{
    if (handle == kNone) {
        return FileResult{false, "Nothing was opened."};
    }
    const HANDLE out = reinterpret_cast<HANDLE>(handle);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(out, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            const DWORD error = GetLastError();
            Close();
            return FileResult{false, Platform::ReasonFromError(error == ERROR_SUCCESS ? ERROR_DISK_FULL : error)};
        }
        done += written;
    }
    Close();
    return FileResult{true, {}};
}

}  // namespace Orvanta
