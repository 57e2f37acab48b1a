// The release check of the compare command: growth beyond the limit, the
// noise floor, new classifiers and the total budget.

#include "cli/CompareGate.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Orvanta {

namespace {

// The total is passed in separately from the rows so that the budget check can be tried on its
// own: the rows of next add up to 0.2809, yet its total is 0.41. Rows carry no name, so failures
// identify them by classifier.
ProfileReport Report(std::vector<std::pair<Classifier, double>> rows, double total)
{
    ProfileReport report;
    for (const auto& [classifier, timePerTick] : rows) {
        ClassifierStats row;
        row.classifier = classifier;
        row.timePerTick = timePerTick;
        report.classifiers.push_back(row);
    }
    report.totalAgentTime = total;
    return report;
}

TEST(CompareGate, FailsOnGrowthBeyondTheLimitAboveTheNoiseFloorAndOnTheBudget)
{
    // From base to next, 2 1 2 grows by 25 %, 2 1 3 by 35 %, and 2 1 4 from 0.01 % to 0.09 % of
    // the budget; 2 1 5 is new.
    const ProfileReport base = Report({{{2, 1, 2}, 0.10}, {{2, 1, 3}, 0.10}, {{2, 1, 4}, 0.0001}}, 0.3);
    const ProfileReport next =
        Report({{{2, 1, 2}, 0.125}, {{2, 1, 3}, 0.135}, {{2, 1, 4}, 0.0009}, {{2, 1, 5}, 0.02}}, 0.41);
    struct Case {
        Cli::CompareGateLimits limits;
        std::vector<std::string> failures;
    };
    // Limits left unset check nothing. A floor of 5 % also silences the newcomer at 2.0 %, and a
    // total of 41.0 % passes a budget of 41.0 because only going beyond it fails.
    const Case cases[] = {
        {{}, {}},
        {{30.0, std::nullopt},
         {"2 1 5 is new and takes 2.0% of the tick budget.",
          "2 1 3 grew by 35.0% to 13.5% of the tick budget (limit 30.0%)."}},
        {{40.0, std::nullopt}, {"2 1 5 is new and takes 2.0% of the tick budget."}},
        // Under a floor of 5 % only 2 1 2 and 2 1 3 count; 2 1 4's eightfold growth never does.
        {{20.0, std::nullopt, 5.0},
         {"2 1 3 grew by 35.0% to 13.5% of the tick budget (limit 20.0%).",
          "2 1 2 grew by 25.0% to 12.5% of the tick budget (limit 20.0%)."}},
        {{std::nullopt, 41.0}, {}},
        {{std::nullopt, 40.0}, {"Agent updates take 41.0% of the tick budget (budget 40.0%)."}},
    };
    for (const Case& c : cases) {
        const Cli::CompareGateResult result = Cli::CheckCompareGate(base, next, c.limits);
        // Comparing whole lists pins the order too: the newcomer first, then the larger growth
        // before the smaller.
        EXPECT_EQ(result.failures, c.failures);
        std::ostringstream err;
        EXPECT_EQ(Cli::ReportCompareGate(result, err), c.failures.empty() ? 0 : Cli::kExitGateFailed);
    }
}

}  // namespace

}  // namespace Orvanta
