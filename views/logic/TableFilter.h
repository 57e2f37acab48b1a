#pragma once

#include "report/ProfileReport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvanta {

// What narrows the table: a text typed by the user, kept when it occurs, in
// any letter case, as a contiguous part of a row's search text (key text, one
// blank, the name as shown), and "Show only this family": exactly the rows of
// one family. A row stays when it passes both.
struct TableRowFilter {
    std::string text;  // UTF-8, as typed
    std::optional<std::int32_t> family;
    friend bool operator==(const TableRowFilter&, const TableRowFilter&) = default;
};

// The row's search text with its letter case folded, appended to out.
void AppendTableSearchText(std::string& out, const ClassifierStats& row);

// True when the folded needle occurs in the folded haystack; an empty needle
// matches everything.
inline bool MatchesFilter(std::string_view foldedHaystack, std::string_view foldedNeedle)
{
    return foldedNeedle.empty() || foldedHaystack.find(foldedNeedle) != std::string_view::npos;
}

// The text beside the filter box while a family filter is on.
std::string FamilyFilterLabel(std::int32_t family);

}  // namespace Orvanta
