// Two clients of one engine in two programs, one after the other: a request
// that one program gave up on is still answered by the engine later, and that
// answer must never become the next program's. The stand-in engine and both
// clients are processes of their own (client/EngineClient.cpp).

#include "capture/KillScripts.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineRequests.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef ORVANTA_ENGINE_CLIENT_PATH
#error "ORVANTA_ENGINE_CLIENT_PATH must name the orvanta-engine-client program"
#endif

namespace Orvanta {

namespace {

using Orvanta::Test::ReceivedScripts;
using Orvanta::Test::SimProcess;
using Orvanta::Test::UniqueGameName;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kStillBusy = "The game is still busy with an earlier request and hasn't answered it yet.";

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string lines;
    for (const char c : text.str()) {
        if (c != '\r') {
            lines += c;
        }
    }
    return lines;
}

// One run of the client program, started and (unless told otherwise) waited for.
class ClientRun {
public:
    ClientRun(const std::string& game, int timeoutMs, std::vector<std::string> command)
    {
        static int counter = 0;
        const auto base =
            std::filesystem::temp_directory_path() /
            ("orvanta-engine-client-" + std::to_string(Test::CurrentPid()) + "-" + std::to_string(++counter));
        outPath = base.string() + ".out";
        errPath = base.string() + ".err";
        std::vector<std::string> args = {game, std::to_string(timeoutMs)};
        args.insert(args.end(), command.begin(), command.end());
        std::string error;
        started = child.Start(ORVANTA_ENGINE_CLIENT_PATH, args, outPath, errPath, error);
        EXPECT_TRUE(started) << error;
        start = Clock::now();
    }
    ~ClientRun()
    {
        if (started && child.IsRunning()) {
            child.Kill();
            child.WaitForExit(10s);
        }
        std::filesystem::remove(outPath);
        std::filesystem::remove(errPath);
    }
    ClientRun(const ClientRun&) = delete;
    ClientRun& operator=(const ClientRun&) = delete;

    void Wait()
    {
        if (started) {
            exitCode = child.WaitForExit(60s);
        }
        took = Clock::now() - start;
    }
    void Kill()
    {
        child.Kill();
        child.WaitForExit(10s);
    }
    std::string Out() const { return Slurp(outPath); }
    std::string Err() const { return Slurp(errPath); }

    std::optional<int> exitCode;
    Clock::duration took{};

private:
    Test::ChildProcess child;
    bool started = false;
    Clock::time_point start;
    std::string outPath;
    std::string errPath;
};

std::optional<int> Finished(ClientRun& run)
{
    run.Wait();
    return run.exitCode;
}

std::vector<std::string> Exec(const std::string& script)
{
    return {"exec", script};
}

// What one of the two programs sends and what it prints when the engine
// answers it.
struct Client {
    std::vector<std::string> command;
    std::string script;
    std::string printed;
};

// Waits until the engine has received `count` requests.
bool EngineReceived(const SimProcess& sim, std::size_t count)
{
    const auto until = Clock::now() + 20s;
    while (sim.Requests().size() < count) {
        if (Clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

}  // namespace

// The first program gives up after its time-out and ends at once; the second,
// started while the engine still works on the first request, waits for that
// answer, throws it away and reports only what its own script did.
TEST(LateReplyAcrossPrograms, ALateAnswerIsNeverTheNextProgramsAnswer)
{
    const std::vector<std::pair<Client, Client>> cases = {
        {{{"kill", "2", "15", "2"}, BuildKillAllScript({2, 15, 2}), ""},
         {{"kill", "3", "1", "1"}, BuildKillAllScript({3, 1, 1}), "done 3 1 1\n"}},
        {{Exec("outs \"first\""), "outs \"first\"", ""}, {Exec("outs \"second\""), "outs \"second\"", "second\n"}},
    };
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(second.script);
        SimProcess sim(UniqueGameName(), {"--slow-ms", "2500"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();

        ClientRun gaveUp(sim.GameName(), 700, first.command);
        EXPECT_EQ(Finished(gaveUp), 2);
        EXPECT_EQ(gaveUp.Err(), "Timeout waiting for response\n");
        // It ends when its time-out has run out, without waiting once more.
        EXPECT_LT(gaveUp.took, 1300ms);

        ClientRun next(sim.GameName(), 8000, second.command);
        EXPECT_EQ(Finished(next), 0) << next.Err();
        EXPECT_EQ(next.Out(), second.printed);
        EXPECT_EQ(ReceivedScripts(sim), (std::vector<std::string>{first.script, second.script}));
    }
}

// The answer came before the next program started: the result event that
// nobody took is still set, and it isn't the next program's answer either.
TEST(LateReplyAcrossPrograms, AnAnswerThatCameBeforeTheNextProgramIsNotItsAnswer)
{
    SimProcess sim(UniqueGameName(), {"--slow-ms", "600"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    ClientRun gaveUp(sim.GameName(), 200, Exec("outs \"first\""));
    EXPECT_EQ(Finished(gaveUp), 2);
    std::this_thread::sleep_for(1000ms);

    ClientRun next(sim.GameName(), 5000, Exec("outs \"second\""));
    EXPECT_EQ(Finished(next), 0) << next.Err();
    EXPECT_EQ(next.Out(), "second\n");
    ClientRun third(sim.GameName(), 5000, Exec("outs \"third\""));
    EXPECT_EQ(Finished(third), 0) << third.Err();
    EXPECT_EQ(third.Out(), "third\n");
    EXPECT_EQ(ReceivedScripts(sim), (std::vector<std::string>{"outs \"first\"", "outs \"second\"", "outs \"third\""}));
}

// An engine that never answers: the next program's command fails with the
// reason, and its script is never sent.
TEST(LateReplyAcrossPrograms, AnEngineThatNeverAnswersGetsNothingMore)
{
    SimProcess sim(UniqueGameName(), {"--hang"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    ClientRun gaveUp(sim.GameName(), 300, Exec("outv 1"));
    EXPECT_EQ(Finished(gaveUp), 2);
    for (const std::vector<std::string>& command : {Exec("outv 2"), std::vector<std::string>{"kill", "3", "1", "1"}}) {
        ClientRun next(sim.GameName(), 300, command);
        EXPECT_EQ(Finished(next), 2);
        EXPECT_EQ(next.Err(), kStillBusy + "\n");
    }
    EXPECT_EQ(ReceivedScripts(sim), (std::vector<std::string>{"outv 1"}));
}

// A program that ends while it waits for its answer leaves the engine mutex
// abandoned and the answer owed; the next program settles it first.
TEST(LateReplyAcrossPrograms, AProgramEndedWhileWaitingLeavesItsAnswerOwed)
{
    SimProcess sim(UniqueGameName(), {"--slow-ms", "1500"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    ClientRun ended(sim.GameName(), 20000, Exec("outs \"first\""));
    ASSERT_TRUE(EngineReceived(sim, 1));
    ended.Kill();

    ClientRun next(sim.GameName(), 8000, Exec("outs \"second\""));
    EXPECT_EQ(Finished(next), 0) << next.Err();
    EXPECT_EQ(next.Out(), "second\n");
    EXPECT_EQ(ReceivedScripts(sim), (std::vector<std::string>{"outs \"first\"", "outs \"second\""}));
}

}  // namespace Orvanta
