#include "views/ScatterPanel.h"

#include "ChartPageRender.h"
#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "views/logic/ScatterAxes.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

using chart_test::Blend;
using chart_test::Near;
using chart_test::PixelAt;
using chart_test::Render;

const wxSize kPage(800, 500);

ClassifierStats Row(std::int32_t species, double updatesPerTick, double timePerUpdate)
{
    return ReportRows::RowOf({2, 15, species})
        .UpdatesPerTick(updatesPerTick)
        .TimePerUpdate(timePerUpdate)
        .TimePerTick(updatesPerTick * timePerUpdate)
        .TotalUpdates(1000);
}

class ScatterPanelTest : public testing::Test {
protected:
    chart_test::HostFrame host;
    chart_test::ThemeGuard theme;
    ScatterPanel* page = new ScatterPanel(host.get());
};

TEST_F(ScatterPanelTest, BubbleCentresShowTheirChartColourThroughTheFill)
{
    ProfileReport report;
    report.classifiers.push_back(Row(1, 0.3, 0.00015));  // smaller, second
    report.classifiers.push_back(Row(2, 30.0, 0.0015));  // largest, first
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        page->ApplyTheme();
        page->SetReport(report);
        ASSERT_EQ(page->Points().size(), 2u);
        const wxImage image = Render(*page, kPage);

        const ScatterAxes axes = ComputeScatterAxes(page->Points());
        const ScatterMapping map(axes, page->PlotBox());
        const Rgb background = CurrentPalette()[ThemePalette::chartBackground];
        const Rgb first = Blend(ClassifierColourRgb(page->Points()[0].classifier, dark), background, 180);
        const Rgb second = Blend(ClassifierColourRgb(page->Points()[1].classifier, dark), background, 180);
        EXPECT_TRUE(Near(PixelAt(image, map.X(30.0), map.Y(0.0015)), first, 4)) << dark;
        EXPECT_TRUE(Near(PixelAt(image, map.X(0.3), map.Y(0.00015)), second, 4)) << dark;
        // The largest bubble has a radius of 24: inside at 20, outside at 28.
        EXPECT_TRUE(Near(PixelAt(image, map.X(30.0) + 20, map.Y(0.0015)), first, 4)) << dark;
        EXPECT_TRUE(Near(PixelAt(image, map.X(30.0) + 28, map.Y(0.0015) - 12), background, 4)) << dark;
        // The smallest bubble, a hundredth of the time, has a radius of 4 + 20 x 0.1 = 6.
        EXPECT_TRUE(Near(PixelAt(image, map.X(0.3), map.Y(0.00015) + 4), second, 4)) << dark;
        EXPECT_TRUE(Near(PixelAt(image, map.X(0.3), map.Y(0.00015) + 9), background, 4)) << dark;
    }
}

TEST_F(ScatterPanelTest, EmptyStateWithoutRowsOrWithoutUpdates)
{
    chart_test::ExpectNoDataState(Render(*page, kPage));
    page->SetReport(ProfileReport{});
    chart_test::ExpectNoDataState(Render(*page, kPage));
    ProfileReport idle;
    idle.classifiers.push_back(Row(1, 0.0, 0.001));
    idle.classifiers.push_back(Row(2, 3.0, 0.0));
    page->SetReport(idle);
    chart_test::ExpectNoDataState(Render(*page, kPage));
}

TEST_F(ScatterPanelTest, AxesGridAndTitlesAreDrawn)
{
    ProfileReport report;
    report.classifiers.push_back(Row(1, 2.0, 0.002));
    page->SetReport(report);
    const wxImage image = Render(*page, kPage);
    const Rgb background = CurrentPalette()[ThemePalette::chartBackground];
    // The y title runs up the left margin, the x title along the bottom.
    EXPECT_GT(chart_test::CountNotBackground(image, background, 8, 100, 26, 400), 50);
    EXPECT_GT(chart_test::CountNotBackground(image, background, 300, 480, 520, 500), 50);
    // The y grid labels stand between the title and the plot, clear of both.
    const ScatterPlotBox& box = page->PlotBox();
    EXPECT_GE(box.left, 56);
    const ScatterAxes axes = ComputeScatterAxes(page->Points());
    const ScatterMapping map(axes, box);
    const int labelTop = static_cast<int>(map.Y(axes.y.lo)) - 6;
    EXPECT_GT(
        chart_test::CountNotBackground(image, background, 30, labelTop, static_cast<int>(box.left) - 2, labelTop + 12),
        5);
}

}  // namespace

namespace {

TEST_F(ScatterPanelTest, LabelsLieOverTheBubblesAndEveryBubbleHasACard)
{
    // A small bubble drawn after a large one that covers its label's place:
    // the label still shows over the large bubble's colour.
    ProfileReport report;
    report.classifiers.push_back(Row(1, 10.0, 0.001));
    report.classifiers.push_back(Row(2, 9.0, 0.00003));
    report.classifiers.push_back(Row(3, 6.0, 0.0009));
    page->SetReport(report);
    page->SetClientSize(kPage);
    const wxImage image = Render(*page, kPage);
    const ScatterPicture& picture = page->Picture();
    ASSERT_EQ(picture.bubbles.size(), 3u);
    ASSERT_FALSE(picture.labels.empty());
    for (const ScatterText& label : picture.labels) {
        int textPixels = 0;
        for (int y = static_cast<int>(label.y); y < static_cast<int>(label.y + label.height); ++y) {
            for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); ++x) {
                textPixels += Near(PixelAt(image, x, y), CurrentPalette()[ThemePalette::text], 60) ? 1 : 0;
            }
        }
        EXPECT_GT(textPixels, 5) << label.text;
    }

    const ScatterBubble& small = picture.bubbles[1];
    chart_test::MoveMouse(*page, wxPoint(static_cast<int>(small.cx), static_cast<int>(small.cy)));
    EXPECT_EQ(page->HoveredPoint(), 1);
    chart_test::MoveMouse(*page, wxPoint(2, 2));
    EXPECT_EQ(page->HoveredPoint(), -1);
}

}  // namespace

}  // namespace Orvanta
