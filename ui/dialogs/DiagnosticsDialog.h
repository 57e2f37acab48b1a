#pragma once

#include "common/SystemReport.h"

#include <wx/dialog.h>

#include <memory>
#include <string>

class wxCheckBox;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

namespace Orvanta {

class DiagnosticRing;

// Help > Diagnostics: switches the diagnostic log on and off, shows the lines
// the ring keeps and copies them, with the program's version, the system and
// the settings given, for a user to send along. Created, shown modally and
// destroyed by the caller.
class DiagnosticsDialog : public wxDialog {
public:
    DiagnosticsDialog(wxWindow* parent, std::shared_ptr<const DiagnosticRing> ring, SettingsSummary settings);

    // The ring's lines as they are now into the text.
    void RefreshLog();
    // What Copy to clipboard puts there.
    std::string CopiedText() const;
    // Puts it on the clipboard and says so beside the button; false when the
    // clipboard can't be used.
    bool CopyToClipboard();

    wxCheckBox* RecordBox() const { return record; }
    wxTextCtrl* LogText() const { return logText; }

    static constexpr int ID_REFRESH = wxID_HIGHEST + 1;
    static constexpr int ID_COPY = wxID_HIGHEST + 2;

private:
    void OnRecord(wxCommandEvent& event);

    std::shared_ptr<const DiagnosticRing> ring;
    SettingsSummary settings;
    wxCheckBox* record = nullptr;
    wxTextCtrl* logText = nullptr;
    wxStaticText* copyOutcome = nullptr;  // says whether the last copy worked
};

}  // namespace Orvanta
