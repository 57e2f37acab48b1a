#include "views/logic/TableSort.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace {

template <typename Key>
bool InOrder(const Key& a, const Key& b, bool ascending)
{
    return ascending ? a < b : b < a;
}

// Missing keys last in either direction. A value that is not a number counts
// as missing, which also keeps the ordering strict.
template <typename Key>
bool OptionalInOrder(const std::optional<Key>& a, const std::optional<Key>& b, bool ascending)
{
    if (a.has_value() != b.has_value()) {
        return a.has_value();
    }
    if (!a.has_value()) {
        return false;
    }
    return InOrder(*a, *b, ascending);
}

std::optional<double> Number(double value)
{
    if (std::isnan(value)) {
        return std::nullopt;
    }
    return value;
}

template <typename Less>
void SortBy(std::vector<TableRow>& rows, Less less)
{
    std::sort(rows.begin(), rows.end(), less);
}

void SortByNumber(std::vector<TableRow>& rows, double TableRow::*field, bool ascending)
{
    SortBy(rows, [field, ascending](const TableRow& a, const TableRow& b) {
        return OptionalInOrder(Number(a.*field), Number(b.*field), ascending);
    });
}

}  // namespace

TableSortOrder ClickColumn(TableSortOrder current, int column)
{
    if (column == current.column) {
        current.ascending = !current.ascending;
        return current;
    }
    return TableSortOrder{column, column == 0 || column == 1};
}

void SortTableRows(std::vector<TableRow>& rows, TableSortOrder order)
{
    const bool asc = order.ascending;
    switch (order.column) {
    case 0:
        SortBy(rows, [asc](const TableRow& a, const TableRow& b) {
            const auto& x = a.classifier;
            const auto& y = b.classifier;
            return InOrder(std::tie(x.family, x.genus, x.species), std::tie(y.family, y.genus, y.species), asc);
        });
        break;
    case 1:
        SortBy(rows, [asc](const TableRow& a, const TableRow& b) { return InOrder(a.nameKey, b.nameKey, asc); });
        break;
    case 2:
        SortBy(rows,
               [asc](const TableRow& a, const TableRow& b) { return OptionalInOrder(a.worldCount, b.worldCount, asc); });
        break;
    case 3:
        SortByNumber(rows, &TableRow::updatesPerTick, asc);
        break;
    case 4:
        SortBy(rows, [asc](const TableRow& a, const TableRow& b) { return InOrder(a.totalUpdates, b.totalUpdates, asc); });
        break;
    case 5:
        SortBy(rows, [asc](const TableRow& a, const TableRow& b) {
            return OptionalInOrder(ShownTimePerUpdate(a), ShownTimePerUpdate(b), asc);
        });
        break;
    case 6:
        SortByNumber(rows, &TableRow::timePerTick, asc);
        break;
    case 7:
        SortByNumber(rows, &TableRow::agentWorkPercent, asc);
        break;
    default:
        SortByNumber(rows, &TableRow::tickBudgetPercent, asc);
        break;
    }
}
