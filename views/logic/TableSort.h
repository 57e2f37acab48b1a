#pragma once

#include "views/logic/TableRows.h"

#include <cstdint>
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

// The column whose key orders the rows: 0 to 7 as they are, any other number
// sorts by "% of tick budget" (8).
int SortKeyColumn(int column);

// The rows' positions in ascending order of the column's key, with the rows
// that have no key (no agent count, a time per update shown as "N/A", a
// figure that is not a number) after all others. keyed receives how many rows
// have a key: reading the first keyed positions backwards, then the rest,
// gives the descending order with the same rows last.
std::vector<std::uint32_t> AscendingOrder(const std::vector<TableRow>& rows, int column, std::size_t& keyed);

// Sorts by the order's column and direction; rows without a key come after
// all others in both directions. Rows with equal keys come in no particular
// order.
void SortTableRows(std::vector<TableRow>& rows, TableSortOrder order);
