// The watch against the stand-in engine as a separate process, ticking 50
// times as fast as normal while the watch's clock runs 50 times as fast too,
// so that three minutes of world time pass in under four seconds.

#include "capture/WatchGrowth.h"
#include "capture/WorldWatch.h"
#include "report/CaptureTurnover.h"
#include "tests/capture/e2e/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace Orvanta {

namespace {

using namespace std::chrono_literals;
using capture_e2e::PointAt;
using capture_e2e::WorldFile;

// Both sides share this factor: the engine is asked for 20 * 50 = 1000 ticks a second and
// FastWatchClock runs 50 times as fast, so the watch still sees 20 ticks to each of its seconds.
// Changing it for one side alone would shift the measured pace and growth.
constexpr int kSpeed = 50;

class FastWatchClock final : public IWatchClock {
public:
    void SleepFor(std::chrono::milliseconds duration) override
    {
        // A 5 s wait of the watch takes 100 ms here. The division is in whole milliseconds, so a
        // wait under 50 ms becomes none at all.
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + duration / kSpeed);
    }
    CaptureTime Now() override { return real.Now(); }
    std::chrono::milliseconds Monotonic() override
    {
        // The real time is cut to whole milliseconds before it is multiplied, so the watch's time
        // moves in steps of 50 ms. It has to grow by the factor that SleepFor divides by, or waits
        // and elapsed time would disagree.
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start) * kSpeed;
    }

private:
    SteadyCaptureClock real;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// Keeps what the watch reports so that the test can judge it after RunWorldWatch returns. Samples
// are regrouped from one list per moment into one series per classifier, the form RankPileUps
// takes.
class Sink final : public IWatchSink {
public:
    void Sampled(const WatchSample& sample) override
    {
        const double hours = std::chrono::duration<double, std::ratio<3600>>(sample.elapsed).count();
        for (const WatchClassifierCount& count : sample.classifiers) {
            // The first sighting of a classifier creates its series and later ones add to it. A
            // sample that doesn't list the classifier adds no point, not a zero.
            ClassifierSeries& s =
                series[std::make_tuple(count.classifier.family, count.classifier.genus, count.classifier.species)];
            s.classifier = count.classifier;
            s.name = count.name;
            s.points.push_back({hours, static_cast<double>(count.agents)});
        }
        if (samples == 0) {
            first = sample;
        }
        last = sample;
        ++samples;
    }
    void Notice(WatchNotice kind, const std::string&) override { notices.push_back(kind); }
    void SlowStretchCaptured(const SlowStretch& stretch, std::shared_ptr<ProfileReport> report) override
    {
        reasons.push_back(stretch.reason);
        reports.push_back(std::move(report));
    }
    void Finished(const std::string& text) override { error = text; }

    std::vector<PileUp> Ranking() const
    {
        std::vector<ClassifierSeries> all;
        for (const auto& entry : series) {
            all.push_back(entry.second);
        }
        return RankPileUps(all);
    }

    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, ClassifierSeries> series;
    std::vector<WatchNotice> notices;
    std::vector<std::string> reasons;
    std::vector<std::shared_ptr<ProfileReport>> reports;
    int samples = 0;
    WatchSample first;
    WatchSample last;
    std::string error;
};

TEST(WatchEndToEnd, ABreedingWorldPilesUpSlowsDownAndIsProfiledWithItsChurnCounted)
{
    // Eggs: ten a world second, 2 us each, so PACE passes 1 after about 50 s
    // at this speed; sparks live two seconds.
    const WorldFile world(R"(world-name Breeding
engine-work 100
agents 2 1 1 1 pointer 0
agents 2 10 1 1 simple 2 births=600 name=Egg
agents 2 16 1 20 simple 1 births=600 lifetime=2 name=Spark
agents 3 1 1 4 compound 1 name=Door
)");
    Orvanta::Test::SimOptions options;
    // 1000 ticks a second leave 1 ms for a tick. After 50 world seconds some 500 eggs at 2 us each
    // fill that by themselves, which is where the PACE of 1 comes from.
    options.args = {"--world", world.Path(), "--tick-rate", std::to_string(20 * kSpeed)};
    options.logRequests = false;
    Orvanta::Test::SimProcess sim(options);
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    GameConnection game;
    PointAt(game, sim.GameName());

    WatchRequest request;
    // 180 s at one sample every 5 s makes about 36 samples. The check for 25 below leaves room for
    // a busy machine.
    request.interval = 5s;
    request.duration = 180s;
    request.captureWhen = SlowStretchRule{1.0, 20s};
    // 200 ticks are ten world seconds, five times a spark's life, so about a hundred sparks should
    // die within the capture. The check for more than 10 is loose on purpose.
    request.capture.ticks = 20 * 10;
    FastWatchClock clock;
    Sink sink;
    // Stays false, so the request's duration is what ends the watch.
    const std::atomic<bool> stop{false};
    RunWorldWatch(game, request, stop, sink, clock);

    EXPECT_EQ(sink.error, "");
    EXPECT_GE(sink.samples, 25);
    const std::vector<PileUp> ranking = sink.Ranking();
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(ranking[0].name, "Egg");
    EXPECT_TRUE(ranking[0].growth.growsSteadily);
    // Half an egg a tick, at the ticks an hour of the watch the engine ran
    // (a busy machine ticks it slower than asked).
    const double hours =
        std::chrono::duration<double, std::ratio<3600>>(sink.last.elapsed - sink.first.elapsed).count();
    const double ticksAnHour = static_cast<double>(sink.last.tick - sink.first.tick) / hours;
    // At full speed an hour of the watch has 72000 ticks, so 36000 eggs are expected, give or take
    // 7200. Taking the ticks from the samples keeps the check valid when the engine falls behind.
    EXPECT_NEAR(ranking[0].growth.perHour, 0.5 * ticksAnHour, 0.2 * 0.5 * ticksAnHour);

    // The world stays slow once the eggs have piled up, yet one capture is expected for the whole
    // stretch. Sink adds the reason and the report together, so index 0 of both belongs to the
    // same capture.
    ASSERT_EQ(sink.reasons.size(), 1u);
    EXPECT_TRUE(sink.reasons[0].starts_with("PACE ")) << sink.reasons[0];
    ASSERT_EQ(sink.reports.size(), 1u);
    const ProfileReport& report = *sink.reports[0];
    EXPECT_EQ(report.captureReason, sink.reasons[0]);
    const auto spark = std::find_if(report.classifiers.begin(), report.classifiers.end(),
                                    [](const ClassifierStats& row) { return row.name == "Spark"; });
    ASSERT_NE(spark, report.classifiers.end());
    EXPECT_TRUE(spark->turnoverExact);
    // A missing count becomes 0 and fails the check, where reading the empty optional would throw.
    EXPECT_GT(spark->agentsDied.value_or(0), 10);
    EXPECT_NE(TurnoverText(*spark).find("died during the capture"), std::string::npos);
}

}  // namespace

}  // namespace Orvanta
