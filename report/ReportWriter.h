#pragma once

#include "report/ProfileReport.h"

#include <string>
#include <string_view>

namespace Orvanta {

// The CSV text of a report, in the layout of the engine's own report, numbers
// written in the classic "C" locale. The caller writes it in binary mode.
std::string FormatProfileReportCsv(const ProfileReport& report);
// The same with another note than the report's own (a note given to a run of
// the history after it was captured).
std::string FormatProfileReportCsv(const ProfileReport& report, std::string_view note);

}  // namespace Orvanta
