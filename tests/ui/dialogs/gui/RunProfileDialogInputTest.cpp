// The Run profile dialog with real key presses (through the X server, as a
// person types them). Runs alone: a key goes to whichever window has the focus
// on the display.

#include "ui/dialogs/RunProfileDialog.h"
#include "ui/dialogs/logic/RunProfileLimits.h"

#include <gtest/gtest.h>

#include <wx/spinctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <memory>

namespace Orvanta {

namespace {

struct RunProfileDialogInput : testing::Test {
    std::unique_ptr<RunProfileDialog, void (*)(RunProfileDialog*)> dialog{
        new RunProfileDialog(nullptr, RunProfileLimits::startTicks, RunProfileLimits::startRepeat,
                             RunProfileLimits::startDelaySeconds),
        [](RunProfileDialog* d) { d->Destroy(); }};
};

// Typing a number right away replaces the length: the field has the focus and
// its text is selected when the dialog opens (real key presses).
TEST_F(RunProfileDialogInput, OpensReadyToTypeTheLength)
{
    // Looks every 100 ms: once the dialog is up, what has the focus; then types
    // and waits (up to five seconds) for the control to have the number.
    wxWindow* focused = nullptr;
    int typed = 0;
    int ticksLeft = 50;
    bool sent = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!sent) {
            focused = wxWindow::FindFocus();
            if (focused == nullptr && --ticksLeft > 0) {
                return;
            }
            wxUIActionSimulator input;
            input.Text("5000");
            sent = true;
            ticksLeft = 50;
            return;
        }
        typed = dialog->GetTicks();
        if (typed == 5000 || --ticksLeft <= 0) {
            poll.Stop();
            dialog->EndModal(wxID_OK);
        }
    });
    poll.Start(100);
    dialog->ShowModal();
    EXPECT_EQ(focused, dialog->TicksControl());
    EXPECT_EQ(typed, 5000);
}

}  // namespace

}  // namespace Orvanta
