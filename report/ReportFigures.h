#pragma once

#include "report/ProfileReport.h"

#include <cstdint>
#include <optional>

namespace Orvanta {

// The figures that the views derive from a row and the report that holds it.
// Every view takes them from here, so they are defined once.
namespace ReportFigures {

// The row's worldCount when present.
std::optional<std::int32_t> AgentCount(const ClassifierStats& row);

// The row's timePerUpdate, only when the row updated at all (totalUpdates > 0)
// and the value is finite.
std::optional<double> TimePerUpdate(const ClassifierStats& row);

// 100 x timePerTick / totalAgentTime when totalAgentTime > 0, else 0; not a
// number when totalAgentTime isn't finite (no share can be known).
double PercentOfAgentWork(const ClassifierStats& row, const ProfileReport& report);

// 100 x timePerTick.
double PercentOfTickBudget(const ClassifierStats& row);

// 100 x timePerUpdate.
double PercentOfTickBudgetPerUpdate(const ClassifierStats& row);

// 100 x the report's totalAgentTime.
double AgentUpdatesPercentOfTickBudget(const ProfileReport& report);

}  // namespace ReportFigures

}  // namespace Orvanta
