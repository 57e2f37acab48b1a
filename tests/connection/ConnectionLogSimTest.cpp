// What the connection tells the diagnostic log about requests to the stand-in
// engine: the script's first line and length, the reply's size and result
// code, time-outs and owed answers; never the rest of a script or a reply's
// text.

#include "connection/SharedMemoryConnection.h"
#include "platform/Diagnostics.h"
#include "tests/support/SimProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvanta {

using namespace RoveraviDirezudada;
using Orvanta::Test::SimProcess;
using Orvanta::Test::UniqueGameName;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Turns auto-detection off so that only the given name is tried and a real game running on the
// machine can't be reached. The prefix puts an "execute" line before the script when it is sent.
ConnectionSettings ForGame(const std::string& game, std::int32_t timeoutMs)
{
    ConnectionSettings s;
    s.serverName = game;
    s.autoDetectGame = false;
    s.timeoutMs = timeoutMs;
    s.sendExecutePrefix = true;
    return s;
}

// Copies the message texts in the ring's order and leaves the ring as it was, so a test can still
// search the whole text afterwards.
std::vector<std::string> Messages(const DiagnosticRing& ring)
{
    std::vector<std::string> messages;
    for (const DiagnosticLine& line : ring.Lines()) {
        messages.push_back(line.message);
    }
    return messages;
}

}  // namespace

TEST(ConnectionLogSim, RequestsShowSizesAndCodesButNoTexts)
{
    SimProcess sim(UniqueGameName(), {"--tick-rate", "0"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    auto ring = std::make_shared<DiagnosticRing>();
    // Installed before the connection exists, so the ring sees everything from the first attempt
    // on. Being declared earlier, it also outlives the connection.
    const ScopedDiagnosticSink scoped(ring);

    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName(), 5000));
    std::string reply;
    std::int32_t code = -1;
    // The script is 12 bytes for the first line, 1 for the line break and 20 for the second: the
    // 33 logged below, which leaves out the "execute" line. The reply joins both texts, 5 + 13 =
    // 18 bytes.
    ASSERT_TRUE(c.Execute("outs \"first\"\nouts \"private words\"", reply, code));
    ASSERT_EQ(reply, "firstprivate words");
    // An engine error still counts as an answer, so Execute returns true and the failure shows
    // only in the code. From here on, reply holds the error text.
    ASSERT_TRUE(c.Execute("this is no command", reply, code));
    ASSERT_NE(code, 0);
    const std::size_t errorSize = reply.size();

    const std::vector<std::string> messages = Messages(*ring);
    const std::string game = sim.GameName();
    EXPECT_THAT(messages, Contains("shared memory: execute \"outs \\\"first\\\"...\" (33 bytes) on '" + game +
                                   "' (time-out 5000 ms)"));
    // Only the start is compared, because the elapsed time at the end differs from run to run.
    EXPECT_THAT(messages, Contains(StartsWith("shared memory: reply of 18 bytes, result code 0, after ")));
    EXPECT_THAT(messages, Contains(StartsWith("shared memory: reply of " + std::to_string(errorSize) +
                                              " bytes, result code " + std::to_string(code) + ", after ")));
    EXPECT_THAT(messages, Contains("shared memory: connected to '" + game + "' (engine process " +
                                   std::to_string(sim.Pid()) + ", buffer 1048576 bytes)"));
    const std::string text = ring->Text();
    EXPECT_THAT(text, Not(HasSubstr("private")));
    // This needs a non-empty error text: an empty string is found in every text and would make the
    // check fail.
    EXPECT_THAT(text, Not(HasSubstr(reply)));
}

TEST(ConnectionLogSim, ATimeOutAndTheOwedAnswerAreLogged)
{
    SimProcess sim(UniqueGameName(), {"--hang"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    auto ring = std::make_shared<DiagnosticRing>();
    const ScopedDiagnosticSink scoped(ring);

    SharedMemoryConnection c;
    c.SetSettings(ForGame(sim.GameName(), 200));
    std::string reply;
    std::int32_t code = 0;
    ASSERT_FALSE(c.Execute("outv 1", reply, code));
    // The first request timed out after 200 ms and its answer is still owed, so this one fails
    // without being sent. The two calls together produce the messages checked below.
    ASSERT_FALSE(c.Execute("outv 2", reply, code));

    const std::vector<std::string> messages = Messages(*ring);
    const std::string game = sim.GameName();
    EXPECT_THAT(messages, Contains("shared memory: no answer (time-out 200 ms); engine process " +
                                   std::to_string(sim.Pid()) + " still runs"));
    EXPECT_THAT(messages, Contains(StartsWith("shared memory: no answer from '" + game + "' within the time-out (")));
    EXPECT_THAT(messages, Contains(HasSubstr("an earlier request to '" + sim.GameName() + "' is still unanswered")));
    EXPECT_THAT(messages, Contains("shared memory: the owed answer still hasn't come"));
    EXPECT_THAT(messages, Contains(HasSubstr("not sent: The game is still busy")));
}

}  // namespace Orvanta
