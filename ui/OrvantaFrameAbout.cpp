// Help > About.

#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/dialogs/AboutDialog.h"

namespace Orvanta {

// Runs the About dialog modally through Prompts(), with the frame as its parent.
void OrvantaFrame::OnAbout(wxCommandEvent&)
{
    AboutDialog dialog(this);
    Prompts().ShowModal(dialog);
}

}  // namespace Orvanta
