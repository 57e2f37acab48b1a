#pragma once

#include <cstdint>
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
// With a title, a bold line of it and a blank line come first.
std::string FormatRowsMarkdown(const std::vector<CopyColumn>& columns,
                               const std::vector<std::vector<std::string>>& rows,
                               const std::string& title = std::string());

// Forum code (BBCode) for the forums that take it rather than Markdown: the
// title in bold, then the table in a code block, its columns lined up with
// blanks (right-aligned columns to the right) under a rule of dashes, as
// every such forum shows it whether or not it knows tables. Tabs and line
// breaks become blanks, and every "[" of the texts is followed by a zero
// width space, so that no name can close the block or open a tag.
std::string FormatRowsForumCode(const std::vector<CopyColumn>& columns,
                                const std::vector<std::vector<std::string>>& rows,
                                const std::string& title = std::string());

// What a copied or exported table shows, for its title line: the world (or
// the file), its PACE as the status line writes it, the ticks profiled, when
// it was captured, the baseline it is compared with and the filter in force.
// Empty texts and no ticks are left out.
struct TableTitle {
    std::string world;
    std::string pace;
    std::int32_t ticks = 0;
    std::string captured;
    std::string comparedWith;
    std::string filter;
};

// The parts of the title in that order, joined by " - ": "Albia - PACE
// 1.250x - 500 ticks - captured 2027-01-04 12:21:15".
std::string TableTitleLine(const TableTitle& title);

}  // namespace Orvanta
