// Help > Diagnostics: the window that switches the diagnostic log, shows it
// and copies it.

#include "FrameTestSupport.h"

#include "platform/Diagnostics.h"
#include "ui/MenuIds.h"
#include "ui/dialogs/DiagnosticsDialog.h"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

// The checkbox clicked to the given state.
void SetRecord(DiagnosticsDialog& dialog, bool on)
{
    wxCheckBox* box = dialog.RecordBox();
    // SetValue changes the box without sending an event, so the click the dialog listens for is
    // built by hand. It carries the new state both ways, in the box and in the event's integer (1
    // for on, 0 for off), whichever the handler reads.
    box->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetInt(on ? 1 : 0);
    click.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(click);
}

// Runs the button's handler within the call, so its effect can be checked on the next line. A
// missing button ends only this function, as a fatal assertion does, and the caller goes on with
// its own checks.
void Press(DiagnosticsDialog& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The installed sink and the on/off switch belong to the whole process and outlive a frame, so the
// fixture saves both and puts them back for the tests that follow.
class FrameDiagnostics : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Both values are read before anything is replaced; after the next two calls they would be
        // the fixture's own.
        previousSink = InstalledDiagnosticSink();
        wasOn = IsDiagnosticsOn();
        InstallDiagnosticSink(ring);
        // Starting switched off gives a known state: a test that wants lines in the ring has to
        // switch the log on.
        EnableDiagnostics(false);
    }
    void TearDown() override
    {
        // The switch goes back while the test's sink is still installed, so a line caused by
        // switching doesn't end up in the previous one.
        EnableDiagnostics(wasOn);
        InstallDiagnosticSink(previousSink);
        FrameTest::TearDown();
    }

    // Opens Help > Diagnostics and runs act on the dialog while it is shown.
    void WithDialog(const std::function<void(DiagnosticsDialog&)>& act)
    {
        // The handler runs in place of the modal display, inside Command, so act has finished when
        // WithDialog returns. The cast checks that the menu item opened this dialog and no other.
        prompts.modalHandler = [&](wxDialog& shown) {
            auto* dialog = dynamic_cast<DiagnosticsDialog*>(&shown);
            EXPECT_NE(dialog, nullptr);
            if (dialog != nullptr) {
                act(*dialog);
            }
            return wxID_CLOSE;
        };
        Command(ID_DIAGNOSTICS);
    }

    // Shared by the test, the frame and the installed sink, so lines logged here are those the
    // dialog shows.
    std::shared_ptr<DiagnosticRing> ring = std::make_shared<DiagnosticRing>();
    std::shared_ptr<IDiagnosticSink> previousSink;
    bool wasOn = false;
};

TEST_F(FrameDiagnostics, TheMenuItemOpensTheDialogModallyForTheFrame)
{
    MakeFrame();
    frame->UseDiagnosticLog(ring);
    WithDialog([&](DiagnosticsDialog& dialog) {
        EXPECT_EQ(dialog.GetParent(), frame);
        EXPECT_FALSE(dialog.RecordBox()->GetValue());
    });
    const std::vector<RecordingUserPrompts::Record> dialogs = prompts.Of(RecordingUserPrompts::Kind::Modal);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Diagnostics");
}

// The checkbox switches the log itself; the text shows the ring's lines when
// the dialog opens and on Refresh.
TEST_F(FrameDiagnostics, TheCheckboxSwitchesTheLogAndTheTextShowsItsLines)
{
    MakeFrame();
    frame->UseDiagnosticLog(ring);
    EnableDiagnostics(true);
    DiagnosticInfo(DiagnosticArea::Connection, "before the dialog opened");
    WithDialog([&](DiagnosticsDialog& dialog) {
        EXPECT_TRUE(dialog.RecordBox()->GetValue());
        EXPECT_NE(dialog.LogText()->GetValue().Find("before the dialog opened"), wxNOT_FOUND);

        SetRecord(dialog, false);
        EXPECT_FALSE(IsDiagnosticsOn());
        DiagnosticInfo(DiagnosticArea::Connection, "while the log is off");

        SetRecord(dialog, true);
        EXPECT_TRUE(IsDiagnosticsOn());
        DiagnosticInfo(DiagnosticArea::Connection, "after the log came back");

        // The text is a snapshot, so this check has to come before Refresh is pressed.
        EXPECT_EQ(dialog.LogText()->GetValue().Find("after the log came back"), wxNOT_FOUND);
        Press(dialog, DiagnosticsDialog::ID_REFRESH);
        const wxString shown = dialog.LogText()->GetValue();
        EXPECT_NE(shown.Find("after the log came back"), wxNOT_FOUND) << shown;
        // Checked after Refresh, when a line recorded while the log was off would show.
        EXPECT_EQ(shown.Find("while the log is off"), wxNOT_FOUND) << shown;
    });
}

// Copy puts the program's version, the system, the connection settings and
// the log's lines on the clipboard.
TEST_F(FrameDiagnostics, CopyPutsTheVersionTheSettingsAndTheLogOnTheClipboard)
{
    MakeFrame();
    frame->UseDiagnosticLog(ring);
    RoveraviDirezudada::ConnectionSettings settings = frame->Connection().GetSettings();
    settings.serverName = "Creatures 3";
    settings.autoDetectGame = false;
    frame->Connection().SetSettings(settings);
    EnableDiagnostics(true);
    DiagnosticWarning(DiagnosticArea::Connection, "shared memory: 'Creatures 3': no mutex");
    WithDialog([&](DiagnosticsDialog& dialog) { Press(dialog, DiagnosticsDialog::ID_COPY); });
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    // Not a fatal assertion, so the clipboard is closed again even when reading fails.
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    const std::string copied = data.GetText().utf8_string();
    // Searching backwards from position 0 can match only there, so this tests how the text begins.
    EXPECT_EQ(copied.rfind("Orvanta ", 0), 0u) << copied;
    for (const char* part : {"\nSystem: ", "\n  game name: Creatures 3\n", "\n  auto-detect: off\n",
                             "\n  theme: light\n", "connection warning: shared memory: 'Creatures 3': no mutex\n"}) {
        EXPECT_NE(copied.find(part), std::string::npos) << part << "\n" << copied;
    }
}

// A frame that was given no ring makes its own and, where no sink is
// installed, installs it, so the checkbox records something.
TEST_F(FrameDiagnostics, WithoutARingGivenTheWindowRecordsIntoItsOwn)
{
    // SetUp installed the test's ring; with it in place the frame would leave the sink alone.
    InstallDiagnosticSink(nullptr);
    MakeFrame();
    WithDialog([&](DiagnosticsDialog& dialog) { SetRecord(dialog, true); });
    ASSERT_NE(frame->DiagnosticLog(), nullptr);
    EXPECT_EQ(InstalledDiagnosticSink(), frame->DiagnosticLog());
    // Switching on leaves a line of its own, so the ring has text without the test logging
    // anything.
    EXPECT_NE(frame->DiagnosticLog()->Text().find("switched on"), std::string::npos);
}

}  // namespace

}  // namespace Orvanta
