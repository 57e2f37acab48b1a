#include "connection/WineGame.h"

#include "connection/SharedMemoryConnection.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace RoveraviDirezudada {

namespace {

std::vector<std::string_view> Words(std::string_view zeroEnded)
{
    std::vector<std::string_view> words;
    while (!zeroEnded.empty()) {
        const std::size_t end = zeroEnded.find('\0');
        words.push_back(zeroEnded.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        zeroEnded.remove_prefix(end + 1);
    }
    return words;
}

std::string_view BaseName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

bool IsWineWord(std::string_view word)
{
    return Lower(BaseName(word)).rfind("wine", 0) == 0;
}

std::optional<std::string> GamePrograms(std::string_view word)
{
    const std::string name = Lower(BaseName(word));
    const auto& programs = WineGamePrograms();
    if (std::find(programs.begin(), programs.end(), name) == programs.end()) {
        return std::nullopt;
    }
    return std::string(BaseName(word));
}

std::optional<std::string> PrefixOf(const std::optional<std::string>& environment, const std::string& home)
{
    if (!environment) {
        return std::nullopt;
    }
    constexpr std::string_view kName = "WINEPREFIX=";
    for (const std::string_view entry : Words(*environment)) {
        if (entry.substr(0, kName.size()) == kName && entry.size() > kName.size()) {
            std::string prefix(entry.substr(kName.size()));
            while (prefix.size() > 1 && prefix.back() == '/') {
                prefix.pop_back();
            }
            return prefix;
        }
    }
    return home + "/.wine";
}

bool IsPlainForShell(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("/._+-,:@%").find(c) != std::string_view::npos;
    });
}

std::string Quoted(std::string_view text)
{
    if (IsPlainForShell(text) && !text.empty()) {
        return std::string(text);
    }
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The path as a shell word: ~/ for the home folder, the rest quoted when
// anything in it would mean something to the shell.
std::string ShellWord(const std::string& path, const std::string& home)
{
    if (!home.empty() && home != "/" && path.rfind(home + "/", 0) == 0 && path.size() > home.size() + 1) {
        return "~/" + Quoted(std::string_view(path).substr(home.size() + 1));
    }
    return Quoted(path);
}

constexpr std::string_view kStandIn = "orvanta-sim.exe";

// The game the stand-in serves: its last --game switch, after its program.
std::string StandInGame(const std::vector<std::string_view>& words, std::size_t from)
{
    constexpr std::string_view kSwitch = "--game";
    std::string game = "Docking Station";
    for (std::size_t i = from; i < words.size(); ++i) {
        if (words[i] == kSwitch && i + 1 < words.size()) {
            game = std::string(words[++i]);
        } else if (words[i].substr(0, kSwitch.size() + 1) == "--game=") {
            game = std::string(words[i].substr(kSwitch.size() + 1));
        }
    }
    return game;
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

const std::vector<std::string>& WineGamePrograms()
{
    static const std::vector<std::string> programs{"engine.exe", "orvanta-sim.exe"};
    return programs;
}

std::optional<WineGame> FindWineGame(const std::vector<Os::ProcessSnapshot>& processes, const std::string& home,
                                     const std::vector<std::string>& games)
{
    for (const Os::ProcessSnapshot& process : processes) {
        if (process.program.empty() || !IsWineWord(process.program)) {
            continue;
        }
        const std::vector<std::string_view> words = Words(process.commandLine);
        std::optional<std::string> program;
        std::size_t at = 0;
        for (; at < words.size() && !program; ++at) {
            program = GamePrograms(words[at]);
            // Only the first word, or the one after Wine's own words.
            if (!IsWineWord(words[at])) {
                break;
            }
        }
        if (program && Lower(*program) == kStandIn) {
            const std::string game = StandInGame(words, at);
            if (std::find(games.begin(), games.end(), game) == games.end()) {
                continue;
            }
        }
        if (program) {
            return WineGame{*program, PrefixOf(process.environment, home)};
        }
    }
    return std::nullopt;
}

std::string WineGameHint(const WineGame& game, const std::string& home, const std::string& runCommand)
{
    if (!game.prefix) {
        return "The game runs under Wine. Orvanta's native build can't see it: run orvanta.exe in the game's "
               "prefix: WINEPREFIX=<the game's prefix> " +
               runCommand;
    }
    const std::string prefix = ShellWord(*game.prefix, home);
    return "The game runs under Wine (prefix " + prefix +
           "). Orvanta's native build can't see it: run orvanta.exe in the same prefix: WINEPREFIX=" + prefix + " " +
           runCommand;
}

std::string WindowsBuildCommand(const std::string& programPath, const std::string& workingFolder,
                                bool (*fileExists)(const std::string& path))
{
    // The programs are built in <tree>/build/<configuration>/<folder>/.
    std::string folder = programPath;
    for (int up = 0; up < 5; ++up) {
        const std::size_t slash = folder.find_last_of('/');
        if (slash == std::string::npos || slash == 0) {
            break;
        }
        folder.resize(slash);
        if (fileExists(folder + "/scripts/run.sh") && fileExists(folder + "/CMakeLists.txt")) {
            if (folder == workingFolder) {
                return "scripts/run.sh --wine";
            }
            return ShellWord(folder, "") + "/scripts/run.sh --wine";
        }
    }
    return "wine orvanta.exe (from the folder the Windows build is installed in)";
}

std::string WineGameHintHere(const ConnectionSettings& settings)
{
    const std::vector<Os::ProcessSnapshot> processes = Os::ListProcesses();
    if (processes.empty()) {
        return {};
    }
    const char* homeVariable = std::getenv("HOME");
    const std::string home = homeVariable != nullptr ? homeVariable : "";
    std::vector<std::string> games;
    if (!settings.serverName.empty()) {
        games.push_back(settings.serverName);
    }
    if (settings.autoDetectGame) {
        const std::vector<std::string>& known = SharedMemoryConnection::KnownGameNames();
        games.insert(games.end(), known.begin(), known.end());
    }
    const std::optional<WineGame> game = FindWineGame(processes, home, games);
    if (!game) {
        return {};
    }
    std::string workingFolder;
#ifndef _WIN32
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) != nullptr) {
        workingFolder = buffer;
    }
#endif
    return WineGameHint(*game, home, WindowsBuildCommand(Os::CurrentProgramPath(), workingFolder, FileExists));
}

}  // namespace RoveraviDirezudada
