/*
 * Pins down the exact text FormatProfileReportCsv produces, so a change to a blank, line feed or
 * number format shows up here. Reports are built with Row, often starting from ExampleReport, and
 * the result is compared with literal text, either whole or by searching for a distinctive part.
 * The last two tests also use ParseProfileReport, because infinities and not-a-numbers in the
 * header and footer must be written in a form the reader turns back into the same value.
 */
#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Orvanta {

namespace {

using ReportRows::Row;

// Returned by value, so each test can change its own copy. The total matches the rows' last
// column: 0.0005 + 0.0003 = 0.0008.
ProfileReport ExampleReport()
{
    ProfileReport report;
    report.profileTicks = 1200;
    report.averagePace = 0.97;
    report.classifiers.push_back(Row({2, 15, 1000}, "Example agent", 1200, 1.0, 0.0005, 0.0005, 1));
    report.classifiers.push_back(Row({1, 2, 3}, "", 24000, 20.0, 1.5e-05, 0.0003, 20));
    report.totalAgentTime = 0.0008;
    return report;
}

TEST(ReportWriter, WritesTheExampleReport)
{
    // The header and footer lines end with a blank before the line feed. An empty name drops its
    // parentheses too, and the world counts follow the footer in row order.
    EXPECT_EQ(FormatProfileReportCsv(ExampleReport()),
              "Profile ticks: 1200 Average PACE: 0.97 \n"
              "\n"
              "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
              "2 15 1000 (Example agent), 1200, 1, 0.0005, 0.0005\n"
              "1 2 3, 24000, 20, 1.5e-05, 0.0003\n"
              "\n"
              "Total average time spent on agent updates: 0.0008 \n"
              "In world: 1, 20\n");
}

TEST(ReportWriter, SourceTimeAndEmptyReport)
{
    // Neither the source nor the capture time leaves a trace in the text. Without rows, the column
    // titles and the footer are still written, and the world count line is left out.
    ProfileReport report;
    report.source = "world";
    report.capturedAt = CaptureTime{};
    EXPECT_EQ(FormatProfileReportCsv(report), "Profile ticks: 0 Average PACE: 0 \n"
                                              "\n"
                                              "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
                                              "\n"
                                              "Total average time spent on agent updates: 0 \n");
}

TEST(ReportWriter, WritesRealsAsPrintfGeneralFormatWithSixDigits)
{
    // The form depends on the exponent after rounding: 0.0001 stays plain while 0.00001 becomes
    // 1e-05, and 999999.5 rounds up to seven digits and so becomes 1e+06. 4e-320 prints as
    // 3.99996e-320 because doubles that small are coarsely spaced and the nearest one is slightly
    // lower.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.0, "1"},
        {0.00012345, "0.00012345"},
        {1234567.0, "1.23457e+06"},
        {1.5e-7, "1.5e-07"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {999999.0, "999999"},
        {999999.5, "1e+06"},
        {-2.5, "-2.5"},
        {-0.0, "-0"},
        {1e100, "1e+100"},
        {4e-320, "3.99996e-320"},
        {0.1 + 0.2, "0.3"},
        {123.456789, "123.457"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
    };
    for (const auto& c : cases) {
        ProfileReport report;
        report.classifiers.push_back(Row({1, 2, 3}, "", 0, c.value, 0, 0));
        const std::string text = FormatProfileReportCsv(report);
        // Searching for the whole row, line feeds included, keeps a short text such as "1" from
        // matching part of a longer number.
        EXPECT_NE(text.find("\n1 2 3, 0, " + std::string(c.text) + ", 0, 0\n"), std::string::npos) << c.text;
    }
}

TEST(ReportWriter, PreambleAndNegativeIntegers)
{
    ProfileReport report = ExampleReport();
    report.profileTicks = -3;
    report.preamble = "first\nsecond";
    // Replacing the rows also removes their world counts, so the expected text ends at the footer.
    report.classifiers = {Row({-1, 2, -3}, "", -5, 1, 1, 1)};
    EXPECT_EQ(FormatProfileReportCsv(report), "Profile ticks: -3 Average PACE: 0.97 \n"
                                              "first\nsecond\n"
                                              "\n"
                                              "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
                                              "-1 2 -3, -5, 1, 1, 1\n"
                                              "\n"
                                              "Total average time spent on agent updates: 0.0008 \n");

    // A preamble that already ends its line gets no second line feed, so a single blank line still
    // separates it from the column titles.
    report.preamble = "ends with a line feed\n";
    EXPECT_NE(FormatProfileReportCsv(report).find(" \nends with a line feed\n\nClassifier,"), std::string::npos);
}

TEST(ReportWriter, WorldCountLineLeavesGapsForRowsWithoutOne)
{
    ProfileReport report = ExampleReport();
    report.classifiers.push_back(Row({4, 1, 1}, "", 1, 1, 1, 1, 7));
    // Counts are matched to rows by position, so a missing one leaves its place empty: with 20 and
    // 7 remaining, the line starts with a bare comma.
    report.classifiers[0].worldCount.reset();
    EXPECT_NE(FormatProfileReportCsv(report).find("\nIn world: , 20, 7\n"), std::string::npos);

    report.classifiers[1].worldCount.reset();
    EXPECT_NE(FormatProfileReportCsv(report).find("\nIn world: , , 7\n"), std::string::npos);

    // Once the last count is gone the whole line disappears, rather than leaving only commas, and
    // the footer is the end of the text.
    report.classifiers[2].worldCount.reset();
    const std::string text = FormatProfileReportCsv(report);
    EXPECT_EQ(text.find("In world:"), std::string::npos);
    const std::string footer = "\nTotal average time spent on agent updates: 0.0008 \n";
    EXPECT_EQ(text.substr(text.size() - footer.size()), footer);
}

TEST(ReportWriter, NonFiniteHeaderAndFooterValuesStayReadable)
{
    ProfileReport report = ExampleReport();
    report.averagePace = std::numeric_limits<double>::infinity();
    report.totalAgentTime = -std::numeric_limits<double>::infinity();
    const std::string text = FormatProfileReportCsv(report);
    // The expected text is 40 characters long. 1e+999 is beyond the range of a double, so reading
    // it overflows to infinity; in a row the same value is written as inf.
    EXPECT_EQ(text.substr(0, 40), "Profile ticks: 1200 Average PACE: 1e+999");
    EXPECT_NE(text.find("\nTotal average time spent on agent updates: -1e+999 \n"), std::string::npos);

    const ReportParseResult back = ParseProfileReport(text);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.report.averagePace, std::numeric_limits<double>::infinity());
    EXPECT_EQ(back.report.totalAgentTime, -std::numeric_limits<double>::infinity());
}

// The engine writes 0 / 0 as "-1.#IND" in the header and footer of a capture
// over no ticks; such values are written back in a form that reads the same.
TEST(ReportWriter, NotANumberInTheHeaderAndFooterReadsBackTheSame)
{
    const ReportParseResult read = ParseProfileReport("Profile ticks: 0 Average PACE: -1.#IND \nClassifier,\n"
                                                      "1 2 3, 0, 0, -1.#IND, -1.#IND\n\n"
                                                      "Total average time spent on agent updates: -1.#IND \n");
    ASSERT_TRUE(read.ok);
    ASSERT_TRUE(std::isnan(read.report.averagePace));
    ASSERT_TRUE(std::isnan(read.report.totalAgentTime));
    const std::string text = FormatProfileReportCsv(read.report);
    const std::string header = "Profile ticks: 0 Average PACE: -nan \n";
    // Unlike infinity, not-a-number has the same spelling in the header, rows and footer, and the
    // minus sign is kept.
    EXPECT_EQ(text.substr(0, header.size()), header);
    EXPECT_NE(text.find("\n1 2 3, 0, 0, -nan, -nan\n\nTotal average time spent on agent updates: -nan \n"),
              std::string::npos);
    const ReportParseResult back = ParseProfileReport(text);
    ASSERT_TRUE(back.ok);
    // Equality would fail even for a correct result, as not-a-number never equals itself, so the
    // kind and the sign are tested separately.
    EXPECT_TRUE(std::isnan(back.report.averagePace) && std::signbit(back.report.averagePace));
    EXPECT_TRUE(std::isnan(back.report.totalAgentTime) && std::signbit(back.report.totalAgentTime));
    EXPECT_TRUE(back.warnings.empty());
}

}  // namespace

}  // namespace Orvanta
