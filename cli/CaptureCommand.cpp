#include "cli/CaptureCommand.h"

#include "capture/CaptureLoop.h"
#include "capture/CaptureSink.h"
#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"
#include "cli/OutputFile.h"
#include "report/ReportWriter.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

namespace Orvanta::Cli {

namespace {

// Prints each progress text as one line and keeps the report.
class CliCaptureSink final : public ICaptureSink {
public:
    explicit CliCaptureSink(std::ostream& errStream) : err(errStream) {}

    void Progress(const std::string& text, int) override { err << text << '\n' << std::flush; }
    void Captured(std::shared_ptr<ProfileReport> captured) override { report = std::move(captured); }
    void Finished(const std::string& text) override { errorText = text; }

    std::shared_ptr<ProfileReport> report;
    std::string errorText;

private:
    std::ostream& err;
};

// Ctrl-C handling for one capture: the first interrupt asks the loop to stop,
// a second one ends the program at once.
std::atomic<bool> interruptStop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the interrupt handler needs a lock-free flag");

extern "C" void OnInterrupt(int)
{
    if (interruptStop.exchange(true)) {
        std::_Exit(kExitStopped);
    }
#ifdef _WIN32
    // The runtime resets the handler before each call.
    std::signal(SIGINT, OnInterrupt);
#endif
}

class InterruptScope {
public:
    InterruptScope()
    {
        interruptStop = false;
#ifdef _WIN32
        previous = std::signal(SIGINT, OnInterrupt);
#else
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, &previous);
#endif
    }
    ~InterruptScope()
    {
#ifdef _WIN32
        std::signal(SIGINT, previous);
#else
        sigaction(SIGINT, &previous, nullptr);
#endif
    }
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

private:
#ifdef _WIN32
    void (*previous)(int) = nullptr;
#else
    struct sigaction previous {};
#endif
};

}  // namespace

CliCommand AddCaptureCommand(CLI::App& program, CaptureOptions& options)
{
    CLI::App& command =
        AddCommandLine(program, "capture", "record one profile and write it as a CSV report",
                       "Records one profile from the running game: resets the engine's agent profiler,\n"
                       "lets the game run for the given number of ticks, and writes the report with\n"
                       "the agents in the world of each classifier as a CSV file. Progress goes to\n"
                       "standard error. Ctrl-C stops the capture (a second Ctrl-C quits at once).",
                       "Exit status: 0 when the report was written, 2 when the capture or the write\n"
                       "failed (the reason goes to standard error), 130 when stopped before a report\n"
                       "came (nothing is written), 64 for a bad command line.");
    command.add_option("-n,--ticks", options.ticks, "game ticks to profile (default 1200)")->option_text("N");
    RequireNumber(command, "--ticks", 0, 2147483647);
    command.add_option("-o,--output", options.output, "where to write the report; \"-\" for standard output")
        ->option_text("FILE")
        ->required();
    RequireText(command, "--output");
    AddConnectionOptions(command, options, true);
    return {&command, [] { return std::string(); },
            [&options](std::istream&, std::ostream& out, std::ostream& err) {
                GameConnection game;
                SteadyCaptureClock clock;
                const InterruptScope interrupts;
                return RunCapture(options, game, interruptStop, clock, out, err);
            }};
}

CaptureParse ParseCaptureArguments(const std::vector<std::string>& args)
{
    return ParseOptionsAlone(args, AddCaptureCommand);
}

int RunCapture(const CaptureOptions& options, GameConnection& game, const std::atomic<bool>& stopRequested,
               ICaptureClock& clock, std::ostream& out, std::ostream& err)
{
    RoveraviDirezudada::ConnectionSettings settings = game.GetSettings();
    ApplyConnectionOptions(options, settings);
    game.SetSettings(settings);

    // The output is checked, and its temporary file made, before the capture:
    // a place that can't be written fails now, not after the ticks.
    const bool toStandardOutput = options.output == "-";
    OutputFile file;
    if (!toStandardOutput) {
        std::string prepareError;
        if (!file.Prepare(PathFromArgument(options.output), options.output, prepareError)) {
            err << prepareError << '\n';
            return kExitNoAnswer;
        }
    }

    CaptureRequest request;
    request.ticks = options.ticks;
    request.repeat = false;
    request.delaySeconds = 0;
    request.connectionAdvice = kConnectionAdvice;
    CliCaptureSink sink(err);
    RunCaptureLoop(game, request, stopRequested, sink, clock);
    // A script the game hasn't answered yet is still answered later: let it,
    // before the next program talks to the game.
    game.SettleOwedReply();

    if (!sink.errorText.empty()) {
        err << sink.errorText << '\n';
        return kExitNoAnswer;
    }
    if (!sink.report) {
        err << "Capture stopped; no report written.\n";
        return kExitStopped;
    }
    const std::string csv = FormatProfileReportCsv(*sink.report);
    if (toStandardOutput) {
        out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
        out.flush();
        if (!out) {
            err << "Couldn't write the report to standard output.\n";
            return kExitNoAnswer;
        }
    } else {
        std::string writeError;
        if (!file.Commit(csv, writeError)) {
            err << writeError << '\n';
            return kExitNoAnswer;
        }
    }
    err << "Profile captured (" << sink.report->classifiers.size() << " classifiers) from " << sink.report->source
        << ".\n";
    return kExitOk;
}

}  // namespace Orvanta::Cli
