/*
 * Checks that a report survives being written as text and read again, by passing ProfileReport
 * values through FormatProfileReportCsv and then ParseProfileReport. ExpectSameReport compares the
 * two reports field by field and leaves real numbers to SameReal, because the text holds them
 * rounded. Two of the tests also format the report that was read and demand the first text again,
 * which is stricter than the tolerant comparison of values. Fixed cases cover awkward names,
 * extreme numbers, a report without rows and a total the reader had to compute; a seeded random
 * test then mixes many such values.
 */
#include "report/RepeatedRows.h"
#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using ReportRows::Row;

// Equal within the 6 significant digits the writer keeps; infinities and
// not-a-number (with its sign) must come back as they were.
::testing::AssertionResult SameReal(double written, double read)
{
    // Not-a-number is unequal even to itself, so it has to be caught here before the branches that
    // compare values.
    if (std::isnan(written) || std::isnan(read)) {
        if (std::isnan(written) && std::isnan(read) && std::signbit(written) == std::signbit(read)) {
            return ::testing::AssertionSuccess();
        }
    } else if (std::isinf(written) || std::isinf(read) || written == 0.0) {
        // Infinities need plain equality, because infinity minus infinity is not-a-number and
        // would fail the tolerance below. For a written zero either sign is accepted, since -0.0
        // == 0.0.
        if (written == read) {
            return ::testing::AssertionSuccess();
        }
    } else if (std::abs(read - written) <= 5e-6 * std::abs(written)) {
        // Rounding to six digits is off by at most half a unit in the sixth, which weighs most
        // when the leading digits are near 1.00000: 0.000005 in 1, or 5e-6. For 1e-320 the
        // tolerance itself underflows to zero, so that value must come back exactly.
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "wrote " << written << ", read " << read;
}

void ExpectSameReport(const ProfileReport& written, const ProfileReport& read)
{
    EXPECT_EQ(read.profileTicks, written.profileTicks);
    EXPECT_TRUE(SameReal(written.averagePace, read.averagePace));
    EXPECT_EQ(read.preamble, written.preamble);
    EXPECT_TRUE(SameReal(written.totalAgentTime, read.totalAgentTime));
    // Fatal because the loop indexes the rows read by the number written. It ends only this
    // helper; the calling test goes on.
    ASSERT_EQ(read.classifiers.size(), written.classifiers.size());
    for (std::size_t i = 0; i < written.classifiers.size(); ++i) {
        const ClassifierStats& a = written.classifiers[i];
        const ClassifierStats& b = read.classifiers[i];
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(b.classifier, a.classifier);
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.totalUpdates, a.totalUpdates);
        EXPECT_TRUE(SameReal(a.updatesPerTick, b.updatesPerTick));
        EXPECT_TRUE(SameReal(a.timePerUpdate, b.timePerUpdate));
        EXPECT_TRUE(SameReal(a.timePerTick, b.timePerTick));
        // Both sides are optionals, so a missing count differs from a count of 0.
        EXPECT_EQ(b.worldCount, a.worldCount);
    }
}

TEST(ReportRoundTrip, ReadsBackWhatWasWritten)
{
    ProfileReport report;
    report.profileTicks = 2400;
    report.averagePace = 1.0 / 3.0;
    report.preamble = "01/02/2024 - player - engine 1.0\n  indented, with commas  ";
    // The third name has its own parentheses and comma, and "()" must not come back as an empty
    // name. The name with a zero byte is given its length, 9, or it would end at that byte. World
    // counts mix absent ones with a real 0.
    report.classifiers = {
        Row({2, 15, 1000}, "Example agent", 1200, 1.0, 0.0005, 0.0005, 1),
        Row({1, 2, 3}, "", 24000, 20.0, 1.5e-05, 0.0003),
        Row({4, 1, 1}, "Norn (female),child", -5, 123456789.0, 2.0 / 3.0, 1e-300, 0),
        Row({2147483647, 0, 7}, " spaced ", 2147483647, -0.0, 1e-320, 7.25e9, 2147483647),
        Row({9, 9, 9}, std::string("bytes \0\xFF\x01", 9), 0, std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::quiet_NaN(), 3),
        Row({9, 9, 10}, "()", 0, std::numeric_limits<double>::quiet_NaN(), 0, 0),
    };
    report.totalAgentTime = 0.00123456789;
    const ReportParseResult back = ParseProfileReport(FormatProfileReportCsv(report));
    ASSERT_TRUE(back.ok) << (back.errors.empty() ? "" : back.errors[0].message);
    // Comparing the whole vector shows that the infinities, not-a-numbers and missing counts add
    // no warnings of their own. The row warned about is still kept, as the next check requires.
    EXPECT_EQ(back.warnings, std::vector<std::string>{OutOfRangeWarning({2147483647, 0, 7})});
    ExpectSameReport(report, back.report);
}

// A name keeps its text as written, so saving a file reproduces it; files
// saved when blanks after commas were dropped read as they are.
TEST(ReportRoundTrip, NamesKeepTheirCommasAndBlanks)
{
    ProfileReport report;
    report.classifiers = {Row({1, 2, 3}, "Lift, north", 1, 1, 1, 1), Row({1, 2, 4}, "Lift,north", 1, 1, 1, 1),
                          Row({1, 2, 5}, "Grendel , the green ,x", 1, 1, 1, 1), Row({1, 2, 6}, ", ,", 1, 1, 1, 1)};
    const std::string text = FormatProfileReportCsv(report);
    EXPECT_NE(text.find("\n1 2 3 (Lift, north), 1, 1, 1, 1\n1 2 4 (Lift,north), 1, 1, 1, 1\n"), std::string::npos);
    const ReportParseResult back = ParseProfileReport(text);
    ASSERT_TRUE(back.ok);
    ExpectSameReport(report, back.report);
    EXPECT_EQ(FormatProfileReportCsv(back.report), text);
}

TEST(ReportRoundTrip, ReportWithoutRowsReadsBackAsNotOkWithoutErrors)
{
    // The text has a header, column titles and a footer but no rows. Code that reports a failure
    // must therefore check that errors is not empty before using errors[0].
    const ReportParseResult back = ParseProfileReport(FormatProfileReportCsv(ProfileReport{}));
    EXPECT_FALSE(back.ok);
    EXPECT_TRUE(back.errors.empty());
    EXPECT_TRUE(back.warnings.empty());
}

TEST(ReportRoundTrip, ComputedTotalIsSavedAsAFooter)
{
    // There is no footer here, so the total is the sum of the last column, 0.5 + 0.25 = 0.75, and
    // the reader gives one warning.
    const ReportParseResult read = ParseProfileReport(
        "Profile ticks: 10 Average PACE: 1\nClassifier,\n1 2 3, 1, 1, 0.25, 0.5\n4 5 6, 1, 1, 1, 0.25\n");
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.warnings.size(), 1U);
    const std::string text = FormatProfileReportCsv(read.report);
    EXPECT_NE(text.find("\n\nTotal average time spent on agent updates: 0.75 \n"), std::string::npos);
    const ReportParseResult back = ParseProfileReport(text);
    ASSERT_TRUE(back.ok);
    EXPECT_TRUE(back.warnings.empty());
    // Plain equality works because 0.75 is exact in binary and needs only two of the six digits.
    EXPECT_EQ(back.report.totalAgentTime, 0.75);
}

// Random reports with names of every awkward kind: writing, reading and
// writing again gives the same text, and the values come back within the six
// digits written.
TEST(ReportRoundTrip, RandomReportsComeBack)
{
    // The fixed seed makes a failing round come up again when the same build is rerun.
    std::mt19937 random(7);
    // The last two bytes form one UTF-8 letter but are drawn singly, so names can hold broken
    // sequences as well as unmatched parentheses and blanks at either end.
    const std::string nameChars = "ab (),.#-0\t\xC3\xA9";
    const auto real = [&]() {
        switch (random() % 8) {
        case 0:
            return 0.0;
        case 1:
            return std::numeric_limits<double>::infinity();
        case 2:
            return -std::numeric_limits<double>::quiet_NaN();
        case 3:
            return static_cast<double>(random() % 1000);
        default:
            // Half of the draws end here: a signed whole number of up to 2^31 in size, scaled by
            // 2^-90 to 2^29, so results range from tiny fractions to about 2^60.
            return std::ldexp(static_cast<double>(random()) - 2147483648.0, static_cast<int>(random() % 120) - 90);
        }
    };
    for (int round = 0; round < 300; ++round) {
        ProfileReport report;
        report.profileTicks = static_cast<std::int32_t>(random() % 100000);
        report.averagePace = std::ldexp(static_cast<double>(random() % 100000), -16);
        if (random() % 2 == 0) {
            report.preamble = "line " + std::to_string(round) + (random() % 2 == 0 ? "\nanother, line" : "");
        }
        const std::size_t rows = 1 + random() % 6;
        for (std::size_t r = 0; r < rows; ++r) {
            std::string name;
            const std::size_t length = random() % 12;
            for (std::size_t k = 0; k < length; ++k) {
                name += nameChars[random() % nameChars.size()];
            }
            std::optional<std::int32_t> count;
            if (random() % 3 != 0) {
                count = static_cast<std::int32_t>(random() % 50);
            }
            report.classifiers.push_back(
                Row({static_cast<std::int32_t>(random() % 20), static_cast<std::int32_t>(random() % 20),
                     static_cast<std::int32_t>(random() % 3000)},
                    name, static_cast<std::int32_t>(random()), real(), real(), real(), count));
        }
        report.totalAgentTime = std::ldexp(static_cast<double>(random() % 100000), -20);

        const std::string text = FormatProfileReportCsv(report);
        const ReportParseResult back = ParseProfileReport(text);
        ASSERT_TRUE(back.ok) << text << (back.errors.empty() ? "" : back.errors[0].message);
        ExpectSameReport(report, back.report);
        // A double holds more than six digits, so a value already rounded is written the same
        // again: 0.333333 stays 0.333333.
        EXPECT_EQ(FormatProfileReportCsv(back.report), text);
        // The comparisons above do not end the test, so this stops at the first bad round and
        // prints its text once.
        if (HasFailure()) {
            FAIL() << "round " << round << ":\n" << text;
        }
    }
}

}  // namespace

}  // namespace Orvanta
