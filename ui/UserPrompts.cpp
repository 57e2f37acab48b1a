#include "ui/UserPrompts.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>

#if defined(__WXGTK__)
#include <wx/generic/msgdlgg.h>
#endif

namespace Orvanta {

namespace {

IUserPrompts* installedPrompts = nullptr;

// A dialog opens centred on the window it belongs to. Placed as it starts to
// show, once its size is final; a box made lazily in ShowModal has no window
// before then.
void CentreWhenShown(wxDialog& dialog)
{
    dialog.Bind(wxEVT_INIT_DIALOG, [&dialog](wxInitDialogEvent& event) {
        dialog.CentreOnParent();
        event.Skip();
    });
}

}  // namespace

int WxUserPrompts::ShowMessage(wxWindow* parent, const wxString& message, const wxString& caption, long style)
{
#if defined(__WXGTK__)
    // GTK's own message box no longer shows the icon of its kind; the
    // toolkit's generic one does (from the icon theme), so an error looks like
    // one. The answers are wxMessageBox's.
    wxGenericMessageDialog dialog(parent, message, caption, style | wxCENTRE);
    CentreWhenShown(dialog);
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_CANCEL:
        return wxCANCEL;
    default:
        return wxOK;
    }
#else
    // Without wxCENTRE the native box opens where the system puts it, not over
    // the window it belongs to.
    return wxMessageBox(message, caption, style | wxCENTRE, parent);
#endif
}

std::optional<wxString> WxUserPrompts::ChooseFile(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                                                  const wxString& defaultFile, const wxString& wildcard, long style)
{
    wxFileDialog dialog(parent, message, defaultDir, defaultFile, wildcard, style);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.GetPath();
}

long WxUserPrompts::AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt,
                              const wxString& caption, long value, long minimum, long maximum)
{
    return wxGetNumberFromUser(message, prompt, caption, value, minimum, maximum, parent);
}

int WxUserPrompts::ShowModal(wxDialog& dialog)
{
    CentreWhenShown(dialog);
    return dialog.ShowModal();
}

IUserPrompts& Prompts()
{
    static WxUserPrompts toolkitPrompts;
    return installedPrompts != nullptr ? *installedPrompts : toolkitPrompts;
}

ScopedUserPrompts::ScopedUserPrompts(IUserPrompts& prompts) : previous(installedPrompts)
{
    installedPrompts = &prompts;
}

ScopedUserPrompts::~ScopedUserPrompts()
{
    installedPrompts = previous;
}

}  // namespace Orvanta
