// Screenshots of the summary panel and the table page in both themes, for a
// person to look at. Runs only when ORVANTA_SCREENSHOT_DIR names a folder for
// the PNG files; ORVANTA_SCREENSHOT_REPORT may name a CSV report to show
// (otherwise a small report made here is shown).

#include "ScreenshotSupport.h"
#include "views/ChartStyle.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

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
    report.source = "Albia";
    report.capturedAt = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    for (int i = 0; i < 30; ++i) {
        ClassifierStats row;
        row.classifier = {2 + i % 3, 1 + i, 1000 + i};
        row.name = i % 4 == 0 ? std::string() : "Critter " + std::to_string(i);
        row.totalUpdates = i % 5 == 0 ? 0 : 100 * i;
        row.updatesPerTick = row.totalUpdates / 1200.0;
        row.timePerTick = 0.01 * (i % 7 + 1) / 3.0;
        row.timePerUpdate = row.totalUpdates > 0 ? row.timePerTick / row.totalUpdates * 1200 : 0.0;
        if (i % 6 != 0) {
            row.worldCount = i;
        }
        // Rows the engine listed more than once, with and without a name.
        if (i == 3 || i == 8) {
            row.engineRows = 3;
        }
        report.classifiers.push_back(row);
    }
    return report;
}

TEST(SummaryTableScreenshot, BothViewsInBothThemes)
{
    const std::optional<std::string> dir = screenshot::Folder();
    if (!dir) {
        GTEST_SKIP() << "set ORVANTA_SCREENSHOT_DIR to write screenshots";
    }
    wxInitAllImageHandlers();
    const ProfileReport report = screenshot::ReportOr(BuiltInReport());

    for (const bool dark : {false, true}) {
        SetDarkMode(dark);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Orvanta", wxPoint(0, 0), wxSize(1180, 720));
        frame->SetBackgroundColour(PaletteColour(ThemePalette::windowBackground));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* summary = new SummaryPanel(frame);
        sizer->Add(summary, 0, wxEXPAND);
        auto* table = new TableView(frame, {}, {});
        sizer->Add(table, 1, wxEXPAND);
        frame->SetSizer(sizer);
        summary->SetReport(report);
        table->SetReport(report);
        frame->Show();
        frame->Raise();
        screenshot::Settle();
        frame->Layout();
        screenshot::Settle();

        const std::string suffix = dark ? "dark" : "light";
        EXPECT_TRUE(screenshot::Grab(*frame, *dir + "/summary-table-" + suffix + ".png"));
        delete frame;
    }
    SetDarkMode(false);
}

}  // namespace

}  // namespace Orvanta
