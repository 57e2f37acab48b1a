// What the main window does as a desktop program is expected to: the texts of
// its native controls drawn without marks their fonts may lack, every modal
// dialog with the program's icon, and no hover card left over a window that
// is no longer active.

#include "ui/DialogConventions.h"
#include "ui/OrvantaFrame.h"
#include "views/DisplayText.h"
#include "views/HoverCardPopup.h"

#include <wx/event.h>

namespace Orvanta {

void OrvantaFrame::FollowDesktopConventions()
{
    dialogConventions = std::make_unique<DialogConventions>();
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (!event.GetActive()) {
            CloseHoverCards(*this);
        }
        event.Skip();
    });
}

void OrvantaFrame::SetStatusText(const wxString& text, int number)
{
    wxFrame::SetStatusText(NativeControlText(text), number);
}

}  // namespace Orvanta
