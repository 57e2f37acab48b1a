/*
 * Checks the table page end to end: reports go in through SetReport, and the tests read back the
 * cells, order, selection and colours the page then shows. Many tests load the same five-row
 * report, whose figures give a different order by time, by name and by update count, so a wrong
 * sort key shows up. Input is mostly synthetic events handled before the call returns; one test
 * uses the real mouse and keyboard and must pump the event loop until the effect appears. Row
 * numbers are positions in the current display order, so tests look rows up by classifier text
 * after a sort or filter. Dark mode and the time unit outlive a test, so whoever changes them must
 * have them put back.
 */
#include "tests/views/gui/OwnDisplay.h"
#include "views/ChartStyle.h"
#include "views/TableView.h"
#include "views/TableViewList.h"
#include "views/logic/ChangeColumns.h"
#include "views/logic/RepeatedRowText.h"
#include "views/logic/TableColumns.h"
#include "views/logic/TimeUnits.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

// Builds one report row whose figures agree with each other: time per update and updates per tick
// are derived from the two totals rather than passed in. With 0.10 and 20 updates, time per update
// is 0.005 and updates per tick 0.2. With zero updates the division is skipped and 0.25 is stored
// on purpose, a figure the table must not show.
ClassifierStats Row(Classifier c, std::string name, double timePerTick, std::optional<std::int32_t> worldCount,
                    std::int32_t totalUpdates)
{
    return ReportRows::RowOf(c)
        .Name(std::move(name))
        .TimePerTick(timePerTick)
        .TimePerUpdate(totalUpdates > 0 ? timePerTick / totalUpdates : 0.25)
        .UpdatesPerTick(totalUpdates / 100.0)
        .WorldCount(worldCount)
        .TotalUpdates(totalUpdates);
}

// The shared sample. Times per tick are 0.30, 0.10, 0.05, 0.02 and 0.01 but listed out of order,
// so a page that forgot to sort would fail. Two rows have no world count, one has no updates and
// one has no name. Tests index classifiers by position (0 is apple, 2 is Norn, 3 is banana, 4 the
// unnamed one), so reordering these entries breaks them.
ProfileReport MakeReport()
{
    ProfileReport report;
    // The base of the share column: 0.30 of 0.5 is 60%. The rows add up to 0.48, so the shares
    // needn't reach 100%.
    report.totalAgentTime = 0.5;
    report.classifiers = {
        Row({2, 15, 1000}, "apple", 0.02, 5, 100),   Row({2, 1, 1}, "Pointer", 0.05, std::nullopt, 40),
        Row({4, 1, 2}, "Norn", 0.30, 3, 0),          Row({3, 8, 12}, "banana", 0.10, 9, 20),
        Row({12, 2, 0}, "", 0.01, std::nullopt, 70),
    };
    return report;
}

// Gives each test its own frame and page, with callbacks that record the classifiers passed to
// them instead of killing anything. The helpers go through the page's list control, so they see
// what a user would see rather than the report as it was handed in.
class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the page is built, because a page takes its colours from the mode in force
        // when it is constructed.
        SetDarkMode(false);
        frame = new wxFrame(nullptr, wxID_ANY, "table", wxDefaultPosition, wxSize(1200, 600));
        page = new TableView(
            frame, [this](const Classifier& c) { killAll.push_back(c); },
            [this](const Classifier& c) { killPercentage.push_back(c); });
    }
    void TearDown() override
    {
        // Deleting the frame also destroys its child windows, so the page must not be deleted
        // separately and its pointer is dead from here on.
        delete frame;
        // Tests may end in dark mode; without this the next one could start from the wrong
        // colours.
        SetDarkMode(false);
    }

    // Reads one column from top to bottom through the list control, so the result reflects both
    // the display order and the filter.
    std::vector<wxString> Column(int column) const
    {
        std::vector<wxString> texts;
        for (long row = 0; row < page->List()->GetItemCount(); ++row) {
            texts.push_back(page->List()->GetItemText(row, column));
        }
        return texts;
    }

    // Finds the display position of a classifier by its text, or -1 when the filter hides it or
    // the report lacks it. The result is stale after the next sort, filter or report.
    long RowOf(const std::string& key) const
    {
        for (std::size_t i = 0; i < page->Rows().size(); ++i) {
            if (page->RowAt(static_cast<long>(i)).classifier.ToString() == key) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }

    // Hands the list the event it would get for a header click. This skips the header window and
    // its mouse handling, which the header press and real input tests cover.
    void ClickColumn(int column)
    {
        wxListEvent event(wxEVT_LIST_COL_CLICK, page->List()->GetId());
        event.m_col = column;
        event.SetEventObject(page->List());
        page->List()->GetEventHandler()->ProcessEvent(event);
    }

    // Turns the page's selected row into classifier text, with an empty string for no selection.
    // Comparing text instead of row numbers lets a test tell whether the selection followed its
    // classifier when the rows moved.
    std::string SelectedKey() const
    {
        const long row = page->SelectedRow();
        return row < 0 ? std::string() : page->RowAt(row).classifier.ToString();
    }

    void Select(const std::string& key)
    {
        const long row = RowOf(key);
        // A failed assertion here leaves this helper but not the calling test, which goes on
        // without the selection.
        ASSERT_GE(row, 0) << key;
        // Sets focus along with selection, since with several rows selected the focused one is
        // what SelectedRow reports. Rows selected earlier stay selected.
        page->List()->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }

    // Delivers a menu command directly to a handler, with no menu on screen. The enabled state of
    // an entry isn't consulted on this way, so a command can be sent for a disabled entry too.
    void Command(wxEvtHandler& target, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        target.ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    TableView* page = nullptr;
    std::vector<Classifier> killAll;
    std::vector<Classifier> killPercentage;
};

using Texts = std::vector<wxString>;

TEST_F(TableViewTest, LayoutColumnsAndNames)
{
    EXPECT_EQ(page->GetName(), "panel");
    EXPECT_EQ(page->FilterLabel()->GetName(), "staticText");
    EXPECT_EQ(page->FilterLabel()->GetLabel(), "Filter:");
    EXPECT_EQ(page->FilterBox()->GetName(), "text");
    EXPECT_EQ(page->FilterBox()->GetHint(), "Classifier or agent name");
    EXPECT_EQ(page->List()->GetName(), "listCtrl");
    EXPECT_TRUE(page->List()->HasFlag(wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL));

    ASSERT_EQ(page->List()->GetColumnCount(), tableColumnCount);
    for (int column = 0; column < tableColumnCount; ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
        ASSERT_TRUE(page->List()->GetColumn(column, item));
        const TableColumn& expected = TableColumns()[static_cast<std::size_t>(column)];
        EXPECT_EQ(page->List()->ColumnHeader(column), expected.header);
        // Only the start of the control's own text is compared, so text after the heading is
        // allowed there, while ColumnHeader above must match in full.
        EXPECT_TRUE(item.GetText().StartsWith(expected.header));
        EXPECT_EQ(page->List()->GetColumnWidth(column), DipScale(expected.widthDip, page->List()));
        // The first two columns, classifier and name, are text and align left; the figures align
        // right.
        EXPECT_EQ(item.GetAlign(), column < 2 ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT) << column;
    }
}

TEST_F(TableViewTest, NewPageIsEmptyThenShowsFormattedRowsLargestFirst)
{
    EXPECT_EQ(page->List()->GetItemCount(), 0);
    // Asking for a cell of an empty page must give empty text rather than read past the rows.
    EXPECT_EQ(page->CellText(0, 0), "");

    page->SetReport(MakeReport());
    EXPECT_EQ(page->List()->GetItemCount(), 5);
    // No sort was asked for: the order comes from the starting sort, largest time first, from 0.30
    // for Norn down to 0.01 for the unnamed row.
    EXPECT_EQ(Column(0), (Texts{"4 1 2", "3 8 12", "2 1 1", "2 15 1000", "12 2 0"}));
    EXPECT_EQ(Column(1), (Texts{"Norn", "banana", "Pointer", "apple", ""}));
    EXPECT_EQ(Column(2), (Texts{"3", "9", "N/A", "5", "N/A"}));
    EXPECT_EQ(Column(4), (Texts{"0", "20", "40", "100", "70"}));
    // No updates: no time per update, whatever the report gives.
    EXPECT_EQ(page->List()->GetItemText(0, 5), "N/A");
    // banana spends 0.10 over 20 updates, which is 0.005 each.
    EXPECT_EQ(page->List()->GetItemText(1, 5), "0.005");
    // Column 7 is the share of the total agent time and column 8 the share of the tick. For Norn,
    // 0.30 of 0.5 gives 60% and 0.30 of one tick gives 30%.
    EXPECT_EQ(Column(7), (Texts{"60.00%", "20.00%", "10.00%", "4.00%", "2.00%"}));
    EXPECT_EQ(Column(8), (Texts{"30.00%", "10.00%", "5.00%", "2.00%", "1.00%"}));
    // Five rows end at index 4, so row 5 is the first invalid one. Out-of-range rows and columns
    // give empty text.
    EXPECT_EQ(page->CellText(5, 0), "");
    EXPECT_EQ(page->CellText(0, 9), "");
}

TEST_F(TableViewTest, ColumnClicksSortAndKeepNotAvailableLast)
{
    page->SetReport(MakeReport());
    ClickColumn(1);
    // Names sort without regard to case: by character code "Norn" and "Pointer" would come before
    // "apple". The empty name counts as a value and sorts first, unlike a missing figure.
    EXPECT_EQ(Column(1), (Texts{"", "apple", "banana", "Norn", "Pointer"}));
    ClickColumn(1);
    EXPECT_EQ(Column(1), (Texts{"Pointer", "Norn", "banana", "apple", ""}));

    ClickColumn(4);  // figures start largest first
    EXPECT_EQ(Column(4), (Texts{"100", "70", "40", "20", "0"}));

    ClickColumn(2);
    const Texts descending = Column(2);
    // The missing counts are checked apart from the numbers because they stay at the bottom in
    // both directions. Ascending is therefore not simply descending reversed: 9, 5, 3, N/A, N/A
    // becomes 3, 5, 9, N/A, N/A.
    EXPECT_EQ((Texts{descending.begin(), descending.begin() + 3}), (Texts{"9", "5", "3"}));
    EXPECT_EQ(descending[3], "N/A");
    EXPECT_EQ(descending[4], "N/A");
    ClickColumn(2);
    const Texts ascending = Column(2);
    EXPECT_EQ((Texts{ascending.begin(), ascending.begin() + 3}), (Texts{"3", "5", "9"}));
    EXPECT_EQ(ascending[3], "N/A");
    EXPECT_EQ(ascending[4], "N/A");
}

TEST_F(TableViewTest, FilterBoxNarrowsTheRowsInAnyCase)
{
    page->SetReport(MakeReport());
    page->FilterBox()->SetValue("BAN");
    EXPECT_EQ(page->FilterText(), "BAN");
    EXPECT_EQ(Column(0), (Texts{"3 8 12"}));
    // The filter also looks at the classifier text, not only at the name.
    page->FilterBox()->SetValue("2 15 1000");
    EXPECT_EQ(Column(0), (Texts{"2 15 1000"}));
    // A new report keeps the filter and the order.
    page->SetReport(MakeReport());
    EXPECT_EQ(Column(0), (Texts{"2 15 1000"}));
    page->FilterBox()->SetValue("");
    EXPECT_EQ(page->List()->GetItemCount(), 5);
}

TEST_F(TableViewTest, ShowOnlyThisFamilyIsAFamilyFilterShownAndClearedBesideTheText)
{
    page->SetReport(MakeReport());
    // Starts with a text filter that still shows apple, the row the menu is opened on, so the test
    // can see the family command replace it.
    page->FilterBox()->SetValue("a");
    int textEvents = 0;
    // Counts text events while Skip lets the page's own handler run as well. A count of zero later
    // shows that the box was cleared without an event, which would otherwise have caused a second
    // rebuild.
    page->FilterBox()->Bind(wxEVT_TEXT, [&textEvents](wxCommandEvent& event) {
        ++textEvents;
        event.Skip();
    });
    EXPECT_FALSE(page->FamilyButton()->IsShown());
    // Creating the menu makes the page remember the row, which the family command then reads. The
    // menu object itself can go at once, as the command is sent to the page.
    ASSERT_NE(page->CreateContextMenu(RowOf("2 15 1000")), nullptr);
    const unsigned rebuilds = page->RebuildCount();
    Command(*page, TableView::ID_SHOW_FAMILY);

    // Exactly family 2 (the text "2 " would keep 12 2 0, 3 8 12 and 4 1 2
    // too), in place of the text filter, in one rebuild.
    EXPECT_EQ(textEvents, 0);
    EXPECT_EQ(page->RebuildCount(), rebuilds + 1);
    EXPECT_EQ(page->FilterBox()->GetValue(), "");
    EXPECT_EQ(page->FamilyFilter(), 2);
    EXPECT_EQ(Column(0), (Texts{"2 1 1", "2 15 1000"}));
    // This test never selects a row itself, so opening the menu or running its command must have
    // selected the row the menu was for.
    EXPECT_EQ(SelectedKey(), "2 15 1000");
    EXPECT_TRUE(page->FamilyButton()->IsShown());
    EXPECT_EQ(page->FamilyButton()->GetLabel(), wxString::FromUTF8("Family 2 \xC3\x97"));

    // Typing narrows within the family; a new report keeps the family.
    page->FilterBox()->SetValue("POINT");
    // Both filters apply together: "POINT" matches Pointer, which belongs to family 2. Emptying
    // the box afterwards lifts the text filter alone.
    EXPECT_EQ(Column(0), (Texts{"2 1 1"}));
    page->FilterBox()->SetValue("");
    page->SetReport(MakeReport());
    EXPECT_EQ(Column(0), (Texts{"2 1 1", "2 15 1000"}));

    // The button clears the family filter and hides itself.
    wxCommandEvent click(wxEVT_BUTTON, page->FamilyButton()->GetId());
    click.SetEventObject(page->FamilyButton());
    page->FamilyButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(page->FamilyFilter().has_value());
    EXPECT_FALSE(page->FamilyButton()->IsShown());
    EXPECT_EQ(page->List()->GetItemCount(), 5);
}

TEST_F(TableViewTest, SelectionStaysOnItsClassifierThroughSortsFiltersAndNewReports)
{
    page->SetReport(MakeReport());
    Select("3 8 12");
    ClickColumn(1);
    EXPECT_EQ(SelectedKey(), "3 8 12");
    EXPECT_EQ(page->SelectedRow(), RowOf("3 8 12"));
    ClickColumn(1);
    EXPECT_EQ(SelectedKey(), "3 8 12");
    // Among the five rows "an" matches only banana, the selected one, so the selection must move
    // to row 0 with it.
    page->FilterBox()->SetValue("an");
    EXPECT_EQ(SelectedKey(), "3 8 12");
    // Filtered out: nothing is selected, rather than another row.
    page->FilterBox()->SetValue("apple");
    EXPECT_EQ(page->SelectedRow(), -1);
    // Once lost to a filter, a selection doesn't come back when the filter is lifted.
    page->FilterBox()->SetValue("");
    EXPECT_EQ(page->SelectedRow(), -1);

    Select("2 1 1");
    ProfileReport next = MakeReport();
    // Swaps apple and Pointer in the report. The display order stays the same, as it goes by time,
    // but a selection remembered as an index into the report would now land on apple.
    std::swap(next.classifiers[0], next.classifiers[1]);
    page->SetReport(next);
    EXPECT_EQ(SelectedKey(), "2 1 1");
}

TEST_F(TableViewTest, SeveralSelectedRowsStayOnTheirClassifiersInDisplayOrder)
{
    page->SetReport(MakeReport());
    const auto selectedKeys = [this] {
        std::vector<std::string> keys;
        for (const long row : page->SelectedRows()) {
            keys.push_back(page->RowAt(row).classifier.ToString());
        }
        return keys;
    };
    using Keys = std::vector<std::string>;
    // These two rows are selected without focus and the third gets both. That separates
    // SelectedRows, which lists all three, from SelectedRow, which gives the focused one.
    page->List()->SetItemState(RowOf("2 15 1000"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    page->List()->SetItemState(RowOf("4 1 2"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Select("3 8 12");
    // By "% of tick budget", largest first.
    EXPECT_EQ(selectedKeys(), (Keys{"4 1 2", "3 8 12", "2 15 1000"}));
    EXPECT_EQ(SelectedKey(), "3 8 12");  // the focused one

    ClickColumn(1);  // by name, A to Z
    EXPECT_EQ(selectedKeys(), (Keys{"2 15 1000", "3 8 12", "4 1 2"}));
    EXPECT_EQ(SelectedKey(), "3 8 12");
    page->FilterBox()->SetValue("n");  // keeps banana and Norn
    // Pointer contains an "n" too and is shown, but it was never selected and must not join in.
    EXPECT_EQ(selectedKeys(), (Keys{"3 8 12", "4 1 2"}));
    page->FilterBox()->SetValue("");  // apple comes back unselected
    EXPECT_EQ(selectedKeys(), (Keys{"3 8 12", "4 1 2"}));

    // Kill entries wait for a single row; the others stay.
    std::unique_ptr<wxMenu> menu = page->CreateContextMenu(RowOf("3 8 12"));
    ASSERT_NE(menu, nullptr);
    // banana on its own is eligible for both kill entries, so it is the second selected row that
    // disables them here.
    EXPECT_FALSE(menu->IsEnabled(TableView::ID_KILL_ALL));
    EXPECT_FALSE(menu->IsEnabled(TableView::ID_KILL_PERCENTAGE));
    EXPECT_TRUE(menu->IsEnabled(TableView::ID_COPY_CLASSIFIER));

    // A new report keeps them by classifier.
    ProfileReport next = MakeReport();
    // Swaps Norn, which is selected, with the unnamed row, which isn't, so that keeping the
    // selection by report index would be noticed.
    std::swap(next.classifiers[2], next.classifiers[4]);
    page->SetReport(next);
    EXPECT_EQ(selectedKeys(), (Keys{"3 8 12", "4 1 2"}));

    // Ctrl+A selects every row, and all stay selected through a sort.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'A';
    key.m_controlDown = true;
    key.SetEventObject(page->List());
    page->List()->GetEventHandler()->ProcessEvent(key);
    // Rows filtered out before had lost their selection; Ctrl+A takes in all five again.
    EXPECT_EQ(page->SelectedRows().size(), 5u);
    ClickColumn(4);
    EXPECT_EQ(page->SelectedRows().size(), 5u);
    page->FilterBox()->SetValue("an");
    EXPECT_EQ(selectedKeys(), (Keys{"3 8 12"}));
}

TEST_F(TableViewTest, SortedColumnShowsItsDirectionInTheHeader)
{
    // The page starts sorted by column 8, largest first, and the header shows it before there is a
    // report.
    EXPECT_EQ(page->List()->GetSortIndicator(), 8);
    EXPECT_FALSE(page->List()->IsAscendingSortIndicator());
    ClickColumn(1);
    EXPECT_EQ(page->List()->GetSortIndicator(), 1);
    EXPECT_TRUE(page->List()->IsAscendingSortIndicator());
    ClickColumn(1);
    EXPECT_FALSE(page->List()->IsAscendingSortIndicator());
}

TEST_F(TableViewTest, AFilterThatMatchesNothingSaysSo)
{
    EXPECT_FALSE(page->NoMatchNote()->IsShown());  // no report: nothing to say
    page->SetReport(MakeReport());
    page->FilterBox()->SetValue("zzz");
    EXPECT_EQ(page->List()->GetItemCount(), 0);
    EXPECT_TRUE(page->NoMatchNote()->IsShown());
    EXPECT_EQ(page->NoMatchNote()->GetLabel(), "No classifiers match the filter.");
    page->FilterBox()->SetValue("n");
    EXPECT_FALSE(page->NoMatchNote()->IsShown());
    // The matches are banana, Norn and Pointer.
    EXPECT_EQ(page->List()->GetItemCount(), 3);
}

// Runs the event loop until the predicate holds; false when the time is up.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000)
{
    // The predicate is tested before the clock, so one that already holds returns true without
    // handling any event, whatever the limit. Each round handles window events, then events queued
    // by handlers, and sleeps briefly so that waiting doesn't keep a processor busy.
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    while (!done()) {
        if (wxGetLocalTimeMillis() > end) {
            return false;
        }
        wxYield();
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
    return true;
}

TEST_F(TableViewTest, RealKeysAndClicksFilterSortAndKeepTheSelection)
{
    // Real input reaches whatever lies under the pointer on the whole display.
    if (Orvanta::Test::RunCurrentTestOnOwnDisplay()) {
        return;
    }
    // Wide enough that "Name" takes spare width once the columns are fitted.
    frame->SetSize(wxSize(1400, 600));
    frame->Show();
    frame->Raise();
    page->SetReport(MakeReport());
    TableView::VirtualList& list = *page->List();
    wxWindow* header = list.HeaderWindow();
    ASSERT_NE(header, nullptr);
    // Shown, laid out at the frame's size, and done with the column fitting
    // that follows a size change.
    ASSERT_TRUE(PumpUntil([&] {
        // A Name column wider than its own 260 shows that the fitting has run. The click positions
        // below are worked out from column widths, so a fit that came later would move the header
        // from under the pointer.
        return frame->IsShownOnScreen() && header->IsShownOnScreen() && header->GetClientSize().y > 0 &&
               list.GetColumnWidth(1) > DipScale(260, &list) && !wxTheApp->Pending();
    }));
    Select("3 8 12");
    wxUIActionSimulator input;

    // A click on the "Name" header sorts A to Z; the selection follows. Only
    // the delivery is tried again: a click the header never saw, within a
    // bounded wait.
    int headerPresses = 0;
    // Counts presses that really reached the header; Skip passes them on to the handling that
    // sorts. The count tells a lost click from a click that arrived but sorted wrongly.
    header->Bind(wxEVT_LEFT_DOWN, [&headerPresses](wxMouseEvent& event) {
        ++headerPresses;
        event.Skip();
    });
    // Stops as soon as one press has arrived, as a second click would flip the order and spoil the
    // checks that follow.
    for (int attempt = 0; attempt < 3 && headerPresses == 0; ++attempt) {
        // The middle of the second column: with widths of 100 and 300 this is 100 + 150 = 250, in
        // the header's own coordinates.
        const int x = list.GetColumnWidth(0) + list.GetColumnWidth(1) / 2;
        const wxPoint target = header->ClientToScreen(wxPoint(x, header->GetClientSize().y / 2));
        input.MouseMove(target);
        // The pointer moves asynchronously; clicking before it arrives would hit whatever lay
        // under its old position.
        ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == target; }));
        input.MouseClick();
        // The result is ignored on purpose: a timeout leads to another attempt, and the assertion
        // after the loop decides.
        PumpUntil([&] { return headerPresses > 0; }, 5000);
    }
    ASSERT_EQ(headerPresses, 1);
    EXPECT_EQ(page->SortOrder().column, 1);
    EXPECT_TRUE(page->SortOrder().ascending);
    EXPECT_EQ(Column(1), (Texts{"", "apple", "banana", "Norn", "Pointer"}));
    EXPECT_EQ(SelectedKey(), "3 8 12");

    // Two quick clicks flip the order twice, though the toolkit sends the
    // second press as a double click. Well apart from the first click, so
    // that the pair is a pair of its own.
    wxMilliSleep(800);
    int headerDoubleClicks = 0;
    header->Bind(wxEVT_LEFT_DCLICK, [&headerDoubleClicks](wxMouseEvent& event) {
        ++headerDoubleClicks;
        event.Skip();
    });
    const unsigned rebuilds = page->RebuildCount();
    input.MouseDblClick();
    // Waits for at least two rebuilds, then lets pending events drain, so that the exact count
    // below also catches a third rebuild that comes late.
    ASSERT_TRUE(PumpUntil([&] { return headerDoubleClicks == 1 && page->RebuildCount() >= rebuilds + 2; }));
    PumpUntil([] { return !wxTheApp->Pending(); });
    // One press from the first click plus one from the pair; the second press of the pair arrives
    // as a double click and isn't counted here.
    EXPECT_EQ(headerPresses, 2);
    EXPECT_EQ(page->RebuildCount(), rebuilds + 2);
    EXPECT_EQ(page->SortOrder().column, 1);
    // Ascending flipped twice is ascending again, so the rebuild count is what proves that both
    // presses had an effect.
    EXPECT_TRUE(page->SortOrder().ascending);
    EXPECT_EQ(SelectedKey(), "3 8 12");

    // Keys typed into the filter box narrow the rows as they come.
    page->FilterBox()->SetFocus();
    const wxPoint box = page->FilterBox()->ClientToScreen(wxPoint(10, 5));
    input.MouseMove(box);
    // Typing before the box has focus would send the keys to another window.
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == box && wxWindow::FindFocus() == page->FilterBox(); }));
    input.Text("AN");
    ASSERT_TRUE(PumpUntil([this] { return page->FilterText() == "AN"; }));
    EXPECT_EQ(Column(0), (Texts{"3 8 12"}));
    EXPECT_EQ(SelectedKey(), "3 8 12");
    // One backspace for each of the two typed characters; each leaves a filter that banana
    // matches, so its selection must survive.
    input.Char(WXK_BACK);
    input.Char(WXK_BACK);
    ASSERT_TRUE(PumpUntil([this] { return page->FilterText().empty(); }));
    EXPECT_EQ(page->List()->GetItemCount(), 5);
    EXPECT_EQ(SelectedKey(), "3 8 12");
}

TEST_F(TableViewTest, NameColumnTakesTheSpareWidth)
{
    frame->Show();
    frame->SetSize(wxSize(1800, 600));
    frame->SendSizeEvent();
    wxYield();
    wxTheApp->ProcessPendingEvents();
    int others = 0;
    // Adds up the columns except Name, so that the checks can compare the whole width with the
    // space available.
    for (int column = 0; column < tableColumnCount; ++column) {
        if (column != 1) {
            others += page->List()->GetColumnWidth(column);
        }
    }
    const int name = page->List()->GetColumnWidth(1);
    EXPECT_GT(name, DipScale(260, page->List()));
    // The columns together must fit inside the list, yet leave less than 40 scaled pixels unused.
    EXPECT_LE(others + name, page->List()->GetClientSize().x);
    EXPECT_GT(others + name, page->List()->GetClientSize().x - DipScale(40, page->List()));

    // Narrow again: Name goes back to its own width, not below (where the
    // toolkit scrolls in steps, up to the step that ends the columns).
    frame->SetSize(wxSize(700, 600));
    frame->SendSizeEvent();
    wxYield();
    wxTheApp->ProcessPendingEvents();
    EXPECT_GE(page->List()->GetColumnWidth(1), DipScale(260, page->List()));
#if defined(__WXMSW__)
    EXPECT_EQ(page->List()->GetColumnWidth(1), DipScale(260, page->List()));
#else
    EXPECT_LT(page->List()->GetColumnWidth(1), DipScale(260, page->List()) + 15);
    // Scrolling goes in 15-pixel steps, and Name absorbs the rounding up to a whole step. If the
    // others took 705, adding 260 gives 965, which rounds up to 975 and leaves Name at 270. The
    // sum uses the widths measured in the wide frame, so the other columns must have kept theirs.
    EXPECT_EQ((others + page->List()->GetColumnWidth(1)) % 15, 0);
#endif
}

TEST_F(TableViewTest, KillEntriesOnlyForEligibleClassifiers)
{
    ProfileReport report = MakeReport();
    report.classifiers.push_back(Row({0, 0, 0}, "any", 0.001, 1, 1));
    page->SetReport(report);

    // Pairs classifiers with whether the kill entries should be available. Of the rows tried, only
    // 3 8 12 qualifies.
    const struct {
        const char* key;
        bool eligible;
    } cases[] = {{"4 1 2", false}, {"2 1 1", false}, {"12 2 0", false}, {"0 0 0", false}, {"3 8 12", true}};
    for (const auto& c : cases) {
        const long row = RowOf(c.key);
        ASSERT_GE(row, 0) << c.key;
        std::unique_ptr<wxMenu> menu = page->CreateContextMenu(row);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(page->MenuRow(), row);
        // The separator counts as an item, hence five for four commands.
        ASSERT_EQ(menu->GetMenuItemCount(), 5u);
        // GetItemLabelText strips mnemonics and accelerators, so adding a shortcut to an entry
        // wouldn't upset these comparisons.
        EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Copy classifier");
        EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "Show only this family");
        EXPECT_TRUE(menu->FindItemByPosition(2)->IsSeparator());
        EXPECT_EQ(menu->FindItemByPosition(3)->GetId(), TableView::ID_KILL_ALL);
        EXPECT_EQ(menu->FindItemByPosition(3)->GetItemLabelText(), "Kill All");
        EXPECT_EQ(menu->FindItemByPosition(4)->GetItemLabelText(), "Kill Percentage...");
        EXPECT_TRUE(menu->IsEnabled(TableView::ID_COPY_CLASSIFIER));
        EXPECT_EQ(menu->IsEnabled(TableView::ID_KILL_ALL), c.eligible) << c.key;
        EXPECT_EQ(menu->IsEnabled(TableView::ID_KILL_PERCENTAGE), c.eligible) << c.key;

        // Sent for disabled entries as well. Disabling an entry only stops the user, so the rows
        // that don't qualify check that the commands themselves hold back too.
        Command(*menu, TableView::ID_KILL_ALL);
        Command(*menu, TableView::ID_KILL_PERCENTAGE);
    }
    // Only the eligible row reached the callbacks, with its classifier.
    ASSERT_EQ(killAll.size(), 1u);
    EXPECT_EQ(killAll[0], (Classifier{3, 8, 12}));
    ASSERT_EQ(killPercentage.size(), 1u);
    EXPECT_EQ(killPercentage[0], (Classifier{3, 8, 12}));

    // A row outside the table gives no menu and also resets the remembered row. Otherwise a later
    // command would act on the row of the menu before it.
    EXPECT_EQ(page->CreateContextMenu(99), nullptr);
    EXPECT_EQ(page->MenuRow(), -1);
    // With no valid menu row the family command does nothing.
    const unsigned rebuilds = page->RebuildCount();
    Command(*page, TableView::ID_SHOW_FAMILY);
    EXPECT_EQ(page->RebuildCount(), rebuilds);
}

TEST_F(TableViewTest, CopyClassifierPutsTheKeyTextOnTheClipboard)
{
    page->SetReport(MakeReport());
    // The copy command takes its row from the last menu created, not from the selection, so this
    // call has to come first.
    ASSERT_NE(page->CreateContextMenu(RowOf("2 15 1000")), nullptr);
    Command(*page, TableView::ID_COPY_CLASSIFIER);
    // The clipboard must be open to be read and has to be closed again, or a later attempt to open
    // it would fail.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    EXPECT_EQ(data.GetText(), "2 15 1000");
}

#if !defined(__WXMSW__)
// The toolkit's generic header window; Windows has the native header, whose
// tips come from the header's own tooltip control.
TEST_F(TableViewTest, HeaderTooltipPerColumn)
{
    TableView::VirtualList* list = page->List();
    wxWindow* header = list->HeaderWindow();
    ASSERT_NE(header, nullptr);

    // Moves the pointer in the header's own coordinates by sending the event straight to its
    // handler, so neither the real pointer nor a visible frame is needed.
    const auto moveTo = [header](int x) {
        wxMouseEvent event(wxEVT_MOTION);
        event.m_x = x;
        event.m_y = 3;
        event.SetEventObject(header);
        header->GetEventHandler()->ProcessEvent(event);
    };
    int x = 0;
    std::vector<int> starts;
    for (int column = 0; column < tableColumnCount; ++column) {
        // Records where each column begins before adding its width; after the loop, x is the right
        // edge of the last column.
        starts.push_back(x);
        x += list->GetColumnWidth(column);
    }
    moveTo(starts[3] + 5);
    EXPECT_EQ(list->HoveredHeaderColumn(), 3);
    EXPECT_EQ(header->GetToolTipText(), TableHeaderTooltip(3));
    moveTo(starts[8] + 5);
    EXPECT_EQ(header->GetToolTipText(), TableHeaderTooltip(8));
    moveTo(starts[1] + 5);
    EXPECT_EQ(list->HoveredHeaderColumn(), 1);
    // Column 1 has no tooltip of its own, so the one left from column 8 must be taken off rather
    // than stay up.
    EXPECT_EQ(header->GetToolTip(), nullptr);
    // Beyond the last column's right edge there is no column to report.
    moveTo(x + 10);
    EXPECT_EQ(list->HoveredHeaderColumn(), -1);
    EXPECT_EQ(header->GetToolTip(), nullptr);

    // Scrolled to the right, the same header pixel lies on a later column.
    frame->SetClientSize(400, 300);
    frame->Show();
    page->SetReport(MakeReport());
    // The list works out its scroll range when idle.
    for (int i = 0; i < 3; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
    }
    list->Scroll(20, -1);  // in scroll units
    // The header pixel at the left edge, converted to a position in the unscrolled table, gives
    // the distance scrolled in pixels.
    const int scrolled = list->CalcUnscrolledPosition(wxPoint(0, 0)).x;
    ASSERT_GT(scrolled, 0);
    // The pointer position is the column's start less the scrolled distance. If column 4 starts at
    // 500 and the list is scrolled by 300, the pointer goes to 205. Code that ignored the
    // scrolling would take 205 for an earlier column.
    moveTo(starts[4] - scrolled + 5);
    EXPECT_EQ(list->HoveredHeaderColumn(), 4);
    EXPECT_EQ(header->GetToolTipText(), TableHeaderTooltip(4));
}

// A row that stands for several rows the engine listed says so after its
// name, in every place the name cell goes (the list, copies, the image), and
// its hover text explains; ordinary rows have neither.
TEST_F(TableViewTest, ARowListedMoreThanOnceSaysSoAfterItsNameAndOnHover)
{
    ProfileReport report = MakeReport();
    report.classifiers[0].engineRows = 3;  // apple
    report.classifiers[4].engineRows = 2;  // the wildcard without a name
    frame->SetClientSize(1000, 400);
    frame->Show();
    page->SetReport(report);
    const long apple = RowOf("2 15 1000");
    const long wildcard = RowOf("12 2 0");
    const long norn = RowOf("4 1 2");
    EXPECT_EQ(page->CellText(apple, 1), "apple (listed 3 times)");
    EXPECT_EQ(page->List()->GetItemText(apple, 1), "apple (listed 3 times)");
    // With an empty name the remark stands alone, without a leading space.
    EXPECT_EQ(page->CellText(wildcard, 1), "(listed 2 times)");
    EXPECT_EQ(page->CellText(norn, 1), "Norn");
    EXPECT_EQ(page->RowNote(apple), wxString::FromUTF8(RepeatedRowNote(Classifier{2, 15, 1000}, 3)));
    EXPECT_TRUE(page->RowNote(norn).empty());

    for (int i = 0; i < 3; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
    }
    TableView::VirtualList* list = page->List();
    wxWindow* rows = list->NoteParent();
    const auto hover = [list, rows](long row) {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        const wxPoint inList = rect.GetPosition() + wxPoint(20, rect.height / 2);
        // RowsMouseAt expects coordinates of the window that holds the rows, while the item
        // rectangle is in those of the list. Going through screen coordinates accounts for any
        // offset between the two, such as the header's height.
        list->RowsMouseAt(rows->ScreenToClient(list->ClientToScreen(inList)));
    };
    hover(apple);
    EXPECT_EQ(rows->GetToolTipText(), page->RowNote(apple));
    hover(norn);
    // Moving from a row with a note to one without must remove the tooltip, or Norn would show
    // apple's text.
    EXPECT_EQ(rows->GetToolTip(), nullptr);
    hover(wildcard);
    EXPECT_EQ(rows->GetToolTipText(), page->RowNote(wildcard));
}

// Agents that died or were born during the capture mark the row, give it a
// note, and bring the Died and Born columns, which a report without the
// counts doesn't have.
TEST_F(TableViewTest, ARowWhoseAgentsCameAndWentIsMarkedAndSaysWhy)
{
    page->SetReport(MakeReport());
    EXPECT_EQ(page->List()->GetColumnCount(), tableColumnCount);

    ProfileReport report = MakeReport();
    // Gives each row counts of zero first, so that the columns appear while untouched rows such as
    // Norn must stay unmarked: zero is a known count that calls for no remark.
    for (ClassifierStats& row : report.classifiers) {
        row.agentsDied = 0;
        row.agentsBorn = 0;
        row.turnoverExact = true;
    }
    report.classifiers[0].agentsDied = 31;  // apple
    report.classifiers[0].engineRows = 2;
    report.classifiers[3].agentsBorn = 4;  // banana
    page->SetReport(report);
    ASSERT_EQ(page->ColumnHeadings().size(), static_cast<std::size_t>(tableColumnCount + 2));
    EXPECT_EQ(page->ColumnHeadings()[tableColumnCount].text, "Died");
    EXPECT_EQ(page->ColumnHeadings()[tableColumnCount + 1].text, "Born");
    const long apple = RowOf("2 15 1000");
    const long banana = RowOf("3 8 12");
    // Both remarks can apply to one row; the one about repeated rows comes first.
    EXPECT_EQ(page->CellText(apple, 1), "apple (listed 2 times) (incomplete)");
    EXPECT_EQ(page->CellText(apple, tableColumnCount), "31");
    EXPECT_EQ(page->CellText(banana, 1), "banana (incomplete)");
    EXPECT_EQ(page->CellText(banana, tableColumnCount + 1), "4");
    EXPECT_EQ(page->CellText(RowOf("4 1 2"), 1), "Norn");
    EXPECT_TRUE(
        page->RowNote(apple).Contains("31 of its agents died during the capture: their time isn't in this report."));
    EXPECT_TRUE(page->RowNote(apple).Contains("listed"));
    EXPECT_EQ(page->RowNote(banana), "4 were born during the capture and count only from their birth.");

    // Sorts by the Died column, which starts largest first like the other figures: apple has 31
    // and the rest have 0.
    page->SortByColumn(tableColumnCount);
    EXPECT_EQ(page->CellText(0, 0), "2 15 1000") << "most deaths first";
    page->SetReport(MakeReport());
    EXPECT_EQ(page->List()->GetColumnCount(), tableColumnCount);
    // The sorted column no longer exists, so the order must fall back to the default instead of
    // pointing at a column that is gone.
    EXPECT_EQ(page->SortOrder(), TableSortOrder{}) << "the sorted column went";
}

// Growth, median and spread come from outside through setters: each brings
// its columns and sorts; an empty one takes them away again.
TEST_F(TableViewTest, RunColumnsComeWithTheirFiguresAndGoWithout)
{
    page->SetReport(MakeReport());
    // Two of the five classifiers get a growth figure; the others stay blank rather than showing
    // zero.
    page->SetAgentGrowth({{Classifier{3, 8, 12}, 120.0}, {Classifier{4, 1, 2}, -2.5}});
    ASSERT_EQ(page->List()->GetColumnCount(), tableColumnCount + 1);
    EXPECT_EQ(page->ColumnHeadings().back().text, "Growth/h");
    // The added columns follow the table's own, so the first of them is number tableColumnCount on
    // the page but 0 within RunColumns.
    EXPECT_EQ(page->HeaderTooltip(tableColumnCount), page->RunColumns().Tooltip(0));
    page->SortByColumn(tableColumnCount);
    // A gain carries a plus sign, and the rows without a figure come last.
    EXPECT_EQ(Column(tableColumnCount), (std::vector<wxString>{"+120", "-2.5", "", "", ""}));
    EXPECT_EQ(page->SortOrder().column, tableColumnCount);

    page->SetRunSpread({{Classifier{4, 1, 2}, TimeSpread{0.3, 0.02, 3}}});
    // One growth column plus two for median and spread. These are added after Growth/h, so the
    // sorted column keeps its number.
    ASSERT_EQ(page->List()->GetColumnCount(), tableColumnCount + 3);
    EXPECT_EQ(page->SortOrder().column, tableColumnCount) << "still sorted by growth";
    EXPECT_EQ(page->CellText(RowOf("4 1 2"), tableColumnCount + 1), "0.3");
    EXPECT_EQ(page->CellText(RowOf("4 1 2"), tableColumnCount + 2), "0.02");

    // Median and Spread are times: they follow View > Units, header and cells.
    SetCurrentTimeDisplay({TimeUnit::Milliseconds, kStandardTickMs});
    page->ShowTimeUnit();
    EXPECT_EQ(page->ColumnHeadings()[tableColumnCount + 1].text, "Median (ms)");
    EXPECT_EQ(page->ColumnHeadings()[tableColumnCount + 2].text, "Spread (ms)");
    EXPECT_EQ(page->ColumnHeadings()[tableColumnCount].text, "Growth/h");
    // The same figures, now in milliseconds at 50 per tick: 0.3 gives 15 and 0.02 gives 1.
    EXPECT_EQ(page->CellText(RowOf("4 1 2"), tableColumnCount + 1), "15");
    EXPECT_EQ(page->CellText(RowOf("4 1 2"), tableColumnCount + 2), "1");
    EXPECT_EQ(page->SortOrder().column, tableColumnCount) << "still sorted by growth";
    // The time unit is shared by the whole program and the fixture doesn't reset it, so it is put
    // back here for the tests that follow.
    SetCurrentTimeDisplay({});
    page->ShowTimeUnit();
    EXPECT_EQ(page->ColumnHeadings()[tableColumnCount + 1].text, "Median");

    page->SetAgentGrowth({});
    page->SetRunSpread({});
    EXPECT_EQ(page->List()->GetColumnCount(), tableColumnCount);
    EXPECT_EQ(page->SortOrder(), TableSortOrder{});
}

// A new report shows its top rows, the selection kept on its classifier
// even where that is further down.
TEST_F(TableViewTest, ANewReportShowsItsTopWithTheSelectionKept)
{
    frame->SetClientSize(800, 300);
    frame->Show();
    ProfileReport report;
    report.totalAgentTime = 1.0;
    // Time grows with the second number, so the display order is the reverse of the order added: 2
    // 80 1 is row 0 and 2 3 1 is row 77, far below what a frame 300 pixels high can show.
    for (int genus = 1; genus <= 80; ++genus) {
        report.classifiers.push_back(Row({2, genus, 1}, "thing", 0.001 * genus, 1, 10));
    }
    page->SetReport(report);
    for (int i = 0; i < 3; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
    }
    Select("2 3 1");
    page->List()->EnsureVisible(RowOf("2 3 1"));
    wxYield();
    // Makes sure the list really has scrolled; otherwise the check for the top row at the end
    // would prove nothing.
    ASSERT_GT(page->List()->GetTopItem(), 0);
    page->SetReport(report);
    wxYield();
    EXPECT_EQ(SelectedKey(), "2 3 1");
    EXPECT_EQ(page->List()->GetTopItem(), 0);
}

// A press on a header sorts by the column under it, once per press.
TEST_F(TableViewTest, HeaderPressSortsByTheColumnUnderIt)
{
    page->SetReport(MakeReport());
    TableView::VirtualList* list = page->List();
    wxWindow* header = list->HeaderWindow();
    ASSERT_NE(header, nullptr);
    // Skips three whole columns and half of the fourth, which lands in the middle of column 3.
    const int x =
        list->GetColumnWidth(0) + list->GetColumnWidth(1) + list->GetColumnWidth(2) + list->GetColumnWidth(3) / 2;
    const auto press = [header, x] {
        // Sends both halves of a click. The rebuild count below shows that the pair sorts once,
        // not once for the press and again for the release.
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.m_x = x;
            event.m_y = 3;
            event.SetEventObject(header);
            header->GetEventHandler()->ProcessEvent(event);
        }
    };

    const unsigned rebuilds = page->RebuildCount();
    press();
    EXPECT_EQ(page->RebuildCount(), rebuilds + 1);
    EXPECT_EQ(page->SortOrder().column, 3);
    EXPECT_EQ(list->GetSortIndicator(), 3);
    // The first direction is remembered rather than assumed, since the test is about the second
    // press reversing it.
    const bool ascending = page->SortOrder().ascending;
    press();
    EXPECT_EQ(page->RebuildCount(), rebuilds + 2);
    EXPECT_EQ(page->SortOrder().column, 3);
    EXPECT_NE(page->SortOrder().ascending, ascending);
    EXPECT_EQ(list->IsAscendingSortIndicator(), !ascending);
}

// With the change columns beside the table's own, every column can be scrolled
// to, and each change column's header has its tooltip.
TEST_F(TableViewTest, ChangeColumnsCanBeScrolledToAndHaveHeaderTooltips)
{
    frame->SetClientSize(1000, 400);
    frame->Show();
    ProfileReport baseline = MakeReport();
    baseline.classifiers[0].timePerTick = 0.01;
    auto changes = std::make_shared<TableChanges>();
    // The baseline goes first and the current report second. apple takes 0.01 in the first and
    // 0.02 in the second, so there is a real change to show.
    changes->Set(baseline, MakeReport());
    page->SetColumnProvider(changes);
    page->SetReport(TableReportWithGone(MakeReport(), baseline, changes->Diff()));
    TableView::VirtualList* list = page->List();
    ASSERT_EQ(list->GetColumnCount(), tableColumnCount + changeColumnCount);
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
    }
    int total = 0;
    std::vector<int> starts;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        starts.push_back(total);
        total += list->GetColumnWidth(column);
    }
    // Measured on the window that holds the rows, because that is the width in which columns can
    // be seen.
    const int visible = list->NoteParent()->GetClientSize().x;

    // The change columns come right after the name, in view.
    wxWindow* header = list->HeaderWindow();
    ASSERT_NE(header, nullptr);
    for (int column = 2; column < 2 + changeColumnCount; ++column) {
        // Compares the right edge of each change column before any scrolling, so each must be
        // visible in full and not just begin in view.
        EXPECT_LT(starts[static_cast<std::size_t>(column)] + list->GetColumnWidth(column), visible);
        wxMouseEvent event(wxEVT_MOTION);
        event.m_x = starts[static_cast<std::size_t>(column)] + 5;
        event.m_y = 3;
        event.SetEventObject(header);
        header->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(list->HoveredHeaderColumn(), column);
        ASSERT_NE(header->GetToolTip(), nullptr) << column;
        // The first two columns are the classifier and the name, so page column 2 is entry 0 of
        // the change columns.
        EXPECT_EQ(header->GetToolTipText(),
                  wxString::FromUTF8(ChangeColumnInfos()[static_cast<std::size_t>(column - 2)].tooltip));
    }

    ASSERT_GT(total, visible);
    // Far more than the range, so the list stops at its end. There, the scrolled distance plus the
    // visible width must cover the columns: with 1500 in all and 1000 visible, at least 500 must
    // be scrolled.
    list->Scroll(10000, -1);
    wxYield();
    const int scrolled = list->CalcUnscrolledPosition(wxPoint(0, 0)).x;
    EXPECT_GE(scrolled + visible, total) << "the last column lies beyond the scroll range";
}
#endif  // the generic header

// Scrolled sideways (as a comparison's columns make it), the classifier and
// the name are out of view: the hover text of a row names them, before its
// note.
TEST_F(TableViewTest, ScrolledSidewaysARowsHoverTextNamesItsClassifier)
{
    frame->SetClientSize(700, 400);
    frame->Show();
    ProfileReport baseline = MakeReport();
    auto changes = std::make_shared<TableChanges>();
    ProfileReport current = MakeReport();
    current.classifiers[0].engineRows = 3;  // apple, with a note
    changes->Set(baseline, current);
    page->SetColumnProvider(changes);
    page->SetReport(TableReportWithGone(current, baseline, changes->Diff()));
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
    }
    TableView::VirtualList* list = page->List();
    wxWindow* rows = list->NoteParent();
    const auto hover = [list, rows](long row) {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        // Takes the middle of the visible list for x instead of the row's left edge, which lies
        // outside the view once the list is scrolled sideways.
        const wxPoint inList(list->GetClientSize().x / 2, rect.y + rect.height / 2);
        list->RowsMouseAt(rows->ScreenToClient(list->ClientToScreen(inList)));
    };
    const long norn = RowOf("4 1 2");
    const long apple = RowOf("2 15 1000");
    hover(norn);
    EXPECT_EQ(rows->GetToolTip(), nullptr) << "the name is in view";

#if defined(__WXMSW__)
    // Both branches ask for more than there is in order to reach the right end; the assertion
    // below makes sure that the list did move.
    list->ScrollList(2000, 0);
#else
    list->Scroll(10000, -1);
#endif
    wxYield();
    ASSERT_GT(list->HorizontalOffset(), 0);
    hover(norn);
    ASSERT_NE(rows->GetToolTip(), nullptr);
    // Norn has no note, so the text is just the classifier and name, with no line break after
    // them.
    EXPECT_EQ(rows->GetToolTipText(), "4 1 2  Norn");
    hover(apple);
    // The first line uses the name cell's text, remark included, and the note follows on a line of
    // its own.
    EXPECT_EQ(rows->GetToolTipText(), "2 15 1000  apple (listed 3 times)\n" + page->RowNote(apple));
    // With false the tip is the bare note even though the list is still scrolled, so the argument
    // decides this and not the scroll position.
    EXPECT_EQ(page->RowTip(apple, false), page->RowNote(apple));
}

// What a window and everything inside it (the list's own row and header
// windows included) look like: colours, and whether each is set or inherited.
struct WindowColours {
    wxColour background;
    wxColour foreground;
    // Kept besides the colour itself, because a window whose colour was set explicitly no longer
    // inherits it, even when the two look the same.
    bool ownBackground = false;
    bool ownForeground = false;
};

// Walks the window tree recursively and records each window by its address. Two snapshots can be
// compared only while the same windows exist, so applying a theme must not recreate any of them.
void CollectColours(const wxWindow* window, std::map<const wxWindow*, WindowColours>& out)
{
    out[window] = {window->GetBackgroundColour(), window->GetForegroundColour(), window->UseBackgroundColour(),
                   window->UseForegroundColour()};
    for (const wxWindow* child : window->GetChildren()) {
        CollectColours(child, out);
    }
}

TEST_F(TableViewTest, DarkThemeAndBackRestoresExactlyTheLightColours)
{
    std::map<const wxWindow*, WindowColours> light;
    // Taken before the first switch, so it holds the colours the page was created with.
    CollectColours(page, light);
    // The row area is the list colour (white), not the plain window colour.
    EXPECT_EQ(page->List()->GetBackgroundColour(), page->List()->GetDefaultAttributes().colBg);

    SetDarkMode(true);
    // Changing the mode alone doesn't recolour a page that exists already; it has to be told to
    // apply the theme.
    page->ApplyTheme();
    EXPECT_EQ(page->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::panelBackground]));
    EXPECT_EQ(page->GetForegroundColour(), ToColour(DarkPalette()[ThemePalette::text]));
    EXPECT_EQ(page->FilterLabel()->GetForegroundColour(), ToColour(DarkPalette()[ThemePalette::text]));
    EXPECT_EQ(page->FilterBox()->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::windowBackground]));
    EXPECT_EQ(page->FilterBox()->GetForegroundColour(), ToColour(DarkPalette()[ThemePalette::text]));
    EXPECT_EQ(page->List()->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::windowBackground]));
    EXPECT_EQ(page->List()->GetForegroundColour(), ToColour(DarkPalette()[ThemePalette::text]));

    SetDarkMode(false);
    page->ApplyTheme();
    std::map<const wxWindow*, WindowColours> back;
    CollectColours(page, back);
    // Equal counts rule out windows added meanwhile, and the lookup by address in the loop throws
    // if one was replaced.
    ASSERT_EQ(back.size(), light.size());
    for (const auto& [window, colours] : light) {
        const WindowColours& now = back.at(window);
        const std::string name =
            (window->GetName() + " (" + window->GetClassInfo()->GetClassName() + ")").utf8_string();
        EXPECT_EQ(now.background, colours.background)
            << name << " background " << now.background.GetAsString().utf8_string() << " instead of "
            << colours.background.GetAsString().utf8_string();
        EXPECT_EQ(now.foreground, colours.foreground) << name << " foreground";
        // Writing the light colour back explicitly would pass the two colour checks but fail here,
        // as the window must return to its earlier state of set or inherited.
        EXPECT_EQ(now.ownBackground, colours.ownBackground) << name;
        EXPECT_EQ(now.ownForeground, colours.ownForeground) << name;
    }
}

TEST_F(TableViewTest, APageMadeWhileDarkStartsDark)
{
    SetDarkMode(true);
    // A second page in the same frame, which owns it and destroys it in TearDown. The callbacks
    // are empty since no kill command is sent. ApplyTheme isn't called, so the dark colours must
    // come from the constructor.
    auto* dark = new TableView(frame, {}, {});
    EXPECT_EQ(dark->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::panelBackground]));
    EXPECT_EQ(dark->FilterLabel()->GetForegroundColour(), ToColour(DarkPalette()[ThemePalette::text]));
    EXPECT_EQ(dark->FilterBox()->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::windowBackground]));
    EXPECT_EQ(dark->List()->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::windowBackground]));
    EXPECT_EQ(dark->List()->GetForegroundColour(), ToColour(DarkPalette()[ThemePalette::text]));
}

}  // namespace

}  // namespace Orvanta
