/*
 * Turns connection settings into a form and the form back into settings. The two choice lists are
 * filled in the order ConnectionChoices gives, and positions in them stand for games and kinds in
 * both directions, so the order must agree with its index functions. The settings passed in are
 * only read: nothing changes until the caller asks for BuildSettings and BuildKind, which read the
 * controls at that moment. ShowPortForKind ties the port field to the kind, once while the form is
 * built and again whenever the user picks another.
 */
#include "ui/dialogs/ConnectionDialog.h"

#include "ui/dialogs/SpinControl.h"
#include "ui/dialogs/logic/ConnectionChoices.h"
#include "views/ChartStyle.h"

#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>

namespace Orvanta {

namespace {

// Call this right before creating the control it names: a label's access key moves the focus to
// the next control in creation order.
wxStaticText* RowLabel(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

}  // namespace

ConnectionDialog::ConnectionDialog(wxWindow* parent, const RoveraviDirezudada::ConnectionSettings& settings,
                                   RoveraviDirezudada::ConnectionKind kind)
    : wxDialog(parent, wxID_ANY, "Connection settings", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog")
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);

    const int gap = DipScale(8, this);
    // Two columns, filled left to right, so each row must add exactly two items or all later rows
    // shift by a cell.
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1);

    wxArrayString games;
    for (const std::string_view name : ConnectionChoices::GameNames()) {
        // The length is passed along because a string_view need not end in a null character.
        games.Add(wxString::FromUTF8(name.data(), name.size()));
    }
    grid->Add(RowLabel(this, "&Game:"), 0, wxALIGN_CENTER_VERTICAL);
    gameChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, games, 0, wxDefaultValidator, "choice");
    // Matched on the UTF-8 bytes, which is the same as comparing the converted
    // text exactly, without losing a name that does not convert.
    gameChoice->SetSelection(static_cast<int>(ConnectionChoices::GameIndex(settings.serverName)));
    grid->Add(gameChoice, 1, wxEXPAND);

    // Fills the label cell, as the check box carries its own text.
    grid->AddSpacer(0);
    autoDetectBox = new wxCheckBox(this, wxID_ANY, "&Try the other known games when this one isn't running",
                                   wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "autoDetect");
    autoDetectBox->SetValue(settings.autoDetectGame);
    grid->Add(autoDetectBox, 1, wxEXPAND);

    wxArrayString kinds;
    for (const std::string_view label : ConnectionChoices::KindLabels()) {
        kinds.Add(wxString::FromUTF8(label.data(), label.size()));
    }
    grid->Add(RowLabel(this, "Co&nnection:"), 0, wxALIGN_CENTER_VERTICAL);
    kindChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, kinds, 0, wxDefaultValidator, "choice");
    kindChoice->SetSelection(static_cast<int>(ConnectionChoices::KindIndex(kind)));
    kindChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ShowPortForKind(); });
    grid->Add(kindChoice, 1, wxEXPAND);

    grid->Add(RowLabel(this, "TCP &port (macOS and Linux):"), 0, wxALIGN_CENTER_VERTICAL);
    portSpin = CreateSpinControl(this, ConnectionChoices::minPort, ConnectionChoices::maxPort, settings.port);
    grid->Add(portSpin, 1, wxEXPAND);
    // SetSelection sends no choice event, so the handler bound above has not run for the initial
    // kind. The call has to wait until portSpin exists.
    ShowPortForKind();

    grid->Add(RowLabel(this, "Ti&meout (ms):"), 0, wxALIGN_CENTER_VERTICAL);
    timeoutSpin =
        CreateSpinControl(this, ConnectionChoices::minTimeoutMs, ConnectionChoices::maxTimeoutMs, settings.timeoutMs);
    grid->Add(timeoutSpin, 1, wxEXPAND);

    topSizer->Add(grid, 1, wxEXPAND | wxALL, DipScale(12, this));

    // The standard OK and Cancel ids let wxDialog end the modal loop itself, so no handlers are
    // bound for them.
    if (wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL)) {
        topSizer->Add(buttons, 0, wxEXPAND | wxALL, DipScale(8, this));
    }

    SetSizerAndFit(topSizer);
    Centre(wxBOTH);
}

void ConnectionDialog::ShowPortForKind()
{
    // Disabling leaves the number in place: BuildSettings still reads the port for a kind that
    // does not use it.
    portSpin->Enable(ConnectionChoices::KindUsesPort(BuildKind()));
}

RoveraviDirezudada::ConnectionKind ConnectionDialog::BuildKind() const
{
    const int selection = kindChoice->GetSelection();
    // wxNOT_FOUND is -1, which would turn into a huge index when cast to size_t, so no selection
    // counts as the first kind.
    return ConnectionChoices::KindAt(selection == wxNOT_FOUND ? 0 : static_cast<std::size_t>(selection));
}

RoveraviDirezudada::ConnectionSettings ConnectionDialog::BuildSettings() const
{
    // With no game selected there is no string to fetch, and an empty name goes on to
    // SettingsFromChoices.
    const int selection = gameChoice->GetSelection();
    const std::string serverName = selection == wxNOT_FOUND
                                       ? std::string()
                                       : gameChoice->GetString(static_cast<unsigned>(selection)).utf8_string();
    // The controls keep their values in range; the clamps make that hold for
    // text typed into a control that has not yet been checked by the platform.
    const int port = std::clamp(portSpin->GetValue(), ConnectionChoices::minPort, ConnectionChoices::maxPort);
    const int timeoutMs =
        std::clamp(timeoutSpin->GetValue(), ConnectionChoices::minTimeoutMs, ConnectionChoices::maxTimeoutMs);
    RoveraviDirezudada::ConnectionSettings settings =
        ConnectionChoices::SettingsFromChoices(serverName, port, timeoutMs);
    // Set separately because SettingsFromChoices is given only the name, the port and the
    // time-out.
    settings.autoDetectGame = autoDetectBox->GetValue();
    return settings;
}

}  // namespace Orvanta
