#pragma once

// orvanta-cli compare: the change from one CSV report to another, classifier
// by classifier, largest changes in time per tick first.

#include "cli/CliCommand.h"
#include "cli/CompareGate.h"
#include "report/ProfileReport.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvanta::Cli {

struct CompareOptions {
    std::string baseline;
    std::string current;
    std::string csvOutput;   // empty: the text table on standard output; "-": CSV on standard output
    std::size_t top = 0;     // at most this many classifiers; 0 for all
    CompareGateLimits gate;  // --fail-above, --budget: exit 1 when exceeded
    bool help = false;
};

using CompareParse = CommandParse<CompareOptions>;

CompareParse ParseCompareArguments(const std::vector<std::string>& args);

// Adds the command to the program's command line, its options stored in
// options; its run reads both files and writes the comparison (0 on success,
// 2 with the reason on err when a file can't be read or written).
CliCommand AddCompareCommand(CLI::App& program, CompareOptions& options);

int RunCompare(const CompareOptions& options, std::ostream& out, std::ostream& err);

// The comparison as a text table for a terminal: the two reports' headline
// figures, then one line per classifier.
std::string FormatComparisonText(const ProfileReport& baseline, const ProfileReport& current, std::size_t top);

// The comparison as CSV: a header line, then one line per classifier; figures
// that can't be known are empty fields. Numbers in the classic "C" form.
std::string FormatComparisonCsv(const ProfileReport& baseline, const ProfileReport& current, std::size_t top);

}  // namespace Orvanta::Cli
