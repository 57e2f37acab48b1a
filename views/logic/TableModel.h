#pragma once

#include "report/ProfileReport.h"
#include "views/logic/TableFilter.h"
#include "views/logic/TableRows.h"
#include "views/logic/TableSort.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta {

// The table page's view of a report: the report itself, shared with whoever
// handed it over, and what every rebuild needs prepared once per report: each
// row's folded search text (key text, blank, name as shown) and, the first
// time a column orders the table, the rows' order by that column. The rows
// on display are positions in the report, so a rebuild (a keystroke in the
// filter box, a click on a header) copies no row.
//
// A filter that only adds to the last one's text (typing on) tests only the
// rows that last one kept.
class TableModel {
public:
    TableModel();
    TableModel(const TableModel&) = delete;
    TableModel& operator=(const TableModel&) = delete;

    void SetReport(std::shared_ptr<const ProfileReport> report);
    // Keeps a copy of the report.
    void SetReport(const ProfileReport& report);
    const ProfileReport& Report() const { return *report; }
    const std::shared_ptr<const ProfileReport>& SharedReport() const { return report; }

    // The displayed row of a report row (a position below the report's size).
    TableRow Row(std::uint32_t reportRow) const;

    // The report rows that pass the filter, in the given order, into rows
    // (whose storage is reused).
    void BuildRows(const TableRowFilter& filter, TableSortOrder order, std::vector<std::uint32_t>& rows);
    std::vector<std::uint32_t> BuildRows(const TableRowFilter& filter, TableSortOrder order);

private:
    std::string_view SearchText(std::size_t row) const;
    std::string_view NameKey(std::uint32_t row) const;
    const TableColumnOrder& OrderFor(int column);
    void Filter(const TableRowFilter& filter);
    bool Keeps(std::size_t row, std::string_view needle, const TableRowFilter& filter) const;

    std::shared_ptr<const ProfileReport> report;
    std::string searchTexts;               // every row's search text, each followed by a line feed
    std::vector<std::size_t> searchStart;  // where each row's text starts; one more entry for the end
    std::array<TableColumnOrder, 9> orders;
    std::array<bool, 9> ordered{};

    // The last filter's outcome: its folded text, its family, which rows it
    // kept (one flag per row) and how many.
    bool filtered = false;
    std::string lastNeedle;
    std::optional<std::int32_t> lastFamily;
    std::vector<unsigned char> kept;
    std::size_t keptCount = 0;
};

}  // namespace Orvanta
