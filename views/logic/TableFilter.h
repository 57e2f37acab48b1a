#pragma once

#include "report/ProfileReport.h"

#include <string>
#include <string_view>

// The table's filter: a row stays when the lower-cased filter text occurs as a
// contiguous substring of its lower-cased search text (key text, one blank,
// display name).

// Lower-cases UTF-8 text character by character through the C library's wide
// lower-case mapping (so it follows the program's character locale). Bytes
// that are not valid UTF-8 are kept as they are.
std::string LowerCaseText(std::string_view utf8);

// The same mapping for many texts in a row: the mapping of the ASCII range is
// looked up once, when the object is made.
class LowerCaser {
public:
    LowerCaser();
    void Append(std::string& out, std::string_view utf8) const;

private:
    char32_t ascii[128];
};

// The row's search text, already in lower case.
std::string TableSearchText(const ClassifierStats& row);

// True when the lower-cased needle occurs in the lower-cased haystack; an
// empty needle matches everything.
inline bool MatchesFilter(std::string_view loweredHaystack, std::string_view loweredNeedle)
{
    return loweredNeedle.empty() || loweredHaystack.find(loweredNeedle) != std::string_view::npos;
}
