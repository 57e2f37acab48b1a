// SocketConnection against a socket served inside the test: what is sent,
// how replies and errors come back, the time-outs, the limits, and the
// addresses it refuses before connecting anywhere.

#include "connection/SocketConnection.h"
#include "platform/Diagnostics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace RoveraviDirezudada {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Serves 127.0.0.1 on a free port: reads each connection's request up to the
// "rscr" line (or the client's close) and answers with what the handler
// returns, then closes; no answer (nullopt) leaves the connection open until
// the client goes.
class TestServer {
public:
    using Handler = std::function<std::optional<std::string>(const std::string& request)>;

    // Listening starts before the thread does, so Port() is settled once the constructor returns,
    // and a client may connect before the first Accept. A failed Listen only shows in Ready(),
    // which tests assert before they use the port.
    explicit TestServer(Handler answer) : handler(std::move(answer))
    {
        std::string error;
        ready = listener.Listen(Os::Ipv4Address(127, 0, 0, 1, 0), error);
        thread = std::thread([this] { Serve(); });
    }
    // The thread uses the other members, so it must be joined before they are destroyed. It looks
    // at the flag between waits of 20 ms, but a handler that is running is waited for.
    ~TestServer()
    {
        stop = true;
        thread.join();
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool Ready() const { return ready; }
    std::int32_t Port() const { return listener.Port(); }
    // Returns a copy, because the server thread may append while the test is still comparing.
    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

private:
    // Serves one connection at a time: a slow handler holds up the next client, which then waits
    // in the listener's queue. The handler runs on this thread, not on the test's.
    void Serve()
    {
        // Holds the sockets of unanswered requests until the server stops. If they were destroyed
        // at the end of their turn they would close, and the client would take that for the end of
        // a reply instead of running into its time-out.
        std::vector<Os::StreamSocket> unanswered;
        while (!stop) {
            Os::StreamSocket client;
            Os::SocketAddress peer;
            std::string error;
            // The short wait lets the loop see the stop flag even when no client ever comes.
            if (listener.Accept(client, peer, 20, error) != Os::SocketResult::Done) {
                continue;
            }
            std::string request;
            char chunk[4096];
            // Bounds a request that never gets its last line, so one stuck client can't block the
            // server for good.
            const auto deadline = Clock::now() + 5s;
            // The size is tested first because a shorter request would make size() - 5 wrap around
            // and compare throw. The test looks at the whole request so far, so an ending split
            // over two reads is found too.
            while (!stop && Clock::now() < deadline &&
                   !(request.size() >= 5 && request.compare(request.size() - 5, 5, "\nrscr") == 0)) {
                std::size_t got = 0;
                const Os::SocketResult result = client.Receive(chunk, sizeof chunk, got, 20, error);
                // Only this 20 ms slice ran out; the loop goes back to check the flag and the
                // deadline.
                if (result == Os::SocketResult::TimedOut) {
                    continue;
                }
                // The client closed or the read failed. What has arrived so far is still recorded
                // and given to the handler, so a connection opened and dropped unused appears as
                // an empty request.
                if (result != Os::SocketResult::Done || got == 0) {
                    break;
                }
                request.append(chunk, got);
            }
            {
                // The request is recorded before it is answered, so a test that has its reply also
                // finds the request in Requests(). The lock ends before the handler runs, so a
                // sleeping handler doesn't block that call.
                std::lock_guard<std::mutex> lock(mutex);
                requests.push_back(request);
            }
            const std::optional<std::string> reply = handler(request);
            if (reply) {
                // The result is ignored because the client may have given up already, as in the
                // time-out test. The socket closes when client goes out of scope, which marks the
                // end of the reply.
                client.SendAll(*reply, 5000, error);
            } else {
                unanswered.push_back(std::move(client));
            }
        }
    }

    Handler handler;
    Os::ListeningSocket listener;
    bool ready = false;
    // Set by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<std::string> requests;
    // Declared last, so the members the thread works on are constructed before it and destroyed
    // after it.
    std::thread thread;
};

// Settings are read, changed and written back, so those not named here keep their defaults. The
// time-out is in milliseconds.
std::unique_ptr<SocketConnection> ConnectionTo(std::int32_t port, std::int32_t timeoutMs = 5000,
                                               std::string host = "127.0.0.1")
{
    auto connection = std::make_unique<SocketConnection>(std::move(host));
    ConnectionSettings settings = connection->GetSettings();
    settings.port = port;
    settings.timeoutMs = timeoutMs;
    settings.sendExecutePrefix = true;  // as the game commands set it
    connection->SetSettings(settings);
    return connection;
}

// A port on which nothing listens (one the system handed out and took back).
std::int32_t ClosedPort()
{
    // The port is read before probe goes out of scope and gives it back.
    Os::ListeningSocket probe;
    std::string error;
    EXPECT_TRUE(probe.Listen(Os::Ipv4Address(127, 0, 0, 1, 0), error)) << error;
    return probe.Port();
}

// The handler compares whole requests, so a script sent with anything added or missing would get
// the wrong reply. The recorded list at the end also proves the order, and that each script was
// sent once.
TEST(SocketConnection, SendsTheScriptAndTheRscrLineAndReadsUntilTheEngineCloses)
{
    TestServer server([](const std::string& request) -> std::optional<std::string> {
        if (request == "outv wtik\nrscr") {
            return std::string("1234");
        }
        if (request == "big\nrscr") {
            return std::string(300000, 'x');  // more than one read
        }
        if (request == "zero\nrscr") {
            // The explicit length keeps the zero byte in the string. The client must drop it: five
            // bytes arrive, while the reply and GetLastReplySize() count four.
            return std::string("text\0", 5);
        }
        return std::string();
    });
    ASSERT_TRUE(server.Ready());
    const auto connection = ConnectionTo(server.Port());
    for (const auto& [script, expected] : std::vector<std::pair<std::string, std::string>>{
             {"outv wtik", "1234"}, {"big", std::string(300000, 'x')}, {"zero", "text"}, {"dbg: cpro", ""}}) {
        // Starting values that no case expects, so a result that Execute failed to write would be
        // noticed.
        std::string reply = "old";
        std::int32_t code = -1;
        ASSERT_TRUE(connection->Execute(script, reply, code)) << connection->GetStatus().lastError;
        EXPECT_EQ(reply, expected) << script;
        EXPECT_EQ(code, 0) << script;
        EXPECT_EQ(connection->GetLastReplySize(), expected.size());
        // Each request its own connection, closed after it by default.
        EXPECT_FALSE(connection->IsConnected());
    }
    // No "execute" line: the socket has no request type.
    EXPECT_EQ(server.Requests(),
              (std::vector<std::string>{"outv wtik\nrscr", "big\nrscr", "zero\nrscr", "dbg: cpro\nrscr"}));
    EXPECT_EQ(connection->GetStatus().kind, SocketConnection::kKind);
}

// An error reported by the engine is still a completed request: Execute returns true and the code
// alone tells the difference. The error text itself comes back unchanged as the reply.
TEST(SocketConnection, TheEnginesErrorTextHasResultCodeOne)
{
    TestServer server([](const std::string& request) -> std::optional<std::string> {
        if (request == "dbg: cpro\nrscr") {
            return std::string("Agent profiler not compiled in this engine [{@}dbg: cpro]");
        }
        return std::string("[{@}dbg: cpro]");  // output that only looks like an error
    });
    ASSERT_TRUE(server.Ready());
    const auto connection = ConnectionTo(server.Port());
    std::string reply;
    std::int32_t code = 0;
    ASSERT_TRUE(connection->Execute("dbg: cpro", reply, code));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(reply, "Agent profiler not compiled in this engine [{@}dbg: cpro]");
    EXPECT_FALSE(connection->Ping());  // code 1

    // The bracketed part without the message before it is ordinary output, so it must not be taken
    // for an error.
    ASSERT_TRUE(connection->Execute("outs wnam", reply, code));
    EXPECT_EQ(code, 0);
}

// A request that timed out had its connection closed, so its late reply goes
// nowhere; the next request has a connection and a reply of its own, and
// nothing is ever owed.
TEST(SocketConnection, ATimedOutRequestsLateReplyNeverReachesTheNextRequest)
{
    TestServer server([](const std::string& request) -> std::optional<std::string> {
        if (request == "slow\nrscr") {
            std::this_thread::sleep_for(600ms);
            return std::string("late");
        }
        // Echoes the script without its five closing characters, "\nrscr", so "fresh" can only
        // come back as the answer to its own request.
        return request.substr(0, request.size() - 5);
    });
    ASSERT_TRUE(server.Ready());
    const auto connection = ConnectionTo(server.Port(), 200);
    // Values to recognise later: a failed Execute must leave both of the caller's variables alone.
    std::string reply = "untouched";
    std::int32_t code = 7;
    const auto start = Clock::now();
    EXPECT_FALSE(connection->Execute("slow", reply, code));
    const auto took = Clock::now() - start;
    EXPECT_EQ(connection->GetStatus().lastError, "Timeout waiting for response");
    // The lower bound leaves 10 ms for timer slack below the 200 ms time-out. The upper one stays
    // under the handler's 600 ms, so waiting for the late reply would fail the test.
    EXPECT_GE(took, 190ms);
    EXPECT_LT(took, 550ms);
    EXPECT_EQ(reply, "untouched");
    EXPECT_EQ(code, 7);
    EXPECT_FALSE(connection->OwesReply());
    EXPECT_TRUE(connection->SettleOwedReply());

    // The server is still asleep in the first handler for up to about 400 ms and takes no other
    // client meanwhile, so this connection needs a longer time-out than the first.
    const auto patient = ConnectionTo(server.Port(), 3000);
    ASSERT_TRUE(patient->Execute("fresh", reply, code)) << patient->GetStatus().lastError;
    EXPECT_EQ(reply, "fresh");
}

TEST(SocketConnection, LimitsOfRequestsAndReplies)
{
    TestServer server([](const std::string& request) -> std::optional<std::string> {
        // One byte over the limit for "flood" and exactly at it for the rest, so both sides of the
        // reply limit are tried.
        return std::string(request == "flood\nrscr" ? 101 : 100, 'r');
    });
    ASSERT_TRUE(server.Ready());
    const auto connection = ConnectionTo(server.Port());
    connection->SetBufferSize(100);
    EXPECT_EQ(connection->GetBufferSize(), 100u);
    std::string reply;
    std::int32_t code = 0;
    // The request with its "rscr" line and a zero byte fits exactly.
    EXPECT_TRUE(connection->Execute(std::string(94, 's'), reply, code)) << connection->GetStatus().lastError;
    EXPECT_EQ(reply, std::string(100, 'r'));
    // One character more than the script above: 95 + 5 + 1 is 101 bytes, over the limit of 100.
    EXPECT_FALSE(connection->Execute(std::string(95, 's'), reply, code));
    EXPECT_EQ(connection->GetStatus().lastError, "Script too large for buffer");

    EXPECT_FALSE(connection->Execute("flood", reply, code));
    EXPECT_EQ(connection->GetStatus().lastError,
              "The game's reply was larger than its buffer (100 bytes) and was refused.");

    EXPECT_FALSE(connection->Execute("outs \"rscr\"", reply, code));
    EXPECT_EQ(connection->GetStatus().lastError,
              "The script holds \"rscr\", which ends a request on the game's socket, so it can't be sent");
    // The two are the script of 94 characters and "flood", whose request was sent though its reply
    // was refused.
    EXPECT_EQ(server.Requests().size(), 2u);  // refused scripts never left
}

TEST(SocketConnection, ConnectOpensTheSocketTheNextRequestUses)
{
    TestServer server([](const std::string&) { return std::optional<std::string>("ok"); });
    ASSERT_TRUE(server.Ready());
    const auto connection = ConnectionTo(server.Port());
    connection->SetKeepAlive(true);
    // Opens a real socket ahead of any request. The first Execute has to use it up rather than
    // open another.
    ASSERT_TRUE(connection->Connect());
    EXPECT_EQ(connection->GetStatus().state, Connected);
    std::string reply;
    std::int32_t code = 0;
    ASSERT_TRUE(connection->Execute("one", reply, code));
    // Kept open (logically): the next request opens a socket of its own.
    EXPECT_TRUE(connection->IsConnected());
    ASSERT_TRUE(connection->Execute("two", reply, code));
    EXPECT_EQ(reply, "ok");
    connection->Disconnect();
    EXPECT_EQ(connection->GetStatus().state, Disconnected);
    // Had Connect's socket been dropped unused, the server would have recorded an empty request
    // ahead of these two.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"one\nrscr", "two\nrscr"}));
}

TEST(SocketConnection, ConnectWithRetryPingsAndWaitsTwiceAsLongEachTime)
{
    std::vector<int> sleeps;
    // A draw of 250 means no jitter, so the waits below are the plain doubled delays. The hooks
    // refer to sleeps, which must outlive both connections.
    const SocketConnection::RetryHooks hooks{[&](int ms) { sleeps.push_back(ms); }, [] { return 250; }};

    SocketConnection absent("127.0.0.1", hooks);
    ConnectionSettings settings = absent.GetSettings();
    settings.port = ClosedPort();
    absent.SetSettings(settings);
    // Three attempts have two waits between them: 4000, then 8000, and none after the last.
    EXPECT_FALSE(absent.ConnectWithRetry(3, 4000));
    EXPECT_EQ(sleeps, (std::vector<int>{4000, 8000}));

    TestServer server([](const std::string&) { return std::optional<std::string>("pong"); });
    ASSERT_TRUE(server.Ready());
    SocketConnection present("127.0.0.1", hooks);
    // Only the port differs from the failed case, so the server's presence alone accounts for the
    // success.
    settings.port = server.Port();
    present.SetSettings(settings);
    sleeps.clear();
    EXPECT_TRUE(present.ConnectWithRetry(3, 4000));
    EXPECT_TRUE(sleeps.empty());
    EXPECT_FALSE(present.IsConnected());  // the ping's request closed it again
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"outs \"ping\"\nrscr"});
}

// A refused connection leaves the state at Failed, unlike a request that timed out, which ends as
// Disconnected. The message repeats the host as it was configured, so "LocalHost" keeps its
// capitals and isn't replaced by the address it stands for.
TEST(SocketConnection, NothingListeningIsNoRunningEngine)
{
    const std::int32_t port = ClosedPort();
    const auto connection = ConnectionTo(port);
    EXPECT_FALSE(connection->Connect());
    EXPECT_EQ(connection->GetStatus().state, Failed);
    EXPECT_EQ(connection->GetStatus().lastError,
              "No running Creatures engine found (nothing listens on 127.0.0.1 port " + std::to_string(port) + ")");
    std::string reply;
    std::int32_t code = 0;
    EXPECT_FALSE(connection->Execute("outv wtik", reply, code));

    const auto byName = ConnectionTo(port, 5000, "LocalHost");
    EXPECT_FALSE(byName->Connect());
    EXPECT_EQ(byName->GetStatus().lastError,
              "No running Creatures engine found (nothing listens on LocalHost port " + std::to_string(port) + ")");
}

TEST(SocketConnection, TheLogNamesTheAddressTriedAndTheRepliesSizeAndCode)
{
    using ::testing::ElementsAre;
    using ::testing::HasSubstr;
    auto ring = std::make_shared<Orvanta::DiagnosticRing>();
    const Orvanta::ScopedDiagnosticSink scoped(ring);
    // Hands over the lines logged since the last call and empties the ring, so each check sees
    // only its own step. ElementsAre then fails on an extra or missing line as well as on a wrong
    // one.
    const auto messages = [&] {
        std::vector<std::string> all;
        for (const Orvanta::DiagnosticLine& line : ring->Lines()) {
            all.push_back(line.message);
        }
        ring->Clear();
        return all;
    };

    const std::int32_t closed = ClosedPort();
    ASSERT_FALSE(ConnectionTo(closed)->Connect());
    EXPECT_THAT(messages(),
                ElementsAre("socket: connecting to 127.0.0.1 port " + std::to_string(closed) + " (time-out 5000 ms)",
                            "socket: 127.0.0.1: refused",
                            HasSubstr("socket: connect failed: No running Creatures engine found")));

    TestServer server([](const std::string&) -> std::optional<std::string> { return std::string("private reply"); });
    ASSERT_TRUE(server.Ready());
    std::string reply;
    std::int32_t code = -1;
    // The script is 20 + 1 + 11 = 32 bytes. The log shows its first line and "..." for the rest,
    // but of the reply only the size and code, 13 bytes and 0, not the text.
    ASSERT_TRUE(ConnectionTo(server.Port())->Execute("outs \"private reply\"\nouts \"more\"", reply, code));
    EXPECT_THAT(messages(),
                ElementsAre(HasSubstr("socket: execute \"outs \\\"private reply\\\"...\" (32 bytes) on 127.0.0.1"),
                            HasSubstr("socket: connecting to 127.0.0.1"), "socket: 127.0.0.1: connected",
                            ::testing::StartsWith("socket: reply of 13 bytes, result code 0, after ")));
}

TEST(SocketConnection, OnlyLoopbackAddressesAreUsed)
{
    TestServer server([](const std::string&) { return std::optional<std::string>("ok"); });
    ASSERT_TRUE(server.Ready());
    for (const char* host : {"127.0.0.1", "localhost", "127.255.0.9"}) {
        const auto connection = ConnectionTo(server.Port(), 5000, host);
        std::string reply;
        std::int32_t code = 0;
        if (std::string(host) == "127.255.0.9") {
            // Any address of 127.0.0.0/8 is this computer's; nothing listens on this one.
            EXPECT_FALSE(connection->Execute("x", reply, code));
            EXPECT_TRUE(connection->GetStatus().lastError.starts_with("No running Creatures engine found"))
                << connection->GetStatus().lastError;
            continue;
        }
        EXPECT_TRUE(connection->Execute("x", reply, code)) << host << ": " << connection->GetStatus().lastError;
    }

    const std::string rule =
        ": the game's socket is used only on this computer, at a loopback address (127.0.0.0/8 or ::1)";
    // The second string is how the message shows the host. One already in its usual form appears
    // as it is; a longer spelling is quoted with the short form after it. The IPv4-mapped loopback
    // address is refused too.
    for (const auto& [host, shown] :
         std::vector<std::pair<std::string, std::string>>{{"192.168.1.20", "192.168.1.20"},
                                                          {"0.0.0.0", "0.0.0.0"},
                                                          {"::", "::"},
                                                          {"::ffff:127.0.0.1", "::ffff:127.0.0.1"},
                                                          {"0:0:0:0:0:0:0:2", "'0:0:0:0:0:0:0:2' (::2)"},
                                                          {"fe80::1", "fe80::1"},
                                                          {"8.8.8.8", "8.8.8.8"}}) {
        const auto connection = ConnectionTo(server.Port(), 5000, host);
        const auto start = Clock::now();
        EXPECT_FALSE(connection->Connect()) << host;
        // Far below the 5000 ms time-out that an attempt at an unreachable address could use up.
        EXPECT_LT(Clock::now() - start, 1s) << host;  // no connection tried
        EXPECT_EQ(connection->GetStatus().lastError, "Refused to connect to " + shown + rule);
    }
    EXPECT_EQ(server.Requests().size(), 2u);

    // The values just outside each end of the valid range.
    for (const auto& [port, message] : std::vector<std::pair<std::int32_t, std::string>>{
             {0, "The game's TCP port must be from 1 to 65535 (it is 0)"},
             {65536, "The game's TCP port must be from 1 to 65535 (it is 65536)"}}) {
        const auto connection = ConnectionTo(port);
        EXPECT_FALSE(connection->Connect());
        EXPECT_EQ(connection->GetStatus().lastError, message);
    }
    const auto noHost = ConnectionTo(server.Port(), 5000, "");
    EXPECT_FALSE(noHost->Connect());
    EXPECT_EQ(noHost->GetStatus().lastError, "No host configured for the game's socket");
}

TEST(SocketConnection, AnUnansweredRequestTimesOutWithinTheTimeout)
{
    // No answer makes the server keep the socket open, so the client sees neither data nor a
    // close, and only its own time-out can end the wait.
    TestServer server([](const std::string&) { return std::nullopt; });
    ASSERT_TRUE(server.Ready());
    const auto connection = ConnectionTo(server.Port(), 300);
    std::string reply;
    std::int32_t code = 0;
    const auto start = Clock::now();
    EXPECT_FALSE(connection->Execute("hang", reply, code));
    // Leaves 500 ms over the 300 ms time-out for a slow computer, while still catching a wait that
    // starts afresh several times.
    EXPECT_LT(Clock::now() - start, 800ms);
    EXPECT_EQ(connection->GetStatus().lastError, "Timeout waiting for response");
    EXPECT_EQ(connection->GetStatus().state, Disconnected);
}

}  // namespace

}  // namespace RoveraviDirezudada
