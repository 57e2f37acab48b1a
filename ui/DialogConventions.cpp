#include "ui/DialogConventions.h"

#include "ui/AppIcons.h"
#include "views/HoverCardPopup.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace Orvanta {

DialogConventions::DialogConventions()
{
    Register();
}

DialogConventions::~DialogConventions()
{
    Unregister();
}

int DialogConventions::Enter(wxDialog* dialog)
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (window != nullptr && window != dialog) {
            CloseHoverCards(*window);
        }
    }
    // A box the system draws itself (Windows' message box and file dialogs)
    // has no window of the toolkit's to carry an icon.
    if (dialog != nullptr && dialog->GetHandle() != nullptr && dialog->GetIcons().IsEmpty()) {
        const wxIconBundle icons = LoadAppIcons();
        if (icons.IsOk()) {
            dialog->SetIcons(icons);
        }
    }
    return wxID_NONE;
}

void DialogConventions::Exit(wxDialog*) {}

}  // namespace Orvanta
