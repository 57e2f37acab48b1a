#pragma once

#include "report/Classifier.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvanta {

// One row of a profile report. Times are in base ticks: 1.0 is one full tick.
struct ClassifierStats {
    Classifier classifier;
    std::string name;                        // UTF-8; empty when the row has none
    std::int32_t totalUpdates = 0;           // "Updates" column
    double updatesPerTick = 0.0;             // "Agent Count" column
    double timePerUpdate = 0.0;              // "Time / Each Agent" column
    double timePerTick = 0.0;                // "Time / All Agents" column
    std::optional<std::int32_t> worldCount;  // from the "In world:" line
    // How many rows the engine listed for the classifier, whose figures this
    // row combines (from the "Engine rows:" line of a saved report, or the
    // repeated rows of the engine's own text). The engine lists each agent
    // of a classifier holding a 0 on a row of its own.
    std::int32_t engineRows = 1;
    // The classifier's agents when the capture started, and how many of its
    // agents died and were born during it ("Agents at start:", "Died during
    // capture:" and "Born during capture:" lines of a saved report). The
    // profiler sums over the agents alive at its end: the time of those that
    // died is in no row, and those born count only from their birth. When
    // the agents' unique ids were compared turnoverExact is true; otherwise
    // the figures come from the two counts and are the least the change in
    // the count implies. Agents both born and dead within the capture are in
    // neither figure.
    std::optional<std::int32_t> agentsAtStart;
    std::optional<std::int32_t> agentsDied;
    std::optional<std::int32_t> agentsBorn;
    bool turnoverExact = false;
};

// The time at which a report was captured, at millisecond resolution. An empty
// optional means that no time is known.
using CaptureTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

// One whole profile report, as the engine's profiler wrote it or a CSV file holds it.
struct ProfileReport {
    std::int32_t profileTicks = 0;
    double averagePace = 0.0;
    std::string preamble;  // lines between header and column headers, joined with '\n'
    std::string source;    // world name, "Running game" or the file name
    std::optional<CaptureTime> capturedAt;
    // capturedAt is the time the file was last saved, not of the capture: the
    // report itself says nothing of when it was captured.
    bool capturedAtIsFileTime = false;
    std::vector<ClassifierStats> classifiers;
    double totalAgentTime = 0.0;  // base ticks per tick spent on agent updates
    // Why the program took the report by itself ("PACE 1.42 for 40 s");
    // empty for a capture the user asked for and for the engine's own text.
    std::string captureReason;
    // The user's note on the run, or the program's own on what it changed in
    // the world before the run (UTF-8, any text; empty: none).
    std::string note;
};

struct ReportParseError {
    std::int32_t line = 0;  // counted from 1; 0 when no particular line is meant
    std::string message;
};

// The reader keeps this many errors, the first it finds, and only counts the
// others, so that a text of nothing but bad lines reads quickly and its errors
// can be shown.
inline constexpr std::size_t kKeptReportErrors = 300;

struct ReportParseResult {
    bool ok = false;
    ProfileReport report;
    std::vector<ReportParseError> errors;  // the first kKeptReportErrors errors, in order
    std::vector<std::string> warnings;     // sentences for the user, in order
    std::int64_t moreErrors = 0;           // errors found beyond those in `errors`
};

// The name every view shows for a row: its name, empty when it has none.
const std::string& ClassifierDisplayName(const ClassifierStats& row);

}  // namespace Orvanta
