// The toolkit's own message boxes and dialogs, shown for real: each opens
// centred on the main window, wherever that is on the screen.

#include "FrameTestSupport.h"
#include "ui/dialogs/ExportImageDialog.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <optional>

namespace Orvanta {

namespace {

// Waits for the first dialog on the screen, notes where it is and closes it.
class DialogCloser : public wxTimer {
public:
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog != nullptr && dialog->IsShown() && dialog->IsModal()) {
                Stop();
                placed = dialog->GetScreenRect();
                dialog->EndModal(wxID_CANCEL);
                return;
            }
        }
    }
    std::optional<wxRect> placed;
};

using PromptPlacement = FrameTest;

TEST_F(PromptPlacement, EveryBoxAndDialogIsCentredOnTheFrame)
{
    MakeFrame();
    frame->SetSize(300, 120, 900, 700);
    Settle(std::chrono::milliseconds(200));
    WxUserPrompts toolkit;
    const std::function<void()> shows[] = {
#if !defined(__WXMSW__)
        // Windows' message box is the system's own window, which this test
        // can't find among the toolkit's.
        [&] { toolkit.ShowMessage(frame, "Kill every agent?", "Kill All", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING); },
        [&] { toolkit.ShowMessage(frame, "Couldn't read the file.", "Orvanta", wxOK | wxICON_ERROR); },
        [&] { toolkit.ShowMessage(frame, "Saved.", "Orvanta", wxOK | wxICON_INFORMATION); },
#endif
        [&] { toolkit.AskNumber(frame, "How many?", "Percentage (%)", "Kill Percentage", 50, 1, 100); },
        [&] {
            wxDialog dialog(frame, wxID_ANY, "A dialog");
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(new wxStaticText(&dialog, wxID_ANY, "Some settings"), 0, wxALL, 40);
            dialog.SetSizerAndFit(sizer);
            toolkit.ShowModal(dialog);
        },
        [&] {
            ExportImageDialog dialog(frame, "Table", wxSize(800, 600));
            toolkit.ShowModal(dialog);
        },
    };
    const wxPoint frameCentre = frame->GetScreenRect().GetPosition() + frame->GetSize() / 2;
    int index = 0;
    for (const std::function<void()>& show : shows) {
        SCOPED_TRACE(index++);
        DialogCloser closer;
        closer.Start(100);
        show();
        closer.Stop();
        ASSERT_TRUE(closer.placed.has_value());
        const wxPoint centre = closer.placed->GetPosition() + closer.placed->GetSize() / 2;
        EXPECT_NEAR(centre.x, frameCentre.x, 40) << closer.placed->x << "," << closer.placed->y;
        EXPECT_NEAR(centre.y, frameCentre.y, 60) << closer.placed->x << "," << closer.placed->y;
    }
}

}  // namespace

}  // namespace Orvanta
