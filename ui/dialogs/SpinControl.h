#pragma once

class wxSpinCtrl;
class wxWindow;

namespace Orvanta {

// An integer spin control of the dialogs: arrow keys on, created with its real
// range and value (a value outside the range is brought to the nearest end) and
// wide enough to show every value of the range whole.
wxSpinCtrl* CreateSpinControl(wxWindow* parent, int minValue, int maxValue, int value);

}  // namespace Orvanta
