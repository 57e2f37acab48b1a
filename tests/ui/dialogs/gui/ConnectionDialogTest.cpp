/*
 * Checks the dialog that edits a ConnectionSettings and a connection kind. Each test opens a
 * dialog from settings, reads or sets its controls, and where the result matters calls
 * BuildSettings or BuildKind, which report what the controls hold at that moment. Two tests run
 * the dialog modally to see what its buttons return; the rest work on it without showing it. The
 * order of the game and kind lists matters, as some tests choose entries by index.
 */
#include "DialogInspection.h"
#include "ui/dialogs/ConnectionDialog.h"
#include "views/ChartStyle.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/button.h>
#include <wx/stockitem.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using RoveraviDirezudada::ConnectionSettings;

// A stateless deleter type lets DialogPtr be made from a bare pointer. It calls Destroy() because
// that is how wxWidgets frees a top-level window; it also runs when a failed ASSERT leaves a test
// early.
struct DialogDeleter {
    void operator()(ConnectionDialog* dialog) const { dialog->Destroy(); }
};
using DialogPtr = std::unique_ptr<ConnectionDialog, DialogDeleter>;

// Passes no connection kind, so the dialog takes its default, which a test below expects to be
// shared memory.
DialogPtr OpenWith(const ConnectionSettings& settings)
{
    return DialogPtr(new ConnectionDialog(nullptr, settings));
}

ConnectionSettings Named(const std::string& serverName)
{
    ConnectionSettings settings;
    settings.serverName = serverName;
    return settings;
}

// Converts to UTF-8 so the result compares with plain string literals; with nothing selected
// wxWidgets gives an empty string.
std::string SelectedGame(const ConnectionDialog& dialog)
{
    return dialog.GameControl()->GetStringSelection().utf8_string();
}

TEST(ConnectionDialogTest, OpensWithTheSettingsShown)
{
    ConnectionSettings settings;
    settings.serverName = "Creatures 3";
    settings.port = 31337;
    settings.timeoutMs = 2500;
    const DialogPtr dialog = OpenWith(settings);
    EXPECT_EQ(SelectedGame(*dialog), "Creatures 3");
    EXPECT_EQ(dialog->PortControl()->GetValue(), 31337);
    EXPECT_EQ(dialog->TimeoutControl()->GetValue(), 2500);
}

TEST(ConnectionDialogTest, NameNotInTheListSelectsDockingStation)
{
    struct Case {
        std::string serverName;
        std::string selected;
    };
    // Names must match a list entry exactly, case included: "creatures 3" differs from "Creatures
    // 3" only in its first letter and still falls back to Docking Station.
    const std::vector<Case> cases = {
        {"Creatures Village", "Creatures Village"},
        {"Creatures", "Creatures"},
        {"Sea-Monkeys", "Sea-Monkeys"},
        {"creatures 3", "Docking Station"},
        {"", "Docking Station"},
        // Bytes that are not UTF-8 neither match nor break the dialog.
        {"Creatures \xff", "Docking Station"},
    };
    for (const Case& c : cases) {
        const DialogPtr dialog = OpenWith(Named(c.serverName));
        EXPECT_EQ(SelectedGame(*dialog), c.selected) << "serverName \"" << c.serverName << "\"";
    }
}

TEST(ConnectionDialogTest, GameListInItsOrder)
{
    const DialogPtr dialog = OpenWith(ConnectionSettings{});
    // The order is relied on elsewhere: BuildSettingsReadsTheControls selects index 2 and expects
    // Creatures Village.
    const std::vector<std::string> expected = {"Docking Station", "Creatures 3", "Creatures Village",
                                               "Sea-Monkeys",     "Creatures 2", "Creatures"};
    std::vector<std::string> shown;
    for (const wxString& entry : dialog->GameControl()->GetStrings()) {
        shown.push_back(entry.utf8_string());
    }
    EXPECT_EQ(shown, expected);
}

TEST(ConnectionDialogTest, ControlsOfferTheirRanges)
{
    const DialogPtr dialog = OpenWith(ConnectionSettings{});
    EXPECT_EQ(dialog->PortControl()->GetMin(), 1);
    EXPECT_EQ(dialog->PortControl()->GetMax(), 65535);
    EXPECT_EQ(dialog->TimeoutControl()->GetMin(), 500);
    EXPECT_EQ(dialog->TimeoutControl()->GetMax(), 60000);

    // A value set past a limit is pulled to that limit instead of being refused: 70000 becomes
    // 65535, and 100 becomes 500.
    dialog->PortControl()->SetValue(70000);
    EXPECT_EQ(dialog->PortControl()->GetValue(), 65535);
    dialog->TimeoutControl()->SetValue(100);
    EXPECT_EQ(dialog->TimeoutControl()->GetValue(), 500);
}

// The opening values are clamped like typed ones, one checked at each end: port 0 opens as 1, and
// a timeout of 120000 as 60000.
TEST(ConnectionDialogTest, SettingsOutsideTheRangesOpenAtTheNearestEnd)
{
    ConnectionSettings settings;
    settings.port = 0;
    settings.timeoutMs = 120000;
    const DialogPtr dialog = OpenWith(settings);
    EXPECT_EQ(dialog->PortControl()->GetValue(), 1);
    EXPECT_EQ(dialog->TimeoutControl()->GetValue(), 60000);
}

TEST(ConnectionDialogTest, ConfirmingUnchangedKeepsAutoDetectionAndResetsTheHiddenFields)
{
    ConnectionSettings settings;
    settings.serverName = "Creatures 2";
    settings.port = 4000;
    settings.timeoutMs = 800;
    // These three flags are set so that copying and resetting give different results: keepAlive
    // goes in true and must come out false, sendExecutePrefix goes in false and must come out
    // true, while autoDetectGame must stay false.
    settings.autoDetectGame = false;
    settings.keepAlive = true;
    settings.sendExecutePrefix = false;
    const DialogPtr dialog = OpenWith(settings);

    EXPECT_EQ(ShowModalAndPress(*dialog, wxID_OK), wxID_OK);
    // The dialog can still be read after its modal run, since ending the run only hides it and the
    // pointer destroys it at the end of the test.
    const ConnectionSettings built = dialog->BuildSettings();
    EXPECT_EQ(built.serverName, "Creatures 2");
    EXPECT_EQ(built.port, 4000);
    EXPECT_EQ(built.timeoutMs, 800);
    EXPECT_FALSE(built.autoDetectGame) << "shown, and kept";
    EXPECT_FALSE(built.keepAlive);
    EXPECT_TRUE(built.sendExecutePrefix);
}

TEST(ConnectionDialogTest, AFoundSeaMonkeysIsKept)
{
    const DialogPtr dialog = OpenWith(Named("Sea-Monkeys"));
    EXPECT_EQ(dialog->BuildSettings().serverName, "Sea-Monkeys");
}

TEST(ConnectionDialogTest, BuildSettingsReadsTheControls)
{
    const DialogPtr dialog = OpenWith(ConnectionSettings{});
    // Index 2 is Creatures Village in the list order. The port and timeout are set to the ends of
    // their ranges, 1 and 60000, to show that limits themselves are accepted.
    dialog->GameControl()->SetSelection(2);
    dialog->PortControl()->SetValue(1);
    dialog->TimeoutControl()->SetValue(60000);
    ConnectionSettings built = dialog->BuildSettings();
    EXPECT_EQ(built.serverName, "Creatures Village");
    EXPECT_EQ(built.port, 1);
    EXPECT_EQ(built.timeoutMs, 60000);

    // With the selection cleared, the built name is empty. The fallback to Docking Station applies
    // when the dialog opens, not when settings are built.
    dialog->GameControl()->SetSelection(wxNOT_FOUND);
    built = dialog->BuildSettings();
    EXPECT_EQ(built.serverName, "");
}

TEST(ConnectionDialogTest, TheKindIsChosenAndThePortIsLiveOnlyForTheSocket)
{
    using RoveraviDirezudada::ConnectionKind;
    const std::vector<std::string> labels = {"Shared memory (Windows, and games under Wine)",
                                             "Local TCP socket (the native Linux engine)",
                                             "Automatic (shared memory, then the socket)"};
    // Runs parallel to labels, so entry i of both describes the same kind. The port is live for
    // Automatic as well as for Socket, because Automatic may go on to try the socket.
    const struct {
        ConnectionKind kind;
        bool portLive;
    } cases[] = {
        {ConnectionKind::SharedMemory, false}, {ConnectionKind::Socket, true}, {ConnectionKind::Automatic, true}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const DialogPtr dialog(new ConnectionDialog(nullptr, ConnectionSettings{}, cases[i].kind));
        EXPECT_EQ(dialog->KindControl()->GetStringSelection().utf8_string(), labels[i]);
        EXPECT_EQ(dialog->PortControl()->IsEnabled(), cases[i].portLive) << labels[i];
        EXPECT_EQ(dialog->BuildKind(), cases[i].kind);
    }
    EXPECT_EQ(OpenWith(ConnectionSettings{})->BuildKind(), ConnectionKind::SharedMemory) << "the default kind";

    // Choosing another kind makes the port live or not at once.
    const DialogPtr dialog = OpenWith(ConnectionSettings{});
    // SetSelection changes the control without sending an event, so the choice event a user's
    // click would cause is built and sent by hand. Without it the dialog would not learn of the
    // change and the port would stay disabled. Index 1 is the socket entry.
    dialog->KindControl()->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, dialog->KindControl()->GetId());
    chosen.SetEventObject(dialog->KindControl());
    dialog->KindControl()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_TRUE(dialog->PortControl()->IsEnabled());
    EXPECT_EQ(dialog->BuildKind(), ConnectionKind::Socket);
}

TEST(ConnectionDialogTest, CancelAndTheCloseBoxCancel)
{
    const DialogPtr dialog = OpenWith(ConnectionSettings{});
    EXPECT_EQ(ShowModalAndPress(*dialog, wxID_CANCEL), wxID_CANCEL);
    // The same dialog is shown a second time, this time ended without a button, and must give the
    // same result as Cancel.
    EXPECT_EQ(ShowModalAndPress(*dialog, wxID_NONE), wxID_CANCEL);
}

TEST(ConnectionDialogTest, TitleLabelsAndButtons)
{
    const DialogPtr dialog = OpenWith(ConnectionSettings{});
    EXPECT_EQ(dialog->GetTitle(), "Connection settings");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetWindowStyleFlag() & wxDEFAULT_DIALOG_STYLE, wxDEFAULT_DIALOG_STYLE);

    const std::vector<std::string> expected = {"Game:", "Connection:", "TCP port (macOS and Linux):", "Timeout (ms):"};
    EXPECT_EQ(StaticTextLabels(*dialog), expected);
    for (wxStaticText* text : ChildrenOfType<wxStaticText>(*dialog)) {
        EXPECT_EQ(text->GetName(), "staticText");
    }
    EXPECT_EQ(dialog->GameControl()->GetName(), "choice");
    EXPECT_EQ(dialog->KindControl()->GetName(), "choice");
    EXPECT_EQ(dialog->PortControl()->GetName(), "wxSpinCtrl");
    EXPECT_EQ(dialog->TimeoutControl()->GetName(), "wxSpinCtrl");
    EXPECT_TRUE(dialog->PortControl()->HasFlag(wxSP_ARROW_KEYS));
    EXPECT_TRUE(dialog->TimeoutControl()->HasFlag(wxSP_ARROW_KEYS));
    // Without wrapping, stepping past one end of a range stops there and does not jump to the
    // other end.
    EXPECT_FALSE(dialog->PortControl()->HasFlag(wxSP_WRAP));
    EXPECT_FALSE(dialog->TimeoutControl()->HasFlag(wxSP_WRAP));

    // The toolkit's own OK and Cancel, with its own labels.
    EXPECT_EQ(ChildrenOfType<wxButton>(*dialog).size(), 2u);
    // Looked up by standard id, so the check does not depend on the order in which the platform
    // lays the two buttons out.
    auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
    auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->GetLabelText(), wxGetStockLabel(wxID_OK, wxSTOCK_NOFLAGS));
    EXPECT_EQ(cancel->GetLabelText(), wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS));
}

TEST(ConnectionDialogTest, LayoutInDeviceIndependentPixels)
{
    const DialogPtr dialog = OpenWith(ConnectionSettings{});
    ConnectionDialog& d = *dialog;
    wxFlexGridSizer* grid = ExpectFormGrid(d);
    ASSERT_NE(grid, nullptr);
    wxSizer* top = d.GetSizer();

    const std::vector<wxStaticText*> labels = ChildrenOfType<wxStaticText>(d);
    ASSERT_EQ(labels.size(), 4u);
    // The auto-detection box sits under the game, in the controls' column.
    ASSERT_EQ(grid->GetItemCount(), 10u);
    // The ten cells are four label and control pairs plus this row, whose empty label cell keeps
    // the check box in the second column.
    EXPECT_TRUE(grid->GetItem(2)->IsSpacer());
    EXPECT_EQ(grid->GetItem(3)->GetWindow(), static_cast<wxWindow*>(d.AutoDetectControl()));
    const std::vector<wxWindow*> controls = {d.GameControl(), d.KindControl(), d.PortControl(), d.TimeoutControl()};
    // The cell of each row's label, with its control in the next cell. The game row fills 0 and 1,
    // and the check box row takes 2 and 3, so the kind starts at 4, the port at 6 and the timeout
    // at 8.
    const size_t firstItems[] = {0, 4, 6, 8};
    for (size_t row = 0; row < controls.size(); ++row) {
        EXPECT_EQ(grid->GetItem(firstItems[row])->GetWindow(), labels[row]);
        EXPECT_EQ(grid->GetItem(firstItems[row] + 1)->GetWindow(), controls[row]);
        EXPECT_EQ(PlacementOf(*grid, labels[row]), (ItemPlacement{0, wxALIGN_CENTER_VERTICAL, 0}));
        EXPECT_EQ(PlacementOf(*grid, controls[row]), (ItemPlacement{1, wxEXPAND, 0}));
    }

    auto* buttons = ChildSizerOfType<wxStdDialogButtonSizer>(*top);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(PlacementOf(*top, buttons), (ItemPlacement{0, wxEXPAND | wxALL, DipScale(8, &d)}));
    // The opening size is also the minimum, so the dialog cannot be shrunk until its controls are
    // cut off.
    EXPECT_EQ(d.GetMinSize(), d.GetSize());
}

}  // namespace

}  // namespace Orvanta
