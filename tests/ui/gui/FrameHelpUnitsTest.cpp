// View > Units and Help > What the figures mean in the main window.

#include "FrameTestSupport.h"

#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/FrameBaseline.h"
#include "ui/dialogs/HelpWindow.h"
#include "views/TableView.h"
#include "views/logic/HelpPage.h"
#include "views/logic/TimeUnits.h"

#include <gtest/gtest.h>

#include <wx/confbase.h>
#include <wx/html/htmlwin.h>
#include <wx/app.h>
#include <wx/menu.h>

#include <algorithm>
#include <string>

namespace Orvanta {

namespace {

// Adds two lookups that find table content by its visible text, and closes the help window, which
// FrameTest knows nothing of.
class FrameHelpUnits : public FrameTest {
protected:
    // Destroy only queues a top-level window for deletion. Calling it before the base class lets
    // the idle pass in DestroyFrame remove it, and keeps one test's window from being what
    // HelpWindow::Current() returns in the next.
    void TearDown() override
    {
        if (HelpWindow* help = HelpWindow::Current()) {
            help->Destroy();
        }
        FrameTest::TearDown();
    }

    // Matches on the start of the heading, so one search text finds a column with or without its
    // unit: "Time per tick" finds "Time per tick (ms)". Returns the whole heading, or an empty
    // string when none matches.
    wxString Header(const char* text) const
    {
        for (const TableView::ColumnHeading& heading : frame->TablePage()->ColumnHeadings()) {
            if (heading.text.StartsWith(text)) {
                return heading.text;
            }
        }
        return {};
    }

    // The cell of the row whose classifier is key, in the column whose header starts with header.
    wxString Cell(const char* key, const char* header) const
    {
        const auto headings = frame->TablePage()->ColumnHeadings();
        const auto column = std::find_if(headings.begin(), headings.end(),
                                         [&](const TableView::ColumnHeading& h) { return h.text.StartsWith(header); });
        // Rows are found by what column 0 shows, so the result doesn't depend on the order of the
        // table. The match is exact: the key is "2 15 1000", without the name that follows it in
        // the file.
        for (long row = 0; row < static_cast<long>(frame->Report().classifiers.size()); ++row) {
            if (frame->TablePage()->CellText(row, 0) == key) {
                return frame->TablePage()->CellText(row, static_cast<long>(column - headings.begin()));
            }
        }
        return {};
    }
};

TEST_F(FrameHelpUnits, TheTimeColumnsFollowTheChosenUnitWhichTheSettingsKeep)
{
    MakeFrame();
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("small.csv", SmallReportCsv())));
    EXPECT_EQ(Header("Time per tick"), "Time per tick");
    EXPECT_EQ(Cell("2 15 1000", "Time per tick"), "0.0005");

    // One engine unit comes out as 50 ms: 0.0005 * 50 = 0.025. The percentage is no time, so its
    // heading stays and it shows 0.0005 * 100 = 0.05%.
    Command(ID_UNITS_MILLISECONDS, true);
    EXPECT_EQ(Header("Time per tick"), "Time per tick (ms)");
    EXPECT_EQ(Header("Time per update"), "Time per update (ms)");
    EXPECT_EQ(Cell("2 15 1000", "Time per tick"), "0.025");
    EXPECT_EQ(Header("% of tick budget"), "% of tick budget");
    EXPECT_EQ(Cell("2 15 1000", "% of tick budget"), "0.05%");

    // Copied rows keep the engine's units, as saved files do; the table goes on showing ms.
    const std::string copied = frame->TableRowsText(OrvantaFrame::RowsFormat::Text);
    EXPECT_NE(copied.find("\tTime per tick\t"), std::string::npos) << copied;
    EXPECT_EQ(copied.find("(ms)"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\t0.0005\t"), std::string::npos) << copied;
    EXPECT_EQ(Header("Time per tick"), "Time per tick (ms)");
    EXPECT_EQ(Cell("2 15 1000", "Time per tick"), "0.025");

    // Here the factor is 50000: the 1.5e-05 per update of row 1 2 3 becomes 0.75. The heading
    // needs FromUTF8, because a plain literal would be converted by the current locale.
    Command(ID_UNITS_MICROSECONDS, true);
    EXPECT_EQ(Header("Time per update"), wxString::FromUTF8("Time per update (\xC2\xB5s)"));
    EXPECT_EQ(Cell("1 2 3", "Time per update"), "0.75");
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_UNITS_MICROSECONDS));

    // Kept for the next start.
    DestroyFrame();
    // The settings store is set up once per test, not per frame, so this second frame reads what
    // the first one stored. It starts without a report, hence the second load.
    MakeFrame();
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("small.csv", SmallReportCsv())));
    Settle(std::chrono::milliseconds(100));
    EXPECT_EQ(frame->ChosenTimeUnit(), TimeUnit::Microseconds);
    EXPECT_EQ(Header("Time per update"), wxString::FromUTF8("Time per update (\xC2\xB5s)"));
}

// The change per tick since a baseline is a time too: it follows the unit on
// the table and stays in the engine's units in copies.
TEST_F(FrameHelpUnits, TheChangePerTickFollowsTheUnitAndCopiesKeepTheEnginesUnits)
{
    MakeFrame();
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("small.csv", SmallReportCsv())));
    ProfileReport before = frame->Report();
    before.classifiers[0].timePerTick = 0.0003;  // 2 15 1000, now 0.0005
    // The baseline is in place before ShowReport, so the report has something to be compared with:
    // 0.0005 - 0.0003 = +0.0002.
    frame->Baseline().Set(before, "before");
    ProfileReport now = frame->Report();
    frame->ShowReport(now);
    EXPECT_EQ(Header("Change per tick"), "Change per tick");
    EXPECT_EQ(Cell("2 15 1000", "Change per tick"), "+0.0002");

    // The difference is converted like the other times, 0.0002 * 50000 = 10, and keeps its sign.
    // Change % is a ratio and gets no unit.
    Command(ID_UNITS_MICROSECONDS, true);
    EXPECT_EQ(Header("Change per tick"), wxString::FromUTF8("Change per tick (\xC2\xB5s)"));
    EXPECT_EQ(Cell("2 15 1000", "Change per tick"), "+10");
    EXPECT_EQ(Header("Change %"), "Change %");
    EXPECT_NE(frame->TablePage()->HeaderTooltip(2).find("(View > Units)"), std::string::npos);

    const std::string copied = frame->TableRowsText(OrvantaFrame::RowsFormat::Text);
    EXPECT_NE(copied.find("\tChange per tick\t"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\t+0.0002\t"), std::string::npos) << copied;
    EXPECT_EQ(copied.find("\xC2\xB5s"), std::string::npos) << copied;
    EXPECT_EQ(Cell("2 15 1000", "Change per tick"), "+10");

    Command(ID_UNITS_BASE_TICKS, true);
    EXPECT_EQ(Header("Change per tick"), "Change per tick");
}

TEST_F(FrameHelpUnits, AReportOverNoTickOffersOnlyEngineUnitsAndSaysWhy)
{
    MakeFrame();
    Command(ID_UNITS_MILLISECONDS, true);
    std::string text = SmallReportCsv();
    // 18 is the length of "Profile ticks: 600", so the whole phrase is replaced and no digit of
    // the old count stays behind.
    text.replace(text.find("Profile ticks: 600"), 18, "Profile ticks: 0");
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("no-ticks.csv", text)));

    // The same pointer is asked again after the next load, so the menu has to update this item in
    // place, not rebuild it.
    wxMenuItem* item = frame->GetMenuBar()->FindItem(ID_UNITS_MILLISECONDS);
    EXPECT_FALSE(item->IsEnabled());
    EXPECT_NE(item->GetHelp().Find("no profiled tick"), wxNOT_FOUND);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_UNITS_BASE_TICKS));
    EXPECT_EQ(Header("Time per tick"), "Time per tick");
    // The choice itself stays for the next report.
    EXPECT_EQ(frame->ChosenTimeUnit(), TimeUnit::Milliseconds);
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("small.csv", SmallReportCsv())));
    EXPECT_TRUE(item->IsEnabled());
    EXPECT_EQ(Header("Time per tick"), "Time per tick (ms)");
}

TEST_F(FrameHelpUnits, HelpOpensOneWindowBesideTheFrameAtTheTopicAsked)
{
    MakeFrame();
    Command(ID_HELP_FIGURES);
    HelpWindow* help = HelpWindow::Current();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->IsShown());
    EXPECT_NE(help->Page()->ToText().Find("What the figures mean"), wxNOT_FOUND);
    EXPECT_NE(help->Page()->ToText().Find("slower than normal"), wxNOT_FOUND);
    // The frame stays usable: the window is no modal dialog.
    EXPECT_TRUE(frame->IsEnabled());

    // A second request must reuse the open window and only change its topic, hence the comparison
    // with the first pointer.
    ShowHelp(frame, HelpTopic::pace);
    EXPECT_EQ(HelpWindow::Current(), help);
    EXPECT_EQ(help->Topic(), HelpTopic::pace);

    const std::string shots = ShotDirectory();
    if (!shots.empty()) {
        ASSERT_TRUE(frame->LoadCsvFile(SampleReportPath()));
        for (const bool dark : {false, true}) {
            // Command delivers only the event, so the tick in the menu is set separately; a real
            // click does both.
            frame->GetMenuBar()->Check(ID_DARK_MODE, dark);
            Command(ID_DARK_MODE, dark);
            const std::string theme = dark ? "dark" : "light";
            ShowHelp(frame, "");
            help->GoTo("");
            help->Move(0, 0);
            wxTheApp->ProcessIdle();
            SaveScreenshot(*help, shots + "/help-" + theme + ".png");
            ShowHelp(frame, HelpTopic::columns);
            SaveScreenshot(*help, shots + "/help-columns-" + theme + ".png");
            // Pictures are cut out of the whole screen, so a help window on top of the frame would
            // show up in the frame's.
            help->Hide();
            frame->Move(0, 0);
            for (const int unit : {ID_UNITS_BASE_TICKS, ID_UNITS_MILLISECONDS, ID_UNITS_MICROSECONDS}) {
                Command(unit, true);
                SaveScreenshot(*frame, shots + "/units-" + std::to_string(unit) + "-" + theme + ".png");
            }
        }
    }
}

}  // namespace

}  // namespace Orvanta
