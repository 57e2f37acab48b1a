/*
 * Turns table rows into clipboard text in three forms and builds the title line that can stand
 * above them. Each formatter loops over the columns and not over a row's own cells: CellOf fills
 * short rows with empty text, and cells past the last column are left out. The TSV and Markdown
 * forms are written in one pass through their own cell writers, which do the escaping. Forum code
 * needs two passes, since a column's width is known only after each of its cells has been cleaned
 * and measured.
 */
#include "views/logic/CopyText.h"

#include <algorithm>
#include <string_view>

namespace Orvanta {

namespace {

// Decides on the raw cell. A cell with none of these four characters can't be split or misread by
// a tab-separated reader, so it needs no quotes.
bool NeedsQuotes(std::string_view cell)
{
    return cell.find_first_of("\t\r\n\"") != std::string_view::npos;
}

// A cell that a spreadsheet would take for a formula: one that starts with "="
// or "@", or with "+" or "-" not followed by a number. Agent names come from
// the game's files, so such a cell is kept as text with a leading apostrophe,
// the spreadsheets' own mark for text, rather than run.
bool LooksLikeFormula(std::string_view cell)
{
    if (cell.empty()) {
        return false;
    }
    const char first = cell.front();
    if (first == '=' || first == '@') {
        return true;
    }
    if (first == '+' || first == '-') {
        // A lone sign has no second character and gets a zero byte here, which is no digit, so "-"
        // alone counts as a formula. "-.5" counts as a number and stays as it is.
        const char second = cell.size() > 1 ? cell[1] : '\0';
        return !((second >= '0' && second <= '9') || second == '.');
    }
    return false;
}

void AppendTsvCell(std::string& out, std::string_view cell)
{
    const bool quoted = NeedsQuotes(cell);
    if (quoted) {
        out += '"';
    }
    // The apostrophe goes inside the quotes, so that it becomes part of the cell's text: =a"b is
    // written as "'=a""b".
    if (LooksLikeFormula(cell)) {
        out += '\'';
    }
    for (const char c : cell) {
        if (quoted && c == '"') {
            out += '"';
        }
        out += c;
    }
    if (quoted) {
        out += '"';
    }
}

// Characters that Markdown reads as formatting, links, HTML or table cells.
bool IsMarkdownSpecial(char c)
{
    switch (c) {
    case '\\':
    case '`':
    case '*':
    case '_':
    case '[':
    case ']':
    case '<':
    case '>':
    case '|':
    case '~':
    case '#':
        return true;
    default:
        return false;
    }
}

// Writes a blank, the escaped cell and the closing " |". The caller writes the bar that opens the
// row, so neighbouring cells share one bar.
void AppendMarkdownCell(std::string& out, std::string_view cell)
{
    out += ' ';
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        // Only the CR is skipped; the LF after it then writes the blank. A CR without an LF gets
        // its blank from the test below.
        if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') {
            continue;  // one blank for a CR LF pair
        }
        if (c == '\t' || c == '\r' || c == '\n') {
            out += ' ';
            continue;
        }
        if (IsMarkdownSpecial(c)) {
            out += '\\';
        }
        out += c;
    }
    out += " |";
}

// A text for forum code: blanks for tabs and line breaks, a zero width space
// after every "[" so that no tag can start there.
std::string ForumText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        if (c == '\t' || c == '\r' || c == '\n') {
            out += ' ';
            continue;
        }
        out += c;
        if (c == '[') {
            out += "\xE2\x80\x8B";  // U+200B
        }
    }
    return out;
}

// How many characters wide a text of forum code is in a fixed-width font:
// one a code point, none for the zero width space.
std::size_t ForumWidth(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Near the end of the text compare takes fewer than three bytes, which can't equal the
        // sequence, so no check of the length is needed.
        if (text.compare(i, 3, "\xE2\x80\x8B") == 0) {
            i += 2;
            continue;
        }
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte
        // letter such as "é" is one wide. Double-width characters also count as one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) {
            ++width;
        }
    }
    return width;
}

// The empty text is static because the function returns a reference, which has to stay valid after
// the call.
const std::string& CellOf(const std::vector<std::string>& row, std::size_t column)
{
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
}

}  // namespace

std::string FormatRowsTsv(const std::vector<CopyColumn>& columns, const std::vector<std::vector<std::string>>& rows)
{
    std::string out;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            out += '\t';
        }
        AppendTsvCell(out, columns[c].header);
    }
    out += '\n';
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) {
                out += '\t';
            }
            AppendTsvCell(out, CellOf(row, c));
        }
        out += '\n';
    }
    return out;
}

std::string FormatRowsMarkdown(const std::vector<CopyColumn>& columns,
                               const std::vector<std::vector<std::string>>& rows, const std::string& title)
{
    std::string out;
    if (!title.empty()) {
        // A cell's escaping, without the cell's frame.
        std::string cell;
        AppendMarkdownCell(cell, title);
        // The frame adds three bytes, one in front and two behind: "abc" becomes " abc |", six
        // bytes, and substr(1, 3) gives "abc" back.
        out += "**" + cell.substr(1, cell.size() - 3) + "**\n\n";
    }
    out += "|";
    for (const CopyColumn& column : columns) {
        AppendMarkdownCell(out, column.header);
    }
    out += "\n|";
    for (const CopyColumn& column : columns) {
        // The colon after the dashes is what marks a column as right-aligned in a Markdown table.
        out += column.align == CopyAlign::Right ? " ---: |" : " --- |";
    }
    out += '\n';
    for (const std::vector<std::string>& row : rows) {
        out += '|';
        for (std::size_t c = 0; c < columns.size(); ++c) {
            AppendMarkdownCell(out, CellOf(row, c));
        }
        out += '\n';
    }
    return out;
}

std::string FormatRowsForumCode(const std::vector<CopyColumn>& columns,
                                const std::vector<std::vector<std::string>>& rows, const std::string& title)
{
    // First pass: the cleaned cells are kept, because padding needs the widest cell of a column
    // before the first line can be written.
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size() + 1);
    std::vector<std::size_t> widths(columns.size(), 0);
    const auto add = [&](const auto& textOf) {
        std::vector<std::string> line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            line.push_back(ForumText(textOf(c)));
            widths[c] = std::max(widths[c], ForumWidth(line.back()));
        }
        cells.push_back(std::move(line));
    };
    // The headers must be added first: the second pass takes cells[0] as the header line and draws
    // the rule under it.
    add([&](std::size_t c) -> const std::string& { return columns[c].header; });
    for (const std::vector<std::string>& row : rows) {
        add([&](std::size_t c) -> const std::string& { return CellOf(row, c); });
    }

    std::string out;
    if (!title.empty()) {
        out += "[b]" + ForumText(title) + "[/b]\n";
    }
    out += "[code]\n";
    const auto appendLine = [&](const std::vector<std::string>& line) {
        std::string text;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) {
                text += "  ";
            }
            // The subtraction can't go below zero, as widths[c] is the largest width of this
            // column over the same cells. With a width of 5, "42" in a right-aligned column gets
            // three blanks in front.
            const std::string padding(widths[c] - ForumWidth(line[c]), ' ');
            if (columns[c].align == CopyAlign::Right) {
                text += padding + line[c];
            } else {
                text += line[c] + padding;
            }
        }
        // Blanks at the end of a line are dropped. If the line is nothing but blanks,
        // find_last_not_of gives npos, and npos + 1 is 0, so the whole line is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        out += text + '\n';
    };
    appendLine(cells[0]);
    std::string rule;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        rule += (c > 0 ? "  " : "") + std::string(widths[c], '-');
    }
    out += rule + '\n';
    for (std::size_t r = 1; r < cells.size(); ++r) {
        appendLine(cells[r]);
    }
    out += "[/code]\n";
    return out;
}

// Collects the parts that have something to say and then joins them, so that a part left out
// leaves no stray " - " behind.
std::string TableTitleLine(const TableTitle& title)
{
    std::vector<std::string> parts;
    const auto add = [&parts](std::string part) {
        if (!part.empty()) {
            parts.push_back(std::move(part));
        }
    };
    add(title.world);
    add(title.pace);
    // Zero and negative counts are left out; 1 gives "1 tick" and 500 gives "500 ticks".
    if (title.ticks > 0) {
        add(std::to_string(title.ticks) + (title.ticks == 1 ? " tick" : " ticks"));
    }
    add(title.captured);
    if (!title.comparedWith.empty()) {
        add("compared with " + title.comparedWith);
    }
    if (!title.filter.empty()) {
        add("filter \"" + title.filter + "\"");
    }
    std::string line;
    for (const std::string& part : parts) {
        // An empty line means the first part, since add lets no empty part through.
        line += (line.empty() ? "" : " - ") + part;
    }
    return line;
}

}  // namespace Orvanta
