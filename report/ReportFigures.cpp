/*
 * Derives figures from a row, and from its report where a total is needed, without keeping any
 * state. The percentages scale stored fractions by 100, so a timePerTick of 0.25 gives 25.
 */
#include "report/ReportFigures.h"

#include <cmath>
#include <limits>

namespace Orvanta {

const std::string& ClassifierDisplayName(const ClassifierStats& row)
{
    return row.name;
}

namespace ReportFigures {

std::optional<std::int32_t> AgentCount(const ClassifierStats& row)
{
    return row.worldCount;
}

std::optional<double> TimePerUpdate(const ClassifierStats& row)
{
    // Either failed test gives no value, so callers never get an infinity or NaN from here.
    if (row.totalUpdates > 0 && std::isfinite(row.timePerUpdate)) {
        return row.timePerUpdate;
    }
    return std::nullopt;
}

double PercentOfAgentWork(const ClassifierStats& row, const ProfileReport& report)
{
    if (!std::isfinite(report.totalAgentTime)) {
        // No total to take a share of: the share can't be known.
        return std::numeric_limits<double>::quiet_NaN();
    }
    // A row of 0.02 in a total of 0.08 gives 25. A total of 0 must not reach the division.
    if (report.totalAgentTime > 0.0) {
        return 100.0 * row.timePerTick / report.totalAgentTime;
    }
    return 0.0;
}

double PercentOfTickBudget(const ClassifierStats& row)
{
    return 100.0 * row.timePerTick;
}

double PercentOfTickBudgetPerUpdate(const ClassifierStats& row)
{
    return 100.0 * row.timePerUpdate;
}

double AgentUpdatesPercentOfTickBudget(const ProfileReport& report)
{
    return 100.0 * report.totalAgentTime;
}

}  // namespace ReportFigures

}  // namespace Orvanta
