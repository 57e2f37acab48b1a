#pragma once

#include <string>
#include <string_view>

// A run's note kept on one line of a file (the "Note:" line of a saved
// report, a column of the kept history's index). The note may hold anything
// a user types: line ends, tabs, commas, quotes and any UTF-8. On the line,
// '%', control characters, DEL, ',' and '"' are written as "%XX" (two
// upper-case hex digits), and so is a blank at either end, so that the line
// splits into no fields in a spreadsheet, opens no quoted field there, and
// keeps the note's blanks through readers that trim lines. Other bytes,
// UTF-8 included, stand as they are.

namespace Orvanta {

std::string EncodeNoteText(std::string_view note);

// The note back from its line. A '%' not followed by two hex digits stands
// for itself, so a hand-edited line reads as it looks.
std::string DecodeNoteText(std::string_view line);

}  // namespace Orvanta
