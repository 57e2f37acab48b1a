#pragma once

// A game running under Wine on this computer, found among its processes. The
// native build can't reach it (Wine keeps the engine's shared memory inside
// its own server), so a failed connection says where the game is and how to
// start the Windows build next to it.

#include "connection/ConnectionSettings.h"
#include "connection/os/ProcessTable.h"

#include <optional>
#include <string>
#include <vector>

namespace RoveraviDirezudada {

struct WineGame {
    std::string program;  // as the process names it: "engine.exe"
    // The Wine prefix: WINEPREFIX of its environment, or ~/.wine without one;
    // none when its environment can't be read.
    std::optional<std::string> prefix;
};

// The programs taken for a game: the engine of the games on this engine and
// the stand-in engine's Windows build. Compared without regard to case.
const std::vector<std::string>& WineGamePrograms();

// The first process that runs one of those programs under Wine for one of
// the games: its program is Wine's loader (a name starting "wine"), and its
// first word (or the word after a "wine" word) names the program, by a
// Windows or a Unix path. The engine serves whichever game it is; the
// stand-in only the game of its --game switch ("Docking Station" without
// one). home: the user's home folder, for the default prefix.
std::optional<WineGame> FindWineGame(const std::vector<Os::ProcessSnapshot>& processes, const std::string& home,
                                     const std::vector<std::string>& games);

// What the native build says about it: "The game runs under Wine (prefix
// ~/.wine-c2e). Orvanta's native build can't see it: run orvanta.exe in the
// same prefix: WINEPREFIX=~/.wine-c2e scripts/run.sh --wine". runCommand is
// what starts the Windows build (after the WINEPREFIX word); the prefix is
// shown with ~ for home and quoted for the shell where it needs it.
std::string WineGameHint(const WineGame& game, const std::string& home, const std::string& runCommand);

// The command that starts the Windows build, for a native program at
// programPath: the run script of the source tree it was built in, by its
// path from workingFolder, or else the installed Windows build's program.
// fileExists answers for the run script.
std::string WindowsBuildCommand(const std::string& programPath, const std::string& workingFolder,
                                bool (*fileExists)(const std::string& path));

// The hint for this computer now, for the games the settings look for, or
// empty when none of them runs under Wine.
std::string WineGameHintHere(const ConnectionSettings& settings);

}  // namespace RoveraviDirezudada
