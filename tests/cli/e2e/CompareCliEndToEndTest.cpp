// orvanta-cli compare as a separate program on two CSV reports.

#include "report/ReportWriter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ReportRows.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef ORVANTA_CLI_PATH
#error "ORVANTA_CLI_PATH must name the orvanta-cli program"
#endif

namespace Orvanta {

namespace {

using namespace std::chrono_literals;

// Runs orvanta-cli compare as a child process on CSV reports made with FormatProfileReportCsv,
// then checks the exit code, standard output, standard error and written files. The fixture's
// constructor writes before.csv and after.csv; a test may add a file or overwrite one before it
// calls Run. Run sends the program's two streams to files in the test's folder and loads them into
// out and err through ReadAll, so checks on those members must follow the Run they belong to.
// ReadAll keeps the bytes as they are, carriage returns included.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Builds a two-row report in which the two times are all that varies. The Lift row comes first and
// the Norn row last; later tests rely on that order when they rename classifiers[0] or drop the
// last row.
ProfileReport Report(double lift, double norn)
{
    ProfileReport report;
    report.profileTicks = 1200;
    report.averagePace = 1.0;
    for (const auto& [classifier, name, time] :
         {std::tuple{Classifier{2, 15, 1000}, "Lift", lift}, std::tuple{Classifier{4, 1, 1}, "Norn", norn}}) {
        report.classifiers.push_back(ReportRows::Row(classifier, name, 1200, 1.0, time, time, 1));
        // The total is summed from the rows, so it follows the arguments: 0.004 and 0.0015 give
        // 0.0055, which the budget check prints as 0.5%.
        report.totalAgentTime += time;
    }
    return report;
}

class CompareCliEndToEndTest : public ::testing::Test {
protected:
    CompareCliEndToEndTest()
    {
        // From before to after, Lift goes from 0.001 to 0.004, a growth of 300%, while Norn falls
        // from 0.002 to 0.0015. The percentages and the row order expected below come from these
        // four numbers, so changing one means updating those texts.
        Write(folder / "before.csv", FormatProfileReportCsv(Report(0.001, 0.002)));
        Write(folder / "after.csv", FormatProfileReportCsv(Report(0.004, 0.0015)));
    }
    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        // Binary mode keeps each line end as the writer made it; on Windows, text mode would turn
        // LF into CR LF.
        std::ofstream file(path, std::ios::binary);
        file << text;
    }

    // Returns the exit code, or -1 if the program hasn't ended within 30 seconds. The checks are
    // EXPECT because GoogleTest's ASSERT macros return without a value and so can't be used in a
    // function that returns int.
    int Run(const std::vector<std::string>& args)
    {
        Orvanta::Test::ChildProcess cli;
        std::string error;
        EXPECT_TRUE(
            cli.Start(ORVANTA_CLI_PATH, args, (folder / "out.txt").string(), (folder / "err.txt").string(), error))
            << error;
        const std::optional<int> code = cli.WaitForExit(30s);
        EXPECT_TRUE(code.has_value());
        // Read after the wait, so that a program that ended in time has written all its output.
        out = ReadAll(folder / "out.txt");
        err = ReadAll(folder / "err.txt");
        return code.value_or(-1);
    }

    // Must stay declared before folder, which is initialised from its path; members are
    // initialised in the order of declaration.
    Orvanta::Test::TemporaryFolder temporary{"compare-cli"};
    std::filesystem::path folder = temporary.Path();
    std::string out;
    std::string err;
};

TEST_F(CompareCliEndToEndTest, PrintsTheComparisonLargestChangeFirst)
{
    ASSERT_EQ(Run({"compare", (folder / "before.csv").string(), (folder / "after.csv").string()}), 0) << err;
    EXPECT_NE(out.find("Baseline: before.csv"), std::string::npos) << out;
    EXPECT_NE(out.find("Current:  after.csv"), std::string::npos);
    // The rows are found by classifier, and their offsets in the text stand for their order: Lift
    // changed by 0.003 and Norn by 0.0005, so Lift has to come first.
    const std::size_t lift = out.find("2 15 1000");
    const std::size_t norn = out.find("4 1 1");
    ASSERT_NE(lift, std::string::npos);
    ASSERT_NE(norn, std::string::npos);
    EXPECT_LT(lift, norn);
    EXPECT_NE(out.find("+300.0%"), std::string::npos);
}

// The release check: the comparison is printed either way; a limit broken
// exits 1 with the reason on standard error.
TEST_F(CompareCliEndToEndTest, LimitsExit1WhenAClassifierGrewOrTheTotalIsOverBudget)
{
    // One set of limit options, the exit code it must give and a piece of text to look for in
    // standard error.
    struct Case {
        std::vector<std::string> limits;
        int exit;
        std::string err;
    };
    // A limit is broken when it is exceeded, not when it is met: Lift's growth of 300% fails a
    // limit of 250 but passes one of 300. The total of 0.5% fails a budget of 0.4 and passes one
    // of 1. A negative limit and one that is not a number are usage errors, exit 64.
    const Case cases[] = {
        {{"--fail-above", "250"}, 1, "2 15 1000 (Lift) grew by 300.0% to 0.4% of the tick budget (limit 250.0%)."},
        {{"--fail-above", "300"}, 0, ""},
        {{"--budget", "0.4"}, 1, "Agent updates take 0.5% of the tick budget (budget 0.4%)."},
        {{"--budget", "1", "--fail-above", "400"}, 0, ""},
        {{"--fail-above", "-1"}, 64, "--fail-above"},
        {{"--budget", "nan"}, 64, "--budget: needs a percentage of 0 or more"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"compare", (folder / "before.csv").string(), (folder / "after.csv").string()};
        // The limits follow the two file names here, while the CSV test puts its option before
        // them, so both orders are covered.
        args.insert(args.end(), c.limits.begin(), c.limits.end());
        EXPECT_EQ(Run(args), c.exit) << c.limits[0] << ": " << err;
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
        // A usage error ends the command before it compares anything, so the table is looked for
        // just in the other cases.
        if (c.exit != 64) {
            EXPECT_NE(out.find("2 15 1000"), std::string::npos) << out;
        }
    }
}

TEST_F(CompareCliEndToEndTest, WritesACsvFile)
{
    const std::filesystem::path csv = folder / "changes.csv";
    ASSERT_EQ(
        Run({"compare", "--csv", csv.string(), (folder / "before.csv").string(), (folder / "after.csv").string()}), 0)
        << err;
    // With --csv the comparison goes to the file and standard output stays empty.
    EXPECT_TRUE(out.empty());
    const std::string text = ReadAll(csv);
    // Takes the first line, then its first 15 characters, the length of "Classifier,Name"; further
    // columns are left unchecked.
    EXPECT_EQ(text.substr(0, text.find('\n')).substr(0, 15), "Classifier,Name");
    // The leading line break ties the match to the start of a row. Lift's values read 0.001
    // before, 0.004 after, a difference of 0.003 and a growth of 300 percent.
    EXPECT_NE(text.find("\n2 15 1000,Lift,,0.001,0.004,0.003,300,1,1,0,"), std::string::npos) << text;
}

// Tells a file that can't be read as a report, exit 2 with its name in the message, from a command
// line with one report too few, exit 64.
TEST_F(CompareCliEndToEndTest, ReportsAnUnreadableFile)
{
    Write(folder / "broken.csv", "not a report\n");
    EXPECT_EQ(Run({"compare", (folder / "before.csv").string(), (folder / "broken.csv").string()}), 2);
    EXPECT_NE(err.find("couldn't read"), std::string::npos) << err;
    EXPECT_NE(err.find("broken.csv"), std::string::npos);
    EXPECT_TRUE(out.empty());

    EXPECT_EQ(Run({"compare", (folder / "before.csv").string()}), 64);
}

// A report cut inside its last number is compared as the application opens
// it: the reader's warnings go to standard error.
TEST_F(CompareCliEndToEndTest, ACutReportIsComparedWithTheReadersWarnings)
{
    ProfileReport report = Report(0.001, 0.002);
    // Leaves Lift as the last row, so that the cut below falls inside its time.
    report.classifiers.pop_back();
    std::string text = FormatProfileReportCsv(report);
    // Depends on the writer putting a blank line between the last row and the footer. The resize
    // also drops the footer and the row's line end, hence two warnings.
    text.resize(text.find("\n\nTotal average") - 1);  // "0.001" cut to "0.00"
    Write(folder / "cut.csv", text);
    ASSERT_EQ(Run({"compare", (folder / "before.csv").string(), (folder / "cut.csv").string()}), 0) << err;
    std::erase(err, '\r');  // Windows' text lines
    EXPECT_NE(err.find("cut.csv\" was read with 2 warnings:\n"
                       "  missing 'Total average time spent on agent updates' footer\n"
                       "  the last row (line 4) has no line end and no footer follows: the report may have been "
                       "cut short\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("before.csv"), std::string::npos) << err;  // read without warnings
    EXPECT_NE(out.find("Current:  cut.csv"), std::string::npos) << out;
}

// Names from a report reach the terminal with their control characters
// escaped: an escape sequence in a name is shown, not obeyed.
TEST_F(CompareCliEndToEndTest, ControlCharactersInNamesAreShownNotSent)
{
    ProfileReport report = Report(0.004, 0.0015);
    // A hex escape in C++ takes in all hex digits that follow it, so each one here is followed by
    // a character that isn't one. The name then holds real escape and bell bytes.
    report.classifiers[0].name = "Lift\x1B]0;owned\x07\x1B[2J";
    Write(folder / "after.csv", FormatProfileReportCsv(report));
    ASSERT_EQ(Run({"compare", (folder / "before.csv").string(), (folder / "after.csv").string()}), 0) << err;
    EXPECT_EQ(out.find('\x1B'), std::string::npos) << out;
    EXPECT_EQ(out.find('\x07'), std::string::npos) << out;
    // The doubled backslashes stand for the visible text \x1B and \x07, four characters each, in
    // place of the raw bytes.
    EXPECT_NE(out.find("Lift\\x1B]0;owned\\x07\\x1B[2J"), std::string::npos) << out;
}

}  // namespace

}  // namespace Orvanta
