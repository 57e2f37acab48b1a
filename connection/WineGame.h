#pragma once

// A game running under Wine on this computer, found among its processes or
// by its shared memory in a running Wine server. The native build can't reach
// it (Wine keeps the engine's named objects inside its own server), so a
// failed connection says where the game is and how to start the Windows build
// next to it.
//
// What the native build can read of a Wine server through /proc, without
// speaking Wine's own protocol: the server runs in a folder named after its
// prefix's device and inode ("server-fe00-a82b6d"), holds the prefix folder
// open, and holds the memory of every file mapping as a deleted temporary
// file. So the engine's shared memory shows as such a file that starts with
// the engine's header, in the server of the game's prefix. The objects'
// names stay inside the server: which game it is can't be read there.

#include "connection/ConnectionSettings.h"
#include "connection/os/ProcessTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RoveraviDirezudada {

struct WineGame {
    // As the process names it: "engine.exe"; empty when only the game's
    // shared memory was seen.
    std::string program;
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

// The files of the processes, as /proc shows them; tests give their own.
class IProcessFiles {
public:
    virtual ~IProcessFiles() = default;
    virtual std::vector<Os::OpenFile> OpenFiles(std::uint32_t pid) = 0;
    virtual std::vector<Os::MappedFile> MappedFiles(std::uint32_t pid) = 0;
};

// True when a file a process holds open is the engine's shared memory: a
// deleted plain file that starts with the engine's header and holds the data
// area the header gives.
bool IsEngineMemoryFile(const Os::OpenFile& file);

// The device and inode a Wine server folder is named after
// (".../server-fe00-a82b6d"); none for any other folder.
std::optional<std::pair<std::uint64_t, std::uint64_t>> WineServerFolderIdentity(const std::string& folder);

// The first Wine server (a program named "wineserver...") that holds the
// engine's shared memory, as a game in the server's prefix: the folder it
// holds open that its own folder is named after, else the WINEPREFIX of its
// environment (its HOME's .wine without one). A server of preferredPrefix is
// looked at first. Shared memory that the stand-in engine's Windows build
// maps while serving a game not among games is passed over, as by
// FindWineGame.
std::optional<WineGame> FindWineServerGame(const std::vector<Os::ProcessSnapshot>& processes, IProcessFiles& files,
                                           const std::string& home, const std::vector<std::string>& games,
                                           const std::string& preferredPrefix);

// What the native build says about it: "The game runs under Wine (prefix
// ~/.wine-c2e). Orvanta's native build can't see it: run orvanta.exe in the
// same prefix: WINEPREFIX=~/.wine-c2e scripts/run.sh --wine". runCommand is
// what starts the Windows build (after the WINEPREFIX word); the prefix is
// shown with ~ for home and quoted for the shell where it needs it.
std::string WineGameHint(const WineGame& game, const std::string& home, const std::string& runCommand);

// The command that starts the Windows build, for a native program at
// programPath: the run script of the source tree it was built in, by its
// path from workingFolder; else the Windows build installed in the prefix,
// for every user or for user ("wine ~/'.wine-c2e/drive_c/Program
// Files/Orvanta/orvanta.exe'"); else where to find it in words. fileExists
// answers for the run script and the installed program.
std::string WindowsBuildCommand(const std::string& programPath, const std::string& workingFolder,
                                const std::optional<std::string>& prefix, const std::string& home,
                                const std::string& user, bool (*fileExists)(const std::string& path));

// The hint for this computer now, for the games the settings look for, or
// empty when none of them runs under Wine: from the game's process, else
// from its shared memory in a Wine server (a server of the program's own
// WINEPREFIX first).
std::string WineGameHintHere(const ConnectionSettings& settings);

// The same among the given processes and their files.
std::string WineGameHintAmong(const ConnectionSettings& settings, const std::vector<Os::ProcessSnapshot>& processes,
                              IProcessFiles& files);

// The files of this computer's processes.
IProcessFiles& SystemProcessFiles();

}  // namespace RoveraviDirezudada
