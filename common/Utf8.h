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

// The code point of one byte of Windows-1252, the 8-bit code page the game
// writes: the Latin-1 code point, except from 0x80 to 0x9F, where the code
// page has characters of its own (the euro sign, curly quotes, dashes, ...).
// The five bytes it leaves undefined keep their Latin-1 code points (C1
// controls), as Windows' own conversion gives them.
char32_t Windows1252CodePoint(unsigned char byte);

// True for the five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90 and 0x9D).
bool IsUndefinedInWindows1252(unsigned char byte);

// Appends 8-bit text read as Windows-1252 to out as UTF-8.
void AppendWindows1252AsUtf8(std::string& out, std::string_view bytes);

}  // namespace Orvanta
