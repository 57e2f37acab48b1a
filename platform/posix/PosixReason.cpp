#include "platform/posix/PosixReason.h"

#include <cerrno>
#include <cstring>

namespace Orvanta::Platform {

std::string ReasonFromErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "The disk is full.";
    case EACCES:
    case EPERM:
        return "You don't have permission to write there.";
    case EROFS:
        return "The disk is read-only.";
    case ENOENT:
    case ENOTDIR:
        return "The folder doesn't exist.";
    case ELOOP:
        return "The path has too many symbolic links.";
    case EIO:
        return "The disk reported an input/output error.";
    case ENXIO:
        return "Nobody is reading from the pipe.";
    case EPIPE:
        return "The program reading from the pipe has stopped.";
    default:
        return std::string(std::strerror(error)) + ".";
    }
}

}  // namespace Orvanta::Platform
