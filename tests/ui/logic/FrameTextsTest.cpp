#include "ui/logic/FrameTexts.h"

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
