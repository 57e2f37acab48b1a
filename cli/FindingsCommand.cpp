/*
 * Reads CSV reports, and optionally baseline reports, and writes what they show about a world's
 * performance. Each argument becomes a ProfileReport owned by a vector in RunFindingsCommand, and
 * the analysis gets pointers into those vectors. Every file is read before anything goes to out,
 * so a failed read leaves out empty and the reasons on err. Warnings also go to err but don't stop
 * the command.
 */
#include "cli/FindingsCommand.h"

#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"
#include "diagnosis/Findings.h"
#include "diagnosis/FindingsText.h"
#include "report/ReportReader.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <optional>
#include <utility>

namespace Orvanta::Cli {

namespace {

constexpr std::size_t kShownRunRows = 20;

// Keeps the last part of the path for the headings: "runs/a.csv" becomes "a.csv". The characters
// are copied one by one because u8string has its own character type. A name that can't be
// converted is shown as it was given instead of ending the command.
std::string FileName(const std::string& argument)
{
    try {
        const std::u8string name = PathFromArgument(argument).filename().u8string();
        return std::string(name.begin(), name.end());
    } catch (const std::exception&) {
        return argument;
    }
}

// Gives the report, or nothing once the errors have been written to err. Callers need no message
// of their own.
std::optional<ProfileReport> ReadReport(const std::string& argument, std::ostream& err)
{
    ReportParseResult result = ReadProfileReportFile(argument);
    if (!result.ok) {
        err << "orvanta-cli findings: couldn't read \"" << argument << "\" as an Orvanta CSV.\n";
        for (const ReportParseError& error : result.errors) {
            // Lines count from 1, so a smaller number marks an error that belongs to no line and
            // is printed without one.
            if (error.line >= 1) {
                err << "  line " << error.line << ": " << error.message << '\n';
            } else {
                err << "  " << error.message << '\n';
            }
        }
        // The errors listed above may be just a part of them; this counts the ones the reader left
        // out of the list.
        if (result.moreErrors > 0) {
            err << "  and " << result.moreErrors << " more errors\n";
        }
        return std::nullopt;
    }
    for (const std::string& warning : result.warnings) {
        err << "orvanta-cli findings: \"" << argument << "\" was read with a warning: " << warning << '\n';
    }
    // Files prints this in the headings, so it has to be set before the report is handed on.
    result.report.source = FileName(argument);
    // The move has to be written out: report is a member of result, and returning a member would
    // otherwise copy it.
    return std::move(result.report);
}

// Every file read (so that all their errors are told at once); false when
// one failed.
bool ReadAll(const std::vector<std::string>& arguments, std::vector<ProfileReport>& reports, std::ostream& err)
{
    bool ok = true;
    for (const std::string& argument : arguments) {
        std::optional<ProfileReport> report = ReadReport(argument, err);
        if (report) {
            reports.push_back(std::move(*report));
        } else {
            // The loop goes on after a failure, so reports may hold fewer entries than arguments.
            // Its contents are of use only when the result is true.
            ok = false;
        }
    }
    return ok;
}

// The pointers lead to the vector's own elements. Adding to the vector or destroying it makes them
// invalid, so it must be complete before this call and outlive the result.
std::vector<const ProfileReport*> Pointers(const std::vector<ProfileReport>& reports)
{
    std::vector<const ProfileReport*> pointers;
    for (const ProfileReport& report : reports) {
        pointers.push_back(&report);
    }
    return pointers;
}

// Needs at least one report, as front() is undefined on an empty vector. Three reports that start
// with a.csv give "a.csv and 2 more (3 runs)".
std::string Files(const std::vector<ProfileReport>& reports)
{
    if (reports.size() == 1) {
        return reports.front().source;
    }
    return reports.front().source + " and " + std::to_string(reports.size() - 1) + " more (" +
           std::to_string(reports.size()) + " runs)";
}

}  // namespace

CliCommand AddFindingsCommand(CLI::App& program, FindingsOptions& options)
{
    CLI::App& command = AddCommandLine(program, "findings", "what is wrong with a world's performance, in plain words",
                                       "Tells what is wrong with a world's performance in plain words, most costly\n"
                                       "first: a classifier that takes most of the time, a PACE far above the\n"
                                       "agents' share, changes since a baseline. Each finding says how sure it is\n"
                                       "and what you can do. Several reports are taken as repeated runs of the same\n"
                                       "world: their medians and spreads are shown, and a change within the spread\n"
                                       "of the runs is not reported as a change.",
                                       "Exit status: 0 when the findings were written (also when there are none), 2\n"
                                       "when a report can't be read (the reason goes to standard error), 64 for a\n"
                                       "bad command line.");
    // Without the limit of one file per option, "--baseline b.csv r.csv" would take r.csv as a
    // second baseline and leave no report. TakeAll keeps the files of repeated options together.
    command.add_option("--baseline", options.baselines, "compare with this report (give it again for more runs)")
        ->option_text("B.csv")
        ->allow_extra_args(false)  // one file per --baseline
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command.add_option("REPORT.csv", options.reports, "one report, or several runs of the same world, oldest first")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // The check looks only at whether a report was named. Files are opened by the run, where an
    // unreadable one gives status 2 rather than a usage error.
    return {&command,
            [&options] { return options.reports.empty() ? std::string("findings needs a CSV report") : std::string(); },
            [&options](std::istream&, std::ostream& out, std::ostream& err) {
                return RunFindingsCommand(options, out, err);
            }};
}

FindingsParse ParseFindingsArguments(const std::vector<std::string>& args)
{
    return ParseOptionsAlone(args, AddFindingsCommand);
}

int RunFindingsCommand(const FindingsOptions& options, std::ostream& out, std::ostream& err)
{
    // The command's check refuses this too, but a direct caller hasn't passed it, and Files below
    // relies on a first report.
    if (options.reports.empty()) {
        err << "orvanta-cli findings: findings needs a CSV report\n";
        err << "Try 'orvanta-cli findings --help'.\n";
        return kExitUsage;
    }
    std::vector<ProfileReport> reports;
    std::vector<ProfileReport> baselines;
    // Both lists are read before either result is looked at. Joining the calls with && would hide
    // the baselines' errors whenever a report failed.
    const bool reportsRead = ReadAll(options.reports, reports, err);
    const bool baselinesRead = ReadAll(options.baselines, baselines, err);
    if (!reportsRead || !baselinesRead) {
        return kExitNoAnswer;
    }

    FindingsInput input;
    input.runs = Pointers(reports);
    input.baselineRuns = Pointers(baselines);
    out << "Findings for " << Files(reports);
    if (!baselines.empty()) {
        out << ", against the baseline " << Files(baselines);
    }
    out << "\n\n";
    // A single run has no spread to show, so the statistics need two or more. The baseline's
    // number of runs doesn't matter here.
    if (reports.size() >= 2) {
        out << FormatRunStatisticsText(ComputeRunStatistics(input.runs), kShownRunRows) << '\n';
    }
    out << FormatFindingsText(FindFindings(input));
    return kExitOk;
}

}  // namespace Orvanta::Cli
