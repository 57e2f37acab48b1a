#include "ui/dialogs/SpinControl.h"

#include <wx/spinctrl.h>

#include <algorithm>
#include <string>

namespace Orvanta {

wxSpinCtrl* CreateSpinControl(wxWindow* parent, int minValue, int maxValue, int value)
{
    // Created with its real range and value: a control made for a smaller range
    // and widened later keeps its text scrolled (on Windows it showed "200" for
    // 1200).
    const int shown = std::clamp(value, minValue, maxValue);
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                minValue, maxValue, shown, "wxSpinCtrl");
    // Wide enough for the longest value of the range, with a digit to spare.
    const std::string widest =
        std::max(std::to_string(minValue), std::to_string(maxValue),
                 [](const std::string& a, const std::string& b) { return a.size() < b.size(); }) +
        "0";
    const wxSize fitting = spin->GetSizeFromTextSize(spin->GetTextExtent(wxString(widest)).GetWidth());
    spin->SetInitialSize(wxSize(std::max(fitting.GetWidth(), spin->GetBestSize().GetWidth()), -1));
    // Clamp here rather than rely on each platform's control doing it.
    spin->SetValue(shown);
    return spin;
}

}  // namespace Orvanta
