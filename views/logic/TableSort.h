#pragma once

#include "report/ProfileReport.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Orvanta {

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

// A report's row positions in ascending order of a column's key, with the
// rows that have no key (no agent count, a time per update shown as "N/A", a
// figure that is not a number) after all others; rows with equal keys keep
// the report's order. keyed tells how many rows have a key: reading the
// first keyed positions backwards, then the rest, gives the descending order
// with the same rows last.
struct TableColumnOrder {
    std::vector<std::uint32_t> ascending;
    std::size_t keyed = 0;
};

// The name key of a row (the name as shown, its case folded) for the "Name"
// column.
using TableNameKey = std::function<std::string_view(std::uint32_t row)>;

TableColumnOrder AscendingOrder(const ProfileReport& report, int column, const TableNameKey& nameKey);

}  // namespace Orvanta
