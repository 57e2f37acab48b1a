/*
 * Shows a snapshot of the diagnostic ring beside the switch for recording, which belongs to the
 * whole program and not to this window. The text does not follow the log live: RefreshLog fills it
 * when the dialog opens, on Refresh and after the switch is used. Copying reads the ring again
 * instead of the text box, so the clipboard can hold lines newer than those on view. The ring is
 * held by shared pointer and may be null, which both readers allow for.
 */
#include "ui/dialogs/DiagnosticsDialog.h"

#include "common/WxUtf8.h"
#include "platform/Diagnostics.h"
#include "views/ChartStyle.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

namespace Orvanta {

namespace {

constexpr const char* kEmptyLog = "(no lines yet: switch on \"Record diagnostics\" and try again what failed)";

}  // namespace

DiagnosticsDialog::DiagnosticsDialog(wxWindow* parent, std::shared_ptr<const DiagnosticRing> shownRing,
                                     SettingsSummary shownSettings)
    : wxDialog(parent, wxID_ANY, "Diagnostics", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      ring(std::move(shownRing)),
      settings(std::move(shownSettings))
{
    const int margin = DipScale(12, this);
    auto* topSizer = new wxBoxSizer(wxVERTICAL);

    record = new wxCheckBox(this, wxID_ANY, "Record &diagnostics");
    // SetValue sends no check box event, so opening the dialog neither switches recording nor adds
    // a line to the log.
    record->SetValue(IsDiagnosticsOn());
    record->Bind(wxEVT_CHECKBOX, &DiagnosticsDialog::OnRecord, this);
    topSizer->Add(record, 0, wxLEFT | wxRIGHT | wxTOP, margin);

    auto* hint = new wxStaticText(this, wxID_ANY,
                                  "What the program tries with the game and the system, for a report of a problem.");
    topSizer->Add(hint, 0, wxLEFT | wxRIGHT | wxTOP, margin);

    logText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(720, 360)),
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL);
    // A fixed-width face at the size of the interface font; together with the unwrapped style
    // above it keeps each log line whole and its characters aligned.
    wxFont fixed(wxFontInfo(ScaledUiFont(1.0).GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
    logText->SetFont(fixed);
    topSizer->Add(logText, 1, wxEXPAND | wxALL, margin);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* refresh = new wxButton(this, ID_REFRESH, "&Refresh");
    auto* copy = new wxButton(this, ID_COPY, "&Copy to clipboard");
    auto* close = new wxButton(this, wxID_CLOSE, "C&lose");
    buttons->Add(refresh, 0, wxRIGHT, margin / 2);
    buttons->Add(copy, 0, wxRIGHT, margin / 2);
    copyOutcome = new wxStaticText(this, wxID_ANY, wxEmptyString);
    buttons->Add(copyOutcome, 0, wxALIGN_CENTER_VERTICAL);
    buttons->AddStretchSpacer();
    buttons->Add(close, 0);
    topSizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, margin);

    refresh->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RefreshLog(); });
    copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyToClipboard(); });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); });
    SetEscapeId(wxID_CLOSE);
    close->SetDefault();

    RefreshLog();
    SetSizerAndFit(topSizer);
    Centre(wxBOTH);
}

void DiagnosticsDialog::RefreshLog()
{
    const std::string text = ring ? ring->Text() : std::string();
    // ChangeValue replaces the text without sending a text event, unlike SetValue.
    logText->ChangeValue(text.empty() ? wxString(kEmptyLog) : Wx::FromUtf8(text));
    // The newest lines in view.
    logText->ShowPosition(logText->GetLastPosition());
}

std::string DiagnosticsDialog::CopiedText() const
{
    // An empty ring stands in when none was given, so the copied report can still be built from
    // the settings.
    static const DiagnosticRing none(1);
    return CopiedDiagnostics(settings, ring ? *ring : none);
}

bool DiagnosticsDialog::CopyToClipboard()
{
    // Opens the clipboard and closes it again when the function returns, on the failing paths too.
    wxClipboardLocker locked;
    if (!locked) {
        copyOutcome->SetLabel("The clipboard can't be used.");
        Layout();
        return false;
    }
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    const bool copied = wxTheClipboard->SetData(new wxTextDataObject(Wx::FromUtf8(CopiedText())));
    copyOutcome->SetLabel(copied ? "Copied." : "The clipboard can't be used.");
    // The outcome label starts out empty, so the row has to be laid out again to give its new text
    // some width.
    Layout();
    return copied;
}

void DiagnosticsDialog::OnRecord(wxCommandEvent& event)
{
    // The switch itself is a line of the log, either way.
    if (event.IsChecked()) {
        // Recording goes on before this line is written and, in the other branch, off only after
        // its line, so it is on for both. Swapping either pair would put the line outside the
        // recording.
        EnableDiagnostics(true);
        DiagnosticInfo(DiagnosticArea::Program, "diagnostics switched on in the Diagnostics window");
    } else {
        DiagnosticInfo(DiagnosticArea::Program, "diagnostics switched off in the Diagnostics window");
        EnableDiagnostics(false);
    }
    // Brings the line just written into view.
    RefreshLog();
}

}  // namespace Orvanta
