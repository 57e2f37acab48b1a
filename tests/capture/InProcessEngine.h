#pragma once

// The stand-in engine in this process behind a fake connection: scripts run
// against its world at once, and the fake clock's sleeps tick it, 20 ticks a
// second of sleep, so a watch of minutes runs in milliseconds.

#include "capture/WorldWatch.h"
#include "sim/engine/Engine.h"
#include "sim/world/WorldFile.h"
#include "tests/capture/FakeConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Orvanta {

namespace capture_test {

class InProcessEngine {
public:
    explicit InProcessEngine(std::string_view worldText) { Start(worldText); }

    // A new engine process over a new world (the game restarted).
    void Start(std::string_view worldText)
    {
        const Sim::WorldFileResult read = Sim::ParseWorldText(worldText);
        EXPECT_TRUE(read.ok) << read.error;
        Sim::EngineSettings settings;
        settings.preamble = [] { return std::string("2026-01-02 03:04:05 - tester - Stand-in engine 1.0.0"); };
        engine = std::make_unique<Sim::Engine>(Sim::World(read.description), settings);
        ++processId;
    }

    // The connection a GameConnection owns; it stays valid while this object lives.
    std::unique_ptr<FakeConnection> MakeConnection()
    {
        auto connection = std::make_unique<FakeConnection>([this](const std::string& script) {
            if (closed) {
                return FakeAnswer::Fail("The game isn't running.");
            }
            const Sim::RunResult run = engine->Execute(script, 1 << 20);
            return run.ok ? FakeAnswer::Reply(run.output) : FakeAnswer::Reply(run.error, 1);
        });
        fake = connection.get();
        fake->engineProcessId = processId;
        return connection;
    }

    void Advance(std::chrono::milliseconds duration)
    {
        carried += duration;
        while (carried >= std::chrono::milliseconds(50)) {
            carried -= std::chrono::milliseconds(50);
            if (!closed) {
                engine->Tick();
            }
        }
        if (fake != nullptr) {
            fake->engineProcessId = closed ? 0 : processId;
        }
    }

    std::unique_ptr<Sim::Engine> engine;
    FakeConnection* fake = nullptr;
    bool closed = false;
    std::uint32_t processId = 100;
    std::chrono::milliseconds carried{0};
};

// A watch clock whose sleeps tick the engine and return at once.
class EngineClock final : public IWatchClock {
public:
    explicit EngineClock(InProcessEngine& engineToTick) : engine(engineToTick) {}
    void SleepFor(std::chrono::milliseconds duration) override
    {
        elapsed += duration;
        engine.Advance(duration);
        if (onSleep) {
            onSleep(elapsed);
        }
    }
    CaptureTime Now() override { return CaptureTime{std::chrono::milliseconds(1700000000000)} + elapsed; }
    std::chrono::milliseconds Monotonic() override { return elapsed; }

    InProcessEngine& engine;
    std::chrono::milliseconds elapsed{0};
    std::function<void(std::chrono::milliseconds)> onSleep;
};

}  // namespace capture_test

}  // namespace Orvanta
