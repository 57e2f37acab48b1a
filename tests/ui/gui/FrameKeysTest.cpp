// The menu accelerators with real key presses (through the X server, as a
// person types them), whatever has the focus: above all Ctrl+. in the filter
// box, which GTK's text box would take for its emoji picker.

#include "../capture/CaptureFrameTest.h"

#include "capture/ChangesRecord.h"
#include "ui/MenuIds.h"
#include "views/TableView.h"
#include "views/TableViewList.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace Orvanta {

namespace {

using Kind = RecordingUserPrompts::Kind;

class FrameKeys : public CaptureFrameTest {
protected:
    // Clicks into the filter box, so it has the focus as it does at start.
    void FocusFilterBox()
    {
        frame->Raise();
        Settle(std::chrono::milliseconds(200));
        wxTextCtrl* box = frame->TablePage()->FilterBox();
        wxUIActionSimulator input;
        input.MouseMove(box->GetScreenRect().GetLeft() + 10, box->GetScreenRect().GetTop() + 5);
        input.MouseClick();
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == box; }, std::chrono::seconds(5)));
    }

    void Press(int key, int modifiers)
    {
        wxUIActionSimulator input;
        input.Char(key, modifiers);
        Settle(std::chrono::milliseconds(200));
    }
};

TEST_F(FrameKeys, CtrlDotInTheFilterBoxStopsTheCapture)
{
    MakeCaptureFrame();
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--tick-rate", "0"}));
    RunProfile(600);
    ASSERT_TRUE(WaitUntil([&] { return Status(0) == "Profiling... 0 of 600 ticks"; }));
    ASSERT_NO_FATAL_FAILURE(FocusFilterBox());

    Press('.', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return frame->StopRequested(); }, std::chrono::seconds(5)));
    EXPECT_EQ(frame->TablePage()->FilterBox()->GetValue(), "");
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Status(0), "Profiling stopped.");

    // Typing in the box still types: plain keys are not the menus'.
    Press('x', wxMOD_NONE);
    EXPECT_EQ(frame->TablePage()->FilterBox()->GetValue(), "x");
}

TEST_F(FrameKeys, OtherAcceleratorsWorkFromTheFilterBoxToo)
{
    MakeCaptureFrame();
    ASSERT_NO_FATAL_FAILURE(FocusFilterBox());

    // Ctrl+Shift+S with nothing on display: Save As says there is nothing.
    Press('S', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(WaitUntil([&] { return !prompts.Of(Kind::Message).empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(prompts.Of(Kind::Message)[0].message, "Open a profile or capture one before saving.");

    // Ctrl+O opens the Open dialog (answered with Cancel).
    Press('O', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return !prompts.Of(Kind::File).empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(prompts.Of(Kind::File)[0].message, "Open Orvanta CSV");

    // Ctrl+. while nothing runs: Stop is disabled, nothing happens.
    Press('.', wxMOD_CONTROL);
    EXPECT_FALSE(frame->StopRequested());
    EXPECT_EQ(prompts.records.size(), 2u);
}

// Ctrl+number and Ctrl+Tab reach the pages, also from the filter box, whose
// Tab would otherwise move the focus.
TEST_F(FrameKeys, CtrlNumbersAndCtrlTabShowThePages)
{
    MakeCaptureFrame();
    ASSERT_NO_FATAL_FAILURE(FocusFilterBox());
    wxNotebook* pages = frame->Notebook();
    Press('3', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return pages->GetSelection() == 2; }, std::chrono::seconds(5)));
    Press(WXK_TAB, wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return pages->GetSelection() == 3; }, std::chrono::seconds(5)));
    Press(WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT);
    Press(WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(WaitUntil([&] { return pages->GetSelection() == 1; }, std::chrono::seconds(5)));
    Press('1', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return pages->GetSelection() == 0; }, std::chrono::seconds(5)));
    EXPECT_EQ(frame->TablePage()->FilterBox()->GetValue(), "");
}

// F5, a key without a modifier, runs the last profile again from the filter
// box; the box gets no character from it.
TEST_F(FrameKeys, F5RunsTheLastProfileAgain)
{
    MakeCaptureFrame(10);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--tick-rate", "1000"}));
    RunProfile(60);
    ASSERT_TRUE(WaitForIdle());
    ASSERT_NO_FATAL_FAILURE(FocusFilterBox());

    Press(WXK_F5, wxMOD_NONE);
    // Each capture starts by resetting the profiler once.
    const auto captures = [this] {
        const std::vector<std::string> scripts = Scripts();
        return std::count(scripts.begin(), scripts.end(), "dbg: cpro");
    };
    ASSERT_TRUE(WaitUntil([&] { return captures() == 2; }, std::chrono::seconds(10)));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(prompts.Of(Kind::Modal).size(), 1u) << "no dialog";
    EXPECT_EQ(frame->TablePage()->FilterBox()->GetValue(), "");
}

// The menu key and Shift+F10 in the table open the selected row's menu, as a
// right click does (the menu is closed again with Escape).
TEST_F(FrameKeys, TheMenuKeyAndShiftF10OpenTheSelectedRowsMenu)
{
    MakeCaptureFrame();
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("report.csv", SmallReportCsv())));
    frame->Raise();
    Settle(std::chrono::milliseconds(200));
    TableView& table = *frame->TablePage();
    ASSERT_EQ(table.MenuRow(), -1);
    struct Case {
        long row;
        int key;
        int modifiers;
    };
    for (const Case& c : {Case{0, WXK_F10, wxMOD_SHIFT}, Case{1, WXK_MENU, wxMOD_NONE}}) {
        SCOPED_TRACE(c.row);
        wxRect rect;
        ASSERT_TRUE(table.List()->GetItemRect(c.row, rect));
        wxUIActionSimulator input;
        input.MouseMove(table.List()->ClientToScreen(rect.GetPosition() + wxPoint(20, rect.GetHeight() / 2)));
        input.MouseClick();
        ASSERT_TRUE(WaitUntil([&] { return table.SelectedRow() == c.row; }, std::chrono::seconds(5)));
        wxTimer close;
        close.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
        close.StartOnce(500);
        Press(c.key, c.modifiers);
        EXPECT_TRUE(WaitUntil([&] { return table.MenuRow() == c.row; }, std::chrono::seconds(5)));
        Settle(std::chrono::milliseconds(600));
    }
}

// Ctrl+Z undoes the last change to the world, except in the filter box,
// where it is the box's own.
TEST_F(FrameKeys, CtrlZUndoesTheLastChangeOutsideTheFilterBox)
{
    WorldChange change;
    change.id = "1";
    change.when = "2027-01-04T14:05:09Z";
    change.game = Orvanta::Test::UniqueGameName();  // no engine serves it
    change.world = "Orchard";
    change.classifier = {2, 14, 1};
    change.agents = {{17, 0}};
    MakeCaptureFrame();
    ASSERT_TRUE(StoreChange(frame->ChangesRecordPath(), change).ok);
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("report.csv", SmallReportCsv())));
    ASSERT_NO_FATAL_FAILURE(FocusFilterBox());

    Press('Z', wxMOD_CONTROL);
    Settle(std::chrono::milliseconds(300));
    EXPECT_TRUE(prompts.Of(Kind::Message).empty()) << "the filter box's key";

    frame->TablePage()->List()->SetFocus();
    ASSERT_TRUE(
        WaitUntil([&] { return wxWindow::FindFocus() != frame->TablePage()->FilterBox(); }, std::chrono::seconds(5)));
    Press('Z', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return !prompts.Of(Kind::Message).empty(); }, std::chrono::seconds(15)));
    EXPECT_TRUE(prompts.Of(Kind::Message)[0].message.StartsWith("Couldn't undo Pause 2 14 1."))
        << prompts.Of(Kind::Message)[0].message;
    EXPECT_EQ(LoadChangesRecord(frame->ChangesRecordPath()).changes.size(), 1u) << "kept for another try";
}

}  // namespace

}  // namespace Orvanta
