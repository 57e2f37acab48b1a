#pragma once

#include "report/ProfileReport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvanta {

// Reads the engine's profile report text (and the CSV files that hold it).
// Never throws: every problem is a line-numbered error in the result, and a
// text that doesn't fit the memory left gives the one error "There isn't enough
// memory to read the report." with line 0.
ReportParseResult ParseProfileReport(std::string_view text);

// ParseProfileReport with the rows of a text of `piecesFrom` bytes or more read
// in pieces on several threads (ParseProfileReport does so from a few megabytes
// on). The result is the same either way; tests use it on small texts.
ReportParseResult ParseProfileReportInPieces(std::string_view text, std::size_t piecesFrom);

// The largest file that ReadProfileReportFile reads: far above any report an
// engine writes (a million classifiers take about 60 MB), and low enough that
// the report it holds fits the memory of the machines the program runs on.
inline constexpr std::uintmax_t kLargestReportFile = std::uintmax_t{256} << 20;

// Reads a whole file in binary mode and parses it. A file that can't be opened,
// one larger than kLargestReportFile and one that doesn't fit the memory left
// each give one error with line 0.
ReportParseResult ReadProfileReportFile(const std::string& pathUtf8);

}  // namespace Orvanta
