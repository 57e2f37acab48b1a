// Views made while the dark theme is in force paint dark from the start: what
// they take from the theme when they are made (background colours, item
// colours worked out with a new report) is the dark palette's.

#include "ChartPageRender.h"
#include "views/BarChartPanel.h"
#include "views/ChartStyle.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TreemapPanel.h"
#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Orvanta {

namespace {

using chart_test::Near;
using chart_test::PixelAt;

// Three rows whose times per tick are 0.15, 0.10 and 0.05. They add up to totalAgentTime, 0.3, so
// the rows' shares are a half, a third and a sixth. The first row, Classifier{2, 10, 100}, is the
// largest, and its colour is the one the tests below look for.
ProfileReport ThreeRows()
{
    ProfileReport report;
    report.profileTicks = 100;
    report.averagePace = 0.8;
    report.totalAgentTime = 0.3;
    for (int i = 0; i < 3; ++i) {
        ClassifierStats row;
        row.classifier = Classifier{2, 10 + i, 100};
        row.totalUpdates = 100 * (i + 1);
        row.updatesPerTick = 1.0 + i;
        row.timePerTick = 0.15 - 0.05 * i;
        // Derived, so that the row agrees with itself: for i = 1 it is 0.10 / 2.0 = 0.05.
        row.timePerUpdate = row.timePerTick / row.updatesPerTick;
        report.classifiers.push_back(row);
    }
    return report;
}

// How many pixels of the image have exactly the colour.
int CountColour(const wxImage& image, const Rgb& colour)
{
    // wxImage keeps its pixels as packed red, green and blue bytes with no padding between rows,
    // so one pointer moving on by 3 visits every pixel.
    const unsigned char* data = image.GetData();
    const int pixels = image.GetWidth() * image.GetHeight();
    int count = 0;
    for (int i = 0; i < pixels; ++i, data += 3) {
        count += data[0] == colour.r && data[1] == colour.g && data[2] == colour.b ? 1 : 0;
    }
    return count;
}

TEST(ViewTheme, ChartPagesMadeWhileDarkPaintDarkFromTheStart)
{
    chart_test::ThemeGuard theme;
    // The dark theme must be in force before any panel is built, since the test is about what a
    // panel takes up in its constructor.
    SetDarkMode(true);
    chart_test::HostFrame host;
    const wxSize size(600, 400);
    const Rgb background = DarkPalette()[ThemePalette::chartBackground];
    const Rgb firstClassifier = ClassifierColourRgb(Classifier{2, 10, 100}, true);
    // The scatter page is expected to show the classifier's colour mixed with the background, so
    // the count looks for the blended colour and not the plain one.
    const Rgb bubble = chart_test::Blend(firstClassifier, background, 180);

    const struct {
        const char* page;
        std::function<wxImage()> make;
        Rgb itemColour;
    } cases[] = {
        {"pie",
         [&] {
             // The host is the page's parent, and a wxWidgets parent destroys its child windows,
             // so the page is not deleted here.
             auto* page = new PieChartPanel(host.get());
             // Checked before the page gets a report or is rendered, so only the constructor can
             // have set this colour.
             EXPECT_EQ(page->GetBackgroundColour(), ToColour(background));
             page->SetReport(ThreeRows());
             return chart_test::Render(*page, size);
         },
         firstClassifier},
        {"bar",
         [&] {
             auto* page = new BarChartPanel(host.get());
             EXPECT_EQ(page->GetBackgroundColour(), ToColour(background));
             page->SetReport(ThreeRows());
             return chart_test::Render(*page, size);
         },
         firstClassifier},
        {"treemap",
         [&] {
             auto* page = new TreemapPanel(host.get());
             EXPECT_EQ(page->GetBackgroundColour(), ToColour(background));
             page->SetClientSize(size);
             page->SetReport(ThreeRows());
             return chart_test::Render(*page, size);
         },
         firstClassifier},
        {"scatter",
         [&] {
             auto* page = new ScatterPanel(host.get());
             EXPECT_EQ(page->GetBackgroundColour(), ToColour(background));
             page->SetReport(ThreeRows());
             return chart_test::Render(*page, size);
         },
         bubble},
    };
    for (const auto& c : cases) {
        // The page is built here, when the lambda runs, and not when the table of cases is set up.
        const wxImage image = c.make();
        EXPECT_TRUE(Near(PixelAt(image, 2, 2), background)) << c.page;
        // An exact match on more than 50 pixels asks for a filled area; a few blended edge pixels
        // would not be enough.
        EXPECT_GT(CountColour(image, c.itemColour), 50) << c.page;
        EXPECT_EQ(CountColour(image, ChartColourRgb(0, false)), 0) << c.page << ": a light item colour";
        EXPECT_EQ(CountColour(image, ClassifierColourRgb(Classifier{2, 10, 100}, false)), 0)
            << c.page << ": a light classifier colour";
    }
}

TEST(ViewTheme, SummaryMadeWhileDarkPaintsDarkFromTheStart)
{
    chart_test::ThemeGuard theme;
    SetDarkMode(true);
    chart_test::HostFrame host;
    auto* panel = new SummaryPanel(host.get());
    EXPECT_EQ(panel->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::panelBackground]));
    panel->SetReport(ThreeRows());

    // The block below ends before the bitmap is converted: the graphics context goes first, then
    // the memory DC, which lets go of the bitmap so that the finished drawing can be read.
    wxBitmap bitmap(700, 160, 24);
    {
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        panel->Render(*gc, wxSize(700, 160));
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(Near(PixelAt(image, 2, 2), DarkPalette()[ThemePalette::panelBackground]));
    EXPECT_EQ(CountColour(image, LightPalette()[ThemePalette::panelBackground]), 0);
    EXPECT_GT(CountColour(image, DarkPalette()[ThemePalette::accentWarm]), 50);
}

}  // namespace

}  // namespace Orvanta
