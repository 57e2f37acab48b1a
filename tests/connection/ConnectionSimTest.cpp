// SharedMemoryConnection against the stand-in engine running as a separate
// process: the exchange, its failures and the closing rule.

#include "connection/SharedMemoryConnection.h"
#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "tests/connection/KnownGameRunning.h"
#include "tests/connection/ResourceCount.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Orvanta {

using namespace RoveraviDirezudada;
using Orvanta::Test::CountResources;
using Orvanta::Test::KnownGameRunning;
using Orvanta::Test::SimProcess;
using Orvanta::Test::UniqueGameName;
using Clock = std::chrono::steady_clock;

namespace {

ConnectionSettings ForGame(const std::string& game, std::int32_t timeoutMs = 5000)
{
    ConnectionSettings s;
    s.serverName = game;
    s.autoDetectGame = false;
    s.timeoutMs = timeoutMs;
    s.sendExecutePrefix = true;
    return s;
}

// True when nobody holds the engine mutex: it is taken and given back from a
// thread of its own (ownership is per thread).
bool MutexIsFree(const std::string& game)
{
    bool free = false;
    std::thread([&] {
        Os::NamedMutex m;
        if (m.Open(game + "_mutex") && m.Wait(0) == Os::MutexWait::Acquired) {
            free = true;
            m.Release();
        }
    }).join();
    return free;
}

struct Answer {
    bool ok = false;
    std::string reply = "untouched";
    std::int32_t code = -77;
};

const std::string kStillBusy = "The game is still busy with an earlier request and hasn't answered it yet.";

std::string CutReplyText(std::uint32_t bytes)
{
    return "The game's reply didn't fit its shared memory (" + std::to_string(bytes) + " bytes) and was cut short.";
}

Answer Send(SharedMemoryConnection& c, const std::string& script)
{
    Answer a;
    a.ok = c.Execute(script, a.reply, a.code);
    return a;
}

std::string OutsOfLength(std::size_t scriptLength)
{
    // outs "xxx...": 7 bytes of syntax around the text.
    return "outs \"" + std::string(scriptLength - 7, 'x') + "\"";
}

}  // namespace

TEST(ConnectionSim, ExecutesAndSendsTheExecuteLine)
{
    SimProcess sim(UniqueGameName(), {"--tick-rate", "0"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName()));

    const Answer a = Send(c, "outv 6");
    ASSERT_TRUE(a.ok) << c.GetStatus().lastError;
    EXPECT_EQ(a.reply, "6");
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(c.GetStatus().lastReply, "6");
    EXPECT_EQ(c.GetLastReplySize(), 1u);
    EXPECT_EQ(c.GetSettings().serverName, sim.GameName());

    ConnectionSettings raw = ForGame(sim.GameName());
    raw.sendExecutePrefix = false;
    c.SetSettings(raw);
    // Without its "execute" line the script is a request of an unknown type,
    // which the engine answers with nothing.
    const Answer refused = Send(c, "outv 6");
    ASSERT_TRUE(refused.ok);
    EXPECT_EQ(refused.code, 0);
    EXPECT_EQ(refused.reply, "");
    EXPECT_EQ(sim.Requests(), (std::vector<std::string>{"execute\noutv 6", "outv 6"}));
}

TEST(ConnectionSim, MissingObjectAfterTheMutexNamesThatGame)
{
    struct Case {
        const char* flag;
        const char* message;
    };
    const Case cases[] = {
        {"--no-request-event", "Failed to open request event for '"},
        {"--no-result-event", "Failed to open result event for '"},
        {"--no-mapping", "Failed to open memory mapped file for '"},
    };
    // With auto-detection the known names are tried after it and have no
    // mutex, unless a real game runs here.
    const bool autoDetect = !KnownGameRunning();
    for (const Case& c : cases) {
        SimProcess sim(UniqueGameName(), {c.flag});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        SharedMemoryConnection connection;
        ConnectionSettings s = ForGame(sim.GameName());
        s.autoDetectGame = autoDetect;
        connection.SetSettings(s);
        const auto before = CountResources();
        EXPECT_FALSE(connection.Connect());
        EXPECT_EQ(connection.GetStatus().lastError, c.message + sim.GameName() + "'") << c.flag;
        EXPECT_EQ(connection.GetStatus().state, Failed);
        EXPECT_EQ(CountResources(), before) << c.flag << ": " << ToString(CountResources());
    }
}

TEST(ConnectionSim, WrongMagicClosesWhatItOpenedAndGoesOn)
{
    // No test serves a known game name (other tests, in parallel, count on
    // them being free), so the candidates after the lying engine have no
    // mutex: the magic message of the last game with a mutex stays.
    SimProcess bad(UniqueGameName(), {"--bad-magic"});
    ASSERT_TRUE(bad.IsReady()) << bad.Error();
    SharedMemoryConnection c;
    ConnectionSettings s = ForGame(bad.GameName());
    s.autoDetectGame = !KnownGameRunning();
    c.SetSettings(s);
    const auto before = CountResources();
    EXPECT_FALSE(c.Connect());
    EXPECT_EQ(c.GetStatus().lastError, "Invalid shared memory magic cookie for '" + bad.GameName() + "'");
    EXPECT_EQ(c.GetStatus().state, Failed);
    EXPECT_FALSE(c.IsConnected());
    EXPECT_EQ(CountResources(), before) << ToString(CountResources());
    EXPECT_EQ(c.GetSettings().serverName, bad.GameName());

    // Once the engine writes the right magic, the same connection gets in.
    SimProcess good(UniqueGameName(), {"--tick-rate", "0"});
    ASSERT_TRUE(good.IsReady()) << good.Error();
    c.SetSettings(ForGame(good.GameName()));
    EXPECT_TRUE(c.Connect()) << c.GetStatus().lastError;
}

TEST(ConnectionSim, RequestExactlyFillingTheBufferIsSentOneByteMoreIsNot)
{
    SimProcess sim(UniqueGameName(), {"--buffer-size", "64", "--tick-rate", "0"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName()));

    // "execute\n" (8 bytes) + script + the zero byte = 64.
    const Answer fits = Send(c, OutsOfLength(64 - 1 - 8));
    ASSERT_TRUE(fits.ok) << c.GetStatus().lastError;
    EXPECT_EQ(fits.reply, std::string(64 - 1 - 8 - 7, 'x'));

    const Answer tooLong = Send(c, OutsOfLength(64 - 8));
    EXPECT_FALSE(tooLong.ok);
    EXPECT_EQ(c.GetStatus().lastError, "Script too large for buffer");
    EXPECT_EQ(tooLong.reply, "untouched");
    EXPECT_FALSE(c.IsConnected());
    EXPECT_TRUE(MutexIsFree(sim.GameName()));
    EXPECT_EQ(sim.Requests().size(), 1u);
}

TEST(ConnectionSim, ReplyWithAndWithoutItsZeroByte)
{
    SimProcess withZero(UniqueGameName(), {"--tick-rate", "0"});
    SimProcess withoutZero(UniqueGameName(), {"--tick-rate", "0", "--no-zero-byte"});
    ASSERT_TRUE(withZero.IsReady()) << withZero.Error();
    ASSERT_TRUE(withoutZero.IsReady()) << withoutZero.Error();
    for (SimProcess* sim : {&withZero, &withoutZero}) {
        SharedMemoryConnection c;
        c.SetSettings(ForGame(sim->GameName()));
        const Answer text = Send(c, "outs \"abc\"");
        ASSERT_TRUE(text.ok) << c.GetStatus().lastError;
        EXPECT_EQ(text.reply, "abc");  // all bytes kept, the zero byte never
        const Answer empty = Send(c, "outs \"\"");
        ASSERT_TRUE(empty.ok) << c.GetStatus().lastError;
        EXPECT_EQ(empty.reply, "");
        EXPECT_EQ(c.GetLastReplySize(), 0u);
    }
}

TEST(ConnectionSim, EngineErrorIsAnAnswerWithItsMessage)
{
    SimProcess sim(UniqueGameName(), {"--tick-rate", "0"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName()));
    const Answer a = Send(c, "bogus");
    ASSERT_TRUE(a.ok) << c.GetStatus().lastError;
    EXPECT_EQ(a.code, 1);
    EXPECT_NE(a.reply.find("bogus"), std::string::npos) << a.reply;
    EXPECT_EQ(c.GetStatus().lastReply, a.reply);
    EXPECT_EQ(c.GetStatus().lastError, "");
}

TEST(ConnectionSim, HungEngineTimesOutAndFollowsTheClosingRule)
{
    SimProcess sim(UniqueGameName(), {"--hang"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();

    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName(), 200));
    const Answer a = Send(c, "outv 1");
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(c.GetStatus().lastError, "Timeout waiting for response");
    EXPECT_EQ(a.reply, "untouched");
    EXPECT_EQ(a.code, -77);
    EXPECT_FALSE(c.IsConnected());
    EXPECT_TRUE(MutexIsFree(sim.GameName()));

    // Open before the call and keepAlive: a failure leaves it open. The reply
    // of the first request is still owed, so nothing more is sent.
    ConnectionSettings s = ForGame(sim.GameName(), 200);
    s.keepAlive = true;
    c.SetSettings(s);
    ASSERT_TRUE(c.Connect());
    EXPECT_FALSE(Send(c, "outv 1").ok);
    EXPECT_EQ(c.GetStatus().lastError, kStillBusy);
    EXPECT_TRUE(c.IsConnected());
    EXPECT_EQ(c.GetStatus().state, Connected);  // a failed Execute does not set Failed
}

TEST(ConnectionSim, EngineExitingDuringARequestHasExited)
{
    SimProcess sim(UniqueGameName(), {"--exit-during-request"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    ConnectionSettings s = ForGame(sim.GameName(), 20000);
    s.keepAlive = true;
    c.SetSettings(s);
    ASSERT_TRUE(c.Connect());

    // The test keeps the engine's process handle (Windows) or has not reaped
    // it yet (Linux): the ended engine still opens, and is still gone.
    const auto start = Clock::now();
    const Answer a = Send(c, "outv 1");
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(c.GetStatus().lastError, "Engine process has exited");
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(c.IsConnected());  // closed even with keepAlive
    EXPECT_EQ(c.GetStatus().state, Disconnected);
    EXPECT_EQ(sim.WaitForExit(std::chrono::seconds(10)), std::optional<int>(3));
}

TEST(ConnectionSim, DefaultOpensAndClosesEveryTimeKeepAliveStaysOpen)
{
    SimProcess sim(UniqueGameName(), {"--tick-rate", "0"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName()));
    ASSERT_TRUE(Send(c, "outv 0").ok);  // lets one-time set-up happen before counting

    const auto closed = CountResources();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Send(c, "outv 1").ok) << c.GetStatus().lastError;
        EXPECT_FALSE(c.IsConnected());
        EXPECT_EQ(c.GetStatus().state, Disconnected);
        EXPECT_EQ(CountResources(), closed) << ToString(CountResources());
    }

    ConnectionSettings s = ForGame(sim.GameName());
    s.keepAlive = true;
    c.SetSettings(s);
    // keepAlive alone does not keep a connection that Execute opened itself.
    ASSERT_TRUE(Send(c, "outv 1").ok);
    EXPECT_FALSE(c.IsConnected());

    ASSERT_TRUE(c.Connect());
    const auto open = CountResources();
    EXPECT_NE(open, closed);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Send(c, "outv 2").ok) << c.GetStatus().lastError;
        EXPECT_TRUE(c.IsConnected());
        EXPECT_EQ(CountResources(), open) << ToString(CountResources());
    }
    c.Disconnect();
    EXPECT_EQ(CountResources(), closed);
    EXPECT_EQ(sim.Requests().size(), 6u);
}

TEST(ConnectionSim, SettingsStayWhileConnected)
{
    SimProcess sim(UniqueGameName(), {"--tick-rate", "0"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName(), 1234));
    ASSERT_TRUE(c.Connect());
    ConnectionSettings other = ForGame("Elsewhere", 99);
    other.port = 1;
    c.SetSettings(other);
    EXPECT_EQ(c.GetSettings().serverName, sim.GameName());
    EXPECT_EQ(c.GetSettings().timeoutMs, 1234);
    EXPECT_EQ(c.GetSettings().port, 20001);
    c.Disconnect();
    c.SetSettings(other);
    EXPECT_EQ(c.GetSettings().serverName, "Elsewhere");
}

TEST(ConnectionSim, PingAndConnectWithRetry)
{
    SimProcess sim(UniqueGameName(), {"--tick-rate", "0"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    std::vector<int> sleeps;
    SharedMemoryConnection c({[&](int ms) { sleeps.push_back(ms); }, [] { return 0; }});
    c.SetSettings(ForGame(sim.GameName(), 3000));
    EXPECT_FALSE(c.Ping());  // not connected
    ASSERT_TRUE(c.Connect());
    EXPECT_TRUE(c.Ping());
    EXPECT_FALSE(c.IsConnected());  // the Ping's Execute closes it (keepAlive off)
    EXPECT_EQ(c.GetSettings().timeoutMs, 3000);

    EXPECT_TRUE(c.ConnectWithRetry(3, 4000));
    EXPECT_FALSE(c.IsConnected());
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(sim.Requests(), (std::vector<std::string>{"execute\nouts \"ping\"", "execute\nouts \"ping\""}));
}

TEST(ConnectionSim, HeaderThatLiesAboutItsSizes)
{
    // A buffer-size field far beyond the real data area: a request that fits
    // the field but not the view is refused instead of written past the view.
    {
        SimProcess sim(UniqueGameName(), {"--buffer-size", "4096", "--header-buffer-size", "100000000"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        SharedMemoryConnection c;
        c.SetSettings(ForGame(sim.GameName()));
        ASSERT_TRUE(c.Connect());
        EXPECT_LT(c.GetBufferSize(), 100000000u);
        c.Disconnect();
        EXPECT_FALSE(Send(c, OutsOfLength(200000)).ok);
        EXPECT_EQ(c.GetStatus().lastError, "Script too large for buffer");
        EXPECT_TRUE(Send(c, "outv 5").ok) << c.GetStatus().lastError;
    }
    // A field smaller than the real area is the limit.
    {
        SimProcess sim(UniqueGameName(), {"--header-buffer-size", "50"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        SharedMemoryConnection c;
        c.SetSettings(ForGame(sim.GameName()));
        EXPECT_FALSE(Send(c, OutsOfLength(50 - 8)).ok);
        EXPECT_EQ(c.GetStatus().lastError, "Script too large for buffer");
        EXPECT_TRUE(Send(c, OutsOfLength(50 - 9)).ok) << c.GetStatus().lastError;
    }
    // A reply length beyond everything is never read past the data area, and
    // is no whole reply.
    {
        SimProcess sim(UniqueGameName(), {"--buffer-size", "4096", "--reply-length", "4294967295"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        SharedMemoryConnection c;
        c.SetSettings(ForGame(sim.GameName()));
        const Answer a = Send(c, "outs \"abc\"");
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(c.GetStatus().lastError, CutReplyText(4096));
        EXPECT_EQ(a.reply, "untouched");
    }
}

// The engine cuts a reply that doesn't fit at buffer size - 1 bytes: one that
// fills the data area is refused, one a byte shorter is whole.
TEST(ConnectionSim, ReplyThatFillsTheBufferIsCut)
{
    std::vector<std::string> args = {"--buffer-size", "1724", "--answer", "whole", std::string(1722, 'a')};
    for (const std::size_t length : {1723u, 1800u, 5000u}) {
        args.insert(args.end(), {"--answer", "cut " + std::to_string(length), std::string(length, 'b')});
    }
    SimProcess sim(UniqueGameName(), args);
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName()));
    const Answer whole = Send(c, "whole");
    ASSERT_TRUE(whole.ok) << c.GetStatus().lastError;
    EXPECT_EQ(whole.reply.size(), 1722u);
    for (const std::size_t length : {1723u, 1800u, 5000u}) {
        const Answer cut = Send(c, "cut " + std::to_string(length));
        EXPECT_FALSE(cut.ok) << length;
        EXPECT_EQ(c.GetStatus().lastError, CutReplyText(1724)) << length;
        EXPECT_EQ(cut.reply, "untouched");
    }
}

// A reply that comes after its request timed out is taken and thrown away
// before the next request; it is never read as the next one's.
TEST(ConnectionSim, LateReplyIsNeverTheNextRequestsReply)
{
    SimProcess sim(UniqueGameName(), {"--slow-ms", "1200"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName(), 300));
    EXPECT_FALSE(Send(c, "outs \"first\"").ok);
    EXPECT_EQ(c.GetStatus().lastError, "Timeout waiting for response");
    EXPECT_TRUE(c.OwesReply());

    // Still owed after another time-out: the second request fails at once,
    // without being sent.
    const auto start = Clock::now();
    const Answer second = Send(c, "outs \"second\"");
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(c.GetStatus().lastError, kStillBusy);
    EXPECT_EQ(second.reply, "untouched");
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1100));
    EXPECT_TRUE(MutexIsFree(sim.GameName()));

    // Given time, the late reply is drained and the third gets its own.
    c.SetSettings(ForGame(sim.GameName(), 4000));
    const Answer third = Send(c, "outs \"third\"");
    ASSERT_TRUE(third.ok) << c.GetStatus().lastError;
    EXPECT_EQ(third.reply, "third");
    EXPECT_FALSE(c.OwesReply());
    const Answer fourth = Send(c, "outs \"fourth\"");
    EXPECT_EQ(fourth.reply, "fourth");
}

// Without waiting, a still-owed reply fails the next request at once; and a
// program about to end settles an answer that has come, without waiting for
// one that hasn't.
TEST(ConnectionSim, OwedReplyWithoutWaitingAndSettled)
{
    SimProcess sim(UniqueGameName(), {"--slow-ms", "700"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName(), 200));
    EXPECT_FALSE(Send(c, "outs \"first\"").ok);
    c.SetWaitForOwedReply(false);
    auto start = Clock::now();
    EXPECT_FALSE(Send(c, "outs \"second\"").ok);
    EXPECT_EQ(c.GetStatus().lastError, kStillBusy);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(150));

    c.SetSettings(ForGame(sim.GameName(), 3000));
    start = Clock::now();
    EXPECT_FALSE(c.SettleOwedReply());
    EXPECT_TRUE(c.OwesReply());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(150));
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_TRUE(c.SettleOwedReply());
    EXPECT_FALSE(c.OwesReply());
    const Answer next = Send(c, "outs \"next\"");
    EXPECT_EQ(next.reply, "next");
    EXPECT_EQ(sim.Requests().size(), 2u);
}

// A late answer whose result event another client took: the result-code
// field shows that the engine has answered, so nothing is owed any more.
TEST(ConnectionSim, AnAnswerWhoseEventAnotherClientTookIsNotOwed)
{
    SimProcess sim(UniqueGameName(), {"--slow-ms", "500"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName(), 200));
    EXPECT_FALSE(Send(c, "outs \"first\"").ok);
    Os::NamedEvent result;
    ASSERT_TRUE(result.Open(sim.GameName() + "_result"));
    EXPECT_EQ(result.Wait(5000), Os::EventWait::Signalled);

    c.SetSettings(ForGame(sim.GameName(), 3000));
    c.SetWaitForOwedReply(false);
    const Answer next = Send(c, "outs \"next\"");
    ASSERT_TRUE(next.ok) << c.GetStatus().lastError;
    EXPECT_EQ(next.reply, "next");
    EXPECT_FALSE(c.OwesReply());
}

// An owed reply belongs to one engine: a new engine under the name owes nothing.
TEST(ConnectionSim, OwedReplyEndsWithItsEngine)
{
    const std::string game = UniqueGameName();
    SharedMemoryConnection c;
    {
        SimProcess hung(game, {"--hang"});
        ASSERT_TRUE(hung.IsReady()) << hung.Error();
        c.SetSettings(ForGame(game, 200));
        EXPECT_FALSE(Send(c, "outv 1").ok);
        EXPECT_TRUE(c.OwesReply());
    }
    SimProcess fresh(game, {});
    ASSERT_TRUE(fresh.IsReady()) << fresh.Error();
    const Answer a = Send(c, "outv 2");
    ASSERT_TRUE(a.ok) << c.GetStatus().lastError;
    EXPECT_EQ(a.reply, "2");
    EXPECT_FALSE(c.OwesReply());
    EXPECT_EQ(c.GetEngineProcessId(), fresh.Pid());
}

TEST(ConnectionSim, GarbageAndSlowRepliesAreAnswers)
{
    SimProcess garbage(UniqueGameName(), {"--garbage-replies"});
    SimProcess slow(UniqueGameName(), {"--slow-ms", "150"});
    ASSERT_TRUE(garbage.IsReady()) << garbage.Error();
    ASSERT_TRUE(slow.IsReady()) << slow.Error();
    SharedMemoryConnection c;
    c.SetSettings(ForGame(garbage.GameName()));
    const Answer g = Send(c, "outv 1");
    EXPECT_TRUE(g.ok) << c.GetStatus().lastError;
    EXPECT_EQ(g.code, 0);

    c.SetSettings(ForGame(slow.GameName(), 3000));
    const Answer s = Send(c, "outv 7");
    ASSERT_TRUE(s.ok) << c.GetStatus().lastError;
    EXPECT_EQ(s.reply, "7");
}

}  // namespace Orvanta
