// Captures and kills over the engine's local TCP socket, against the stand-in
// engine serving its socket (--socket-port 0, the port it picked read from
// its output), checked through its request log and its own answers.

#include "EngineFixture.h"

#include "capture/AgentCountScript.h"
#include "capture/CaptureLoop.h"
#include "capture/KillScripts.h"
#include "connection/SocketConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Orvanta {

namespace {

using capture_e2e::FastClock;
using capture_e2e::Scripts;
using capture_e2e::WaitableSink;
using capture_e2e::WorldFile;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The stand-in serving its socket on a port of the system's choosing.
class SocketEngine {
public:
    explicit SocketEngine(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--socket-port", "0"});
        sim = std::make_unique<Orvanta::Test::SimProcess>(Orvanta::Test::UniqueGameName(), std::move(args));
        if (!sim->IsReady()) {
            return;
        }
        const std::string output = sim->Output();
        const std::string label = "socket port ";
        const std::size_t at = output.find(label);
        if (at != std::string::npos) {
            port = std::stoi(output.substr(at + label.size()));
        }
    }

    bool Ready() const { return sim->IsReady() && port > 0; }
    std::string Error() const { return sim->Error() + sim->Output(); }
    std::int32_t Port() const { return port; }
    Orvanta::Test::SimProcess& Process() { return *sim; }

private:
    std::unique_ptr<Orvanta::Test::SimProcess> sim;
    std::int32_t port = 0;
};

void SetPortAndTimeout(GameConnection& game, std::int32_t port, std::int32_t timeoutMs = 5000)
{
    RoveraviDirezudada::ConnectionSettings settings = game.GetSettings();
    settings.port = port;
    settings.timeoutMs = timeoutMs;
    game.SetSettings(settings);
}

std::unique_ptr<GameConnection> GameOnSocket(std::int32_t port)
{
    auto game = std::make_unique<GameConnection>(std::make_unique<RoveraviDirezudada::SocketConnection>());
    SetPortAndTimeout(*game, port);
    return game;
}

// One script on a socket connection of its own: its reply, or a text in angle
// brackets saying why there is none or that it is an error.
std::string Query(std::int32_t port, const std::string& script)
{
    RoveraviDirezudada::SocketConnection connection;
    RoveraviDirezudada::ConnectionSettings settings = connection.GetSettings();
    settings.port = port;
    connection.SetSettings(settings);
    std::string reply;
    std::int32_t code = 0;
    if (!connection.Execute(script, reply, code)) {
        return "<no answer: " + connection.GetStatus().lastError + ">";
    }
    return code == 0 ? reply : "<error: " + reply + ">";
}

struct Capture {
    GameConnection& game;
    CaptureRequest request;
    std::atomic<bool> stop{false};
    WaitableSink sink;
    FastClock clock;

    // The capture's own scripts, without the counts at its start and end
    // (which have tests of their own).
    Capture(GameConnection& connection, std::int32_t ticks) : game(connection)
    {
        request.ticks = ticks;
        request.countTurnover = false;
    }
    void Run()
    {
        RunCaptureLoop(game, request, stop, sink, clock);
        EXPECT_EQ(sink.finishedCount, 1);
    }
};

const char* const kWorld = R"(world-name Test Valley
agents 2 1 1 1 pointer 3
agents 2 15 1000 6 simple 5
agents 2 15 1000 1 creature 300
agents 2 16 1 10 simple 5
agents 3 1 1 2 compound 20
)";

TEST(SocketEndToEnd, AWholeCaptureMatchesTheEnginesWorld)
{
    const WorldFile world(kWorld);
    SocketEngine engine({"--world", world.Path(), "--tick-rate", "1000"});
    ASSERT_TRUE(engine.Ready()) << engine.Error();
    const auto game = GameOnSocket(engine.Port());
    Capture capture(*game, 20);
    capture.Run();

    ASSERT_EQ(capture.sink.errorText, "");
    ASSERT_EQ(capture.sink.reports.size(), 1u);
    const ProfileReport& report = *capture.sink.reports[0];
    EXPECT_EQ(report.source, "Test Valley");
    EXPECT_GE(report.profileTicks, 20);
    const std::vector<std::pair<Classifier, std::int32_t>> expected{
        {{2, 1, 1}, 1}, {{2, 15, 1000}, 7}, {{2, 16, 1}, 10}, {{3, 1, 1}, 2}};
    ASSERT_EQ(report.classifiers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(report.classifiers[i].classifier, expected[i].first) << i;
        EXPECT_EQ(report.classifiers[i].worldCount, expected[i].second) << expected[i].first.ToString();
    }

    // The engine got the scripts alone: no "execute" line, no "rscr" line.
    const std::vector<std::string> scripts = Scripts(engine.Process());
    ASSERT_GE(scripts.size(), 5u);
    EXPECT_EQ(scripts[0], "outs wnam");
    EXPECT_EQ(scripts[1], "dbg: cpro");
    EXPECT_EQ(scripts[2], "outv wtik");
    EXPECT_EQ(scripts[scripts.size() - 2], "dbg: prof");
    EXPECT_EQ(scripts.back(), BuildAgentCountScript(report.classifiers));
    EXPECT_EQ(engine.Process().Requests(), scripts);
}

TEST(SocketEndToEnd, AnEngineWithoutProfilerIsFoundOutByItsErrorText)
{
    SocketEngine engine({"--no-profiler"});
    ASSERT_TRUE(engine.Ready()) << engine.Error();
    const auto game = GameOnSocket(engine.Port());
    Capture capture(*game, 20);
    capture.Run();
    EXPECT_EQ(capture.sink.errorText,
              "This version of the game has no agent profiler. Use an engine built with -DAGENT_PROFILER.");
    EXPECT_EQ(Scripts(engine.Process()), (std::vector<std::string>{"outs wnam", "dbg: cpro"}));

    // The engine's own words, with the place it failed marked.
    EXPECT_EQ(Query(engine.Port(), "dbg: prof"), "<error: Agent profiler not compiled in this engine [{@}dbg: prof]>");
    EXPECT_EQ(Query(engine.Port(), "outv 1 frob"), "<error: Unknown command 'frob'\n [outv 1 {@}frob]>");
    EXPECT_EQ(Query(engine.Port(), "outs \"[{@}dbg: prof]\""), "[{@}dbg: prof]");
}

TEST(SocketEndToEnd, KillAllAndKillPercentage)
{
    const WorldFile world(kWorld);
    SocketEngine engine({"--world", world.Path()});
    ASSERT_TRUE(engine.Ready()) << engine.Error();
    const auto game = GameOnSocket(engine.Port());

    const CommandResult all = game->KillAll({2, 15, 1000});
    EXPECT_TRUE(all.IsOk()) << all.message;
    EXPECT_EQ(Query(engine.Port(), "outv totl 2 15 1000"), "1");  // the creature stays

    std::int32_t deleted = -1;
    const CommandResult half = game->KillPercentage({2, 16, 1}, 50, deleted);
    EXPECT_TRUE(half.IsOk()) << half.message;
    EXPECT_EQ(deleted, 5);
    EXPECT_EQ(Query(engine.Port(), "outv totl 2 16 1"), "5");
    EXPECT_EQ(Query(engine.Port(), "outv totl 2 1 1"), "1");

    const std::vector<std::string> scripts = Scripts(engine.Process());
    ASSERT_GE(scripts.size(), 3u);
    EXPECT_EQ(scripts[0], BuildKillAllScript({2, 15, 1000}));
    EXPECT_EQ(scripts[2], BuildKillPercentageScript({2, 16, 1}, 50));
}

// A request that runs out of time leaves nothing owed: the next request, on
// a connection of its own, gets its own reply, never the late one.
TEST(SocketEndToEnd, ALateReplyIsNeverTakenForTheNextScripts)
{
    SocketEngine engine({"--slow-ms", "500", "--tick-rate", "1000"});
    ASSERT_TRUE(engine.Ready()) << engine.Error();
    const auto game = GameOnSocket(engine.Port());
    SetPortAndTimeout(*game, engine.Port(), 300);
    std::string worldName = "before";
    const auto start = Clock::now();
    const CommandResult late = game->ReadWorldName(worldName);
    EXPECT_EQ(late.status, CommandStatus::ConnectionFailed);
    EXPECT_EQ(late.message, "Timeout waiting for response");
    EXPECT_LT(Clock::now() - start, 550ms);
    EXPECT_EQ(worldName, "before");
    EXPECT_FALSE(game->EngineOwesReply());

    SetPortAndTimeout(*game, engine.Port(), 3000);
    std::int32_t ticks = -1;
    const CommandResult next = game->ReadTickCount(ticks);  // "Meadowbank" here would be a bad reply
    EXPECT_TRUE(next.IsOk()) << next.message;
    EXPECT_GT(ticks, 0);

    Capture patient(*game, 0);
    patient.Run();
    EXPECT_EQ(patient.sink.errorText, "");
    ASSERT_EQ(patient.sink.reports.size(), 1u);
    EXPECT_EQ(patient.sink.reports[0]->source, "Meadowbank");
}

// An engine that takes requests and never answers (a modal box): each
// script waits one time-out, so the capture ends after the world name's and
// the reset's, and a stop asked for meanwhile ends it within the wait.
TEST(SocketEndToEnd, AnEngineThatNeverAnswersIsWaitedForOneTimeOutPerScript)
{
    SocketEngine engine({"--hang"});
    ASSERT_TRUE(engine.Ready()) << engine.Error();
    for (const bool stopWhileWaiting : {false, true}) {
        const auto game = GameOnSocket(engine.Port());
        SetPortAndTimeout(*game, engine.Port(), 400);
        Capture capture(*game, 20);
        const auto start = Clock::now();
        capture_e2e::StoppableThread worker(capture.stop, [&] { capture.Run(); });
        if (stopWhileWaiting) {
            std::this_thread::sleep_for(100ms);
            capture.stop = true;
        }
        ASSERT_TRUE(capture.sink.WaitForFinished());
        const auto took = capture.sink.finishedAt - start;
        worker.Join();
        EXPECT_GE(took, stopWhileWaiting ? 390ms : 790ms) << stopWhileWaiting;
        EXPECT_LT(took, stopWhileWaiting ? 1000ms : 1600ms) << stopWhileWaiting;
        if (!stopWhileWaiting) {
            EXPECT_EQ(capture.sink.errorText, "Couldn't reset the profiler (DBG: CPRO). Timeout waiting for response");
        }
        EXPECT_TRUE(capture.sink.reports.empty());
    }
}

TEST(SocketEndToEnd, AnEngineThatEndsDuringAKillAndNoEngineAtAll)
{
    const WorldFile world(kWorld);
    SocketEngine engine({"--world", world.Path(), "--exit-during-request"});
    ASSERT_TRUE(engine.Ready()) << engine.Error();
    const auto game = GameOnSocket(engine.Port());
    // Over the socket an engine that ends after taking the request looks
    // like one that answered nothing; the kill isn't confirmed.
    const CommandResult killed = game->KillAll({2, 16, 1});
    EXPECT_EQ(killed.status, CommandStatus::ScriptError);
    EXPECT_EQ(killed.message, "The game did not confirm completion.");
    EXPECT_EQ(engine.Process().WaitForExit(10s), 3);

    const std::string noEngine =
        "No running Creatures engine found (nothing listens on 127.0.0.1 port " + std::to_string(engine.Port()) + ")";
    const CommandResult after = game->KillAll({2, 16, 1});
    EXPECT_EQ(after.status, CommandStatus::ConnectionFailed);
    EXPECT_EQ(after.message, noEngine);

    Capture capture(*game, 20);
    capture.Run();
    EXPECT_EQ(capture.sink.errorText, "Couldn't connect to the game.\n\n" + noEngine +
                                          "\n\nMake sure the game is running, then check Profile > Connection "
                                          "settings.");
    EXPECT_TRUE(capture.sink.reports.empty());
}

}  // namespace

}  // namespace Orvanta
