/*
 * Turns Windows error codes into sentences for the user, with several codes sharing one sentence
 * where the user would see the same problem.
 */
#include "platform/win32/Win32Reason.h"

namespace Orvanta::Platform {

std::string ReasonFromError(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "The disk is full.";
    case ERROR_ACCESS_DENIED:
        return "You don't have permission to write there.";
    case ERROR_WRITE_PROTECT:
        return "The disk is read-only.";
    case ERROR_PATH_NOT_FOUND:
        return "The folder doesn't exist.";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "Another program has the file open.";
    case ERROR_PIPE_BUSY:
    case ERROR_PIPE_NOT_CONNECTED:
        return "Nobody is reading from the pipe.";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return "The program reading from the pipe has stopped.";
    // Codes without a sentence keep their number, so the cause can still be looked up:
    // ERROR_FILE_EXISTS gives "Windows error 80."
    default:
        return "Windows error " + std::to_string(error) + ".";
    }
}

}  // namespace Orvanta::Platform
