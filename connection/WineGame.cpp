/*
 * Finds a game running under Wine and turns it into one line of advice on starting the Windows
 * build beside it. WineGameHintAmong drives the search: process command lines come first, and only
 * when none matches are the files held by Wine servers examined. Either search yields a WineGame,
 * whose prefix then feeds both the choice of start command and the wording. Text from process
 * tables is split and compared as zero-separated words, and prefixes lose their end slashes so
 * that they compare as plain text. An empty result means there is nothing to tell.
 */
#include "connection/WineGame.h"

#include "connection/SharedHeader.h"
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

// The words are views into the argument, so the string behind it must outlive them. A zero at the
// end adds no empty word: "a\0b\0" gives "a" and "b". An empty word between two zeros is kept, so
// positions still match the argument numbers.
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

// Both kinds of slash separate, since a command line under Wine may name a program as
// C:\Games\engine.exe or by its Unix path. A path ending in a slash gives an empty name.
std::string_view BaseName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Changes ASCII letters only, so the result doesn't depend on the locale and bytes of UTF-8 names
// pass through untouched.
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

// Matches by the start of the name, so "wine64" and "/usr/bin/wine-preloader" both count, and so
// does "wineserver".
bool IsWineWord(std::string_view word)
{
    return Lower(BaseName(word)).rfind("wine", 0) == 0;
}

// Compares in lower case but returns the name as the process spells it, without its folder:
// "C:\X\Engine.EXE" gives "Engine.EXE".
std::optional<std::string> GamePrograms(std::string_view word)
{
    const std::string name = Lower(BaseName(word));
    const auto& programs = WineGamePrograms();
    if (std::find(programs.begin(), programs.end(), name) == programs.end()) {
        return std::nullopt;
    }
    return std::string(BaseName(word));
}

// A lone "/" stays as it is, so the root never becomes an empty path.
std::string WithoutEndSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The value of NAME in an environment, none when it isn't set or is empty.
std::optional<std::string> Variable(const std::string& environment, std::string_view name)
{
    for (const std::string_view entry : Words(environment)) {
        // The size test demands at least one byte after the "=", which is what makes an empty
        // value count as unset. Testing for "=" right after the name keeps WINEPREFIX from
        // matching WINEPREFIXES=x.
        if (entry.size() > name.size() + 1 && entry.substr(0, name.size()) == name && entry[name.size()] == '=') {
            return std::string(entry.substr(name.size() + 1));
        }
    }
    return std::nullopt;
}

// An unreadable environment gives no prefix rather than the default, because the process may well
// have set its own. Only a readable one without WINEPREFIX leads to .wine under home.
std::optional<std::string> PrefixOf(const std::optional<std::string>& environment, const std::string& home)
{
    if (!environment) {
        return std::nullopt;
    }
    if (const std::optional<std::string> prefix = Variable(*environment, "WINEPREFIX")) {
        return WithoutEndSlashes(*prefix);
    }
    return home + "/.wine";
}

// A list of what is allowed, so every byte not named here, including spaces, "~", "$" and
// non-ASCII bytes, leads to quoting. Empty text passes, so Quoted tests for it separately.
bool IsPlainForShell(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("/._+-,:@%").find(c) != std::string_view::npos;
    });
}

std::string Quoted(std::string_view text)
{
    // Empty text must become '' or the word would vanish from the command line.
    if (IsPlainForShell(text) && !text.empty()) {
        return std::string(text);
    }
    std::string quoted = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote
        // added and the quoting opened again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The path as a shell word: ~/ for the home folder, the rest quoted when
// anything in it would mean something to the shell.
std::string ShellWord(const std::string& path, const std::string& home)
{
    // Comparing with home plus a slash keeps /home/ann from matching /home/anna/x. The home folder
    // itself isn't shortened. An empty home turns the shortening off, which WindowsBuildCommand
    // uses to get a full path.
    if (!home.empty() && home != "/" && path.rfind(home + "/", 0) == 0 && path.size() > home.size() + 1) {
        // The "~/" stays outside the quotes because a shell doesn't expand a quoted tilde.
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
        // The value is consumed together with the switch, so it isn't read as a switch itself. A
        // "--game" that ends the command line has no value and leaves the game as it was.
        if (words[i] == kSwitch && i + 1 < words.size()) {
            game = std::string(words[++i]);
        } else if (words[i].substr(0, kSwitch.size() + 1) == "--game=") {
            game = std::string(words[i].substr(kSwitch.size() + 1));
        }
    }
    return game;
}

// True for a folder as well as a file. Any failure of stat, such as a folder that may not be
// searched, counts as not there.
bool FileExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

class SystemFiles final : public IProcessFiles {
public:
    std::vector<Os::OpenFile> OpenFiles(std::uint32_t pid) override
    {
        // The header's size is passed along because IsEngineMemoryFile judges a file by the header
        // found in its start bytes.
        return Os::ListOpenFiles(pid, SharedHeader::kHeaderSize);
    }
    std::vector<Os::MappedFile> MappedFiles(std::uint32_t pid) override { return Os::ListMappedFiles(pid); }
};

}  // namespace

// Entries must be in lower case, since GamePrograms lower-cases only the name it looks up.
const std::vector<std::string>& WineGamePrograms()
{
    static const std::vector<std::string> programs{"engine.exe", "orvanta-sim.exe"};
    return programs;
}

namespace {

// The game program a process runs under Wine's loader (its first word, or
// the word after Wine's own words), with the stand-in's game when it is the
// stand-in.
struct GameProgram {
    std::string program;
    std::optional<std::string> standInGame;
};

// Needs both signs: the process's own program is Wine's, and its command line names a game
// program. A native program that merely mentions engine.exe among its arguments is therefore not
// taken for a game.
std::optional<GameProgram> GameProgramOf(const Os::ProcessSnapshot& process)
{
    if (process.program.empty() || !IsWineWord(process.program)) {
        return std::nullopt;
    }
    const std::vector<std::string_view> words = Words(process.commandLine);
    std::optional<std::string> program;
    std::size_t at = 0;
    // For "wine64", "C:\X\engine.exe", word 0 is Wine's and the loop goes on; word 1 is the game
    // and the break leaves `at` at 1. The break also ends the search at the first foreign word, so
    // in "wine", "notepad.exe", "engine.exe" no game is found.
    for (; at < words.size() && !program; ++at) {
        program = GamePrograms(words[at]);
        // Only the first word, or the one after Wine's own words.
        if (!IsWineWord(words[at])) {
            break;
        }
    }
    if (!program) {
        return std::nullopt;
    }
    GameProgram game{*program, std::nullopt};
    if (Lower(*program) == kStandIn) {
        game.standInGame = StandInGame(words, at);
    }
    return game;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsWineServer(const Os::ProcessSnapshot& process)
{
    return Lower(BaseName(process.program)).rfind("wineserver", 0) == 0;
}

// Takes lower-case digits only. Sixteen digits fill 64 bits exactly, so the length limit rules out
// overflow. "fe00" gives 65024.
std::optional<std::uint64_t> Hexadecimal(std::string_view digits)
{
    if (digits.empty() || digits.size() > 16) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return value;
}

// The server's prefix: the folder it holds open that its own folder is named
// after, else as its environment gives it.
std::optional<std::string> ServerPrefix(const Os::ProcessSnapshot& server, const std::vector<Os::OpenFile>& files,
                                        const std::string& home)
{
    // The folder's identity is tried before the environment because it tells which prefix the
    // server really holds, even when the environment can't be read or names the prefix by another
    // path.
    if (const auto identity = WineServerFolderIdentity(server.workingFolder)) {
        for (const Os::OpenFile& file : files) {
            if (file.folder && !file.deleted && file.device == identity->first && file.inode == identity->second) {
                return WithoutEndSlashes(file.path);
            }
        }
    }
    // The default prefix belongs to the server's own HOME, which may differ from this program's,
    // for instance when another user started it.
    std::string serverHome = home;
    if (server.environment) {
        serverHome = Variable(*server.environment, "HOME").value_or(home);
    }
    return PrefixOf(server.environment, serverHome);
}

// False when the memory file is mapped by the stand-in serving a game not
// looked for (the engine's memory names no game, its process does).
bool MappedByAGameLookedFor(const Os::OpenFile& memory, const std::vector<Os::ProcessSnapshot>& processes,
                            IProcessFiles& files, const std::vector<std::string>& games)
{
    for (const Os::ProcessSnapshot& process : processes) {
        const std::optional<GameProgram> program = GameProgramOf(process);
        if (!program || !program->standInGame || Contains(games, *program->standInGame)) {
            continue;
        }
        for (const Os::MappedFile& mapped : files.MappedFiles(process.pid)) {
            // The inode alone isn't enough, since numbers repeat between file systems, so the path
            // must agree too.
            if (mapped.inode == memory.inode && mapped.path == memory.path) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<WineGame> FindWineGame(const std::vector<Os::ProcessSnapshot>& processes, const std::string& home,
                                     const std::vector<std::string>& games)
{
    for (const Os::ProcessSnapshot& process : processes) {
        const std::optional<GameProgram> program = GameProgramOf(process);
        if (program && (!program->standInGame || Contains(games, *program->standInGame))) {
            return WineGame{program->program, PrefixOf(process.environment, home)};
        }
    }
    return std::nullopt;
}

bool IsEngineMemoryFile(const Os::OpenFile& file)
{
    if (!file.deleted || !file.regular) {
        return false;
    }
    const auto* view = reinterpret_cast<const std::uint8_t*>(file.start.data());
    if (!SharedHeader::HasMagic(view, file.start.size())) {
        return false;
    }
    const std::uint32_t bufferSize = SharedHeader::ReadU32(view, SharedHeader::kBufferSizeOffset);
    // The sum is made in 64 bits, as a buffer size near the 32-bit limit plus the header could
    // otherwise wrap to a small number and let a short file pass.
    return bufferSize > 0 && file.size >= SharedHeader::kHeaderSize + std::uint64_t{bufferSize};
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> WineServerFolderIdentity(const std::string& folder)
{
    // With an end slash left on, BaseName would return an empty name and the folder would be
    // refused.
    const std::string path = WithoutEndSlashes(folder);
    const std::string_view name = BaseName(path);
    constexpr std::string_view kStart = "server-";
    if (name.substr(0, kStart.size()) != kStart) {
        return std::nullopt;
    }
    const std::string_view numbers = name.substr(kStart.size());
    // Splits at the first dash: "server-fe00-a82b6d" gives device 0xfe00 and inode 0xa82b6d. A
    // second dash lands in the inode's part, where Hexadecimal refuses it.
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> device = Hexadecimal(numbers.substr(0, dash));
    const std::optional<std::uint64_t> inode = Hexadecimal(numbers.substr(dash + 1));
    if (!device || !inode) {
        return std::nullopt;
    }
    return std::make_pair(*device, *inode);
}

std::optional<WineGame> FindWineServerGame(const std::vector<Os::ProcessSnapshot>& processes, IProcessFiles& files,
                                           const std::string& home, const std::vector<std::string>& games,
                                           const std::string& preferredPrefix)
{
    std::optional<WineGame> found;
    for (const Os::ProcessSnapshot& server : processes) {
        if (!IsWineServer(server)) {
            continue;
        }
        const std::vector<Os::OpenFile> open = files.OpenFiles(server.pid);
        // The memory is checked before the mappings, so the walk over other processes' mapped
        // files happens only for files that already look like the engine's.
        const bool holdsGame = std::any_of(open.begin(), open.end(), [&](const Os::OpenFile& file) {
            return IsEngineMemoryFile(file) && MappedByAGameLookedFor(file, processes, files, games);
        });
        if (!holdsGame) {
            continue;
        }
        WineGame game{std::string(), ServerPrefix(server, open, home)};
        // The preferred prefix wins only if its server holds a game, and then wherever it stands
        // in the list. Prefixes are compared as text, and an unknown one equals none.
        if (!preferredPrefix.empty() && game.prefix == WithoutEndSlashes(preferredPrefix)) {
            return game;
        }
        // Keeps the first other match while the loop goes on looking for the preferred one.
        if (!found) {
            found = std::move(game);
        }
    }
    return found;
}

std::string WineGameHint(const WineGame& game, const std::string& home, const std::string& runCommand)
{
    if (!game.prefix) {
        return "The game runs under Wine. Orvanta's native build can't see it: run orvanta.exe in the game's "
               "prefix: WINEPREFIX=<the game's prefix> " +
               runCommand;
    }
    // The word works after "WINEPREFIX=" too, because a shell expands an unquoted ~/ at the start
    // of an assigned value.
    const std::string prefix = ShellWord(*game.prefix, home);
    return "The game runs under Wine (prefix " + prefix +
           "). Orvanta's native build can't see it: run orvanta.exe in the same prefix: WINEPREFIX=" + prefix + " " +
           runCommand;
}

std::string WindowsBuildCommand(const std::string& programPath, const std::string& workingFolder,
                                const std::optional<std::string>& prefix, const std::string& home,
                                const std::string& user, bool (*fileExists)(const std::string& path))
{
    // The programs are built in <tree>/build/<configuration>/<folder>/.
    std::string folder = programPath;
    // From /t/build/release/app/prog the fourth cut reaches /t, the tree; the fifth allows for one
    // folder more. A path without a slash, or with only the leading one left, ends the climb.
    for (int up = 0; up < 5; ++up) {
        const std::size_t slash = folder.find_last_of('/');
        if (slash == std::string::npos || slash == 0) {
            break;
        }
        folder.resize(slash);
        // Both files are required, so a folder on the way up that has just one of them isn't taken
        // for the tree.
        if (fileExists(folder + "/scripts/run.sh") && fileExists(folder + "/CMakeLists.txt")) {
            if (folder == workingFolder) {
                return "scripts/run.sh --wine";
            }
            return ShellWord(folder, "") + "/scripts/run.sh --wine";
        }
    }
    if (prefix) {
        // The installer's folders: for every user, and for the one user.
        std::vector<std::string> installed{*prefix + "/drive_c/Program Files/Orvanta/orvanta.exe"};
        // The name is used as a single folder name, so a slash, "." or ".." would point the path
        // at some other place.
        if (!user.empty() && user.find('/') == std::string::npos && user != "." && user != "..") {
            installed.push_back(*prefix + "/drive_c/users/" + user + "/AppData/Local/Programs/Orvanta/orvanta.exe");
        }
        for (const std::string& program : installed) {
            if (fileExists(program)) {
                return "wine " + ShellWord(program, home);
            }
        }
    }
    return "wine orvanta.exe (from the folder the Windows build is installed in)";
}

IProcessFiles& SystemProcessFiles()
{
    // Made on first use and kept until the program ends, so callers may hold the reference.
    static SystemFiles files;
    return files;
}

std::string WineGameHintHere(const ConnectionSettings& settings)
{
    return WineGameHintAmong(settings, Os::ListProcesses(), SystemProcessFiles());
}

std::string WineGameHintAmong(const ConnectionSettings& settings, const std::vector<Os::ProcessSnapshot>& processes,
                              IProcessFiles& files)
{
    if (processes.empty()) {
        return {};
    }
    const char* homeVariable = std::getenv("HOME");
    // A std::string can't be built from a null pointer, so an unset variable becomes empty text
    // here, as with USER below.
    const std::string home = homeVariable != nullptr ? homeVariable : "";
    std::vector<std::string> games;
    if (!settings.serverName.empty()) {
        games.push_back(settings.serverName);
    }
    if (settings.autoDetectGame) {
        const std::vector<std::string>& known = SharedMemoryConnection::KnownGameNames();
        games.insert(games.end(), known.begin(), known.end());
    }
    std::optional<WineGame> game = FindWineGame(processes, home, games);
    if (!game) {
        const char* ownPrefix = std::getenv("WINEPREFIX");
        // An unset or empty WINEPREFIX means the default prefix, the same rule Variable and
        // PrefixOf apply to other processes.
        game = FindWineServerGame(processes, files, home, games,
                                  ownPrefix != nullptr && *ownPrefix != '\0' ? ownPrefix : home + "/.wine");
    }
    if (!game) {
        return {};
    }
    std::string workingFolder;
#ifndef _WIN32
    char buffer[4096];
    // When this fails the folder stays empty, equals no tree folder, and the command shows the
    // script's full path.
    if (getcwd(buffer, sizeof buffer) != nullptr) {
        workingFolder = buffer;
    }
#endif
    const char* user = std::getenv("USER");
    return WineGameHint(*game, home,
                        WindowsBuildCommand(Os::CurrentProgramPath(), workingFolder, game->prefix, home,
                                            user != nullptr ? user : "", FileExists));
}

}  // namespace RoveraviDirezudada
