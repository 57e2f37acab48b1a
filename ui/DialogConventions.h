#pragma once

#include <wx/modalhook.h>

namespace Orvanta {

// What every modal dialog of the program does as it opens, the toolkit's
// dialogs (message boxes, file and number questions) included: it carries the
// program's icon in its title bar, where the system would draw a default one
// of its own (Wine does, for a dialog without an icon), and the hover cards
// of the windows under it close, so none stays on top of it. Registered for
// the lifetime of the object.
class DialogConventions final : public wxModalDialogHook {
public:
    DialogConventions();
    ~DialogConventions() override;

    DialogConventions(const DialogConventions&) = delete;
    DialogConventions& operator=(const DialogConventions&) = delete;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;
};

}  // namespace Orvanta
