/*
 * Checks how a current report is shown against a baseline. TableChanges::Set compares the two and
 * then serves cell texts, sort keys and row orders, while TableReportWithGone builds the matching
 * table rows. Both number the rows alike, the current report's first and then the classifiers only
 * the baseline has, so they must be given the same pair of reports. FillTableReportWithGone does
 * the same into a report already in use, and ComputeSummaryBaseline words the figures for the
 * summary.
 */
#include "views/logic/ChangeColumns.h"
#include "views/logic/SummaryBaseline.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace Orvanta {

namespace {

// A count of nullopt means that the count is unknown, which is not the same as 0.
ClassifierStats Row(Classifier classifier, double timePerTick, std::optional<std::int32_t> count)
{
    return ReportRows::RowOf(classifier).TimePerTick(timePerTick).WorldCount(count);
}

// The total is given and not summed from the rows. The next test has a row with infinite time,
// which would make a summed total infinite and spoil every share.
ProfileReport Report(std::vector<ClassifierStats> rows, double pace, double total)
{
    ProfileReport report;
    report.classifiers = std::move(rows);
    report.averagePace = pace;
    report.totalAgentTime = total;
    return report;
}

TEST(ChangeColumns, CellsByTheCurrentReportsRow)
{
    const ProfileReport baseline =
        Report({Row({1, 1, 1}, 0.2, 4), Row({2, 2, 2}, 0.1, 1), Row({3, 3, 3}, 0.05, std::nullopt)}, 1.0, 0.35);
    // Classifier {1, 1, 1} is row 0 in the baseline and row 1 here, so rows have to be matched by
    // classifier and not by position. Its time goes from 0.2 to 0.3: +0.1, or +50.0%, and 0.1 /
    // 0.35 = 28.57 points more of the total.
    const ProfileReport current = Report(
        {Row({9, 9, 9}, 0.05, 2), Row({1, 1, 1}, 0.3, 4), Row({3, 3, 3}, std::numeric_limits<double>::infinity(), 1)},
        1.2, 0.35);
    const TimeDisplay ticks{TimeUnit::BaseTicks, kStandardTickMs};
    TableChanges changes;
    EXPECT_FALSE(changes.Active());
    // Until Set is called, every cell asked for is empty text and not an error.
    EXPECT_EQ(changes.ChangeText(0, 0, ticks), "");

    changes.Set(baseline, current);
    ASSERT_TRUE(changes.Active());
    struct Case {
        std::size_t row;
        const char* cells[changeColumnCount];
    };
    const Case cases[] = {
        {0, {"+0.05", "new", "+2", "+14.29 pts"}},
        {1, {"+0.1", "+50.0%", "0", "+28.57 pts"}},
        {2, {"N/A", "N/A", "N/A", "N/A"}},          // infinite time now; no count in the baseline
        {3, {"-0.1", "gone", "-1", "-28.57 pts"}},  // the gone classifier's row after the current ones
    };
    for (const Case& c : cases) {
        for (int column = 0; column < changeColumnCount; ++column) {
            EXPECT_EQ(changes.ChangeText(c.row, column, ticks), c.cells[column]) << c.row << " " << column;
        }
    }
    // The change in time per tick follows the unit; the percentages and
    // counts stay as they are.
    const TimeDisplay ms{TimeUnit::Milliseconds, kStandardTickMs};
    // The expected texts follow from a tick of 50 milliseconds: 0.05 ticks are 2.5 ms, and row 1's
    // 0.1 ticks are 5 ms or 5000 microseconds.
    EXPECT_EQ(changes.ChangeText(0, 0, ms), "+2.5");
    EXPECT_EQ(changes.ChangeText(1, 0, {TimeUnit::Microseconds, kStandardTickMs}), "+5000");
    EXPECT_EQ(changes.ChangeText(2, 0, ms), "N/A");
    EXPECT_EQ(changes.ChangeText(3, 0, ms), "-5");
    EXPECT_EQ(changes.ChangeText(3, 1, ms), "gone");
    EXPECT_EQ(changes.ChangeText(1, 3, ms), "+28.57 pts");
    // The rows are 0 to 3 and the columns 0 to changeColumnCount - 1. One past either end gives
    // empty text.
    EXPECT_EQ(changes.ChangeText(4, 0, ticks), "");
    EXPECT_EQ(changes.ChangeText(0, changeColumnCount, ticks), "");
    // A new classifier has no percentage, so it sorts as infinitely large. An unknown change has
    // no key at all, which lets Sort tell the two apart.
    EXPECT_EQ(changes.SortKey(0, 1), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(changes.SortKey(2, 0).has_value());

    const std::vector<ClassifierChange> gone = changes.Gone();
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].classifier, (Classifier{2, 2, 2}));

    const ProfileReport shown = TableReportWithGone(current, baseline, changes.Diff());
    ASSERT_EQ(shown.classifiers.size(), 4u);
    EXPECT_EQ(shown.classifiers[3].classifier, (Classifier{2, 2, 2}));
    // The gone row stands for the current report, so its time and count are 0 and not the
    // baseline's 0.1 and 1. The total stays the current one, since the row adds nothing to it.
    EXPECT_EQ(shown.classifiers[3].timePerTick, 0.0);
    EXPECT_EQ(shown.classifiers[3].worldCount, 0);
    EXPECT_EQ(shown.totalAgentTime, current.totalAgentTime);

    // Sorting by the change in percent: new first, gone after the falls, unknown last.
    std::vector<std::uint32_t> rows = {0, 1, 2, 3};
    // With false the largest change comes first, with true the smallest. Row 2, whose change is
    // unknown, stays last both ways, so the second order is not simply the first reversed.
    changes.Sort(rows, 1, false);
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{0, 1, 3, 2}));
    changes.Sort(rows, 1, true);
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{3, 1, 0, 2}));

    changes.Clear();
    EXPECT_EQ(changes.ForRow(0), nullptr);
}

TEST(ChangeColumns, RefilledTableReportEqualsAFreshOne)
{
    // Gives each row a name, a count and updates, so that anything left over from an earlier fill
    // shows up in the comparison.
    const auto named = [](Classifier classifier, const char* name, double time) {
        ClassifierStats row = Row(classifier, time, 3);
        row.name = name;
        row.totalUpdates = 7;
        return row;
    };
    ProfileReport baseline =
        Report({named({1, 1, 1}, "first", 0.2), named({2, 2, 2}, "gone one", 0.1), named({3, 3, 3}, "gone two", 0.1)},
               1.0, 0.4);
    // Classifier {1, 1, 1} has another name than in the baseline but is still the same classifier.
    // Only {2, 2, 2} and {3, 3, 3} are gone, and they follow the two current rows at index 2 and
    // 3.
    ProfileReport current = Report({named({1, 1, 1}, "first, renamed", 0.3), named({4, 4, 4}, "new", 0.1)}, 1.1, 0.4);
    current.profileTicks = 200;
    current.preamble = "preamble";
    current.source = "Running game";
    current.capturedAt = CaptureTime(std::chrono::milliseconds(1234));

    const auto same = [](const ProfileReport& a, const ProfileReport& b) {
        // The sizes must match before the loop indexes both lists. A failed ASSERT leaves only
        // this lambda, which must return void for it to compile.
        ASSERT_EQ(a.classifiers.size(), b.classifiers.size());
        for (std::size_t i = 0; i < a.classifiers.size(); ++i) {
            const ClassifierStats& x = a.classifiers[i];
            const ClassifierStats& y = b.classifiers[i];
            EXPECT_TRUE(x.classifier == y.classifier && x.name == y.name && x.totalUpdates == y.totalUpdates &&
                        x.updatesPerTick == y.updatesPerTick && x.timePerUpdate == y.timePerUpdate &&
                        x.timePerTick == y.timePerTick && x.worldCount == y.worldCount)
                << i;
        }
        EXPECT_TRUE(a.profileTicks == b.profileTicks && a.averagePace == b.averagePace && a.preamble == b.preamble &&
                    a.source == b.source && a.capturedAt == b.capturedAt && a.totalAgentTime == b.totalAgentTime);
    };
    TableChanges changes;
    changes.Set(baseline, current);
    const ProfileReport fresh = TableReportWithGone(current, baseline, changes.Diff());
    ASSERT_EQ(fresh.classifiers.size(), 4u);
    EXPECT_EQ(fresh.classifiers[2].name, "gone one");
    EXPECT_EQ(fresh.classifiers[2].totalUpdates, 0);
    EXPECT_EQ(fresh.preamble, "preamble");

    // Refilled over a longer report, a shorter one and one with other gone rows.
    ProfileReport longer = TableReportWithGone(baseline, current, DiffReports(current, baseline));
    // This makes seven rows: the baseline's three, the gone {4, 4, 4} and the three again. A
    // refill down to four has to drop the surplus.
    longer.classifiers.insert(longer.classifiers.end(), baseline.classifiers.begin(), baseline.classifiers.end());
    ProfileReport shorter;
    shorter.classifiers.push_back(named({9, 9, 9}, "left over", 0.5));
    for (ProfileReport* used : {&longer, &shorter}) {
        // Each used report must come out equal to the fresh one in every compared field, with no
        // old row, name or preamble surviving.
        FillTableReportWithGone(*used, current, baseline, changes.Diff());
        same(*used, fresh);
    }
}

TEST(SummaryBaseline, PaceAndAgentTimeBesideTheCurrentOnes)
{
    // The baseline is the first argument and the current report the second: 1.02 - 0.95 gives
    // +0.07x, and 6.7% - 6.3% gives +0.4 points.
    const SummaryBaselineTexts texts =
        ComputeSummaryBaseline(Report({}, 0.95, 0.063), Report({}, 1.02, 0.067), "before.csv");
    EXPECT_EQ(texts.paceLine, "Baseline 0.95x (+0.07x)");
    EXPECT_EQ(texts.agentText, "6.3% (+0.4 pts)");
    EXPECT_EQ(texts.name, "before.csv");

    // Rises too small for the shown digits, 0.001 in pace and 0.01 points in agent time, read as
    // zero and keep their plus sign.
    const SummaryBaselineTexts same = ComputeSummaryBaseline(Report({}, 1.0, 0.5), Report({}, 1.001, 0.5001), "x");
    EXPECT_EQ(same.paceLine, "Baseline 1.00x (+0.00x)");
    EXPECT_EQ(same.agentText, "50.0% (+0.0 pts)");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A figure that isn't finite reads "N/A", and so does any change from or to it.
    const SummaryBaselineTexts unknownBase = ComputeSummaryBaseline(Report({}, nan, nan), Report({}, 1.0, 0.1), "x");
    EXPECT_EQ(unknownBase.paceLine, "Baseline N/A");
    EXPECT_EQ(unknownBase.agentText, "N/A");
    const SummaryBaselineTexts unknownNow = ComputeSummaryBaseline(Report({}, 1.0, 0.1), Report({}, nan, nan), "x");
    // A known baseline figure is still shown when the current one is unknown; only the change
    // reads N/A.
    EXPECT_EQ(unknownNow.paceLine, "Baseline 1.00x (N/A)");
    EXPECT_EQ(unknownNow.agentText, "10.0% (N/A)");
}

}  // namespace

}  // namespace Orvanta
