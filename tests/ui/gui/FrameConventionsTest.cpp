// What the main window does for every dialog and native control: modal
// dialogs carry the program's icon and close the hover cards under them, as
// leaving the window does; status texts come without marks that a native
// control's font can't draw.

#include "FrameTestSupport.h"

#include "views/ChartPanel.h"
#include "views/ChartStyle.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace Orvanta {

namespace {

// A chart page that counts how often it was told the pointer left it.
class LeaveCounter : public ChartPanel {
public:
    explicit LeaveCounter(wxWindow* parent) : ChartPanel(parent)
    {
        Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
            ++leaves;
            event.Skip();
        });
    }
    void Draw(wxGraphicsContext&, const wxSize&) override {}
    int leaves = 0;
};

using FrameConventionsTest = FrameTest;

TEST_F(FrameConventionsTest, AModalDialogHasTheProgramsIconAndClosesTheCardsUnderIt)
{
    MakeFrame();
    auto* page = new LeaveCounter(frame);

    wxDialog dialog(frame, wxID_ANY, "A question");
    bool hadIcon = false;
    int leavesWhileOpen = -1;
    dialog.CallAfter([&] {
        hadIcon = !dialog.GetIcons().IsEmpty();
        leavesWhileOpen = page->leaves;
        dialog.EndModal(wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(hadIcon);
    // At least once: where a window manager hands the activation to the
    // dialog, the frame's deactivation closes the cards as well.
    EXPECT_GE(leavesWhileOpen, 1);

    // The frame losing the activation to another program does the same.
    const int before = page->leaves;
    wxActivateEvent inactive(wxEVT_ACTIVATE, false, frame->GetId());
    inactive.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(inactive);
    EXPECT_EQ(page->leaves, before + 1);
    wxActivateEvent active(wxEVT_ACTIVATE, true, frame->GetId());
    frame->GetEventHandler()->ProcessEvent(active);
    EXPECT_EQ(page->leaves, before + 1);
}

TEST_F(FrameConventionsTest, StatusTextsLoseDirectionMarksOnlyWhereNativeFontsLackThem)
{
    MakeFrame();
    frame->SetStatusText(wxString::FromUTF8("Comparing with \u2068cap1.csv\u2069 (12:00:01)"), 0);
    EXPECT_EQ(Status(0).utf8_string(), RunningUnderWine() ? "Comparing with cap1.csv (12:00:01)"
                                                          : "Comparing with \u2068cap1.csv\u2069 (12:00:01)");
}

}  // namespace

}  // namespace Orvanta
