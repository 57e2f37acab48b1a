/*
 * Checks the pie page by rendering it and comparing pixels with the colours expected at computed
 * points. Row and Rows make reports of known proportions, kPie holds the geometry for kPage, and
 * PointAt turns an angle and a fraction of the radius into a pixel. Hover tests render first, then
 * move the pointer, because the page tests the pointer against the geometry it last painted. The
 * outline, the highlight and the card are then looked for in a second image, rendered after the
 * move.
 */
#include "views/PieChartPanel.h"

#include "ChartPageRender.h"
#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "views/logic/PieLayout.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <wx/event.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <numbers>

namespace Orvanta {

namespace {

using chart_test::Near;
using chart_test::PixelAt;
using chart_test::Render;

constexpr double kPi = std::numbers::pi;
// kPie below is computed from this size during static initialisation, which follows the order of
// definition within a file, so this has to stay above it.
const wxSize kPage(900, 500);

ClassifierStats Row(std::int32_t species, double timePerTick)
{
    return ReportRows::RowOf({2, 15, species}).TimePerTick(timePerTick);
}

// The costs rise with the species, so the largest row is the last one added, while the page puts
// it in slice 0. For 13 rows the costs add up to 0.091.
ProfileReport Rows(int count)
{
    ProfileReport report;
    for (int i = 1; i <= count; ++i) {
        report.classifiers.push_back(Row(i, 0.001 * i));
    }
    return report;
}

// The pie of kPage: width 900 - (48 + 320) = 532, height 468.
const PieGeometry kPie = ComputePieGeometry(kPage.x, kPage.y, PieMetrics{});

wxPoint PointAt(double angle, double fraction)
{
    // Screen y grows downwards, so growing angles run clockwise: -pi/2 is twelve o'clock, 0 is
    // three o'clock and pi/2 is six o'clock. The casts drop the fraction, so a point can be off by
    // up to a pixel each way.
    return wxPoint(static_cast<int>(kPie.centreX + std::cos(angle) * kPie.radius * fraction),
                   static_cast<int>(kPie.centreY + std::sin(angle) * kPie.radius * fraction));
}

using chart_test::MoveMouse;

class PieChartPanelTest : public testing::Test {
protected:
    chart_test::HostFrame host;
    chart_test::ThemeGuard theme;
    PieChartPanel* page = new PieChartPanel(host.get());
};

TEST_F(PieChartPanelTest, TheFirstSliceStartsAtTwelveOClockInTheFirstChartColour)
{
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        page->ApplyTheme();
        // Of 13 rows the largest takes 13/91 of the circle, about 0.90 radians, and the smallest
        // is left as the remainder with 1/91, about 0.069 radians. The offsets of 0.08 and 0.03
        // used below fall inside these two slices.
        page->SetReport(Rows(13));
        const wxImage image = Render(*page, kPage);
        // Just clockwise of twelve o'clock: the largest row.
        const wxPoint first = PointAt(-kPi / 2 + 0.08, 0.6);
        EXPECT_TRUE(Near(PixelAt(image, first.x, first.y), ClassifierColourRgb(page->Slices()[0].classifier, dark)))
            << dark;
        // Just anticlockwise of it: the remainder, grey.
        const wxPoint last = PointAt(-kPi / 2 - 0.03, 0.6);
        EXPECT_TRUE(Near(PixelAt(image, last.x, last.y), OtherColourRgb(dark))) << dark;
        // The first legend swatch.
        const double legendX = PieLegendX(kPie, PieMetrics{});
        EXPECT_TRUE(Near(PixelAt(image, legendX + 6, 36 + 10), ClassifierColourRgb(page->Slices()[0].classifier, dark)))
            << dark;
        EXPECT_TRUE(Near(PixelAt(image, 4, 4), CurrentPalette()[ThemePalette::chartBackground])) << dark;
    }
}

TEST_F(PieChartPanelTest, OneRowIsAWholeDisc)
{
    page->SetReport(Rows(1));
    const wxImage image = Render(*page, kPage);
    // The first and last angles lie 0.01 radians either side of twelve o'clock, where the single
    // slice both starts and ends, so a gap or a wrong colour at that seam would show.
    for (const double angle : {-kPi / 2 + 0.01, 0.0, kPi / 2, kPi, 3 * kPi / 2 - 0.01}) {
        const wxPoint at = PointAt(angle, 0.7);
        EXPECT_TRUE(Near(PixelAt(image, at.x, at.y), ClassifierColourRgb(page->Slices()[0].classifier, false)))
            << angle;
    }
}

TEST_F(PieChartPanelTest, EmptyReportsAndIdleReportsShowTheEmptyState)
{
    chart_test::ExpectNoDataState(Render(*page, kPage));
    page->SetReport(ProfileReport{});
    chart_test::ExpectNoDataState(Render(*page, kPage));
    // This report has a row, but its cost is zero. The total is then zero as well and there are no
    // shares to draw, so the page must look as it does without rows.
    ProfileReport idle;
    idle.classifiers.push_back(Row(1, 0.0));
    page->SetReport(idle);
    chart_test::ExpectNoDataState(Render(*page, kPage));
}

TEST_F(PieChartPanelTest, AWindowTooSmallForThePieShowsOnlyTheBackground)
{
    page->SetReport(Rows(3));
    const wxImage image = Render(*page, wxSize(600, 50));  // radius (50 - 32) x 0.45 < 10
    // The whole image is counted, so a legend or a hint drawn without the pie would fail here too.
    EXPECT_EQ(chart_test::CountNotBackground(image, CurrentPalette()[ThemePalette::chartBackground], 0, 0, 600, 50), 0);
}

TEST_F(PieChartPanelTest, HoverOutlinesTheSliceAndHighlightsItsLegendRow)
{
    page->SetReport(Rows(3));
    Render(*page, kPage);  // the geometry of the last paint is what the mouse is tested against
    // The costs 3, 2 and 1 thousandths give slices of 180, 120 and 60 degrees. Slice 0 runs from
    // twelve to six o'clock, and slice 1 starts there, which is why pi/2 + 0.3 below hits slice 1.
    const wxPoint inFirst = PointAt(-kPi / 2 + 0.3, 0.5);
    MoveMouse(*page, inFirst);
    ASSERT_EQ(page->HoveredSlice(), 0);

    const wxImage image = Render(*page, kPage);
    const double legendX = PieLegendX(kPie, PieMetrics{});
    const Rgb panel = CurrentPalette()[ThemePalette::panelBackground];
    // Legend rows start at y 36 and are 20 pixels apart, so 46 and 66 are the middles of rows 0
    // and 1. Two pixels left of the swatches only the row's highlight can change the colour.
    EXPECT_TRUE(Near(PixelAt(image, legendX - 2, 36 + 10), panel));   // row 0 highlighted
    EXPECT_FALSE(Near(PixelAt(image, legendX - 2, 56 + 10), panel));  // row 1 not
    // The card opens below and right of the pointer.
    EXPECT_TRUE(Near(PixelAt(image, inFirst.x + 14 + 3, inFirst.y + 14 + 3), panel));
    // The outline in the text colour runs along the slice's rim at twelve o'clock.
    const Rgb text = CurrentPalette()[ThemePalette::text];
    const wxPoint rim = PointAt(-kPi / 2 + 0.3, 1.0);
    int dark = 0;
    // The outline is thin and the computed point is rounded to whole pixels, so a square of 5 x 5
    // around it is searched and one match is enough.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (Near(PixelAt(image, rim.x + dx, rim.y + dy), text, 40)) {
                ++dark;
            }
        }
    }
    EXPECT_GT(dark, 0);

    // Moving to another slice, outside the pie, and leaving the window.
    MoveMouse(*page, PointAt(kPi / 2 + 0.3, 0.5));
    EXPECT_EQ(page->HoveredSlice(), 1);
    MoveMouse(*page, wxPoint(2, 2));
    EXPECT_EQ(page->HoveredSlice(), -1);
    // The pointer goes back over a slice first; otherwise the hover would already be -1 and the
    // leave event would have nothing to clear.
    MoveMouse(*page, inFirst);
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    page->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(page->HoveredSlice(), -1);
}

TEST_F(PieChartPanelTest, ANewReportClearsTheHover)
{
    page->SetReport(Rows(3));
    Render(*page, kPage);
    MoveMouse(*page, PointAt(0.0, 0.5));
    ASSERT_NE(page->HoveredSlice(), -1);
    // No pointer event or rendering follows, so SetReport itself has to drop the hovered index,
    // which counted the slices of the old report.
    page->SetReport(Rows(4));
    EXPECT_EQ(page->HoveredSlice(), -1);
}

TEST_F(PieChartPanelTest, SlicesBeyondTheLegendCanStillBeHovered)
{
    page->SetReport(Rows(13));
    const wxSize low(900, 140);  // room for the heading and four legend rows only
    const wxImage image = Render(*page, low);
    const PieGeometry pie = ComputePieGeometry(low.x, low.y, PieMetrics{});
    // The remainder slice, last and not in the legend, ends at twelve o'clock.
    MoveMouse(*page, wxPoint(static_cast<int>(pie.centreX - 1), static_cast<int>(pie.centreY - pie.radius * 0.8)));
    // Slices 0 to 11 are the twelve largest rows, so the remainder has index 12.
    EXPECT_EQ(page->HoveredSlice(), 12);
    const double legendX = PieLegendX(pie, PieMetrics{});
    EXPECT_TRUE(
        Near(PixelAt(image, legendX + 6, 36 + 3 * 20 + 10), ClassifierColourRgb(page->Slices()[3].classifier, false)));
    // A fifth legend row would have its middle at 36 + 4 * 20 + 10 = 126, inside the 140 pixels of
    // height, but the page must leave that place blank.
    EXPECT_TRUE(Near(PixelAt(image, legendX + 6, 36 + 4 * 20 + 10), CurrentPalette()[ThemePalette::chartBackground]));
}

}  // namespace

namespace {

TEST_F(PieChartPanelTest, TwelveRowsWithTimeAndThreeWithoutShowTwelveColours)
{
    // Values whose running sum overshoots the full circle by one rounding
    // step: the empty remainder of the zero rows must not cover the pie.
    const double times[] = {0.0463, 0.0399, 0.0319, 0.0298, 0.0284, 0.0261,
                            0.0259, 0.0238, 0.0232, 0.0159, 0.01,   0.0056};
    ProfileReport report;
    // The rows without time come first in the report yet must end up last. The twelve others take
    // the slices of their own, which leaves these three as a remainder of no width.
    for (int i = 0; i < 3; ++i) {
        report.classifiers.push_back(Row(100 + i, 0.0));
    }
    for (int i = 0; i < 12; ++i) {
        report.classifiers.push_back(Row(i + 1, times[i]));
    }
    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        page->ApplyTheme();
        page->SetReport(report);
        const wxImage image = Render(*page, kPage);
        std::vector<Rgb> seen;
        for (int step = 0; step < 720; ++step) {
            // Each step is half a degree, so 720 of them go once round. The smallest slice, 0.0056
            // of 0.3068, spans about 6.6 degrees and is met by some 13 steps.
            const wxPoint at = PointAt(-kPi / 2 + step * kPi / 360, 0.7);
            const Rgb colour = PixelAt(image, at.x, at.y);
            // Colours within 2 of one already seen are not stored again. Blended pixels at slice
            // edges can still be added, so the checks below look for the expected colours instead
            // of counting the entries.
            if (std::none_of(seen.begin(), seen.end(), [&](const Rgb& c) { return Near(colour, c, 2); })) {
                seen.push_back(colour);
            }
        }
        int sliceColours = 0;
        for (unsigned i = 0; i < 12; ++i) {
            const Rgb expected = ClassifierColourRgb(page->Slices()[i].classifier, dark);
            sliceColours += std::any_of(seen.begin(), seen.end(), [&](const Rgb& c) { return Near(c, expected); });
        }
        EXPECT_EQ(sliceColours, 12) << dark;
        EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [&](const Rgb& c) { return Near(c, OtherColourRgb(dark)); }))
            << dark;
    }
}

}  // namespace

}  // namespace Orvanta
