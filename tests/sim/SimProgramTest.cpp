// orvanta-sim as a separate process: start-up, serving, the fault switches
// and a clean stop that removes its named objects.

#include "report/ReportReader.h"
#include "tests/sim/RawEngineClient.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#ifndef _WIN32
#include <signal.h>
#endif

namespace Orvanta {

namespace {

using namespace std::chrono_literals;
using Orvanta::SimTest::ProbeObjects;
using Orvanta::SimTest::RawEngineClient;
using Orvanta::Test::SimOptions;
using Orvanta::Test::SimProcess;
using Orvanta::Test::UniqueGameName;

// A generous limit for answers and exits that are expected, so a slow machine doesn't fail the
// tests. Where no answer should come, the tests pass 300 or 500 ms instead of waiting this long.
constexpr auto kAnswerTimeout = 10s;

// Builds a path without creating the file. The game name in front keeps test runs from sharing a
// file; callers hold on to the result, since another call would make another name, and remove the
// file themselves.
std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / (UniqueGameName() + " " + name)).string();
}

// True when none of the four kinds of object can be found under the game's name. Ask after the
// simulator has ended and the clients are closed: on Windows a named object lives as long as any
// process holds a handle to it.
bool NoObjectsLeft(const std::string& game)
{
    const auto present = ProbeObjects(game);
    return !present.mutex && !present.request && !present.result && !present.mapping;
}

TEST(SimProgram, ServesRequestsAndStopsCleanlyRemovingItsObjects)
{
    // At 1000 ticks a second, the short sleep before the profile report is enough for some ticks
    // to pass.
    SimProcess sim(UniqueGameName(), {"--tick-rate", "1000"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    // The ready line carries the process id, which the shared header must repeat below.
    EXPECT_NE(sim.Output().find("ready " + std::to_string(sim.Pid()) + "\n"), std::string::npos) << sim.Output();
    {
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        EXPECT_EQ(client.Magic(), "c2e@");
        EXPECT_EQ(client.Pid(), sim.Pid());
        EXPECT_EQ(client.BufferSize(), 1048576u);
        EXPECT_EQ(client.DataLength(), 0u);
        // The view may be larger than the 24 header bytes plus the buffer, because memory is
        // mapped in whole pages.
        EXPECT_GE(client.ViewSize(), 24u + 1048576u);

        ASSERT_TRUE(client.Exchange("execute\nouts \"ping\"", kAnswerTimeout));
        EXPECT_EQ(client.ResultCode(), 0);
        // Four letters and the zero byte make 5.
        EXPECT_EQ(client.DataLength(), 5u);
        EXPECT_EQ(client.Data(5), std::string("ping\0", 5));

        ASSERT_TRUE(client.Exchange("execute\nouts wnam frob", kAnswerTimeout));
        EXPECT_EQ(client.ResultCode(), 1);
        EXPECT_EQ(client.Reply(), "Unknown command 'frob' (token 3)");

        // A report needs profiled ticks: without them its PACE divides by zero.
        std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(client.Exchange("execute\ndbg: prof", kAnswerTimeout));
        EXPECT_TRUE(ParseProfileReport(client.Reply()).ok) << client.Reply();
        // Closes the client before the stop, so that its handles can't keep the objects alive for
        // the check at the end.
        client.Close();
    }
    // The simulator's own record must hold the requests in the order sent, the failed one
    // included, with their line breaks restored.
    EXPECT_EQ(sim.Requests(),
              (std::vector<std::string>{"execute\nouts \"ping\"", "execute\nouts wnam frob", "execute\ndbg: prof"}));
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_TRUE(NoObjectsLeft(sim.GameName()));
}

// What the client claims must not lead the simulator outside its 32 byte buffer, and one bad
// request must not end the service.
TEST(SimProgram, SurvivesNonsenseInTheSharedArea)
{
    SimProcess sim(UniqueGameName(), {"--buffer-size", "32"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    RawEngineClient client;
    ASSERT_TRUE(client.Open(sim.GameName()));
    // A length far beyond the buffer and no zero byte anywhere.
    // It reads as a request of an unknown type: an empty reply.
    ASSERT_TRUE(client.ExchangeRaw(std::string(4096, 'x'), 0xFFFFFFFFu, kAnswerTimeout));
    // The unknown type is answered with code 0, and the length of 1 is the zero byte of an empty
    // text.
    EXPECT_EQ(client.ResultCode(), 0);
    EXPECT_EQ(client.DataLength(), 1u);
    // An ordinary exchange afterwards shows that the simulator is still serving.
    ASSERT_TRUE(client.Exchange("execute\noutv 7", kAnswerTimeout));
    EXPECT_EQ(client.Reply(), "7");
}

TEST(SimProgram, RepliesAreCutToTheBuffer)
{
    // The request takes 17 bytes and so fits the 20, while the 26 letter name does not: the reply
    // keeps 19 letters, A to S, and the zero byte.
    SimProcess sim(UniqueGameName(), {"--buffer-size", "20", "--world-name", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    RawEngineClient client;
    ASSERT_TRUE(client.Open(sim.GameName()));
    EXPECT_EQ(client.BufferSize(), 20u);
    ASSERT_TRUE(client.Exchange("execute\nouts wnam", kAnswerTimeout));
    EXPECT_EQ(client.DataLength(), 20u);
    EXPECT_EQ(client.Data(20), std::string("ABCDEFGHIJKLMNOPQRS\0", 20));
}

TEST(SimProgram, WorldFileSeedAndWorldName)
{
    const std::string world = TempPath("world.txt");
    {
        // The inner block closes the stream, so the whole file is on disk before the simulator
        // opens it. Binary mode keeps the line breaks as written on every platform.
        std::ofstream out(world, std::ios::binary);
        out << "world-name From File\nagents 2 15 1000 7 simple 10\nagents 3 0 0 2 compound 5\n";
    }
    {
        SimProcess sim(UniqueGameName(), {"--world", world, "--tick-rate", "0"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        ASSERT_TRUE(client.Exchange("execute\nouts wnam outv totl 0 0 0 outv wtik", kAnswerTimeout));
        // Three outputs run together: the name, 10 agents and tick 0. The file lists 7 and 2
        // agents, so the total is one more than those.
        EXPECT_EQ(client.Reply(), "From File100");
        // At the default 20 ticks a second, 120 ms would bring two ticks, so a count still at 0
        // shows that the rate of 0 pauses the world.
        std::this_thread::sleep_for(120ms);
        ASSERT_TRUE(client.Exchange("execute\noutv wtik", kAnswerTimeout));
        EXPECT_EQ(client.Reply(), "0");
    }
    {
        // The switch wins over the name in the file, and a name of two spaces is kept, not trimmed
        // or taken as missing.
        SimProcess sim(UniqueGameName(), {"--world", world, "--world-name", "  ", "--tick-rate", "1000"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        ASSERT_TRUE(client.Exchange("execute\nouts wnam", kAnswerTimeout));
        EXPECT_EQ(client.Reply(), "  ");
        std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(client.Exchange("execute\noutv wtik", kAnswerTimeout));
        // Checks for some progress, not an exact count, since the sleep and the process's
        // scheduling vary.
        EXPECT_GT(std::stoi(client.Reply()), 0);
    }
    std::filesystem::remove(world);
}

// Exit code 2 stands for bad input, whether an unknown switch or a world file that can't be read,
// here for its agent kind 'robot'. Other tests expect 1 when the game name is taken and 3 for an
// exit during a request.
TEST(SimProgram, BadCommandLinesAndWorldFilesExitWithCodeTwo)
{
    const std::string world = TempPath("bad world.txt");
    {
        std::ofstream out(world, std::ios::binary);
        out << "agents 2 1 1 1 robot 1\n";
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frob"}, std::vector<std::string>{"--world", world}}) {
        SimOptions options;
        options.args = args;
        // The process ends before it could report ready, so waiting for that would be pointless;
        // the exit code is what counts.
        options.waitForReady = false;
        SimProcess sim(options);
        EXPECT_EQ(sim.WaitForExit(kAnswerTimeout), 2);
        EXPECT_NE(sim.Output().find("orvanta-sim: "), std::string::npos) << sim.Output();
    }
    std::filesystem::remove(world);
}

// The mutex guards the game name. The second process must fail on it and exit with 1 before it
// touches anything the first one uses.
TEST(SimProgram, ASecondEngineCannotTakeAGameNameInUse)
{
    SimProcess first(UniqueGameName());
    ASSERT_TRUE(first.IsReady()) << first.Error();
    SimOptions options;
    options.gameName = first.GameName();
    options.waitForReady = false;
    SimProcess second(options);
    EXPECT_EQ(second.WaitForExit(kAnswerTimeout), 1);
    EXPECT_NE(second.Output().find("cannot create the mutex"), std::string::npos) << second.Output();
    // Connects after the failed start, to show that it neither removed nor replaced the first
    // simulator's objects.
    RawEngineClient client;
    ASSERT_TRUE(client.Open(first.GameName()));
    ASSERT_TRUE(client.Exchange("execute\nouts \"still here\"", kAnswerTimeout));
    EXPECT_EQ(client.Reply(), "still here");
}

TEST(SimProgram, MissingObjectSwitches)
{
    // The flags stand for mutex, request event, result event and mapping, in that order. Leaving
    // out the request event leaves the mutex alone, while leaving out the result event still gives
    // a mapping.
    const struct {
        const char* flag;
        Orvanta::SimTest::ObjectsPresent present;
    } cases[] = {
        {"--no-request-event", {true, false, false, false}},
        {"--no-result-event", {true, true, false, true}},
        {"--no-mapping", {true, true, true, false}},
    };
    for (const auto& c : cases) {
        // Adds the switch to a failure's message, since all the cases share the same checks.
        SCOPED_TRACE(c.flag);
        SimProcess sim(UniqueGameName(), {c.flag});
        // A simulator with objects left out still reports ready, and below it still stops with
        // code 0.
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        const auto present = ProbeObjects(sim.GameName());
        EXPECT_EQ(present.mutex, c.present.mutex);
        EXPECT_EQ(present.request, c.present.request);
        EXPECT_EQ(present.result, c.present.result);
        EXPECT_EQ(present.mapping, c.present.mapping);
        EXPECT_EQ(sim.Stop(), 0);
        EXPECT_TRUE(NoObjectsLeft(sim.GameName()));
    }
}

TEST(SimProgram, HeaderAndReplyShapeSwitches)
{
    {
        // These switches alter what the header claims. The client must get the false values as
        // they stand, so nothing is exchanged here.
        SimProcess sim(UniqueGameName(), {"--bad-magic", "--header-buffer-size", "4000000000"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        EXPECT_EQ(client.Magic(), "c2e!");
        EXPECT_EQ(client.BufferSize(), 4000000000u);
    }
    {
        // The length field says 5000, though the text and its zero byte take 43. Without the
        // profiler, 'dbg: cpro' fails with code 1, which also shows that the false length leaves
        // the result code and text alone.
        SimProcess sim(UniqueGameName(), {"--reply-length", "5000", "--no-profiler"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        ASSERT_TRUE(client.Exchange("execute\ndbg: cpro", kAnswerTimeout));
        EXPECT_EQ(client.DataLength(), 5000u);
        EXPECT_EQ(client.ResultCode(), 1);
        EXPECT_EQ(client.Data(43), std::string("Agent profiler not compiled in this engine\0", 43));
    }
    {
        SimProcess sim(UniqueGameName(), {"--no-zero-byte"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        ASSERT_TRUE(client.Exchange("execute\nouts \"ab\"", kAnswerTimeout));
        EXPECT_EQ(client.DataLength(), 2u);
        // Request and reply share one buffer: "ab" overwrites the first two letters of "execute",
        // and the "ec" after them stays.
        EXPECT_EQ(client.Data(4), "abec");  // the request's own bytes follow
    }
}

TEST(SimProgram, AnswerGarbageAndTicksBackwards)
{
    {
        // The switch may be repeated and takes two arguments each time, a script and its answer.
        // Spaces and line breaks in the answer arrive unchanged.
        SimProcess sim(UniqueGameName(), {"--answer", "outv wtik", " 12\n", "--answer", "dbg: prof", "junk"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        ASSERT_TRUE(client.Exchange("execute\noutv wtik", kAnswerTimeout));
        EXPECT_EQ(client.Reply(), " 12\n");
        ASSERT_TRUE(client.Exchange("execute\ndbg: prof", kAnswerTimeout));
        EXPECT_EQ(client.Reply(), "junk");
        // A script without a fixed answer still runs in the engine.
        ASSERT_TRUE(client.Exchange("execute\nouts \"ping\"", kAnswerTimeout));
        EXPECT_EQ(client.Reply(), "ping");
    }
    {
        SimProcess sim(UniqueGameName(), {"--garbage-replies"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        ASSERT_TRUE(client.Exchange("execute\nouts \"ping\"", kAnswerTimeout));
        // The code still says success, so a client can tell this reply is wrong by its text alone.
        EXPECT_EQ(client.ResultCode(), 0);
        EXPECT_NE(client.Reply(), "ping");
    }
    {
        SimProcess sim(UniqueGameName(), {"--ticks-backwards", "1", "--tick-rate", "1000"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        // Lets the tick count climb well above zero first, so there is room for the later reading
        // to be lower.
        std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(client.Exchange("execute\noutv wtik", kAnswerTimeout));
        const int first = std::stoi(client.Reply());
        ASSERT_TRUE(client.Exchange("execute\noutv wtik", kAnswerTimeout));
        // The second reading must be below the first although the world kept ticking between the
        // two.
        EXPECT_LT(std::stoi(client.Reply()), first);
    }
}

TEST(SimProgram, HangSlowAndExitDuringRequest)
{
    {
        SimProcess sim(UniqueGameName(), {"--hang"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        EXPECT_FALSE(client.Exchange("execute\nouts \"ping\"", 300ms));
        // The request is recorded before the simulator hangs, so a test can tell a request that
        // arrived from one that was lost.
        EXPECT_EQ(sim.Requests(), std::vector<std::string>{"execute\nouts \"ping\""});
        client.Close();
        // Hanging blocks the answer but not the stop: the process still ends with code 0.
        EXPECT_EQ(sim.Stop(), 0);
    }
    {
        SimProcess sim(UniqueGameName(), {"--slow-ms", "200"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        // Taken before the exchange, so the measured time covers the whole delay. The limit is 190
        // ms, not 200, to allow for coarse timers.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(client.Exchange("execute\nouts \"late\"", kAnswerTimeout));
        EXPECT_GE(std::chrono::steady_clock::now() - start, 190ms);
        EXPECT_EQ(client.Reply(), "late");
    }
    {
        SimProcess sim(UniqueGameName(), {"--exit-during-request"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        RawEngineClient client;
        ASSERT_TRUE(client.Open(sim.GameName()));
        EXPECT_FALSE(client.Exchange("execute\nouts \"ping\"", 500ms));
        // Code 3 sets this deliberate exit apart from a normal stop. The request was recorded
        // first, as the next check shows.
        EXPECT_EQ(sim.WaitForExit(kAnswerTimeout), 3);
        EXPECT_EQ(sim.Requests(), std::vector<std::string>{"execute\nouts \"ping\""});
        // The client still has the objects open after the simulator is gone, so it must close
        // before they are looked for.
        client.Close();
        EXPECT_TRUE(NoObjectsLeft(sim.GameName()));
    }
}

// A second simulator plays the parent. It only has to be a process whose id is passed on; it did
// not start the child itself.
TEST(SimProgram, StopsWhenItsParentEnds)
{
    SimProcess parent(UniqueGameName(), {"--tick-rate", "0"});
    ASSERT_TRUE(parent.IsReady()) << parent.Error();
    SimProcess child(UniqueGameName(), {"--parent", std::to_string(parent.Pid())});
    ASSERT_TRUE(child.IsReady()) << child.Error();
    EXPECT_EQ(parent.Stop(), 0);
    // The end of the parent counts as a normal stop: code 0, with the child's own objects removed.
    EXPECT_EQ(child.WaitForExit(kAnswerTimeout), 0);
    EXPECT_TRUE(NoObjectsLeft(child.GameName()));
}

#ifndef _WIN32
TEST(SimProgram, StopsAtTheEndOfItsInputWhenAsked)
{
    // Standard input is the null device here, so the end comes at once.
    SimOptions options;
    options.args = {"--stdin-exit"};
    // The process may end before its ready line is noticed, so the test waits for the exit alone.
    options.waitForReady = false;
    SimProcess sim(options);
    EXPECT_EQ(sim.WaitForExit(kAnswerTimeout), 0) << sim.Output();
    EXPECT_TRUE(NoObjectsLeft(sim.GameName()));
}

TEST(SimProgram, InterruptStopsCleanlyToo)
{
    SimProcess sim(UniqueGameName());
    // The signal must come after the ready line; during start-up it could arrive before the
    // simulator handles it.
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    ASSERT_EQ(kill(static_cast<pid_t>(sim.Pid()), SIGINT), 0);
    // By default SIGINT kills a process without an exit code of its own, so 0 shows that the
    // signal was caught and led to an orderly stop.
    EXPECT_EQ(sim.WaitForExit(kAnswerTimeout), 0);
    EXPECT_TRUE(NoObjectsLeft(sim.GameName()));
}
#endif

}  // namespace

}  // namespace Orvanta
