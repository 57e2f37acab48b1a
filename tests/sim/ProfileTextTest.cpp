// The text of DBG: PROF and the numbers in it.

#include "report/ReportReader.h"
#include "sim/engine/Preamble.h"
#include "sim/world/ProfileText.h"
#include "sim/world/StreamNumber.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace Orvanta {

namespace {

using Orvanta::Sim::FormatStreamNumber;

// Six significant digits, as a C++ stream prints by default, meet the older Windows habit of
// writing at least three exponent digits: 1.23456789e-5 rounds to 1.23457 and ends in e-005. Not a
// number gives one text for both signs.
TEST(StreamNumber, WritesAsTheWindowsRuntimeStreamDoes)
{
    // Neighbouring values mark where the notation changes: 123456 fits six digits, 1234567 does
    // not and gets an exponent; 0.00012345 stays plain, 1.23456789e-5 does not.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {1.0, "1"},
        {0.97, "0.97"},
        {-2.5, "-2.5"},
        {0.00012345, "0.00012345"},
        {1.23456789e-5, "1.23457e-005"},
        {1.5e-7, "1.5e-007"},
        {1234567.0, "1.23457e+006"},
        {123456.0, "123456"},
        {1e100, "1e+100"},
        {2.5e-300, "2.5e-300"},
        {std::numeric_limits<double>::quiet_NaN(), "-1.#IND"},
        {-std::numeric_limits<double>::quiet_NaN(), "-1.#IND"},
        {std::numeric_limits<double>::infinity(), "1.#INF"},
        {-std::numeric_limits<double>::infinity(), "-1.#INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatStreamNumber(c.value), c.text);
    }
}

TEST(StreamNumber, SafeDivideGivesNotANumberAndInfinitiesForZeroDivisors)
{
    // NaN is unequal even to itself, so this case needs isnan.
    EXPECT_TRUE(std::isnan(Orvanta::Sim::SafeDivide(0.0, 0.0)));
    EXPECT_EQ(Orvanta::Sim::SafeDivide(3.0, 0.0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Orvanta::Sim::SafeDivide(-3.0, 0.0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Orvanta::Sim::SafeDivide(3.0, 2.0), 1.5);
}

// Rows hold sums, which the text divides. For the second row, 24000 updates over 1200 ticks give
// 20 agents, 0.36 over 24000 updates gives 1.5e-5 each, and 0.36 over 1200 ticks gives 0.0003 for
// all. The third row has no updates, so its time per agent is 0/0.
Orvanta::Sim::ProfileSnapshot Sample()
{
    Orvanta::Sim::ProfileSnapshot snapshot;
    snapshot.ticks = 1200;
    snapshot.paceSum = 1164.0;  // 0.97 on average
    snapshot.rows.push_back({{2, 15, 1000}, "Example agent", 1200, 0.6});
    snapshot.rows.push_back({{1, 2, 3}, "", 24000, 0.36});
    snapshot.rows.push_back({{2, 21, 1}, "Ornament", 0, 0.0});
    return snapshot;
}

TEST(ProfileText, HasTheEnginesLayout)
{
    // A name gets its parentheses only when it is not empty. The spaces that end the first and
    // last lines belong to the format. The total is the sum of the last column, 0.0005 + 0.0003.
    EXPECT_EQ(Orvanta::Sim::FormatProfileText(Sample(), "2026-01-02 03:04:05 - tester - Stand-in engine 1.0.0"),
              "Profile ticks: 1200 Average PACE: 0.97 \n"
              "2026-01-02 03:04:05 - tester - Stand-in engine 1.0.0\n"
              "\n"
              "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
              "2 15 1000 (Example agent), 1200, 1, 0.0005, 0.0005\n"
              "1 2 3, 24000, 20, 1.5e-005, 0.0003\n"
              "2 21 1 (Ornament), 0, 0, -1.#IND, 0\n"
              "\n"
              "Total average time spent on agent updates: 0.0008 \n");
}

TEST(ProfileText, TheReaderAcceptsItNeverUpdatedRowsIncluded)
{
    const ReportParseResult parsed = ParseProfileReport(Orvanta::Sim::FormatProfileText(Sample(), "preamble line"));
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.report.classifiers.size(), 3u);
    EXPECT_EQ(parsed.report.profileTicks, 1200);
    EXPECT_DOUBLE_EQ(parsed.report.averagePace, 0.97);
    EXPECT_EQ(parsed.report.preamble, "preamble line");
    EXPECT_DOUBLE_EQ(parsed.report.classifiers[1].timePerUpdate, 1.5e-5);
    // The reader has to turn -1.#IND back into not a number rather than reject the row.
    EXPECT_TRUE(std::isnan(parsed.report.classifiers[2].timePerUpdate));
    EXPECT_DOUBLE_EQ(parsed.report.totalAgentTime, 0.0008);
}

TEST(ProfileText, WithoutProfiledTicksTheFiguresDivideByZero)
{
    // With no ticks and no updates every quotient is 0/0, while the update count is printed
    // undivided and stays 0.
    Orvanta::Sim::ProfileSnapshot snapshot;
    snapshot.rows.push_back({{2, 1, 1}, "Hand", 0, 0.0});
    EXPECT_EQ(Orvanta::Sim::FormatProfileText(snapshot, "p"),
              "Profile ticks: 0 Average PACE: -1.#IND \np\n\n"
              "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
              "2 1 1 (Hand), 0, -1.#IND, -1.#IND, -1.#IND\n\n"
              "Total average time spent on agent updates: -1.#IND \n");
}

}  // namespace

namespace {

// A translated edition writes the same report with its own labels, as the
// catalogue's Windows-1252 bytes.
TEST(ProfileText, TranslatedEditionsWriteTheirOwnLabels)
{
    // 4 updates over 2 ticks are 2 agents; 0.5 over 4 updates is 0.125, and over 2 ticks 0.25.
    Orvanta::Sim::ProfileSnapshot snapshot;
    snapshot.ticks = 2;
    snapshot.paceSum = 2.0;
    snapshot.rows.push_back({{2, 15, 1000}, "", 4, 0.5});
    const Orvanta::Sim::ReportLabels* german = Orvanta::Sim::FindEdition("German");
    ASSERT_NE(german, nullptr);
    // A hex escape swallows every hex digit after it. Here h and r end the two escapes; a
    // following letter from a to f would need the literal split.
    EXPECT_EQ(Orvanta::Sim::FormatProfileText(snapshot, "d - u - v", *german),
              "Profil-Ticks: 2 PACE-Durchschnitt: 1 \nd - u - v\n\n"
              "Klasse, Aktualisierungen, Agent-Z\xE4hler, Zeit/Jeder Agent, Zeit/Alle Agenten\n"
              "2 15 1000, 4, 2, 0.125, 0.25\n\n"
              "Durchschnittliche Gesamtzeit f\xFCr Agent-Aktualisierungen: 0.25 \n");
    EXPECT_EQ(Orvanta::Sim::FormatProfileText(snapshot, "d - u - v"),
              Orvanta::Sim::FormatProfileText(snapshot, "d - u - v", *Orvanta::Sim::FindEdition("english")));
    EXPECT_EQ(Orvanta::Sim::Editions().size(), 6u);
    EXPECT_EQ(Orvanta::Sim::FindEdition("klingon"), nullptr);
}

}  // namespace

}  // namespace Orvanta

namespace Orvanta {
namespace {

TEST(PreambleLine, IsTheEnginesDateLineWhichTheReaderDates)
{
    // A time whose day of the month has one digit shows asctime's padding.
    std::tm local{};
    // tm counts years from 1900 and months from 0, and -1 in tm_isdst leaves daylight saving to
    // mktime. The time is built and formatted as local time, so the expected text holds in any
    // time zone.
    local.tm_year = 2027 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 4;
    local.tm_hour = 12;
    local.tm_min = 21;
    local.tm_sec = 15;
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    const std::string date = Sim::FormatLocalDate(when);
    EXPECT_EQ(date, "Mon Jan  4 12:21:15 2027");

    EXPECT_EQ(Sim::PreambleLine(date, "guest", "1.162"), "Mon Jan  4 12:21:15 2027 - guest - 1.162");
    // An empty middle part takes its separator with it.
    EXPECT_EQ(Sim::PreambleLine(date, "", "1.162"), "Mon Jan  4 12:21:15 2027 - 1.162");

    const ReportParseResult parsed =
        ParseProfileReport(Sim::FormatProfileText(Sample(), Sim::PreambleLine(date, "", Sim::kEngineVersion)));
    ASSERT_TRUE(parsed.ok);
    ASSERT_TRUE(parsed.report.capturedAt.has_value());
    // Compared in whole seconds, because the date line carries nothing finer.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*parsed.report.capturedAt),
              std::chrono::system_clock::to_time_t(when));
}

}  // namespace
}  // namespace Orvanta
