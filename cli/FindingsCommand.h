#pragma once

// orvanta-cli findings: what is wrong with a world's performance, in plain
// words, most costly first, from one CSV report or several runs of the same
// world, optionally against a baseline.

#include "cli/CliCommand.h"

#include <ostream>
#include <string>
#include <vector>

namespace Orvanta::Cli {

struct FindingsOptions {
    // REPORT.csv: one report, or several runs of the same world, oldest first.
    std::vector<std::string> reports;
    // --baseline B.csv: none, one, or several runs of the baseline.
    std::vector<std::string> baselines;
    bool help = false;
};

using FindingsParse = CommandParse<FindingsOptions>;

FindingsParse ParseFindingsArguments(const std::vector<std::string>& args);

// Adds the command to the program's command line, its options stored in
// options; its run is RunFindingsCommand.
CliCommand AddFindingsCommand(CLI::App& program, FindingsOptions& options);

// Reads every file (each error of each file goes to err, as do the reader's
// warnings) and writes the findings to out; with several runs, first their
// medians and spreads. Returns 0 when the findings were written (none is a
// finding too), 2 when a file can't be read, 64 without a report.
int RunFindingsCommand(const FindingsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Orvanta::Cli
