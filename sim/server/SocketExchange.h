#pragma once

// The engine's side of the exchange over its local TCP socket, as text: where
// a request ends, and how an error is written where the output would have
// gone (the socket has no result code). connection/SocketFraming.h is the
// client's side.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta::Sim {

// The CAOS text of a request once its "rscr" line has come: the bytes before
// the line break in front of "rscr" (a "rscr" at the very start ends an empty
// request). A line break may follow "rscr". Nothing while the line hasn't come.
std::optional<std::string_view> CompleteSocketRequest(std::string_view received);

// The engine's text for a script error: the message, a line break for an
// error found while reading the script, then the excerpt of the script around
// the failing byte marked "{@}". The stand-in's message may name the failing
// token as " (token N)" at its end; that becomes the marked place (and leaves
// the message), an error "at the end of the script" marks the end, and any
// other error marks the start.
std::string SocketErrorText(std::string_view message, std::string_view script, bool parseError);

// The excerpt alone: " [" or " ... ", up to 20 bytes before `position`, "{@}",
// the bytes after it up to 50 in all, then "]" or " ... ".
std::string ErrorExcerpt(std::string_view script, std::size_t position);

// The offset of the script's token numbered `number` (from 1), as the CAOS
// tokenizer counts tokens; the script's length when there is no such token.
std::size_t TokenOffset(std::string_view script, std::size_t number);

}  // namespace Orvanta::Sim
