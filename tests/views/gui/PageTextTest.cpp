// Every chart page and the summary strip draw their words: labels, legends,
// axis titles and the empty-state line. A renderer that accepts a font it
// cannot draw paints the shapes and no text at all, so each case looks for
// text-coloured pixels where the page must have written something.

#include "ChartPageRender.h"
#include "report/ReportHistory.h"
#include "views/BarChartPanel.h"
#include "views/HistoryPanel.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TreemapPanel.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Orvanta {

namespace {

using chart_test::DifferingPixels;
using chart_test::HostFrame;
using chart_test::PixelAt;
using chart_test::ThemeGuard;

ProfileReport KnownReport()
{
    ProfileReport report;
    report.profileTicks = 1200;
    report.averagePace = 0.9;
    report.totalAgentTime = 0.2;
    report.source = "Albia";
    static const char* const names[] = {"Norn", "Grendel", "Ettin", "Lift", "Seed pod", "Door"};
    for (int i = 0; i < 6; ++i) {
        ClassifierStats row;
        row.classifier = {2, 15 + i, 1000 + i};
        row.name = names[i];
        row.totalUpdates = 1200 * (i + 1);
        row.updatesPerTick = i + 1.0;
        row.timePerTick = 0.06 / (i + 1);
        row.timePerUpdate = row.timePerTick / row.updatesPerTick;
        report.classifiers.push_back(row);
    }
    return report;
}

// Pixels of the rectangle that text of colour ink would leave on background:
// moved at least 40% of the way from the background towards the ink, and
// close to the line between the two (an anti-aliased glyph edge), which a
// shape in a chart colour is not.
int InkPixels(const wxImage& image, const Rgb& ink, const Rgb& background, const wxRect& area)
{
    const double dr = ink.r - background.r;
    const double dg = ink.g - background.g;
    const double db = ink.b - background.b;
    const double length2 = dr * dr + dg * dg + db * db;
    int count = 0;
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x) {
            const Rgb p = PixelAt(image, x, y);
            const double pr = p.r - background.r;
            const double pg = p.g - background.g;
            const double pb = p.b - background.b;
            const double t = (pr * dr + pg * dg + pb * db) / length2;
            const double er = pr - t * dr;
            const double eg = pg - t * dg;
            const double eb = pb - t * db;
            if (t >= 0.4 && er * er + eg * eg + eb * eb < 40.0 * 40.0) {
                ++count;
            }
        }
    }
    return count;
}

// Where on a 900 x 600 page text of one palette colour must be.
struct TextArea {
    const char* what;
    wxRect area;
    ThemePalette::Entry ink;
};

struct PageCase {
    const char* page;
    std::function<wxImage(wxWindow& parent, const ProfileReport&, const wxSize&)> render;
    std::vector<TextArea> areas;
};

template <class Page>
wxImage RenderPage(wxWindow& parent, const ProfileReport& report, const wxSize& size)
{
    Page* page = new Page(&parent);
    page->SetSize(size);
    page->SetReport(report);
    wxImage image = chart_test::Render(*page, size);
    page->Destroy();
    return image;
}

wxImage RenderTreemap(wxWindow& parent, const ProfileReport& report, const wxSize& size)
{
    TreemapPanel* page = new TreemapPanel(&parent);
    page->SetSize(size);
    page->SetReport(report);
    wxImage image = chart_test::Render(*page, size);
    page->Destroy();
    return image;
}

const wxSize pageSize(900, 600);

std::vector<PageCase> PageCases()
{
    return {
        {"pie", RenderPage<PieChartPanel>, {{"legend", wxRect(450, 0, 450, 600), ThemePalette::text}}},
        {"bar",
         RenderPage<BarChartPanel>,
         {{"labels", wxRect(0, 0, 250, 600), ThemePalette::text},
          {"guide numbers", wxRect(0, 0, 900, 40), ThemePalette::mutedText}}},
        {"scatter",
         RenderPage<ScatterPanel>,
         {{"x-axis title and numbers", wxRect(0, 480, 900, 120), ThemePalette::text},
          {"y-axis title", wxRect(0, 0, 60, 600), ThemePalette::text}}},
    };
}

class PageText : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { SetDarkMode(GetParam()); }

    ThemeGuard guard;
    HostFrame host;
};

TEST_P(PageText, EveryChartPageWritesItsLabels)
{
    const ThemePalette& palette = CurrentPalette();
    const ProfileReport report = KnownReport();
    for (const PageCase& page : PageCases()) {
        const wxImage image = page.render(*host.get(), report, pageSize);
        for (const TextArea& text : page.areas) {
            EXPECT_GT(InkPixels(image, palette[text.ink], palette[ThemePalette::chartBackground], text.area), 40)
                << page.page << ": no " << text.what;
        }
    }
}

TEST_P(PageText, TreemapLabelsItsRectangles)
{
    const wxImage image = RenderTreemap(*host.get(), KnownReport(), pageSize);
    // A label is white or black, whichever reads on its rectangle: look for
    // either within the largest rectangle, which starts at the top left.
    const wxRect largest(0, 0, 300, 200);
    int ink = 0;
    for (int y = largest.y; y < largest.GetBottom(); ++y) {
        for (int x = largest.x; x < largest.GetRight(); ++x) {
            const Rgb p = PixelAt(image, x, y);
            const int lightest = std::min({p.r, p.g, p.b});
            const int darkest = std::max({p.r, p.g, p.b});
            ink += (lightest > 215 || darkest < 40) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 40) << "no label on the largest rectangle";
}

TEST_P(PageText, EmptyPagesSayThereIsNothingToPlot)
{
    const ThemePalette& palette = CurrentPalette();
    const ProfileReport empty;
    const wxRect middle(pageSize.x / 2 - 80, pageSize.y / 2 - 14, 160, 28);
    for (const PageCase& page : PageCases()) {
        const wxImage image = page.render(*host.get(), empty, pageSize);
        EXPECT_GT(InkPixels(image, palette[ThemePalette::mutedText], palette[ThemePalette::chartBackground], middle),
                  20)
            << page.page;
    }
    const wxImage treemap = RenderTreemap(*host.get(), empty, pageSize);
    EXPECT_GT(InkPixels(treemap, palette[ThemePalette::mutedText], palette[ThemePalette::chartBackground], middle), 20)
        << "treemap";
}

TEST_P(PageText, SummaryWritesItsFigures)
{
    const ThemePalette& palette = CurrentPalette();
    SummaryPanel* panel = new SummaryPanel(host.get());
    panel->SetReport(KnownReport());
    const wxSize size(900, 110);
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
        ASSERT_TRUE(gc);
        panel->Render(*gc, size);
    }
    const wxImage image = bitmap.ConvertToImage();
    panel->Destroy();
    // The PACE figure and its caption on the left, the totals in the middle.
    const Rgb background = palette[ThemePalette::panelBackground];
    EXPECT_GT(InkPixels(image, palette[ThemePalette::text], background, wxRect(0, 0, 300, 110)), 40) << "PACE";
    EXPECT_GT(InkPixels(image, palette[ThemePalette::text], background, wxRect(300, 0, 300, 110)), 40) << "totals";
}

// Names as the game may write them: with direction marks of their own. A
// renderer that draws the marks shows none; one that draws boxes for them
// (Wine's GDI+) gets the texts without them. Either way the page looks as it
// does for the same names without marks.
TEST_P(PageText, DirectionMarksInNamesLeaveNoTrace)
{
    const std::string marks = "\xE2\x80\x8E\xE2\x80\x8E\xE2\x80\x8E\xE2\x80\x8E\xE2\x80\x8E\xE2\x80\x8E";
    const auto named = [&marks](bool marked) {
        ProfileReport report = KnownReport();
        for (ClassifierStats& row : report.classifiers) {
            row.name = marked ? marks + row.name + marks : row.name;
        }
        report.source = marked ? marks + "Albia" + marks : "Albia";
        return report;
    };
    const auto history = [&named](bool marked) {
        ReportHistory runs;
        for (int i = 0; i < 3; ++i) {
            ProfileReport report = named(marked);
            report.capturedAt = CaptureTime{std::chrono::milliseconds(1'700'000'000'000 + 60'000 * i)};
            runs.Add(std::move(report));
        }
        return runs;
    };
    const auto summary = [this](const ProfileReport& report) {
        SummaryPanel* panel = new SummaryPanel(host.get());
        panel->SetReport(report);
        const wxSize size(900, 170);
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
            if (gc) {
                panel->Render(*gc, size);
            }
        }
        panel->Destroy();
        return bitmap.ConvertToImage();
    };
    const auto historyPage = [this](const ReportHistory& runs) {
        HistoryPanel* page = new HistoryPanel(host.get(), [](std::uint64_t) {});
        page->SetSize(pageSize);
        page->SetHistory(runs);
        wxImage image = chart_test::Render(*page, pageSize);
        page->Destroy();
        return image;
    };
    struct Case {
        const char* page;
        wxImage plain;
        wxImage marked;
    };
    const Case cases[] = {
        {"scatter", RenderPage<ScatterPanel>(*host.get(), named(false), pageSize),
         RenderPage<ScatterPanel>(*host.get(), named(true), pageSize)},
        {"treemap", RenderTreemap(*host.get(), named(false), pageSize),
         RenderTreemap(*host.get(), named(true), pageSize)},
        {"history", historyPage(history(false)), historyPage(history(true))},
        {"summary", summary(named(false)), summary(named(true))},
    };
    for (const Case& page : cases) {
        ASSERT_EQ(page.plain.GetSize(), page.marked.GetSize());
        EXPECT_EQ(DifferingPixels(page.plain, page.marked), 0) << page.page;
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, PageText, ::testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& theme) { return theme.param ? "Dark" : "Light"; });

}  // namespace

}  // namespace Orvanta
