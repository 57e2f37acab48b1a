/*
 * Checks a page that plots a history of profile runs by rendering it to an image and reading
 * pixels back. Runs builds a history with predictable times and costs, and the fixture supplies
 * the host window, the page and a list of the run ids the page reports as chosen. The tests
 * compute the layout for the same page size themselves and use it to find where a line, a swatch
 * or a run must lie. After a theme change the page gets ApplyTheme and SetHistory before it is
 * rendered. Pointer input is simulated, and the last test writes pictures to a folder if one is
 * named.
 */
#include "views/HistoryPanel.h"

#include "ChartPageRender.h"
#include "common/PngImage.h"
#include "ScreenshotSupport.h"
#include "views/ChartStyle.h"
#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <chrono>
#include <fstream>
#include <string>

namespace Orvanta {

namespace {

using chart_test::Near;
using chart_test::PixelAt;
using chart_test::Render;

const wxSize kPage(1000, 560);
const CaptureTime start{std::chrono::milliseconds(1'700'000'000'000)};

ClassifierStats Row(Classifier classifier, std::string name, double timePerTick)
{
    return ReportRows::RowOf(classifier).Name(std::move(name)).TimePerTick(timePerTick);
}

// Runs a minute apart whose costliest classifier holds level at 0.02 while a
// second one grows.
ReportHistory Runs(int count)
{
    // Run i comes i minutes after start, and Norn costs 0.001 * (i + 1). With 8 runs it ends at
    // 0.008, below the level line at 0.02; with the 24 runs of the screenshots it crosses that
    // line and reaches 0.021 at run 20.
    ReportHistory history;
    for (int i = 0; i < count; ++i) {
        ProfileReport report;
        report.capturedAt = start + std::chrono::minutes(i);
        report.averagePace = 0.9 + 0.05 * i;
        report.classifiers = {Row({2, 15, 1000}, "Lift cabin", 0.02), Row({4, 1, 1}, "Norn", 0.001 * (i + 1)),
                              Row({2, 3, 4}, "Seed pod | \"big\"", 0.004)};
        history.Add(std::move(report));
    }
    return history;
}

class HistoryPanelTest : public testing::Test {
protected:
    chart_test::HostFrame host;
    chart_test::ThemeGuard theme;
    std::vector<std::uint64_t> chosen;
    // The host is the parent window and so owns the page, which is why nothing here deletes it.
    // Members are initialised in declaration order, so host has to stay above page.
    HistoryPanel* page = new HistoryPanel(host.get(), [this](std::uint64_t id) { chosen.push_back(id); });
};

TEST_F(HistoryPanelTest, WithoutRunsShowsTheHintAlone)
{
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        page->ApplyTheme();
        page->SetHistory(ReportHistory());
        const wxImage image = Render(*page, kPage);
        const Rgb background = CurrentPalette()[ThemePalette::chartBackground];
        const int w = kPage.x;
        const int h = kPage.y;
        // On this page the box is 120 x 24 pixels about the centre: 440 to 560 across, 268 to 292
        // down. The two checks after it leave only the rows from 260 to 300 for the hint.
        EXPECT_GT(chart_test::CountNotBackground(image, background, w / 2 - 60, h / 2 - 12, w / 2 + 60, h / 2 + 12), 20)
            << "no hint in the middle";
        EXPECT_EQ(chart_test::CountNotBackground(image, background, 0, 0, w, h / 2 - 20), 0) << "drawing above";
        EXPECT_EQ(chart_test::CountNotBackground(image, background, 0, h / 2 + 20, w, h), 0) << "drawing below";
    }
}

TEST_F(HistoryPanelTest, LinesCarryTheirClassifiersColoursAndTheShownRunIsMarked)
{
    const ReportHistory history = Runs(8);
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        page->ApplyTheme();
        page->SetHistory(history);
        const wxImage image = Render(*page, kPage);
        const HistoryLayout layout =
            ComputeHistoryLayout(kPage.x, kPage.y, page->Chart(), HistoryMetrics{}.Scaled([](int v) { return v; }));
        ASSERT_EQ(page->Chart().lines.size(), 3u);

        // The level line of the costliest classifier, halfway between two runs.
        // Its colour is the classifier's on every page, whatever its rank.
        const Rgb lift = ClassifierColourRgb({2, 15, 1000}, dark);
        // XOf takes seconds since the first run. The runs are 60 seconds apart, so 120 and 180 are
        // runs 2 and 3.
        const double x = (layout.XOf(120) + layout.XOf(180)) / 2;
        EXPECT_TRUE(Near(PixelAt(image, x, layout.TimeY(0.02)), lift, 40)) << dark;
        // The plot's background above it.
        EXPECT_TRUE(Near(PixelAt(image, x, layout.TimeY(0.02) - 8), CurrentPalette()[ThemePalette::chartBackground]))
            << dark;
        // The legend's swatch of line 0 (after the PACE entry).
        EXPECT_TRUE(Near(PixelAt(image, layout.legend.x + 5, layout.legend.y + 20 + 10), lift)) << dark;
        // The newest run is on display: the accent line at the right end of the PACE plot.
        const double shownX = layout.XOf(420);
        // Run 7, the last of the eight, lies at 7 * 60 = 420 seconds.
        EXPECT_TRUE(Near(PixelAt(image, shownX, layout.pacePlot.y + 3), CurrentPalette()[ThemePalette::accent], 40))
            << dark;
    }
}

TEST_F(HistoryPanelTest, HoverShowsTheRunsValuesAndAClickChoosesIt)
{
    // The pointer is moved before anything is rendered, and the layout below is computed for
    // kPage, so the window itself has to take that size first.
    page->SetClientSize(kPage);
    const ReportHistory history = Runs(5);
    page->SetHistory(history);
    const HistoryLayout layout = ComputeHistoryLayout(
        kPage.x, kPage.y, page->Chart(), HistoryMetrics{}.Scaled([this](int v) { return DipScale(v, page); }));
    const wxPoint over(static_cast<int>(layout.XOf(60)) + 2, static_cast<int>(layout.timePlot.y + 10));
    chart_test::MoveMouse(*page, over);
    // The pointer is 2 pixels right of the run at 60 seconds, which has index 1. The card and the
    // click below depend on this hover, so the test stops here without it.
    ASSERT_EQ(page->HoveredRun(), 1u);

    const wxImage plain = Render(*page, kPage);
    const Rgb background = CurrentPalette()[ThemePalette::chartBackground];
    // The card beside the guide line.
    EXPECT_GT(chart_test::CountNotBackground(plain, background, over.x + 14, static_cast<int>(layout.pacePlot.y),
                                             over.x + 120, static_cast<int>(layout.pacePlot.y) + 60),
              500);

    // ProcessEvent runs the handlers before it returns, so the result can be read on the next
    // line. The press alone chooses the run; no release is sent.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(over);
    page->GetEventHandler()->ProcessEvent(click);
    // The callback receives the run's id, not its index. Comparing the whole list also shows that
    // it was called exactly once.
    EXPECT_EQ(chosen, (std::vector<std::uint64_t>{history.Id(1)}));

    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    page->GetEventHandler()->ProcessEvent(leave);
    EXPECT_FALSE(page->HoveredRun().has_value());

    // A click outside the plots chooses nothing.
    click.SetPosition(wxPoint(3, 3));
    page->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(chosen.size(), 1u);
}

// Pictures of the page in both themes, with the card shown, for a person to look at.
TEST_F(HistoryPanelTest, Screenshots)
{
    const std::optional<std::string> folder = screenshot::Folder();
    if (!folder) {
        GTEST_SKIP() << "ORVANTA_SCREENSHOT_DIR names no folder";
    }
    page->SetClientSize(kPage);
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        page->ApplyTheme();
        page->SetHistory(Runs(24));
        const HistoryLayout layout = ComputeHistoryLayout(kPage.x, kPage.y, page->Chart(), HistoryMetrics{});
        // 600 seconds is run 10 of the 24.
        chart_test::MoveMouse(*page, wxPoint(static_cast<int>(layout.XOf(600)), static_cast<int>(layout.timePlot.y)));
        const std::string path = *folder + (dark ? "/history-dark.png" : "/history-light.png");
        const wxImage image = Render(*page, kPage);
        const std::string png = EncodePng(static_cast<std::size_t>(image.GetWidth()),
                                          static_cast<std::size_t>(image.GetHeight()), image.GetData());
        std::ofstream out(path, std::ios::binary);
        // If the file could not be opened, this write does nothing and the stream stays in its
        // failed state, so the check below also reports a folder that does not exist.
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        EXPECT_TRUE(!png.empty() && out.good()) << path;
    }
}

}  // namespace

}  // namespace Orvanta
