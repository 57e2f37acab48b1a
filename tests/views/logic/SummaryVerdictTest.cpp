/*
 * Checks the sentences that sum up a profile report and where the layout puts them. Small reports
 * built from a pace and a list of times go to ComputeSummaryVerdict, whose two texts are compared
 * word for word: how fast the world runs, and how the agent time is shared out. The layout test
 * sends such a report through ComputeSummaryFigures and LayoutSummary with made-up text sizes,
 * then looks up the drawn texts and compares their positions. The fixed sizes let the expected
 * coordinates be worked out by hand.
 */
#include "views/logic/SummaryFigures.h"
#include "views/logic/SummaryLayout.h"
#include "views/logic/SummaryVerdict.h"
#include "views/logic/TextDirection.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

// Species count up from 1 in the order of the times, so the first time belongs to 2 15 1, the key
// that the concentration cases expect to be named.
ProfileReport WithTimes(double pace, const std::vector<double>& times)
{
    ProfileReport report;
    report.profileTicks = 100;
    report.averagePace = pace;
    std::int32_t species = 1;
    for (const double time : times) {
        report.classifiers.push_back(ReportRows::RowOf({2, 15, species++}).TimePerTick(time));
    }
    return report;
}

// A pace of 0.38 leaves 1 - 0.38 = 62 % of the tick to spare, and 1.47 gives 1 / 1.47, about 68 %
// of normal speed. The neighbours 0.949 and 0.95 pin the lower edge of the normal band. At 400 the
// speed is 0.25 %, which must not be shown as 0 %. Zero, negative, NaN and infinite paces count as
// no pace.
TEST(SummaryVerdict, SaysHowFastTheWorldRunsFromItsPace)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double pace;
        const char* speed;
    };
    const Case cases[] = {
        {0.38, "The world runs at full speed, with about 62 % of each tick to spare."},
        {0.949, "The world runs at full speed, with about 5 % of each tick to spare."},
        {0.95, "The world runs at about normal speed, with no time to spare."},
        {1.0, "The world runs at about normal speed, with no time to spare."},
        {1.05, "The world runs at about normal speed, with no time to spare."},
        {1.47, "The world runs slower than normal, at about 68 % of its speed."},
        {2.0, "The world runs slower than normal, at about 50 % of its speed."},
        {400.0, "The world runs far slower than normal, at less than 1 % of its speed."},
        {0.0, "The report has no PACE, so how fast the world runs isn't known."},
        {-1.0, "The report has no PACE, so how fast the world runs isn't known."},
        {nan, "The report has no PACE, so how fast the world runs isn't known."},
        {std::numeric_limits<double>::infinity(), "The report has no PACE, so how fast the world runs isn't known."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeSummaryVerdict(WithTimes(c.pace, {0.1})).speed, c.speed) << c.pace;
    }
}

TEST(SummaryVerdict, NamesTheFewClassifiersThatTakeMostOfTheAgentTime)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string first = Isolated("2 15 1");
    struct Case {
        const char* what;
        std::vector<double> times;
        std::string concentration;
    };
    const std::vector<Case> cases = {
        {"three of many", {0.30, 0.30, 0.20, 0.05, 0.05, 0.05, 0.05}, "3 classifiers take 80 % of the agent time."},
        {"the order of the rows doesn't matter",
         {0.05, 0.30, 0.05, 0.20, 0.30, 0.05, 0.05},
         "3 classifiers take 80 % of the agent time."},
        {"one dominates", {0.85, 0.10, 0.05}, "One classifier, " + first + ", takes 85 % of the agent time."},
        {"exactly 80 % is enough", {0.8, 0.1, 0.1}, "One classifier, " + first + ", takes 80 % of the agent time."},
        {"never more than the share", {0.7996, 0.1004, 0.1}, "2 classifiers take 90 % of the agent time."},
        {"only one has time", {0.2, 0.0, nan}, "One classifier, " + first + ", takes all of the agent time."},
        {"two share it", {0.6, 0.4}, "Two classifiers share the agent time; the larger takes 60 %."},
        {"evenly spread",
         {0.25, 0.25, 0.25, 0.25},
         "The agent time is spread over all 4 classifiers that took any; the largest takes 25 %."},
        {"no measurable time", {0.0, nan, -1.0}, "No classifier took a measurable share of the agent time."},
        {"no rows", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeSummaryVerdict(WithTimes(1.0, c.times)).concentration, c.concentration) << c.what;
    }
}

// Texts measure 7 pixels a character, 12 high in the value font.
TextExtent FakeMeasure(SummaryFont font, const std::string& text)
{
    return {7.0 * static_cast<double>(text.size()), font == SummaryFont::Big ? 30.0 : 12.0};
}

SummaryLayout Lay(const SummaryFigures& figures, double width)
{
    SummaryLayoutInput input;
    input.hasData = true;
    input.figures = &figures;
    input.width = width;
    input.height = 160;
    input.measure = FakeMeasure;
    // One dip is one pixel here, so the layout's distances enter the expected numbers unscaled.
    input.dip = [](int dip) { return dip; };
    return LayoutSummary(input);
}

// Finds the first text that matches exactly, or null. The result points into the layout's ops, so
// the layout must outlive it.
const SummaryTextOp* FindText(const SummaryLayout& layout, const std::string& text)
{
    for (const SummaryDrawOp& op : layout.ops) {
        if (const auto* t = std::get_if<SummaryTextOp>(&op); t != nullptr && t->text == text) {
            return t;
        }
    }
    return nullptr;
}

TEST(SummaryVerdict, StandsBesidePaceWhenTheFiguresStillFitElseBelowTheBar)
{
    SummaryFigures figures = ComputeSummaryFigures(WithTimes(1.47, {0.3, 0.3, 0.2, 0.1, 0.1}));
    figures.captureText.reset();
    const std::string& speed = figures.verdict.speed;
    const std::string& share = figures.verdict.concentration;
    ASSERT_FALSE(share.empty());

    const SummaryLayout wide = Lay(figures, 1200.0);
    EXPECT_TRUE(wide.verdictBeside);
    const SummaryTextOp* pace = FindText(wide, "1.47x");
    const SummaryTextOp* speedLine = FindText(wide, speed);
    const SummaryTextOp* shareLine = FindText(wide, share);
    ASSERT_TRUE(pace && speedLine && shareLine);
    // Right of the PACE value, the second line under the first, and the
    // figures column after the longer of them.
    EXPECT_DOUBLE_EQ(speedLine->x, 16.0 + 7.0 * 5 + 24.0);
    EXPECT_DOUBLE_EQ(shareLine->x, speedLine->x);
    EXPECT_DOUBLE_EQ(shareLine->y, speedLine->y + 12.0 + 2.0);
    // The speed line is the longer one: 62 characters make 434 pixels from x = 75, so the figures
    // column starts at 75 + 434 + 40 = 549.
    const double verdictRight = speedLine->x + 7.0 * static_cast<double>(std::max(speed.size(), share.size()));
    EXPECT_DOUBLE_EQ(FindText(wide, "Ticks profiled:")->x, verdictRight + 40.0);
    EXPECT_EQ(wide.regions.back().tooltip, summaryVerdictTooltip);
    EXPECT_DOUBLE_EQ(wide.regions.back().x, speedLine->x);

    // Too narrow for both side by side: the figures keep their place and the
    // verdict goes below everything, taking room of its own.
    const SummaryLayout narrow = Lay(figures, 700.0);
    EXPECT_FALSE(narrow.verdictBeside);
    EXPECT_DOUBLE_EQ(FindText(narrow, "Ticks profiled:")->x, 16.0 + 220.0);
    const SummaryTextOp* below = FindText(narrow, speed);
    ASSERT_NE(below, nullptr);
    EXPECT_DOUBLE_EQ(below->x, 16.0);
    EXPECT_GT(below->y, narrow.captionY);
    // The same figures with an empty verdict give the height to compare with, so the difference is
    // the room the verdict takes.
    SummaryFigures without = figures;
    without.verdict = {};
    EXPECT_GT(*narrow.neededHeight, *Lay(without, 700.0).neededHeight);
}

}  // namespace

}  // namespace Orvanta
