// Help > About.

#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"

#if defined(ORVANTA_HAVE_DIALOGS)
#include "ui/dialogs/AboutDialog.h"
#endif

void OrvantaFrame::OnAbout(wxCommandEvent&)
{
#if defined(ORVANTA_HAVE_DIALOGS)
    AboutDialog dialog(this);
    Prompts().ShowModal(dialog);
#endif
}
