#include "views/logic/TableModel.h"

#include "views/logic/TableText.h"

#include <algorithm>

namespace Orvanta {

TableModel::TableModel() : report(std::make_shared<const ProfileReport>()) {}

void TableModel::SetReport(const ProfileReport& newReport)
{
    if (&newReport == report.get()) {
        SetReport(report);
        return;
    }
    SetReport(std::make_shared<const ProfileReport>(newReport));
}

void TableModel::SetReport(std::shared_ptr<const ProfileReport> newReport)
{
    if (!newReport) {
        newReport = std::make_shared<const ProfileReport>();
    }
    const std::vector<ClassifierStats>& newRows = newReport->classifiers;
    const std::size_t count = newRows.size();

    // A report that begins with the rows of the one before (the same report
    // with rows added, as the table's report of a comparison adds the gone
    // classifiers) keeps their search texts, which only the classifier and
    // the name make.
    const std::vector<ClassifierStats>& oldRows = report->classifiers;
    std::size_t reused = 0;
    if (newReport != report && !oldRows.empty() && oldRows.size() <= count &&
        searchStart.size() == oldRows.size() + 1) {
        while (reused < oldRows.size() && oldRows[reused].classifier == newRows[reused].classifier &&
               oldRows[reused].name == newRows[reused].name) {
            ++reused;
        }
        if (reused != oldRows.size()) {
            reused = 0;
        }
    }
    std::string texts;
    std::vector<std::size_t> starts;
    if (reused > 0) {
        texts = std::move(searchTexts);
        starts = std::move(searchStart);
        starts.pop_back();
    }
    starts.reserve(count + 1);
    for (std::size_t i = reused; i < count; ++i) {
        starts.push_back(texts.size());
        AppendTableSearchText(texts, newRows[i]);
        texts.push_back('\n');
    }
    starts.push_back(texts.size());
    if (reused == 0) {
        texts.shrink_to_fit();
    }
    searchTexts = std::move(texts);
    searchStart = std::move(starts);
    report = std::move(newReport);

    orders = {};
    ordered = {};
    filtered = false;
    kept.clear();
    kept.shrink_to_fit();
    keptCount = 0;
}

TableRow TableModel::Row(std::uint32_t reportRow) const
{
    return MakeTableRow(report->classifiers[reportRow], *report);
}

std::string_view TableModel::SearchText(std::size_t row) const
{
    // Without the line feed that ends it.
    return std::string_view(searchTexts).substr(searchStart[row], searchStart[row + 1] - searchStart[row] - 1);
}

std::string_view TableModel::NameKey(std::uint32_t row) const
{
    // The name follows the key text's two blanks and the blank after it.
    std::string_view text = SearchText(row);
    for (int blanks = 0; blanks < 3; ++blanks) {
        const std::size_t blank = text.find(' ');
        text.remove_prefix(blank + 1);
    }
    return text;
}

const TableColumnOrder& TableModel::OrderFor(int column)
{
    const auto key = static_cast<std::size_t>(SortKeyColumn(column));
    if (!ordered[key]) {
        orders[key] = AscendingOrder(*report, column, [this](std::uint32_t row) { return NameKey(row); });
        ordered[key] = true;
    }
    return orders[key];
}

bool TableModel::Keeps(std::size_t row, std::string_view needle, const TableRowFilter& filter) const
{
    if (filter.family && report->classifiers[row].classifier.family != *filter.family) {
        return false;
    }
    return MatchesFilter(SearchText(row), needle);
}

void TableModel::Filter(const TableRowFilter& filter)
{
    const std::size_t count = report->classifiers.size();
    std::string needle = FoldedText(filter.text);
    if (needle.empty() && !filter.family) {
        filtered = false;
        kept.clear();
        keptCount = count;
        lastNeedle.clear();
        lastFamily.reset();
        return;
    }

    // Typing on: only what the last filter kept can still match.
    if (filtered && filter.family == lastFamily && needle.find(lastNeedle) != std::string::npos) {
        if (needle != lastNeedle) {
            keptCount = 0;
            for (std::size_t row = 0; row < count; ++row) {
                if (kept[row] != 0) {
                    kept[row] = Keeps(row, needle, filter) ? 1 : 0;
                    keptCount += kept[row];
                }
            }
        }
        lastNeedle = std::move(needle);
        return;
    }

    kept.assign(count, 0);
    keptCount = 0;
    if (needle.empty() || needle.find('\n') != std::string::npos) {
        // A family alone, or a needle the row separator could be part of:
        // row by row.
        for (std::size_t row = 0; row < count; ++row) {
            kept[row] = Keeps(row, needle, filter) ? 1 : 0;
            keptCount += kept[row];
        }
    } else {
        // One search through all the texts at once: a hit lies within one
        // row, since no row's text holds the line feed that ends it; the
        // search goes on at the next row.
        const std::string_view texts(searchTexts);
        std::size_t row = 0;
        std::size_t from = 0;
        while (from < texts.size()) {
            const std::size_t at = texts.find(needle, from);
            if (at == std::string_view::npos) {
                break;
            }
            while (searchStart[row + 1] <= at) {
                ++row;
            }
            if (!filter.family || report->classifiers[row].classifier.family == *filter.family) {
                kept[row] = 1;
                ++keptCount;
            }
            from = searchStart[row + 1];
        }
    }
    filtered = true;
    lastNeedle = std::move(needle);
    lastFamily = filter.family;
}

std::vector<std::uint32_t> TableModel::BuildRows(const TableRowFilter& filter, TableSortOrder order)
{
    std::vector<std::uint32_t> rows;
    BuildRows(filter, order, rows);
    return rows;
}

void TableModel::BuildRows(const TableRowFilter& filter, TableSortOrder sortOrder, std::vector<std::uint32_t>& rows)
{
    Filter(filter);
    const TableColumnOrder& order = OrderFor(sortOrder.column);
    const std::vector<std::uint32_t>& ascending = order.ascending;
    rows.resize(keptCount);
    std::uint32_t* out = rows.data();
    const auto take = [&](std::uint32_t row) {
        if (!filtered || kept[row] != 0) {
            *out++ = row;
        }
    };
    if (sortOrder.ascending) {
        if (!filtered) {
            std::copy(ascending.begin(), ascending.end(), out);
            return;
        }
        for (const std::uint32_t row : ascending) {
            take(row);
        }
        return;
    }
    // Descending: the keyed rows backwards, then the rows without a key.
    for (std::size_t k = order.keyed; k-- > 0;) {
        take(ascending[k]);
    }
    for (std::size_t k = order.keyed; k < ascending.size(); ++k) {
        take(ascending[k]);
    }
}

}  // namespace Orvanta
