#pragma once

#include "report/ProfileReport.h"

#include <cstddef>
#include <string>
#include <vector>

// What the main window says about a file it read: the error box of a file it
// couldn't read, and the notice of a file it read with warnings. No toolkit;
// all texts are UTF-8.

namespace Orvanta {

// At most this many problems are listed in a box; the rest are counted.
inline constexpr std::size_t listedProblemCount = 20;
// A listed line longer than this is cut (with "...") so the box fits the screen.
inline constexpr std::size_t listedLineLength = 160;

// "Couldn't read the Orvanta CSV \"<file>\".\n\n", then the first twenty
// errors, one line each ("Line N: text", or the bare text for an error without
// a line), then "and N more\n" for the errors not listed: those in the list
// beyond twenty and uncounted ones the reader only counted (notListed).
std::string CsvReadErrorSummary(const std::string& file, const std::vector<ReportParseError>& errors,
                                std::size_t notListed = 0);
// The same for a reader's result: its errors and those it only counted.
std::string CsvReadErrorSummary(const std::string& file, const ReportParseResult& result);

// The status line's note after "Loaded ...": " - 1 warning" or " - N warnings";
// empty without warnings.
std::string LoadWarningsNote(std::size_t warningCount);

// The notice's short text: "The file was read, with 1 warning: <first>" or
// "The file was read, with N warnings."
std::string LoadWarningsSummary(const std::vector<std::string>& warnings);

// The details the notice opens: every warning (the first twenty, then
// "and N more"), one a line.
std::string LoadWarningsDetails(const std::vector<std::string>& warnings);

}  // namespace Orvanta
