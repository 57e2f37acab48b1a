#pragma once

#include "settings/SettingsKeys.h"
#include "ui/dialogs/logic/WatchSettingsCheck.h"

#include <wx/dialog.h>

#include <optional>

class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

namespace Orvanta {

// Profile > Watch settings: the seconds between two polls of a watch, and
// when a slow stretch is profiled by itself (the PACE it stays above, for how
// long) and for how many ticks. OK keeps the dialog open, with the problem
// said under the fields, until every field holds a value it accepts.
class WatchSettingsDialog : public wxDialog {
public:
    WatchSettingsDialog(wxWindow* parent, const WatchChoice& choice);

    // The values after wxID_OK.
    WatchChoice GetChoice() const { return accepted.value_or(WatchChoice{}); }

    // The controls, for callers that inspect or drive the dialog without
    // showing it.
    wxTextCtrl* Field(WatchSettingsField field) const;
    wxStaticText* ProblemText() const { return problem; }
    // What OK does: true (and the dialog ends) when every field is accepted.
    bool Accept();

private:
    void OnOk(wxCommandEvent& event);

    wxTextCtrl* interval = nullptr;
    wxTextCtrl* paceAbove = nullptr;
    wxTextCtrl* forAtLeast = nullptr;
    wxTextCtrl* captureTicks = nullptr;
    wxStaticText* problem = nullptr;
    std::optional<WatchChoice> accepted;
};

}  // namespace Orvanta
