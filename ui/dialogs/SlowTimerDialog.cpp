/*
 * Asks for a whole-number factor in a small form and hands back what the spin control holds; it
 * changes no timer itself. CreateSpinControl clamps the starting factor to 1 through
 * kMaxSlowFactor, so a factor of 0 opens as 1.
 */
#include "ui/dialogs/SlowTimerDialog.h"

#include "capture/Remedies.h"
#include "common/WxUtf8.h"
#include "ui/dialogs/SpinControl.h"
#include "views/ChartStyle.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace Orvanta {

SlowTimerDialog::SlowTimerDialog(wxWindow* parent, const std::string& what, std::int32_t factor)
    : wxDialog(parent, wxID_ANY, "Slow Timer", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    const int margin = DipScale(12, this);
    auto* topSizer = new wxBoxSizer(wxVERTICAL);

    auto* text = new wxStaticText(this, wxID_ANY,
                                  "Run the timer scripts of " + Wx::FromUtf8(what) +
                                      " less often: each agent's own timer rate is multiplied by the factor.\n"
                                      "Edit > Undo gives every agent still alive its old rate back.");
    // Wrapped before the sizer measures the dialog; otherwise the first sentence would set the
    // width on one long line.
    text->Wrap(FromDIP(420));
    topSizer->Add(text, 0, wxLEFT | wxRIGHT | wxTOP, margin);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new wxStaticText(this, wxID_ANY, "&Factor:");
    factorControl = CreateSpinControl(this, 1, kMaxSlowFactor, factor);
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, margin / 2);
    row->Add(factorControl, 0, wxALIGN_CENTER_VERTICAL);
    topSizer->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, margin);

    if (wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL)) {
        topSizer->Add(buttons, 0, wxEXPAND | wxALL, margin);
    }
    SetSizerAndFit(topSizer);
    factorControl->SetFocus();
    Centre(wxBOTH);
}

// Reads the control at the time of the call, so the dialog must still exist. It returns a number
// after Cancel too, so the caller has to check for OK first.
std::int32_t SlowTimerDialog::Factor() const
{
    return factorControl->GetValue();
}

}  // namespace Orvanta
