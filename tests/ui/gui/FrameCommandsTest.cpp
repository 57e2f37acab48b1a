// The main window's comparison, history, copying, image export, recent files
// and dropped files, driven through its menu commands and the helpers' calls.

#include "FrameTestSupport.h"

#include "report/ReportWriter.h"
#include "tests/support/ReadFileBytes.h"
#include "ui/MenuIds.h"
#include "ui/dialogs/ExportImageDialog.h"
#include "ui/FrameBaseline.h"
#include "ui/FrameHistory.h"
#include "ui/FrameRecentFiles.h"
#include "views/BarChartPanel.h"
#include "views/HistoryPanel.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TableViewList.h"
#include "views/TreemapPanel.h"
#include "views/logic/PieLayout.h"
#include "views/logic/PieSlices.h"
#include "views/ChartStyle.h"

#include <wx/clipbrd.h>
#include <wx/radiobut.h>
#include <wx/confbase.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>

#include <algorithm>
#include <chrono>
#include <tuple>
#include <cmath>
#include <numbers>

namespace Orvanta {

namespace {

using Kind = RecordingUserPrompts::Kind;

ProfileReport Capture(int minute, double lift, double norn)
{
    ProfileReport report;
    report.profileTicks = 1200;
    report.averagePace = 0.9 + 0.01 * minute;
    report.source = "Meadowbank";
    report.capturedAt = CaptureTime(std::chrono::milliseconds(1'700'000'000'000)) + std::chrono::minutes(minute);
    for (const auto& [classifier, name, time] :
         {std::tuple{Classifier{2, 15, 1000}, "Lift | cabin", lift}, std::tuple{Classifier{4, 1, 1}, "Norn", norn}}) {
        ClassifierStats row;
        row.classifier = classifier;
        row.name = name;
        row.totalUpdates = 1200;
        row.updatesPerTick = 1.0;
        row.timePerUpdate = time;
        row.timePerTick = time;
        row.worldCount = 2;
        report.classifiers.push_back(row);
        report.totalAgentTime += time;
    }
    return report;
}

int FrameTestCsvCount(const wxString& folder)
{
    wxArrayString files;
    return static_cast<int>(wxDir::GetAllFiles(folder, &files, "capture-*.csv", wxDIR_FILES));
}

using FrameCommandsTest = FrameTest;

TEST_F(FrameCommandsTest, TheMenusOfferTheNewCommands)
{
    MakeFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    for (const int id : {ID_COMPARE_WITH, ID_USE_AS_BASELINE, ID_CLEAR_BASELINE, ID_SAVE_HISTORY, ID_EXPORT_IMAGE}) {
        EXPECT_NE(bar->FindItem(id), nullptr) << id;
    }
    EXPECT_NE(bar->FindMenuItem("File", "Open Recent"), wxNOT_FOUND);
    EXPECT_EQ(frame->Notebook()->GetPageText(frame->Notebook()->GetPageCount() - 2), "History");
}

TEST_F(FrameCommandsTest, ABaselineNamesItselfInTheTitleUntilCleared)
{
    MakeFrame();
    const wxString before = dir.Write("before.csv", FormatProfileReportCsv(Capture(0, 0.01, 0.02)));
    frame->ShowReport(Capture(5, 0.04, 0.015));

    prompts.fileAnswers.push_back(before);
    Command(ID_COMPARE_WITH);
    ASSERT_TRUE(frame->Baseline().Report().has_value());
    EXPECT_EQ(frame->GetTitle(), "Orvanta - compared with before.csv");
    EXPECT_EQ(Status(0), "Comparing with before.csv.");

    // The table gains the change columns right after the name, where they
    // are in view; sorting by the change in percent puts the growth first.
    TableView& table = *frame->TablePage();
    ASSERT_EQ(table.List()->GetColumnCount(), 13);
    table.SortByColumn(3);
    EXPECT_EQ(table.CellText(0, 0), "2 15 1000");
    EXPECT_EQ(table.CellText(0, 3), "+300.0%");
    EXPECT_EQ(table.CellText(0, 2), "+0.03");
    EXPECT_EQ(table.CellText(1, 3), "-25.0%");
    frame->SetClientSize(frame->FromDIP(wxSize(1000, 700)));
    Settle(std::chrono::milliseconds(50));
    wxRect changeCell;
    ASSERT_TRUE(table.List()->GetSubItemRect(0, 5, changeCell));
    EXPECT_LE(changeCell.GetRight(), table.List()->GetClientSize().x) << "the last change column is in view";

    // Scrolled sideways, then the baseline cleared: the table is back at its
    // left edge, with the plain columns and order.
    table.List()->ScrollList(400, 0);
    Settle(std::chrono::milliseconds(50));
    Command(ID_CLEAR_BASELINE);
    Settle(std::chrono::milliseconds(100));
    EXPECT_FALSE(frame->Baseline().Report().has_value());
    EXPECT_EQ(frame->GetTitle(), "Orvanta - Meadowbank");
    EXPECT_EQ(table.List()->GetColumnCount(), 9);
    EXPECT_EQ(table.SortOrder().column, 8) << "back to the plain order";
    wxRect firstCell;
    ASSERT_TRUE(table.List()->GetSubItemRect(0, 0, firstCell));
    EXPECT_EQ(firstCell.x, 0) << "not left scrolled sideways";

    Command(ID_USE_AS_BASELINE);
    ASSERT_TRUE(frame->Baseline().Report().has_value());
    EXPECT_EQ(frame->Baseline().Report()->classifiers[0].timePerTick, 0.04);

    // A file that doesn't read leaves the baseline as it was and says why.
    const wxString broken = dir.Write("broken.csv", "nonsense\n");
    prompts.fileAnswers.push_back(broken);
    Command(ID_COMPARE_WITH);
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    EXPECT_TRUE(
        prompts.Of(Kind::Message)[0].message.StartsWith("Couldn't read the Orvanta CSV \"" + broken + "\".\n\n"));
    EXPECT_EQ(frame->Baseline().Report()->classifiers[0].timePerTick, 0.04);

    // A baseline read with warnings says so as File > Open does.
    std::string csv = SmallReportCsv();
    const wxString cut = dir.Write("cut.csv", csv.substr(0, csv.find("Total average")));
    prompts.fileAnswers.push_back(cut);
    Command(ID_COMPARE_WITH);
    EXPECT_EQ(frame->Baseline().Name(), "cut.csv");
    EXPECT_TRUE(frame->LoadNotice()->IsShown());
    EXPECT_EQ(Status(0), "Comparing with cut.csv - 1 warning");
}

// Runs of one world in History give the table each classifier's growth an
// hour and, over runs of as many ticks, its median and spread; a report that
// isn't one of History's has none of them.
TEST_F(FrameCommandsTest, RepeatedRunsOfAWorldGiveGrowthMedianAndSpreadColumns)
{
    MakeFrame();
    const auto run = [](int minutes, std::int32_t eggs, double time) {
        ProfileReport report;
        report.source = "Meadow";
        report.profileTicks = 400;
        report.averagePace = 1.0;
        report.capturedAt = CaptureTime(std::chrono::hours(500'000)) + std::chrono::minutes(minutes);
        ClassifierStats row;
        row.classifier = Classifier{2, 10, 1};
        row.name = "Egg";
        row.worldCount = eggs;
        row.updatesPerTick = eggs;
        row.timePerTick = time;
        report.classifiers = {row};
        report.totalAgentTime = time;
        return std::make_shared<const ProfileReport>(report);
    };
    TableView& table = *frame->TablePage();
    for (const auto& [minutes, eggs, time] : {std::tuple{0, 10, 0.01}, {30, 70, 0.02}, {60, 130, 0.10}}) {
        const auto report = run(minutes, eggs, time);
        ASSERT_TRUE(frame->History().TakeCapture(report));
        frame->ShowReport(report);
    }
    const std::vector<TableView::ColumnHeading> headings = table.ColumnHeadings();
    ASSERT_EQ(headings.size(), 12u);
    EXPECT_EQ(headings[9].text, "Growth/h");
    EXPECT_EQ(headings[10].text, "Median");
    EXPECT_EQ(headings[11].text, "Spread");
    EXPECT_EQ(table.CellText(0, 9), "+120");
    EXPECT_EQ(table.CellText(0, 10), "0.02");
    EXPECT_EQ(table.CellText(0, 11), "0.01");

    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("small.csv", SmallReportCsv())));
    EXPECT_EQ(table.List()->GetColumnCount(), 9);
}

TEST_F(FrameCommandsTest, ClassifiersGoneSinceTheBaselineHaveRowsOfTheirOwn)
{
    MakeFrame();
    ProfileReport before = Capture(0, 0.01, 0.02);
    ClassifierStats lift = before.classifiers[0];
    lift.classifier = {2, 20, 7};
    lift.name = "Butterfly";
    before.classifiers.push_back(lift);
    frame->Baseline().Set(before, "before");
    frame->ShowReport(Capture(5, 0.04, 0.015));

    TableView& table = *frame->TablePage();
    ASSERT_EQ(table.Rows().size(), 3u);
    bool found = false;
    for (long row = 0; row < 3; ++row) {
        if (table.CellText(row, 0) == "2 20 7") {
            found = true;
            EXPECT_EQ(table.CellText(row, 1), "Butterfly");
            EXPECT_EQ(table.CellText(row, 3), "gone");
            EXPECT_EQ(table.CellText(row, 4), "-2");
        }
    }
    EXPECT_TRUE(found);
    // The other pages and the frame keep the report itself.
    EXPECT_EQ(frame->Report().classifiers.size(), 2u);
}

// A new report is built into the table once, compared with a baseline or not,
// also right after the baseline was cleared.
TEST_F(FrameCommandsTest, EachReportReachesTheTableOnce)
{
    MakeFrame();
    TableView& table = *frame->TablePage();
    for (const bool compared : {false, true, false}) {
        if (compared) {
            frame->Baseline().Set(Capture(0, 0.01, 0.02), "before");
        } else {
            frame->Baseline().Clear();
        }
        const unsigned rebuilds = table.RebuildCount();
        frame->ShowReport(Capture(5, 0.04, 0.015));
        EXPECT_EQ(table.RebuildCount(), rebuilds + 1) << compared;
        EXPECT_EQ(table.List()->GetColumnCount(), compared ? 13 : 9);
    }
}

TEST_F(FrameCommandsTest, CapturesFormTheHistoryAndAPickedRunStaysOnDisplay)
{
    MakeFrame();
    for (int minute = 0; minute < 3; ++minute) {
        const auto run = std::make_shared<const ProfileReport>(Capture(minute, 0.01 * (minute + 1), 0.02));
        if (frame->History().TakeCapture(run)) {
            frame->ShowReport(run);
        }
    }
    ASSERT_EQ(frame->History().Runs().Size(), 3u);
    ASSERT_EQ(frame->HistoryPage()->Chart().runs.size(), 3u);
    EXPECT_EQ(frame->Report().classifiers[0].timePerTick, 0.03);

    frame->History().ChooseRun(frame->History().Runs().Id(0));
    EXPECT_EQ(frame->Report().classifiers[0].timePerTick, 0.01);
    EXPECT_TRUE(Status(0).StartsWith("Showing the capture of "));
    // A new capture joins the history but doesn't replace the picked run.
    EXPECT_FALSE(frame->History().TakeCapture(std::make_shared<const ProfileReport>(Capture(3, 0.05, 0.02))));
    EXPECT_EQ(frame->Report().classifiers[0].timePerTick, 0.01);

    // Save history asks for a folder and writes every run into it.
    Command(ID_SAVE_HISTORY);
    ASSERT_EQ(prompts.Of(Kind::Modal).size(), 1u);
    EXPECT_EQ(FrameTestCsvCount(dir.Path()), 0) << "cancelled";
    ASSERT_TRUE(frame->History().SaveInto(dir.Path()));
    EXPECT_EQ(Status(0), "Saved 4 runs in " + dir.Path());
    EXPECT_EQ(FrameTestCsvCount(dir.Path()), 4);

    // Saving into the same folder again asks before replacing those files, No
    // by default; only Yes replaces them.
    wxArrayString saved;
    wxDir::GetAllFiles(dir.Path(), &saved, "*.csv", wxDIR_FILES);
    saved.Sort();
    const wxString first = saved[0];
    const std::string marker = "kept\n";
    dir.Write(wxFileName(first).GetFullName(), marker);
    prompts.records.clear();
    for (const int answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer);
        prompts.messageAnswers.push_back(answer);
        EXPECT_EQ(frame->History().SaveInto(dir.Path()), answer == wxYES);
        ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
        const RecordingUserPrompts::Record question = prompts.Of(Kind::Message)[0];
        EXPECT_EQ(question.style, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        EXPECT_TRUE(question.message.StartsWith("4 files of this history are already in " + dir.Path() + ":\n\n"))
            << question.message;
        EXPECT_TRUE(question.message.Contains(wxFileName(first).GetFullName() + "\n"));
        EXPECT_EQ(ReadBytes(first) == marker, answer == wxNO);
        prompts.records.clear();
    }
    EXPECT_EQ(Status(0), "Saved 4 runs in " + dir.Path());
}

TEST_F(FrameCommandsTest, TheHistoryIsKeptAcrossRestartsAndADamagedFileIsLeftAlone)
{
    MakeFrame();
    for (int minute = 0; minute < 3; ++minute) {
        frame->History().TakeCapture(std::make_shared<const ProfileReport>(Capture(minute, 0.01 * (minute + 1), 0.02)));
    }
    const wxString kept = frame->History().KeptIn();
    ASSERT_EQ(wxFileName(kept).GetFullPath(), wxFileName(dir.File("history")).GetFullPath());
    EXPECT_EQ(FrameTestCsvCount(kept), 3);
    // A file there that no run of the program wrote, and that can't be read.
    const std::string damaged = "Profile ticks: 12\nbroken\n";
    wxFile(kept + "/capture-2000-01-01_00-00-00.csv", wxFile::write).Write(damaged.data(), damaged.size());
    DestroyFrame();

    MakeFrame();
    const ReportHistory& runs = frame->History().Runs();
    ASSERT_EQ(runs.Size(), 3u);
    for (std::size_t i = 0; i < runs.Size(); ++i) {
        EXPECT_EQ(runs.Report(i).source, "Meadowbank") << i;
        EXPECT_EQ(runs.Report(i).capturedAt, Capture(static_cast<int>(i), 0, 0).capturedAt) << i;
        EXPECT_DOUBLE_EQ(runs.Report(i).classifiers[0].timePerTick, 0.01 * static_cast<double>(i + 1)) << i;
    }
    EXPECT_EQ(frame->HistoryPage()->Chart().runs.size(), 3u);
    EXPECT_TRUE(Status(0).StartsWith("1 file of the kept history couldn't be read and is left as it is "
                                     "(capture-2000-01-01_00-00-00.csv: "))
        << Status(0);

    // New captures join the kept ones; the damaged file stays as it was.
    frame->History().TakeCapture(std::make_shared<const ProfileReport>(Capture(4, 0.05, 0.02)));
    EXPECT_EQ(FrameTestCsvCount(kept), 5);
    EXPECT_EQ(ReadBytes(kept + "/capture-2000-01-01_00-00-00.csv"), damaged);
}

TEST_F(FrameCommandsTest, OpenHistoryReadsASavedHistoryBack)
{
    MakeFrame();
    for (int minute = 0; minute < 2; ++minute) {
        frame->History().TakeCapture(std::make_shared<const ProfileReport>(Capture(minute, 0.01, 0.02)));
    }
    const wxString saved = dir.File("saved");
    ASSERT_TRUE(wxFileName::Mkdir(saved));
    ASSERT_TRUE(frame->History().SaveInto(saved));
    const std::string damaged = "not a report\n";
    wxFile(saved + "/capture-bad.csv", wxFile::write).Write(damaged.data(), damaged.size());
    DestroyFrame();
    wxFileName::Rmdir(dir.File("history"), wxPATH_RMDIR_RECURSIVE);

    MakeFrame();
    ASSERT_TRUE(frame->History().Runs().Empty());
    EXPECT_TRUE(frame->History().OpenFolder(saved));
    ASSERT_EQ(frame->History().Runs().Size(), 2u);
    EXPECT_EQ(Status(0), "Opened 2 runs from " + saved);
    // The file that couldn't be read is named, and stays as it was.
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    EXPECT_TRUE(prompts.Of(Kind::Message)[0].message.Contains("capture-bad.csv"))
        << prompts.Of(Kind::Message)[0].message;
    EXPECT_EQ(ReadBytes(saved + "/capture-bad.csv"), damaged);
    // The opened runs are kept too.
    EXPECT_EQ(FrameTestCsvCount(frame->History().KeptIn()), 2);

    // A folder without runs changes nothing.
    prompts.records.clear();
    EXPECT_FALSE(frame->History().OpenFolder(dir.File("history-none")));
    EXPECT_EQ(prompts.Of(Kind::Message).size(), 1u);
    EXPECT_EQ(frame->History().Runs().Size(), 2u);
}

TEST_F(FrameCommandsTest, TheChartPagesFollowTheTablesFiltersAndSelectItsRows)
{
    MakeFrame();
    ASSERT_TRUE(frame->LoadCsvFile(SampleReportPath()));
    EXPECT_EQ(frame->PiePage()->PartNote(), "");
    // Narrowed while the table is in view: the charts follow when shown.
    frame->TablePage()->SetFamilyFilter(2);
    Command(ID_PAGE_FIRST + 1);
    ASSERT_EQ(frame->Notebook()->GetSelection(), 1);
    EXPECT_EQ(frame->PiePage()->PartNote(), "family 2: 11 of 18 classifiers");
    EXPECT_EQ(frame->ScatterPage()->PartNote(), "family 2: 11 of 18 classifiers");
    for (const BarItem& bar : frame->BarPage()->Bars()) {
        EXPECT_EQ(bar.classifier.family, 2) << bar.label;
    }
    // While a chart is in view they follow at once.
    frame->TablePage()->FilterBox()->SetValue("lift");
    EXPECT_EQ(frame->BarPage()->PartNote(), "family 2, \"lift\": 1 of 18 classifiers");
    ASSERT_EQ(frame->BarPage()->Bars().size(), 1u);
    frame->TablePage()->FilterBox()->SetValue("");
    frame->TablePage()->SetFamilyFilter(std::nullopt);
    EXPECT_EQ(frame->BarPage()->PartNote(), "");
    EXPECT_EQ(frame->BarPage()->Bars().size(), 15u);

    // An item picked on a chart selects its row in the table.
    frame->SelectChartItem(Classifier{4, 1, 1});
    const long row = frame->TablePage()->SelectedRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(frame->TablePage()->RowAt(row).classifier, (Classifier{4, 1, 1}));
    EXPECT_EQ(frame->TablePage()->SelectedRows().size(), 1u);
    frame->TablePage()->SetFamilyFilter(3);
    frame->SelectChartItem(Classifier{4, 1, 1});
    EXPECT_EQ(Status(0), "4 1 1 isn't among the table's rows.");
}

TEST_F(FrameCommandsTest, AClickOnAPieSliceSelectsItsRowBelowThePartNote)
{
    MakeFrame();
    frame->Show();
    ASSERT_TRUE(frame->LoadCsvFile(SampleReportPath()));
    frame->TablePage()->SetFamilyFilter(2);
    Command(ID_PAGE_FIRST + 1);
    PieChartPanel* pie = frame->PiePage();
    ASSERT_NE(pie->PartNote(), "");
    Settle(std::chrono::milliseconds(300));
    pie->Refresh();
    pie->Update();

    // The chart lies below the note's line, 24 DIP high.
    const wxSize window = pie->GetClientSize();
    const wxPoint top(0, -DipScale(24, pie));
    const PieGeometry geometry =
        ComputePieGeometry(window.x, window.y + top.y, PieMetrics{}.Scaled([pie](int v) { return DipScale(v, pie); }));
    // By the rim at six o'clock, drawn below the note's line (the same point
    // taken in the window's own coordinates would lie below the pie).
    const double angle = std::numbers::pi / 2;
    const wxPoint inChart(static_cast<int>(geometry.centreX + 0.95 * geometry.radius * std::cos(angle)),
                          static_cast<int>(geometry.centreY + 0.95 * geometry.radius * std::sin(angle)));
    const int slice =
        PieSliceAt(pie->Slices(), geometry.centreX, geometry.centreY, geometry.radius, inChart.x, inChart.y);
    ASSERT_GE(slice, 0);
    const Classifier expected = pie->Slices()[static_cast<std::size_t>(slice)].classifier;
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(inChart.x, inChart.y - top.y));
    click.SetEventObject(pie);
    pie->GetEventHandler()->ProcessEvent(click);

    const long row = frame->TablePage()->SelectedRow();
    ASSERT_GE(row, 0) << Status(0);
    EXPECT_EQ(frame->TablePage()->RowAt(row).classifier, expected);
    EXPECT_EQ(Status(0), wxString::FromUTF8("Selected " + expected.ToString() + " in the table."));
}

TEST_F(FrameCommandsTest, TheTreemapFollowsTheTablesFiltersAndAClickOnATileSelectsItsRow)
{
    MakeFrame();
    frame->Show();
    ASSERT_TRUE(frame->LoadCsvFile(SampleReportPath()));
    Command(ID_PAGE_FIRST + 3);
    TreemapPanel* treemap = frame->TreemapPage();
    ASSERT_EQ(frame->Notebook()->GetCurrentPage(), treemap);
    using Level = TreemapZoom::Level;
    treemap->ZoomTo(TreemapZoom{Level::Family, 2, 0});
    ASSERT_EQ(treemap->Zoom(), (TreemapZoom{Level::Family, 2, 0}));

    // Narrowed to another family: the treemap shows its part with the note,
    // back on every family, and the status line says why.
    frame->TablePage()->SetFamilyFilter(4);
    EXPECT_EQ(treemap->PartNote().rfind("family 4: ", 0), 0u) << treemap->PartNote();
    ASSERT_FALSE(treemap->Model().items.empty());
    EXPECT_EQ(treemap->Zoom(), TreemapZoom{});
    EXPECT_EQ(Status(0), "Family 2 isn't among the classifiers shown: back to all families.");
    for (const TreemapItem* item : treemap->Model().items) {
        EXPECT_EQ(item->row->classifier.family, 4) << item->KeyText();
    }

    // In a genus, a click on a tile, below the note's line, selects its row:
    // by the bottom edge of the lowest tile, where the same point taken in
    // the window's own coordinates would lie below the chart.
    const Classifier first = treemap->Model().items.front()->row->classifier;
    treemap->ZoomTo(TreemapZoom{Level::Genus, first.family, first.genus});
    const TreemapItem* lowest = nullptr;
    for (const TreemapItem* item : treemap->Model().items) {
        if (!item->rect.IsEmpty() &&
            (lowest == nullptr || item->rect.y + item->rect.height > lowest->rect.y + lowest->rect.height)) {
            lowest = item;
        }
    }
    ASSERT_NE(lowest, nullptr);
    ASSERT_FALSE(lowest->IsMerged());
    const Classifier expected = lowest->row->classifier;
    const TreemapRect tile = lowest->rect;
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(tile.x + tile.width / 2, tile.y + tile.height - 3 + DipScale(24, treemap)));
    click.SetEventObject(treemap);
    treemap->GetEventHandler()->ProcessEvent(click);
    const long row = frame->TablePage()->SelectedRow();
    ASSERT_GE(row, 0) << Status(0);
    EXPECT_EQ(frame->TablePage()->RowAt(row).classifier, expected);
    EXPECT_EQ(Status(0), wxString::FromUTF8("Selected " + expected.ToString() + " in the table."));
}

TEST_F(FrameCommandsTest, ViewHasAnEntryWithItsKeyForEveryPage)
{
    MakeFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    wxNotebook* pages = frame->Notebook();
    for (std::size_t page = 0; page < pages->GetPageCount(); ++page) {
        const wxMenuItem* item = bar->FindItem(ID_PAGE_FIRST + static_cast<int>(page));
        ASSERT_NE(item, nullptr) << page;
        EXPECT_EQ(item->GetItemLabel(), pages->GetPageText(page) + wxString::Format("\tCtrl+%zu", page + 1));
        Command(item->GetId());
        EXPECT_EQ(pages->GetSelection(), static_cast<int>(page));
    }
    // Next and Previous go round.
    Command(ID_NEXT_PAGE);
    EXPECT_EQ(pages->GetSelection(), 0);
    Command(ID_PREVIOUS_PAGE);
    EXPECT_EQ(pages->GetSelection(), static_cast<int>(pages->GetPageCount()) - 1);
}

TEST_F(FrameCommandsTest, CopiesTheTableRowsAsTextAndMarkdown)
{
    MakeFrame();
    frame->ShowReport(Capture(0, 0.01, 0.02));
    const std::string tsv = frame->TableRowsText(OrvantaFrame::RowsFormat::Text);
    EXPECT_EQ(tsv.substr(0, tsv.find('\n')).find("Classifier\tName\t"), 0u) << tsv;
    EXPECT_NE(tsv.find("\n4 1 1\tNorn\t"), std::string::npos) << tsv;
    EXPECT_NE(tsv.find("\n2 15 1000\tLift | cabin\t"), std::string::npos);
    const std::string markdown = frame->TableRowsText(OrvantaFrame::RowsFormat::Markdown);
    EXPECT_NE(markdown.find("| 2 15 1000 | Lift \\| cabin |"), std::string::npos) << markdown;
    // Markdown and forum code begin with the table's title line.
    const std::string title = frame->TableTitleText();
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(markdown.rfind("**", 0), 0u) << markdown;
    EXPECT_EQ(markdown.find("\n\n| Classifier |"), markdown.find('\n')) << markdown;
    const std::string forum = frame->TableRowsText(OrvantaFrame::RowsFormat::ForumCode);
    EXPECT_EQ(forum.rfind("[b]" + title + "[/b]\n[code]\nClassifier  ", 0), 0u) << forum;
    EXPECT_NE(forum.find("\n2 15 1000  "), std::string::npos) << forum;
    Command(ID_COPY_ROWS_FORUM);
    EXPECT_EQ(Status(0), "Copied 2 rows as forum code.");
    Command(ID_COPY_IMAGE);
    EXPECT_EQ(Status(0), "Copied a picture of the Table page.");

    // One selected row: only that one.
    frame->TablePage()->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const std::string one = frame->TableRowsText(OrvantaFrame::RowsFormat::Text);
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 2);

    ASSERT_TRUE(frame->CopyTableRows(OrvantaFrame::RowsFormat::Text));
    EXPECT_EQ(Status(0), "Copied 1 row.");

    // Several selected rows: those, in display order, after the headers.
    frame->TablePage()->List()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const std::string two = frame->TableRowsText(OrvantaFrame::RowsFormat::Text);
    const auto line = [&two](int n) {
        std::size_t at = 0;
        for (int i = 0; i < n; ++i) {
            at = two.find('\n', at) + 1;
        }
        return two.substr(at, two.find('\t', at) - at);
    };
    EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 3);
    EXPECT_EQ(line(1), frame->TablePage()->CellText(0, 0).utf8_string());
    EXPECT_EQ(line(2), frame->TablePage()->CellText(1, 0).utf8_string());
    frame->TablePage()->List()->SetItemState(1, 0, wxLIST_STATE_SELECTED);

    // The table's context menu ends with both copy commands, which reach the frame.
    const std::unique_ptr<wxMenu> menu = frame->TablePage()->CreateContextMenu(0);
    ASSERT_TRUE(menu);
    EXPECT_NE(menu->FindItem(ID_COPY_ROWS), nullptr);
    EXPECT_NE(menu->FindItem(ID_COPY_ROWS_MARKDOWN), nullptr);
    Command(ID_COPY_ROWS_MARKDOWN);
    EXPECT_EQ(Status(0), "Copied 1 row as a Markdown table.");
}

TEST_F(FrameCommandsTest, ExportsThePageWithTheSummaryAtOneOrTwiceTheSize)
{
    MakeFrame();
    frame->ShowReport(Capture(0, 0.01, 0.02));
    Settle(std::chrono::milliseconds(200));
    // A chart page at once and twice its size.
    frame->Notebook()->SetSelection(1);
    Settle(std::chrono::milliseconds(100));
    const wxString path = dir.File("page1.png");
    ASSERT_TRUE(frame->ExportImage(path, 2.0));
    const wxSize expected(
        std::max(frame->Notebook()->GetCurrentPage()->GetClientSize().x, frame->Summary()->GetClientSize().x),
        frame->Summary()->GetClientSize().y + frame->Notebook()->GetCurrentPage()->GetClientSize().y);
#if wxUSE_LIBPNG
    wxImage image;
    ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetWidth(), expected.x * 2);
    EXPECT_EQ(image.GetHeight(), expected.y * 2);
#else
    // A toolkit without PNG support can't read the file back: the size is
    // read from the file's header instead.
    const std::string bytes = Orvanta::Test::ReadFileBytes(path.utf8_string());
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const auto be32 = [&bytes](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    EXPECT_EQ(be32(16), static_cast<unsigned>(expected.x * 2));
    EXPECT_EQ(be32(20), static_cast<unsigned>(expected.y * 2));
#endif
    EXPECT_FALSE(frame->ExportImage(dir.Path() + "/no/such/folder/x.png", 1.0));
    EXPECT_EQ(prompts.Of(Kind::Message).size(), 1u);
}

// File > Export image asks the size in its own dialog, which names the page
// and both sizes, answers Enter with the on-screen size and Escape with
// nothing; then the file.
TEST_F(FrameCommandsTest, ExportImageAsksTheSizeThenTheFile)
{
    MakeFrame();
    frame->ShowReport(Capture(0, 0.01, 0.02));
    frame->Notebook()->SetSelection(1);
    Settle(std::chrono::milliseconds(200));
    const wxSize onScreen = frame->RenderPageImage(1.0).GetSize();
    struct Case {
        const char* name;
        bool twice;
        int code;
        int expectedScale;  // 0: no file asked, none written
    };
    const Case cases[] = {
        {"OK as it opens", false, wxID_OK, 1},
        {"twice the size", true, wxID_OK, 2},
        {"cancelled", true, wxID_CANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.records.clear();
        const wxString path = dir.File(wxString(c.name).BeforeFirst(' ') + ".png");
        prompts.fileAnswers.push_back(path);
        prompts.modalHandler = [&](wxDialog& shown) -> int {
            auto* dialog = dynamic_cast<ExportImageDialog*>(&shown);
            EXPECT_NE(dialog, nullptr);
            if (dialog == nullptr) {
                return wxID_CANCEL;
            }
            EXPECT_EQ(dialog->GetTitle(), "Export image");
            EXPECT_EQ(dialog->GetParent(), frame);
            EXPECT_TRUE(dialog->OnScreenChoice()->GetValue());
            EXPECT_EQ(dialog->OnScreenChoice()->GetLabelText(),
                      wxString::Format("On-screen size (%d x %d)", onScreen.x, onScreen.y));
            EXPECT_EQ(dialog->TwiceChoice()->GetLabelText(),
                      wxString::Format("Twice the on-screen size (%d x %d)", 2 * onScreen.x, 2 * onScreen.y));
            EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
            EXPECT_EQ(dialog->GetEscapeId(), wxID_CANCEL);
            bool named = false;
            for (const wxWindow* child : dialog->GetChildren()) {
                named = named || child->GetLabel().Contains(frame->Notebook()->GetPageText(1) + " page");
            }
            EXPECT_TRUE(named);
            dialog->TwiceChoice()->SetValue(c.twice);
            return c.code;
        };
        Command(ID_EXPORT_IMAGE);
        prompts.modalHandler = nullptr;
        EXPECT_EQ(prompts.Of(Kind::File).size(), c.expectedScale == 0 ? 0u : 1u);
        if (c.expectedScale == 0) {
            prompts.fileAnswers.clear();
            EXPECT_FALSE(wxFileExists(path));
            continue;
        }
        // The size from the PNG's header, which every toolkit build can read.
        const std::string bytes = Orvanta::Test::ReadFileBytes(path.utf8_string());
        ASSERT_GE(bytes.size(), 24u);
        const auto be32 = [&bytes](std::size_t at) {
            int value = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
            }
            return value;
        };
        EXPECT_EQ(wxSize(be32(16), be32(20)), onScreen * c.expectedScale);
    }
}

// The table's picture is clean and whole: a title line under the summary,
// every column however narrow the window (the change columns of a comparison
// too), header and rows drawn in a face that draws, and no selection.
TEST_F(FrameCommandsTest, TheTablesPictureHasATitleLineAndEveryColumn)
{
    MakeFrame();
    frame->SetClientSize(frame->GetMinClientSize());
    frame->ShowReport(Capture(0, 0.01, 0.02));
    frame->Baseline().Set(Capture(0, 0.02, 0.01), "before.csv");
    frame->Notebook()->SetSelection(0);
    frame->TablePage()->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Settle(std::chrono::milliseconds(200));

    const std::string title = frame->TableTitleText();
    EXPECT_NE(title.find(" - PACE "), std::string::npos) << title;
    EXPECT_NE(title.find(" ticks - "), std::string::npos) << title;
    EXPECT_NE(title.find("compared with before.csv"), std::string::npos) << title;

    TableView& table = *frame->TablePage();
    int columnsWidth = 0;
    for (int c = 0; c < table.List()->GetColumnCount(); ++c) {
        columnsWidth += table.List()->GetColumnWidth(c);
    }
    ASSERT_GT(columnsWidth, table.GetClientSize().x) << "the window shows every column: no test of the width";
    const wxImage image = frame->RenderPageImage(1.0).ConvertToImage();
    const int summary = frame->Summary()->GetClientSize().y;
    const int tableHeight = table.PictureSize(table.GetClientSize()).y;
    EXPECT_GE(image.GetWidth(), columnsWidth);
    EXPECT_GT(image.GetHeight(), summary + tableHeight);  // room for the title line
    EXPECT_LT(image.GetHeight(), summary + tableHeight + 60);

    // Ink (pixels far from the background) in the title line, in the last
    // column's header and in the first row; the first row has the list's
    // background, not a selection's.
    const int top = image.GetHeight() - tableHeight;
    const auto inkIn = [&image](int x0, int y0, int x1, int y1) {
        const unsigned char* background = image.GetData() + 3 * (y0 * image.GetWidth() + x1 - 1);
        int ink = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = image.GetData() + 3 * (y * image.GetWidth() + x);
                ink +=
                    std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]) >
                    200;
            }
        }
        return ink;
    };
    const int rowHeight = 20;
    EXPECT_GT(inkIn(0, summary, image.GetWidth() / 2, top), 20) << "title line";
    EXPECT_GT(inkIn(columnsWidth - table.List()->GetColumnWidth(table.List()->GetColumnCount() - 1), top, columnsWidth,
                    top + rowHeight),
              5)
        << "the last column's header";
    EXPECT_GT(inkIn(0, top + rowHeight + 2, image.GetWidth() / 3, top + 2 * rowHeight), 20) << "first row";
    const wxColour rowBackground(image.GetRed(image.GetWidth() - 2, top + rowHeight + 4),
                                 image.GetGreen(image.GetWidth() - 2, top + rowHeight + 4),
                                 image.GetBlue(image.GetWidth() - 2, top + rowHeight + 4));
    const wxColour lowerBackground(image.GetRed(image.GetWidth() - 2, image.GetHeight() - 2),
                                   image.GetGreen(image.GetWidth() - 2, image.GetHeight() - 2),
                                   image.GetBlue(image.GetWidth() - 2, image.GetHeight() - 2));
    EXPECT_EQ(rowBackground, lowerBackground) << "the selected first row is drawn as any other";
}

TEST_F(FrameCommandsTest, RecentFilesAreKeptAndAMissingOneIsDroppedWithAMessage)
{
    MakeFrame();
    const wxString first = dir.Write("first.csv", SmallReportCsv());
    const wxString second = dir.Write("second.csv", SmallReportCsv());
    ASSERT_TRUE(frame->LoadCsvFile(first));
    ASSERT_TRUE(frame->LoadCsvFile(second));
    ASSERT_EQ(frame->RecentFiles().Paths().size(), 2u);
    EXPECT_EQ(frame->RecentFiles().Paths()[0], second.utf8_string());

    DestroyFrame();
    MakeFrame();  // read back from the settings store
    ASSERT_EQ(frame->RecentFiles().Paths().size(), 2u);

    ASSERT_TRUE(wxRemoveFile(second));
    frame->RecentFiles().Open(0);
    ASSERT_EQ(prompts.Of(Kind::Message).size(), 1u);
    EXPECT_EQ(prompts.Of(Kind::Message)[0].message,
              "\"" + second + "\" no longer exists. It has been removed from the recent files.");
    ASSERT_EQ(frame->RecentFiles().Paths().size(), 1u);
    frame->RecentFiles().Open(0);
    EXPECT_EQ(frame->Report().source, "first.csv");
    EXPECT_EQ(frame->RecentFiles().Paths().size(), 1u) << "an entry opened again stays one entry";

    // Ten at most, the newest first, each with its own menu entry.
    for (int i = 0; i < 12; ++i) {
        frame->RecentFiles().FileOpened(dir.File(wxString::Format("run%d.csv", i)));
    }
    const std::vector<std::string> paths = frame->RecentFiles().Paths();
    ASSERT_EQ(paths.size(), 10u);
    EXPECT_EQ(paths.front(), dir.File("run11.csv").utf8_string());
    EXPECT_EQ(paths.back(), dir.File("run2.csv").utf8_string());
    const wxMenuItem* tenth = frame->GetMenuBar()->FindItem(ID_RECENT_FILE_LAST);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(tenth->GetItemLabel(), "1&0 " + dir.File("run2.csv"));
}

// A list kept the old way (one text, a path a line) is read once into the
// file history's own values, and the old value goes.
TEST_F(FrameCommandsTest, RecentFilesKeptTheOldWayMoveOnce)
{
    const wxString first = dir.Write("first.csv", SmallReportCsv());
    const wxString second = dir.Write("second.csv", SmallReportCsv());
    wxConfigBase::Get()->Write("/files/recent", second + "\n" + first + "\n" + second);
    wxConfigBase::Get()->Flush();
    MakeFrame();
    EXPECT_EQ(frame->RecentFiles().Paths(), (std::vector<std::string>{second.utf8_string(), first.utf8_string()}));
    const wxMenu* submenu = frame->GetMenuBar()->FindItem(ID_OPEN_RECENT)->GetSubMenu();
    EXPECT_EQ(submenu->FindItem(ID_RECENT_FILE_FIRST)->GetItemLabel(), "&1 " + second);

    const std::unique_ptr<wxConfigBase> stored = ReopenSettings();
    EXPECT_FALSE(stored->HasEntry("/files/recent"));
    EXPECT_EQ(stored->Read("/recentFiles/file1", wxString()), second);
    EXPECT_EQ(stored->Read("/recentFiles/file2", wxString()), first);

    // The moved list is the one from now on: clearing it stays cleared.
    Command(ID_CLEAR_RECENT_FILES);
    DestroyFrame();
    MakeFrame();
    EXPECT_TRUE(frame->RecentFiles().Paths().empty());
}

TEST_F(FrameCommandsTest, ADroppedCsvFileOpens)
{
    MakeFrame();
    const wxString path = dir.Write("dropped.csv", SmallReportCsv());
    EXPECT_FALSE(frame->OpenDropped({dir.Write("notes.txt", "x")}));
    EXPECT_TRUE(frame->OpenDropped({dir.File("notes.txt"), path}));
    Settle(std::chrono::milliseconds(100));  // the file is read after the drop
    EXPECT_EQ(frame->Report().source, "dropped.csv");
}

// Pictures of the table compared with a baseline and of the History page, in
// both themes, for a person to look at (ORVANTA_FRAME_SHOTS names the folder).
TEST_F(FrameCommandsTest, Screenshots)
{
    const std::string directory = ShotDirectory();
    if (directory.empty()) {
        GTEST_SKIP() << "set ORVANTA_FRAME_SHOTS to write the pictures";
    }
    MakeFrame();
    frame->Move(0, 0);
    frame->SetClientSize(1590, 760);  // room for the change columns
    for (int minute = 0; minute < 30; ++minute) {
        auto run = std::make_shared<ProfileReport>(Capture(minute, 0.01 + 0.001 * minute, 0.02 - 0.0003 * minute));
        run->averagePace = 0.8 + 0.3 * (minute % 7) / 7.0 + 0.01 * minute;
        if (frame->History().TakeCapture(run)) {
            frame->ShowReport(std::shared_ptr<const ProfileReport>(run));
        }
    }
    frame->Baseline().Set(Capture(0, 0.01, 0.02), "before.csv");
    for (const bool dark : {false, true}) {
        if (dark) {
            frame->GetMenuBar()->Check(ID_DARK_MODE, true);
            Command(ID_DARK_MODE, true);
        }
        const std::string theme = dark ? "dark" : "light";
        frame->Notebook()->SetSelection(0);
        SaveScreenshot(*frame, directory + "/features-table-" + theme + ".png");
        ASSERT_TRUE(frame->ExportImage(directory + "/features-export-table-" + theme + ".png", 1.0));
        // Narrower and scrolled sideways to the run columns, in milliseconds.
        Command(ID_UNITS_MILLISECONDS, true);
        frame->SetClientSize(1000, 640);
        Settle(std::chrono::milliseconds(200));
        TableView::VirtualList* list = frame->TablePage()->List();
#if defined(__WXMSW__)
        list->ScrollList(5000, 0);
#else
        list->Scroll(10000, -1);
#endif
        SaveScreenshot(*frame, directory + "/features-table-scrolled-" + theme + ".png");
        list->ScrollToLeft();
        Command(ID_UNITS_BASE_TICKS, true);
        frame->SetClientSize(1590, 760);
        frame->Notebook()->SetSelection(frame->Notebook()->GetPageCount() - 2);
        SaveScreenshot(*frame, directory + "/features-history-" + theme + ".png");
        frame->Notebook()->SetSelection(frame->Notebook()->GetPageCount() - 1);
        SaveScreenshot(*frame, directory + "/features-findings-" + theme + ".png");
        ASSERT_TRUE(frame->ExportImage(directory + "/features-export-" + theme + ".png", 1.0));
    }
}

}  // namespace

}  // namespace Orvanta
