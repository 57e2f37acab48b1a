#include "platform/MoveFile.h"
#include "platform/WideText.h"

#include <windows.h>

namespace Orvanta {

MoveOutcome MoveWithoutReplacing(const std::string& fromUtf8, const std::string& toUtf8)
{
    // Without MOVEFILE_REPLACE_EXISTING an existing file is never replaced.
    if (MoveFileExW(WideFromUtf8(fromUtf8).c_str(), WideFromUtf8(toUtf8).c_str(), MOVEFILE_WRITE_THROUGH)) {
        return MoveOutcome::Moved;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? MoveOutcome::TargetExists
                                                                       : MoveOutcome::Failed;
}

}  // namespace Orvanta
