/*
 * Polls a running game and turns each sample into a console line, optional CSV rows and, for
 * stretches above a given PACE, report files. The command's check turns the text options into
 * numbers and refuses bad ones; the run then opens the CSV file and looks for the output folder
 * before the watch starts. During the watch a sink keeps recent readings per classifier for the
 * growth figures and notes failed writes in flags. These are read after the watch and decide the
 * exit status, file failures ahead of a stretch that never came.
 */
#include "cli/WatchCommand.h"

#include "capture/WatchGrowth.h"
#include "cli/ArgumentText.h"
#include "cli/CliCommand.h"
#include "cli/CommandLine.h"
#include "capture/EngineText.h"
#include "cli/OutputFile.h"
#include "report/ReportWriter.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace Orvanta::Cli {

namespace {

// The readings a growth figure is taken over: the last hour.
constexpr double kGrowthWindowHours = 1.0;
// The cap on the classifiers named in the growing part of one line.
constexpr std::size_t kGrowingShown = 3;

// Hours aren't carried into days, so 90061 seconds print as 25:01:01; parts of a second are cut
// off.
std::string Elapsed(std::chrono::milliseconds elapsed)
{
    const long long seconds = elapsed.count() / 1000;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
}

// The date and time of day in UTC, from the calendar of <chrono>.
struct UtcParts {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    long long hour = 0;
    long long minute = 0;
    long long second = 0;
};

// Rounding down to the day gives the midnight at or before the time, so the rest is never
// negative, even before the epoch. A rest of 45296 seconds becomes 12, 34 and 56.
UtcParts PartsOf(CaptureTime at)
{
    const auto days = std::chrono::floor<std::chrono::days>(at);
    const std::chrono::year_month_day date{std::chrono::sys_days{days.time_since_epoch()}};
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(at - days).count();
    return {static_cast<int>(date.year()),
            static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()),
            seconds / 3600,
            seconds / 60 % 60,
            seconds % 60};
}

std::string IsoTime(CaptureTime at)
{
    const UtcParts p = PartsOf(at);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return buffer;
}

// Leaves out the colons of IsoTime, which Windows refuses in file names. It goes down to whole
// seconds only, so two reports can get the same stamp; SlowStretchCaptured deals with that.
std::string FileStamp(CaptureTime at)
{
    const UtcParts p = PartsOf(at);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d%02u%02u-%02lld%02lld%02lld", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return buffer;
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        // A quote inside the field is doubled, so a"b is written as "a""b".
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string Pace(double pace)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", pace);
    return buffer;
}

// Keeps references to the options and streams and a bare pointer to the CSV stream, so all of them
// must outlive it. A null csv means that no CSV was asked for. Failures here don't stop the watch;
// they are kept in the public fields for RunWatch to read at the end.
class CliWatchSink final : public IWatchSink {
public:
    CliWatchSink(const WatchOptions& watchOptions, std::ostream& outStream, std::ostream& errStream,
                 std::ofstream* csvStream)
        : options(watchOptions), out(outStream), err(errStream), csv(csvStream)
    {}

    void Sampled(const WatchSample& sample) override
    {
        const double hours = std::chrono::duration<double, std::ratio<3600>>(sample.elapsed).count();
        for (const WatchClassifierCount& count : sample.classifiers) {
            // The three numbers of the classifier are the key, so a name that changes between
            // samples doesn't split the series; the newest name is the one shown.
            ClassifierSeries& s =
                series[std::make_tuple(count.classifier.family, count.classifier.genus, count.classifier.species)];
            s.classifier = count.classifier;
            s.name = count.name;
            s.points.push_back({hours, static_cast<double>(count.agents)});
            // Drops readings more than an hour older than this sample: at 2.5 hours those before
            // 1.5 go and one at exactly 1.5 stays. The reading just added is never older, so one
            // is left.
            while (!s.points.empty() && s.points.front().hours < hours - kGrowthWindowHours) {
                s.points.erase(s.points.begin());
            }
            if (csv != nullptr) {
                *csv << IsoTime(sample.at) << ',' << sample.tick << ',' << Pace(sample.pace) << ','
                     << count.classifier.ToString() << ',' << CsvField(count.name) << ',' << count.agents << '\n';
            }
        }
        // Flushed with every sample so that rows aren't left in the buffer when Ctrl-C ends the
        // program. A stream keeps its failed state, so this one check also finds a row that failed
        // earlier in the loop.
        if (csv != nullptr) {
            csv->flush();
            if (!*csv) {
                csvFailed = true;
            }
        }
        // Comes after the loop so that the growth figures include this sample.
        out << WatchLine(sample, Growing()) << '\n' << std::flush;
    }

    void Notice(WatchNotice, const std::string& text) override
    {
        out << EngineTextForMessage(text) << '\n' << std::flush;
    }

    void SlowStretchCaptured(const SlowStretch& stretch, std::shared_ptr<ProfileReport> report) override
    {
        // A report without a capture time is stamped with the clock's epoch.
        const CaptureTime at = report->capturedAt.value_or(CaptureTime{});
        // The name as shown: the folder as the user gave it, then the file.
        std::string name = "slow-" + FileStamp(at) + ".csv";
        std::error_code ignored;
        // Looks for the first free name: the plain stamp, then the stamp with -2, -3 and so on, so
        // an earlier report isn't replaced. An error while looking counts as a free name and ends
        // the loop; a folder that can't be used then shows up when the file is written.
        for (int n = 2; std::filesystem::exists(PathFromArgument(options.outputDir) / name, ignored); ++n) {
            name = "slow-" + FileStamp(at) + "-" + std::to_string(n) + ".csv";
        }
        const std::filesystem::path path = PathFromArgument(options.outputDir) / name;
        const std::string shown = options.outputDir + "/" + name;
        OutputFile file;
        std::string error;
        // Either step can fail and fills error. The return leaves caught as it was, and the watch
        // goes on to later stretches.
        if (!file.Prepare(path, shown, error) || !file.Commit(FormatProfileReportCsv(*report), error)) {
            err << error << '\n';
            writeFailed = true;
            return;
        }
        ++caught;
        out << "Slow stretch caught (" << stretch.reason << "): report written to " << EngineTextForMessage(shown)
            << '\n'
            << std::flush;
        for (const ClassifierStats& row : report->classifiers) {
            // A count that is absent is taken as 0, so a row is printed only when agents are known
            // to have been born or died.
            if (row.agentsDied.value_or(0) > 0 || row.agentsBorn.value_or(0) > 0) {
                out << "  " << row.classifier.ToString()
                    << (row.name.empty() ? "" : " " + EngineTextForMessage(row.name)) << ": "
                    << row.agentsDied.value_or(0) << " died, " << row.agentsBorn.value_or(0)
                    << " born during the capture\n";
            }
        }
    }

    void Finished(const std::string& errorText) override
    {
        if (!errorText.empty()) {
            err << errorText << '\n';
        }
    }

    // Counts reports written, not stretches seen.
    int caught = 0;
    bool writeFailed = false;
    bool csvFailed = false;

private:
    std::string Growing() const
    {
        std::vector<ClassifierSeries> all;
        all.reserve(series.size());
        for (const auto& entry : series) {
            all.push_back(entry.second);
        }
        std::string text;
        std::size_t shown = 0;
        for (const PileUp& pile : RankPileUps(all)) {
            // Ending the loop here, rather than passing over one entry, relies on RankPileUps
            // putting the steady growers first.
            if (!pile.growth.growsSteadily || shown == kGrowingShown) {
                break;
            }
            char rate[32];
            // The sign is printed and the rate rounded to whole agents: 12.6 becomes +13/h.
            std::snprintf(rate, sizeof rate, "%+.0f/h", pile.growth.perHour);
            text += (shown == 0 ? "" : ", ") + pile.classifier.ToString() +
                    (pile.name.empty() ? "" : " " + EngineTextForMessage(pile.name)) + " " + rate;
            ++shown;
        }
        return text;
    }

    const WatchOptions& options;
    std::ostream& out;
    std::ostream& err;
    std::ofstream* csv;
    // Entries stay for the whole watch; only their old readings are dropped.
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, ClassifierSeries> series;
};

}  // namespace

// After 65 seconds a line may read "00:01:05  tick 1200  PACE 0.50  agents 340", with the growing
// part added only when there is one.
std::string WatchLine(const WatchSample& sample, const std::string& growing)
{
    std::string line = Elapsed(sample.elapsed) + "  tick " + std::to_string(sample.tick) + "  PACE " +
                       Pace(sample.pace) + "  agents " + std::to_string(sample.totalAgents);
    if (!growing.empty()) {
        line += "  growing: " + growing;
    }
    return line;
}

// Gives the duration in seconds, or nothing when the text is refused. One unit letter at the end
// is taken off and sets the factor: "90" and "90s" give 90, "10m" gives 600 and "1.5h" gives 5400.
std::optional<double> ParseDurationSeconds(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    double unit = 1.0;
    std::string number = text;
    switch (text.back()) {
    case 's':
        number.pop_back();
        break;
    case 'm':
        unit = 60.0;
        number.pop_back();
        break;
    case 'h':
        unit = 3600.0;
        number.pop_back();
        break;
    default:
        break;
    }
    // Plain decimals only: no sign, exponent, hexadecimal or blanks.
    if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos ||
        number.find('.') != number.rfind('.') || number == ".") {
        return std::nullopt;
    }
    const double seconds = std::strtod(number.c_str(), nullptr) * unit;
    // Digits too many for a double become infinity and are refused here, as are zero and anything
    // over 365 days. The upper limit also keeps the later conversion to milliseconds well in
    // range.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > 365.0 * 24 * 3600) {
        return std::nullopt;
    }
    return seconds;
}

// Returns the command with two functions: a check that gives an empty text or the reason for
// refusal, and the run itself. The check also fills in options, so it must come before the run.
// Both hold options by reference, which must therefore outlive the result.
CliCommand AddWatchCommand(CLI::App& program, WatchOptions& options)
{
    CLI::App& command =
        AddCommandLine(program, "watch", "poll the running game over time and catch its slow stretches",
                       "Polls the running game every S seconds (default 5) for its tick, PACE and the agents of\n"
                       "every classifier, without touching its agent profiler, and prints one line per poll with\n"
                       "the classifiers whose agents grow fastest. Goes on when the game is closed and started\n"
                       "again. With --capture-when-pace-above, a stretch of PACE above X lasting --for-at-least\n"
                       "seconds is profiled (the game's profiler is reset for it) into a report file in\n"
                       "--output-dir. DURATION is seconds, or a number with s, m or h (\"90\", \"10m\", \"2h\").",
                       "Exit status: 0 when a slow stretch was caught or none was asked for, 1 when none was\n"
                       "caught, 2 when a file can't be written, 64 for a bad command line.");
    // The parser writes into these strings after this function has returned, so they can't be
    // locals. The check holds a share of them, which keeps them alive as long as the returned
    // command is.
    auto words = std::make_shared<std::pair<std::string, std::string>>();  // --interval, --for
    command.add_option("--interval", words->first, "seconds between polls, from 1 (default 5)")->option_text("S");
    command.add_option("--for", words->second, "stop after this long; default: until Ctrl-C")->option_text("DURATION");
    CLI::Option* pace = command
                            .add_option("--capture-when-pace-above", options.capturePaceAbove,
                                        "profile the stretches whose PACE stays above X")
                            ->option_text("X");
    command
        .add_option("--for-at-least", options.forAtLeastSeconds,
                    "seconds PACE stays above X before it is profiled (default 30)")
        ->option_text("S");
    command.add_option("--output-dir", options.outputDir, "where the reports of slow stretches go (default: here)")
        ->option_text("DIR");
    RequireText(command, "--output-dir");
    command
        .add_option("--csv", options.csv, "a row per classifier per poll (time, tick, PACE, classifier, name, agents)")
        ->option_text("FILE");
    RequireText(command, "--csv");
    AddConnectionOptions(command, options, false);
    return {&command,
            [&options, words, pace] {
                if (std::string refused = ConnectionOptionsError(options); !refused.empty()) {
                    return refused;
                }
                // An empty word means the option wasn't given, and the default stays.
                if (!words->first.empty()) {
                    // Goes through the duration parser, so "2m" is taken too and gives 120; below
                    // one second is refused.
                    const std::optional<double> interval = ParseDurationSeconds(words->first);
                    if (!interval || *interval < 1.0) {
                        return std::string("--interval takes a number of seconds from 1");
                    }
                    options.intervalSeconds = *interval;
                }
                if (!words->second.empty()) {
                    options.forSeconds = ParseDurationSeconds(words->second);
                    if (!options.forSeconds) {
                        return std::string("--for takes a duration: seconds, or a number with s, m or h");
                    }
                }
                // The count is looked at first, so the optional value is read only when the option
                // was given. Infinity and NaN are refused along with zero and negative numbers.
                if (pace->count() > 0 &&
                    !(std::isfinite(*options.capturePaceAbove) && *options.capturePaceAbove > 0.0)) {
                    return std::string("--capture-when-pace-above takes a PACE above 0");
                }
                // Checked even when no PACE limit was given.
                if (!(std::isfinite(options.forAtLeastSeconds) && options.forAtLeastSeconds > 0.0)) {
                    return std::string("--for-at-least takes a number of seconds above 0");
                }
                return std::string();
            },
            [&options](std::istream&, std::ostream& out, std::ostream& err) {
                GameConnection game(MakeOptionsConnection(options));
                // The program ends at once on Ctrl-C (every line is written as
                // it comes), so nothing sets this.
                std::atomic<bool> stop{false};
                SteadyWatchClock clock;
                return RunWatch(options, game, stop, clock, out, err);
            }};
}

CommandParse<WatchOptions> ParseWatchArguments(const std::vector<std::string>& args)
{
    return ParseOptionsAlone(args, AddWatchCommand);
}

// Both output places are tried before the first poll, so a bad path ends the command at once
// instead of after hours of watching.
int RunWatch(const WatchOptions& options, GameConnection& game, const std::atomic<bool>& stopRequested,
             IWatchClock& clock, std::ostream& out, std::ostream& err)
{
    RoveraviDirezudada::ConnectionSettings settings = game.GetSettings();
    ApplyConnectionOptions(options, settings);
    game.SetSettings(settings);

    std::ofstream csvFile;
    if (!options.csv.empty()) {
        // An existing file is emptied here, before any sample has come. Binary mode keeps each
        // line end a single byte on Windows as well.
        csvFile.open(PathFromArgument(options.csv), std::ios::binary | std::ios::trunc);
        if (!csvFile) {
            err << "Couldn't write the CSV file '" << options.csv << "'.\n";
            // The same code stands for a file that can't be written, as the command's help says.
            return kExitNoAnswer;
        }
        csvFile << "time,tick,pace,classifier,name,agents\n";
    }
    // The folder matters only when reports can be written, so a plain watch runs without one.
    if (options.capturePaceAbove) {
        std::error_code ignored;
        if (!std::filesystem::is_directory(PathFromArgument(options.outputDir), ignored)) {
            err << "The output folder '" << options.outputDir << "' doesn't exist.\n";
            return kExitNoAnswer;
        }
    }

    WatchRequest request;
    // Rounded to whole milliseconds, so fractions count: 1.5 seconds become 1500.
    request.interval = std::chrono::milliseconds(std::llround(options.intervalSeconds * 1000.0));
    if (options.forSeconds) {
        request.duration = std::chrono::milliseconds(std::llround(*options.forSeconds * 1000.0));
    }
    if (options.capturePaceAbove) {
        request.captureWhen = SlowStretchRule{
            *options.capturePaceAbove, std::chrono::milliseconds(std::llround(options.forAtLeastSeconds * 1000.0))};
    }
    request.capture.ticks = options.captureTicks;
    request.capture.connectionAdvice = kConnectionAdvice;

    CliWatchSink sink(options, out, err, options.csv.empty() ? nullptr : &csvFile);
    // The sink and the CSV stream are locals, so the watch must be done with them when this
    // returns; the flags read below are final by then.
    RunWorldWatch(game, request, stopRequested, sink, clock);
    game.SettleOwedReply();

    if (sink.csvFailed) {
        err << "Couldn't write the CSV file '" << options.csv << "'.\n";
        return kExitNoAnswer;
    }
    // Looked at before the count, so a run that wrote one report and failed on another still ends
    // with the file error.
    if (sink.writeFailed) {
        return kExitNoAnswer;
    }
    // Without a PACE limit no stretch was asked for, so an empty count is a success.
    if (options.capturePaceAbove && sink.caught == 0) {
        out << "No slow stretch was caught.\n";
        return kExitNoSlowStretch;
    }
    return kExitOk;
}

}  // namespace Orvanta::Cli
