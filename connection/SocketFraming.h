#pragma once

// The exchange over the engine's local TCP socket, as text: one connection per
// request; the client sends the CAOS text followed by a line "rscr" and reads
// until the engine closes the connection. There is no result code: the engine
// writes the text of a CAOS error where the output would have gone, so an
// error is told from output by its text.
//
// The engine ends every error message with an excerpt of the script around
// the failing place, the place marked "{@}": " [" (or " ... " when more of
// the script comes before), up to 20 bytes of the script, "{@}", the script
// after it, then "]" (or " ... " when more of the script follows); the excerpt
// is at most 50 bytes of the script. An error at parse time has a line break
// between the message and the excerpt.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace RoveraviDirezudada::SocketFraming {

inline constexpr std::string_view kEndOfRequest = "\nrscr";
inline constexpr std::string_view kErrorMarker = "{@}";

// The bytes sent for a script: the script, then the "rscr" line. Nothing when
// the script itself holds "rscr" in any letter case: the engine would take it
// as the end of the request (or as a removal script) and run only a part.
std::optional<std::string> BuildRequest(std::string_view script);

// True when the reply is the engine's error text for this request: it ends
// with the engine's excerpt of the script, and the excerpt without its marker
// is a piece of the script as sent. Output of a script that happens to hold
// "{@}" is not taken for an error unless it also quotes the script itself in
// the excerpt's form.
bool IsErrorReply(std::string_view reply, std::string_view request);

}  // namespace RoveraviDirezudada::SocketFraming
