#include "platform/StreamOutput.h"

#include "platform/posix/PosixReason.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace Orvanta {

namespace {

bool InSystemFolder(const std::string& path)
{
    return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
}

}  // namespace

bool IsStreamTarget(const std::string& pathUtf8)
{
    struct stat info {};
    if (stat(pathUtf8.c_str(), &info) != 0) {
        return false;
    }
    // /dev/stdout and its kin lead through /proc to whatever the descriptor
    // is, a terminal, a pipe or a file the shell opened: written in place too.
    return S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || (InSystemFolder(pathUtf8) && S_ISREG(info.st_mode));
}

StreamOutput::~StreamOutput()
{
    Close();
}

void StreamOutput::Close() noexcept
{
    if (handle != kNone) {
        ::close(static_cast<int>(handle));
        handle = kNone;
    }
}

FileResult StreamOutput::Open(const std::string& pathUtf8)
{
    Close();
    struct stat info {};
    const bool regular = stat(pathUtf8.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // Without a reader a FIFO's open would wait for one; not blocking, it
    // fails with ENXIO instead. A file behind /dev/stdout is added to, as the
    // shell's own descriptor would.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (regular ? O_APPEND : 0);
    const int fd = ::open(pathUtf8.c_str(), flags | O_NONBLOCK);
    if (fd < 0) {
        return FileResult{false, Platform::ReasonFromErrno(errno)};
    }
    handle = fd;
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        Close();
        return FileResult{false, Platform::ReasonFromErrno(error)};
    }
    return FileResult{true, {}};
}

FileResult StreamOutput::Write(std::string_view bytes)
{
    if (handle == kNone) {
        return FileResult{false, "Nothing was opened."};
    }
    const int fd = static_cast<int>(handle);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            Close();
            return FileResult{false, Platform::ReasonFromErrno(error)};
        }
        done += static_cast<std::size_t>(written);
    }
    handle = kNone;
    if (::close(fd) != 0 && errno != EINTR) {
        return FileResult{false, Platform::ReasonFromErrno(errno)};
    }
    return FileResult{true, {}};
}

}  // namespace Orvanta
