/*
 * Writes bytes straight to a Windows device or pipe. IsStreamTarget recognises one by its name or,
 * failing that, by opening it and asking for its type. Open keeps the handle and path, and Write
 * sends everything and closes, so a second Write without a new Open is refused. DeviceFailure
 * words the errors of both, and kNone in handle marks that nothing is open.
 */
#include "platform/StreamOutput.h"

#include "platform/FileOperationLog.h"
#include "platform/WideText.h"
#include "platform/win32/Win32Reason.h"

#include <windows.h>

#include <algorithm>

namespace Orvanta {

namespace {

HANDLE OpenForWriting(const std::string& pathUtf8)
{
    // OPEN_EXISTING neither creates nor truncates, which is what lets IsStreamTarget open an
    // ordinary file just to ask about it.
    return CreateFileW(WideFromUtf8(pathUtf8).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Names in the device namespace: \\.\NUL, \\.\pipe\name, ...
bool InDeviceNamespace(const std::string& path)
{
    return path.size() > 4 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/') &&
           path[2] == '.' && (path[3] == '\\' || path[3] == '/');
}

// CON, NUL, COM1, "nul.csv" and their kin: the names Windows keeps for its
// devices in every folder.
bool IsDeviceName(const std::string& path)
{
    // A colon ends the folder part too, so "C:nul" is recognised. "C:\tmp\nul.csv" is cut to
    // "nul.csv", then to "nul" at the first dot, and compared as "NUL".
    const std::size_t slash = path.find_last_of("/\\:");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    name = name.substr(0, name.find('.'));
    // Spaces before the dot don't count: "nul .txt" leaves "nul ", which is still the device.
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    for (char& c : name) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CONIN$" || name == "CONOUT$") {
        return true;
    }
    // COM1 to COM9 and LPT1 to LPT9 match; COM0 fails the digit range and COM10 the length.
    return name.size() == 4 && (name.rfind("COM", 0) == 0 || name.rfind("LPT", 0) == 0) && name[3] >= '1' &&
           name[3] <= '9';
}

// The reason for a device that couldn't be opened or written.
FileResult DeviceFailure(DWORD error)
{
    if (error == ERROR_INVALID_HANDLE) {
        // CON in a program that was started without a console.
        return FileResult{false, "There is no console to write to."};
    }
    // Write also comes here when a call succeeded but took no bytes, which may leave no error
    // code; that is reported as a full disk.
    return FileResult{false, Platform::ReasonFromError(error == ERROR_SUCCESS ? ERROR_DISK_FULL : error)};
}

}  // namespace

bool IsStreamTarget(const std::string& pathUtf8)
{
    // Reserved names are settled by spelling alone, so a pipe isn't opened, and its reader
    // disturbed, merely to ask. It also makes the answer true for a pipe that doesn't exist yet.
    if (InDeviceNamespace(pathUtf8) || IsDeviceName(pathUtf8)) {
        return true;
    }
    // Whatever else opens as a device or a pipe; a regular file opened to ask
    // is left as it was.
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
    path = pathUtf8;
    Platform::FileOperationLog log("open the device or pipe", path);
    log.Step("opening it for writing");
    const HANDLE opened = OpenForWriting(pathUtf8);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        log.SystemError(error);
        // A missing name in the device namespace is treated as a pipe nobody serves, so the user
        // reads that nobody is reading from it. Elsewhere the code is passed on unchanged.
        return log.Done(DeviceFailure(
            error == ERROR_FILE_NOT_FOUND && InDeviceNamespace(pathUtf8) ? ERROR_PIPE_NOT_CONNECTED : error));
    }
    handle = reinterpret_cast<std::intptr_t>(opened);
    return log.Done(FileResult{true, {}});
}

FileResult StreamOutput::Write(std::string_view bytes)
{
    Platform::FileOperationLog log("write the device or pipe", path);
    if (handle == kNone) {
        return log.Done(FileResult{false, "Nothing was opened."});
    }
    log.Step("writing");
    const HANDLE out = reinterpret_cast<HANDLE>(handle);
    std::size_t done = 0;
    // WriteFile counts in a DWORD and may take less than offered, so pieces of at most 1 MiB are
    // sent and done advances by what was really written.
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(out, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            // Taken before logging and Close, either of which may replace it.
            const DWORD error = GetLastError();
            log.SystemError(error);
            Close();
            return log.Done(DeviceFailure(error));
        }
        done += written;
    }
    Close();
    return log.Done(FileResult{true, {}}, std::to_string(bytes.size()) + " bytes");
}

}  // namespace Orvanta
