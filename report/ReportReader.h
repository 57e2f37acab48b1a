#pragma once

#include "report/ProfileReport.h"

#include <string>
#include <string_view>

// Reads the engine's profile report text (and the CSV files that hold it).
// Never throws: every problem is a line-numbered error in the result.
ReportParseResult ParseProfileReport(std::string_view text);

// Reads a whole file in binary mode and parses it. A file that can't be opened
// gives one error with line 0.
ReportParseResult ReadProfileReportFile(const std::string& pathUtf8);
