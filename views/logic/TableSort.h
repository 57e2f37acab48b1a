#pragma once

#include "views/logic/TableRows.h"

#include <vector>

// How the table is ordered: by one column, ascending or descending.
struct TableSortOrder {
    int column = 8;  // "% of tick budget"
    bool ascending = false;
    friend bool operator==(const TableSortOrder&, const TableSortOrder&) = default;
};

// A click on a column header: the same column flips the direction; another
// column sorts by it, A to Z for the two text columns and largest first for
// the figures.
TableSortOrder ClickColumn(TableSortOrder current, int column);

// Sorts by the order's column (any number outside 0 to 7 sorts by "% of tick
// budget"). Rows without an agent count, rows whose time per update is shown
// as "N/A" and figures that are not a number come after all others in both
// directions. Rows with equal keys come in no particular order.
void SortTableRows(std::vector<TableRow>& rows, TableSortOrder order);
