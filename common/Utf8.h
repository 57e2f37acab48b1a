#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 decoding and encoding of single code points, as the texts from the
// game and from report files need them: strict (no overlong forms, no
// surrogates, nothing above U+10FFFF), so that bytes of an 8-bit code page are
// never taken for UTF-8 by accident.

namespace Orvanta {

// The length of the well-formed UTF-8 sequence at the start of text, and its
// code point; 0 when the text doesn't start with one.
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);

// True when bytes is well-formed UTF-8 throughout (an empty text is).
bool IsWellFormedUtf8(std::string_view bytes);

// Appends codePoint (at most U+10FFFF) to out as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace Orvanta
