/*
 * Checks the plain text made from findings and from run statistics, by building small inputs in
 * code and looking for exact pieces of the result. The findings text is also read line by line for
 * its width and for trailing blanks. The statistics test goes the whole way from two timed reports
 * through ComputeRunStatistics to the table, so a change in how medians are taken shows up here
 * too.
 */
#include "diagnosis/FindingsText.h"
#include "tests/diagnosis/DiagnosisReports.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Orvanta {

namespace {

using Test::ReportOf;
using Test::TimedRow;

// Counts characters rather than bytes by skipping UTF-8 continuation bytes, the ones whose top two
// bits are 10. An accented e is two bytes, C3 A9, and counts as 1.
std::size_t ShownLength(const std::string& line)
{
    std::size_t n = 0;
    for (const char c : line) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

TEST(FindingsText, BlocksNumberedAndWrapped)
{
    Finding first;
    first.title = "Caf\xC3\xA9 machine (2 15 1000) takes most of the agents' time";
    first.evidence = "Its agents took 64.0% of the time spent on agents: 32.0% of the tick budget, the time one tick "
                     "may take at normal game speed. \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 more words to wrap.";
    first.certainty = Certainty::Certain;
    first.certaintyReason = "Measured, and far above half.";
    first.actions = {FindingAction::ShowScripts, FindingAction::Kill};
    Finding second;
    second.title = "Most of each tick goes to work other than the agents";
    second.evidence = "Short.";
    second.certainty = Certainty::Likely;
    second.certaintyReason = "Because.";

    const std::string text = FormatFindingsText({first, second});
    EXPECT_EQ(text.rfind("1. Caf\xC3\xA9 machine (2 15 1000) takes most of the agents' time\n", 0), 0u);
    EXPECT_NE(text.find("   How sure: certain. Measured, and far above half.\n"), std::string::npos);
    EXPECT_NE(text.find("   What you can do: Show its scripts; kill its agents.\n"), std::string::npos);
    EXPECT_NE(text.find("\n\n2. Most of each tick goes to work other than the agents\n   Short.\n"
                        "   How sure: likely. Because.\n"),
              std::string::npos);
    // The search starts at the second block, because the first one does have such a line.
    EXPECT_EQ(text.find("What you can do", text.find("2. ")), std::string::npos);  // no actions, no line

    std::istringstream lines(text);
    std::string line;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
        // The limit is in characters: 78 accented letters are 156 bytes and still fit.
        EXPECT_LE(ShownLength(line), 78u) << line;
        EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
        ++count;
    }
    EXPECT_GE(count, 8u);  // the evidence took more than one line
}

TEST(FindingsText, NothingFound)
{
    EXPECT_EQ(FormatFindingsText({}).rfind("Nothing stands out", 0), 0u);
}

TEST(FindingsText, RunStatisticsTable)
{
    // Times are shown multiplied by 100. The lift's 0.10 and 0.12 give a median of 11.00; the
    // bee's 0.30 and the 0 for the run without it give 15.00.
    const ProfileReport a = ReportOf({TimedRow({2, 15, 1000}, 0.10, "Lift"), TimedRow({2, 8, 8}, 0.30, "Bee")});
    const ProfileReport b = ReportOf({TimedRow({2, 15, 1000}, 0.12, "Lift")});
    const std::string text = FormatRunStatisticsText(ComputeRunStatistics({&a, &b}), 0);
    std::istringstream lines(text);
    std::string title, explanation, header, bee, lift;
    std::getline(lines, title);
    std::getline(lines, explanation);
    std::getline(lines, header);
    std::getline(lines, bee);
    std::getline(lines, lift);
    EXPECT_NE(title.find("over 2 runs"), std::string::npos);
    EXPECT_EQ(header.find("Classifier"), 0u);
    // Costliest first: the bee's median over the run that lists it and the one that doesn't.
    EXPECT_EQ(bee.find("2 8 8"), 0u);
    EXPECT_NE(bee.find("15.00"), std::string::npos);
    EXPECT_NE(bee.find("0.00 to 30.00"), std::string::npos);
    EXPECT_NE(bee.find("1/2"), std::string::npos);
    EXPECT_NE(lift.find("11.00"), std::string::npos);
    EXPECT_NE(lift.find("2/2"), std::string::npos);

    // A limit of 1 keeps only the costliest row, so the lift drops out; the 0 above showed both.
    EXPECT_EQ(FormatRunStatisticsText(ComputeRunStatistics({&a, &b}), 1).find("2 15 1000"), std::string::npos);
}

}  // namespace

}  // namespace Orvanta
