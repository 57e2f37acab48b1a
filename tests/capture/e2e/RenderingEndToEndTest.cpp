// PACE with and without the display's rendering, against the stand-in engine
// as a separate process: the world flags are put back whatever happens, and
// only on the engine measured.

#include "EngineFixture.h"

#include "capture/RenderingMeasurement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using capture_e2e::FastClock;
using capture_e2e::WorldFile;

// Agents take a tenth of the tick, the engine's other work a tenth, and
// rendering two fifths: two thirds of PACE.
const char* const kWorld = R"(world-name Studio
engine-work 5000
render-work 20000
agents 2 1 1 1 pointer 0
agents 2 13 7 10 simple 500 name=Bee hive
)";

const std::vector<std::string> kFastTicks{"--tick-rate", "200"};

class RenderingEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        args.insert(args.end(), kFastTicks.begin(), kFastTicks.end());
        sim = std::make_unique<Orvanta::Test::SimProcess>(Orvanta::Test::UniqueGameName(), args);
        ASSERT_TRUE(sim->IsReady()) << sim->Error();
        capture_e2e::PointAt(game, sim->GameName());
    }

    std::string Flags(const Orvanta::Test::SimProcess& engine)
    {
        return capture_e2e::Query(engine.GameName(), "outv wolf 15 0");
    }

    RenderingMeasurement Measure()
    {
        RenderingMeasurementRequest request;
        request.ticks = 20;
        return MeasureWithoutRendering(
            game, request, stop,
            [this](const std::string& text, int gauge) {
                progress.push_back(text);
                gauges.push_back(gauge);
                if (onProgress) {
                    onProgress(text);
                }
            },
            clock);
    }

    WorldFile world{kWorld};
    std::vector<std::string> args{"--world", world.Path()};
    std::unique_ptr<Orvanta::Test::SimProcess> sim;
    GameConnection game;
    std::atomic<bool> stop{false};
    FastClock clock;
    std::vector<std::string> progress;
    std::vector<int> gauges;
    std::function<void(const std::string&)> onProgress;
};

TEST_F(RenderingEndToEndTest, MeasuresRenderingsShareAndPutsEveryFlagBack)
{
    // Fastest ticks and autokill on as well: they stay as they were.
    ASSERT_EQ(capture_e2e::Query(sim->GameName(), "outv wolf 0 11"), "11");
    const RenderingMeasurement measured = Measure();
    ASSERT_TRUE(measured.IsMeasured()) << measured.message;
    EXPECT_EQ(measured.flagsBefore, 11);
    EXPECT_TRUE(measured.flagsRestored);
    EXPECT_EQ(Flags(*sim), "11");
    ASSERT_TRUE(measured.withRendering && measured.withoutRendering);
    EXPECT_NEAR(measured.paceWithRendering / measured.paceWithoutRendering, 3.0, 0.01);
    EXPECT_NEAR(measured.renderingShare, 2.0 / 3.0, 0.01);
    EXPECT_NE(measured.message.find(": rendering takes about 67 % of the tick."), std::string::npos)
        << measured.message;
    EXPECT_EQ(measured.message.rfind("With display rendering off, PACE fell from ", 0), 0u) << measured.message;
    // Both captures' progress, the second's gauge after the first's.
    EXPECT_NE(std::find(progress.begin(), progress.end(), "Switching display rendering off..."), progress.end());
    EXPECT_EQ(progress.back(), "Switching display rendering back on...");
    EXPECT_GT(*std::max_element(gauges.begin(), gauges.end()), 20);

    // The scripts the game got for the flags: one read-and-switch, one restore.
    std::vector<std::string> flagScripts;
    for (const std::string& script : capture_e2e::Scripts(*sim)) {
        if (script.find("wolf") != std::string::npos) {
            flagScripts.push_back(script);
        }
    }
    EXPECT_EQ(flagScripts, (std::vector<std::string>{"outv wolf 0 11", RenderingScripts::kSwitchOff,
                                                     RenderingScripts::Restore(11), "outv wolf 15 0"}));
}

TEST_F(RenderingEndToEndTest, AStopDuringTheCaptureWithoutRenderingStillPutsTheFlagsBack)
{
    onProgress = [this](const std::string& text) {
        if (text.rfind("Display rendering off: ", 0) == 0) {
            stop = true;
        }
    };
    const RenderingMeasurement measured = Measure();
    EXPECT_EQ(measured.status, RenderingMeasurementStatus::Stopped);
    EXPECT_TRUE(measured.flagsRestored);
    EXPECT_EQ(measured.message, "The measurement was stopped. Display rendering is back as it was.");
    EXPECT_EQ(Flags(*sim), "1");
}

// The second capture reaches another game that took over the settings: the
// measurement fails, and the flags go back on the engine measured alone.
TEST_F(RenderingEndToEndTest, ACaptureFromAnotherGameFailsAndOnlyTheMeasuredGamesFlagsChange)
{
    Orvanta::Test::SimProcess other(Orvanta::Test::UniqueGameName(), args);
    ASSERT_TRUE(other.IsReady()) << other.Error();
    ASSERT_EQ(capture_e2e::Query(other.GameName(), "outv wolf 0 3"), "3");
    onProgress = [&](const std::string& text) {
        if (text.rfind("Display rendering off: ", 0) == 0) {
            capture_e2e::PointAt(game, other.GameName());
        }
    };
    const RenderingMeasurement measured = Measure();
    EXPECT_EQ(measured.status, RenderingMeasurementStatus::Failed);
    EXPECT_NE(measured.message.find("another game"), std::string::npos) << measured.message;
    EXPECT_TRUE(measured.flagsRestored);
    EXPECT_EQ(Flags(*sim), "1");
    EXPECT_EQ(Flags(other), "3");
    for (const std::string& script : capture_e2e::Scripts(other)) {
        EXPECT_NE(script, RenderingScripts::kSwitchOff);
        EXPECT_NE(script, RenderingScripts::Restore(1));
    }
}

TEST_F(RenderingEndToEndTest, RenderingAlreadyOffChangesNothing)
{
    ASSERT_EQ(capture_e2e::Query(sim->GameName(), "outv wolf 0 2"), "2");
    const RenderingMeasurement measured = Measure();
    EXPECT_EQ(measured.status, RenderingMeasurementStatus::RenderingAlreadyOff);
    EXPECT_FALSE(measured.renderingSwitchedOff);
    EXPECT_FALSE(measured.withoutRendering);
    EXPECT_EQ(Flags(*sim), "2");
}

}  // namespace

}  // namespace Orvanta
