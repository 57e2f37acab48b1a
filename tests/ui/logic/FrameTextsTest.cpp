#include "ui/logic/FrameTexts.h"

#include "views/logic/TextDirection.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <cmath>

namespace Orvanta {

namespace {

TEST(FrameTexts, CsvErrorListsEveryErrorOnItsOwnLine)
{
    const std::vector<ReportParseError> errors = {
        {3, "Expected 5 comma-separated fields."},
        {0, "The file is empty."},
        {12, "Bad number \"x\"."},
    };
    EXPECT_EQ(CsvReadErrorMessage(errors), "Couldn't read the Orvanta CSV.\n"
                                           "  line 3: Expected 5 comma-separated fields.\n"
                                           "The file is empty.\n"
                                           "  line 12: Bad number \"x\".\n");
    EXPECT_EQ(CsvReadErrorMessage({}), "Couldn't read the Orvanta CSV.\n");
}

TEST(FrameTexts, BaselineNameKeepsTheTimeAfterAnyName)
{
    EXPECT_EQ(BaselineName("before.csv", ""), "before.csv");
    EXPECT_EQ(BaselineName("", ""), "the report on display");
    EXPECT_EQ(BaselineName("", "10:47:51"), Isolated("the report on display") + " (10:47:51)");
    // A right-to-left world name stays on its side of the time.
    const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    EXPECT_EQ(BaselineName(hebrew, "10:47:51"),
              std::string(kFirstStrongIsolate) + hebrew + std::string(kPopDirectionalIsolate) + " (10:47:51)");
}

TEST(FrameTexts, PaceHasThreeDecimalsWhateverTheLocale)
{
    EXPECT_EQ(PaceStatusText(1.0), "PACE 1.000x");
    EXPECT_EQ(PaceStatusText(0.98765), "PACE 0.988x");
    EXPECT_EQ(PaceStatusText(12.3456), "PACE 12.346x");
    EXPECT_EQ(PaceStatusText(0.0), "PACE 0.000x");
    EXPECT_EQ(PaceStatusText(1e300).substr(0, 6), "PACE 1");
    // A capture over no profiled ticks has no PACE.
    EXPECT_EQ(PaceStatusText(-std::numeric_limits<double>::quiet_NaN()), "PACE N/A");
    EXPECT_EQ(PaceStatusText(std::numeric_limits<double>::infinity()), "PACE N/A");

    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(PaceStatusText(1.5), "PACE 1.500x");
        std::setlocale(LC_NUMERIC, "C");
    }
}

}  // namespace

}  // namespace Orvanta
