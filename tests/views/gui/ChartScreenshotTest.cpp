// Screenshots of the four chart pages in both themes, painted on screen as
// the program paints them, for a person to look at: the pie with the mouse
// on its largest slice, the treemap with the mouse on a rectangle (and its
// card), zoomed into its largest family too, the bar chart and the scatter plot with the mouse on an item
// (and its card). Runs only when ORVANTA_SCREENSHOT_DIR names a folder for the
// PNG files; ORVANTA_SCREENSHOT_REPORT may name a CSV report to show
// (otherwise a report made here is shown), and ORVANTA_SCREENSHOT_SIZE a
// window size such as "640x480" (otherwise 1000 x 620).

#include "ChartPageRender.h"
#include "ScreenshotSupport.h"
#include "views/BarChartPanel.h"
#include "views/ChartStyle.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/TreemapPanel.h"
#include "views/logic/ChartFilter.h"
#include "views/logic/PieLayout.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Orvanta {

namespace {

ProfileReport BuiltInReport()
{
    ProfileReport report;
    report.profileTicks = 1200;
    report.averagePace = 0.82;
    report.totalAgentTime = 0.31;
    static const char* const names[] = {"Norn", "Grendel", "Ettin", "Lift",    "Seed pod", "",        "Butterfly",
                                        "Door", "Bee",     "Fern",  "Gnarler", "",         "Cacbana", "Hoppity"};
    for (int i = 0; i < 20; ++i) {
        ClassifierStats row;
        row.classifier = {1 + i % 4, 1 + i % 5, 100 + i};
        row.name = names[i % 14];
        row.totalUpdates = 1200 * (1 + i % 6);
        row.updatesPerTick = row.totalUpdates / 1200.0;
        row.timePerTick = 0.08 / (1 + i);
        row.timePerUpdate = row.timePerTick / row.updatesPerTick;
        report.classifiers.push_back(row);
    }
    return report;
}

using chart_test::MoveMouse;

// The report with agents that died and were born during the capture in its
// second-largest rows of each family.
ProfileReport WithTurnover(ProfileReport report)
{
    for (std::size_t i = 0; i < report.classifiers.size(); ++i) {
        if (i % 4 == 1 || i % 4 == 2) {
            report.classifiers[i].agentsDied = 31;
            report.classifiers[i].agentsBorn = 4;
        }
    }
    return report;
}

wxSize FrameSize()
{
    const char* text = std::getenv("ORVANTA_SCREENSHOT_SIZE");
    int width = 0;
    int height = 0;
    if (text != nullptr && std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
        return wxSize(width, height);
    }
    return wxSize(1000, 620);
}

TEST(ChartScreenshot, AllPagesInBothThemes)
{
    const std::optional<std::string> dir = screenshot::Folder();
    if (!dir) {
        GTEST_SKIP() << "set ORVANTA_SCREENSHOT_DIR to write screenshots";
    }
    wxInitAllImageHandlers();
    const ProfileReport report = screenshot::ReportOr(BuiltInReport());

    // Each page is made, given the report and shown as the main frame does it;
    // then the mouse, where a page follows it.
    const struct {
        const char* name;
        std::function<wxWindow*(wxWindow*)> make;
        std::function<void(wxWindow*)> hover;
    } pages[] = {
        {"pie",
         [&](wxWindow* parent) {
             auto* page = new PieChartPanel(parent);
             page->SetReport(report);
             return page;
         },
         [](wxWindow* page) {
             const wxSize size = page->GetClientSize();
             const PieMetrics metrics = PieMetrics{}.Scaled([page](int length) { return DipScale(length, page); });
             const PieGeometry pie = ComputePieGeometry(size.x, size.y, metrics);
             MoveMouse(*page, wxPoint(static_cast<int>(pie.centreX + pie.radius * 0.3),
                                      static_cast<int>(pie.centreY - pie.radius * 0.6)));
         }},
        {"bar",
         [&](wxWindow* parent) {
             auto* page = new BarChartPanel(parent);
             page->SetReport(report);
             return page;
         },
         [](wxWindow* page) { MoveMouse(*page, wxPoint(page->GetClientSize().x / 3, DipScale(16 + 60, page))); }},
        {"treemap",
         [&](wxWindow* parent) {
             auto* page = new TreemapPanel(parent);
             page->SetReport(report);
             return page;
         },
         [](wxWindow* page) {
             auto* treemap = static_cast<TreemapPanel*>(page);
             treemap->LayoutTreemap();
             // The first classifier with a rectangle of its own.
             for (const TreemapItem* item : treemap->Model().items) {
                 const TreemapRect& r = item->rect;
                 if (!r.IsEmpty()) {
                     MoveMouse(*page, wxPoint(r.x + r.width / 2, r.y + r.height / 2));
                     break;
                 }
             }
         }},
        {"treemap-zoomed",
         [&](wxWindow* parent) {
             auto* page = new TreemapPanel(parent);
             page->SetReport(report);
             return page;
         },
         [](wxWindow* page) {
             // Zoomed into the largest family, the mouse on its largest genus.
             auto* treemap = static_cast<TreemapPanel*>(page);
             const TreemapModel& model = treemap->Model();
             if (model.root.children.empty()) {
                 return;
             }
             const TreemapNode& family = model.root.children.front();
             treemap->ZoomTo(TreemapZoom{TreemapZoom::Level::Family, family.key, 0});
             if (!family.children.empty()) {
                 const TreemapRect& r = family.children.front().rect;
                 MoveMouse(*page, wxPoint(r.x + r.width / 3, r.y + r.height / 3));
             }
         }},
        {"scatter",
         [&](wxWindow* parent) {
             auto* page = new ScatterPanel(parent);
             page->SetReport(report);
             return page;
         },
         [](wxWindow* page) {
             const ScatterPicture& picture = static_cast<ScatterPanel*>(page)->Picture();
             if (picture.bubbles.size() > 3) {
                 const ScatterBubble& bubble = picture.bubbles[3];
                 MoveMouse(*page, wxPoint(static_cast<int>(bubble.cx), static_cast<int>(bubble.cy)));
             }
         }},
        // The table's filters applied, as the frame hands them on.
        {"bar-filtered",
         [&](wxWindow* parent) {
             auto* page = new BarChartPanel(parent);
             const ChartPart part = ChartPartOf(std::make_shared<const ProfileReport>(report), TableRowFilter{"", 2});
             page->SetReport(*part.report);
             page->SetPartNote(part.note);
             return page;
         },
         [](wxWindow* page) { MoveMouse(*page, wxPoint(page->GetClientSize().x / 3, DipScale(24 + 16 + 30, page))); }},
        // The table's filters applied to the treemap, the mouse on a classifier
        // whose agents died during the capture.
        {"treemap-filtered",
         [&](wxWindow* parent) {
             auto* page = new TreemapPanel(parent);
             const ChartPart part =
                 ChartPartOf(std::make_shared<const ProfileReport>(WithTurnover(report)), TableRowFilter{"", 2});
             page->SetReport(part.report);
             page->SetPartNote(part.note);
             return page;
         },
         [](wxWindow* page) {
             auto* treemap = static_cast<TreemapPanel*>(page);
             for (const TreemapItem* item : treemap->Model().items) {
                 if (item->row->agentsDied.value_or(0) > 0 && !item->rect.IsEmpty()) {
                     const wxPoint inChart(item->rect.x + item->rect.width / 3, item->rect.y + item->rect.height / 3);
                     MoveMouse(*page, wxPoint(inChart.x, inChart.y + DipScale(24, page)));
                     break;
                 }
             }
         }},
        {"scatter-turnover",
         [&](wxWindow* parent) {
             auto* page = new ScatterPanel(parent);
             page->SetReport(WithTurnover(report));
             return page;
         },
         [](wxWindow* page) {
             auto* scatter = static_cast<ScatterPanel*>(page);
             if (!scatter->Picture().bubbles.empty()) {
                 const ScatterBubble& bubble = scatter->Picture().bubbles[1];
                 MoveMouse(*page, wxPoint(static_cast<int>(bubble.cx), static_cast<int>(bubble.cy)));
             }
         }},
        // Several classifiers at one point, the mouse on it.
        {"scatter-shared",
         [&](wxWindow* parent) {
             auto* page = new ScatterPanel(parent);
             ProfileReport shared = report;
             for (int i = 0; i < 12; ++i) {
                 ClassifierStats row = shared.classifiers[5];
                 row.classifier.species = 500 + i;
                 row.name = i % 2 == 0 ? "Bee" : "";
                 shared.classifiers.push_back(row);
             }
             page->SetReport(shared);
             return page;
         },
         [](wxWindow* page) {
             auto* scatter = static_cast<ScatterPanel*>(page);
             for (std::size_t i = 0; i < scatter->Points().size(); ++i) {
                 if (scatter->Points()[i].sharers > 1) {
                     const ScatterBubble& bubble = scatter->Picture().bubbles[i];
                     MoveMouse(*page, wxPoint(static_cast<int>(bubble.cx), static_cast<int>(bubble.cy)));
                     break;
                 }
             }
         }},
    };

    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        for (const auto& p : pages) {
            auto* frame = new wxFrame(nullptr, wxID_ANY, "Orvanta", wxPoint(0, 0), FrameSize());
            frame->SetBackgroundColour(PaletteColour(ThemePalette::windowBackground));
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            wxWindow* page = p.make(frame);
            sizer->Add(page, 1, wxEXPAND);
            frame->SetSizer(sizer);
            frame->Show();
            frame->Raise();
            screenshot::Settle();
            if (p.hover) {
                p.hover(page);
                screenshot::Settle();
            }
            const std::string file = *dir + "/chart-" + p.name + "-" + (dark ? "dark" : "light") + ".png";
            EXPECT_TRUE(screenshot::Grab(*frame, file)) << file;
            delete frame;
            screenshot::Settle();
        }
    }
    SetDarkMode(false);
}

}  // namespace

}  // namespace Orvanta
