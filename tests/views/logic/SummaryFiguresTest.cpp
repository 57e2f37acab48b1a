/*
 * Checks how ComputeSummaryFigures turns a ProfileReport into display texts and budget
 * percentages. Each test fills in just the report fields it needs and compares the result, so the
 * other fields keep their defaults.
 */
#include "views/logic/SummaryFigures.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace Orvanta {

namespace {

TEST(SummaryFigures, FormatsTheHeadlineFigures)
{
    ProfileReport report;
    report.profileTicks = 1200;
    report.averagePace = 1.234;
    report.totalAgentTime = 0.8;
    for (int i = 0; i < 3; ++i) {
        report.classifiers.push_back(
            ReportRows::RowOf(Classifier{}).UpdatesPerTick(0.3).TotalUpdates(std::numeric_limits<std::int32_t>::max()));
    }
    const SummaryFigures f = ComputeSummaryFigures(report);
    EXPECT_EQ(f.paceText, "1.23x");
    EXPECT_EQ(f.ticksText, "1200");
    EXPECT_EQ(f.classifiersText, "3");
    // Three rows of 0.3 add up to 0.9, shown with one decimal.
    EXPECT_EQ(f.updatesPerTickText, "0.9");
    // Added up in 64 bits: no overflow at three times the 32-bit maximum.
    EXPECT_EQ(f.totalUpdatesText, "6442450941");
    EXPECT_TRUE(f.source.empty());
    EXPECT_FALSE(f.captureText.has_value());
}

TEST(SummaryFigures, BudgetPercentages)
{
    // The expected values are percentages of the tick budget: other is span minus agent but not
    // below 0, and headroom is 100 minus the larger of the two. PACE 0.6 with agent time 0.8 gives
    // 0 and 100 - 80 = 20.
    const struct {
        double pace, agentTime;
        double agent, span, other, headroom;
        bool covers;
    } cases[] = {
        {1.0, 0.25, 25.0, 100.0, 75.0, 0.0, true},
        {0.6, 0.8, 80.0, 80.0, 0.0, 20.0, false},
        {2.0, 0.5, 50.0, 200.0, 150.0, -100.0, true},
        // A negative agent time counts as 0.
        {0.5, -0.3, 0.0, 50.0, 50.0, 50.0, true},
    };
    for (const auto& c : cases) {
        ProfileReport report;
        report.averagePace = c.pace;
        report.totalAgentTime = c.agentTime;
        const SummaryFigures f = ComputeSummaryFigures(report);
        EXPECT_DOUBLE_EQ(f.agentPercent, c.agent) << c.pace << " " << c.agentTime;
        EXPECT_DOUBLE_EQ(f.spanPercent, c.span) << c.pace << " " << c.agentTime;
        EXPECT_NEAR(f.otherPercent, c.other, 1e-9) << c.pace << " " << c.agentTime;
        EXPECT_NEAR(f.headroomPercent, c.headroom, 1e-9) << c.pace << " " << c.agentTime;
        EXPECT_EQ(f.paceCoversAgentTime, c.covers) << c.pace << " " << c.agentTime;
    }
}

TEST(SummaryFigures, CaptureTimeInLocalTime)
{
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_sec = 9;
    // -1 lets mktime work out whether daylight saving applies, so the expected local time holds in
    // whatever zone the test runs.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    const CaptureTime time =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::from_time_t(seconds)) +
        std::chrono::milliseconds(987);

    ProfileReport report;
    report.capturedAt = time;
    // The extra 987 milliseconds are cut off, not rounded up to second 10.
    EXPECT_EQ(ComputeSummaryFigures(report).captureText, "Captured 2024-03-05 14:07:09");
}

}  // namespace

}  // namespace Orvanta
