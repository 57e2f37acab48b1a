#include "views/logic/TableModel.h"

#include "views/logic/TableFilter.h"

void TableModel::SetReport(const ProfileReport& newReport)
{
    if (&newReport != &report) {
        report = newReport;
    }
    searchTexts.clear();
    nameOffsets.clear();
    searchTexts.reserve(report.classifiers.size());
    nameOffsets.reserve(report.classifiers.size());
    for (const ClassifierStats& row : report.classifiers) {
        searchTexts.push_back(TableSearchText(row));
        // The key text is ASCII, so lowering keeps its length.
        nameOffsets.push_back(row.classifier.ToString().size() + 1);
    }
}

std::vector<TableRow> TableModel::BuildRows(std::string_view filterUtf8, TableSortOrder order) const
{
    std::vector<TableRow> rows;
    BuildRows(filterUtf8, order, rows);
    return rows;
}

void TableModel::BuildRows(std::string_view filterUtf8, TableSortOrder order, std::vector<TableRow>& rows) const
{
    rows.clear();
    rows.reserve(report.classifiers.size());
    const std::string needle = LowerCaseText(filterUtf8);
    for (std::size_t i = 0; i < report.classifiers.size(); ++i) {
        const std::string& haystack = searchTexts[i];
        if (!MatchesFilter(haystack, needle)) {
            continue;
        }
        TableRow& row = rows.emplace_back(MakeTableRow(report.classifiers[i], report));
        row.nameKey.assign(haystack, nameOffsets[i]);
    }
    SortTableRows(rows, order);
}
