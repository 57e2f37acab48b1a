#pragma once

// orvanta-cli capture: records one profile from the running game through the
// same capture loop as the application, and writes it as a CSV report.

#include "capture/CaptureClock.h"
#include "capture/GameConnection.h"
#include "cli/CliCommand.h"
#include "cli/ConnectionOptions.h"

#include <atomic>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvanta::Cli {

// A run that was asked to stop before a report arrived: nothing is written.
// Ctrl-C ends the program with the same code.
inline constexpr int kExitStopped = 130;

struct CaptureOptions : ConnectionOptions {
    std::int32_t ticks = 1200;
    std::string output;       // "-" writes the report to standard output
    std::int32_t repeat = 1;  // --repeat N: N captures, each to a file of its own
    // --without-rendering: PACE with the display's rendering and without it;
    // the report written is the one without.
    bool withoutRendering = false;
    bool help = false;
};

using CaptureParse = CommandParse<CaptureOptions>;

CaptureParse ParseCaptureArguments(const std::vector<std::string>& args);

// Adds the command to the program's command line, its options stored in
// options. Its run connects to the game through shared memory and runs
// RunCapture.
CliCommand AddCaptureCommand(CLI::App& program, CaptureOptions& options);

// Applies the options' connection settings and runs one capture: progress
// lines on err, the report written to options.output. Returns 0 when the
// report was written, 2 with the error text on err when the capture or the
// write failed, 130 when stopRequested ended the run before a report came.
int RunCapture(const CaptureOptions& options, GameConnection& game, const std::atomic<bool>& stopRequested,
               ICaptureClock& clock, std::ostream& out, std::ostream& err);

}  // namespace Orvanta::Cli
