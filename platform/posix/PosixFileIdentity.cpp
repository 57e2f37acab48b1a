#include "platform/FileIdentity.h"

#include "platform/Diagnostics.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace Orvanta {

std::optional<FileIdentity> IdentifyFile(const std::string& pathUtf8)
{
    struct stat info {};
    if (stat(pathUtf8.c_str(), &info) != 0) {
        const int error = errno;
        DiagnosticInfo(DiagnosticArea::Files, "identify \"{}\": no file ({}, system error {})", pathUtf8,
                       std::strerror(error), error);
        return std::nullopt;
    }
    DiagnosticInfo(DiagnosticArea::Files, "identify \"{}\": device {}, inode {}", pathUtf8, info.st_dev, info.st_ino);
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace Orvanta
