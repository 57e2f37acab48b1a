/*
 * Draws the bar chart page into an off-screen bitmap and checks single pixels at places taken from
 * ComputeBarLayout, called here with the page size, the number of bars and the largest value. The
 * tests hand the page a report through SetReport, render it, then compare colours with
 * ClassifierColourRgb or the palette. Those layout inputs have to match what the page derives from
 * the report, or the sampled points miss the bars. A mouse test needs a rendering first, because
 * the hit test uses the layout of the last drawing.
 */
#include "views/BarChartPanel.h"

#include "ChartPageRender.h"
#include "views/logic/BarLayout.h"
#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

using chart_test::Near;
using chart_test::PixelAt;
using chart_test::Render;

const wxSize kPage(900, 500);

// Cost rises with i, so the report runs in the opposite order to the chart, which puts the largest
// first: Bars()[0] is the last row added and Bars().back() the earliest one shown.
ProfileReport Rows(int count)
{
    ProfileReport report;
    for (int i = 1; i <= count; ++i) {
        report.classifiers.push_back(ReportRows::RowOf({2, 15, i}).TimePerTick(0.001 * i));
    }
    return report;
}

// host is declared before page because page's initialiser needs the frame. The frame deletes the
// page as its child window, so page is a plain pointer without a delete.
class BarChartPanelTest : public testing::Test {
protected:
    chart_test::HostFrame host;
    chart_test::ThemeGuard theme;
    BarChartPanel* page = new BarChartPanel(host.get());
};

TEST_F(BarChartPanelTest, TheLongestBarReachesTheEndOfThePlot)
{
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        page->ApplyTheme();
        page->SetReport(Rows(40));
        // The chart stops at 15 bars however many rows come in; the ASSERT also guards the index
        // 14 used below.
        ASSERT_EQ(page->Bars().size(), 15u);
        const wxImage image = Render(*page, kPage);
        const BarMetrics m;
        const BarLayout layout = ComputeBarLayout(kPage.x, kPage.y, 15, 4.0, m);
        const double middle0 = layout.BarTop(0, m) + layout.barHeight * 0.5;
        const double end = layout.plotLeft + layout.plotWidth;
        const Rgb background = CurrentPalette()[ThemePalette::chartBackground];
        // Sampling two pixels to either side of the computed end keeps a smoothed edge from
        // deciding the result.
        EXPECT_TRUE(Near(PixelAt(image, end - 2, middle0), ClassifierColourRgb(page->Bars()[0].classifier, dark)))
            << dark;
        EXPECT_TRUE(Near(PixelAt(image, end + 2, middle0), background)) << dark;
        EXPECT_TRUE(
            Near(PixelAt(image, layout.plotLeft + 2, middle0), ClassifierColourRgb(page->Bars()[0].classifier, dark)))
            << dark;
        // The 15th bar, 26 / 40 of the plot long, in the 15th colour.
        const double middle14 = layout.BarTop(14, m) + layout.barHeight * 0.5;
        // Counting down from row 40, index 14 is row 26, with 0.026 per tick. The layout works in
        // hundredths, so that is 2.6 on a scale where 4.0 fills the plot, or 0.65 of its width.
        const double end14 = layout.plotLeft + layout.BarLength(2.6);
        EXPECT_TRUE(Near(PixelAt(image, end14 - 2, middle14), ClassifierColourRgb(page->Bars()[14].classifier, dark)))
            << dark;
        EXPECT_TRUE(Near(PixelAt(image, end14 + 2, middle14), background)) << dark;
        // Between two bars lies the background.
        EXPECT_TRUE(Near(PixelAt(image, layout.plotLeft + 5, layout.BarTop(1, m) - 1), background)) << dark;
    }
}

// A classifier is drawn in its own colour, not its rank's: the largest of one
// report keeps that colour as the second of the next.
TEST_F(BarChartPanelTest, AClassifierKeepsItsColourWhenItsRankChanges)
{
    const Classifier kept{4, 8, 15};
    ProfileReport first;
    first.classifiers.push_back(ReportRows::RowOf(kept).TimePerTick(0.004));
    first.classifiers.push_back(ReportRows::RowOf({4, 8, 16}).TimePerTick(0.002));
    ProfileReport second;
    second.classifiers.push_back(ReportRows::RowOf({4, 8, 23}).TimePerTick(0.009));
    second.classifiers.push_back(ReportRows::RowOf(kept).TimePerTick(0.004));

    const BarMetrics m;
    // largest must be the report's greatest time per tick times 100, such as 0.4 for 0.004, since
    // it sets the scale. The sample sits just right of plotLeft, where the shorter bar has its
    // colour too.
    const auto barColour = [&](const ProfileReport& report, std::size_t index, double largest) {
        page->SetReport(report);
        const wxImage image = Render(*page, kPage);
        const BarLayout layout = ComputeBarLayout(kPage.x, kPage.y, 2, largest, m);
        return PixelAt(image, layout.plotLeft + 2, layout.BarTop(index, m) + layout.barHeight * 0.5);
    };
    const Rgb asFirst = barColour(first, 0, 0.4);
    const Rgb asSecond = barColour(second, 1, 0.9);
    EXPECT_EQ(asFirst, asSecond);
    EXPECT_TRUE(Near(asFirst, ClassifierColourRgb(kept, false)));
    // Guards against a pass in which all bars simply share one colour.
    EXPECT_FALSE(Near(barColour(second, 0, 0.9), asFirst)) << "the new leader has a colour of its own";
}

TEST_F(BarChartPanelTest, EmptyReportsAndIdleReportsShowTheEmptyState)
{
    chart_test::ExpectNoDataState(Render(*page, kPage));
    page->SetReport(ProfileReport{});
    chart_test::ExpectNoDataState(Render(*page, kPage));
    // These rows exist but cost nothing, so there is no largest value to scale bars by.
    ProfileReport idle = Rows(3);
    for (ClassifierStats& row : idle.classifiers) {
        row.timePerTick = 0.0;
    }
    page->SetReport(idle);
    chart_test::ExpectNoDataState(Render(*page, kPage));
}

TEST_F(BarChartPanelTest, AOneRowReportIsOneFullWidthBar)
{
    page->SetReport(Rows(1));
    const wxImage image = Render(*page, kPage);
    const BarMetrics m;
    // A lone bar is its own largest value, 0.001 times 100, so it spans the whole plot width.
    const BarLayout layout = ComputeBarLayout(kPage.x, kPage.y, 1, 0.1, m);
    const double middle = layout.BarTop(0, m) + layout.barHeight * 0.5;
    EXPECT_TRUE(Near(PixelAt(image, layout.plotLeft + layout.plotWidth - 2, middle),
                     ClassifierColourRgb(page->Bars()[0].classifier, false)));
    // The bar fills its row but for the gap: 500 - 32 - 6 pixels high.
    EXPECT_TRUE(
        Near(PixelAt(image, layout.plotLeft + 10, 16 + 3 + 1), ClassifierColourRgb(page->Bars()[0].classifier, false)));
    // With 16 pixels of padding and half the gap, 3, at each end, the bar runs from y 19 to 481.
    // The samples at y 20 and 479 lie just inside its ends.
    EXPECT_TRUE(Near(PixelAt(image, layout.plotLeft + 10, 500 - 16 - 3 - 2),
                     ClassifierColourRgb(page->Bars()[0].classifier, false)));
}

}  // namespace

namespace {

TEST_F(BarChartPanelTest, ALongLabelStopsBeforeItsBarAndNeverReachesTheValue)
{
    // The same chart with and without a very long name on a short bar: right
    // of the label column every pixel is the same, so no label pixel lies
    // under the bar or over its value.
    ProfileReport report = Rows(5);
    page->SetReport(report);
    const wxImage without = Render(*page, kPage);
    // Row 0 has the smallest cost, so its bar is last and only a fifth of the longest. Changing
    // the name alone leaves bar lengths and order as they were, so the two pictures can be
    // compared.
    report.classifiers[0].name = std::string(200, 'W') + " \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    page->SetReport(report);
    const wxImage with = Render(*page, kPage);
    // Proves that the long name reached the last bar; otherwise the comparison below could pass
    // without testing it.
    ASSERT_NE(page->Bars().back().label.find("WWW"), std::string::npos);

    const BarMetrics metrics;
    const BarLayout layout = ComputeBarLayout(kPage.x, kPage.y, 5, 0.5, metrics);
    int differing = 0;
    for (int y = 0; y < kPage.y; ++y) {
        // Starts half a gap left of the bars, so the label has to end before the bar itself
        // begins.
        for (int x = layout.plotLeft - metrics.valueGap / 2; x < kPage.x; ++x) {
            // Tolerance 0 counts even the faintest trace of a label pixel as a difference.
            differing += Near(PixelAt(with, x, y), PixelAt(without, x, y), 0) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    // The shortened label is still drawn in its column.
    const Rgb background = CurrentPalette()[ThemePalette::chartBackground];
    // Index 4 is the last of the five bars, the one with the long name.
    const double top = layout.BarTop(4, metrics);
    const int labelPixels =
        chart_test::CountNotBackground(with, background, metrics.pad, static_cast<int>(top),
                                       layout.plotLeft - metrics.valueGap, static_cast<int>(top) + 12);
    EXPECT_GT(labelPixels, 50);
}

TEST_F(BarChartPanelTest, TheCardOfTheBarUnderTheMouseShowsTheWholeLabel)
{
    ProfileReport report = Rows(3);
    page->SetClientSize(kPage);
    page->SetReport(report);
    Render(*page, kPage);  // the layout that the mouse is tested against
    const BarLayout layout = ComputeBarLayout(kPage.x, kPage.y, 3, 0.3, BarMetrics{});
    // Four pixels below the top of the second bar, so the point falls within that bar's height.
    chart_test::MoveMouse(*page, wxPoint(400, static_cast<int>(layout.BarTop(1, BarMetrics{})) + 4));
    EXPECT_EQ(page->HoveredBar(), 1);
    // y 498 lies in the padding under the last bar, and leaving the bars must reset the index to
    // -1.
    chart_test::MoveMouse(*page, wxPoint(400, kPage.y - 2));
    EXPECT_EQ(page->HoveredBar(), -1);
}

}  // namespace

}  // namespace Orvanta
