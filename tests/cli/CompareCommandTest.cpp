/*
 * Checks how the compare command reads its arguments and how it renders two reports as text and as
 * CSV. Row and Report build small reports whose total is the sum of their rows, so shares and
 * changes can be worked out by hand. The text and CSV tests share the constants baseline and
 * current, which between them hold one unchanged, one cheaper, one vanished and one new
 * classifier. A changed figure in either constant therefore shifts expectations in several tests
 * at once.
 */
#include "cli/CompareCommand.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace Orvanta {

namespace {

using namespace Orvanta::Cli;

// With one update per tick, the time per update equals the time per tick, so a single argument
// fills both and the row stays consistent.
ClassifierStats Row(Classifier classifier, std::string name, double timePerTick, std::optional<std::int32_t> count)
{
    return ReportRows::RowOf(classifier)
        .Name(std::move(name))
        .TotalUpdates(10)
        .UpdatesPerTick(1.0)
        .TimePerUpdate(timePerTick)
        .TimePerTick(timePerTick)
        .WorldCount(count);
}

ProfileReport Report(std::string source, double pace, std::vector<ClassifierStats> rows)
{
    ProfileReport report;
    report.source = std::move(source);
    report.averagePace = pace;
    report.classifiers = std::move(rows);
    for (const ClassifierStats& row : report.classifiers) {
        report.totalAgentTime += row.timePerTick;
    }
    return report;
}

// The comma and the quotes in the third name are there for the CSV test, which has to see them
// escaped.
const ProfileReport baseline = Report(
    "before.csv", 0.9,
    {Row({2, 15, 1000}, "Lift", 0.25, 1), Row({4, 1, 1}, "Norn", 0.5, 4), Row({2, 3, 4}, "Seed, \"pod\"", 0.25, 30)});
// The name holds an é as two UTF-8 bytes and is too long for the text table, so it exercises the
// cut. The space after the escape matters: a hex digit there would be read as part of it.
const ProfileReport current = Report("after.csv", 1.1,
                                     {Row({2, 15, 1000}, "Lift cabin", 0.25, 1), Row({4, 1, 1}, "Norn", 0.4, 5),
                                      Row({9, 9, 9}, "Caf\xC3\xA9 machine with a very long name indeed", 0.35, 2)});

TEST(CompareCommand, Arguments)
{
    // A top of 0 stands for an option that wasn't given; as a typed value, "--top 0" is refused.
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string csv;
        std::size_t top;
    };
    // A bare "-" is accepted as the value of --csv, and "--" ends the options so that a file name
    // may start with a dash.
    const Case cases[] = {
        {{"a.csv", "b.csv"}, true, "", 0},
        {{"--csv", "out.csv", "a.csv", "b.csv"}, true, "out.csv", 0},
        {{"a.csv", "b.csv", "--csv", "-", "--top", "5"}, true, "-", 5},
        {{"--", "-a.csv", "b.csv"}, true, "", 0},
        {{"a.csv"}, false, "", 0},
        {{"a.csv", "b.csv", "c.csv"}, false, "", 0},
        {{"a.csv", "b.csv", "--csv"}, false, "", 0},
        {{"a.csv", "b.csv", "--top", "0"}, false, "", 0},
        {{"a.csv", "b.csv", "--bogus"}, false, "", 0},
    };
    for (const Case& c : cases) {
        const CompareParse parse = ParseCompareArguments(c.args);
        EXPECT_EQ(parse.options.has_value(), c.ok) << c.args.front();
        // Both conditions are needed: the options may be read only if parsing succeeded, and a
        // line that was accepted against expectation falls through to the else branch.
        if (parse.options && c.ok) {
            EXPECT_EQ(parse.options->csvOutput, c.csv);
            EXPECT_EQ(parse.options->top, c.top);
        } else {
            EXPECT_FALSE(parse.error.empty());
        }
    }
}

TEST(CompareCommand, TextListsTheLargestChangesFirst)
{
    // A top of 0 lists every row.
    const std::string text = FormatComparisonText(baseline, current, 0);
    EXPECT_NE(text.find("Baseline: before.csv\n  PACE 0.900x, agent updates 100.0% of the tick budget, 3 classifiers"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Change:   PACE +0.200x, agent updates +0.0 points; 1 new, 1 gone"), std::string::npos);
    const std::size_t newcomer = text.find("9 9 9");
    const std::size_t gone = text.find("2 3 4");
    const std::size_t norn = text.find("4 1 1");
    const std::size_t lift = text.find("2 15 1000");
    // Checking the last row is enough. npos is the largest size_t, so if an earlier row were
    // missing, one of the comparisons below would fail.
    ASSERT_NE(lift, std::string::npos);
    EXPECT_LT(newcomer, gone);  // +0.35, then -0.25, -0.1, 0
    EXPECT_LT(gone, norn);
    EXPECT_LT(norn, lift);
    EXPECT_NE(text.find("Caf\xC3\xA9 machine with a very..."), std::string::npos);  // cut to the column
    EXPECT_NE(text.find("new"), std::string::npos);
    EXPECT_NE(text.find("gone"), std::string::npos);
    EXPECT_NE(text.find("Lift cabin"), std::string::npos);  // the current report's name

    // A limit of 1 keeps the newcomer, whose change of 0.35 is the largest, and drops the
    // runner-up 2 3 4.
    const std::string top = FormatComparisonText(baseline, current, 1);
    EXPECT_EQ(top.find("2 3 4"), std::string::npos);
}

TEST(CompareCommand, FiguresThatAreNotFiniteReadNotAvailable)
{
    // A report over no profiled ticks: every time and total is not a number.
    const double nan = -std::numeric_limits<double>::quiet_NaN();
    ProfileReport zero = Report("zero.csv", nan, {Row({2, 15, 1000}, "Lift", nan, 1)});
    zero.totalAgentTime = nan;
    const std::string text = FormatComparisonText(baseline, zero, 0);
    EXPECT_NE(text.find("Current:  zero.csv\n  PACE N/A, agent updates N/A of the tick budget, 1 classifiers"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Change:   PACE N/A, agent updates N/A points;"), std::string::npos) << text;
    // Searching for the bare letters also catches a "-nan", which some C libraries print for a NaN
    // with its sign bit set.
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(FormatComparisonText(zero, zero, 0).find("nan"), std::string::npos);
}

TEST(CompareCommand, CsvHoldsEveryFigure)
{
    // The rows come in the same order as in the text, but names keep their full length. Norn goes
    // from 0.5 to 0.4: -0.1, or -20 % of its own time, and its share of the work falls from 50 %
    // to 40 %, hence -10. A newcomer has no baseline to divide by, so its percentage stays empty,
    // while a vanished classifier shows -100.
    EXPECT_EQ(FormatComparisonCsv(baseline, current, 0),
              "Classifier,Name,Status,Baseline time per tick,Current time per tick,Change in time per tick,Change "
              "in time per tick %,Baseline agent count,Current agent count,Change in agent count,Change in % of "
              "agent work\n"
              "9 9 9,Caf\xC3\xA9 machine with a very long name indeed,new,,0.35,0.35,,,2,2,35\n"
              "2 3 4,\"Seed, \"\"pod\"\"\",gone,0.25,,-0.25,-100,30,,-30,-25\n"
              "4 1 1,Norn,,0.5,0.4,-0.1,-20,4,5,1,-10\n"
              "2 15 1000,Lift cabin,,0.25,0.25,0,0,1,1,0,0\n");
}

}  // namespace

}  // namespace Orvanta
