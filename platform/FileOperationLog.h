#pragma once

// One line in the diagnostic log for one file operation, written as it ends:
// what was done to which path and, on a failure, the step that failed, the
// user's reason and the system's own error number. Costs nothing while the
// log is off.

#include "platform/Diagnostics.h"
#include "platform/FileResult.h"

#include <string>

namespace Orvanta::Platform {

class FileOperationLog {
public:
    FileOperationLog(const char* what, const std::string& pathUtf8) : operation(what), path(pathUtf8) {}

    // What the operation does now, named for a failure ("writing").
    void Step(const char* what) { step = what; }
    // The system's error number of the failure (errno, GetLastError).
    void SystemError(unsigned long code) { error = code; }

    // Logs the outcome, with `detail` ("1024 bytes") on success, and hands the
    // result on.
    FileResult Done(FileResult result, const std::string& detail = {}) const
    {
        if (!IsDiagnosticsOn()) {
            return result;
        }
        if (result.ok) {
            DiagnosticInfo(DiagnosticArea::Files, "{} \"{}\": done{}{}", operation, path, detail.empty() ? "" : ", ",
                           detail);
        } else {
            DiagnosticWarning(DiagnosticArea::Files, "{} \"{}\" failed while {}: {}{}", operation, path, step,
                              result.reason, error == 0 ? std::string() : fmt::format(" (system error {})", error));
        }
        return result;
    }

private:
    const char* operation;
    const std::string& path;
    const char* step = "checking the path";
    unsigned long error = 0;
};

}  // namespace Orvanta::Platform
