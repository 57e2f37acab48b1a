// What the connection tells the diagnostic log about an attempt against a
// game that doesn't run: every object name it tried, in order, and the outcome.

#include "connection/SharedMemoryConnection.h"
#include "platform/Diagnostics.h"
#include "tests/connection/KnownGameRunning.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvanta {

using namespace RoveraviDirezudada;
using Orvanta::Test::KnownGameRunning;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::vector<std::string> Messages(const DiagnosticRing& ring)
{
    std::vector<std::string> messages;
    for (const DiagnosticLine& line : ring.Lines()) {
        EXPECT_EQ(line.area, DiagnosticArea::Connection) << line.message;
        messages.push_back(line.message);
    }
    return messages;
}

}  // namespace

TEST(ConnectionLog, AMissingGameListsTheNamesTriedAndTheOutcome)
{
    if (KnownGameRunning()) {
        GTEST_SKIP() << "a known game runs on this machine";
    }
    auto ring = std::make_shared<DiagnosticRing>();
    const ScopedDiagnosticSink scoped(ring);

    SharedMemoryConnection c;
    ConnectionSettings s;
    s.serverName = "Creatures 3";
    s.autoDetectGame = true;
    c.SetSettings(s);
    ASSERT_FALSE(c.Connect());

    EXPECT_THAT(Messages(*ring),
                ElementsAre("shared memory: connecting (game name 'Creatures 3', auto-detect on; 4 names to try)",
                            "shared memory: 'Creatures 3': no mutex \"Creatures 3_mutex\"",
                            "shared memory: 'Docking Station': no mutex \"Docking Station_mutex\"",
                            "shared memory: 'Creatures Village': no mutex \"Creatures Village_mutex\"",
                            "shared memory: 'Sea-Monkeys': no mutex \"Sea-Monkeys_mutex\"",
                            "shared memory: connect failed: " + c.GetStatus().lastError));
    EXPECT_EQ(ring->Lines().back().level, DiagnosticLevel::Warning);

    // An Execute that can't connect logs the same attempt, and nothing about
    // a request that was never sent.
    ring->Clear();
    std::string reply;
    std::int32_t code = 0;
    s.autoDetectGame = false;
    c.SetSettings(s);
    ASSERT_FALSE(c.Execute("outv 1", reply, code));
    EXPECT_THAT(Messages(*ring), ElementsAre(HasSubstr("connecting"), HasSubstr("no mutex"),
                                             HasSubstr("connect failed: No running Creatures engine found")));
}

}  // namespace Orvanta
