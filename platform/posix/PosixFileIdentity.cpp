#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace Orvanta {

std::optional<FileIdentity> IdentifyFile(const std::string& pathUtf8)
{
    struct stat info {};
    if (stat(pathUtf8.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace Orvanta
