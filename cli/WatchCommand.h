#pragma once

// orvanta-cli watch: polls the running game every few seconds without
// touching its profiler, prints one line per poll, can write every
// classifier's agents per poll to a CSV file, and can profile slow stretches
// by itself into report files.

#include "capture/GameConnection.h"
#include "capture/WorldWatch.h"
#include "cli/CliCommand.h"
#include "cli/ConnectionOptions.h"

#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvanta::Cli {

// The exit code when a slow stretch was asked for and none was caught.
inline constexpr int kExitNoSlowStretch = 1;

struct WatchOptions : ConnectionOptions {
    double intervalSeconds = 5.0;            // --interval S
    std::optional<double> forSeconds;        // --for DURATION; none: until Ctrl-C
    std::optional<double> capturePaceAbove;  // --capture-when-pace-above X
    double forAtLeastSeconds = 30.0;         // --for-at-least S
    std::int32_t captureTicks = 400;         // ticks of each slow-stretch capture
    std::string outputDir = ".";             // --output-dir DIR
    std::string csv;                         // --csv FILE; empty: none
    bool help = false;
};

// Adds the command to the program's command line, its options stored in
// options; its run watches the game until --for runs out or the program is
// ended.
CliCommand AddWatchCommand(CLI::App& program, WatchOptions& options);
CommandParse<WatchOptions> ParseWatchArguments(const std::vector<std::string>& args);

// A duration as the command line gives it: seconds ("90", "1.5"), or a number
// with the unit s, m or h ("90s", "10m", "2h"); none for anything else or a
// duration of no time.
std::optional<double> ParseDurationSeconds(const std::string& text);

// Runs the watch: one line per poll and the notices on out, the CSV rows to
// options.csv, each slow stretch's report to a file in options.outputDir
// (named after its time, "slow-20270104-140005.csv"), with a line saying so.
// Returns 0 when a slow stretch was caught or none was asked for, 1 when one
// was asked for and none caught, 2 when the CSV file or the output folder
// can't be written.
int RunWatch(const WatchOptions& options, GameConnection& game, const std::atomic<bool>& stopRequested,
             IWatchClock& clock, std::ostream& out, std::ostream& err);

// The poll's line: "00:05:00  tick 6000  PACE 0.58  agents 1234  growing:
// 2 10 1 Egg +1800/h, 2 15 1 Glowbug +20/h" (no growing part while nothing
// grows steadily).
std::string WatchLine(const WatchSample& sample, const std::string& growing);

}  // namespace Orvanta::Cli
