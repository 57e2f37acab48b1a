// ConnectWithRetry's waits, through an injected sleep and random source.

#include "connection/SharedMemoryConnection.h"
#include "tests/connection/FakeEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvanta {

using namespace RoveraviDirezudada;
using Orvanta::Test::FakeEngine;
using Orvanta::Test::FakeReply;
using Orvanta::Test::UniqueGameName;

namespace {

// Stands in for the clock and the random source, so the tests run without real waits. The hooks
// capture this object's address: it must outlive the connection and stay where it is, which is why
// each test declares it first.
struct Recorder {
    std::vector<int> sleeps;
    std::vector<int> draws;  // returned in turn by the random source
    std::size_t next = 0;

    SharedMemoryConnection::RetryHooks Hooks()
    {
        // Draws wrap around when they run out, so one value serves for every wait; an empty list
        // gives 0.
        return {[this](int ms) { sleeps.push_back(ms); },
                [this] { return draws.empty() ? 0 : draws[next++ % draws.size()]; }};
    }
};

// With a unique name and detection off, an engine that happens to run on this computer can't
// answer and end the retries early.
ConnectionSettings NoEngine()
{
    ConnectionSettings s;
    s.serverName = UniqueGameName("absent");
    s.autoDetectGame = false;
    return s;
}

}  // namespace

TEST(ConnectWithRetry, WaitsDoubleWithJitterAndAreCapped)
{
    struct Case {
        int attempts;
        int firstDelay;
        std::vector<int> draws;
        std::vector<int> expectedSleeps;
    };
    // Doubling goes on from the delay before jitter, even when a wait was skipped. In the last row
    // 1005 % 500 is 5, a jitter of -245: 245 - 245 is 0 and skipped, then 490 - 245 gives 245.
    const Case cases[] = {
        {0, 4000, {}, {}},
        {1, 4000, {}, {}},                                    // no wait after the last attempt
        {3, 4000, {250}, {4000, 8000}},                       // jitter of r - 250 with r = 250
        {3, 4000, {0, 499}, {3750, 8249}},                    // the ends of the jitter
        {6, 4000, {250}, {4000, 8000, 10000, 10000, 10000}},  // the delay never passes 10000
        {3, 100, {0}, {}},                                    // 100 - 250 < 0, then 200 - 250 < 0: no sleep
        {3, 200, {0, 499}, {649}},                            // -50 skipped, then 400 + 249
        {3, 245, {1005}, {245}},                              // r = 1005 % 500; a wait of 0 is skipped
    };
    for (const Case& c : cases) {
        Recorder recorder;
        recorder.draws = c.draws;
        SharedMemoryConnection connection(recorder.Hooks());
        connection.SetSettings(NoEngine());
        EXPECT_FALSE(connection.ConnectWithRetry(c.attempts, c.firstDelay));
        EXPECT_EQ(recorder.sleeps, c.expectedSleeps) << c.attempts << " attempts from " << c.firstDelay;
    }
}

// The first attempt succeeds, so no wait may be recorded, and the engine must have seen exactly
// one request, the ping.
TEST(ConnectWithRetry, SucceedsThroughPingAndLeavesTheConnectionClosed)
{
    FakeEngine engine(UniqueGameName("retry"));
    ASSERT_TRUE(engine.Ok()) << engine.Error();
    engine.Serve([](const std::string&) { return FakeReply{"ping"}; });

    Recorder recorder;
    SharedMemoryConnection connection(recorder.Hooks());
    ConnectionSettings s;
    s.serverName = engine.Game();
    s.autoDetectGame = false;
    s.timeoutMs = 3000;
    connection.SetSettings(s);
    EXPECT_TRUE(connection.ConnectWithRetry(3, 4000));
    EXPECT_TRUE(recorder.sleeps.empty());
    EXPECT_FALSE(connection.IsConnected());               // the Ping's Execute closed it again
    EXPECT_EQ(connection.GetSettings().timeoutMs, 3000);  // restored after the Ping
    EXPECT_EQ(engine.Requests(), std::vector<std::string>{"outs \"ping\""});
}

// An engine that answers with an error counts as a failed attempt, just like an absent one. Two
// attempts have one wait between them, and a draw of 250 adds no jitter, so it is exactly 1000.
// The two requests show that both attempts reached the engine.
TEST(ConnectWithRetry, EngineErrorOnPingRetries)
{
    FakeEngine engine(UniqueGameName("retry error"));
    ASSERT_TRUE(engine.Ok()) << engine.Error();
    engine.Serve([](const std::string&) { return FakeReply{"no", 1}; });

    Recorder recorder;
    recorder.draws = {250};
    SharedMemoryConnection connection(recorder.Hooks());
    ConnectionSettings s;
    s.serverName = engine.Game();
    s.autoDetectGame = false;
    connection.SetSettings(s);
    EXPECT_FALSE(connection.ConnectWithRetry(2, 1000));
    EXPECT_EQ(recorder.sleeps, std::vector<int>{1000});
    EXPECT_EQ(engine.Requests().size(), 2u);
    EXPECT_FALSE(connection.IsConnected());
}

}  // namespace Orvanta
