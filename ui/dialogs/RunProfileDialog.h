#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxCommandEvent;
class wxSpinCtrl;

namespace Orvanta {

// Profile > Run profile: the profile length in game ticks, whether to repeat
// the capture automatically and the delay between repeated runs. Created for
// one run, shown modally, read after wxID_OK ("Start profiling") and destroyed.
class RunProfileDialog : public wxDialog {
public:
    RunProfileDialog(wxWindow* parent, int ticks, bool repeat, int delaySeconds);

    int GetTicks() const;
    bool GetRepeat() const;
    int GetDelaySeconds() const;

    // The controls, for callers that inspect or drive the dialog without
    // showing it.
    wxSpinCtrl* TicksControl() const { return ticksSpin; }
    wxSpinCtrl* DelayControl() const { return delaySpin; }
    wxCheckBox* RepeatControl() const { return repeatCheck; }

private:
    void OnRepeatToggled(wxCommandEvent& event);
    // Puts the focus on the length field and selects its text.
    void FocusTicks();

    wxSpinCtrl* ticksSpin = nullptr;
    wxSpinCtrl* delaySpin = nullptr;
    wxCheckBox* repeatCheck = nullptr;
};

}  // namespace Orvanta
