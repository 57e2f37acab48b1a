// The menu accelerators, whatever has the keyboard focus.
//
// Some native controls claim keys the menus use: GTK's text box opens its
// emoji picker on Ctrl+. (the Stop accelerator), and the toolkit lets the
// focused control see a key before the menu accelerators do. The frame looks
// at every key first and runs the command of an enabled menu item whose
// accelerator it is; a key of a disabled item goes on to the control as
// before.

#include "ui/OrvantaFrame.h"

#include <wx/accel.h>
#include <wx/menu.h>

#include <memory>

namespace Orvanta {

namespace {

int AcceleratorFlags(const wxKeyEvent& event)
{
    int flags = wxACCEL_NORMAL;
    if (event.ControlDown()) {
        flags |= wxACCEL_CTRL;
    }
    if (event.AltDown()) {
        flags |= wxACCEL_ALT;
    }
    if (event.ShiftDown()) {
        flags |= wxACCEL_SHIFT;
    }
    return flags;
}

bool SameKey(int accelerator, int pressed)
{
    if (accelerator == pressed) {
        return true;
    }
    // Letters come as capitals from key events, either case in accelerators.
    return accelerator >= 'a' && accelerator <= 'z' && accelerator - 'a' + 'A' == pressed;
}

// The id of the enabled menu item the key is the accelerator of; wxID_NONE
// when there is none.
int MatchingCommand(const wxMenu& menu, int flags, int keyCode)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu()) {
            if (const int id = MatchingCommand(*item->GetSubMenu(), flags, keyCode); id != wxID_NONE) {
                return id;
            }
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
        if (accelerator && accelerator->GetFlags() == flags && SameKey(accelerator->GetKeyCode(), keyCode)) {
            return item->IsEnabled() ? item->GetId() : wxID_NONE;
        }
    }
    return wxID_NONE;
}

}  // namespace

void OrvantaFrame::BindAcceleratorKeys()
{
    Bind(wxEVT_CHAR_HOOK, &OrvantaFrame::OnCharHook, this);
}

void OrvantaFrame::OnCharHook(wxKeyEvent& event)
{
    const int flags = AcceleratorFlags(event);
    // Plain keys and Shift+key are typing, never accelerators here; the
    // function keys are no typing, with or without a modifier.
    const int key = event.GetKeyCode();
    const bool functionKey = key >= WXK_F1 && key <= WXK_F24;
    const wxMenuBar* menuBar = GetMenuBar();
    if (HandlePageKey(event)) {
        return;
    }
    if (((flags & (wxACCEL_CTRL | wxACCEL_ALT)) == 0 && !functionKey) || menuBar == nullptr) {
        event.Skip();
        return;
    }
    for (std::size_t index = 0; index < menuBar->GetMenuCount(); ++index) {
        const int id = MatchingCommand(*menuBar->GetMenu(index), flags, event.GetKeyCode());
        if (id != wxID_NONE) {
            wxCommandEvent command(wxEVT_MENU, id);
            command.SetEventObject(this);
            ProcessWindowEvent(command);
            return;
        }
    }
    event.Skip();
}

}  // namespace Orvanta
