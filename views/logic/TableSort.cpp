#include "views/logic/TableSort.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

// The positions of the rows in ascending order of the key that getKey gives
// each row, rows without a key last. Sorting works on compact (key, position)
// pairs.
template <typename Key, typename GetKey>
std::vector<std::uint32_t> OrderByKey(const std::vector<TableRow>& rows, GetKey getKey, std::size_t& keyedCount)
{
    std::vector<std::pair<Key, std::uint32_t>> keyed;
    keyed.reserve(rows.size());
    std::vector<std::uint32_t> missing;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::optional<Key> key = getKey(rows[i]);
        if (key) {
            keyed.emplace_back(std::move(*key), static_cast<std::uint32_t>(i));
        } else {
            missing.push_back(static_cast<std::uint32_t>(i));
        }
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<std::uint32_t> order;
    order.reserve(rows.size());
    for (const auto& entry : keyed) {
        order.push_back(entry.second);
    }
    order.insert(order.end(), missing.begin(), missing.end());
    keyedCount = keyed.size();
    return order;
}

// The name key with its first sixteen bytes packed into two numbers
// (big-endian, padded with zero bytes), so that most comparisons are integer
// compares; equal prefixes fall back to comparing the texts.
struct NameKey {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::string_view text;

    explicit NameKey(std::string_view name) : text(name)
    {
        for (std::size_t i = 0; i < 16; ++i) {
            std::uint64_t& part = i < 8 ? high : low;
            part = (part << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
        }
    }

    friend bool operator<(const NameKey& a, const NameKey& b)
    {
        if (a.high != b.high) {
            return a.high < b.high;
        }
        if (a.low != b.low) {
            return a.low < b.low;
        }
        return a.text < b.text;
    }
};

// A figure that is not a number has no place in the order: it counts as
// missing, which also keeps the ordering strict.
std::optional<double> Number(double value)
{
    if (std::isnan(value)) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::uint32_t> OrderByNumber(const std::vector<TableRow>& rows, double TableRow::*field, std::size_t& keyed)
{
    return OrderByKey<double>(
        rows, [field](const TableRow& row) { return Number(row.*field); }, keyed);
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

int SortKeyColumn(int column)
{
    return column >= 0 && column <= 7 ? column : 8;
}

std::vector<std::uint32_t> AscendingOrder(const std::vector<TableRow>& rows, int column, std::size_t& keyed)
{
    switch (SortKeyColumn(column)) {
    case 0:
        return OrderByKey<std::tuple<std::int32_t, std::int32_t, std::int32_t>>(
            rows,
            [](const TableRow& row) {
                const Classifier& c = row.classifier;
                return std::optional(std::make_tuple(c.family, c.genus, c.species));
            },
            keyed);
    case 1:
        return OrderByKey<NameKey>(
            rows, [](const TableRow& row) { return std::optional(NameKey(row.nameKey)); }, keyed);
    case 2:
        return OrderByKey<std::int32_t>(
            rows, [](const TableRow& row) { return row.worldCount; }, keyed);
    case 3:
        return OrderByNumber(rows, &TableRow::updatesPerTick, keyed);
    case 4:
        return OrderByKey<std::int32_t>(
            rows, [](const TableRow& row) { return std::optional(row.totalUpdates); }, keyed);
    case 5:
        return OrderByKey<double>(
            rows, [](const TableRow& row) { return ShownTimePerUpdate(row); }, keyed);
    case 6:
        return OrderByNumber(rows, &TableRow::timePerTick, keyed);
    case 7:
        return OrderByNumber(rows, &TableRow::agentWorkPercent, keyed);
    default:
        return OrderByNumber(rows, &TableRow::tickBudgetPercent, keyed);
    }
}

void SortTableRows(std::vector<TableRow>& rows, TableSortOrder order)
{
    std::size_t keyed = 0;
    const std::vector<std::uint32_t> ascending = AscendingOrder(rows, order.column, keyed);
    std::vector<TableRow> sorted;
    sorted.reserve(rows.size());
    if (order.ascending) {
        for (const std::uint32_t index : ascending) {
            sorted.push_back(rows[index]);
        }
    } else {
        for (std::size_t k = keyed; k-- > 0;) {
            sorted.push_back(rows[ascending[k]]);
        }
        for (std::size_t k = keyed; k < ascending.size(); ++k) {
            sorted.push_back(rows[ascending[k]]);
        }
    }
    rows.swap(sorted);
}
