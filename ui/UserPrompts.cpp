#include "ui/UserPrompts.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>

namespace {

UserPrompts* installedPrompts = nullptr;

}  // namespace

int WxUserPrompts::ShowMessage(wxWindow* parent, const wxString& message, const wxString& caption, long style)
{
    return wxMessageBox(message, caption, style, parent);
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
    return dialog.ShowModal();
}

UserPrompts& Prompts()
{
    static WxUserPrompts toolkitPrompts;
    return installedPrompts != nullptr ? *installedPrompts : toolkitPrompts;
}

ScopedUserPrompts::ScopedUserPrompts(UserPrompts& prompts) : previous(installedPrompts)
{
    installedPrompts = &prompts;
}

ScopedUserPrompts::~ScopedUserPrompts()
{
    installedPrompts = previous;
}
