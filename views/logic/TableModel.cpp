#include "views/logic/TableModel.h"

#include "views/logic/TableFilter.h"

void TableModel::SetReport(const ProfileReport& newReport)
{
    if (&newReport != &report) {
        report = newReport;
    }
    const std::size_t count = report.classifiers.size();

    searchTexts.clear();
    searchStart.clear();
    searchStart.reserve(count + 1);
    std::vector<std::size_t> nameStart;
    nameStart.reserve(count);
    const LowerCaser lower;
    for (const ClassifierStats& row : report.classifiers) {
        // The same text as TableSearchText, noting where the name starts.
        searchStart.push_back(searchTexts.size());
        lower.Append(searchTexts, row.classifier.ToString());
        searchTexts.push_back(' ');
        nameStart.push_back(searchTexts.size());
        lower.Append(searchTexts, ClassifierDisplayName(row));
    }
    searchStart.push_back(searchTexts.size());

    // Only now that the texts stay where they are can the rows view them.
    allRows.clear();
    allRows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        TableRow& row = allRows.emplace_back(MakeTableRow(report.classifiers[i], report));
        row.nameKey = std::string_view(searchTexts).substr(nameStart[i], searchStart[i + 1] - nameStart[i]);
    }

    for (ColumnOrder& order : orders) {
        order = ColumnOrder{};
    }
}

std::string_view TableModel::SearchText(std::size_t row) const
{
    return std::string_view(searchTexts).substr(searchStart[row], searchStart[row + 1] - searchStart[row]);
}

const TableModel::ColumnOrder& TableModel::OrderFor(int column)
{
    ColumnOrder& order = orders[static_cast<std::size_t>(SortKeyColumn(column))];
    if (!order.ready) {
        order.ascending = AscendingOrder(allRows, column, order.keyed);
        order.ready = true;
    }
    return order;
}

std::vector<TableRow> TableModel::BuildRows(std::string_view filterUtf8, TableSortOrder order)
{
    std::vector<TableRow> rows;
    BuildRows(filterUtf8, order, rows);
    return rows;
}

void TableModel::BuildRows(std::string_view filterUtf8, TableSortOrder sortOrder, std::vector<TableRow>& rows)
{
    rows.clear();
    rows.reserve(allRows.size());
    const std::string needle = LowerCaseText(filterUtf8);
    const ColumnOrder& order = OrderFor(sortOrder.column);
    // The filter runs over the texts in report order, where they lie one after
    // the other; the walk in sort order then only reads the result.
    const bool filtered = !needle.empty();
    if (filtered) {
        matches.resize(allRows.size());
        for (std::size_t i = 0; i < allRows.size(); ++i) {
            matches[i] = MatchesFilter(SearchText(i), needle) ? 1 : 0;
        }
    }
    const auto take = [&](std::uint32_t index) {
        if (!filtered || matches[index] != 0) {
            rows.push_back(allRows[index]);
        }
    };
    const std::vector<std::uint32_t>& ascending = order.ascending;
    if (sortOrder.ascending) {
        for (const std::uint32_t index : ascending) {
            take(index);
        }
    } else {
        // Descending: the keyed rows backwards, then the rows without a key.
        for (std::size_t k = order.keyed; k-- > 0;) {
            take(ascending[k]);
        }
        for (std::size_t k = order.keyed; k < ascending.size(); ++k) {
            take(ascending[k]);
        }
    }
}
