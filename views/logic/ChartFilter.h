#pragma once

#include "report/ProfileReport.h"
#include "views/logic/TableFilter.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The chart pages follow the table's filters: they show the rows the table
// shows, and say so when that is a part of the report.

namespace Orvanta {

// What a chart page shows of a report.
struct ChartPart {
    // The rows that pass the filter, in the report's order, with the
    // report's other values (its total agent time among them, so that a share
    // of the agent time stays a share of all of it); the report itself when
    // no filter is on.
    std::shared_ptr<const ProfileReport> report;
    std::size_t shown = 0;  // rows shown
    std::size_t total = 0;  // rows of the report
    // "family 2: 14 of 43 classifiers"; empty when no filter is on.
    std::string note;
};

// Whether a row passes the filter as it does in the table: its key text and
// name hold the filter's text in any letter case, and it is of the filter's
// family when there is one.
class ChartRowFilter {
public:
    explicit ChartRowFilter(const TableRowFilter& filter);
    bool Keeps(const ClassifierStats& row) const;
    bool Any() const { return !needle.empty() || family.has_value(); }

private:
    std::string needle;  // the folded text
    std::optional<std::int32_t> family;
    mutable std::string scratch;
};

ChartPart ChartPartOf(const std::shared_ptr<const ProfileReport>& report, const TableRowFilter& filter);

// The line that says which part is shown: the family, the text in quotes, or
// both, then how many of the report's classifiers:
// "family 2: 14 of 43 classifiers", "\"lift\": 1 of 43 classifiers",
// "family 2, \"lift\": 1 of 43 classifiers".
std::string ChartPartNote(const TableRowFilter& filter, std::size_t shown, std::size_t total);

// ChartPartOf, with the part last given kept: a filter that leaves the same
// rows of the same report as before (a longer text that drops none, a filter
// changed and changed back) gives the same report object again, with the
// filter's own note, so that a page that keeps a costly drawing of its report
// keeps it.
class ChartPartCache {
public:
    const ChartPart& Of(const std::shared_ptr<const ProfileReport>& report, const TableRowFilter& filter);

private:
    ChartPart last;
    std::shared_ptr<const ProfileReport> source;  // the report last's rows come from
    bool whole = false;                           // last is the whole of source
    std::vector<std::size_t> rows;                // else the places in source of last's rows
};

}  // namespace Orvanta
