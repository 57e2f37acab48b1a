/*
 * Compares two CSV reports and writes the change per classifier as a text table or as CSV. Parsing
 * fills a CompareOptions object that the command's run function reads later by reference.
 * RunCompare prepares any output file, reads both reports, puts the bare file names in as their
 * sources, formats the comparison and last applies the limits of the gate. Both formatters work
 * from DiffReports, whose changes hold row numbers into the two reports, so a diff must be used
 * with the same pair it was made from. Text that may hold control characters passes through Shown
 * before it reaches the table or err.
 */
#include "cli/CompareCommand.h"

#include "capture/EngineText.h"
#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"
#include "cli/OutputFile.h"
#include "report/ReportDiff.h"
#include "report/ReportDiffText.h"
#include "report/ReportReader.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace Orvanta::Cli {

namespace {

// Texts from a report or the command line (names, file names, the reader's
// messages) as the terminal is to show them: control characters escaped.
std::string Shown(std::string_view text)
{
    return EngineTextForMessage(text);
}

// The report, with the reader's warnings on err as the application shows
// them (a report cut short is read, and said to be); empty with the errors on
// err when it can't be read.
std::optional<ProfileReport> ReadReport(const std::string& argument, std::ostream& err)
{
    // The reader returns its outcome in ok, with warnings and errors kept apart. Warnings don't
    // stop the comparison: they go to err, and the report is still returned.
    ReportParseResult result = ReadProfileReportFile(argument);
    if (result.ok) {
        if (!result.warnings.empty()) {
            const std::size_t count = result.warnings.size();
            err << "orvanta-cli compare: \"" << Shown(argument) << "\" was read with " << count
                << (count == 1 ? " warning:\n" : " warnings:\n");
            for (const std::string& warning : result.warnings) {
                err << "  " << Shown(warning) << '\n';
            }
        }
        return std::move(result.report);
    }
    err << "orvanta-cli compare: couldn't read \"" << Shown(argument) << "\" as an Orvanta CSV.\n";
    for (const ReportParseError& error : result.errors) {
        // Line numbers count from 1, so a smaller value means the error belongs to no single line
        // and is shown without one.
        if (error.line >= 1) {
            err << "  line " << error.line << ": " << Shown(error.message) << '\n';
        } else {
            err << "  " << Shown(error.message) << '\n';
        }
    }
    return std::nullopt;
}

// Largest changes first, at most top of them (0: all).
std::vector<ClassifierChange> Ordered(std::vector<ClassifierChange> changes, std::size_t top)
{
    // Sorting has to come before the cut, or the rows dropped could be the largest changes. The
    // vector is taken by value, so the caller's diff keeps its full list.
    SortByLargestChange(changes);
    if (top > 0 && changes.size() > top) {
        changes.resize(top);
    }
    return changes;
}

// A negative row means the classifier isn't in that report, and the result is null. The pointer
// refers into the report's own vector: it lasts only as long as the report is alive and its
// classifiers aren't changed. There is no upper bound check, so the row must come from a diff of
// this report.
const ClassifierStats* RowOf(const ProfileReport& report, std::int32_t row)
{
    return row >= 0 ? &report.classifiers[static_cast<std::size_t>(row)] : nullptr;
}

// The text of a figure, or "N/A" when the figure isn't finite (a report over
// no profiled ticks has none).
std::string Figure(double value, std::string text)
{
    return std::isfinite(value) ? text : std::string("N/A");
}

// Tells two gaps apart: "-" when the classifier has no row in the report, "N/A" when it has a row
// but its time isn't finite.
std::string TimeText(const ClassifierStats* row)
{
    if (row == nullptr) {
        return "-";
    }
    return Figure(row->timePerTick, FormatFigure("%.3g", row->timePerTick));
}

// The number of characters a UTF-8 text shows (continuation bytes don't count).
std::size_t ShownLength(const std::string& text)
{
    // The top two bits tell the bytes apart: "é" is C3 A9, where C3 masks to C0 and counts, while
    // A9 masks to 80 and doesn't, giving one character. The cast keeps the test independent of
    // whether char is signed.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text cut to at most width characters (with "..." when cut), then padded.
std::string Fitted(const std::string& text, std::size_t width, bool right)
{
    // The width must be at least 3 for a text that gets cut, since width - 3 is unsigned and would
    // wrap round. The narrowest column in use is 7.
    std::string shown;
    if (ShownLength(text) <= width) {
        shown = text;
    } else {
        std::size_t characters = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
            // Only a byte that starts a character can end the loop, so a character is kept whole
            // or left out whole. At width 10, seven characters are kept with all their bytes, and
            // the start of the eighth breaks off.
            if (starts && ++characters > width - 3) {
                break;
            }
            shown += text[i];
        }
        // A cut just after a space would give "Norn egg ..."; with the space dropped it reads
        // "Norn egg...". The text is then shorter than the width, and the padding below makes up
        // the difference.
        while (!shown.empty() && shown.back() == ' ') {
            shown.pop_back();
        }
        shown += "...";
    }
    // Padding is counted in characters rather than bytes, or names with accents would push the
    // later columns out of line. The min keeps the unsigned subtraction from going below zero.
    const std::string padding(width - std::min(width, ShownLength(shown)), ' ');
    return right ? padding + shown : shown + padding;
}

// Two lines of the table's head. totalAgentTime is a fraction of the tick budget, so 0.254 is
// shown as "25.4%". The name is put in as given: the caller escapes it first.
std::string Headline(const char* label, const ProfileReport& report, const std::string& name)
{
    return std::string(label) + name + "\n" + "  PACE " +
           Figure(report.averagePace, FormatFigure("%.3fx", report.averagePace)) + ", agent updates " +
           Figure(100.0 * report.totalAgentTime, FormatFigure("%.1f%%", 100.0 * report.totalAgentTime)) +
           " of the tick budget, " + std::to_string(report.classifiers.size()) + " classifiers\n";
}

// The sign is always written: from 0.900 to 1.050 gives "+0.150x". If either pace isn't finite,
// neither is the difference, and the result is "N/A".
std::string PaceChangeText(const ProfileReport& current, const ProfileReport& baseline)
{
    const double change = current.averagePace - baseline.averagePace;
    return Figure(change, FormatFigure("%+.3fx", change));
}

// A difference in percentage points, not a relative change: from 0.20 to 0.25 of the budget gives
// "+5.0", though the cost grew by a quarter.
std::string AgentChangeText(const ProfileReport& current, const ProfileReport& baseline)
{
    const double change = 100.0 * (current.totalAgentTime - baseline.totalAgentTime);
    return Figure(change, FormatFigure("%+.1f", change));
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: the text big "A", red becomes "big ""A"", red" with quotes around the whole.
void AppendCsvField(std::string& out, const std::string& field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// An absent value and one that isn't finite both become an empty field, so an infinite percentage
// never reaches the file as "inf".
std::string CsvNumber(std::optional<double> value)
{
    if (!value || !std::isfinite(*value)) {
        return {};
    }
    char text[64];
    // to_chars ignores the locale, so the decimal point can't turn into a comma and split the
    // field. Nine significant digits (a third is 0.333333333) fit well within the buffer; the text
    // isn't null-terminated, hence the length from ptr.
    const auto result = std::to_chars(text, text + sizeof text, *value, std::chars_format::general, 9);
    return std::string(text, result.ptr);
}

// An unknown count stays empty, which keeps it distinct from a real count of 0.
std::string CsvCount(std::optional<std::int64_t> value)
{
    return value ? std::to_string(*value) : std::string();
}

// A limit in percent: a whole decimal number of 0 or more ("nan", "inf" and
// blanks refused, so a limit can't quietly never fail).
std::string CheckPercent(std::string& text)
{
    double value = 0.0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it can't use, so the comparison of ptr with end
    // refuses "5%", while "12.5" passes. It does read "nan" and "inf" as numbers, which is why the
    // finite check is needed too.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0) {
        return "needs a percentage of 0 or more";
    }
    return {};
}

}  // namespace

// CLI11 stores the parsed values straight into options, and the run function captures the same
// object by reference, so options must outlive both the parser and the returned command.
CliCommand AddCompareCommand(CLI::App& program, CompareOptions& options)
{
    CLI::App& command = AddCommandLine(program, "compare", "compare two CSV reports, largest changes first",
                                       "Compares two CSV reports classifier by classifier: the change in time per\n"
                                       "tick (absolute and as a percentage of the baseline), in the agents in the\n"
                                       "world and in the share of agent work, largest changes first. Classifiers\n"
                                       "found in only one report are marked \"new\" or \"gone\". Names are those of\n"
                                       "the current report. With --fail-above or --budget it is also a check for a\n"
                                       "release: the classifiers over the limit are listed on standard error.",
                                       "Exit status: 0 when the comparison was written (and the limits held), 1 when\n"
                                       "a classifier grew beyond --fail-above or the total exceeds --budget, 2 when a\n"
                                       "report can't be read or the CSV file can't be written (the reason goes to\n"
                                       "standard error), 64 for a bad command line.");
    command.add_option("--csv", options.csvOutput, "write the comparison as a CSV file; \"-\" for standard output")
        ->option_text("FILE");
    RequireText(command, "--csv");
    command.add_option("-n,--top", options.top, "show only the N largest changes")->option_text("N");
    // The range starts at 1, so 0 can't be typed and keeps its one meaning: the option wasn't
    // given and every change is shown.
    RequireNumber(command, "--top", 1, 2147483647);
    command
        .add_option("--fail-above", options.gate.failAbovePercent,
                    "fail when a classifier's time per tick grew by more than PCT percent")
        ->option_text("PCT")
        ->check(CLI::Validator(CheckPercent, ""));
    command
        .add_option("--budget", options.gate.budgetPercent,
                    "fail when the current report's agents take more than PCT percent of the tick budget")
        ->option_text("PCT")
        ->check(CLI::Validator(CheckPercent, ""));
    // Positional words are filled in the order they are added here: the first is the baseline, the
    // second the current report. Swapping these two lines would turn the sign of every change.
    command.add_option("BASELINE.csv", options.baseline)->required();
    command.add_option("CURRENT.csv", options.current)->required();
    return {&command, [] { return std::string(); },
            [&options](std::istream&, std::ostream& out, std::ostream& err) { return RunCompare(options, out, err); }};
}

CompareParse ParseCompareArguments(const std::vector<std::string>& args)
{
    return ParseOptionsAlone(args, AddCompareCommand);
}

// The counts of new and gone classifiers come from the whole diff, so they can be larger than what
// the rows show when top cuts the list.
std::string FormatComparisonText(const ProfileReport& baseline, const ProfileReport& current, std::size_t top)
{
    const ReportDiff diff = DiffReports(baseline, current);
    std::string out = Headline("Baseline: ", baseline, Shown(baseline.source));
    out += Headline("Current:  ", current, Shown(current.source));
    out += "Change:   PACE " + PaceChangeText(current, baseline) + ", agent updates " +
           AgentChangeText(current, baseline) + " points; " + std::to_string(diff.newCount) + " new, " +
           std::to_string(diff.goneCount) + " gone\n\n";

    struct Column {
        const char* header;
        std::size_t width;
        bool right;
    };
    const Column columns[] = {{"Classifier", 16, false}, {"Name", 28, false},  {"Baseline", 10, true},
                              {"Current", 10, true},     {"Change", 10, true}, {"Change %", 9, true},
                              {"Agents", 7, true},       {"Share", 10, true}};
    std::string line;
    for (const Column& column : columns) {
        line += Fitted(column.header, column.width, column.right) + "  ";
    }
    // Takes off the gap that follows the last column, so lines don't end in blanks.
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    out += line + "\n";

    for (const ClassifierChange& change : Ordered(diff.changes, top)) {
        const ClassifierStats* base = RowOf(baseline, change.baselineRow);
        const ClassifierStats* now = RowOf(current, change.currentRow);
        const std::string cells[] = {change.classifier.ToString(),
                                     Shown(ChangeName(change, baseline, current)),
                                     TimeText(base),
                                     TimeText(now),
                                     TimeChangeText(change),
                                     PercentChangeText(change),
                                     AgentCountChangeText(change),
                                     AgentWorkShareChangeText(change)};
        line.clear();
        for (std::size_t c = 0; c < std::size(columns); ++c) {
            line += Fitted(cells[c], columns[c].width, columns[c].right) + "  ";
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out += line + "\n";
    }
    return out;
}

// Each row writes its eleven fields in the order of the header. A field without a value still gets
// its comma, so the later columns stay in place.
std::string FormatComparisonCsv(const ProfileReport& baseline, const ProfileReport& current, std::size_t top)
{
    std::string out = "Classifier,Name,Status,Baseline time per tick,Current time per tick,Change in time per "
                      "tick,Change in time per tick %,Baseline agent count,Current agent count,Change in agent "
                      "count,Change in % of agent work\n";
    for (const ClassifierChange& change : Ordered(DiffReports(baseline, current).changes, top)) {
        const ClassifierStats* base = RowOf(baseline, change.baselineRow);
        const ClassifierStats* now = RowOf(current, change.currentRow);
        // A classifier found in both reports gets an empty status.
        const char* status = change.kind == ChangeKind::New ? "new" : change.kind == ChangeKind::Gone ? "gone" : "";
        out += change.classifier.ToString() + ',';
        AppendCsvField(out, ChangeName(change, baseline, current));
        out += std::string(",") + status + ',';
        out += CsvNumber(base ? std::optional<double>(base->timePerTick) : std::nullopt) + ',';
        out += CsvNumber(now ? std::optional<double>(now->timePerTick) : std::nullopt) + ',';
        out += CsvNumber(change.timePerTick) + ',';
        out += CsvNumber(change.timePerTickPercent) + ',';
        // Two things can be missing here, the row itself and its world count; either leaves the
        // field empty.
        out += CsvCount(base && base->worldCount ? std::optional<std::int64_t>(*base->worldCount) : std::nullopt) + ',';
        out += CsvCount(now && now->worldCount ? std::optional<std::int64_t>(*now->worldCount) : std::nullopt) + ',';
        out += CsvCount(change.agentCount) + ',';
        out += CsvNumber(change.agentWorkShare) + '\n';
    }
    return out;
}

int RunCompare(const CompareOptions& options, std::ostream& out, std::ostream& err)
{
    // The output is checked before the reports are read: it must not be one
    // of them, and a place that can't be written fails now.
    OutputFile file;
    if (!options.csvOutput.empty() && options.csvOutput != "-") {
        std::string outputError = OutputIsAnInput(options.csvOutput, {options.baseline, options.current});
        if (outputError.empty()) {
            file.Prepare(PathFromArgument(options.csvOutput), options.csvOutput, outputError);
        }
        if (!outputError.empty()) {
            err << "orvanta-cli compare: " << Shown(outputError) << '\n';
            return kExitNoAnswer;
        }
    }
    std::optional<ProfileReport> baseline = ReadReport(options.baseline, err);
    // Both reports are read before either result is tested, so one run shows the errors of both
    // files.
    std::optional<ProfileReport> current = ReadReport(options.current, err);
    if (!baseline || !current) {
        return kExitNoAnswer;
    }
    // Only the last part of the path is shown in the headlines: "reports/old.csv" becomes
    // "old.csv". An argument that can't be turned into a path is shown as it was typed.
    const auto fileName = [](const std::string& argument) {
        try {
            const std::u8string name = PathFromArgument(argument).filename().u8string();
            return std::string(name.begin(), name.end());
        } catch (const std::exception&) {
            return argument;
        }
    };
    baseline->source = fileName(options.baseline);
    current->source = fileName(options.current);

    // An empty csvOutput means the table, "-" means CSV on out, and anything else is a file.
    // Commit is reached only in the last case, the same one in which Prepare was called above. The
    // csv declared in the condition stays in scope for the branch after it.
    if (options.csvOutput.empty()) {
        out << FormatComparisonText(*baseline, *current, options.top);
    } else if (const std::string csv = FormatComparisonCsv(*baseline, *current, options.top);
               options.csvOutput == "-") {
        out << csv;
    } else if (std::string writeError; !file.Commit(csv, writeError)) {
        err << "orvanta-cli compare: " << Shown(writeError) << '\n';
        return kExitNoAnswer;
    }
    // The comparison is written first, so a failed check still leaves it to read.
    return ReportCompareGate(CheckCompareGate(*baseline, *current, options.gate), err);
}

}  // namespace Orvanta::Cli
