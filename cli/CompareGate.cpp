/*
 * Judges a pair of reports against the optional limits and turns each breach into a sentence.
 * CheckCompareGate makes its own diff, so a table shortened with --top doesn't hide a classifier
 * from it. ReportCompareGate then prints the sentences and turns the result into an exit status.
 */
#include "cli/CompareGate.h"

#include "capture/EngineText.h"
#include "report/ReportDiff.h"
#include "report/ReportFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace Orvanta::Cli {

namespace {

// One decimal place. snprintf cuts a huge value to the buffer instead of overrunning it.
std::string Figure(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

}  // namespace

CompareGateResult CheckCompareGate(const ProfileReport& base, const ProfileReport& current,
                                   const CompareGateLimits& limits)
{
    CompareGateResult result;
    if (limits.failAbovePercent) {
        std::vector<std::pair<double, std::string>> grown;
        for (const ClassifierChange& change : DiffReports(base, current).changes) {
            // The test of currentRow also guards the index into the current report just below.
            if (change.kind == ChangeKind::Gone || change.currentRow < 0) {
                continue;
            }
            const ClassifierStats& row = current.classifiers[static_cast<std::size_t>(change.currentRow)];
            const double share = ReportFigures::PercentOfTickBudget(row);
            // Not finite (an engine's "-1.#IND") can't be judged either way.
            if (!std::isfinite(share) || share < limits.noiseFloorPercent || !change.timePerTickPercent) {
                continue;
            }
            const double growth = *change.timePerTickPercent;
            // Growth equal to the limit passes: with a limit of 10, 10.0 is let through and 10.1
            // fails. Written as a negation, the test also skips NaN, which would break the
            // ordering the sort below depends on.
            if (!(growth > *limits.failAbovePercent)) {
                continue;
            }
            std::string text = row.classifier.ToString();
            if (!row.name.empty()) {
                text += " (" + EngineTextForMessage(row.name) + ")";
            }
            // Infinite growth has no percentage worth printing, so the sentence gives only the
            // share of the budget.
            text += std::isinf(growth) ? " is new and takes " + Figure(share) + "% of the tick budget"
                                       : " grew by " + Figure(growth) + "% to " + Figure(share) +
                                             "% of the tick budget (limit " + Figure(*limits.failAbovePercent) + "%)";
            grown.emplace_back(growth, text + ".");
        }
        // Infinite growth sorts to the front; the stable sort keeps equal entries in the order of
        // the diff.
        std::stable_sort(grown.begin(), grown.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [growth, text] : grown) {
            result.failures.push_back(std::move(text));
        }
    }
    if (limits.budgetPercent) {
        const double total = ReportFigures::AgentUpdatesPercentOfTickBudget(current);
        // Unlike a single classifier's share, a total that isn't finite fails: a budget that can't
        // be checked must not count as kept.
        if (!std::isfinite(total) || total > *limits.budgetPercent) {
            result.failures.push_back("Agent updates take " + Figure(total) + "% of the tick budget (budget " +
                                      Figure(*limits.budgetPercent) + "%).");
        }
    }
    result.passed = result.failures.empty();
    return result;
}

int ReportCompareGate(const CompareGateResult& result, std::ostream& err)
{
    for (const std::string& failure : result.failures) {
        err << failure << '\n';
    }
    return result.passed ? 0 : kExitGateFailed;
}

}  // namespace Orvanta::Cli
