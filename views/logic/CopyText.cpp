#include "views/logic/CopyText.h"

#include <string_view>

namespace Orvanta {

namespace {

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

void AppendMarkdownCell(std::string& out, std::string_view cell)
{
    out += ' ';
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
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
                               const std::vector<std::vector<std::string>>& rows)
{
    std::string out = "|";
    for (const CopyColumn& column : columns) {
        AppendMarkdownCell(out, column.header);
    }
    out += "\n|";
    for (const CopyColumn& column : columns) {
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

}  // namespace Orvanta
