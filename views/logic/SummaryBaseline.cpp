#include "views/logic/SummaryBaseline.h"

#include "views/logic/TableFormat.h"

#include <algorithm>
#include <cmath>

namespace {

double Finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

SummaryBaselineTexts ComputeSummaryBaseline(const ProfileReport& baseline, const ProfileReport& current,
                                            const std::string& baselineName)
{
    SummaryBaselineTexts texts;
    const double basePace = Finite(baseline.averagePace);
    const double paceChange = Finite(current.averagePace) - basePace;
    texts.paceLine = FormatText("Baseline %.2fx (%+.2fx)", basePace, std::fabs(paceChange) < 0.005 ? 0.0 : paceChange);
    const double baseAgent = std::max(100.0 * Finite(baseline.totalAgentTime), 0.0);
    const double agentChange = std::max(100.0 * Finite(current.totalAgentTime), 0.0) - baseAgent;
    texts.agentText = FormatText("%.1f%% (%+.1f pts)", baseAgent, std::fabs(agentChange) < 0.05 ? 0.0 : agentChange);
    texts.name = baselineName;
    return texts;
}
