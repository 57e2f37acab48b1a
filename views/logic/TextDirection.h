#pragma once

#include <string>
#include <string_view>

// Names come from the game and may be written right to left (Hebrew, Arabic).
// Put inside a composed text ("2 27 3007  name", "12.5%  ..."), such a name
// would take the numbers around it into its own direction and reorder the
// whole line. Isolating it (FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE)
// lets it keep its own direction inside while the text around it keeps the
// order it was written in.

namespace Orvanta {

// Some text engines choose a line's direction from its first strong
// character without passing over isolates; a line that starts with numbers
// and then an isolated right-to-left name would still read right to left.
// A LEFT-TO-RIGHT MARK first fixes the line's direction for all of them.
inline constexpr std::string_view kLeftToRightMark = "\xE2\x80\x8E";        // U+200E
inline constexpr std::string_view kFirstStrongIsolate = "\xE2\x81\xA8";     // U+2068
inline constexpr std::string_view kPopDirectionalIsolate = "\xE2\x81\xA9";  // U+2069

// Appends text to out, its direction isolated from what surrounds it.
void AppendIsolated(std::string& out, std::string_view text);

// text with its direction isolated.
std::string Isolated(std::string_view text);

// prefix, two blanks and the isolated name, in a line that reads left to
// right; prefix alone when the name is empty.
std::string PrefixAndIsolatedName(std::string_view prefix, std::string_view name);

// The number of isolates that text opens (U+2066, U+2067, U+2068) and does
// not close (U+2069) again, so that a text cut short can be closed.
int OpenIsolates(std::string_view text);

// text without its direction marks and embeddings (U+200E, U+200F,
// U+202A..U+202E) and isolates (U+2066..U+2069), for a text engine that
// would draw them as boxes; every other byte is kept as it is.
std::string WithoutDirectionControls(std::string_view text);

}  // namespace Orvanta
