#include "ui/dialogs/SpinControl.h"

#include <wx/spinctrl.h>

#include <algorithm>

wxSpinCtrl* CreateSpinControl(wxWindow* parent, int minValue, int maxValue, int value)
{
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                100, 0, "wxSpinCtrl");
    spin->SetRange(minValue, maxValue);
    // Clamp here rather than rely on each platform's control doing it.
    spin->SetValue(std::clamp(value, minValue, maxValue));
    return spin;
}
