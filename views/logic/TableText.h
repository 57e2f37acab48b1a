#pragma once

#include <string>
#include <string_view>

// Text as the table compares it: the text a user sees, with letter case
// folded by one fixed rule, whatever the process locale.

namespace Orvanta {

// The simple case folding of one code point (Unicode's CaseFolding, statuses
// C and S): "É" and "é" both give "é", "K" gives "k"; a code point without a
// folding is returned as it is.
char32_t FoldCase(char32_t codePoint);

// Report text as it is shown: UTF-8 as it is, and text that is not valid
// UTF-8 read as Windows-1252, one character per byte (names come from the game
// as 8-bit text in that code page). Appended to out as UTF-8.
void AppendShownText(std::string& out, std::string_view bytes);

// The shown text with its letter case folded, appended to out as UTF-8.
void AppendFoldedText(std::string& out, std::string_view bytes);
std::string FoldedText(std::string_view bytes);

}  // namespace Orvanta
