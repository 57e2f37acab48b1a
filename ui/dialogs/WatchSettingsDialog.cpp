/*
 * Edits a WatchChoice as four text fields and turns them back into one when OK is pressed. The
 * constructor fills the fields from WatchSettingsTextOf; OnOk calls Accept, which gives all four
 * texts to CheckWatchSettings. A refusal shows the problem, moves the focus to the field at fault
 * and keeps the dialog open. A success stores the choice for GetChoice and lets the dialog close.
 */
#include "ui/dialogs/WatchSettingsDialog.h"

#include "common/WxUtf8.h"
#include "views/ChartStyle.h"

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Orvanta {

namespace {

using Orvanta::Wx::FromUtf8;
using Orvanta::Wx::ToUtf8;

}  // namespace

WatchSettingsDialog::WatchSettingsDialog(wxWindow* parent, const WatchChoice& choice)
    : wxDialog(parent, wxID_ANY, "Watch settings", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    const WatchSettingsText text = WatchSettingsTextOf(choice);
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    const int gap = DipScale(8, this);
    auto* grid = new wxFlexGridSizer(3, gap, gap);
    grid->AddGrowableCol(1);
    // Adds exactly three cells, label, field and unit, because the grid fills its columns in the
    // order of the calls. A row without a unit passes "" and still takes its third cell; leaving
    // it out would shift every later row.
    const auto row = [&](const char* label, const std::string& value, const char* unit) {
        grid->Add(new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText"), 0,
                  wxALIGN_CENTER_VERTICAL);
        auto* field = new wxTextCtrl(this, wxID_ANY, FromUtf8(value), wxDefaultPosition, wxSize(DipScale(90, this), -1),
                                     0, wxDefaultValidator, "text");
        grid->Add(field, 1, wxEXPAND);
        grid->Add(new wxStaticText(this, wxID_ANY, unit, wxDefaultPosition, wxDefaultSize, 0, "staticText"), 0,
                  wxALIGN_CENTER_VERTICAL);
        return field;
    };
    interval = row("&Poll every:", text.intervalSeconds, "seconds");
    paceAbove = row("&Capture when PACE stays above:", text.paceAbove, "");
    forAtLeast = row("&For at least:", text.forAtLeastSeconds, "seconds");
    captureTicks = row("Capture &ticks:", text.captureTicks, "ticks");

    const int margin = DipScale(12, this);
    topSizer->Add(grid, 0, wxEXPAND | wxALL, margin);

    auto* hint = new wxStaticText(this, wxID_ANY,
                                  "A poll reads PACE, the tick and every classifier's agents without touching the "
                                  "game's profiler. A slow stretch is profiled once, with the profiler reset for it; "
                                  "the report goes to the History page.",
                                  wxDefaultPosition, wxDefaultSize, 0, "staticText");
    hint->Wrap(DipScale(400, this));
    // The same grey in both themes: it reads on light and on dark backgrounds.
    hint->SetForegroundColour(wxColour(120, 120, 120));
    topSizer->Add(hint, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);

    problem = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "problem");
    // A red that reads on light and dark dialog backgrounds alike.
    problem->SetForegroundColour(wxColour(200, 40, 40));
    topSizer->Add(problem, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, margin);

    if (wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL)) {
        topSizer->Add(buttons, 0, wxEXPAND | wxALL, DipScale(8, this));
    }
    // A handler added with Bind runs before the dialog's built-in one, so OnOk can hold back the
    // OK by not skipping the event.
    Bind(wxEVT_BUTTON, &WatchSettingsDialog::OnOk, this, wxID_OK);

    SetSizerAndFit(topSizer);
    // Room for the longest problem sentence without a new layout.
    SetMinSize(GetSize());
    Centre(wxBOTH);

    // The dialog opens ready for a number: the first field has the focus with
    // its text selected. The toolkit puts the focus on the default button
    // while showing the dialog, so this runs after that.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        // CallAfter puts this off until the pending event handling is done, past the point where
        // showing the dialog sets its own focus.
        CallAfter([this] {
            interval->SetFocus();
            interval->SelectAll();
        });
    });
}

wxTextCtrl* WatchSettingsDialog::Field(WatchSettingsField field) const
{
    switch (field) {
    case WatchSettingsField::Interval:
        return interval;
    case WatchSettingsField::PaceAbove:
        return paceAbove;
    case WatchSettingsField::ForAtLeast:
        return forAtLeast;
    case WatchSettingsField::CaptureTicks:
        // Leaves the switch for the return below it, so every path returns a field. A new
        // enumerator would also get captureTicks until it has a case of its own.
        break;
    }
    return captureTicks;
}

// Checks and stores without closing anything, so it can be called on a dialog that isn't shown. On
// failure an earlier accepted choice stays as it was.
bool WatchSettingsDialog::Accept()
{
    const WatchSettingsCheck check =
        CheckWatchSettings({ToUtf8(interval->GetValue()), ToUtf8(paceAbove->GetValue()), ToUtf8(forAtLeast->GetValue()),
                            ToUtf8(captureTicks->GetValue())});
    if (!check.choice) {
        problem->SetLabel(FromUtf8(check.problem));
        // Wrap breaks the label's current text, so it follows SetLabel, and Fit comes after both
        // to make room for the added lines.
        problem->Wrap(DipScale(400, this));
        Fit();
        wxTextCtrl* field = Field(check.field);
        field->SetFocus();
        field->SelectAll();
        return false;
    }
    accepted = check.choice;
    // Clears the message of an earlier refusal, which would otherwise remain if the dialog stays
    // open.
    problem->SetLabel("");
    return true;
}

void WatchSettingsDialog::OnOk(wxCommandEvent& event)
{
    if (!Accept()) {
        return;
    }
    // The dialog's own OK handling ends the modal loop.
    event.Skip();
}

}  // namespace Orvanta
