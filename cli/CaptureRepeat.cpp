/*
 * Runs RunCapture several times in a row over one connection, giving each run a numbered output
 * name and ending at the first exit code other than kExitOk.
 */
#include "cli/CaptureRepeat.h"

#include "cli/CliCommand.h"

namespace Orvanta::Cli {

std::string RunOutputPath(const std::string& output, std::int32_t run, std::int32_t runs)
{
    if (runs <= 1 || output == "-") {
        return output;
    }
    std::string number = std::to_string(run);
    const std::size_t width = std::to_string(runs).size();
    if (number.size() < width) {
        number.insert(0, width - number.size(), '0');
    }
    // The extension is what follows the last dot of the file's own name.
    const std::size_t nameStart = output.find_last_of("/\\") == std::string::npos ? 0 : output.find_last_of("/\\") + 1;
    const std::size_t dot = output.find_last_of('.');
    // A dot in a folder's name or at the start of the file's name begins no extension: run 3 of 12
    // turns "out.d/base" into "out.d/base-03" and ".base" into ".base-03".
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    const std::size_t at = hasExtension ? dot : output.size();
    return output.substr(0, at) + "-" + number + output.substr(at);
}

int RunRepeatedCapture(const CaptureOptions& options, std::int32_t runs, GameConnection& game,
                       const std::atomic<bool>& stopRequested, ICaptureClock& clock, std::ostream& out,
                       std::ostream& err)
{
    if (runs < 1 || runs > kMaxCaptureRepeats) {
        err << "orvanta-cli capture: --repeat takes a count from 1 to " << kMaxCaptureRepeats << ".\n";
        return kExitUsage;
    }
    for (std::int32_t run = 1; run <= runs; ++run) {
        // A fresh copy for each run, so that the name is built from the one given, not from the
        // last run's.
        CaptureOptions one = options;
        one.output = RunOutputPath(options.output, run, runs);
        if (runs > 1) {
            err << "Run " << run << " of " << runs << '\n';
        }
        const int exit = RunCapture(one, game, stopRequested, clock, out, err);
        if (exit != kExitOk) {
            return exit;
        }
    }
    return kExitOk;
}

}  // namespace Orvanta::Cli
