#pragma once

class wxSpinCtrl;
class wxWindow;

// An integer spin control of the dialogs: arrow keys on, created with the
// toolkit's neutral range first and then given its real range and value (a
// value outside the range is brought to the nearest end).
wxSpinCtrl* CreateSpinControl(wxWindow* parent, int minValue, int maxValue, int value);
