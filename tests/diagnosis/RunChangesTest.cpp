/*
 * Checks how two sets of profile runs are compared. JudgeChange decides from two summaries whether
 * the difference of their medians is real and how sure that is; CompareRuns pairs up the
 * classifiers of two run statistics and gives each pair such a verdict. The first test feeds bare
 * numbers to the rule, the second starts from whole reports, where a classifier missing from a run
 * counts as 0.
 */
#include "diagnosis/RunChanges.h"
#include "tests/diagnosis/DiagnosisReports.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

using Test::Pointers;
using Test::ReportOf;
using Test::TimedRow;

// Summarise gives nothing for a list without a finite number, so the list passed here must hold at
// least one; the dereference relies on it.
SampleSummary Of(std::vector<double> values)
{
    return *Summarise(std::move(values));
}

TEST(RunChanges, NoiseRule)
{
    struct Case {
        const char* what;
        std::vector<double> baseline;
        std::vector<double> current;
        bool real;
        Certainty certainty;
    };
    // Both floors must be passed. From 0.10 to 0.12 is 2 points but only 20%, so it is noise; 0.10
    // to 0.14 is 4 points and 40%, so it is real; 0.001 to 0.004 quadruples but is only 0.3
    // points. With repeated runs the spread decides: 0.20 to 0.35 is 15 points, under three
    // spreads of 10, while 0.10 to 0.20 is well over three spreads of 1.
    const Case cases[] = {
        // One run on each side: the floors of 0.5 points and 25%.
        {"tiny classifier jitters", {0.001}, {0.004}, false, Certainty::Uncertain},
        {"under a quarter", {0.10}, {0.12}, false, Certainty::Uncertain},
        {"above both floors", {0.10}, {0.14}, true, Certainty::Uncertain},
        {"more than doubled", {0.10}, {0.25}, true, Certainty::Likely},
        {"halved and more", {0.20}, {0.05}, true, Certainty::Likely},
        // Repeated runs: three spreads, at least 0.1 points and 5%.
        {"within the spread", {0.10, 0.11, 0.09}, {0.105, 0.095, 0.11}, false, Certainty::Uncertain},
        // Single-run floors would call this a change; the runs' own spread says it is ordinary.
        {"wide spread", {0.20, 0.30, 0.10}, {0.35, 0.25, 0.45}, false, Certainty::Uncertain},
        {"identical runs, change under the floor",
         {0.1, 0.1, 0.1},
         {0.1004, 0.1004, 0.1004},
         false,
         Certainty::Uncertain},
        {"clear and separate", {0.10, 0.11, 0.09}, {0.20, 0.21, 0.19}, true, Certainty::Certain},
        {"real, but the runs overlap", {0.10, 0.20, 0.45}, {0.30, 0.55, 0.60}, true, Certainty::Likely},
        {"real, but two runs a side", {0.10, 0.12}, {0.20, 0.22}, true, Certainty::Likely},
        {"spread from one side only", {0.10}, {0.20, 0.21, 0.19}, true, Certainty::Likely},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChangeVerdict verdict = JudgeChange(Of(c.baseline), Of(c.current));
        EXPECT_EQ(verdict.real, c.real);
        EXPECT_EQ(verdict.certainty, c.certainty);
        EXPECT_FALSE(verdict.reason.empty());
        // The change is signed, current minus baseline, and is filled in even when the verdict
        // calls it noise.
        EXPECT_DOUBLE_EQ(verdict.change, Of(c.current).median - Of(c.baseline).median);
    }
}

TEST(RunChanges, GroupsMatchNewGoneAndPartlyMissing)
{
    // Three runs a side. The lift stays; the bee is gone; the seed shows up
    // in one current run only, so its median is 0: no change; the vent is
    // new in every current run.
    const std::vector<ProfileReport> before = {
        ReportOf({TimedRow({2, 15, 1000}, 0.10, "Lift"), TimedRow({2, 8, 8}, 0.10, "Bee")}),
        ReportOf({TimedRow({2, 15, 1000}, 0.11, "Lift"), TimedRow({2, 8, 8}, 0.11, "Bee")}),
        ReportOf({TimedRow({2, 15, 1000}, 0.09, "Lift"), TimedRow({2, 8, 8}, 0.09, "Bee")}),
    };
    const std::vector<ProfileReport> after = {
        ReportOf({TimedRow({2, 15, 1000}, 0.10, "Lift cabin"), TimedRow({3, 3, 3}, 0.05, "Vent")}),
        ReportOf({TimedRow({2, 15, 1000}, 0.10, "Lift cabin"), TimedRow({2, 3, 4}, 0.30, "Seed"),
                  TimedRow({3, 3, 3}, 0.05, "Vent")}),
        ReportOf({TimedRow({2, 15, 1000}, 0.10, "Lift cabin"), TimedRow({3, 3, 3}, 0.05, "Vent")}),
    };
    // The current side comes first, the classifiers of its newest run before the one listed only
    // in an older run, and then what is gone. That is why the vent precedes the seed.
    const std::vector<RunChange> changes =
        CompareRuns(ComputeRunStatistics(Pointers(before)), ComputeRunStatistics(Pointers(after)));
    ASSERT_EQ(changes.size(), 4u);

    EXPECT_EQ(changes[0].classifier, (Classifier{2, 15, 1000}));
    EXPECT_EQ(changes[0].kind, ChangeKind::Both);
    EXPECT_EQ(changes[0].name, "Lift cabin");
    EXPECT_FALSE(changes[0].verdict.real);

    EXPECT_EQ(changes[1].classifier, (Classifier{3, 3, 3}));
    EXPECT_EQ(changes[1].kind, ChangeKind::New);
    EXPECT_TRUE(changes[1].verdict.real);
    EXPECT_EQ(changes[1].verdict.certainty, Certainty::Certain);

    EXPECT_EQ(changes[2].classifier, (Classifier{2, 3, 4}));
    // New only says that the baseline lacks it. The seed's 0, 0.30 and 0 have a median of 0, so
    // there is no change to call real.
    EXPECT_EQ(changes[2].kind, ChangeKind::New);
    EXPECT_DOUBLE_EQ(changes[2].current, 0.0);
    EXPECT_FALSE(changes[2].verdict.real);

    EXPECT_EQ(changes[3].classifier, (Classifier{2, 8, 8}));
    EXPECT_EQ(changes[3].kind, ChangeKind::Gone);
    // With no current row, the name can only come from the baseline.
    EXPECT_EQ(changes[3].name, "Bee");
    EXPECT_TRUE(changes[3].verdict.real);
    EXPECT_DOUBLE_EQ(changes[3].verdict.change, -0.10);
}

}  // namespace

}  // namespace Orvanta
