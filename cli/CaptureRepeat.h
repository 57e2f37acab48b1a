#pragma once

// orvanta-cli capture --repeat N: N captures in a row, each written to a file
// of its own, so a script can compare runs or take their medians.

#include "capture/CaptureClock.h"
#include "capture/GameConnection.h"
#include "cli/CaptureCommand.h"

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>

namespace Orvanta::Cli {

inline constexpr std::int32_t kMaxCaptureRepeats = 1000;

// The file of run `run` (1 to runs): the output itself for a single run or
// standard output ("-"), else the run's number, padded to the width of
// `runs`, before the extension: "base.csv" gives "base-01.csv" ... "base-12.csv".
std::string RunOutputPath(const std::string& output, std::int32_t run, std::int32_t runs);

// Runs the captures one after another; stops at the first that fails (its
// exit code) or is stopped. 64 for a count outside 1 to kMaxCaptureRepeats.
int RunRepeatedCapture(const CaptureOptions& options, std::int32_t runs, GameConnection& game,
                       const std::atomic<bool>& stopRequested, ICaptureClock& clock, std::ostream& out,
                       std::ostream& err);

}  // namespace Orvanta::Cli
