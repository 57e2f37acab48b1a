/*
 * Checks the findings command from its argument parsing to its printed text, exit status and
 * warnings. Report makes a two-row profile in which only the pace and Lift's time vary; the
 * fixture writes such profiles to a temporary folder as CSV, and Run passes their paths to the
 * command and captures both output streams. What the command finds thus depends on Lift's time
 * relative to Bee's fixed 0.02 and to the baseline.
 */
#include "cli/FindingsCommand.h"
#include "report/ReportWriter.h"
#include "tests/support/ReportRows.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Orvanta {

namespace {

using namespace Orvanta::Cli;

// The figures agree with each other: 200 updates over 200 ticks make one per tick, so the time per
// update equals the time per tick, and the total is the sum of both rows.
ProfileReport Report(double pace, double liftTime)
{
    ProfileReport report;
    report.profileTicks = 200;
    report.averagePace = pace;
    for (const auto& [classifier, name, time] :
         {std::tuple{Classifier{2, 15, 1000}, "Lift", liftTime}, std::tuple{Classifier{2, 8, 8}, "Bee", 0.02}}) {
        report.classifiers.push_back(ReportRows::RowOf(classifier)
                                         .Name(name)
                                         .TotalUpdates(200)
                                         .UpdatesPerTick(1.0)
                                         .TimePerUpdate(time)
                                         .TimePerTick(time)
                                         .WorldCount(1));
        report.totalAgentTime += time;
    }
    return report;
}

class FindingsCommandTest : public ::testing::Test {
protected:
    // Returns the path as UTF-8 bytes, whatever the platform's own encoding, so a temporary folder
    // with other letters in its name still works. The unnamed stream closes the file before the
    // path is handed out.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        const std::u8string utf8 = path.u8string();
        return std::string(utf8.begin(), utf8.end());
    }

    int Run(const FindingsOptions& options)
    {
        // Emptied first, because a test may run the command more than once and compare a whole
        // stream.
        out.str({});
        err.str({});
        return RunFindingsCommand(options, out, err);
    }

    Orvanta::Test::TemporaryFolder folder{"findings-cli"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST(FindingsCommandLine, ReportsAndBaselinesInTheirOrder)
{
    // Both spellings of --baseline are mixed in between the reports, to show that each list keeps
    // its own order.
    const FindingsParse parsed = ParseFindingsArguments({"a.csv", "--baseline", "x.csv", "b.csv", "--baseline=y.csv"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->reports, (std::vector<std::string>{"a.csv", "b.csv"}));
    EXPECT_EQ(parsed.options->baselines, (std::vector<std::string>{"x.csv", "y.csv"}));
    // Help needs no report, whereas a baseline alone, on the next line, isn't enough.
    EXPECT_TRUE(ParseFindingsArguments({"--help"}).options->help);
    EXPECT_EQ(ParseFindingsArguments({"--baseline", "x.csv"}).error, "findings needs a CSV report");
    EXPECT_FALSE(ParseFindingsArguments({"a.csv", "--baseline"}).options);
}

TEST_F(FindingsCommandTest, OneReportAgainstABaseline)
{
    const std::string before = Write("before.csv", FormatProfileReportCsv(Report(0.5, 0.10)));
    const std::string now = Write("now.csv", FormatProfileReportCsv(Report(0.5, 0.30)));
    // The first list holds the reports, the second the baselines.
    ASSERT_EQ(Run({{now}, {before}}), kExitOk);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("Findings for now.csv, against the baseline before.csv\n\n", 0), 0u) << text;
    // Lift takes 0.30 of 0.32, about 94 % of the agents' time, and three times its 0.10 in the
    // baseline, so both findings are due.
    EXPECT_NE(text.find("1. Lift (2 15 1000) takes most of the agents' time"), std::string::npos) << text;
    EXPECT_NE(text.find("Lift (2 15 1000) costs more than in the baseline"), std::string::npos) << text;
    EXPECT_EQ(text.find("Time per tick over"), std::string::npos);  // one run: no table of runs
    EXPECT_EQ(err.str(), "");
}

TEST_F(FindingsCommandTest, SeveralRunsShowTheirSpread)
{
    // Lift stays between 0.010 and 0.012, below Bee's 0.02, so the runs differ slightly without
    // giving a finding.
    const std::string a = Write("a.csv", FormatProfileReportCsv(Report(0.5, 0.010)));
    const std::string b = Write("b.csv", FormatProfileReportCsv(Report(0.5, 0.012)));
    const std::string c = Write("c.csv", FormatProfileReportCsv(Report(0.5, 0.011)));
    ASSERT_EQ(Run({{a, b, c}, {}}), kExitOk);
    // The heading names the first report and counts the others: 1 and 2 more make 3 runs.
    EXPECT_NE(out.str().find("Findings for a.csv and 2 more (3 runs)\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Time per tick over 3 runs"), std::string::npos);
    EXPECT_NE(out.str().find("Nothing stands out"), std::string::npos);
}

TEST_F(FindingsCommandTest, ReadFailuresAndWarnings)
{
    std::string text = FormatProfileReportCsv(Report(0.5, 0.1));
    // Cutting the text at "Total average" removes the footer but leaves the rows, so the file can
    // still be read. That gives a warning and kExitOk, not a failure.
    const std::string noFooter = Write("no-footer.csv", text.substr(0, text.find("Total average")));
    const std::string bad = Write("bad.csv", "not a report\n");
    const std::string missing = (folder / "missing.csv").string();

    ASSERT_EQ(Run({{noFooter}, {}}), kExitOk);
    EXPECT_NE(err.str().find("\"" + noFooter + "\" was read with a warning: missing"), std::string::npos) << err.str();

    // Every file is read, and each failure told, before the command gives up.
    ASSERT_EQ(Run({{bad}, {missing}}), kExitNoAnswer);
    EXPECT_NE(err.str().find("couldn't read \"" + bad + "\""), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("couldn't read \"" + missing + "\""), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");

    // A baseline without a report is a usage error here too, as it is in the argument parser.
    EXPECT_EQ(Run({{}, {noFooter}}), kExitUsage);
}

}  // namespace

}  // namespace Orvanta
