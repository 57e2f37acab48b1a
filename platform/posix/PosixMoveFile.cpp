#include "platform/MoveFile.h"

#include "platform/Diagnostics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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

MoveOutcome Move(const std::string& fromUtf8, const std::string& toUtf8)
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

}  // namespace

MoveOutcome MoveWithoutReplacing(const std::string& fromUtf8, const std::string& toUtf8)
{
    const MoveOutcome outcome = Move(fromUtf8, toUtf8);
    const int error = errno;
    if (outcome == MoveOutcome::Failed) {
        DiagnosticWarning(DiagnosticArea::Files, "move \"{}\" to \"{}\" failed: {} (system error {})", fromUtf8, toUtf8,
                          std::strerror(error), error);
    } else {
        DiagnosticInfo(DiagnosticArea::Files, "move \"{}\" to \"{}\": {}", fromUtf8, toUtf8,
                       outcome == MoveOutcome::Moved ? "moved" : "a file of that name is there; left alone");
    }
    return outcome;
}

}  // namespace Orvanta
