/*
 * Checks the main window as it stands right after MakeFrame, before any profile has run: title and
 * colours, menus, status line, the stack of controls in the sizer, notebook pages and size. The
 * tests read the live widgets through the frame's accessors and compare them with literal texts,
 * ids and palette entries, so a deliberate change to the window has to be made here too. Each test
 * builds its own frame, and what must be in force from the start, such as the dark theme, is set
 * before MakeFrame. Counts and pointers are asserted before they are used as bounds or
 * dereferenced.
 */
#include "FrameTestSupport.h"

#include "common/Theme.h"
#include "ui/FrameWatch.h"
#include "ui/MenuIds.h"
#include "views/BarChartPanel.h"
#include "views/ChartStyle.h"
#include "views/FindingsPanel.h"
#include "views/HistoryPanel.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TreemapPanel.h"
#include "views/WatchPanel.h"

#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/infobar.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>

namespace Orvanta {

namespace {

using FrameConstruction = FrameTest;

TEST_F(FrameConstruction, WindowTitleNameAndColours)
{
    MakeFrame();
    EXPECT_EQ(frame->GetTitle(), "Orvanta");
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetParent(), nullptr);
    // The mask lets the frame carry further style bits; only the bits of the default frame style
    // must all be present.
    EXPECT_EQ(frame->GetWindowStyleFlag() & wxDEFAULT_FRAME_STYLE, wxDEFAULT_FRAME_STYLE);
    EXPECT_EQ(frame->GetBackgroundColour(), ToColour(LightPalette()[ThemePalette::windowBackground]));
    EXPECT_TRUE(frame->GetIcons().IsOk());
    EXPECT_GE(frame->GetIcons().GetIconCount(), 4u);
    EXPECT_TRUE(frame->Report().classifiers.empty());
    EXPECT_FALSE(frame->Report().capturedAt);
}

TEST_F(FrameConstruction, SixMenusWithTheirItemsIdsAndAccelerators)
{
    MakeFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // An assertion and not an expectation, because the labels and the loops below index menus 0 to
    // 5.
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Edit");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Agents");
    EXPECT_EQ(bar->GetMenuLabel(3), "&Profile");
    EXPECT_EQ(bar->GetMenuLabel(4), "&View");
    EXPECT_EQ(bar->GetMenuLabel(5), "&Help");

    // One expected menu entry. The position is zero-based and counts separators too, so inserting
    // an item or a separator shifts the rows after it in the same menu.
    struct Item {
        std::size_t menu;
        std::size_t position;
        int id;
        const char* label;
        wxItemKind kind;
    };
    const Item items[] = {
        {0, 0, wxID_OPEN, "&Open CSV...\tCtrl+O", wxITEM_NORMAL},
        {0, 2, wxID_SAVEAS, "Save &As...\tCtrl+Shift+S", wxITEM_NORMAL},
        {0, 11, wxID_SEPARATOR, "", wxITEM_SEPARATOR},
        {0, 12, wxID_EXIT, "E&xit", wxITEM_NORMAL},
        {1, 0, ID_UNDO_CHANGE, "&Undo\tCtrl+Z", wxITEM_NORMAL},
        {1, 2, ID_SHOW_CHANGES, "C&hanges made to this world...", wxITEM_NORMAL},
        // The table's copy keys are its own, not the menu's: as accelerators
        // they would take Ctrl+C from the filter box.
        {1, 4, ID_COPY_ROWS, "&Copy rows", wxITEM_NORMAL},
        {1, 5, ID_COPY_ROWS_MARKDOWN, "Copy rows as &Markdown", wxITEM_NORMAL},
        {1, 6, ID_COPY_ROWS_FORUM, "Copy rows as &forum code", wxITEM_NORMAL},
        {1, 7, wxID_SEPARATOR, "", wxITEM_SEPARATOR},
        {1, 8, ID_COPY_IMAGE, "Copy &image", wxITEM_NORMAL},
        {1, 10, ID_RUN_NOTE, "&Note on this run...", wxITEM_NORMAL},
        {2, 0, ID_AGENTS_SHOW_SCRIPTS, "&What it runs...", wxITEM_NORMAL},
        {2, 2, ID_AGENTS_PAUSE, "&Pause agents", wxITEM_NORMAL},
        {2, 3, ID_AGENTS_SLOW_TIMER, "&Slow timer...", wxITEM_NORMAL},
        {2, 6, ID_AGENTS_KILL_ALL, "&Kill All...", wxITEM_NORMAL},
        {2, 9, ID_AGENTS_ROW_MENU, "Row &menu...", wxITEM_NORMAL},
        {3, 0, ID_RUN_PROFILE, "&Run profile...\tCtrl+R", wxITEM_NORMAL},
        {3, 1, ID_RUN_AGAIN, "Run &again\tF5", wxITEM_NORMAL},
        {3, 2, ID_STOP_PROFILE, "&Stop\tCtrl+.", wxITEM_NORMAL},
        {3, 3, wxID_SEPARATOR, "", wxITEM_SEPARATOR},
        {3, 4, ID_CONNECTION_SETTINGS, "&Connection settings...", wxITEM_NORMAL},
        {3, 5, wxID_SEPARATOR, "", wxITEM_SEPARATOR},
        {3, 6, ID_WATCH, "&Watch\tCtrl+Shift+W", wxITEM_CHECK},
        {3, 7, ID_WATCH_SETTINGS, "Watch se&ttings...", wxITEM_NORMAL},
        {4, 0, ID_DARK_MODE, "&Dark mode", wxITEM_CHECK},
        {5, 0, ID_HELP_FIGURES, "What the figures &mean\tF1", wxITEM_NORMAL},
        {5, 1, ID_DIAGNOSTICS, "&Diagnostics...", wxITEM_NORMAL},
        {5, 2, wxID_ABOUT, "&About Orvanta...", wxITEM_NORMAL},
    };
    // File also holds Open Recent, comparing, Save and Open history and
    // Export image; Edit ends with the note of the run on display; View the
    // Units submenu and the pages (their own tests look at them).
    const std::size_t counts[] = {13, 11, 10, 8, 3 + frame->Notebook()->GetPageCount() + 3, 3};
    // The View count follows the notebook: with its eight pages it is 3 + 8 + 3 = 14, so a new
    // page that also gets a menu item needs no change here.
    for (std::size_t menu = 0; menu < 6; ++menu) {
        EXPECT_EQ(bar->GetMenu(menu)->GetMenuItemCount(), counts[menu]) << menu;
    }
    // The table holds selected items only; the totals above catch an item added or removed at a
    // position it doesn't list.
    for (const Item& item : items) {
        const wxMenuItem* menuItem = bar->GetMenu(item.menu)->FindItemByPosition(item.position);
        ASSERT_NE(menuItem, nullptr) << item.label;
        EXPECT_EQ(menuItem->GetKind(), item.kind) << item.label;
        // For a separator only the kind matters; its id, label and help text are not compared.
        if (item.kind == wxITEM_SEPARATOR) {
            continue;
        }
        EXPECT_EQ(menuItem->GetId(), item.id) << item.label;
        // The label is compared whole, with the ampersand of the mnemonic and the accelerator
        // after the tab.
        EXPECT_EQ(menuItem->GetItemLabel(), item.label);
        EXPECT_EQ(menuItem->GetHelp(), "") << item.label;
    }

    // Pins the numeric values, so inserting an id ahead of these in the enumeration, which would
    // renumber them silently, fails here.
    EXPECT_EQ(ID_RUN_PROFILE, 6100);
    EXPECT_EQ(ID_STOP_PROFILE, 6101);
    EXPECT_EQ(ID_CONNECTION_SETTINGS, 6102);
    EXPECT_EQ(ID_DARK_MODE, 6103);

    // The accelerators as the toolkit understood them.
    const std::unique_ptr<wxAcceleratorEntry> stop(bar->FindItem(ID_STOP_PROFILE)->GetAccel());
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(stop->GetKeyCode(), '.');
    // GetAccel returns a new object that the caller owns, or null when the item has no
    // accelerator; hence the unique_ptr and the check before use.
    const std::unique_ptr<wxAcceleratorEntry> saveAs(bar->FindItem(wxID_SAVEAS)->GetAccel());
    ASSERT_TRUE(saveAs);
    EXPECT_EQ(saveAs->GetFlags(), wxACCEL_CTRL | wxACCEL_SHIFT);
    EXPECT_EQ(saveAs->GetKeyCode(), 'S');

    // Every accelerator reads as the toolkit writes it on every platform
    // ("Ctrl+Shift+S"), the form Windows shows as it stands.
    for (std::size_t menu = 0; menu < bar->GetMenuCount(); ++menu) {
        for (const wxMenuItem* menuItem : bar->GetMenu(menu)->GetMenuItems()) {
            const std::unique_ptr<wxAcceleratorEntry> accelerator(menuItem->GetAccel());
            // Items without an accelerator are passed over, as there is nothing to compare.
            if (accelerator) {
                // The text after the tab must survive the round trip through the toolkit:
                // "&Stop\tCtrl+." has to give back "Ctrl+.".
                EXPECT_EQ(menuItem->GetItemLabel().AfterFirst('\t'), accelerator->ToString());
            }
        }
    }

    // Nothing is running and nothing has been run yet, so there is nothing to stop or repeat,
    // while starting a profile is possible.
    EXPECT_FALSE(bar->IsEnabled(ID_STOP_PROFILE));
    EXPECT_FALSE(bar->IsEnabled(ID_RUN_AGAIN));
    EXPECT_TRUE(bar->IsEnabled(ID_RUN_PROFILE));
    EXPECT_FALSE(bar->IsChecked(ID_DARK_MODE));
}

TEST_F(FrameConstruction, StatusLineHasFourFieldsWithTheirWidthsAndTexts)
{
    MakeFrame();
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetName(), "status_line");
    EXPECT_EQ(status->GetId(), 0);
    ASSERT_EQ(status->GetFieldsCount(), 4);
    // A negative width is a share of the space left over, a positive one a fixed size in pixels.
    // As the only negative field, the message field takes whatever the other three leave.
    EXPECT_EQ(status->GetStatusWidth(0), -2);
    // The fixed widths are scaled for the frame's display, so the expected values have to go
    // through DipScale as well.
    EXPECT_EQ(status->GetStatusWidth(1), DipScale(180, frame));
    EXPECT_EQ(status->GetStatusWidth(2), DipScale(160, frame));
    EXPECT_EQ(status->GetStatusWidth(3), DipScale(200, frame));
    EXPECT_EQ(Status(0), "Ready.");
    EXPECT_EQ(Status(1), "Disconnected");
    EXPECT_EQ(Status(2), "");
    EXPECT_EQ(Status(3), "");
}

TEST_F(FrameConstruction, HiddenProgressStripAboveTheSummaryAndTheNotebook)
{
    MakeFrame();
    wxPanel* strip = frame->ProgressPanel();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->IsShown());
    EXPECT_EQ(strip->GetName(), "panel");
    EXPECT_EQ(strip->GetBackgroundColour(), ToColour(LightPalette()[ThemePalette::panelBackground]));
    // The label already carries its first text while the strip is still hidden.
    EXPECT_EQ(frame->ProgressLabel()->GetLabel(), "Starting the profiler...");
    EXPECT_EQ(frame->ProgressLabel()->GetName(), "staticText");
    // Without this flag a wxStaticText resizes itself to fit whenever its label changes.
    EXPECT_TRUE(frame->ProgressLabel()->HasFlag(wxST_NO_AUTORESIZE));
    EXPECT_EQ(frame->ProgressLabel()->GetForegroundColour(), ToColour(LightPalette()[ThemePalette::text]));
    EXPECT_EQ(frame->ProgressGauge()->GetRange(), 1200);
    EXPECT_EQ(frame->ProgressGauge()->GetName(), "Profiling progress");
    EXPECT_FALSE(frame->ProgressGauge()->IsVertical());

    // The (hidden) notice of a file read with warnings, the (hidden) notice of
    // the watch, then strip, summary and notebook, in this order, in the
    // frame's sizer.
    wxSizer* sizer = frame->GetSizer();
    ASSERT_NE(sizer, nullptr);
    // Five entries although three of the windows are hidden: a hidden window keeps its place in
    // the sizer, so showing it later puts it in the right spot.
    ASSERT_EQ(sizer->GetItemCount(), 5u);
    // The explicit std::size_t picks the overload that takes an index; a plain 0 could also
    // convert to a null window or sizer pointer and would be ambiguous.
    EXPECT_EQ(sizer->GetItem(std::size_t{0})->GetWindow(), frame->LoadNotice());
    EXPECT_FALSE(frame->LoadNotice()->IsShown());
    EXPECT_EQ(sizer->GetItem(std::size_t{1})->GetWindow(), frame->Watch().NoticeBar());
    EXPECT_FALSE(frame->Watch().NoticeBar()->IsShown());
    EXPECT_EQ(sizer->GetItem(std::size_t{2})->GetWindow(), strip);
    EXPECT_EQ(sizer->GetItem(std::size_t{3})->GetWindow(), frame->Summary());
    EXPECT_EQ(sizer->GetItem(std::size_t{4})->GetWindow(), frame->Notebook());
    // A proportion of 1 gives the notebook a share of the spare space in the sizer's direction
    // when the frame grows.
    EXPECT_EQ(sizer->GetItem(std::size_t{4})->GetProportion(), 1);
    EXPECT_TRUE(frame->Summary()->IsShown());
}

TEST_F(FrameConstruction, NotebookHasTheFivePagesInOrderThenWatchHistoryAndFindings)
{
    MakeFrame();
    wxNotebook* notebook = frame->Notebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetName(), "notebook");
    // The loop below indexes both arrays and the notebook up to 7, so the count has to hold first.
    ASSERT_EQ(notebook->GetPageCount(), 8u);
    const char* texts[] = {"Table",        "Pie chart", "Bar chart", "Treemap",
                           "Scatter plot", "Watch",     "History",   "Findings"};
    const wxWindow* pages[] = {frame->TablePage(),   frame->PiePage(),   frame->BarPage(),     frame->TreemapPage(),
                               frame->ScatterPage(), frame->WatchPage(), frame->HistoryPage(), frame->FindingsPage()};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(notebook->GetPageText(i), texts[i]);
        // Comparing pointers ties each accessor to its position, which the tab text alone would
        // not do.
        EXPECT_EQ(notebook->GetPage(i), pages[i]) << texts[i];
        EXPECT_EQ(notebook->GetPage(i)->GetParent(), notebook) << texts[i];
    }
    EXPECT_EQ(notebook->GetSelection(), 0);
}

TEST_F(FrameConstruction, StartsDarkWithTheMenuItemCheckedWhenTheThemeIsDark)
{
    // Has to come before MakeFrame, since the test is about the colours and the check mark the
    // frame is built with, not about switching later.
    SetDarkMode(true);
    MakeFrame();
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_DARK_MODE));
    EXPECT_EQ(frame->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::windowBackground]));
    EXPECT_EQ(frame->ProgressPanel()->GetBackgroundColour(), ToColour(DarkPalette()[ThemePalette::panelBackground]));
    EXPECT_EQ(frame->ProgressLabel()->GetForegroundColour(), ToColour(DarkPalette()[ThemePalette::text]));
}

}  // namespace

namespace {

TEST_F(FrameConstruction, HelpAboutShowsTheAboutDialogModallyForTheFrame)
{
    MakeFrame();
    Command(wxID_ABOUT);
    const std::vector<RecordingUserPrompts::Record> dialogs = prompts.Of(RecordingUserPrompts::Kind::Modal);
    // Exactly one modal dialog must have been recorded, which also makes dialogs[0] valid.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "About Orvanta");
    EXPECT_EQ(dialogs[0].parent, frame);
}

// 1200 x 800 device-independent pixels: under GTK, which works in logical
// pixels, that is 1200 x 800 at any GDK_SCALE (the test runs at 1 and at 2),
// limited to the screen (at 2 the virtual screen's 800 x 500).
TEST_F(FrameConstruction, TheInitialSizeIsInDeviceIndependentPixels)
{
    MakeFrame();
    // Width and height are limited separately: on a screen with 800 x 500 of client area, a wanted
    // 1200 x 800 becomes 800 x 500.
    const wxSize wanted = frame->FromDIP(wxSize(1200, 800));
    const wxSize room = wxDisplay(0u).GetClientArea().GetSize();
    EXPECT_EQ(frame->GetSize(), wxSize(std::min(wanted.x, room.x), std::min(wanted.y, room.y)));
}

// The frame can't be made so small that a control stops working: the pages,
// the summary and the status texts keep their room.
TEST_F(FrameConstruction, AMinimumSizeKeepsEveryControlUsable)
{
    MakeFrame();
    // Asks for less than the frame should accept; the checks below then look at the size it really
    // got.
    frame->SetClientSize(320, 240);
    // The window system may apply the new size and layout only while events are processed, so
    // measuring straight away could read old values.
    Settle(std::chrono::milliseconds(100));
    const wxSize client = frame->GetClientSize();
    // Strictly greater, because a client area of exactly 320 x 240 would mean the request was
    // granted and no minimum was in force.
    EXPECT_GT(client.GetWidth(), 320);
    EXPECT_GT(client.GetHeight(), 240);
    EXPECT_GE(frame->Notebook()->GetSize().GetHeight(), frame->FromDIP(150));
    EXPECT_TRUE(frame->Notebook()->IsShown());

    // The message field has room for a typical message.
    wxStatusBar* status = frame->GetStatusBar();
    wxRect field;
    // GetFieldRect fills field only when it succeeds, so its result is asserted before the width
    // is read.
    ASSERT_TRUE(status->GetFieldRect(0, field));
    // The fixed fields take 180 + 160 + 200 = 540 device-independent pixels, and the message field
    // shrinks first as the frame narrows. Measuring with the status bar's own text extent keeps
    // the check independent of the font in use.
    EXPECT_GE(field.GetWidth(), status->GetTextExtent("Profile captured (1000 classifiers).").GetWidth());
}

}  // namespace

}  // namespace Orvanta
