#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

namespace Orvanta {

// Runs a user action whose memory grows with the data (a comparison, a copy,
// an export, a save). When the memory runs out part-way the action is given
// up: recover (when set) puts back what the action had changed, and a box on
// parent says "<failed>\n\nThere isn't enough memory for it." The program and
// the report on display go on. The action's own result, false when it was
// given up.
bool RunWithinMemory(wxWindow& parent, const wxString& failed, const std::function<bool()>& action,
                     const std::function<void()>& recover = {});

}  // namespace Orvanta
