/*
 * Checks how findings become positioned text lines and buttons, how a point is matched to a
 * button, and which runs count as repeats of a shown report. The layout tests build findings with
 * MakeFinding and pass Measure, whose fixed character width lets the wraps be worked out by hand.
 * They then read the lines and buttons of the returned layout, where a button refers to its
 * finding by index. The last test needs no layout and compares reports by address.
 */
#include "views/logic/FindingsLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

// Every character 10 pixels wide, in every font.
double Measure(FindingsFont, const std::string& text)
{
    // Counts bytes, so a width is right for ASCII text alone, which is what these tests lay out.
    return 10.0 * static_cast<double>(text.size());
}

Finding MakeFinding(std::string title, std::vector<FindingAction> actions)
{
    Finding finding;
    finding.classifiers = {Classifier{2, 15, 1000}};
    finding.certainty = Certainty::Certain;
    finding.certaintyReason = "Measured.";
    finding.title = std::move(title);
    // 19 characters, so 190 pixels: one line on the 1000-pixel pages, which keeps the line indices
    // below predictable.
    finding.evidence = "aaaa bbbb cccc dddd";
    finding.actions = std::move(actions);
    return finding;
}

TEST(FindingsLayout, WrapsWordsToTheWidth)
{
    struct Case {
        const char* text;
        double width;
        // "one two" measures exactly 70 and still fits a width of 70, so the limit is inclusive.
        // Repeated blanks and line breaks count as one gap, and blank text gives no lines at all,
        // not one empty line.
        std::vector<std::string> lines;
    } cases[] = {
        {"", 100, {}},
        {"   ", 100, {}},
        {"one two three", 1000, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one  two\nthree", 70, {"one two", "three"}},
        // A word wider than the line keeps a line of its own.
        {"a enormousword b", 50, {"a", "enormousword", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrapFindingsText(c.text, FindingsFont::Body, c.width, Measure), c.lines) << c.text;
    }
}

TEST(FindingsLayout, BlocksKeepTheirOrderAndSayHowSure)
{
    const std::vector<Finding> findings = {MakeFinding("First", {FindingAction::Kill}), MakeFinding("Second", {})};
    const FindingsPageLayout layout = LayOutFindings(findings, 1000, FindingsMetrics{}, Measure);

    std::vector<std::string> texts;
    // Starts above the page so that the first line passes. Equal heights are accepted, which lets
    // a block's number and title stand side by side.
    double lastY = -1.0;
    for (const FindingsTextLine& line : layout.lines) {
        texts.push_back(line.text);
        EXPECT_GE(line.y, lastY) << line.text;  // top to bottom
        lastY = line.y;
    }
    // Four lines a block: number, title, evidence, certainty. The indices 3 and 4 used below are
    // therefore the first block's certainty and the second block's number.
    const std::vector<std::string> expected = {"1.", "First",  "aaaa bbbb cccc dddd", "How sure: certain. Measured.",
                                               "2.", "Second", "aaaa bbbb cccc dddd", "How sure: certain. Measured."};
    EXPECT_EQ(texts, expected);
    ASSERT_EQ(layout.buttons.size(), 1u);
    EXPECT_EQ(layout.buttons[0].finding, 0u);
    EXPECT_EQ(layout.buttons[0].action, FindingAction::Kill);
    // The button lies between the first block's certainty and the second block.
    EXPECT_GT(layout.buttons[0].y, layout.lines[3].y);
    EXPECT_LT(layout.buttons[0].y + layout.buttons[0].height, layout.lines[4].y);
    EXPECT_GT(layout.height, layout.lines.back().y);
}

TEST(FindingsLayout, ButtonsWrapInsideTheWidthAndAreFoundByPoint)
{
    const std::vector<Finding> findings = {MakeFinding(
        "T", {FindingAction::ShowScripts, FindingAction::Pause, FindingAction::Kill, FindingAction::SlowTimer})};
    // Narrow enough that the four buttons must not fit in one row. The wrapped flag makes sure of
    // that, since the test would prove little if they did.
    const double width = 400;
    const FindingsMetrics metrics;
    const FindingsPageLayout layout = LayOutFindings(findings, width, metrics, Measure);
    ASSERT_EQ(layout.buttons.size(), 4u);
    bool wrapped = false;
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        const FindingsButton& button = layout.buttons[i];
        EXPECT_LE(button.x + button.width, width - metrics.margin) << button.label;
        if (i > 0 && button.y > layout.buttons[i - 1].y) {
            wrapped = true;
        }
        // One pixel inside two opposite corners, so the result does not hang on whether an edge
        // belongs to the button.
        EXPECT_EQ(FindingsButtonAt(layout, button.x + 1, button.y + 1), i);
        EXPECT_EQ(FindingsButtonAt(layout, button.x + button.width - 1, button.y + button.height - 1), i);
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(FindingsButtonAt(layout, 0, 0), std::nullopt);
    const FindingsButton& first = layout.buttons[0];
    // The middle of the gap after the first button belongs to no button.
    EXPECT_EQ(FindingsButtonAt(layout, first.x + first.width + metrics.buttonGap / 2, first.y + 1), std::nullopt);
}

TEST(FindingsLayout, BasisSaysWhichRunsAndWhichBaseline)
{
    // With a single run the world's name is left out even though it is given. A baseline without a
    // name is still mentioned, as the third case shows.
    EXPECT_EQ(FindingsBasisText(1, "Meadow", false, ""), "Based on this report alone.");
    EXPECT_EQ(
        FindingsBasisText(4, "Meadow", true, "before.csv"),
        "Based on 4 runs of Meadow in History (their medians and spread). Compared with the baseline before.csv.");
    EXPECT_EQ(FindingsBasisText(1, "", true, ""), "Based on this report alone. Compared with the baseline.");

    // Above the first block, and the blocks below it.
    const FindingsPageLayout layout =
        LayOutFindings({MakeFinding("First", {})}, 1000, FindingsMetrics{}, Measure, "Based on this report alone.");
    ASSERT_GE(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].text, "Based on this report alone.");
    EXPECT_TRUE(layout.lines[0].muted);
    EXPECT_EQ(layout.lines[1].text, "1.");
    EXPECT_GT(layout.lines[1].y, layout.lines[0].y);
}

TEST(FindingsLayout, RepeatedRunsAreTheHistorysRunsOfTheShownWorld)
{
    ReportHistory history;
    // Each call makes a report object of its own, so a1 and a2 share a world but have different
    // addresses.
    const auto run = [](const char* world) {
        ProfileReport report;
        report.source = world;
        return std::make_shared<const ProfileReport>(report);
    };
    const auto a1 = run("Meadow");
    const auto b = run("Desert");
    const auto a2 = run("Meadow");
    history.Add(a1);
    history.Add(b);
    history.Add(a2);

    // Both queries expect the same list in the order of adding, whichever of the two runs is
    // shown. The run of the other world, added in between, is skipped.
    const std::vector<const ProfileReport*> meadow = {a1.get(), a2.get()};
    EXPECT_EQ(RepeatedRunsOf(history, *a2), meadow);
    EXPECT_EQ(RepeatedRunsOf(history, *a1), meadow);
    // A report of the same world that isn't one of the history's (a file) stands alone.
    const ProfileReport file = *a1;
    EXPECT_EQ(RepeatedRunsOf(history, file), std::vector<const ProfileReport*>{&file});
}

}  // namespace

}  // namespace Orvanta
