#pragma once

#include "report/ProfileReport.h"
#include "views/logic/TableRows.h"
#include "views/logic/TableSort.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The table page's copy of a report, with what every rebuild needs prepared
// once per report: each row's lower-cased search text (key text, blank,
// display name) and its table row, and, the first time a column orders the
// table, the rows' order by that column. A rebuild (one keystroke in the
// filter box, a click on a header) is then one pass over the report in that
// order.
//
// The rows handed out view texts held here: they are valid until the next
// SetReport or the model's end.
class TableModel {
public:
    TableModel() = default;
    TableModel(const TableModel&) = delete;
    TableModel& operator=(const TableModel&) = delete;

    void SetReport(const ProfileReport& report);
    const ProfileReport& Report() const { return report; }

    // The rows whose search text holds the filter text (in any letter case),
    // in the given order, into rows (whose storage is reused).
    void BuildRows(std::string_view filterUtf8, TableSortOrder order, std::vector<TableRow>& rows);
    std::vector<TableRow> BuildRows(std::string_view filterUtf8, TableSortOrder order);

private:
    struct ColumnOrder {
        bool ready = false;
        std::vector<std::uint32_t> ascending;
        std::size_t keyed = 0;
    };

    std::string_view SearchText(std::size_t row) const;
    const ColumnOrder& OrderFor(int column);

    ProfileReport report;
    std::string searchTexts;               // every row's search text, one after the other
    std::vector<std::size_t> searchStart;  // where each row's text starts; one more entry for the end
    std::vector<TableRow> allRows;         // one per report row, in report order
    std::array<ColumnOrder, 9> orders;
    std::vector<unsigned char> matches;  // scratch: which rows the filter keeps
};
