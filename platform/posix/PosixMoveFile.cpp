#include "platform/MoveFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Orvanta {

namespace {

MoveOutcome LinkThenUnlink(const char* from, const char* to)
{
    if (link(from, to) != 0) {
        return errno == EEXIST ? MoveOutcome::TargetExists : MoveOutcome::Failed;
    }
    unlink(from);
    return MoveOutcome::Moved;
}

}  // namespace

MoveOutcome MoveWithoutReplacing(const std::string& fromUtf8, const std::string& toUtf8)
{
    // The paths are UTF-8, as file names are here.
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, fromUtf8.c_str(), AT_FDCWD, toUtf8.c_str(), RENAME_NOREPLACE) == 0) {
        return MoveOutcome::Moved;
    }
    if (errno == EEXIST) {
        return MoveOutcome::TargetExists;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return MoveOutcome::Failed;
    }
    // The file system can't rename without replacing; a hard link can.
#endif
    return LinkThenUnlink(fromUtf8.c_str(), toUtf8.c_str());
}

}  // namespace Orvanta
