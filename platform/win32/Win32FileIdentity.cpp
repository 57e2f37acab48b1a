/*
 * Reads the volume serial number and file index that Windows keeps for a file, so that two paths
 * can be compared by the file they lead to rather than by their spelling. The handle is open only
 * for the query, and a failure at either step is logged and gives an empty result.
 */
#include "platform/FileIdentity.h"

#include "platform/Diagnostics.h"
#include "platform/WideText.h"

#include <windows.h>

namespace Orvanta {

std::optional<FileIdentity> IdentifyFile(const std::string& pathUtf8)
{
    // No access is asked for, so a file another program holds open still
    // answers; the backup flag lets a folder be opened too.
    const HANDLE handle =
        CreateFileW(WideFromUtf8(pathUtf8).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DiagnosticInfo(DiagnosticArea::Files, "identify \"{}\": no file (Windows error {})", pathUtf8, GetLastError());
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    // Read before CloseHandle, which may change the last error; it is used only when the query
    // failed.
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!known) {
        DiagnosticWarning(DiagnosticArea::Files, "identify \"{}\": no identity (Windows error {})", pathUtf8, error);
        return std::nullopt;
    }
    // The two 32-bit halves form one 64-bit index: high 1 and low 2 give 0x0000000100000002.
    const FileIdentity identity{info.dwVolumeSerialNumber,
                                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    DiagnosticInfo(DiagnosticArea::Files, "identify \"{}\": volume {:08X}, file {:016X}", pathUtf8, identity.volume,
                   identity.file);
    return identity;
}

}  // namespace Orvanta
