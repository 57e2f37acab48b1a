#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "tests/report/ReportTestText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace Orvanta {

namespace {

using ReportTestText::Lines;

const std::string kText = Lines({
    "Profile ticks: 1200 Average PACE: 0.97 ",
    "",
    "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents",
    "2 15 1000 (Example agent), 1234567, 1.5, 0.0005, 1.25e-05",
    "1 2 3, 24000, 1234567.5, -1.#IND, inf",
    "",
    "Total average time spent on agent updates: 0.0008 ",
    "In world: 1, 20",
});

// Runs the test under a locale whose decimal separator is a comma (and which
// groups digits), for the C library and the C++ library alike, and puts the
// program's locale back afterwards.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedCLocale = std::setlocale(LC_ALL, nullptr);
        savedLocale = std::locale();
        // Linux names first, then the Windows C runtime's.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252", "de-DE"}) {
            if (std::setlocale(LC_ALL, name) == nullptr) {
                continue;
            }
            active = true;
            // The C++ library may know only the "C" locale (as mingw-w64's
            // does); the C library's is then the one that could still matter.
            try {
                std::locale::global(std::locale(name));
            } catch (const std::runtime_error&) {
            }
            std::setlocale(LC_ALL, name);  // std::locale::global may have set it to the C++ locale's
            break;
        }
        if (!active) {
            GTEST_SKIP() << "no German locale is installed (Debian: locales-all)";
        }
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    }

    void TearDown() override
    {
        if (active) {
            std::locale::global(savedLocale);
            std::setlocale(LC_ALL, savedCLocale.c_str());
        }
    }

private:
    std::string savedCLocale;
    std::locale savedLocale;
    bool active = false;
};

TEST_F(DecimalCommaLocale, ReadsAndWritesTheSameNumbers)
{
    // What the report reads as and writes back to, stated in the "C" locale's
    // terms: the locale must change none of it.
    const ReportParseResult result = ParseProfileReport(kText);
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0].message);
    const ProfileReport& report = result.report;
    EXPECT_EQ(report.averagePace, 0.97);
    EXPECT_EQ(report.totalAgentTime, 0.0008);
    ASSERT_EQ(report.classifiers.size(), 2U);
    EXPECT_EQ(report.classifiers[0].totalUpdates, 1234567);
    EXPECT_EQ(report.classifiers[0].updatesPerTick, 1.5);
    EXPECT_EQ(report.classifiers[0].timePerUpdate, 0.0005);
    EXPECT_EQ(report.classifiers[0].timePerTick, 1.25e-05);
    EXPECT_EQ(report.classifiers[1].updatesPerTick, 1234567.5);

    EXPECT_EQ(FormatProfileReportCsv(report),
              Lines({
                  "Profile ticks: 1200 Average PACE: 0.97 ",
                  "",
                  "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents",
                  "2 15 1000 (Example agent), 1234567, 1.5, 0.0005, 1.25e-05",
                  "1 2 3, 24000, 1.23457e+06, -nan, inf",
                  "",
                  "Total average time spent on agent updates: 0.0008 ",
                  "In world: 1, 20",
              }));

    // A decimal comma is no decimal separator in a report: "0,5" is two fields.
    const ReportParseResult comma = ParseProfileReport(Lines({
        "Profile ticks: 1 Average PACE: 0,97",
    }));
    ASSERT_EQ(comma.errors.size(), 1U);
    EXPECT_EQ(comma.errors[0].line, 1);
}

}  // namespace

}  // namespace Orvanta
