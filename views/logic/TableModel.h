#pragma once

#include "report/ProfileReport.h"
#include "views/logic/TableRows.h"
#include "views/logic/TableSort.h"

#include <string>
#include <string_view>
#include <vector>

// The table page's copy of a report, with what every rebuild needs prepared
// once per report: each row's lower-cased search text and name. A rebuild
// (one keystroke in the filter box, a click on a header) is then one pass
// over the report and one sort.
class TableModel {
public:
    void SetReport(const ProfileReport& report);
    const ProfileReport& Report() const { return report; }

    // The rows whose search text holds the filter text (in any letter case),
    // in the given order.
    std::vector<TableRow> BuildRows(std::string_view filterUtf8, TableSortOrder order) const;

    // As above, into an existing vector (its storage is reused).
    void BuildRows(std::string_view filterUtf8, TableSortOrder order, std::vector<TableRow>& rows) const;

private:
    ProfileReport report;
    std::vector<std::string> searchTexts;  // key text, blank, display name; lower case
    std::vector<std::size_t> nameOffsets;  // where the name starts in each search text
};
