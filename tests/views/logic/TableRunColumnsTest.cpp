/*
 * Builds small profile reports in memory and checks what is derived from them beyond the table's
 * own figures: growth per hour, median and spread over repeated runs, the optional columns, and
 * the notes about agents that died or were born during a capture. The helpers put together rows
 * and whole reports, which the tests hand to free functions or to TableRunColumns and
 * TurnoverCardNotes. Runs are passed as pointers, so the reports stay in named locals while they
 * are compared. The inputs are small enough for the expected figures to be worked out by hand.
 */
#include "views/logic/HoverCard.h"
#include "views/logic/SummaryFigures.h"
#include "views/logic/TableRunColumns.h"

#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using std::chrono::minutes;

constexpr Classifier kEgg{2, 10, 1};
constexpr Classifier kSpark{2, 16, 1};
constexpr Classifier kNorn{4, 1, 1};

ClassifierStats Agents(Classifier classifier, std::optional<std::int32_t> inWorld, double updatesPerTick = 0.0)
{
    return ReportRows::RowOf(classifier).WorldCount(inWorld).UpdatesPerTick(updatesPerTick);
}

ProfileReport WorldRun(std::vector<ClassifierStats> rows, std::optional<minutes> at, std::string world = "Meadow",
                       std::int32_t ticks = 400)
{
    ProfileReport report;
    report.classifiers = std::move(rows);
    report.source = std::move(world);
    report.profileTicks = ticks;
    if (at) {
        // Timed runs count from one fixed base, so only the minutes between them matter and the
        // result doesn't depend on the clock.
        report.capturedAt = CaptureTime(std::chrono::hours(500'000)) + *at;
    }
    return report;
}

// A row whose agents came and went: 10 left at the end, each updating once a
// tick at 0.002 base ticks an update.
ClassifierStats Churning(std::int32_t died, std::int32_t born, std::int32_t atEnd = 10)
{
    // The figures have to agree with each other and with WorldRun's default of 400 ticks: 10
    // agents make 10 updates and take 0.02 base ticks in a tick, with 4000 updates in all.
    ClassifierStats row = ReportRows::RowOf(kSpark)
                              .Name("Spark")
                              .WorldCount(atEnd)
                              .UpdatesPerTick(atEnd)
                              .TimePerUpdate(0.002)
                              .TimePerTick(0.002 * atEnd)
                              .TotalUpdates(400 * atEnd);
    // Keeps the balance start + born - died = end: Churning(31, 0) starts with 41 agents,
    // Churning(0, 4) with 6.
    row.agentsAtStart = atEnd + died - born;
    row.agentsDied = died;
    row.agentsBorn = born;
    row.turnoverExact = true;
    return row;
}

TEST(TableRunColumns, GrowthPerHourFromTheRunsOfAWorld)
{
    // Eggs grow by 60 each half hour; the sparks of the first run are gone
    // after it (a run without a classifier had none of it); the norns have
    // no world count, so their agents are the profiler's count.
    const ProfileReport first =
        WorldRun({Agents(kEgg, 10), Agents(kSpark, 60), Agents(kNorn, std::nullopt, 4.0)}, minutes(0));
    const ProfileReport second = WorldRun({Agents(kEgg, 70), Agents(kNorn, std::nullopt, 4.0)}, minutes(30));
    const ProfileReport third = WorldRun({Agents(kEgg, 130), Agents(kNorn, std::nullopt, 4.0)}, minutes(60));
    const ProfileReport untimed = WorldRun({Agents(kEgg, 5000)}, std::nullopt);

    // The untimed run stands between timed ones and has 5000 eggs, so counting it would spoil the
    // result. Eggs go from 10 to 130 in an hour, which is +120; sparks go from 60 to 0, which is
    // -60.
    const ByClassifier<double> growth = AgentGrowthFromRuns({&first, &untimed, &second, &third});
    ASSERT_EQ(growth.size(), 3u);
    EXPECT_NEAR(growth.at(kEgg), 120.0, 1e-9);
    EXPECT_NEAR(growth.at(kSpark), -60.0, 1e-9);
    EXPECT_NEAR(growth.at(kNorn), 0.0, 1e-9);

    // Too little to go by: one timed run, or runs a minute apart.
    const ProfileReport soon = WorldRun({Agents(kEgg, 20)}, minutes(1));
    EXPECT_TRUE(AgentGrowthFromRuns({&first, &untimed}).empty());
    // Ten more eggs in one minute would extrapolate to 600 an hour; so short a span gives no entry
    // instead.
    EXPECT_TRUE(AgentGrowthFromRuns({&first, &soon}).empty());
}

TEST(TableRunColumns, RepeatedRunsOfTheSameWorldAndTicksGiveMedianAndSpread)
{
    const auto timed = [](double time, std::string world = "Meadow", std::int32_t ticks = 400) {
        return WorldRun({ReportRows::RowOf(kEgg).TimePerTick(time).WorldCount(3)}, minutes(0), std::move(world), ticks);
    };
    const ProfileReport a = timed(0.01);
    const ProfileReport b = timed(0.02);
    const ProfileReport c = timed(0.10);
    // At 5.0 either of these two runs would stand out in the median or the spread if it were let
    // in.
    const ProfileReport otherWorld = timed(5.0, "Desert");
    const ProfileReport longer = timed(5.0, "Meadow", 1200);

    // With true, a run must match the reference run's ticks as well as its world; with false the
    // world is enough, so the 1200-tick run counts too. The order of the input is kept.
    const std::vector<const ProfileReport*> runs = RunsOfWorld({&a, &otherWorld, &b, &longer, &c}, c, true);
    EXPECT_EQ(runs, (std::vector<const ProfileReport*>{&a, &b, &c}));
    EXPECT_EQ(RunsOfWorld({&a, &otherWorld, &longer}, a, false).size(), 2u);
    // A long History: the newest runs only.
    const std::vector<const ProfileReport*> many(kMaxTableRuns + 5, &a);
    std::vector<const ProfileReport*> manyAndLast = many;
    // The one different run goes last, so finding it at the back shows that the limit drops runs
    // from the front.
    manyAndLast.push_back(&b);
    const std::vector<const ProfileReport*> newest = RunsOfWorld(manyAndLast, a, true);
    ASSERT_EQ(newest.size(), kMaxTableRuns);
    EXPECT_EQ(newest.back(), &b);

    const ByClassifier<TimeSpread> spread = TimeSpreadFromRuns(runs);
    ASSERT_EQ(spread.count(kEgg), 1u);
    // The median keeps the slow third run from pulling the figure up: the mean of 0.01, 0.02 and
    // 0.10 would be about 0.043.
    EXPECT_DOUBLE_EQ(spread.at(kEgg).median, 0.02);
    EXPECT_DOUBLE_EQ(spread.at(kEgg).spread, 0.01);  // the distances 0.01, 0 and 0.08
    EXPECT_EQ(spread.at(kEgg).runs, 3u);
    EXPECT_TRUE(TimeSpreadFromRuns({&a}).empty());
}

TEST(TableRunColumns, ColumnsShowOnlyWhatThereIsAndSortWithBlanksLast)
{
    TableRunColumns columns;
    auto plain = std::make_shared<const ProfileReport>(WorldRun({Agents(kEgg, 3), Agents(kNorn, 2)}, minutes(0)));
    columns.SetReport(plain);
    EXPECT_EQ(columns.ColumnCount(), 0);

    ClassifierStats egg = Agents(kEgg, 3);
    // A count of zero is not the same as no count: the eggs' 0 deaths show as "0", while the
    // norns, whose counts are never set, get a blank cell.
    egg.agentsDied = 0;
    egg.agentsBorn = 2;
    auto counted =
        std::make_shared<const ProfileReport>(WorldRun({egg, Churning(31, 0), Agents(kNorn, 2)}, minutes(0)));
    columns.SetReport(counted);
    columns.SetGrowth({{kEgg, 120.0}, {kSpark, -3.25}});
    columns.SetSpread({{kSpark, TimeSpread{0.0204, 0.0012, 4}}});
    std::vector<std::string> headers;
    for (int column = 0; column < columns.ColumnCount(); ++column) {
        headers.emplace_back(columns.Header(column));
        EXPECT_NE(std::string(columns.Tooltip(column)), "") << headers.back();
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"Died", "Born", "Growth/h", "Median", "Spread"}));

    // Rows: the eggs, the sparks, the norns (counted by no census).
    EXPECT_EQ(columns.CellText(0, 0), "0");
    EXPECT_EQ(columns.CellText(0, 1), "2");
    EXPECT_EQ(columns.CellText(1, 0), "31");
    EXPECT_EQ(columns.CellText(2, 0), "");
    EXPECT_EQ(columns.CellText(0, 2), "+120");
    // -3.25 lies exactly halfway between two one-decimal values and comes out with the even digit,
    // -3.2.
    EXPECT_EQ(columns.CellText(1, 2), "-3.2");
    EXPECT_EQ(columns.CellText(2, 2), "");
    EXPECT_EQ(columns.CellText(1, 3), "0.0204");
    EXPECT_EQ(columns.CellText(1, 4), "0.0012");
    EXPECT_EQ(columns.CellText(0, 3), "");
    // A row past the end gives blank text rather than reading out of range.
    EXPECT_EQ(columns.CellText(9, 0), "");
    // Median and Spread are times and follow the unit; the counts don't.
    const TimeDisplay us{TimeUnit::Microseconds, kStandardTickMs};
    // 0.0204 base ticks x 50 ms is 1.02 ms, or 1020 µs.
    EXPECT_EQ(columns.CellText(1, 3, us), "1020");
    EXPECT_EQ(columns.CellText(1, 4, {TimeUnit::Milliseconds, kStandardTickMs}), "0.06");
    EXPECT_EQ(columns.CellText(1, 0, us), "31");
    EXPECT_EQ(columns.CellText(0, 2, us), "+120");

    // Both directions are checked because blanks stay last in each: descending order is not simply
    // ascending order reversed.
    for (const bool ascending : {false, true}) {
        std::vector<std::uint32_t> rows{2, 0, 1};
        columns.Sort(rows, 2, ascending);
        EXPECT_EQ(rows, ascending ? (std::vector<std::uint32_t>{1, 0, 2}) : (std::vector<std::uint32_t>{0, 1, 2}));
    }
    std::vector<std::uint32_t> died{0, 1, 2};
    columns.Sort(died, 0, false);
    // The eggs' zero ranks ahead of the norns' blank.
    EXPECT_EQ(died, (std::vector<std::uint32_t>{1, 0, 2}));

    // Died and Born come from the report, so they stay when the figures taken from other runs are
    // cleared.
    columns.SetGrowth({});
    columns.SetSpread({});
    EXPECT_EQ(columns.ColumnCount(), 2);
}

TEST(TableRunColumns, AnIncompleteRowSaysWhatIsMissingAndEstimatesOnlyWithSurvivors)
{
    const ClassifierStats died = Churning(31, 0);
    EXPECT_EQ(IncompleteMark(died), "(incomplete)");
    // Half the capture on average, at the survivors' rate: 0.5 x 31 x 1 x 0.002.
    EXPECT_EQ(TurnoverNote(died),
              "31 of its agents died during the capture: their time isn't in this report. Had they lived to the "
              "end, they would have added about 3.1 % of the tick budget.");

    // Every agent died: nothing left to measure the rate on, so no estimate.
    ClassifierStats allDied = Churning(12, 0, 0);
    // An inexact count is only a lower bound, which turns the wording into "At least".
    allDied.turnoverExact = false;
    const std::string note = TurnoverNote(allDied);
    EXPECT_EQ(note, "At least 12 of its agents died during the capture: their time isn't in this report.");

    const ClassifierStats born = Churning(0, 4);
    EXPECT_EQ(IncompleteMark(born), "(incomplete)");
    // Births mark the row as incomplete too, but they bring no estimate of lost time.
    EXPECT_EQ(TurnoverNote(born), "4 were born during the capture and count only from their birth.");

    const ClassifierStats complete = Agents(kEgg, 3);
    EXPECT_EQ(IncompleteMark(complete), "");
    EXPECT_EQ(TurnoverNote(complete), "");
}

TEST(TableRunColumns, ChartCardsAndTheSummarySayWhatTheCaptureMissed)
{
    ProfileReport report = WorldRun({Churning(31, 0), Agents(kEgg, 3)}, minutes(0));
    report.totalAgentTime = 0.02;
    const TurnoverCardNotes notes(report);
    // The note is wrapped to the card's width and added after the lines passed in, so it starts at
    // index 2.
    const std::vector<std::string> lines = notes.With({"2 16 1  Spark", "2.00% of tick budget"}, kSpark);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[2].rfind("31 of its agents died", 0), 0u);
    std::string joined;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 56u) << lines[i];
        joined += (joined.empty() ? "" : " ") + lines[i];
    }
    // Joining the wrapped lines with single spaces must give back the table's note exactly, so
    // wrapping may break only at spaces and lose no word.
    EXPECT_EQ(joined, TurnoverNote(report.classifiers[0]));
    EXPECT_EQ(notes.With({"egg"}, kEgg), std::vector<std::string>{"egg"});
    // The norn has no row in this report at all, and its card is left as it was, like that of the
    // egg with no turnover.
    EXPECT_EQ(notes.With({"norn"}, kNorn), std::vector<std::string>{"norn"});

    // The share is missing time over measured plus missing time: 0.031 / (0.02 + 0.031) is about
    // 60.8 %.
    EXPECT_EQ(ComputeSummaryFigures(report).missingTimeText,
              "Agents died during the capture in 1 classifier: about 60.8 % of the world's agent time may be missing "
              "from this report.");
    EXPECT_EQ(ComputeSummaryFigures(WorldRun({Agents(kEgg, 3)}, minutes(0))).missingTimeText, "");
}

}  // namespace

}  // namespace Orvanta
