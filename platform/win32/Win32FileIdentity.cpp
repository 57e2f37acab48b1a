#include "platform/FileIdentity.h"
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
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!known) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace Orvanta
