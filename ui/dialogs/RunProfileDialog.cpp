#include "ui/dialogs/RunProfileDialog.h"

#include "report/ReportHistory.h"
#include "ui/dialogs/SpinControl.h"
#include "ui/dialogs/logic/RunProfileLimits.h"
#include "views/ChartStyle.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

namespace Orvanta {

RunProfileDialog::RunProfileDialog(wxWindow* parent, int ticks, bool repeat, int delaySeconds)
    : wxDialog(parent, wxID_ANY, "Run profile", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);

    const int gap = DipScale(8, this);
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1);

    grid->Add(
        new wxStaticText(this, wxID_ANY, "Profile &length (ticks):", wxDefaultPosition, wxDefaultSize, 0, "staticText"),
        0, wxALIGN_CENTER_VERTICAL);
    ticksSpin = CreateSpinControl(this, RunProfileLimits::minTicks, RunProfileLimits::maxTicks, ticks);
    grid->Add(ticksSpin, 1, wxEXPAND);

    grid->Add(new wxStaticText(this, wxID_ANY, "&Delay between runs (seconds):", wxDefaultPosition, wxDefaultSize, 0,
                               "staticText"),
              0, wxALIGN_CENTER_VERTICAL);
    delaySpin =
        CreateSpinControl(this, RunProfileLimits::minDelaySeconds, RunProfileLimits::maxDelaySeconds, delaySeconds);
    delaySpin->Enable(repeat);
    grid->Add(delaySpin, 1, wxEXPAND);

    grid->AddSpacer(0);
    repeatCheck = new wxCheckBox(this, wxID_ANY, "&Repeat automatically", wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "check");
    repeatCheck->SetValue(repeat);
    repeatCheck->Bind(wxEVT_CHECKBOX, &RunProfileDialog::OnRepeatToggled, this);
    grid->Add(repeatCheck, 0, wxEXPAND);

    const int margin = DipScale(12, this);
    topSizer->Add(grid, 1, wxEXPAND | wxALL, margin);

    auto* hint = new wxStaticText(this, wxID_ANY,
                                  "Run the profiler for the selected number of game ticks to see how much time each "
                                  "classifier uses.",
                                  wxDefaultPosition, wxDefaultSize, 0, "staticText");
    hint->Wrap(DipScale(380, this));
    // The same grey in both themes: it reads on light and on dark backgrounds.
    hint->SetForegroundColour(wxColour(120, 120, 120));
    topSizer->Add(hint, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);

    // What a long session of captures may hold on to.
    auto* historyLimit =
        new wxStaticText(this, wxID_ANY,
                         wxString::Format("The History page keeps the newest %zu runs, within %zu MB of reports.",
                                          ReportHistory::defaultCapacity, ReportHistory::defaultByteLimit >> 20),
                         wxDefaultPosition, wxDefaultSize, 0, "staticText");
    historyLimit->Wrap(DipScale(380, this));
    historyLimit->SetForegroundColour(wxColour(120, 120, 120));
    topSizer->Add(historyLimit, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);

    if (wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL)) {
        if (wxButton* start = buttons->GetAffirmativeButton()) {
            start->SetLabel("&Start profiling");
        }
        topSizer->Add(buttons, 0, wxEXPAND | wxALL, DipScale(8, this));
    }

    SetSizerAndFit(topSizer);
    Centre(wxBOTH);

    // The dialog opens ready for a number: the length field has the focus with
    // its text selected, so typing replaces it. The toolkit puts the focus on
    // the default button while showing the dialog, so this runs after that.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        CallAfter([this] { FocusTicks(); });
    });
}

void RunProfileDialog::FocusTicks()
{
    ticksSpin->SetFocus();
    ticksSpin->SetSelection(-1, -1);
}

// The controls keep their values in range; the clamps make that hold for text
// typed into a control that has not yet been checked by the platform.
int RunProfileDialog::GetTicks() const
{
    return std::clamp(ticksSpin->GetValue(), RunProfileLimits::minTicks, RunProfileLimits::maxTicks);
}

bool RunProfileDialog::GetRepeat() const
{
    return repeatCheck->GetValue();
}

int RunProfileDialog::GetDelaySeconds() const
{
    return std::clamp(delaySpin->GetValue(), RunProfileLimits::minDelaySeconds, RunProfileLimits::maxDelaySeconds);
}

void RunProfileDialog::OnRepeatToggled(wxCommandEvent& event)
{
    delaySpin->Enable(repeatCheck->GetValue());
    event.Skip();
}

}  // namespace Orvanta
