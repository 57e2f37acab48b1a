// Finding a game under Wine among the processes, and what is said about it.

#include "connection/WineGame.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace RoveraviDirezudada {

namespace {

using Os::ProcessSnapshot;

// A /proc entry: the words and the environment entries joined as the system
// gives them, each ended by a zero byte.
ProcessSnapshot Process(std::string program, const std::vector<std::string>& words,
                        std::optional<std::vector<std::string>> environment)
{
    ProcessSnapshot process;
    process.program = std::move(program);
    for (const std::string& word : words) {
        process.commandLine += word + '\0';
    }
    if (environment) {
        process.environment.emplace();
        for (const std::string& entry : *environment) {
            *process.environment += entry + '\0';
        }
    }
    return process;
}

TEST(WineGame, FoundByItsProgramUnderWinesLoader)
{
    const std::vector<std::string> prefixed{"HOME=/home/u", "WINEPREFIX=/home/u/.wine-c2e/"};
    const struct {
        const char* what;
        ProcessSnapshot process;
        std::optional<WineGame> found;
    } cases[] = {
        {"the engine by its Windows path",
         Process("/usr/lib/wine/wine64-preloader", {"C:\\Program Files\\Docking Station\\engine.exe"}, prefixed),
         WineGame{"engine.exe", "/home/u/.wine-c2e"}},
        {"after a wine word, any case, the default prefix",
         Process("/usr/bin/wine", {"wine", "/home/u/games/ENGINE.EXE", "-x"}, std::vector<std::string>{"HOME=/h"}),
         WineGame{"ENGINE.EXE", "/home/u/.wine"}},
        {"the stand-in's Windows build, serving a game looked for",
         Process("/usr/lib/wine/wine-preloader", {"Z:\\src\\build\\sim\\orvanta-sim.exe", "--game", "C3"}, prefixed),
         WineGame{"orvanta-sim.exe", "/home/u/.wine-c2e"}},
        {"the stand-in serving another game",
         Process("/usr/lib/wine/wine-preloader", {"Z:\\sim\\orvanta-sim.exe", "--game=Other"}, prefixed), std::nullopt},
        {"the stand-in without --game serves Docking Station",
         Process("/usr/lib/wine/wine-preloader", {"Z:\\sim\\orvanta-sim.exe"}, prefixed), std::nullopt},
        {"an environment that can't be read",
         Process("/usr/lib/wine/wine64-preloader", {"C:\\C3\\engine.exe"}, std::nullopt),
         WineGame{"engine.exe", std::nullopt}},
        {"not under Wine", Process("/opt/c2e/engine.exe", {"/opt/c2e/engine.exe"}, prefixed), std::nullopt},
        {"another Windows program",
         Process("/usr/lib/wine/wine64-preloader", {"C:\\windows\\notepad.exe", "engine.exe"}, prefixed), std::nullopt},
        {"a program that can't be read", Process("", {"C:\\C3\\engine.exe"}, prefixed), std::nullopt},
        {"a name that only ends the same",
         Process("/usr/lib/wine/wine64-preloader", {"C:\\tools\\myengine.exe"}, prefixed), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<WineGame> found = FindWineGame({c.process}, "/home/u", {"C3"});
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.what;
        if (found) {
            EXPECT_EQ(found->program, c.found->program) << c.what;
            EXPECT_EQ(found->prefix, c.found->prefix) << c.what;
        }
    }
    EXPECT_EQ(WineGamePrograms(), (std::vector<std::string>{"engine.exe", "orvanta-sim.exe"}));
}

TEST(WineGame, TheHintNamesThePrefixAsTheShellTakesIt)
{
    EXPECT_EQ(WineGameHint({"engine.exe", "/home/u/.wine-c2e"}, "/home/u", "scripts/run.sh --wine"),
              "The game runs under Wine (prefix ~/.wine-c2e). Orvanta's native build can't see it: run orvanta.exe "
              "in the same prefix: WINEPREFIX=~/.wine-c2e scripts/run.sh --wine");
    const struct {
        const char* prefix;
        const char* shown;
    } prefixes[] = {
        {"/srv/wine/c3", "/srv/wine/c3"},
        {"/home/u/My Games/c3", "~/'My Games/c3'"},
        {"/home/u/it's; rm -rf x", "~/'it'\\''s; rm -rf x'"},
        {"/tmp/$(x)", "'/tmp/$(x)'"},
        {"/home/user2/p", "/home/user2/p"},
    };
    for (const auto& p : prefixes) {
        const std::string hint = WineGameHint({"engine.exe", p.prefix}, "/home/u", "R");
        EXPECT_NE(hint.find(std::string("(prefix ") + p.shown + ")"), std::string::npos) << hint;
        EXPECT_NE(hint.find(std::string("WINEPREFIX=") + p.shown + " R"), std::string::npos) << hint;
    }
    EXPECT_EQ(WineGameHint({"engine.exe", std::nullopt}, "/home/u", "R"),
              "The game runs under Wine. Orvanta's native build can't see it: run orvanta.exe in the game's prefix: "
              "WINEPREFIX=<the game's prefix> R");
}

std::set<std::string> tree;
bool InTree(const std::string& path)
{
    return tree.count(path) > 0;
}

TEST(WineGame, TheCommandIsTheSourceTreesRunScriptOrTheInstalledProgram)
{
    tree = {"/src/orv/scripts/run.sh", "/src/orv/CMakeLists.txt"};
    EXPECT_EQ(WindowsBuildCommand("/src/orv/build/main/cli/orvanta-cli", "/src/orv", InTree), "scripts/run.sh --wine");
    EXPECT_EQ(WindowsBuildCommand("/src/orv/build/main/app/orvanta", "/tmp", InTree), "/src/orv/scripts/run.sh --wine");
    EXPECT_EQ(WindowsBuildCommand("/usr/bin/orvanta", "/src/orv", InTree),
              "wine orvanta.exe (from the folder the Windows build is installed in)");
    EXPECT_EQ(WindowsBuildCommand("", "/", InTree),
              "wine orvanta.exe (from the folder the Windows build is installed in)");
}

}  // namespace

}  // namespace RoveraviDirezudada
