#include "report/ReportDateLine.h"
#include "report/ReportReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace Orvanta {
namespace {

// The local calendar time of a parsed date, to compare with what the line says.
std::string LocalText(const CaptureTime& time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(buffer, length);
}

TEST(ReportDateLine, ReadsBothFormsOfTheEnginesLine)
{
    struct Case {
        const char* line;
        const char* local;
    };
    const Case cases[] = {
        {"Mon Jan  4 12:21:15 2027 - guest - 1.162", "2027-01-04 12:21:15"},
        {"Thu Feb 29 23:59:59 2024 - a b - 1.162", "2024-02-29 23:59:59"},
        {"Sun Dec 31 00:00:00 2028 - 1.162", "2028-12-31 00:00:00"},  // no user name
        {"Mon Jan 14 08:05:09 2027", "2027-01-14 08:05:09"},          // the date alone
        {"2027-01-04 12:21:15 - unknown - Stand-in engine 1.0.0", "2027-01-04 12:21:15"},
        {"2027-01-04 12:21:15 - Stand-in engine 1.0.0\r", "2027-01-04 12:21:15"},
    };
    for (const Case& c : cases) {
        const std::optional<CaptureTime> parsed = ParseReportDateLine(c.line);
        ASSERT_TRUE(parsed.has_value()) << c.line;
        EXPECT_EQ(LocalText(*parsed), c.local) << c.line;
    }
}

TEST(ReportDateLine, DamagedOrMissingDatesGiveNoTime)
{
    const char* lines[] = {
        "",
        "Engine build 1.162",
        "Mon Jan 4 12:21:15 2027 - guest - 1.162",   // the day without its padding
        "Mon Jan  4 12:21 2027 - guest - 1.162",     // no seconds
        "Mon Jxn  4 12:21:15 2027 - guest - 1.162",  // no such month
        "Xyz Jan  4 12:21:15 2027 - guest - 1.162",  // no such weekday
        "Mon Feb 30 12:21:15 2027 - guest - 1.162",  // no such day
        "Mon Feb 29 12:21:15 2027 - guest - 1.162",  // not a leap year
        "Mon Jan  4 24:00:00 2027 - guest - 1.162",  // no such hour
        "Mon Jan  4 12:21:15 2027guest",             // no dash after the date
        "Mon Jan  4 12:21:15 20",                    // the year cut short
        "2027-13-04 12:21:15 - guest - 1.162",       // no such month
        "2027-01-04T12:21:15 - guest - 1.162",       // not the engine's form
        "27-01-04 12:21:15 - guest - 1.162",
        "Mon Jan  4 12:21:15 2999",  // past every clock that shows it (found by the fuzz target)
        "2999-01-04 12:21:15 - guest - 1.162",
    };
    for (const char* line : lines) {
        EXPECT_FALSE(ParseReportDateLine(line).has_value()) << line;
    }
}

TEST(ReportDateLine, TheReaderTakesTheCaptureTimeFromTheSecondLineOnly)
{
    const std::string rows = "\nClassifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
                             "1 2 3, 10, 1.0, 0.001, 0.001\n";
    const ReportParseResult dated =
        ParseProfileReport("Profile ticks: 100 Average PACE: 1.0 \nMon Jan  4 12:21:15 2027 - guest - 1.162\n" + rows);
    ASSERT_TRUE(dated.ok);
    ASSERT_TRUE(dated.report.capturedAt.has_value());
    EXPECT_EQ(LocalText(*dated.report.capturedAt), "2027-01-04 12:21:15");

    // A date further down, or none at all, is no capture time.
    const ReportParseResult later = ParseProfileReport(
        "Profile ticks: 100 Average PACE: 1.0 \nnotes\nMon Jan  4 12:21:15 2027 - guest - 1.162\n" + rows);
    ASSERT_TRUE(later.ok);
    EXPECT_FALSE(later.report.capturedAt.has_value());
    const ReportParseResult undated = ParseProfileReport("Profile ticks: 100 Average PACE: 1.0 \n" + rows);
    ASSERT_TRUE(undated.ok);
    EXPECT_FALSE(undated.report.capturedAt.has_value());
}

}  // namespace
}  // namespace Orvanta
