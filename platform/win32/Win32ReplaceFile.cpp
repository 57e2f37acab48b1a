/*
 * Replaces a file's contents by writing a temporary file in the same folder, flushing it and then
 * putting it under the target's name, so the target isn't touched while bytes are being written.
 * Inspect follows links and decides whether the target can be replaced; CheckReplaceable stops
 * there, while ReplaceFileContents goes on through Replace. The temporary file's path is
 * registered in pending from just after its creation until Replace returns, and
 * RemovePendingReplacements deletes what is registered.
 */
#include "platform/ReplaceFile.h"
#include "platform/FileOperationLog.h"
#include "platform/PendingFiles.h"
#include "platform/WideText.h"
#include "platform/win32/Win32Reason.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace Orvanta {

namespace {

using Platform::FileOperationLog;
using Platform::ReasonFromError;

// Shared by PendingScope, which adds and releases paths, and RemovePendingReplacements, which
// deletes the files they name.
Platform::PendingFiles<wchar_t, 32768> pending;

ReplaceFileResult Failure(std::string reason)
{
    return ReplaceFileResult{false, std::move(reason)};
}

// The file a symbolic link or junction leads to; the path itself when it is
// no link or leads nowhere yet.
std::wstring FinalPath(const std::wstring& path)
{
    // Opened without FILE_FLAG_OPEN_REPARSE_POINT, so the handle belongs to the file at the end of
    // the links, not to the link itself.
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return path;
    }
    std::wstring final(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    CloseHandle(handle);
    // Zero means failure; a value at or above the buffer size is the room that would have been
    // needed. Either way the path is used as given.
    if (length == 0 || length >= final.size()) {
        return path;
    }
    final.resize(length);
    return final;
}

struct Target {
    std::wstring path;  // links followed
    bool exists = false;
};

// Fills target and returns ok when a replacement may go ahead. It changes nothing on the disk, and
// a file that doesn't exist yet is accepted if its folder does.
ReplaceFileResult Inspect(const std::string& requestedPath, Target& target)
{
    target.path = FinalPath(WideFromUtf8(requestedPath));
    const DWORD attributes = GetFileAttributesW(target.path.c_str());
    target.exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!target.exists) {
        const DWORD error = GetLastError();
        // Only a missing file leads on to creating one. A missing folder or denied access, for
        // example, is reported with its own reason.
        if (error != ERROR_FILE_NOT_FOUND) {
            return Failure(ReasonFromError(error));
        }
        const std::size_t slash = target.path.find_last_of(L"/\\");
        if (slash != std::wstring::npos) {
            // For a path such as "\new.txt" the slash is at 0, and one character is kept so that
            // the root is checked instead of an empty string. A path without a slash lies in the
            // current folder and needs no check.
            const DWORD folder = GetFileAttributesW(target.path.substr(0, slash == 0 ? 1 : slash).c_str());
            if (folder == INVALID_FILE_ATTRIBUTES || (folder & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                return Failure(ReasonFromError(ERROR_PATH_NOT_FOUND));
            }
        }
        return ReplaceFileResult{true, {}};
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Failure("A folder of that name is in the way.");
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return Failure("The file is read-only.");
    }
    return ReplaceFileResult{true, {}};
}

// Keeps the temporary file's name where a signal handler can remove it.
class PendingScope {
public:
    // The slot that Add returns is handed back in the destructor. Copying is disabled because two
    // scopes would release the same slot.
    explicit PendingScope(const std::wstring& path) : slot(pending.Add(path.data(), path.size())) {}
    ~PendingScope() { pending.Release(slot); }
    PendingScope(const PendingScope&) = delete;
    PendingScope& operator=(const PendingScope&) = delete;

private:
    int slot;
};

// Declared ahead because ReplaceFileContents calls it before its definition further down.
ReplaceFileResult Replace(const std::string& requestedPath, std::string_view bytes, const ReplaceFileFaults& faults,
                          FileOperationLog& log);

}  // namespace

ReplaceFileResult CheckReplaceable(const std::string& path)
{
    const FileOperationLog log("check for replacing", path);
    Target target;
    return log.Done(Inspect(path, target));
}

void RemovePendingReplacements() noexcept
{
    pending.RemoveAll([](const wchar_t* path) { DeleteFileW(path); });
}

ReplaceFileResult ReplaceFileContents(const std::string& path, std::string_view bytes, const ReplaceFileFaults& faults)
{
    FileOperationLog log("replace", path);
    return log.Done(Replace(path, bytes, faults, log), std::to_string(bytes.size()) + " bytes");
}

namespace {

ReplaceFileResult Replace(const std::string& requestedPath, std::string_view bytes, const ReplaceFileFaults& faults,
                          FileOperationLog& log)
{
    Target target;
    // Inspected again even if the caller has used CheckReplaceable, as the file may have changed
    // since. This call also supplies the resolved path and whether it exists.
    if (ReplaceFileResult checked = Inspect(requestedPath, target); !checked.ok) {
        return checked;
    }
    const std::wstring& path = target.path;
    const bool exists = target.exists;

    const std::size_t slash = path.find_last_of(L"/\\");
    // The temporary file goes beside the target because both ways of putting it into place need
    // the two on one volume.
    const std::wstring folder = slash == std::wstring::npos ? L"." : path.substr(0, slash);
    const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);

    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    log.Step("creating the temporary file beside it");
    // CREATE_NEW fails if the name is taken, so another file is never overwritten. For "a.csv",
    // process 1234 and tick count 5000 the first name is "a.csv.1234-5000.tmp"; adding attempt
    // changes the number on the next try even if the clock hasn't moved. An error other than a
    // taken name ends the loop at once.
    for (unsigned attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder + L"\\" + name + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(GetTickCount64() + attempt) + L".tmp";
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            const DWORD error = GetLastError();
            log.SystemError(error);
            return Failure(ReasonFromError(error));
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        return Failure(ReasonFromError(ERROR_FILE_EXISTS));
    }
    // Declared after the file is created, so a name that belongs to someone else is never
    // registered. It is released on every return below, after the temporary file has been moved or
    // its deletion tried.
    const PendingScope cleanUpOnSignal(temporary);

    // Shared exit while the file is still open. The error comes in as an argument, so it is read
    // before CloseHandle and DeleteFileW can change it, and the handle is closed first because the
    // file was opened without sharing.
    const auto abandon = [&](DWORD error) {
        log.SystemError(error);
        CloseHandle(file);
        DeleteFileW(temporary.c_str());
        return Failure(ReasonFromError(error));
    };

    log.Step("writing");
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = std::min<std::size_t>(bytes.size() - done, std::size_t{1} << 20);
        // Simulates a disk that fills up. With a limit of 1,500,000 the chunks are 1,048,576 and
        // 451,424, and the next pass fails if bytes remain; input no longer than the limit is
        // written in full.
        if (faults.diskFullAfter) {
            if (done >= *faults.diskFullAfter) {
                return abandon(ERROR_DISK_FULL);
            }
            chunk = std::min(chunk, *faults.diskFullAfter - done);
        }
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(chunk), &written, nullptr)) {
            return abandon(GetLastError());
        }
        done += written;
    }
    log.Step("flushing to the disk");
    if (faults.flushFails) {
        return abandon(ERROR_WRITE_FAULT);
    }
    // Flushed before the swap, so that the target's name isn't given to a file whose contents are
    // still only in the cache.
    if (!FlushFileBuffers(file)) {
        return abandon(GetLastError());
    }
    CloseHandle(file);
    // The hidden flag was for the temporary file only.
    SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);

    log.Step(exists ? "replacing it with the temporary file" : "moving the temporary file into place");
    // ReplaceFileW keeps the replaced file's attributes and security settings;
    // a new file is simply moved into place.
    const bool replaced = exists ? ReplaceFileW(path.c_str(), temporary.c_str(), nullptr,
                                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                                 : MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced) {
        // Saved before DeleteFileW, which may set an error of its own.
        const DWORD error = GetLastError();
        log.SystemError(error);
        DeleteFileW(temporary.c_str());
        return Failure(ReasonFromError(error));
    }
    return ReplaceFileResult{true, {}};
}

}  // namespace

}  // namespace Orvanta
