/*
 * Sends bytes to something that is written in place, such as a terminal, a pipe or a file behind
 * /dev/stdout. IsStreamTarget tells such paths from ordinary files. Open stores a descriptor in
 * handle and the path for later log entries; Write then sends everything and closes, so each Write
 * needs an Open of its own. The value kNone in handle means nothing is open, which Close, Write
 * and the destructor rely on.
 */
#include "platform/StreamOutput.h"

#include "platform/FileOperationLog.h"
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
    // Searching back from position 0 can match only at the start: "/dev/stdout" passes,
    // "/home/dev/x" doesn't.
    return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
}

}  // namespace

bool IsStreamTarget(const std::string& pathUtf8)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a FIFO is judged as the FIFO. A path that doesn't
    // exist is no stream target.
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
    path = pathUtf8;
    Platform::FileOperationLog log("open the device or pipe", path);
    log.Step("opening it for writing");
    struct stat info {};
    const bool regular = stat(pathUtf8.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // Without a reader a FIFO's open would wait for one; not blocking, it
    // fails with ENXIO instead. A file behind /dev/stdout is added to, as the
    // shell's own descriptor would.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (regular ? O_APPEND : 0);
    // O_CREAT is absent, so a missing path fails here instead of becoming a new file.
    const int fd = ::open(pathUtf8.c_str(), flags | O_NONBLOCK);
    if (fd < 0) {
        // errno is copied first because the logging calls may overwrite it.
        const int error = errno;
        log.SystemError(static_cast<unsigned long>(error));
        return log.Done(FileResult{false, Platform::ReasonFromErrno(error)});
    }
    // Stored before the next step so that Close can release the descriptor if fcntl fails.
    handle = fd;
    log.Step("making it blocking");
    // Left non-blocking, a write to a full pipe would fail with EAGAIN instead of waiting for the
    // reader.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        log.SystemError(static_cast<unsigned long>(error));
        Close();
        return log.Done(FileResult{false, Platform::ReasonFromErrno(error)});
    }
    return log.Done(FileResult{true, {}}, regular ? "a file, added to" : "");
}

FileResult StreamOutput::Write(std::string_view bytes)
{
    Platform::FileOperationLog log("write the device or pipe", path);
    if (handle == kNone) {
        return log.Done(FileResult{false, "Nothing was opened."});
    }
    log.Step("writing");
    const int fd = static_cast<int>(handle);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from done. With 2,500,000 bytes
    // and full writes the pieces are 1,048,576, 1,048,576 and 402,848. Empty input skips the loop
    // and only closes.
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full device rather than
            // with a stale code.
            const int error = written < 0 ? errno : ENOSPC;
            log.SystemError(static_cast<unsigned long>(error));
            Close();
            return log.Done(FileResult{false, Platform::ReasonFromErrno(error)});
        }
        done += static_cast<std::size_t>(written);
    }
    // Cleared before closing, so the destructor can't close the same number again after the system
    // has given it to another file.
    handle = kNone;
    log.Step("closing");
    // Closed here rather than through Close, which drops the result: close can report an earlier
    // write that failed late. An interruption by a signal isn't counted as a failure.
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        log.SystemError(static_cast<unsigned long>(error));
        return log.Done(FileResult{false, Platform::ReasonFromErrno(error)});
    }
    return log.Done(FileResult{true, {}}, std::to_string(bytes.size()) + " bytes");
}

}  // namespace Orvanta
