/*
 * Checks how two profile reports are compared: which rows are matched, which differences are
 * computed for them and how the resulting changes sort. The tests build a baseline and a current
 * report, run DiffReports and read the returned changes, whose baselineRow and currentRow are
 * indexes into the two reports, with -1 for a missing side. Differences are current minus
 * baseline, so swapping the arguments flips the signs and turns new rows into gone ones. The last
 * test gets its reports from the reader and the writer instead of building them row by row.
 */
#include "report/ReportDiff.h"
#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Orvanta {

namespace {

using ReportRows::Row;

// The expected percentage when a cost grows from zero, and also an input figure that must not
// produce a difference.
constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Sets only the rows and the total; the other fields keep their defaults. The total is what shares
// of agent work are measured against: a row of 0.10 in a total of 0.5 has a share of 20 %.
ProfileReport Report(std::vector<ClassifierStats> rows, double totalAgentTime)
{
    ProfileReport report;
    report.classifiers = std::move(rows);
    report.totalAgentTime = totalAgentTime;
    return report;
}

// Finds the first change of a classifier, so it can't tell repeated ones apart. The reference
// points into the diff, which has to outlive it.
const ClassifierChange& ChangeOf(const ReportDiff& diff, Classifier classifier)
{
    for (const ClassifierChange& change : diff.changes) {
        if (change.classifier == classifier) {
            return change;
        }
    }
    // A missing change is recorded as a failure without stopping the test. The static object gives
    // the caller something valid to refer to after the return.
    ADD_FAILURE() << "no change for " << classifier.ToString();
    static const ClassifierChange none;
    return none;
}

TEST(ReportDiff, MatchesByClassifierAndMarksNewAndGone)
{
    // The last two figures of a row are the ones compared here: the time per tick and the agent
    // count. The rows stand in another order than in the current report, so matching by position
    // would pair the wrong ones.
    const ProfileReport baseline =
        Report({Row({2, 15, 1000}, "old name", 10, 1, 0.01, 0.10, 5), Row({3, 1, 1}, "lift", 10, 1, 0.01, 0.20, 2),
                Row({2, 1, 1}, "pointer", 10, 1, 0.01, 0.20, 1)},
               0.5);
    const ProfileReport current =
        Report({Row({9, 9, 9}, "newcomer", 10, 1, 0.01, 0.30, 7), Row({2, 15, 1000}, "new name", 10, 1, 0.01, 0.15, 8),
                Row({2, 1, 1}, "pointer", 10, 1, 0.01, 0.05)},
               0.5);
    const ReportDiff diff = DiffReports(baseline, current);

    // Three current rows and one that is gone make four. The assertion ends the test on another
    // size, before the indexing below could run past the end.
    ASSERT_EQ(diff.changes.size(), 4u);
    EXPECT_EQ(diff.newCount, 1u);
    EXPECT_EQ(diff.goneCount, 1u);
    // Current order first, the gone ones after.
    EXPECT_EQ(diff.changes[0].classifier, (Classifier{9, 9, 9}));
    EXPECT_EQ(diff.changes[3].classifier, (Classifier{3, 1, 1}));

    const ClassifierChange& kept = ChangeOf(diff, {2, 15, 1000});
    EXPECT_EQ(kept.kind, ChangeKind::Both);
    // A classifier found on both sides takes its name from the current report. The differing names
    // also show that the name plays no part in matching.
    EXPECT_EQ(ChangeName(kept, baseline, current), "new name");
    // 0.15 - 0.10 = 0.05 per tick, which is 50 % of the baseline's 0.10; the agent count goes from
    // 5 to 8.
    EXPECT_NEAR(*kept.timePerTick, 0.05, 1e-12);
    EXPECT_NEAR(*kept.timePerTickPercent, 50.0, 1e-9);
    EXPECT_EQ(*kept.agentCount, 3);
    EXPECT_NEAR(*kept.agentWorkShare, 10.0, 1e-9);  // 20 % -> 30 % of agent work

    const ClassifierChange& added = ChangeOf(diff, {9, 9, 9});
    EXPECT_EQ(added.kind, ChangeKind::New);
    EXPECT_EQ(added.baselineRow, -1);
    // A new row is measured against zero, so its whole time and its whole count are the change.
    // Growth from nothing has no finite percentage and is given as infinity.
    EXPECT_NEAR(*added.timePerTick, 0.30, 1e-12);
    EXPECT_EQ(*added.timePerTickPercent, inf);
    EXPECT_EQ(*added.agentCount, 7);

    const ClassifierChange& gone = ChangeOf(diff, {3, 1, 1});
    EXPECT_EQ(gone.kind, ChangeKind::Gone);
    EXPECT_EQ(gone.currentRow, -1);
    EXPECT_EQ(ChangeName(gone, baseline, current), "lift");
    // A gone row falls to zero: 0 - 0.20 per tick, which is -100 %. Its share was 0.20 / 0.5 = 40
    // % of agent work, all of it lost.
    EXPECT_NEAR(*gone.timePerTick, -0.20, 1e-12);
    EXPECT_NEAR(*gone.timePerTickPercent, -100.0, 1e-9);
    EXPECT_EQ(*gone.agentCount, -2);
    EXPECT_NEAR(*gone.agentWorkShare, -40.0, 1e-9);

    // A side without a count makes the count change unknown.
    EXPECT_FALSE(ChangeOf(diff, {2, 1, 1}).agentCount.has_value());
}

// The first occurrence in one report belongs to the first in the other, the second to the second.
// Names differ on purpose and don't matter; the third baseline row finds no partner left and is
// gone.
TEST(ReportDiff, RepeatedClassifiersPairUpInOrder)
{
    const ProfileReport baseline = Report(
        {Row({1, 2, 3}, "a", 1, 1, 0, 0.1), Row({1, 2, 3}, "b", 1, 1, 0, 0.2), Row({1, 2, 3}, "c", 1, 1, 0, 0.4)}, 1.0);
    const ProfileReport current = Report({Row({1, 2, 3}, "x", 1, 1, 0, 0.3), Row({1, 2, 3}, "y", 1, 1, 0, 0.3)}, 1.0);
    const ReportDiff diff = DiffReports(baseline, current);
    ASSERT_EQ(diff.changes.size(), 3u);
    EXPECT_EQ(diff.changes[0].baselineRow, 0);
    EXPECT_EQ(diff.changes[1].baselineRow, 1);
    EXPECT_EQ(diff.changes[2].kind, ChangeKind::Gone);
    EXPECT_EQ(diff.changes[2].baselineRow, 2);
}

TEST(ReportDiff, NonFiniteAndZeroFigures)
{
    // An empty percent means that no percentage may be given. Only the baseline's total varies;
    // the current report's total stays 1.0.
    struct Case {
        const char* what;
        double baseTime;
        double nowTime;
        double baseTotal;
        bool hasTime;
        std::optional<double> percent;
        bool hasShare;
    };
    // A time that isn't finite on either side leaves all three figures unknown. A NaN total takes
    // away only the share, while a total of zero still gives one. Zero to zero is no change, 0 %,
    // rather than infinite growth.
    const Case cases[] = {
        {"NaN now", 0.1, nan, 1.0, false, std::nullopt, false},
        {"infinite baseline", inf, 0.1, 1.0, false, std::nullopt, false},
        {"zero baseline, growth", 0.0, 0.1, 1.0, true, inf, true},
        {"zero to zero", 0.0, 0.0, 1.0, true, 0.0, true},
        {"NaN total: the share can't be known", 0.1, 0.2, nan, true, 100.0, false},
        {"zero total", 0.1, 0.2, 0.0, true, 100.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProfileReport baseline = Report({Row({1, 1, 1}, "", 1, 1, 0, c.baseTime)}, c.baseTotal);
        const ProfileReport current = Report({Row({1, 1, 1}, "", 1, 1, 0, c.nowTime)}, 1.0);
        // The change is copied out because the diff is a temporary that ends with this statement;
        // a reference into it would dangle.
        const ClassifierChange change = DiffReports(baseline, current).changes.at(0);
        EXPECT_EQ(change.timePerTick.has_value(), c.hasTime);
        EXPECT_EQ(change.timePerTickPercent.has_value(), c.percent.has_value());
        // Both sides are checked before they are read, since the line above reports a mismatch but
        // lets the test go on. EXPECT_DOUBLE_EQ accepts two equal infinities, as the case with
        // growth from zero needs.
        if (c.percent && change.timePerTickPercent) {
            EXPECT_DOUBLE_EQ(*change.timePerTickPercent, *c.percent);
        }
        EXPECT_EQ(change.agentWorkShare.has_value(), c.hasShare);
    }
}

TEST(ReportDiff, EmptyReports)
{
    const ProfileReport empty;
    const ProfileReport one = Report({Row({1, 1, 1}, "", 1, 1, 0, 0.1)}, 0.1);
    EXPECT_TRUE(DiffReports(empty, empty).changes.empty());
    EXPECT_EQ(DiffReports(empty, one).newCount, 1u);
    EXPECT_EQ(DiffReports(one, empty).goneCount, 1u);
}

TEST(ReportDiff, SortOrders)
{
    // The species number alone tells the rows apart, so the expected orders below are lists of
    // species.
    const ProfileReport baseline = Report({Row({1, 1, 1}, "", 1, 1, 0, 0.10), Row({1, 1, 2}, "", 1, 1, 0, 0.50),
                                           Row({1, 1, 3}, "", 1, 1, 0, 0.10), Row({1, 1, 4}, "", 1, 1, 0, 0.10)},
                                          1.0);
    const ProfileReport current = Report({Row({1, 1, 1}, "", 1, 1, 0, 0.12), Row({1, 1, 3}, "", 1, 1, 0, nan),
                                          Row({1, 1, 4}, "", 1, 1, 0, 0.05), Row({1, 1, 5}, "", 1, 1, 0, 0.01)},
                                         1.0);
    // Changes: 1 +0.02 (+20 %), 3 unknown, 4 -0.05 (-50 %), 5 new +0.01, 2 gone -0.50 (-100 %).
    const auto order = [](const std::vector<ClassifierChange>& changes) {
        std::vector<int> species;
        for (const ClassifierChange& change : changes) {
            species.push_back(change.classifier.species);
        }
        return species;
    };
    std::vector<ClassifierChange> changes = DiffReports(baseline, current).changes;

    // Sorted by size whatever the sign: 0.50, 0.05, 0.02, 0.01, then the unknown one.
    SortByLargestChange(changes);
    EXPECT_EQ(order(changes), (std::vector<int>{2, 4, 1, 5, 3}));

    // The last argument asks for ascending order when true. The same vector is sorted again each
    // time; no two known values are equal, so the earlier order can't show through.
    SortChanges(changes, ChangeColumn::TimePerTickPercent, false);
    EXPECT_EQ(order(changes), (std::vector<int>{5, 1, 4, 2, 3}));  // new grows most; unknown last
    SortChanges(changes, ChangeColumn::TimePerTickPercent, true);
    EXPECT_EQ(order(changes), (std::vector<int>{2, 4, 1, 5, 3}));  // unknown last either way

    SortChanges(changes, ChangeColumn::TimePerTick, false);
    EXPECT_EQ(order(changes), (std::vector<int>{1, 5, 4, 2, 3}));
}

TEST(ReportDiff, LargeReportsMatchEveryRow)
{
    ProfileReport baseline;
    ProfileReport current;
    // The first two numbers of a classifier determine i, so the 5000 are distinct: i = 0 gives 1 1
    // 1, i = 4999 gives 2 715 2. The current report holds them in reverse, so no row has its
    // partner at the same index.
    for (int i = 0; i < 5000; ++i) {
        baseline.classifiers.push_back(Row({i % 7 + 1, i / 7 + 1, i % 3 + 1}, "", 1, 1, 0, 0.001));
        current.classifiers.push_back(
            Row({(4999 - i) % 7 + 1, (4999 - i) / 7 + 1, (4999 - i) % 3 + 1}, "", 1, 1, 0, 0.002));
    }
    const ReportDiff diff = DiffReports(baseline, current);
    EXPECT_EQ(diff.newCount, 0u);
    EXPECT_EQ(diff.goneCount, 0u);
    EXPECT_EQ(diff.changes.size(), 5000u);
}

TEST(ReportDiff, AnIndexMadeOnceMatchesRowsInOrder)
{
    // Classifiers by species; pairs of (current row, baseline row), -1 for none.
    struct Case {
        std::vector<int> baseline;
        std::vector<int> current;
        std::vector<std::pair<int, int>> pairs;
    };
    // In the fourth case the second current row, species 2, takes baseline row 2. The next 1 must
    // then go back to baseline row 1, the one after it takes row 3, and the last 1 finds none left
    // and is new.
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 2, 5, 4}, {{0, 0}, {1, 1}, {2, -1}, {3, 3}, {-1, 2}}},    // same order, one new, one gone
        {{1, 2}, {1, 1, 2}, {{0, 0}, {1, -1}, {2, 1}}},                              // the current one repeats
        {{1, 2, 3}, {2, 1, 2, 3}, {{0, 1}, {1, 0}, {2, -1}, {3, 2}}},                // the next row is taken already
        {{1, 1, 2, 1}, {1, 2, 1, 1, 1}, {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, -1}}},  // duplicates pair up in order
        {{}, {1}, {{0, -1}}},
        {{1}, {}, {{-1, 0}}},
    };
    const auto report = [](const std::vector<int>& species) {
        ProfileReport made;
        for (const int s : species) {
            made.classifiers.push_back(Row({1, 1, s}, "", 1, 1, 0, 0.1));
        }
        return made;
    };
    for (const Case& c : cases) {
        const ProfileReport baseline = report(c.baseline);
        const ProfileReport current = report(c.current);
        const BaselineIndex index(baseline);
        // Its seven species appear in no case and its size fits no baseline here, so using it for
        // matching would show as wrong pairs.
        const BaselineIndex otherSize(report({7, 8, 9, 10, 11, 12, 13}));
        // The index serves any number of comparisons; one of another report is not used.
        for (const ReportDiff& diff : {DiffReports(index, baseline, current), DiffReports(index, baseline, current),
                                       DiffReports(otherSize, baseline, current)}) {
            std::vector<std::pair<int, int>> pairs;
            for (const ClassifierChange& change : diff.changes) {
                pairs.emplace_back(change.currentRow, change.baselineRow);
                // The kind has to agree with the row numbers: no current row means gone, no
                // baseline row means new.
                EXPECT_EQ(change.kind, change.currentRow < 0    ? ChangeKind::Gone
                                       : change.baselineRow < 0 ? ChangeKind::New
                                                                : ChangeKind::Both);
            }
            EXPECT_EQ(pairs, c.pairs) << ::testing::PrintToString(c.current);
        }
    }
}

}  // namespace

}  // namespace Orvanta

namespace Orvanta {

namespace {

// The engine's text lists each agent of 3 0 0 on its own row; the saved
// report one row. Compared, they are the same classifiers at the same cost.
TEST(ReportDiff, TheEnginesRepeatedRowsMatchTheSavedRowOfTheirClassifier)
{
    const std::string engineText = "Profile ticks: 100 Average PACE: 1 \n\n"
                                   "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
                                   "3 0 0, 100, 1, 0.001, 0.001\n"
                                   "3 1 1, 100, 1, 0.002, 0.002\n"
                                   "3 0 0, 50, 0.5, 0.004, 0.002\n"
                                   "\nTotal average time spent on agent updates: 0.005 \n";
    const ReportParseResult raw = ParseProfileReport(engineText);
    ASSERT_TRUE(raw.ok);
    // Writing the parsed report and reading it back gives the saved side of the comparison.
    const ReportParseResult saved = ParseProfileReport(FormatProfileReportCsv(raw.report));
    ASSERT_TRUE(saved.ok);
    const ReportDiff diff = DiffReports(saved.report, raw.report);
    EXPECT_EQ(diff.newCount, 0u);
    EXPECT_EQ(diff.goneCount, 0u);
    ASSERT_EQ(diff.changes.size(), 2u);
    for (const ClassifierChange& change : diff.changes) {
        EXPECT_EQ(change.kind, ChangeKind::Both);
        // A missing difference becomes 1.0 and fails the check, where reading an empty optional
        // would be undefined.
        EXPECT_NEAR(change.timePerTick.value_or(1.0), 0.0, 1e-12);
    }
    // The two rows of 3 0 0 are already added together by the reader: 0.001 + 0.002.
    EXPECT_NEAR(raw.report.classifiers[0].timePerTick, 0.003, 1e-12);
}

}  // namespace

}  // namespace Orvanta
