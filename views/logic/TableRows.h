#pragma once

#include "report/ProfileReport.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Orvanta {

// One displayed row of the table page, built from a report row when a cell
// asks for it. Its name is a view of the report row it was made from, so a
// row lives no longer than that report.
struct TableRow {
    Classifier classifier;
    std::string_view displayName;  // UTF-8, as ClassifierDisplayName gives it
    std::optional<std::int32_t> worldCount;
    std::int32_t totalUpdates = 0;
    double updatesPerTick = 0.0;
    double timePerUpdate = 0.0;
    double timePerTick = 0.0;
    double agentWorkPercent = 0.0;   // share of the report's totalAgentTime; 0 when that total is not positive
    double tickBudgetPercent = 0.0;  // 100 x timePerTick
    std::int32_t engineRows = 1;     // rows the engine listed for it (RepeatedRowText.h says so)
};

TableRow MakeTableRow(const ClassifierStats& stats, const ProfileReport& report);

// The row's time per update when it is shown: at least one update counted and
// a finite time; otherwise the table shows "N/A".
std::optional<double> ShownTimePerUpdate(const TableRow& row);

}  // namespace Orvanta
