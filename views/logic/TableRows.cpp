/*
 * Fills one table row from a report row, copying the plain figures and letting ReportFigures work
 * out the agent count and the two percentages.
 */
#include "views/logic/TableRows.h"

#include "report/ReportFigures.h"

#include <cmath>

namespace Orvanta {

TableRow MakeTableRow(const ClassifierStats& stats, const ProfileReport& report)
{
    TableRow row;
    row.classifier = stats.classifier;
    row.displayName = ClassifierDisplayName(stats);
    row.worldCount = ReportFigures::AgentCount(stats);
    row.totalUpdates = stats.totalUpdates;
    row.updatesPerTick = stats.updatesPerTick;
    row.timePerUpdate = stats.timePerUpdate;
    row.timePerTick = stats.timePerTick;
    row.agentWorkPercent = ReportFigures::PercentOfAgentWork(stats, report);
    row.tickBudgetPercent = ReportFigures::PercentOfTickBudget(stats);
    row.engineRows = stats.engineRows;
    return row;
}

std::optional<double> ShownTimePerUpdate(const TableRow& row)
{
    // A row that counted no updates yields no value even if its timePerUpdate holds a number.
    if (row.totalUpdates > 0 && std::isfinite(row.timePerUpdate)) {
        return row.timePerUpdate;
    }
    return std::nullopt;
}

}  // namespace Orvanta
