// orvanta-cli watch as a separate program against the stand-in engine, over
// its shared memory and over its local socket, with the engine's profiler and
// without it: the polls go on either way, and a slow stretch is profiled, or
// the engine's lack of a profiler said in plain words.

#include "tests/capture/e2e/EngineFixture.h"

#include "tests/support/TransportEngine.h"
#include "tests/cli/e2e/CliRun.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using cli_e2e::CliRun;
using cli_e2e::RunCli;
using Test::Transport;
using Test::TransportEngine;

class WatchCliEndToEndTest : public ::testing::TestWithParam<Transport> {};

INSTANTIATE_TEST_SUITE_P(Transports, WatchCliEndToEndTest,
                         ::testing::Values(Transport::SharedMemory, Transport::Socket), Orvanta::Test::TransportName);

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The fast world's PACE is far above 0.5 from the start, so a stretch is
// caught a second in (and profiled after the two seconds the watch takes to
// see that no other program's profile is running).
TEST_P(WatchCliEndToEndTest, PollsAndProfilesASlowStretchOrSaysThereIsNoProfiler)
{
    for (const bool profiler : {true, false}) {
        std::vector<std::string> engineArgs = {"--tick-rate", "1000"};
        if (!profiler) {
            engineArgs.push_back("--no-profiler");
        }
        TransportEngine engine(GetParam(), engineArgs);
        ASSERT_TRUE(engine.Ready()) << engine.Error();
        const Orvanta::Test::TemporaryFolder folder("watch-cli-e2e");
        std::vector<std::string> args = {"watch"};
        const std::vector<std::string> aim = engine.Aim();
        args.insert(args.end(), aim.begin(), aim.end());
        args.insert(args.end(), {"--interval", "1", "--for", "4", "--capture-when-pace-above", "0.5", "--for-at-least",
                                 "1", "--output-dir", folder.Path().string()});
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.err, "") << profiler;
        EXPECT_EQ(run.out.rfind("00:00:00  tick ", 0), 0u) << run.out;
        // At least the polls before the stretch was profiled; how many follow
        // it within the watch's time depends on the machine's speed.
        EXPECT_GE(CountOf(run.out, "  PACE "), 2u) << run.out;

        std::size_t reports = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            reports += entry.path().filename().string().rfind("slow-", 0) == 0 ? 1u : 0u;
        }
        if (profiler) {
            EXPECT_EQ(run.exitCode, 0) << run.out;
            EXPECT_NE(run.out.find("Slow stretch caught (PACE "), std::string::npos) << run.out;
            EXPECT_EQ(reports, 1u);
        } else {
            EXPECT_EQ(run.exitCode, 1) << run.out;
            EXPECT_NE(run.out.find(" couldn't be profiled: This version of the game has no agent profiler. Use an "
                                   "engine built with -DAGENT_PROFILER. Watching goes on.\n"),
                      std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find("No slow stretch was caught.\n"), std::string::npos) << run.out;
            EXPECT_EQ(reports, 0u);
        }

        // The polls leave the profiler alone: only the stretch's capture
        // resets it.
        const std::vector<std::string> scripts = engine.Scripts();
        ASSERT_FALSE(scripts.empty());
        EXPECT_EQ(scripts[0].find("dbg:"), std::string::npos) << scripts[0];
    }
}

}  // namespace

}  // namespace Orvanta
