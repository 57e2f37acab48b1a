/*
 * Checks ReportHistory, a bounded list of captured runs, and the functions that name and save its
 * runs as files. Capture builds small reports told apart by their tick count, so a test can see
 * which runs are left after older ones were pushed out. Indexes shift when that happens while ids
 * stay with their run, and the shown run follows the newest unless an older one is picked. The
 * last tests turn capture times into file names and read a saved file back.
 */
#include "report/ReportHistory.h"
#include "report/ReportReader.h"
#include "tests/support/ReportRows.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>

namespace Orvanta {

namespace {

// The ticks serve as the run's mark in the tests. The long name needs a heap block of its own in
// the usual string implementations, which gives the memory tests something beyond the plain
// structs to count.
ProfileReport Capture(int ticks, std::optional<CaptureTime> at = std::nullopt)
{
    ProfileReport report;
    report.profileTicks = ticks;
    report.averagePace = 1.0;
    report.capturedAt = at;
    report.classifiers.push_back(
        ReportRows::Row({2, 15, 1000}, "name long enough to leave the string", 10, 1.0, 0.001, 0.001, 3));
    report.totalAgentTime = 0.001;
    return report;
}

// A local time as a capture time, so that file names don't depend on the zone.
CaptureTime Local(int year, int month, int day, int hour, int minute, int second, int millis = 0)
{
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0: December 2026 is 126 and 11.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    parts.tm_isdst = -1;
    const auto seconds = std::chrono::system_clock::from_time_t(std::mktime(&parts));
    return std::chrono::time_point_cast<std::chrono::milliseconds>(seconds) + std::chrono::milliseconds(millis);
}

// With 205 runs and room for 200, runs 1 to 5 go. Run 6 moves to index 0 but keeps id 6, and id 5
// is no longer found.
TEST(ReportHistory, KeepsTheLastRunsUpToItsCapacity)
{
    ReportHistory history;
    EXPECT_FALSE(history.ShownIndex().has_value());
    for (int i = 1; i <= 205; ++i) {
        history.Add(Capture(i));
    }
    ASSERT_EQ(history.Size(), 200u);
    EXPECT_EQ(history.Report(0).profileTicks, 6);
    EXPECT_EQ(history.Report(199).profileTicks, 205);
    EXPECT_EQ(history.Id(0), 6u);
    EXPECT_FALSE(history.IndexOf(5).has_value());
    EXPECT_EQ(history.IndexOf(205), 199u);
}

TEST(ReportHistory, ShowsTheNewestUnlessAnOlderRunWasPicked)
{
    ReportHistory history(3);
    const std::uint64_t first = history.Add(Capture(1));
    const std::uint64_t second = history.Add(Capture(2));
    EXPECT_EQ(history.ShownIndex(), 1u);

    EXPECT_TRUE(history.Pick(first));
    history.Add(Capture(3));
    EXPECT_EQ(history.Report(*history.ShownIndex()).profileTicks, 1);  // the pick stays

    // An unknown id is refused and leaves the earlier pick in place.
    EXPECT_FALSE(history.Pick(999));
    EXPECT_EQ(history.Report(*history.ShownIndex()).profileTicks, 1);

    history.Add(Capture(4));  // pushes the picked run out: back to the newest
    EXPECT_TRUE(history.FollowsNewest());
    EXPECT_EQ(history.Report(*history.ShownIndex()).profileTicks, 4);

    // The history now holds runs 2, 3 and 4. Adding run 5 pushes the picked run 2 out in turn.
    EXPECT_TRUE(history.Pick(second));
    const std::uint64_t newest = history.Add(Capture(5));
    // Run 5 is still held after run 6 is added, so showing 6 proves that the pick didn't pin it.
    EXPECT_TRUE(history.Pick(newest));  // picking the newest follows again
    history.Add(Capture(6));
    EXPECT_EQ(history.Report(*history.ShownIndex()).profileTicks, 6);
}

TEST(ReportHistory, MemoryGrowsWithTheRows)
{
    ReportHistory history;
    const std::size_t empty = history.ApproximateBytes();
    history.Add(Capture(1));
    const std::size_t one = history.ApproximateBytes();
    EXPECT_GT(one, empty + sizeof(ProfileReport) + sizeof(ClassifierStats));
    history.Add(Capture(2));
    // The two runs differ just in their ticks, so they must add the same amount.
    EXPECT_EQ(history.ApproximateBytes() - one, one - empty);
}

TEST(ReportHistory, TheMemoryLimitPushesTheOldestRunsOutButKeepsTheNewest)
{
    // Measures one run instead of assuming a size, as struct and string sizes differ between
    // platforms.
    const std::size_t perRun = [] {
        ReportHistory probe;
        const std::size_t empty = probe.ApproximateBytes();
        probe.Add(Capture(1));
        return probe.ApproximateBytes() - empty;
    }();
    // Room for three runs.
    ReportHistory history(200, 3 * perRun + perRun / 2);
    // The limit is three and a half runs, so the fourth and the fifth each push one out, leaving
    // 3, 4 and 5.
    for (int ticks = 1; ticks <= 5; ++ticks) {
        history.Add(Capture(ticks));
    }
    ASSERT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.Report(0).profileTicks, 3);
    EXPECT_EQ(history.ApproximateBytes(), ReportHistory().ApproximateBytes() + 3 * perRun);

    // A run larger than the whole limit stays alone.
    ProfileReport large = Capture(6);
    // A thousand rows outweigh the limit, which was measured in runs of one row. The older runs
    // all go, yet the newest is kept.
    large.classifiers.resize(1000);
    history.Add(std::move(large));
    ASSERT_EQ(history.Size(), 1u);
    EXPECT_EQ(history.Report(0).profileTicks, 6);

    history.Clear();
    EXPECT_EQ(history.ApproximateBytes(), ReportHistory().ApproximateBytes());
}

// Names go by whole seconds, so the runs at 9, 9.5 and 9.9 seconds collide and the later two get
// -2 and -3, even with another run between them. Runs without a time are numbered among
// themselves: the third and fifth become 1 and 2.
TEST(ReportHistory, FileNamesFollowTheCaptureTimeAndNeverRepeat)
{
    ReportHistory history;
    history.Add(Capture(1, Local(2026, 12, 30, 7, 5, 9)));
    history.Add(Capture(2, Local(2026, 12, 30, 7, 5, 9, 500)));
    history.Add(Capture(3));
    history.Add(Capture(4, Local(2026, 12, 30, 7, 5, 9, 900)));
    history.Add(Capture(5));
    const std::vector<std::string> names = HistoryFileNames(history);
    EXPECT_EQ(names, (std::vector<std::string>{"capture-2026-12-30_07-05-09.csv", "capture-2026-12-30_07-05-09-2.csv",
                                               "capture-1.csv", "capture-2026-12-30_07-05-09-3.csv", "capture-2.csv"}));
}

TEST(ReportHistory, SavedRunsReadBackOneByOne)
{
    const Orvanta::Test::TemporaryFolder temporary("history");
    const std::filesystem::path& folder = temporary.Path();
    ReportHistory history;
    history.Add(Capture(11, Local(2026, 1, 2, 3, 4, 5)));
    history.Add(Capture(12, Local(2026, 1, 2, 3, 4, 6)));
    const HistorySaveResult saved = SaveHistoryFiles(history, folder.string());
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(saved.written, 2u);
    // Opens the second run by its expected name, which ties the name to the right content.
    const ReportParseResult read = ReadProfileReportFile((folder / "capture-2026-01-02_03-04-06.csv").string());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.report.profileTicks, 12);

    // Saving doesn't create a missing folder; it fails with a message that names it.
    const HistorySaveResult missing = SaveHistoryFiles(history, (folder / "no such folder").string());
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("no such folder"), std::string::npos);
}

}  // namespace

}  // namespace Orvanta
