// F1 pressed as a person presses it, with the focus in the filter box.

#include "../capture/CaptureFrameTest.h"

#include "ui/dialogs/HelpWindow.h"
#include "views/TableView.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace Orvanta {

namespace {

class FrameHelpKey : public CaptureFrameTest {};

TEST_F(FrameHelpKey, F1OpensTheHelpWindow)
{
    MakeCaptureFrame();
    frame->Raise();
    frame->TablePage()->FilterBox()->SetFocus();
    Settle(std::chrono::milliseconds(300));

    wxUIActionSimulator().Char(WXK_F1);
    ASSERT_TRUE(WaitUntil([] { return HelpWindow::Current() != nullptr && HelpWindow::Current()->IsShown(); },
                          std::chrono::seconds(5)));
    // F1 is no typing: the filter box is left as it was.
    EXPECT_EQ(frame->TablePage()->FilterBox()->GetValue(), "");
    HelpWindow::Current()->Destroy();
}

}  // namespace

}  // namespace Orvanta
