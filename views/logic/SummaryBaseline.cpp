#include "views/logic/SummaryBaseline.h"

#include "views/logic/NumberText.h"

#include <algorithm>
#include <cmath>

namespace Orvanta {

namespace {

// A change smaller than the last digit shown reads as none.
double ShownChange(double change, double smallest)
{
    return std::fabs(change) < smallest ? 0.0 : change;
}

double AgentPercent(const ProfileReport& report)
{
    const double percent = 100.0 * report.totalAgentTime;
    return std::isfinite(percent) ? std::max(percent, 0.0) : percent;
}

}  // namespace

SummaryBaselineTexts ComputeSummaryBaseline(const ProfileReport& baseline, const ProfileReport& current,
                                            const std::string& baselineName)
{
    SummaryBaselineTexts texts;
    // Either figure may be "N/A" (a report over no profiled ticks has none);
    // the change is left out when the baseline's own figure is.
    const double basePace = baseline.averagePace;
    texts.paceLine = "Baseline " + FigureText("{:.2f}x", basePace);
    if (std::isfinite(basePace)) {
        texts.paceLine += " (" + FigureText("{:+.2f}x", ShownChange(current.averagePace - basePace, 0.005)) + ")";
    }
    const double baseAgent = AgentPercent(baseline);
    texts.agentText = FigureText("{:.1f}%", baseAgent);
    if (std::isfinite(baseAgent)) {
        texts.agentText += " (" + FigureText("{:+.1f} pts", ShownChange(AgentPercent(current) - baseAgent, 0.05)) + ")";
    }
    texts.name = baselineName;
    return texts;
}

}  // namespace Orvanta
