#pragma once

#include <wx/string.h>

#include <optional>

class wxDialog;
class wxWindow;

namespace Orvanta {

// Every message box, file dialog, number question and modal dialog of the main
// window goes through this seam, so tests can answer them without a person.
// The real implementation calls the toolkit; tests install a recording one
// (ui/testing/RecordingUserPrompts.h).
class IUserPrompts {
public:
    virtual ~IUserPrompts() = default;

    // wxMessageBox: the answer (wxOK, wxYES, wxNO or wxCANCEL).
    virtual int ShowMessage(wxWindow* parent, const wxString& message, const wxString& caption, long style) = 0;

    // A file dialog (open or save, by style); the chosen path, or nothing when
    // the user cancels.
    virtual std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                                               const wxString& defaultFile, const wxString& wildcard, long style) = 0;

    // wxGetNumberFromUser: the number, or -1 when the user cancels.
    virtual long AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt, const wxString& caption,
                           long value, long minimum, long maximum) = 0;

    // Shows a dialog the caller created, modally: its return code.
    virtual int ShowModal(wxDialog& dialog) = 0;
};

// The toolkit's own dialogs.
class WxUserPrompts final : public IUserPrompts {
public:
    int ShowMessage(wxWindow* parent, const wxString& message, const wxString& caption, long style) override;
    std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                                       const wxString& defaultFile, const wxString& wildcard, long style) override;
    long AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt, const wxString& caption,
                   long value, long minimum, long maximum) override;
    int ShowModal(wxDialog& dialog) override;
};

// The prompts in force: the toolkit's unless a test installed its own.
IUserPrompts& Prompts();

// Installs prompts for the lifetime of this object (GUI thread only).
class ScopedUserPrompts {
public:
    explicit ScopedUserPrompts(IUserPrompts& prompts);
    ~ScopedUserPrompts();
    ScopedUserPrompts(const ScopedUserPrompts&) = delete;
    ScopedUserPrompts& operator=(const ScopedUserPrompts&) = delete;

private:
    IUserPrompts* previous;
};

}  // namespace Orvanta
