#pragma once

#include "views/logic/TableRows.h"

#include <array>
#include <string>
#include <vector>

namespace Orvanta {

// The nine columns of the table page: header, alignment, initial width in
// device-independent pixels and the header's tooltip (empty for none).
enum class TableAlign { Left, Right };

struct TableColumn {
    const char* header;
    TableAlign align;
    int widthDip;
    const char* tooltip;
};

inline constexpr int tableColumnCount = 9;

const std::array<TableColumn, tableColumnCount>& TableColumns();

// The text of one cell; empty for a column outside 0 to 8.
std::string TableCellText(const TableRow& row, int column);

// The header tooltip of a column; empty for the first two columns and for any
// number that is no column (-1: the mouse is on no column).
const char* TableHeaderTooltip(int column);

// The column under x (header pixels, scrolling already added) given the
// columns' current widths in order, or -1 when x lies on no column.
int TableHeaderColumnAt(const std::vector<int>& widths, int x);

}  // namespace Orvanta
