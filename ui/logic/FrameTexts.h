#pragma once

#include "report/ProfileReport.h"

#include <string>
#include <vector>

// The main window's texts that depend on a report, built without the toolkit.
// All texts are UTF-8.

namespace Orvanta {

// "Couldn't read the Orvanta CSV.\n" and one line per error: "  line N: text"
// for an error with a line number, the bare text otherwise.
std::string CsvReadErrorMessage(const std::vector<ReportParseError>& errors);

// Status field 2: "PACE %.3fx", always with a decimal point; "PACE N/A" when
// the value isn't finite.
std::string PaceStatusText(double averagePace);

// How a report set as the baseline is named in the summary and the title: its
// source, "the report on display" when it has none, and the local time of its
// capture in brackets when there is one. The source is isolated from the time
// so that a right-to-left file or world name doesn't carry the time to its
// other side.
std::string BaselineName(const std::string& source, const std::string& captureClock);

}  // namespace Orvanta
