// The native orvanta-cli, finding no engine of its own kind while the
// stand-in's Windows build runs under Wine, says so and how to reach it; and
// the native build's search finds the game by its shared memory in the
// prefix's Wine server when its process is out of sight.
// Runs where the Windows build is at hand: ORVANTA_WINDOWS_SIM names its
// orvanta-sim.exe and WINEPREFIX a ready Wine prefix (the test command's
// windows step sets both); skipped otherwise.

#include "connection/WineGame.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef ORVANTA_CLI_PATH
#error "ORVANTA_CLI_PATH must name the orvanta-cli program"
#endif

namespace Orvanta {

namespace {

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool WineAtHand()
{
    return !Environment("ORVANTA_WINDOWS_SIM").empty() && !Environment("WINEPREFIX").empty() &&
           std::filesystem::exists("/usr/bin/wine");
}

TEST(WineHintCli, AGameUnderWineIsNamedWithItsPrefix)
{
    if (!WineAtHand()) {
        GTEST_SKIP() << "needs ORVANTA_WINDOWS_SIM, WINEPREFIX and Wine";
    }
    const std::string simExe = Environment("ORVANTA_WINDOWS_SIM");
    const std::string prefix = Environment("WINEPREFIX");
    const Orvanta::Test::TemporaryFolder folder("wine-hint");
    const std::string game = Orvanta::Test::UniqueGameName();
    Orvanta::Test::ChildProcess engine;
    std::string error;
    ASSERT_TRUE(engine.Start("/usr/bin/wine", {simExe, "--game", game}, (folder.Path() / "sim.out").string(),
                             (folder.Path() / "sim.err").string(), error))
        << error;

    // Once Wine has loaded it, the process runs the stand-in's program.
    std::optional<RoveraviDirezudada::WineGame> found;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!found && engine.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        found = RoveraviDirezudada::FindWineGame(RoveraviDirezudada::Os::ListProcesses(), Environment("HOME"), {game});
        if (!found) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ASSERT_TRUE(found) << "the stand-in under Wine wasn't seen: " << Slurp(folder.Path() / "sim.err");
    EXPECT_EQ(found->program, "orvanta-sim.exe");
    std::string shownPrefix = prefix;
    while (shownPrefix.size() > 1 && shownPrefix.back() == '/') {
        shownPrefix.pop_back();
    }
    EXPECT_EQ(found->prefix, std::optional<std::string>(shownPrefix));

    const std::string outPath = (folder.Path() / "cli.out").string();
    const std::string errPath = (folder.Path() / "cli.err").string();
    Orvanta::Test::ChildProcess cli;
    ASSERT_TRUE(
        cli.Start(ORVANTA_CLI_PATH, {"exec", "--game", game, "--no-auto-detect", "outv 1"}, outPath, errPath, error))
        << error;
    EXPECT_EQ(cli.WaitForExit(std::chrono::seconds(30)), std::optional<int>(2));
    const std::string said = Slurp(errPath);
    EXPECT_NE(said.find("No running Creatures engine found (tried: " + game + "). The game runs under Wine (prefix "),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("Orvanta's native build can't see it: run orvanta.exe in the same prefix: WINEPREFIX="),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("scripts/run.sh --wine"), std::string::npos) << said;

    engine.Kill();
    engine.WaitForExit(std::chrono::seconds(10));
}

// A game whose process can't be seen (another user's view of it, an engine
// under a name of its own): the processes are looked at without the
// stand-in's, and its shared memory in the prefix's Wine server names the
// prefix, with the command for it.
TEST(WineHintCli, AGameOutOfSightIsFoundByItsMemoryInThePrefixsWineServer)
{
    if (!WineAtHand()) {
        GTEST_SKIP() << "needs ORVANTA_WINDOWS_SIM, WINEPREFIX and Wine";
    }
    const Orvanta::Test::TemporaryFolder folder("wine-memory");
    const std::string game = Orvanta::Test::UniqueGameName();
    const std::string outPath = (folder.Path() / "sim.out").string();
    Orvanta::Test::ChildProcess engine;
    std::string error;
    ASSERT_TRUE(engine.Start("/usr/bin/wine", {Environment("ORVANTA_WINDOWS_SIM"), "--game", game}, outPath,
                             (folder.Path() / "sim.err").string(), error))
        << error;
    // Serving, so its objects are made.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Slurp(outPath).find("ready") == std::string::npos && engine.IsRunning() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(Slurp(outPath).find("ready"), std::string::npos) << Slurp(folder.Path() / "sim.err");

    namespace Wine = RoveraviDirezudada;
    std::vector<Wine::Os::ProcessSnapshot> seen;
    for (Wine::Os::ProcessSnapshot& process : Wine::Os::ListProcesses()) {
        if (process.commandLine.find(game) == std::string::npos) {
            seen.push_back(std::move(process));
        }
    }
    Wine::ConnectionSettings settings;
    settings.serverName = game;
    settings.autoDetectGame = false;
    const std::string hint = Wine::WineGameHintAmong(settings, seen, Wine::SystemProcessFiles());

    std::string shown = std::filesystem::canonical(Environment("WINEPREFIX")).string();
    const std::string home = Environment("HOME");
    if (!home.empty() && shown.rfind(home + "/", 0) == 0) {
        shown = "~/" + shown.substr(home.size() + 1);
    }
    EXPECT_EQ(hint.rfind("The game runs under Wine (prefix " + shown +
                             "). Orvanta's native build can't see it: run orvanta.exe in the same prefix: WINEPREFIX=" +
                             shown + " ",
                         0),
              0u)
        << hint;
    const std::string command = "/scripts/run.sh --wine";
    EXPECT_EQ(hint.substr(hint.size() - std::min(hint.size(), command.size())), command) << hint;

    // The stand-in's memory is passed over while it serves a game not looked
    // for: its process, seen, names its game.
    settings.serverName = Orvanta::Test::UniqueGameName();
    const std::string other = Wine::WineGameHintAmong(settings, Wine::Os::ListProcesses(), Wine::SystemProcessFiles());
    EXPECT_EQ(other.find("(prefix " + shown + ")"), std::string::npos) << other;

    engine.Kill();
    engine.WaitForExit(std::chrono::seconds(10));
}

}  // namespace

}  // namespace Orvanta
