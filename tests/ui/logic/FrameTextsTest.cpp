/*
 * Pins the exact wording of the main window's texts: the question before files are replaced, the
 * name of a baseline report and the PACE field. The inputs are plain values, so no window is
 * needed.
 */
#include "ui/logic/FrameTexts.h"

#include "views/logic/TextDirection.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <cmath>

namespace Orvanta {

namespace {

TEST(FrameTexts, ReplaceHistoryQuestionSaysHowManyAndWhich)
{
    EXPECT_EQ(ReplaceHistoryFilesQuestion({"a.csv"}, "/runs"), "\"a.csv\" is already in /runs.\n\nReplace it?");
    EXPECT_EQ(ReplaceHistoryFilesQuestion({"a.csv", "b.csv"}, "/runs"),
              "2 files of this history are already in /runs:\n\na.csv\nb.csv\n\nReplace them?");
    // Twenty names are listed and the rest counted: 25 - 20 leaves "and 5 more", while the heading
    // still gives the full 25.
    const std::vector<std::string> many(25, "x.csv");
    const std::string question = ReplaceHistoryFilesQuestion(many, "/runs");
    EXPECT_EQ(question.rfind("25 files", 0), 0u);
    EXPECT_NE(question.find("x.csv\nand 5 more\n\nReplace them?"), std::string::npos) << question;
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
    // Only the start is compared, because a number this large prints with hundreds of digits.
    EXPECT_EQ(PaceStatusText(1e300).substr(0, 6), "PACE 1");
    // A capture over no profiled ticks has no PACE.
    EXPECT_EQ(PaceStatusText(-std::numeric_limits<double>::quiet_NaN()), "PACE N/A");
    EXPECT_EQ(PaceStatusText(std::numeric_limits<double>::infinity()), "PACE N/A");

    // setlocale returns null where the German locale isn't installed, and the check is then
    // skipped. The locale belongs to the whole process, so it is set back for later tests.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(PaceStatusText(1.5), "PACE 1.500x");
        std::setlocale(LC_NUMERIC, "C");
    }
}

}  // namespace

}  // namespace Orvanta
