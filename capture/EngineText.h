#pragma once

#include <string>
#include <string_view>

namespace Orvanta {

// Bytes from the engine (replies, error messages, world and game names) made
// fit to stand in a message for the user. The engine writes its game's 8-bit
// code page, so its bytes are kept as they are when they are valid UTF-8 and
// otherwise read as Windows-1252; either way the result is UTF-8, and the
// message's own words around it stay as they were written.
//
// Control characters are shown, not obeyed: line feeds and tabs stay, a CR LF
// line end becomes a line feed, and every other control character is written
// as an escape ("\x1B" for ESC, "\u0085" for a C1 control), as is a byte
// Windows-1252 leaves undefined.
std::string EngineTextForMessage(std::string_view bytes);

}  // namespace Orvanta
