#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <string>

class wxSpinCtrl;

namespace Orvanta {

// Slow timer: the factor (1 to 1000000) by which each agent's own timer rate
// of a classifier is multiplied. Created, shown modally and destroyed by the
// caller; Factor() is the answer after OK.
class SlowTimerDialog : public wxDialog {
public:
    // what names the classifier ("2 13 7 (Bee hive)", UTF-8).
    SlowTimerDialog(wxWindow* parent, const std::string& what, std::int32_t factor);

    std::int32_t Factor() const;
    wxSpinCtrl* FactorControl() const { return factorControl; }

private:
    wxSpinCtrl* factorControl = nullptr;
};

}  // namespace Orvanta
