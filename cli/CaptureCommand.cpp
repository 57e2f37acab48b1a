#include "cli/CaptureCommand.h"

#include "capture/CaptureLoop.h"
#include "capture/CaptureSink.h"
#include "cli/ArgumentText.h"
#include "cli/OptionValues.h"
#include "cli/OutputFile.h"
#include "report/ReportWriter.h"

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

CaptureParse Fail(std::string message)
{
    return {std::nullopt, std::move(message)};
}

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

void PrintCaptureUsage(std::ostream& out)
{
    out << "Usage: orvanta-cli capture [options] --output FILE\n"
           "\n"
           "Records one profile from the running game: resets the engine's agent profiler,\n"
           "lets the game run for the given number of ticks, and writes the report with\n"
           "the agents in the world of each classifier as a CSV file. Progress goes to\n"
           "standard error. Ctrl-C stops the capture (a second Ctrl-C quits at once).\n"
           "\n"
           "Options:\n"
           "  -n, --ticks N          game ticks to profile (default 1200)\n"
           "  -o, --output FILE      where to write the report; \"-\" for standard output\n"
           "  -g, --game NAME        game to try first (default \"Docking Station\")\n"
           "      --auto-detect      also try every known game (default)\n"
           "      --no-auto-detect   try only the game given with --game\n"
           "  -t, --timeout MS       milliseconds to wait for the engine, and again for\n"
           "                         each reply (default 5000; 0 or less means 5000)\n"
           "      --execute-line     send the \"execute\" line in front of each script (default)\n"
           "      --no-execute-line  send the scripts alone\n"
           "  -h, --help             show this text\n"
           "\n"
           "Exit status: 0 when the report was written, 2 when the capture or the write\n"
           "failed (the reason goes to standard error), 130 when stopped before a report\n"
           "came (nothing is written), 64 for a bad command line.\n";
}

CaptureParse ParseCaptureArguments(const std::vector<std::string>& args)
{
    CaptureOptions options;
    bool haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string connectionError;
        const ConnectionOptionParse connection = ParseConnectionOption(args, i, options, connectionError);
        if (connection == ConnectionOptionParse::Failed) {
            return Fail(connectionError);
        }
        if (connection == ConnectionOptionParse::Taken) {
            continue;
        }
        const std::string& arg = args[i];
        const auto value = [&](std::string& target) { return TakeOptionValue(args, i, target); };
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "-n" || arg == "--ticks") {
            std::string text;
            if (!value(text) || !ParseInt(text, options.ticks) || options.ticks < 0) {
                return Fail("option " + arg + " needs a number of ticks from 0 to 2147483647");
            }
        } else if (arg == "-o" || arg == "--output") {
            if (!value(options.output) || options.output.empty()) {
                return Fail("option " + arg + " needs a file name");
            }
            haveOutput = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Fail("unknown option " + arg);
        } else {
            return Fail("unexpected argument '" + arg + "'");
        }
    }
    if (!haveOutput && !options.help) {
        return Fail("no output file given (--output FILE)");
    }
    return {options, {}};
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
    // The rows whose agents changed during the capture: their figures are incomplete.
    for (const ClassifierStats& row : sink.report->classifiers) {
        const std::int32_t died = row.agentsDied.value_or(0);
        const std::int32_t born = row.agentsBorn.value_or(0);
        if (died > 0 || born > 0) {
            err << row.classifier.ToString() << (row.name.empty() ? "" : " (" + row.name + ")") << ": "
                << (row.turnoverExact ? "" : "at least ") << died << " died, " << born << " born during the capture\n";
        }
    }
    return kExitOk;
}

int RunCaptureCommand(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err)
{
    const CaptureParse parsed = ParseCaptureArguments(args);
    if (const std::optional<int> exit = ExitBeforeRunning("capture", parsed, PrintCaptureUsage, out, err)) {
        return *exit;
    }
    GameConnection game;
    SteadyCaptureClock clock;
    const InterruptScope interrupts;
    return RunCapture(*parsed.options, game, interruptStop, clock, out, err);
}

}  // namespace Orvanta::Cli
