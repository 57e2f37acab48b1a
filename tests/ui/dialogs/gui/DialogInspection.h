#pragma once

// Helpers for driving the dialogs without a user: find their children, read
// how the sizers place them, press their buttons with or without a modal loop.

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <string>
#include <vector>

class wxCheckBox;

namespace Orvanta {

// The direct children of parent that are of type T, in creation order.
template <class T>
std::vector<T*> ChildrenOfType(const wxWindow& parent)
{
    std::vector<T*> found;
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) {
            found.push_back(typed);
        }
    }
    return found;
}

// How a sizer places one item. Alignment bits are kept apart from the border
// and expand bits so that a test can state them separately.
struct ItemPlacement {
    int proportion = -1;
    int flags = 0;
    int border = -1;
    friend bool operator==(const ItemPlacement&, const ItemPlacement&) = default;
};

// The placement of the item of sizer that holds window (or sizer child), or a
// placement with proportion -1 when sizer has no such direct item.
ItemPlacement PlacementOf(wxSizer& sizer, wxWindow* window);
ItemPlacement PlacementOf(wxSizer& sizer, wxSizer* child);

// The first direct item of sizer that is a sizer of type T, or null.
template <class T>
T* ChildSizerOfType(wxSizer& sizer)
{
    for (wxSizerItem* item : sizer.GetChildren()) {
        if (auto* typed = dynamic_cast<T*>(item->GetSizer())) {
            return typed;
        }
    }
    return nullptr;
}

// Checks the frame the form dialogs share: a vertical box sizer holding a
// two-column flex grid with gaps of 8 DIPs and its second column growable,
// placed with a 12-DIP border all round. Returns the grid, or null (with the
// failure recorded) when there is none.
wxFlexGridSizer* ExpectFormGrid(wxDialog& dialog);

// Labels of the direct static-text children, in creation order.
std::vector<std::string> StaticTextLabels(const wxWindow& parent);

// Sends the button's click to it, as a mouse click would.
void PressButton(wxDialog& dialog, int id);

// Sets the check box and sends its event, as a click would.
void ClickCheckBox(wxCheckBox& box, bool checked);

// Shows the dialog modally, presses button id once the modal loop runs (or
// closes the dialog through its close box when id is wxID_NONE) and returns
// what ShowModal returned.
int ShowModalAndPress(wxDialog& dialog, int id);

// What is wrong with the Alt mnemonics of window's labels, one sentence a
// fault, empty when nothing is: every button and check box, and every static
// text that labels the input control after it ("Name:"), has a mnemonic (the standard
// OK and Cancel buttons, which Enter and Escape press, may go without), and no
// two labels of the window share one.
std::vector<std::string> MnemonicProblems(const wxWindow& window);

}  // namespace Orvanta
