/*
 * Records a profile from the game and writes it as CSV, to a file or to standard output. The
 * command's run opens the connection and hands over to RunRepeatedCapture, which calls RunCapture
 * once for each profile. RunCapture prepares the output, lets either the plain capture loop or the
 * rendering measurement fill one CliCaptureSink, and then reads the result from it: an error text
 * first, then a missing report as a stop, else the report to write. Progress, errors and the
 * closing summary go to err, so that out carries nothing but the CSV.
 */
#include "cli/CaptureCommand.h"

#include "capture/CaptureLoop.h"
#include "capture/CaptureSink.h"
#include "capture/EngineText.h"
#include "capture/RenderingMeasurement.h"
#include "cli/ArgumentText.h"
#include "cli/CaptureRepeat.h"
#include "cli/CommandLine.h"
#include "cli/OutputFile.h"
#include "cli/SignalStop.h"
#include "report/ReportWriter.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace Orvanta::Cli {

namespace {

// Prints each progress text as one line and keeps the report.
class CliCaptureSink final : public ICaptureSink {
public:
    explicit CliCaptureSink(std::ostream& errStream) : err(errStream) {}

    // Flushed at once, so that each line shows while the capture is still running. The number that
    // comes with the text isn't printed.
    void Progress(const std::string& text, int) override { err << EngineTextForMessage(text) << '\n' << std::flush; }
    void Captured(std::shared_ptr<ProfileReport> captured) override { report = std::move(captured); }
    void Finished(const std::string& text) override { errorText = text; }

    // Both stay empty when the run was stopped before a report came; RunCapture tells a stop from
    // a failure by that.
    std::shared_ptr<ProfileReport> report;
    std::string errorText;

private:
    std::ostream& err;
};

// Measures PACE with and without display rendering into the sink: its report
// is the capture without rendering (or the one capture when rendering was
// already off), the outcome in plain words goes to err.
void MeasureRendering(const CaptureOptions& options, GameConnection& game, const std::atomic<bool>& stopRequested,
                      ICaptureClock& clock, CliCaptureSink& sink, std::ostream& err)
{
    RenderingMeasurementRequest request;
    request.ticks = options.ticks;
    request.connectionAdvice = kConnectionAdvice;
    const RenderingMeasurement measured = MeasureWithoutRendering(
        game, request, stopRequested, [&sink](const std::string& text, int) { sink.Progress(text, -1); }, clock);
    // The measurement is given only a progress callback, not the sink, so the report or the error
    // text has to be put into the sink here for RunCapture to find.
    switch (measured.status) {
    case RenderingMeasurementStatus::Measured:
        err << measured.message << '\n';
        sink.report = measured.withoutRendering;
        return;
    case RenderingMeasurementStatus::RenderingAlreadyOff:
        err << measured.message << '\n';
        sink.report = measured.withRendering;
        return;
    case RenderingMeasurementStatus::Stopped:
        err << measured.message << '\n';
        // With no report and no error text RunCapture ends with kExitStopped, after adding its own
        // line that nothing was written.
        sink.report = nullptr;
        return;
    case RenderingMeasurementStatus::Failed:
        sink.errorText = measured.message;
        return;
    }
}

}  // namespace

// The lambdas keep a reference to options, so options has to outlive the returned command; they
// read it only after parsing has filled it.
CliCommand AddCaptureCommand(CLI::App& program, CaptureOptions& options)
{
    CLI::App& command =
        AddCommandLine(program, "capture", "record one profile and write it as a CSV report",
                       "Records one profile from the running game: resets the engine's agent profiler,\n"
                       "lets the game run for the given number of ticks, and writes the report with\n"
                       "the agents in the world of each classifier as a CSV file. Progress goes to\n"
                       "standard error. Ctrl-C ends the capture at once, and nothing is written.\n"
                       "With --repeat N it records N profiles in a row, the run's number before the\n"
                       "file's extension (report-01.csv, report-02.csv, ...), and stops at the first\n"
                       "that fails.\n"
                       "With --without-rendering it records two profiles of the given length, the\n"
                       "first as the game runs now, the second with the game's display rendering\n"
                       "switched off through the engine's world flags, which are put back afterwards\n"
                       "(also when the capture fails or is stopped); it says how much of the tick\n"
                       "rendering takes and writes the second report.",
                       "Exit status: 0 when the report was written, 2 when the capture or the write\n"
                       "failed (the reason goes to standard error), 130 when stopped before a report\n"
                       "came (nothing is written), 64 for a bad command line.");
    command.add_option("-n,--ticks", options.ticks, "game ticks to profile (default 1200)")->option_text("N");
    // Looks the option up by name, so it has to come after add_option. The upper bound is the
    // largest value the 32-bit ticks can hold.
    RequireNumber(command, "--ticks", 0, 2147483647);
    command.add_option("--repeat", options.repeat, "record N profiles, each to a file of its own")->option_text("N");
    RequireNumber(command, "--repeat", 1, kMaxCaptureRepeats);
    // CLI11 finds the excluded option by name, so --repeat must be added before this flag. A
    // measurement therefore runs with the default repeat of 1.
    command
        .add_flag("--without-rendering", options.withoutRendering,
                  "measure PACE with and without the game's display rendering")
        ->excludes("--repeat");
    command.add_option("-o,--output", options.output, "where to write the report; \"-\" for standard output")
        ->option_text("FILE")
        ->required();
    RequireText(command, "--output");
    AddConnectionOptions(command, options, true);
    return {&command, [&options] { return ConnectionOptionsError(options); },
            [&options](std::istream&, std::ostream& out, std::ostream& err) {
                // Ctrl-C and the other signals end the program (cli/main.cpp):
                // nothing asks this run to stop.
                // A measurement without rendering takes the first as a stop
                // instead, so that it puts the display's rendering back.
                std::atomic<bool> stopRequested{false};
                // Declared after stopRequested, which it is given, so that it is destroyed first.
                // It stays empty for a plain capture, which leaves the signals as they are.
                std::optional<StopOnSignal> stopOnSignal;
                if (options.withoutRendering) {
                    stopOnSignal.emplace(stopRequested);
                }
                GameConnection game(MakeOptionsConnection(options));
                SteadyCaptureClock clock;
                // Also the way for a single run: with the default repeat of 1 the output name
                // stays as given.
                return RunRepeatedCapture(options, options.repeat, game, stopRequested, clock, out, err);
            }};
}

CaptureParse ParseCaptureArguments(const std::vector<std::string>& args)
{
    return ParseOptionsAlone(args, AddCaptureCommand);
}

int RunCapture(const CaptureOptions& options, GameConnection& game, const std::atomic<bool>& stopRequested,
               ICaptureClock& clock, std::ostream& out, std::ostream& err)
{
    // Starts from the connection's present settings, not from defaults, and lays the options over
    // them.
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

    CliCaptureSink sink(err);
    if (options.withoutRendering) {
        MeasureRendering(options, game, stopRequested, clock, sink, err);
    } else {
        CaptureRequest request;
        request.ticks = options.ticks;
        request.repeat = false;
        request.delaySeconds = 0;
        request.connectionAdvice = kConnectionAdvice;
        RunCaptureLoop(game, request, stopRequested, sink, clock);
    }
    // A script the game hasn't answered yet is still answered later: let it,
    // before the next program talks to the game.
    game.SettleOwedReply();

    // The error is looked at before the report, so a run that has both counts as failed and writes
    // nothing.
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
        // The stream is tested only after the flush, since a full disk or a closed pipe may show
        // up no earlier than that.
        if (!out) {
            err << "Couldn't write the report to standard output.\n";
            return kExitNoAnswer;
        }
    } else {
        // Reached only with a report in hand: after a failed or stopped capture Commit isn't
        // called.
        std::string writeError;
        if (!file.Commit(csv, writeError)) {
            err << writeError << '\n';
            return kExitNoAnswer;
        }
    }
    err << "Profile captured (" << sink.report->classifiers.size() << " classifiers) from "
        << EngineTextForMessage(sink.report->source) << ".\n";
    // The rows whose agents changed during the capture: their figures are incomplete.
    for (const ClassifierStats& row : sink.report->classifiers) {
        // Counts that aren't known are taken as 0, so a row with neither gets no line. With 3
        // died, 1 born and turnoverExact false, the line ends in "at least 3 died, 1 born during
        // the capture".
        const std::int32_t died = row.agentsDied.value_or(0);
        const std::int32_t born = row.agentsBorn.value_or(0);
        if (died > 0 || born > 0) {
            err << row.classifier.ToString() << (row.name.empty() ? "" : " (" + EngineTextForMessage(row.name) + ")")
                << ": " << (row.turnoverExact ? "" : "at least ") << died << " died, " << born
                << " born during the capture\n";
        }
    }
    return kExitOk;
}

}  // namespace Orvanta::Cli
