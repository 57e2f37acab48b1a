#pragma once

#include <wx/string.h>

#include <string>

namespace Orvanta {

// Report text (names, sources, labels made from them) as the toolkit shows it.
// Report text is meant to be UTF-8, but names come from the game as 8-bit
// text: text that is not valid UTF-8 is read as Windows-1252, the code page
// the game writes, rather than dropped, so a label never vanishes because of
// one odd byte and "Ettin\x92s egg" shows its apostrophe.
wxString DisplayText(const std::string& text);

// Text for a native control (the status bar, the title bar, a message box):
// under Wine without the direction marks and isolates around names, which the
// fonts of a player's prefix lack and its controls draw as boxes; elsewhere
// as it stands, since the system's text engine keeps them invisible.
wxString NativeControlText(const wxString& text);

}  // namespace Orvanta
