/*
 * Moves a file in a single system call and sorts the result into moved, target exists or failed.
 * Leaving the check for an existing target to that call avoids a gap between looking and moving.
 */
#include "platform/MoveFile.h"

#include "platform/Diagnostics.h"
#include "platform/WideText.h"

#include <windows.h>

namespace Orvanta {

MoveOutcome MoveWithoutReplacing(const std::string& fromUtf8, const std::string& toUtf8)
{
    // Without MOVEFILE_REPLACE_EXISTING an existing file is never replaced.
    if (MoveFileExW(WideFromUtf8(fromUtf8).c_str(), WideFromUtf8(toUtf8).c_str(), MOVEFILE_WRITE_THROUGH)) {
        DiagnosticInfo(DiagnosticArea::Files, "move \"{}\" to \"{}\": moved", fromUtf8, toUtf8);
        return MoveOutcome::Moved;
    }
    const DWORD error = GetLastError();
    // Only these two codes mean the name is taken. A move to another volume ends as Failed, since
    // MOVEFILE_COPY_ALLOWED isn't passed.
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        DiagnosticInfo(DiagnosticArea::Files, "move \"{}\" to \"{}\": a file of that name is there; left alone",
                       fromUtf8, toUtf8);
        return MoveOutcome::TargetExists;
    }
    DiagnosticWarning(DiagnosticArea::Files, "move \"{}\" to \"{}\" failed: Windows error {}", fromUtf8, toUtf8, error);
    return MoveOutcome::Failed;
}

}  // namespace Orvanta
