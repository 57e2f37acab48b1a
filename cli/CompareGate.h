#pragma once

// The release check of orvanta-cli compare: whether a new report's costs
// stay within limits against a base report, for a mod author's script.
//
// --fail-above PCT: a classifier whose time per tick grew by more than PCT
// percent of its base time fails; one that is new fails when it costs
// anything. Classifiers below the noise floor in the new report (by default
// 0.1 % of the tick budget) never fail this way: a tiny classifier doubling
// is measurement noise, not a regression.
// --budget PCT: the new report's agent updates taking more than PCT percent
// of the tick budget fails.

#include "report/ProfileReport.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvanta::Cli {

// The exit code when the check fails (the comparison itself was made).
inline constexpr int kExitGateFailed = 1;

struct CompareGateLimits {
    std::optional<double> failAbovePercent;  // growth of one classifier
    std::optional<double> budgetPercent;     // the new report's total
    double noiseFloorPercent = 0.1;          // of the tick budget, in the new report
};

struct CompareGateResult {
    bool passed = true;
    std::vector<std::string> failures;  // one sentence each, most grown first
};

// No limits given: passes.
CompareGateResult CheckCompareGate(const ProfileReport& base, const ProfileReport& current,
                                   const CompareGateLimits& limits);

// The failures on err, or nothing; returns 0 when the check passed, else kExitGateFailed.
int ReportCompareGate(const CompareGateResult& result, std::ostream& err);

}  // namespace Orvanta::Cli
