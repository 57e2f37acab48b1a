// SharedMemoryConnection against an engine inside the test process that can
// lie in ways a real engine does not: headers whose sizes disagree with the
// mapping, a mutex nobody releases, a process id that belongs to nobody.

#include "connection/SharedHeader.h"
#include "connection/SharedMemoryConnection.h"
#include "connection/os/Process.h"
#include "tests/connection/FakeEngine.h"
#include "tests/connection/Sanitizers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Orvanta {

using namespace RoveraviDirezudada;
using Orvanta::Test::FakeEngine;
using Orvanta::Test::FakeEngineOptions;
using Orvanta::Test::FakeReply;
using Orvanta::Test::UniqueGameName;
using Clock = std::chrono::steady_clock;

namespace {

// Auto-detection is off so that a test deals with its own engine and not with another one running
// on the machine.
ConnectionSettings OnlyGame(const std::string& game, std::int32_t timeoutMs = 2000)
{
    ConnectionSettings s;
    s.serverName = game;
    s.autoDetectGame = false;
    s.timeoutMs = timeoutMs;
    return s;
}

// The reply is four bytes longer than the request, so a test can set the size of a reply by the
// size of its script.
FakeReply Echo(const std::string& request)
{
    return {"got " + request};
}

}  // namespace

TEST(ConnectionFakeEngine, BufferFieldBeyondTheViewIsNotTrusted)
{
    FakeEngineOptions options;
    // 24 bytes of header and 64 of data; the capacity checked below is what is left after the
    // header.
    options.mappingSize = 24 + 64;
    options.bufferSizeField = 0x7FFFFFFF;  // claims far more than is mapped
    FakeEngine engine(UniqueGameName("big field"), options);
    ASSERT_TRUE(engine.Ok()) << engine.Error();
    engine.Serve(Echo);

    SharedMemoryConnection c;
    c.SetSettings(OnlyGame(engine.Game()));
    ASSERT_TRUE(c.Connect());
    // Read from the connection, not written as 64, because the sizes used below must follow the
    // real view on either platform.
    const std::uint32_t capacity = c.GetBufferSize();
    EXPECT_GE(capacity, 64u);          // on Windows the view is whole pages
    EXPECT_LT(capacity, 0x7FFFFFFFu);  // but never what the field claims
    // Execute doesn't need an open connection: the calls below start from a closed one.
    c.Disconnect();

    std::string reply;
    std::int32_t code = 0;
    // A script must be at least one byte shorter than the capacity. With 64 bytes, 64 characters
    // are refused before anything is sent, while 63 go through and come back as 67, too many for
    // the data area.
    EXPECT_FALSE(c.Execute(std::string(capacity, 'x'), reply, code));
    EXPECT_EQ(c.GetStatus().lastError, "Script too large for buffer");
    // The largest request is sent; echoed back it fills the data area, which
    // is a cut reply.
    EXPECT_FALSE(c.Execute(std::string(capacity - 1, 'x'), reply, code));
    EXPECT_EQ(c.GetStatus().lastError, "The game's reply didn't fit its shared memory (" + std::to_string(capacity) +
                                           " bytes) and was cut short.");
}

TEST(ConnectionFakeEngine, ReplyLengthBeyondTheViewIsACutReply)
{
    FakeEngineOptions options;
    options.mappingSize = 24 + 64;
    FakeEngine engine(UniqueGameName("long reply"), options);
    ASSERT_TRUE(engine.Ok()) << engine.Error();
    engine.Serve([](const std::string&) {
        FakeReply r{"short", 0, false};
        // The text has five characters, but the length field claims almost 4 GiB. The value is so
        // near the 32-bit limit that a sum with the header size would wrap: 0xFFFFFFF0 + 24 gives
        // 8, which would pass a careless bounds check.
        r.dataLength = 0xFFFFFFF0u;
        return r;
    });
    SharedMemoryConnection c;
    c.SetSettings(OnlyGame(engine.Game()));
    ASSERT_TRUE(c.Connect());
    const std::uint32_t capacity = c.GetBufferSize();
    c.Disconnect();

    // Values that no reply would give, to show that a failed Execute leaves the caller's variables
    // as they were.
    std::string reply = "untouched";
    std::int32_t code = -1;
    EXPECT_FALSE(c.Execute("outs \"x\"", reply, code));
    EXPECT_EQ(c.GetStatus().lastError, "The game's reply didn't fit its shared memory (" + std::to_string(capacity) +
                                           " bytes) and was cut short.");
    EXPECT_EQ(reply, "untouched");
    EXPECT_EQ(code, -1);
}

TEST(ConnectionFakeEngine, MappingTooSmallForTheHeaderFailsToMap)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows maps whole pages, so a view never holds less than the header";
#else
    FakeEngineOptions options;
    // Less than the 24 bytes of the header, so Connect has to fail before it reads any field.
    options.mappingSize = 16;
    FakeEngine engine(UniqueGameName("tiny"), options);
    ASSERT_TRUE(engine.Ok()) << engine.Error();
    SharedMemoryConnection c;
    c.SetSettings(OnlyGame(engine.Game()));
    EXPECT_FALSE(c.Connect());
    EXPECT_EQ(c.GetStatus().lastError, "Failed to map shared memory for '" + engine.Game() + "'");
    EXPECT_EQ(c.GetStatus().state, Failed);
#endif
}

TEST(ConnectionFakeEngine, AbandonedEngineMutexCountsAsAcquired)
{
    ORVANTA_SKIP_ABANDONED_MUTEX_UNDER_TSAN();
    FakeEngine engine(UniqueGameName("abandoned"));
    ASSERT_TRUE(engine.Ok()) << engine.Error();
    engine.Serve(Echo);
    // The thread ends while it still owns the mutex, which is what makes it abandoned. The join
    // comes before the connection is used, so the owner is surely gone by then.
    std::thread([&] {
        Os::NamedMutex m;
        ASSERT_TRUE(m.Open(engine.Game() + "_mutex"));
        ASSERT_EQ(m.Wait(1000), Os::MutexWait::Acquired);
    }).join();

    SharedMemoryConnection c;
    c.SetSettings(OnlyGame(engine.Game()));
    std::string reply;
    std::int32_t code = -1;
    ASSERT_TRUE(c.Execute("outv 1", reply, code)) << c.GetStatus().lastError;
    EXPECT_EQ(reply, "got outv 1");
}

TEST(ConnectionFakeEngine, MutexHeldElsewhereFailsAndCloses)
{
    FakeEngine engine(UniqueGameName("held"));
    ASSERT_TRUE(engine.Ok()) << engine.Error();
    ASSERT_EQ(engine.Mutex().Wait(0), Os::MutexWait::Acquired);  // held by this thread

    SharedMemoryConnection c;
    c.SetSettings(OnlyGame(engine.Game(), 50));
    std::string reply = "untouched";
    std::int32_t code = 42;
    // Run on another thread because a mutex belongs to a thread: on Windows the owner may take it
    // again, so a call from this thread would get through. The join also makes the results ready
    // to read below.
    std::thread([&] { EXPECT_FALSE(c.Execute("outv 1", reply, code)); }).join();
    EXPECT_EQ(c.GetStatus().lastError, "Failed to acquire mutex");
    EXPECT_FALSE(c.IsConnected());
    EXPECT_EQ(reply, "untouched");
    EXPECT_EQ(code, 42);
    // Released by the thread that took it, as a mutex requires.
    engine.Mutex().Release();
}

TEST(ConnectionFakeEngine, ProcessIdOfNobodyIsAnExitedEngine)
{
    FakeEngineOptions options;
    // No process to watch, and Serve isn't called either, so no answer will come and the wait can
    // end early only by noticing that the engine is gone.
    options.processId = 0;
    FakeEngine engine(UniqueGameName("nobody"), options);
    ASSERT_TRUE(engine.Ok()) << engine.Error();

    SharedMemoryConnection c;
    ConnectionSettings s = OnlyGame(engine.Game(), 3000);
    s.keepAlive = true;
    c.SetSettings(s);
    ASSERT_TRUE(c.Connect());
    std::string reply;
    std::int32_t code = 0;
    const auto start = Clock::now();
    EXPECT_FALSE(c.Execute("outv 1", reply, code));
    // Well under the 3000 ms time-out set above, so a plain time-out can't pass for the exit being
    // noticed.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(c.GetStatus().lastError, "Engine process has exited");
    EXPECT_FALSE(c.IsConnected());  // closed even with keepAlive
    // The mutex was released: another client gets it at once.
    EXPECT_EQ(engine.Mutex().Wait(0), Os::MutexWait::Acquired);
    engine.Mutex().Release();
}

TEST(ConnectionFakeEngine, TimeoutOfZeroOrLessMeansFiveSeconds)
{
    // An engine that takes requests and never answers; two clients wait at once.
    FakeEngine engine(UniqueGameName("silent"));
    ASSERT_TRUE(engine.Ok()) << engine.Error();
    // An engine for each client: on a shared one the second would first wait for the mutex held by
    // the first, and its time would tell nothing about its own time-out.
    FakeEngine engine2(UniqueGameName("silent"));
    ASSERT_TRUE(engine2.Ok()) << engine2.Error();

    const auto run = [](const std::string& game, std::int32_t timeoutMs, std::chrono::milliseconds& took,
                        std::string& error) {
        SharedMemoryConnection c;
        c.SetSettings(OnlyGame(game, timeoutMs));
        std::string reply;
        std::int32_t code = 0;
        const auto start = Clock::now();
        // The result is left aside; the time taken and the error text are what the test judges.
        c.Execute("outv 1", reply, code);
        took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        error = c.GetStatus().lastError;
    };
    // Each thread writes its own pair, and they are read only after both joins, so no lock is
    // needed.
    std::chrono::milliseconds tookZero{}, tookNegative{};
    std::string errorZero, errorNegative;
    std::thread a([&] { run(engine.Game(), 0, tookZero, errorZero); });
    std::thread b([&] { run(engine2.Game(), -5, tookNegative, errorNegative); });
    a.join();
    b.join();
    EXPECT_EQ(errorZero, "Timeout waiting for response");
    EXPECT_EQ(errorNegative, "Timeout waiting for response");
    // The lower bound allows 100 ms for coarse timers, the upper one below three seconds for a
    // busy machine.
    EXPECT_GE(tookZero.count(), 4900);
    EXPECT_GE(tookNegative.count(), 4900);
    EXPECT_LT(tookZero.count(), 8000);
}

TEST(ConnectionFakeEngine, PingWaitsOneSecondAndRestoresTheTimeout)
{
    // An engine that never answers: the ping gives up after its own second,
    // not after the configured time-out, which is back in place afterwards.
    FakeEngine engine(UniqueGameName("silent ping"));
    ASSERT_TRUE(engine.Ok()) << engine.Error();
    SharedMemoryConnection c;
    // Far above the ten seconds allowed below, so a ping that used this time-out would fail the
    // test.
    c.SetSettings(OnlyGame(engine.Game(), 30000));
    // Ping doesn't connect by itself: without this it would fail at once and the lower bound would
    // not hold.
    ASSERT_TRUE(c.Connect());
    const auto start = Clock::now();
    EXPECT_FALSE(c.Ping());
    const auto took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(900));
    EXPECT_LT(took, std::chrono::milliseconds(10000));
    EXPECT_EQ(c.GetStatus().lastError, "Timeout waiting for response");
    EXPECT_EQ(c.GetSettings().timeoutMs, 30000);
}

TEST(ConnectionFakeEngine, StatusBufferSizeAndKeepAliveAccessors)
{
    SharedMemoryConnection c;
    const ConnectionStatus fresh = c.GetStatus();
    EXPECT_EQ(fresh.state, Disconnected);
    EXPECT_EQ(fresh.kind, 2);
    // The size reported before any engine has been seen; once connected, the engine's own figure
    // takes its place.
    EXPECT_EQ(c.GetBufferSize(), 1048576u);
    EXPECT_EQ(c.GetLastReplySize(), 0u);
    EXPECT_FALSE(c.IsRemote());
    EXPECT_FALSE(c.Ping());  // not connected

    FakeEngineOptions options;
    // A field that fits the mapping is taken as it stands, unlike the outsized one in the first
    // test.
    options.bufferSizeField = 100;
    FakeEngine engine(UniqueGameName("accessors"), options);
    ASSERT_TRUE(engine.Ok()) << engine.Error();
    c.SetSettings(OnlyGame(engine.Game()));
    ASSERT_TRUE(c.Connect());
    EXPECT_EQ(c.GetBufferSize(), 100u);
    c.SetKeepAlive(true);  // allowed while connected
    EXPECT_TRUE(c.GetKeepAlive());
    // The setter and the settings share one value, so a change made by either way must show in
    // both.
    EXPECT_TRUE(c.GetSettings().keepAlive);
}

}  // namespace Orvanta
