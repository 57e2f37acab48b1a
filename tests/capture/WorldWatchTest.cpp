/*
 * Tests the long watch over a running world, from its arithmetic up to whole runs. Growth, ranking
 * and slow-stretch detection are first fed made-up readings. RunWorldWatch then polls the
 * in-process engine through a GameConnection, with an EngineClock whose sleeps advance the world,
 * and reports to a RecordingWatchSink that the tests inspect afterwards. The engine must be
 * declared before the connection and clock, which refer to it. The fake connection belongs to the
 * GameConnection, so its recorded scripts can be read only while that lives.
 */
#include "capture/SlowStretch.h"
#include "capture/WatchGrowth.h"
#include "capture/WorldWatch.h"
#include "tests/capture/InProcessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using namespace std::chrono_literals;
using capture_test::EngineClock;
using capture_test::InProcessEngine;

std::vector<CountPoint> Line(double perHour, int points, double minutesApart, double wobble = 0.0)
{
    std::vector<CountPoint> line;
    for (int i = 0; i < points; ++i) {
        const double hours = i * minutesApart / 60.0;
        line.push_back({hours, 100.0 + perHour * hours + ((i % 2) != 0 ? wobble : -wobble)});
    }
    return line;
}

TEST(WatchGrowth, ASlopeNeedsEnoughReadingsOverEnoughTime)
{
    struct Case {
        const char* what;
        std::vector<CountPoint> points;
        bool known;
        bool steady;
        double perHour;
    };
    // Five readings 0.2 minutes apart span only 48 seconds, so their number is enough but their
    // time isn't. The last case climbs by 0.75 in 4.5 minutes while swinging 40 either way: a
    // slope is known, but it can't be called steady.
    const std::vector<Case> cases = {
        {"four readings", Line(600, 4, 1), false, false, 0},
        {"five readings within a minute", Line(600, 5, 0.2), false, false, 0},
        {"a steady climb", Line(600, 30, 0.5), true, true, 600},
        {"a churning count that stays level", Line(0, 30, 0.5, 20), true, false, 0},
        {"a falling count", Line(-120, 30, 0.5), true, false, -120},
        {"a small climb lost in churn", Line(10, 10, 0.5, 40), true, false, 10},
    };
    for (const Case& c : cases) {
        const Growth growth = GrowthOf(c.points);
        EXPECT_EQ(growth.known, c.known) << c.what;
        EXPECT_EQ(growth.growsSteadily, c.steady) << c.what;
        if (c.known) {
            // Three standard errors allow for the churn. The floor of 1 is for the exact lines,
            // whose standard error is practically zero.
            EXPECT_NEAR(growth.perHour, c.perHour, std::max(1.0, 3 * growth.standardError)) << c.what;
        }
    }
    EXPECT_EQ(GrowthText(GrowthOf(Line(600, 30, 0.5))), "+600 an hour");
    EXPECT_EQ(GrowthText(GrowthOf(Line(600, 3, 0.5))), "not known yet");
}

TEST(WatchGrowth, TheClassifierThatPilesUpRanksFirstEvenWhenOthersAreBigger)
{
    // Unknown has only three readings, so it ranks last, even behind the level Spark, although its
    // line climbs by 50 an hour.
    const std::vector<ClassifierSeries> series = {
        {{2, 16, 1}, "Spark", Line(0, 30, 0.5, 30)},
        {{3, 3, 3}, "Unknown", Line(50, 3, 0.5)},
        {{2, 10, 1}, "Egg", Line(600, 30, 0.5)},
        {{2, 15, 1}, "Glowbug", Line(60, 30, 0.5)},
    };
    const std::vector<PileUp> ranking = RankPileUps(series);
    ASSERT_EQ(ranking.size(), 4u);
    EXPECT_EQ(ranking[0].name, "Egg");
    EXPECT_EQ(ranking[1].name, "Glowbug");
    EXPECT_EQ(ranking[2].name, "Spark");
    EXPECT_EQ(ranking[3].name, "Unknown");
    EXPECT_NEAR(ranking[0].lastAgents - ranking[0].firstAgents, 600 * 14.5 / 60, 1e-9);
}

TEST(WatchGrowth, HistorysReportsGiveOneReadingEachFromTheirWorldCount)
{
    // Sized once at the start, so the pointers taken in the loop stay valid.
    std::vector<ProfileReport> reports(6);
    std::vector<const ProfileReport*> pointers;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        // Ten minutes and 20 agents separate neighbouring reports, which makes 20 * 6 = 120 an
        // hour.
        reports[i].capturedAt = CaptureTime{std::chrono::milliseconds(1700000000000)} + std::chrono::minutes(10 * i);
        ClassifierStats row;
        row.classifier = {2, 10, 1};
        row.name = "Egg";
        row.updatesPerTick = 1.0;
        row.worldCount = static_cast<std::int32_t>(10 + 20 * i);
        reports[i].classifiers.push_back(row);
        pointers.push_back(&reports[i]);
    }
    reports[5].capturedAt.reset();  // no time: left out
    const std::vector<ClassifierSeries> series = SeriesFromReports(pointers);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].points.size(), 5u);
    const Growth growth = GrowthOf(series[0].points);
    EXPECT_NEAR(growth.perHour, 120.0, 1e-6);
}

TEST(SlowStretch, ItIsCaughtOnceWhenPaceStaysAboveTheThresholdLongEnough)
{
    SlowStretchDetector detector({1.2, 40s});
    std::vector<std::string> caught;
    const auto feed = [&](std::chrono::milliseconds at, double pace) {
        if (const auto stretch = detector.Add(at, pace)) {
            caught.push_back(stretch->reason);
        }
    };
    feed(0s, 1.5);
    feed(5s, 1.1);  // dips below: the stretch starts again
    // The new stretch starts at 10 s and is caught at 50 s. Its readings are four of 1.40 and five
    // of 1.44, a mean of 1.42. The readings at 55 and 60 s belong to the same stretch and must not
    // report it again.
    for (int s = 10; s <= 60; s += 5) {
        feed(std::chrono::seconds(s), s < 30 ? 1.40 : 1.44);
    }
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0], "PACE 1.42 for 40 s");
    feed(65s, 0.9);
    feed(70s, 2.0);
    // Without the reset, the reading at 115 s would end a stretch of 45 s begun at 70 s and be
    // caught. With it, counting starts afresh at 115 s and is complete at 155 s.
    detector.Reset();  // a gap: the game was away
    feed(115s, 2.0);
    EXPECT_EQ(caught.size(), 1u);
    feed(155s, 2.0);
    ASSERT_EQ(caught.size(), 2u);
    EXPECT_EQ(caught[1], "PACE 2.00 for 40 s");
}

TEST(WatchPoll, TheReadingIsTickPaceAndTotal)
{
    const auto reading = ParseWatchPollReply("1234 1.420000 57");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->tick, 1234);
    EXPECT_DOUBLE_EQ(reading->pace, 1.42);
    EXPECT_EQ(reading->totalAgents, 57);
    // "nan" is a valid floating-point text for many parsers, so it has to be refused explicitly,
    // as does a negative total.
    for (const char* bad : {"", "1234 1.42", "1234 x 57", "1234 1.42 57 9", "1 nan 5", "1 1.0 -3"}) {
        EXPECT_FALSE(ParseWatchPollReply(bad)) << bad;
    }
}

// Records what a watch tells its sink.
class RecordingWatchSink final : public IWatchSink {
public:
    void Sampled(const WatchSample& sample) override { samples.push_back(sample); }
    void Notice(WatchNotice kind, const std::string& text) override { notices.push_back({kind, text}); }
    // Both lists grow together, so the same index gives a stretch and its report.
    void SlowStretchCaptured(const SlowStretch& stretch, std::shared_ptr<ProfileReport> report) override
    {
        stretches.push_back(stretch);
        reports.push_back(std::move(report));
    }
    // Counted rather than flagged, so a test can tell one call from several.
    void Finished(const std::string& errorText) override
    {
        ++finished;
        error = errorText;
    }

    std::vector<WatchSample> samples;
    std::vector<std::pair<WatchNotice, std::string>> notices;
    std::vector<SlowStretch> stretches;
    std::vector<std::shared_ptr<ProfileReport>> reports;
    int finished = 0;
    std::string error;
};

// Turns samples, which list all classifiers at one moment, into one series per classifier over
// time, as RankPileUps needs. A classifier's series begins with the first sample that lists it,
// and samples without it add no point.
std::vector<ClassifierSeries> SeriesOf(const std::vector<WatchSample>& samples)
{
    std::vector<ClassifierSeries> series;
    for (const WatchSample& sample : samples) {
        for (const WatchClassifierCount& count : sample.classifiers) {
            auto it = std::find_if(series.begin(), series.end(),
                                   [&](const ClassifierSeries& s) { return s.classifier == count.classifier; });
            if (it == series.end()) {
                series.push_back({count.classifier, count.name, {}});
                // push_back may have moved the elements, so the old iterator can't be used any
                // more.
                it = series.end() - 1;
            }
            // Elapsed time becomes fractional hours, so that the slopes come out per hour.
            it->points.push_back({std::chrono::duration<double, std::ratio<3600>>(sample.elapsed).count(),
                                  static_cast<double>(count.agents)});
        }
    }
    return series;
}

// Eggs are born at 30 a minute and stay. Sparks are born four times as fast but have a lifetime,
// so their number levels off. A ranking by births or by size would wrongly put Spark first.
constexpr std::string_view kBreedingWorld = R"(world-name Breeding
engine-work 5000
agents 2 1 1 1 pointer 2 name=Hand
agents 2 10 1 2 simple 30 births=30 name=Egg
agents 2 16 1 40 simple 12 births=120 lifetime=20 name=Spark
agents 3 1 1 5 compound 100 name=Door
)";

TEST(WorldWatch, ThePilingClassifierRanksFirstAndTheProfilerIsNeverReset)
{
    InProcessEngine engine(kBreedingWorld);
    GameConnection game(engine.MakeConnection());
    EngineClock clock(engine);
    RecordingWatchSink sink;
    WatchRequest request;
    request.interval = 5s;
    request.duration = 10min;
    const std::atomic<bool> stop{false};
    RunWorldWatch(game, request, stop, sink, clock);

    EXPECT_EQ(sink.finished, 1);
    EXPECT_TRUE(sink.notices.empty());
    // One sample every 5 s for 600 s, the first at 0 s: 120 samples, the last at 595 s.
    ASSERT_EQ(sink.samples.size(), 120u);
    const WatchSample& last = sink.samples.back();
    EXPECT_TRUE(last.countsKnown);
    EXPECT_EQ(last.elapsed, 595s);
    EXPECT_EQ(last.tick, 595 * 20);
    // The pointer, the 2 first eggs, 295 born since, 35 sparks and 5 doors. At one egg every 2 s
    // about 297 are born in 595 s, so the bound leaves a little room.
    EXPECT_GE(last.totalAgents, 1 + 2 + 295 + 35 + 5);
    const std::vector<PileUp> ranking = RankPileUps(SeriesOf(sink.samples));
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(ranking[0].name, "Egg");
    EXPECT_TRUE(ranking[0].growth.growsSteadily);
    // 30 births a minute times 60.
    EXPECT_NEAR(ranking[0].growth.perHour, 1800.0, 5.0);
    for (const PileUp& pile : ranking) {
        if (pile.name == "Spark") {
            EXPECT_FALSE(pile.growth.growsSteadily);
        }
    }
    // With no slow-stretch rule set, the watch has no reason to touch the profiler's state, which
    // another program may be using.
    for (const std::string& script : engine.fake->scripts) {
        EXPECT_EQ(script.find("cpro"), std::string::npos) << script;
        EXPECT_EQ(script.find("spro"), std::string::npos) << script;
    }
    // The profiler's report is asked for once, to learn the classifiers.
    EXPECT_EQ(std::count(engine.fake->scripts.begin(), engine.fake->scripts.end(), "dbg: prof"), 1);
}

TEST(WorldWatch, TheWatchGoesOnWhenTheGameIsClosedAndStartedAgain)
{
    InProcessEngine engine(kBreedingWorld);
    GameConnection game(engine.MakeConnection());
    EngineClock clock(engine);
    // Called after each sleep with the total time slept. The comparisons are exact, so they rely
    // on sleeps that end at precisely 30 s and 60 s.
    clock.onSleep = [&](std::chrono::milliseconds at) {
        if (at == 30s) {
            engine.closed = true;
        }
        if (at == 60s) {
            // Start also raises the process id, so the new world comes with a new process, as
            // after a real restart.
            engine.Start("world-name Second\nagents 2 20 1 3 simple 10 name=Newcomer\n");
            engine.closed = false;
        }
    };
    RecordingWatchSink sink;
    WatchRequest request;
    request.interval = 5s;
    request.duration = 90s;
    const std::atomic<bool> stop{false};
    RunWorldWatch(game, request, stop, sink, clock);

    // One notice for the loss and one for the return: the failed polls in between stay silent.
    ASSERT_EQ(sink.notices.size(), 2u);
    EXPECT_EQ(sink.notices[0].first, WatchNotice::GameLost);
    // The words in parentheses are the connection's own failure text, from MakeConnection.
    EXPECT_EQ(sink.notices[0].second,
              "The game isn't answering (The game isn't running.). Watching goes on and picks the game up again "
              "when it is back.");
    EXPECT_EQ(sink.notices[1].first, WatchNotice::GameBack);
    EXPECT_EQ(sink.notices[1].second, "The game was started again (world \"Second\"): watching goes on.");
    // The time away counts towards the 90 s. Six samples come before the loss and six after the
    // return.
    ASSERT_EQ(sink.samples.size(), 12u);  // 0 to 25 s, then 60 to 85 s
    const WatchSample& after = sink.samples.back();
    ASSERT_TRUE(after.countsKnown);
    ASSERT_EQ(after.classifiers.size(), 2u);  // the new world's pointer and its one classifier
    EXPECT_EQ(after.classifiers[1].name, "Newcomer");
    EXPECT_EQ(after.classifiers[1].agents, 3);
    EXPECT_EQ(sink.finished, 1);
}

TEST(WorldWatch, ASlowStretchIsProfiledOnceWithItsReason)
{
    // Each egg costs 1 ms: from about 45 eggs the ticks take longer than 50 ms.
    InProcessEngine engine("world-name Slowing\nengine-work 5000\nagents 2 10 1 1 simple 1000 births=60 name=Egg\n");
    GameConnection game(engine.MakeConnection());
    EngineClock clock(engine);
    RecordingWatchSink sink;
    WatchRequest request;
    request.interval = 5s;
    request.duration = 3min;
    // One egg is born each second, so the pace passes 1.0 after roughly 45 s and has been above it
    // for 20 s well before the three minutes are over.
    request.captureWhen = SlowStretchRule{1.0, 20s};
    request.capture.ticks = 200;
    const std::atomic<bool> stop{false};
    RunWorldWatch(game, request, stop, sink, clock);

    // The pace stays high for the rest of the watch, yet the stretch is captured only once.
    ASSERT_EQ(sink.stretches.size(), 1u);
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0]->captureReason, sink.stretches[0].reason);
    // A lower bound, because the profile may run past the 200 ticks asked for before it is read.
    EXPECT_GE(sink.reports[0]->profileTicks, 200);
    EXPECT_EQ(sink.stretches[0].lasted, 20s);
    EXPECT_GT(sink.stretches[0].meanPace, 1.0);
    ASSERT_FALSE(sink.notices.empty());
    // Resetting the profiler affects whoever else uses it, so the notice has to say so.
    EXPECT_EQ(sink.notices[0].first, WatchNotice::Capturing);
    EXPECT_NE(sink.notices[0].second.find("the game's agent profiler is reset"), std::string::npos);
    EXPECT_EQ(std::count(engine.fake->scripts.begin(), engine.fake->scripts.end(), "dbg: cpro"), 1);
}

// Takes turns with the program's other captures: refuses with a sentence, or
// lets the capture run and is told when it is over.
class TurnGate final : public IWatchCaptureGate {
public:
    explicit TurnGate(std::string refusal) : why(std::move(refusal)) {}
    // An empty string lets the capture begin; any other text is the reason for refusing it.
    std::string TryBegin() override
    {
        ++asked;
        return why;
    }
    void End() override { ++ended; }
    std::uint64_t OwnCapturesBegun() override { return 0; }

    std::string why;
    int asked = 0;
    int ended = 0;
};

TEST(WorldWatch, ASlowStretchWaitsItsTurnWithTheProgramsOtherCaptures)
{
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy);
        InProcessEngine engine(
            "world-name Slowing\nengine-work 5000\nagents 2 10 1 1 simple 1000 births=60 name=Egg\n");
        GameConnection game(engine.MakeConnection());
        EngineClock clock(engine);
        RecordingWatchSink sink;
        // The refusal is put into the middle of the notice, after a colon, which is why it starts
        // in lower case and brings its own full stop.
        TurnGate gate(busy ? "a profile you started is running." : "");
        WatchRequest request;
        request.interval = 5s;
        request.duration = 3min;
        request.captureWhen = SlowStretchRule{1.0, 20s};
        request.capture.ticks = 200;
        request.gate = &gate;
        const std::atomic<bool> stop{false};
        RunWorldWatch(game, request, stop, sink, clock);

        // A refused stretch isn't offered again while it lasts, so the gate is asked once either
        // way.
        EXPECT_EQ(gate.asked, 1);
        // End belongs to a TryBegin that allowed the capture. After a refusal it must not be
        // called, since the turn is someone else's.
        EXPECT_EQ(gate.ended, busy ? 0 : 1);
        EXPECT_EQ(sink.reports.size(), busy ? 0u : 1u);
        EXPECT_EQ(std::count(engine.fake->scripts.begin(), engine.fake->scripts.end(), "dbg: cpro"), busy ? 0 : 1);
        if (busy) {
            ASSERT_EQ(sink.notices.size(), 1u);
            EXPECT_EQ(sink.notices[0].first, WatchNotice::CaptureSkipped);
            // rfind with position 0 tests for a prefix. The measured pace that follows is left
            // open.
            EXPECT_EQ(sink.notices[0].second.rfind("The slow stretch (PACE ", 0), 0u);
            EXPECT_NE(
                sink.notices[0].second.find(" wasn't profiled: a profile you started is running. Watching goes on."),
                std::string::npos);
        }
    }
}

TEST(WorldWatch, AProfilerAnotherProgramIsUsingIsNotResetForASlowStretch)
{
    struct Case {
        const char* what;
        std::vector<std::string> others;  // what the other program sends at 30 s, then at 35 s
        bool captured;
    } cases[] = {
        {"no other program", {}, true},
        {"another program profiling", {"dbg: cpro"}, false},
        {"another program that stopped its profile", {"dbg: cpro", "dbg: spro"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InProcessEngine engine(
            "world-name Slowing\nengine-work 5000\nagents 2 10 1 1 simple 1000 births=60 name=Egg\n");
        GameConnection game(engine.MakeConnection());
        EngineClock clock(engine);
        clock.onSleep = [&](std::chrono::milliseconds at) {
            for (std::size_t i = 0; i < c.others.size(); ++i) {
                // The first command goes out at 30 s and the second at 35 s, both before the world
                // has enough eggs to be slow.
                if (at == 30s + 5s * static_cast<long long>(i)) {
                    // Sent straight to the engine and not through the fake connection, so it isn't
                    // recorded there. The count of "dbg: cpro" below therefore covers the watch's
                    // own resets only.
                    engine.engine->Execute(c.others[i], 1 << 20);
                }
            }
        };
        RecordingWatchSink sink;
        WatchRequest request;
        request.interval = 5s;
        request.duration = 3min;
        request.captureWhen = SlowStretchRule{1.0, 20s};
        request.capture.ticks = 200;
        const std::atomic<bool> stop{false};
        RunWorldWatch(game, request, stop, sink, clock);

        EXPECT_EQ(sink.reports.size(), c.captured ? 1u : 0u);
        EXPECT_EQ(std::count(engine.fake->scripts.begin(), engine.fake->scripts.end(), "dbg: cpro"),
                  c.captured ? 1 : 0);
        if (!c.captured) {
            ASSERT_EQ(sink.notices.size(), 1u);
            EXPECT_EQ(sink.notices[0].first, WatchNotice::CaptureSkipped);
            // The number of ticks stands between the two pieces checked and is left open, as it
            // depends on when the stretch is caught.
            EXPECT_NE(sink.notices[0].second.find(" wasn't profiled: another program reset the game's agent "
                                                  "profiler "),
                      std::string::npos)
                << sink.notices[0].second;
            EXPECT_NE(sink.notices[0].second.find(" ticks ago and may still be profiling, so it isn't reset under "
                                                  "that program. Watching goes on."),
                      std::string::npos);
        }
    }
}

}  // namespace

}  // namespace Orvanta
