#pragma once

#include "report/ProfileReport.h"

#include <string>
#include <vector>

// The main window's texts that depend on a report, built without the toolkit.
// All texts are UTF-8.

namespace Orvanta {

// Save history's question before it replaces files of an earlier save:
// how many of its files the folder already holds and which (the first twenty,
// then "and N more"), then "Replace them?" ("Replace it?" for one).
std::string ReplaceHistoryFilesQuestion(const std::vector<std::string>& taken, const std::string& folder);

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
