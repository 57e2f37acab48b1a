#pragma once

#include <string>
#include <vector>

// The texts that copying rows of a table puts on the clipboard. Cells are
// UTF-8 (or any 8-bit bytes, which pass through unchanged); the caller turns
// the result into the toolkit's text.

namespace Orvanta {

enum class CopyAlign { Left, Right };

struct CopyColumn {
    std::string header;
    CopyAlign align = CopyAlign::Left;
};

// Tab-separated text, headers first, one line per row, each line ended by a
// line feed, that a spreadsheet pastes into columns. A cell holding a tab, a
// line break or a double quote is put in double quotes with its quotes
// doubled, as spreadsheets read it back; other cells stand as they are. A cell
// that a spreadsheet would run as a formula ("=...", "@...", "+x", "-x" but
// not "-1.5") gets a leading apostrophe, so it pastes as text.
std::string FormatRowsTsv(const std::vector<CopyColumn>& columns, const std::vector<std::vector<std::string>>& rows);

// A Markdown table for forum posts: the header row, the alignment row (right
// for right-aligned columns) and one row per row. Characters that Markdown
// would read as table syntax or formatting are escaped with a backslash, and
// tabs and line breaks become blanks, so that every name shows as it reads.
std::string FormatRowsMarkdown(const std::vector<CopyColumn>& columns,
                               const std::vector<std::vector<std::string>>& rows);

}  // namespace Orvanta
