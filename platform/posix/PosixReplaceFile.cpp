#include "platform/ReplaceFile.h"

#include "platform/FileOperationLog.h"
#include "platform/PendingFiles.h"
#include "platform/posix/PosixReason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include <algorithm>
#include <utility>

namespace Orvanta {

namespace {

using Platform::FileOperationLog;
using Platform::ReasonFromErrno;

Platform::PendingFiles<char, PATH_MAX> pending;

ReplaceFileResult Failure(std::string reason)
{
    return ReplaceFileResult{false, std::move(reason)};
}

std::string DirectoryPart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string NamePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file they lead to, which may not exist yet. A
// relative link is taken relative to the folder holding it.
bool FollowLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return true;
        }
        std::vector<char> buffer(static_cast<std::size_t>(std::max<off_t>(info.st_size, PATH_MAX)) + 1);
        const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size() - 1);
        if (length < 0) {
            return false;
        }
        std::string target(buffer.data(), static_cast<std::size_t>(length));
        if (target.empty()) {
            return false;
        }
        path = target.front() == '/' ? target : DirectoryPart(path) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

mode_t CurrentUmask()
{
    // Reading the mask means setting it; the GUI thread is the only one that
    // creates files.
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

bool WriteAll(int descriptor, std::string_view bytes, const ReplaceFileFaults& faults)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = std::min<std::size_t>(bytes.size() - done, std::size_t{1} << 20);
        if (faults.diskFullAfter) {
            if (done >= *faults.diskFullAfter) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, *faults.diskFullAfter - done);
        }
        const ssize_t written = write(descriptor, bytes.data() + done, chunk);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Where a replacement of the path would write, and what is there now.
struct Target {
    std::string path;  // links followed
    bool exists = false;
    struct stat existing {};
};

ReplaceFileResult Inspect(const std::string& requestedPath, Target& target)
{
    target.path = requestedPath;
    if (!FollowLinks(target.path)) {
        return Failure(ReasonFromErrno(errno));
    }
    target.exists = stat(target.path.c_str(), &target.existing) == 0;
    if (!target.exists) {
        if (errno != ENOENT) {
            return Failure(ReasonFromErrno(errno));
        }
        struct stat folder {};
        if (stat(DirectoryPart(target.path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
            return Failure(ReasonFromErrno(ENOENT));
        }
        if (access(DirectoryPart(target.path).c_str(), W_OK | X_OK) != 0) {
            return Failure(ReasonFromErrno(errno));
        }
        return ReplaceFileResult{true, {}};
    }
    const mode_t mode = target.existing.st_mode;
    if (S_ISDIR(mode)) {
        return Failure("A folder of that name is in the way.");
    }
    if (!S_ISREG(mode)) {
        return Failure("It isn't a regular file.");
    }
    // No write permission for anyone means read-only, also for the superuser,
    // whom access() would let through.
    if ((mode & 0222) == 0) {
        return Failure("The file is read-only.");
    }
    if (access(target.path.c_str(), W_OK) != 0) {
        return Failure(errno == EROFS ? ReasonFromErrno(EROFS) : "The file is read-only.");
    }
    return ReplaceFileResult{true, {}};
}

// Keeps the temporary file's name where a signal handler can remove it.
class PendingScope {
public:
    explicit PendingScope(const std::string& path) : slot(pending.Add(path.data(), path.size())) {}
    ~PendingScope() { pending.Release(slot); }
    PendingScope(const PendingScope&) = delete;
    PendingScope& operator=(const PendingScope&) = delete;

private:
    int slot;
};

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
    pending.RemoveAll([](const char* path) { unlink(path); });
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
    if (ReplaceFileResult checked = Inspect(requestedPath, target); !checked.ok) {
        return checked;
    }
    const std::string& path = target.path;
    const bool exists = target.exists;
    const struct stat& existing = target.existing;
    const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~CurrentUmask());

    // Hidden, beside the target, so the rename stays on one file system.
    std::string temporary = DirectoryPart(path) + "/." + NamePart(path) + ".XXXXXX";
    log.Step("creating the temporary file beside it");
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        log.SystemError(static_cast<unsigned long>(errno));
        return Failure(ReasonFromErrno(errno));
    }
    const PendingScope cleanUpOnSignal(temporary);

    const auto abandon = [&](int error) {
        log.SystemError(static_cast<unsigned long>(error));
        close(descriptor);
        unlink(temporary.c_str());
        return Failure(ReasonFromErrno(error));
    };

    log.Step("setting the temporary file's permissions");
    if (fchmod(descriptor, mode) != 0) {
        return abandon(errno);
    }
    if (exists && (existing.st_uid != geteuid() || existing.st_gid != getegid())) {
        // Only possible where the user may give files away; otherwise the file
        // becomes the user's, as any rewritten file would.
        [[maybe_unused]] const int ignored = fchown(descriptor, existing.st_uid, existing.st_gid);
    }
    log.Step("writing");
    if (!WriteAll(descriptor, bytes, faults)) {
        return abandon(errno);
    }
    log.Step("flushing to the disk");
    if (faults.flushFails) {
        return abandon(EIO);
    }
    if (fsync(descriptor) != 0) {
        return abandon(errno);
    }
    log.Step("closing the temporary file");
    if (close(descriptor) != 0) {
        const int error = errno;
        log.SystemError(static_cast<unsigned long>(error));
        unlink(temporary.c_str());
        return Failure(ReasonFromErrno(error));
    }
    log.Step("moving the temporary file over it");
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        log.SystemError(static_cast<unsigned long>(error));
        unlink(temporary.c_str());
        return Failure(ReasonFromErrno(error));
    }

    // The new name is on the disk only once the folder is.
    const int folder = open(DirectoryPart(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return ReplaceFileResult{true, {}};
}

}  // namespace

}  // namespace Orvanta
