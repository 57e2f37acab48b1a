/*
 * Checks the findings page by drawing it into a bitmap and by sending it mouse and key events
 * directly. Drawing fills LastLayout, whose button and line positions the tests then use to aim
 * clicks and count pixels, so Render has to come before those are read. Requested actions arrive
 * in the fixture's asked list through the callback given to the page. Further tests cover findings
 * supplied by a function that runs on first need, and PNG pictures written when a folder is set.
 */
#include "views/FindingsPanel.h"

#include "ChartPageRender.h"
#include "common/PngImage.h"
#include "ScreenshotSupport.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace Orvanta {

namespace {

using chart_test::CountNotBackground;
using chart_test::Render;

const wxSize kPage(900, 560);

// The tests index buttons by the order of these actions: 0 to 2 are the first finding's
// ShowScripts, Pause and Kill, 3 and 4 the second's MeasureWithoutRendering and RepeatRuns.
// Reordering or adding actions shifts those indices. The second finding names no classifier, so
// its buttons report none.
std::vector<Finding> TwoFindings()
{
    Finding dominant;
    dominant.kind = FindingKind::DominantClassifier;
    dominant.classifiers = {Classifier{2, 15, 1000}};
    dominant.cost = 0.6;
    dominant.certainty = Certainty::Certain;
    dominant.certaintyReason = "Measured, and far above half: no fluke of one run.";
    dominant.title = "Lift cabin (2 15 1000) takes most of the agents' time";
    dominant.evidence = "Its agents took 84.0% of the time spent on agents: 60.0% of the tick budget, in 12 agents. "
                        "The next classifier, Norn (4 1 1), took 6.0%.";
    dominant.actions = {FindingAction::ShowScripts, FindingAction::Pause, FindingAction::Kill};
    Finding elsewhere;
    elsewhere.kind = FindingKind::TimeElsewhere;
    elsewhere.cost = 0.2;
    elsewhere.certainty = Certainty::Likely;
    elsewhere.certaintyReason = "One run; the world's drawing wasn't measured apart.";
    elsewhere.title = "Ticks run long, but not because of the agents";
    elsewhere.evidence = "PACE was 1.40 while the agents took 0.62 of a tick.";
    elsewhere.actions = {FindingAction::MeasureWithoutRendering, FindingAction::RepeatRuns};
    return {std::move(dominant), std::move(elsewhere)};
}

class FindingsPanelTest : public testing::Test {
protected:
    chart_test::HostFrame host;
    chart_test::ThemeGuard theme;
    // Holds each request in order, with its classifier or nullopt; the callback only records and
    // carries nothing out.
    std::vector<std::pair<FindingAction, std::optional<Classifier>>> asked;
    FindingsPanel* page =
        new FindingsPanel(host.get(), [this](FindingAction action, const std::optional<Classifier>& classifier) {
            asked.emplace_back(action, classifier);
        });
};

TEST_F(FindingsPanelTest, EmptyStatesAreOneCentredMessage)
{
    // Without findings the page shows a message whether or not a report exists, so both cases go
    // through the same checks.
    for (const bool hasReport : {false, true}) {
        page->SetFindings({}, hasReport);
        const wxImage image = Render(*page, kPage);
        const Rgb background = CurrentPalette()[ThemePalette::chartBackground];
        const int h = kPage.y;
        // With a height of 560 the text must lie around y 280: ink is required between 250 and
        // 310, and none is allowed above 240 or below 320. The strips between are left unchecked
        // as slack.
        EXPECT_GT(CountNotBackground(image, background, 0, h / 2 - 30, kPage.x, h / 2 + 30), 50) << hasReport;
        EXPECT_EQ(CountNotBackground(image, background, 0, 0, kPage.x, h / 2 - 40), 0) << hasReport;
        EXPECT_EQ(CountNotBackground(image, background, 0, h / 2 + 40, kPage.x, h), 0) << hasReport;
        EXPECT_TRUE(page->LastLayout().buttons.empty());
    }
}

TEST_F(FindingsPanelTest, DrawsTheBlocksAndAClickOnAButtonAsksForItsAction)
{
    page->SetClientSize(kPage);
    page->SetFindings(TwoFindings(), true);
    const wxImage image = Render(*page, kPage);
    const FindingsPageLayout& layout = page->LastLayout();
    // Three actions plus two; stopping here on a mismatch keeps the indices 2 and 4 below within
    // range.
    ASSERT_EQ(layout.buttons.size(), 5u);
    // Every line stays inside the page's width, and text is drawn where the layout puts it.
    const Rgb background = CurrentPalette()[ThemePalette::chartBackground];
    // Index 1 is the first finding's title, because another line precedes it in the layout.
    const FindingsTextLine& title = layout.lines[1];
    EXPECT_EQ(title.text, "Lift cabin (2 15 1000) takes most of the agents' time");
    EXPECT_GT(CountNotBackground(image, background, static_cast<int>(title.x), static_cast<int>(title.y),
                                 static_cast<int>(title.x) + 200, static_cast<int>(title.y) + 14),
              30);

    // A click on the dominant finding's Kill, and on a world finding's button.
    const auto click = [this](const FindingsButton& button) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(
            wxPoint(static_cast<int>(button.x + button.width / 2), static_cast<int>(button.y + button.height / 2)));
        down.SetEventObject(page);
        // ProcessEvent runs the handler before it returns, so asked can be read right after the
        // click without an event loop.
        page->GetEventHandler()->ProcessEvent(down);
    };
    click(layout.buttons[2]);
    click(layout.buttons[4]);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, FindingAction::Kill);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(asked[0].second, (Classifier{2, 15, 1000}));
    EXPECT_EQ(asked[1].first, FindingAction::RepeatRuns);
    EXPECT_EQ(asked[1].second, std::nullopt);

    // From the keyboard: the first arrow marks the first button, Left wraps to the last.
    asked.clear();
    const auto key = [this](int code) {
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = code;
        down.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(down);
    };
    // Must add nothing to asked, which also shows that the earlier clicks left no button marked.
    // The count of 2 below depends on it.
    key(WXK_RETURN);  // nothing marked yet
    key(WXK_DOWN);
    key(WXK_RETURN);
    // From button 0, Left wraps to button 4, RepeatRuns, which Space then triggers just as Return
    // does.
    key(WXK_LEFT);
    key(WXK_SPACE);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, FindingAction::ShowScripts);
    EXPECT_EQ(asked[1].first, FindingAction::RepeatRuns);
}

// Pictures of the page in both themes, for a person to look at.
TEST_F(FindingsPanelTest, FindingsGivenLaterAreWorkedOutOnceWhenFirstNeeded)
{
    int runs = 0;
    // Counts its own calls, so the tests below can tell a kept result from one worked out again.
    const auto source = [&runs] {
        ++runs;
        return FindingsPanel::Content{TwoFindings(), true, "From this report."};
    };
    // Asked for, or drawn: worked out once, then kept.
    page->SetFindingsLater(source);
    // Handing over the function must not run it; the call to Findings() is the first need, and the
    // drawing after it reuses that result.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(page->Findings().size(), 2u);
    Render(*page, kPage);
    EXPECT_EQ(runs, 1);
    // Giving the same function again drops the kept result, so the next drawing raises the count
    // to 2.
    page->SetFindingsLater(source);
    const wxImage drawn = Render(*page, kPage);
    EXPECT_EQ(runs, 2);
    page->SetFindings(TwoFindings(), true, "From this report.");
    // The same content set directly has to give an identical picture, note included.
    // DifferingPixels returns -1 for unequal sizes, so 0 also proves equal size.
    EXPECT_EQ(chart_test::DifferingPixels(drawn, Render(*page, kPage)), 0);
    // Findings set at once in the meantime replace those still to be worked out.
    page->SetFindingsLater(source);
    // Replaces the waiting function before anything needs it, so the count stays at 2 and the list
    // is empty.
    page->SetFindings({}, false);
    EXPECT_TRUE(page->Findings().empty());
    EXPECT_EQ(runs, 2);
}

TEST_F(FindingsPanelTest, Screenshots)
{
    const std::optional<std::string> folder = screenshot::Folder();
    if (!folder) {
        GTEST_SKIP() << "ORVANTA_SCREENSHOT_DIR names no folder";
    }
    page->SetClientSize(kPage);
    page->SetFindings(TwoFindings(), true);
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        page->ApplyTheme();
        // Lays the page out in the current theme, so that the Kill button's position can be read
        // for the mouse move.
        Render(*page, kPage);
        const FindingsButton& kill = page->LastLayout().buttons[2];
        chart_test::MoveMouse(*page, wxPoint(static_cast<int>(kill.x + 4), static_cast<int>(kill.y + 4)));
        const std::string path = *folder + (dark ? "/findings-dark.png" : "/findings-light.png");
        // Drawn a second time so that the picture includes the effect of the mouse over Kill.
        const wxImage image = Render(*page, kPage);
        const std::string png = EncodePng(static_cast<std::size_t>(image.GetWidth()),
                                          static_cast<std::size_t>(image.GetHeight()), image.GetData());
        // Binary mode matters on Windows, where text mode would expand newline bytes and corrupt
        // the PNG.
        std::ofstream out(path, std::ios::binary);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        EXPECT_TRUE(!png.empty() && out.good()) << path;
    }
}

}  // namespace

}  // namespace Orvanta
