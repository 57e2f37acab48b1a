/*
 * Checks the geometry, texts, colours and tooltips that LayoutSummary works out for the summary
 * panel, without a window or real fonts. A report goes through ComputeSummaryFigures, and the
 * figures then go to LayoutSummary together with a size, a text measurer and a pixel scaler. Lay
 * and LayWithCapture do this with a fake measurer, so the expected coordinates can be worked out
 * by hand. The tests then look into the returned draw operations, bar segments and hit regions,
 * whose order matters because the first region containing a point wins.
 */
#include "views/logic/SummaryFigures.h"
#include "views/logic/SummaryLayout.h"
#include "views/logic/SummaryTexts.h"
#include "views/logic/TextDirection.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Orvanta {

namespace {

// Texts measure 7 pixels a character; each font has its own line height.
TextExtent FakeMeasure(SummaryFont font, const std::string& text)
{
    double height = 0.0;
    switch (font) {
    case SummaryFont::Hint:
        height = 14.0;
        break;
    case SummaryFont::Big:
        height = 30.0;
        break;
    case SummaryFont::Value:
        height = 12.0;
        break;
    case SummaryFont::Small:
        height = 20.0;
        break;
    }
    // size() counts bytes, so a character that takes two bytes in UTF-8 measures 14 pixels.
    return {7.0 * static_cast<double>(text.size()), height};
}

ProfileReport MakeReport(double pace, double agentTime)
{
    ProfileReport report;
    report.profileTicks = 200;
    report.averagePace = pace;
    report.totalAgentTime = agentTime;
    // The row agrees with the report: 400 updates over 200 ticks are 2.0 per tick.
    report.classifiers.push_back(ReportRows::RowOf({2, 15, 1000}).TotalUpdates(400).UpdatesPerTick(2.0));
    return report;
}

// Keeps the figures beside the layout made from them, so that a test can compare both.
struct Summary {
    SummaryFigures figures;
    SummaryLayout layout;
};

// Runs a report through both steps with the capture text and the verdict taken out, so neither can
// add to the positions and heights the tests expect. A dipFactor of 2 stands for a display with
// twice the pixels; the measured text sizes don't follow it.
Summary Lay(const ProfileReport& report, double width, int dipFactor = 1)
{
    Summary result;
    result.figures = ComputeSummaryFigures(report);
    result.figures.captureText.reset();
    // The geometry without the verdict; its own tests put it in.
    result.figures.verdict = {};
    SummaryLayoutInput input;
    input.hasData = true;
    // The input holds just a pointer, so the figures must stay alive until LayoutSummary has
    // returned.
    input.figures = &result.figures;
    input.width = width;
    input.height = 160;
    input.measure = FakeMeasure;
    input.dip = [dipFactor](int dip) { return dip * dipFactor; };
    result.layout = LayoutSummary(input);
    return result;
}

// Like Lay, but with a capture text put in and the computed verdict left as it is. The agent time
// is fixed at 0.25. The figures belong to the caller and are overwritten by each call, so several
// layouts can share one variable.
SummaryLayout LayWithCapture(double pace, double width, const std::string& captureText, SummaryFigures& figures)
{
    figures = ComputeSummaryFigures(MakeReport(pace, 0.25));
    figures.captureText = captureText;
    SummaryLayoutInput input;
    input.hasData = true;
    input.figures = &figures;
    input.width = width;
    input.height = 160;
    input.measure = FakeMeasure;
    input.dip = [](int dip) { return dip; };
    return LayoutSummary(input);
}

// Finds the first text operation with exactly this text, or null if it isn't drawn, which tests
// also use to prove that a label is absent. The pointer leads into layout.ops, so the layout must
// outlive it.
const SummaryTextOp* FindText(const SummaryLayout& layout, const std::string& text)
{
    for (const SummaryDrawOp& op : layout.ops) {
        if (const auto* t = std::get_if<SummaryTextOp>(&op); t != nullptr && t->text == text) {
            return t;
        }
    }
    return nullptr;
}

// Keeps the order of the regions, so comparing the result also checks which tooltip wins where
// regions overlap.
std::vector<std::string> RegionTooltips(const SummaryLayout& layout)
{
    std::vector<std::string> tips;
    for (const HitRegion& region : layout.regions) {
        tips.push_back(region.tooltip);
    }
    return tips;
}

// W = 800 with margin 16 gives a bar of 768 pixels.
constexpr double width = 800.0;

TEST(SummaryLayout, FullPaceWithQuarterAgentTimeHasNoHeadroomAndFlipsTheCaption)
{
    const Summary s = Lay(MakeReport(1.0, 0.25), width);
    const SummaryLayout& l = s.layout;
    ASSERT_EQ(l.segments.size(), 2u);

    EXPECT_EQ(l.segments[0].kind, SummarySegmentKind::Agent);
    EXPECT_DOUBLE_EQ(l.segments[0].x0, 16.0);
    // The bar spans 100 %, so one percent is 7.68 pixels and 25 % is 192.
    EXPECT_DOUBLE_EQ(l.segments[0].x1, 16.0 + 192.0);
    EXPECT_EQ(l.segments[0].label, "Agent updates  25.0%");
    EXPECT_TRUE(l.segments[0].labelShown);
    EXPECT_EQ(l.segments[0].tooltip,
              "Agent updates (25.0% of the base tick budget)\nAverage time per tick spent on agent updates and "
              "messages. This covers agents still in the world when profiling ends.");

    EXPECT_EQ(l.segments[1].kind, SummarySegmentKind::Other);
    EXPECT_DOUBLE_EQ(l.segments[1].x1, 784.0);
    // The tilde marks an estimate; the agent share is measured and goes without one.
    EXPECT_EQ(l.segments[1].label, "Other engine work  ~75.0%");
    EXPECT_EQ(l.segments[1].tooltip,
              "Other engine work (about 75.0% of the base tick budget)\nThis estimate subtracts measured agent "
              "time from average PACE and assumes normal game speed. It includes work such as map updates and "
              "sound.");

    // The marker stands at the bar's right end, so the caption goes to its left.
    EXPECT_DOUBLE_EQ(l.marker100X, 784.0);
    // The caption has 23 characters, 161 pixels, so it starts at 784 - 4 - 161 = 619. To the
    // marker's right it would run past the bar.
    const double captionWidth = 7.0 * 23;
    EXPECT_DOUBLE_EQ(l.captionX, 784.0 - 4.0 - captionWidth);

    // The marker's tooltip appears twice because its caption and the strip round its line are
    // separate regions. The PACE region comes first and the segments follow from left to right.
    EXPECT_EQ(RegionTooltips(l),
              (std::vector<std::string>{SummaryTexts::paceTooltip, l.segments[0].tooltip, l.segments[1].tooltip,
                                        SummaryTexts::markerTooltip, SummaryTexts::markerTooltip}));
    // Caption box first, then the strip round the marker.
    EXPECT_DOUBLE_EQ(l.regions[3].x, l.captionX);
    // The strip reaches 4 pixels beyond the marker on each side, and as far above and below the
    // bar, which makes a thin line easier to hit.
    EXPECT_DOUBLE_EQ(l.regions[4].x, 780.0);
    EXPECT_DOUBLE_EQ(l.regions[4].width, 8.0);
    EXPECT_DOUBLE_EQ(l.regions[4].y, l.barTop - 4.0);
    EXPECT_DOUBLE_EQ(l.regions[4].height, 26.0 + 8.0);
}

TEST(SummaryLayout, AgentTimeAbovePaceLeavesUnexplainedHeadroom)
{
    const Summary s = Lay(MakeReport(0.6, 0.8), width);
    const SummaryLayout& l = s.layout;
    // Other work comes to 0 here and gets no segment, so headroom follows the agent segment
    // directly.
    ASSERT_EQ(l.segments.size(), 2u);
    EXPECT_EQ(l.segments[0].kind, SummarySegmentKind::Agent);
    EXPECT_NE(l.segments[0].tooltip.find("\nAgent timing exceeds average PACE. The report can't estimate time "
                                         "spent on other engine work."),
              std::string::npos);

    const SummarySegment& headroom = l.segments[1];
    EXPECT_EQ(headroom.kind, SummarySegmentKind::Headroom);
    // Headroom starts where agent time ends, at 630.4, not at the 60 % that PACE reaches.
    EXPECT_DOUBLE_EQ(headroom.x0, 16.0 + 0.8 * 768.0);
    EXPECT_DOUBLE_EQ(headroom.x1, 784.0);
    EXPECT_TRUE(headroom.label.empty());
    EXPECT_FALSE(headroom.labelShown);
    EXPECT_EQ(headroom.tooltip,
              "20.0% of the base tick budget remains after measured agent work. Agent timing exceeds average "
              "PACE, so the report can't estimate how much of that time is free.");
}

TEST(SummaryLayout, HeadroomWhenPaceCoversAgentTime)
{
    const Summary s = Lay(MakeReport(0.5, 0.2), width);
    // Agent time takes 20 %, other work 50 - 20 = 30 % and headroom the remaining 50 %. That is
    // 384 pixels, ample for the label.
    ASSERT_EQ(s.layout.segments.size(), 3u);
    const SummarySegment& headroom = s.layout.segments[2];
    EXPECT_EQ(headroom.label, "Headroom  ~50.0%");
    EXPECT_TRUE(headroom.labelShown);
    EXPECT_EQ(headroom.tooltip, "Estimated spare time per tick (about 50.0%), assuming normal game speed.");
    EXPECT_EQ(s.layout.segments[0].tooltip.find("exceeds"), std::string::npos);
}

TEST(SummaryLayout, PaceAboveOneWidensTheBarAndMovesTheMarkerIn)
{
    const Summary s = Lay(MakeReport(2.0, 0.5), width);
    const SummaryLayout& l = s.layout;
    // The bar now stands for 200 %, so one percent is 3.84 pixels and the 100 % marker falls in
    // the middle. Headroom would be -100 % and gets no segment.
    EXPECT_DOUBLE_EQ(l.pixelsPerPercent, 768.0 / 200.0);
    EXPECT_DOUBLE_EQ(l.marker100X, 16.0 + 384.0);
    ASSERT_EQ(l.segments.size(), 2u);
    EXPECT_DOUBLE_EQ(l.segments[1].x1, 784.0);
    // The caption fits to the marker's right.
    EXPECT_DOUBLE_EQ(l.captionX, 400.0 + 4.0);
    const SummaryTextOp* pace = FindText(l, "2.00x");
    ASSERT_NE(pace, nullptr);
    EXPECT_EQ(pace->colour, SummaryColour::Palette(ThemePalette::warning));
}

TEST(SummaryLayout, PaceColourRanges)
{
    // The limits 1.5 and 2.5 still belong to the lower range. Values that aren't finite need their
    // own answer: NaN fails every ordered comparison, and infinity would otherwise count as bad.
    const struct {
        double pace;
        ThemePalette::Entry entry;
    } cases[] = {{0.4, ThemePalette::good},
                 {1.5, ThemePalette::good},
                 {1.51, ThemePalette::warning},
                 {2.5, ThemePalette::warning},
                 {2.6, ThemePalette::bad},
                 {100.0, ThemePalette::bad},
                 {std::numeric_limits<double>::quiet_NaN(), ThemePalette::mutedText},
                 {std::numeric_limits<double>::infinity(), ThemePalette::mutedText}};
    for (const auto& c : cases) {
        EXPECT_EQ(PaceColourEntry(c.pace), c.entry) << c.pace;
    }
}

TEST(SummaryLayout, NarrowWindowHasNoSegmentsButKeepsMarkerAndCaption)
{
    const Summary s = Lay(MakeReport(1.0, 0.25), 30.0);
    const SummaryLayout& l = s.layout;
    // Two margins of 16 take more than the 30 pixels there are; the bar's width stops at 0 instead
    // of becoming -2.
    EXPECT_DOUBLE_EQ(l.barWidth, 0.0);
    EXPECT_TRUE(l.segments.empty());
    EXPECT_DOUBLE_EQ(l.marker100X, 16.0);
    // The caption fits on neither side of the marker, so it stays at the left margin.
    EXPECT_DOUBLE_EQ(l.captionX, 16.0);
    EXPECT_EQ(RegionTooltips(l), (std::vector<std::string>{SummaryTexts::paceTooltip, SummaryTexts::markerTooltip,
                                                           SummaryTexts::markerTooltip}));
}

TEST(SummaryLayout, NarrowSegmentKeepsItsTooltipButNotItsLabel)
{
    // 2 % of 768 pixels is about 15 pixels, far less than the label.
    const Summary s = Lay(MakeReport(1.0, 0.02), width);
    ASSERT_FALSE(s.layout.segments.empty());
    const SummarySegment& agent = s.layout.segments[0];
    EXPECT_FALSE(agent.labelShown);
    EXPECT_EQ(FindText(s.layout, agent.label), nullptr);
    // Region 0 is the PACE block, so region 1 belongs to the first segment. Hovering still
    // explains a segment too narrow for its label.
    EXPECT_EQ(s.layout.regions[1].tooltip, agent.tooltip);
}

TEST(SummaryLayout, LabelNeedsEightDipPaddingOnBothSides)
{
    // The agent label "Agent updates  50.0%" measures 140 pixels: it fits in a
    // segment of 156 pixels and not in one of 155.
    const double labelWidth = 7.0 * 20;
    for (const double segment : {labelWidth + 16.0, labelWidth + 15.0}) {
        // At 50 % the agent segment is half the bar: 156 pixels need a bar of 312, and two margins
        // of 16 make the window 344 wide.
        const double bar = segment / 0.5;
        const Summary s = Lay(MakeReport(1.0, 0.5), bar + 32.0);
        ASSERT_FALSE(s.layout.segments.empty());
        EXPECT_EQ(s.layout.segments[0].labelShown, segment >= labelWidth + 16.0) << segment;
    }
}

TEST(SummaryLayout, CaptureLineMovesDownWhenItWouldTouchTheCaption)
{
    const std::string capture = "Captured 2024-03-05 14:07:09";  // 196 pixels
    SummaryFigures figures;

    // PACE 2.0 at 800 pixels: the caption ends at 565, the capture line starts
    // at 588, clear of the 12-pixel gap: same line as the caption.
    const SummaryLayout clear = LayWithCapture(2.0, 800.0, capture, figures);
    ASSERT_TRUE(clear.captureY.has_value());
    EXPECT_DOUBLE_EQ(*clear.captureX, 784.0 - 196.0);
    EXPECT_DOUBLE_EQ(*clear.captureY, clear.captionY);

    // Narrower, the two would come within 12 pixels: one caption line down.
    const SummaryLayout moved = LayWithCapture(2.0, 770.0, capture, figures);
    // The marker is at 16 + 369 = 385, so the caption runs from 389 to 550. The capture line would
    // start at 754 - 196 = 558, just 8 pixels away.
    ASSERT_TRUE(moved.captureY.has_value());
    EXPECT_DOUBLE_EQ(*moved.captureY, moved.captionY + 20.0 + 2.0);
    ASSERT_TRUE(clear.neededHeight && moved.neededHeight);
    // The lowered line must also be counted in the height, or a panel sized by neededHeight would
    // cut it off.
    EXPECT_EQ(*moved.neededHeight, *clear.neededHeight + 22);

    // With the marker at the bar's end the caption sits at the right margin too.
    const SummaryLayout atEnd = LayWithCapture(1.0, 800.0, capture, figures);
    // The caption covers 619 to 780 and the capture line would cover 588 to 784, so they would
    // overlap.
    EXPECT_DOUBLE_EQ(*atEnd.captureY, atEnd.captionY + 22.0);
}

TEST(SummaryLayout, GeometryAndNeededHeight)
{
    ProfileReport report = MakeReport(1.0, 0.25);
    const Summary s = Lay(report, width);
    // PACE block bottom 12 + 30 + 2 + 20 = 64; four figure rows end at
    // 12 + 4 x 26 = 116; the bar starts 10 below.
    EXPECT_DOUBLE_EQ(s.layout.barTop, 126.0);
    EXPECT_DOUBLE_EQ(s.layout.captionY, 126.0 + 26.0 + 2.0);
    // Caption bottom 174, plus the top margin.
    EXPECT_EQ(s.layout.neededHeight, 186);
    // The figures column starts at margin + max(PACE width + 40, 220).
    const SummaryTextOp* ticks = FindText(s.layout, "Ticks profiled:");
    ASSERT_NE(ticks, nullptr);
    // "1.00x" is 35 pixels wide, and 35 + 40 is below 220, so the minimum decides.
    EXPECT_DOUBLE_EQ(ticks->x, 16.0 + 220.0);
    const SummaryTextOp* ticksValue = FindText(s.layout, "200");
    ASSERT_NE(ticksValue, nullptr);
    EXPECT_DOUBLE_EQ(ticksValue->x, 16.0 + 220.0 + 170.0);
    EXPECT_DOUBLE_EQ(ticksValue->y, 12.0 - 1.0);
    EXPECT_EQ(FindText(s.layout, "Source:"), nullptr);

    // A source adds a row and pushes the bar down.
    report.source = "Albia \xc3\xa9";
    const Summary withSource = Lay(report, width);
    EXPECT_NE(FindText(withSource.layout, "Source:"), nullptr);
    EXPECT_NE(FindText(withSource.layout, "Albia \xc3\xa9"), nullptr);
    EXPECT_DOUBLE_EQ(withSource.layout.barTop, 126.0 + 26.0);

    // Doubled device pixels double every length.
    const Summary doubled = Lay(MakeReport(1.0, 0.25), width, 2);
    EXPECT_DOUBLE_EQ(doubled.layout.barLeft, 32.0);
    EXPECT_DOUBLE_EQ(doubled.layout.barHeight, 52.0);
    // The measured line heights stay the same when the scale doubles, so the needed height doesn't
    // have to double exactly and is checked just against a lower bound.
    EXPECT_GE(*doubled.layout.neededHeight, 320);
}

// A baseline named right to left: its tooltips keep the name apart, so that
// the full stop after it stays at the end of the sentence.
TEST(SummaryLayout, BaselineTooltipsIsolateTheName)
{
    SummaryFigures figures = ComputeSummaryFigures(MakeReport(1.0, 0.25));
    figures.captureText.reset();
    // The report says nothing about a baseline, so the baseline texts are filled in by hand after
    // the figures are computed.
    figures.baselinePaceLine = "Baseline 0.90x (+0.10x)";
    figures.baselineAgentText = "20.0% (+5.0 pts)";
    figures.baselineName = "\xD7\x91\xD7\x93\xD7\x99\xD7\xA7\xD7\x94.csv";
    SummaryLayoutInput input;
    input.hasData = true;
    input.figures = &figures;
    input.width = 900;
    input.height = 160;
    input.measure = FakeMeasure;
    input.dip = [](int dip) { return dip; };
    const SummaryLayout layout = LayoutSummary(input);
    const std::string expected = "The baseline: " + Isolated(figures.baselineName) + ".";
    // Exactly two regions must carry this tooltip, so one missing or one too many fails.
    EXPECT_EQ(std::count_if(layout.regions.begin(), layout.regions.end(),
                            [&expected](const HitRegion& region) { return region.tooltip == expected; }),
              2);
}

TEST(SummaryLayout, WithoutDataOnlyTheCentredHint)
{
    SummaryLayoutInput input;
    // The figures pointer isn't set in this test, so the layout has to do without it when hasData
    // is false.
    input.hasData = false;
    input.width = 600;
    input.height = 160;
    input.measure = FakeMeasure;
    input.dip = [](int dip) { return dip; };
    const SummaryLayout l = LayoutSummary(input);
    ASSERT_EQ(l.ops.size(), 1u);
    const auto& hint = std::get<SummaryTextOp>(l.ops[0]);
    EXPECT_EQ(hint.text, "Open a profile with File > Open CSV, or capture one with Profile > Run profile.");
    EXPECT_EQ(hint.font, SummaryFont::Hint);
    EXPECT_EQ(hint.colour, SummaryColour::Palette(ThemePalette::mutedText));
    // The hint's 79 characters measure 553 pixels, which leaves 23.5 on each side; vertically it
    // starts at 73.
    EXPECT_DOUBLE_EQ(hint.x, (600.0 - 7.0 * static_cast<double>(hint.text.size())) * 0.5);
    EXPECT_DOUBLE_EQ(hint.y, (160.0 - 14.0) * 0.5);
    EXPECT_TRUE(l.regions.empty());
    // Without a value the caller is given no height to ask for, unlike a layout with data.
    EXPECT_FALSE(l.neededHeight.has_value());
}

TEST(SummaryLayout, FirstRegionContainingThePointWinsEdgesIncluded)
{
    const std::vector<HitRegion> regions{{0, 0, 10, 10, "a"}, {5, 5, 10, 10, "b"}};
    // Both regions contain (7, 7), and the earlier one in the list answers. Unlike
    // TreemapRect::Contains, the right and bottom edges count as inside, so (10, 10) still belongs
    // to "a".
    EXPECT_EQ(FindHitRegion(regions, 7, 7)->tooltip, "a");
    EXPECT_EQ(FindHitRegion(regions, 10, 10)->tooltip, "a");
    EXPECT_EQ(FindHitRegion(regions, 15, 15)->tooltip, "b");
    EXPECT_EQ(FindHitRegion(regions, 15.5, 15), nullptr);
    EXPECT_EQ(FindHitRegion(regions, -0.1, 0), nullptr);
}

// Every figure that isn't finite reads "N/A", the bar draws only what is
// known, and nothing drawn has a coordinate or size that isn't finite.
TEST(SummaryLayout, NonFiniteFiguresReadNotAvailable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    using Kind = SummarySegmentKind;
    // Each row breaks one input or several and names the segments that remain. If PACE alone is
    // unknown, the agent share is still drawn and the rest is unknown; if agent time is unknown,
    // the whole bar is.
    const struct {
        const char* what;
        double pace, agentTime, rowUpdates;
        const char* paceText;
        const char* updatesText;
        std::vector<Kind> segments;
    } cases[] = {
        {"NaN PACE", nan, 0.25, 2.0, "N/A", "2.0", {Kind::Agent, Kind::Unknown}},
        {"infinite PACE", inf, 0.25, 2.0, "N/A", "2.0", {Kind::Agent, Kind::Unknown}},
        {"NaN total", 1.0, nan, 2.0, "1.00x", "2.0", {Kind::Unknown}},
        {"minus infinite total", 1.0, -inf, 2.0, "1.00x", "2.0", {Kind::Unknown}},
        {"no profiled ticks: every figure NaN", -nan, -nan, nan, "N/A", "N/A", {Kind::Unknown}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileReport report = MakeReport(c.pace, c.agentTime);
        // MakeReport always puts in 2.0, so the row's own rate is replaced here to let a NaN reach
        // the sum.
        report.classifiers[0].updatesPerTick = c.rowUpdates;
        const Summary s = Lay(report, width);
        EXPECT_EQ(s.figures.paceText, c.paceText);
        EXPECT_EQ(s.figures.updatesPerTickText, c.updatesText);
        // Converting to std::string compares the characters; two const char pointers would compare
        // addresses.
        if (std::string(c.paceText) == "N/A") {
            EXPECT_EQ(s.figures.paceColour, ThemePalette::mutedText);
        }

        std::vector<Kind> kinds;
        for (const SummarySegment& segment : s.layout.segments) {
            kinds.push_back(segment.kind);
            // A comparison with NaN is false, so a plain test whether PACE covers agent time would
            // wrongly report that it doesn't. This sentence must not appear when either figure is
            // unknown.
            EXPECT_EQ(segment.tooltip.find(SummaryTexts::agentExceedsPaceSentence), std::string::npos);
        }
        EXPECT_EQ(kinds, c.segments);
        // The known part and the unknown rest fill the bar exactly.
        ASSERT_FALSE(s.layout.segments.empty());
        EXPECT_DOUBLE_EQ(s.layout.segments.front().x0, 16.0);
        EXPECT_DOUBLE_EQ(s.layout.segments.back().x1, 784.0);
        const SummarySegment& unknown = s.layout.segments.back();
        // A single segment means agent time itself is unknown, and its label wins even if PACE is
        // unknown as well.
        EXPECT_EQ(unknown.label, kinds.size() == 1 ? SummaryTexts::agentUnknownLabel : SummaryTexts::paceUnknownLabel);
        EXPECT_TRUE(unknown.labelShown);
        // An unknown PACE must not stretch the scale: the bar stays at 100 %, with the marker at
        // its right end.
        EXPECT_DOUBLE_EQ(s.layout.marker100X, 784.0);

        for (const SummaryDrawOp& op : s.layout.ops) {
            if (const auto* text = std::get_if<SummaryTextOp>(&op)) {
                EXPECT_TRUE(std::isfinite(text->x) && std::isfinite(text->y)) << text->text;
                // Searching for "nan" also catches "-nan", which some libraries print for a
                // negative NaN.
                EXPECT_EQ(text->text.find("nan"), std::string::npos) << text->text;
                EXPECT_EQ(text->text.find("inf"), std::string::npos) << text->text;
            } else if (const auto* rect = std::get_if<SummaryRectOp>(&op)) {
                // A rectangle with no width must be left out of the list instead of being drawn
                // empty.
                EXPECT_TRUE(std::isfinite(rect->x) && std::isfinite(rect->width) && rect->width > 0.0);
            }
        }
        for (const HitRegion& region : s.layout.regions) {
            EXPECT_TRUE(std::isfinite(region.x) && std::isfinite(region.width)) << region.tooltip;
            EXPECT_EQ(region.tooltip.find("nan"), std::string::npos) << region.tooltip;
        }
    }
}

}  // namespace

}  // namespace Orvanta
