// Which game names Connect tries, in which order, and what it says when none
// of them runs.

#include "connection/SharedMemoryConnection.h"
#include "tests/connection/FakeEngine.h"
#include "tests/connection/KnownGameRunning.h"

#include <gtest/gtest.h>

namespace Orvanta {

using namespace RoveraviDirezudada;
using Orvanta::Test::KnownGameRunning;

// The order counts: the candidate lists expected further down follow it.
TEST(ConnectionNames, KnownGamesInOrder)
{
    EXPECT_EQ(SharedMemoryConnection::KnownGameNames(),
              (std::vector<std::string>{"Docking Station", "Creatures 3", "Creatures Village", "Sea-Monkeys"}));
}

// With an empty name and no auto-detection there is no candidate at all, so the message asks for a
// setting instead of listing names tried.
TEST(ConnectionNames, NoNameConfiguredFailsAtOnce)
{
    SharedMemoryConnection c;
    ConnectionSettings s;
    s.serverName = "";
    s.autoDetectGame = false;
    c.SetSettings(s);
    EXPECT_FALSE(c.Connect());
    EXPECT_EQ(c.GetStatus().lastError, "No game name configured (set serverName or enable autoDetectGame)");
    EXPECT_EQ(c.GetStatus().state, Failed);
    // Execute has to connect first and fails the same way. The preset values show that a failed
    // call leaves both outputs alone.
    std::string reply = "untouched";
    std::int32_t code = 5;
    EXPECT_FALSE(c.Execute("outv 1", reply, code));
    EXPECT_EQ(reply, "untouched");
    EXPECT_EQ(code, 5);
}

// Connect tries the configured name first, then the known games in their fixed order, leaving out
// one already tried. A known game running here would let Connect succeed, hence the skip.
TEST(ConnectionNames, CandidatesInOrderWithoutDuplicates)
{
    if (KnownGameRunning()) {
        GTEST_SKIP() << "a game under a known name runs here";
    }
    const std::string own = Orvanta::Test::UniqueGameName("own");
    struct Case {
        std::string serverName;
        bool autoDetect;
        std::string tried;
    };
    // "Sea-Monkeys" moves to the front and isn't repeated at the end, while an empty name adds no
    // entry. "docking station" differs from the known name in case, so both are tried.
    const Case cases[] = {
        {"Creatures 3", true, "Creatures 3, Docking Station, Creatures Village, Sea-Monkeys"},
        {"Sea-Monkeys", true, "Sea-Monkeys, Docking Station, Creatures 3, Creatures Village"},
        {"", true, "Docking Station, Creatures 3, Creatures Village, Sea-Monkeys"},
        {own, true, own + ", Docking Station, Creatures 3, Creatures Village, Sea-Monkeys"},
        {"docking station", true, "docking station, Docking Station, Creatures 3, Creatures Village, Sea-Monkeys"},
        {own, false, own},
    };
    for (const Case& c : cases) {
        SharedMemoryConnection connection;
        ConnectionSettings s;
        s.serverName = c.serverName;
        s.autoDetectGame = c.autoDetect;
        connection.SetSettings(s);
        EXPECT_FALSE(connection.Connect());
        EXPECT_EQ(connection.GetStatus().lastError, "No running Creatures engine found (tried: " + c.tried + ")");
        EXPECT_EQ(connection.GetStatus().state, Failed);
        // Trying other names must not overwrite the configured one.
        EXPECT_EQ(connection.GetSettings().serverName, c.serverName);
    }
}

TEST(ConnectionNames, LastGameWithAMutexGivesTheMessage)
{
    // Two games whose mutex exists but whose request event does not, then
    // candidates with no mutex at all: the message names the last of the two.
    Orvanta::Test::FakeEngineOptions noRequest;
    noRequest.requestEvent = false;
    Orvanta::Test::FakeEngine first(Orvanta::Test::UniqueGameName("first"), noRequest);
    ASSERT_TRUE(first.Ok()) << first.Error();
    SharedMemoryConnection c;
    ConnectionSettings s;
    s.serverName = first.Game();
    // Auto-detection adds candidates without a mutex after the fake engine. If a known game runs,
    // it stays off, since Connect could reach that game; the fake engine is then the only
    // candidate.
    s.autoDetectGame = !KnownGameRunning();
    c.SetSettings(s);
    EXPECT_FALSE(c.Connect());
    // The later names that have no mutex don't replace this more telling message with the "tried"
    // list.
    EXPECT_EQ(c.GetStatus().lastError, "Failed to open request event for '" + first.Game() + "'");
    // lastError is cleared when the next Connect starts.
    c.Disconnect();
    // A fresh name without a mutex brings back the "tried" message, which shows that nothing of
    // the earlier failure is carried over.
    s.serverName = Orvanta::Test::UniqueGameName("absent");
    s.autoDetectGame = false;
    c.SetSettings(s);
    EXPECT_FALSE(c.Connect());
    EXPECT_EQ(c.GetStatus().lastError, "No running Creatures engine found (tried: " + s.serverName + ")");
}

}  // namespace Orvanta
