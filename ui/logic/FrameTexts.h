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

}  // namespace Orvanta
