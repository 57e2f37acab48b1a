/*
 * Checks how a game's name becomes a position in the list of games, and how a name, port and
 * time-out become connection settings. The list is also compared with the names the connection
 * tries during detection, so a name added there alone fails here. The functions are called
 * directly, without a dialog.
 */
#include "ui/dialogs/logic/ConnectionChoices.h"

#include "connection/SharedMemoryConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Orvanta {

namespace {

struct IndexCase {
    std::string serverName;
    std::size_t index;
};

class GameIndexTest : public testing::TestWithParam<IndexCase> {};

TEST_P(GameIndexTest, SelectsTheEqualEntryOrTheFirst)
{
    const IndexCase& c = GetParam();
    EXPECT_EQ(ConnectionChoices::GameIndex(c.serverName), c.index);
}

// An unknown name gives 0, the same index as the first entry, so the result alone can't tell the
// two apart. The last case passes its length, 12, to keep the text after the NUL: cut at the NUL
// it would read "Creatures" and give 5.
INSTANTIATE_TEST_SUITE_P(Names, GameIndexTest,
                         testing::Values(IndexCase{"Docking Station", 0}, IndexCase{"Creatures 3", 1},
                                         IndexCase{"Creatures Village", 2}, IndexCase{"Sea-Monkeys", 3},
                                         IndexCase{"Creatures 2", 4}, IndexCase{"Creatures", 5},
                                         // Exact comparison only.
                                         IndexCase{"creatures 3", 0}, IndexCase{"Creatures 3 ", 0}, IndexCase{"", 0},
                                         IndexCase{std::string("Creatures\0 3", 12), 0}));

// A game the connection's detection found can always be chosen again.
TEST(ConnectionChoicesTest, GameListOffersEveryNameDetectionTries)
{
    const auto& names = ConnectionChoices::GameNames();
    EXPECT_EQ(names.front(), "Docking Station");
    for (const std::string& detected : RoveraviDirezudada::SharedMemoryConnection::KnownGameNames()) {
        EXPECT_NE(std::find(names.begin(), names.end(), detected), names.end()) << detected;
    }
}

TEST(ConnectionChoicesTest, SettingsKeepTheThreeValuesAndResetTheRest)
{
    const RoveraviDirezudada::ConnectionSettings settings =
        ConnectionChoices::SettingsFromChoices("Creatures Village", 30000, 750);
    EXPECT_EQ(settings.serverName, "Creatures Village");
    EXPECT_EQ(settings.port, 30000);
    EXPECT_EQ(settings.timeoutMs, 750);
    EXPECT_TRUE(settings.autoDetectGame);
    EXPECT_FALSE(settings.keepAlive);
    EXPECT_TRUE(settings.sendExecutePrefix);
}

// GameIndex gives 0 for an empty name, but the settings keep it empty instead of taking the first
// game's name.
TEST(ConnectionChoicesTest, EmptyNameStaysEmpty)
{
    EXPECT_EQ(ConnectionChoices::SettingsFromChoices("", 20001, 5000).serverName, "");
}

}  // namespace

}  // namespace Orvanta
