#pragma once

#include "report/ProfileReport.h"

#include <string>

namespace Orvanta {

// What the summary strip shows of the baseline while one is set: its PACE and
// agent time beside the current ones, with the change.
struct SummaryBaselineTexts {
    std::string paceLine;   // "Baseline 0.95x (+0.07x)" under the PACE
    std::string agentText;  // "6.3% (+0.4 pts)": the baseline's agent updates and the change
    std::string name;       // the baseline's name, for its tooltip
};

SummaryBaselineTexts ComputeSummaryBaseline(const ProfileReport& baseline, const ProfileReport& current,
                                            const std::string& baselineName);

}  // namespace Orvanta
