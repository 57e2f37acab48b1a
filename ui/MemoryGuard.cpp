#include "ui/MemoryGuard.h"

#include "ui/UserPrompts.h"

#include <wx/msgdlg.h>

#include <new>
#include <stdexcept>

namespace Orvanta {

bool RunWithinMemory(wxWindow& parent, const wxString& failed, const std::function<bool()>& action,
                     const std::function<void()>& recover)
{
    try {
        return action();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
        // A container asked for more than it can hold: the same shortage.
    }
    // What the action held is released by now, so putting back the state
    // before it and showing the box have memory again.
    if (recover) {
        try {
            recover();
        } catch (const std::bad_alloc&) {
        }
    }
    Prompts().ShowMessage(&parent, failed + "\n\nThere isn't enough memory for it.", "Orvanta", wxOK | wxICON_ERROR);
    return false;
}

}  // namespace Orvanta
