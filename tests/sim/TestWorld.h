#pragma once

// A small world for the stand-in engine's tests, and an engine over it.

#include "sim/engine/Engine.h"
#include "sim/world/WorldFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace Orvanta {

namespace SimTest {

// The pointer, two creatures, ten agents of 2 15 1000, three unnamed 2 15
// 1001, two of 3 0 0 (a classifier with zeros), four of 3 1 2 and two paused
// ornaments: 24 agents.
inline constexpr std::string_view kSmallWorld = R"(world-name Test Garden
engine-work 1000
agents 2 1 1 1 pointer 2 name=Hand
agents 4 1 1 2 creature 500 name=Wanderer
agents 2 15 1000 10 simple 20 name=Example agent
agents 2 15 1001 3 simple 20
agents 3 0 0 2 compound 10 name=Odd machine
agents 3 1 2 4 compound 10 interval=2
agents 2 21 1 2 simple 5 paused name=Ornament
)";

inline std::unique_ptr<Orvanta::Sim::Engine> MakeEngine(std::string_view worldText = kSmallWorld,
                                                        Orvanta::Sim::EngineSettings settings = {})
{
    const Orvanta::Sim::WorldFileResult read = Orvanta::Sim::ParseWorldText(worldText);
    EXPECT_TRUE(read.ok) << read.error;
    if (!settings.preamble) {
        settings.preamble = [] { return std::string("2026-01-02 03:04:05 - tester - Stand-in engine 1.0.0"); };
    }
    return std::make_unique<Orvanta::Sim::Engine>(Orvanta::Sim::World(read.description), std::move(settings));
}

// Runs a script; the output on success, "ERROR: message" on failure.
inline std::string RunCaos(Orvanta::Sim::Engine& engine, std::string_view script)
{
    Orvanta::Sim::RunResult result = engine.Execute(script, std::size_t{1} << 20);
    return result.ok ? result.output : "ERROR: " + result.error;
}

}  // namespace SimTest

}  // namespace Orvanta
