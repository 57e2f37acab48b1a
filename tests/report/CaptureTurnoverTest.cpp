/*
 * Reads one saved report text, checks its counts of agents that died or were born and its capture
 * reason, and writes it back unchanged. The same text without its last lines must still read, and
 * a count line of the wrong length must be reported. The parsed rows then feed the sentences and
 * estimates about time the report lacks.
 */
#include "report/CaptureTurnover.h"
#include "report/ReportReader.h"
#include "report/ReportWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvanta {

namespace {

// A report written by the program after a capture whose start and end were
// counted: eggs born, sparks churning, a classifier that died out.
constexpr std::string_view kSavedTurnover = R"(Profile ticks: 400 Average PACE: 1.42 

Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents
2 10 1 (Egg), 9000, 22.5, 0.0004, 0.009
2 16 1 (Spark), 15000, 37.5, 0.0002, 0.0075
3 3 3, 0, 0, 0, 0

Total average time spent on agent updates: 0.0165 
In world: 24, 40, 0
Agents at start: 20, 40, 5
Died during capture: 0, 31, 5
Born during capture: 4, 31, 0
Counted by id: 1, 1, 0
Capture reason: PACE 1.42 for 40 s
)";

TEST(CaptureTurnover, TheCountsAndTheReasonSurviveWritingAndReading)
{
    const ReportParseResult read = ParseProfileReport(kSavedTurnover);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.errors.empty());
    const ProfileReport& report = read.report;
    ASSERT_EQ(report.classifiers.size(), 3u);
    EXPECT_EQ(report.captureReason, "PACE 1.42 for 40 s");
    const ClassifierStats& spark = report.classifiers[1];
    EXPECT_EQ(spark.agentsAtStart, 40);
    EXPECT_EQ(spark.agentsDied, 31);
    EXPECT_EQ(spark.agentsBorn, 31);
    EXPECT_TRUE(spark.turnoverExact);
    // The third row's figure after 'Counted by id:' is 0, which also makes its sentence in the
    // last test begin with "At least".
    EXPECT_FALSE(report.classifiers[2].turnoverExact);
    // The comparison is byte for byte, so the space that ends the header and footer lines must be
    // written back too.
    EXPECT_EQ(FormatProfileReportCsv(report), kSavedTurnover);
}

TEST(CaptureTurnover, AReportWithoutTheExtraLinesReadsAsBefore)
{
    std::string plain(kSavedTurnover.substr(0, kSavedTurnover.find("Agents at start:")));
    const ReportParseResult read = ParseProfileReport(plain);
    ASSERT_TRUE(read.ok);
    EXPECT_FALSE(read.report.classifiers[1].agentsAtStart);
    EXPECT_TRUE(read.report.captureReason.empty());
    EXPECT_EQ(FormatProfileReportCsv(read.report), plain);
    // And a line of the wrong length is an error naming the line.
    const ReportParseResult bad = ParseProfileReport(plain + "Died during capture: 1, 2\n");
    ASSERT_FALSE(bad.errors.empty());
    EXPECT_EQ(bad.errors[0].message, "Expected one figure per classifier row after 'Died during capture:'.");
    EXPECT_EQ(bad.errors[0].line, 10);
}

TEST(CaptureTurnover, RowsSayWhatTheirFiguresLeaveOut)
{
    const ProfileReport report = ParseProfileReport(kSavedTurnover).report;
    EXPECT_EQ(TurnoverText(report.classifiers[0]), "4 were born during the capture and count only from their birth.");
    EXPECT_EQ(TurnoverText(report.classifiers[1]),
              "31 of its agents died during the capture: their time isn't in this report. 31 were born during the "
              "capture and count only from their birth.");
    EXPECT_EQ(TurnoverText(report.classifiers[2]),
              "At least 5 of its agents died during the capture: their time isn't in this report.");
    // Sparks: 31 agents for half the capture at 37.5 / 40 updates a tick of
    // 0.0002 each; nothing is left of 3 3 3 to estimate from.
    ASSERT_TRUE(EstimatedMissingTime(report.classifiers[1]));
    EXPECT_NEAR(*EstimatedMissingTime(report.classifiers[1]), 0.5 * 31 * (37.5 / 40) * 0.0002, 1e-12);
    EXPECT_FALSE(EstimatedMissingTime(report.classifiers[2]));
    EXPECT_FALSE(EstimatedMissingTime(report.classifiers[0]));
    // 15.0 % is 0.00290625 / (0.0165 + 0.00290625): a share of the measured and missing time
    // together. 3 3 3 counts as one of the 2 classifiers but adds no time.
    EXPECT_EQ(MissingTimeSummary(report), "Agents died during the capture in 2 classifiers: about 15.0 % of the "
                                          "world's agent time may be missing from this report.");
    ProfileReport complete = report;
    for (ClassifierStats& row : complete.classifiers) {
        // Births stay as they were, so the empty summary shows that only deaths call for one.
        row.agentsDied = 0;
    }
    EXPECT_EQ(MissingTimeSummary(complete), "");
}

}  // namespace

}  // namespace Orvanta
