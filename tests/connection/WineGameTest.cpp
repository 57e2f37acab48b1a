// Finding a game under Wine among the processes, and what is said about it.

#include "connection/WineGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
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
    // Fields other than the program, words and environment keep their defaults, so tests that look
    // files up by process must set pid, and Wine server tests the working folder as well.
    ProcessSnapshot process;
    process.program = std::move(program);
    for (const std::string& word : words) {
        // The zero byte is added to the word as a char, so it really lands in the string. As a
        // string literal, "\0" would append nothing, and the words would run together.
        process.commandLine += word + '\0';
    }
    // No environment and an empty one stay different here. nullopt leaves the field unset, as for
    // an environment that can't be read, while an empty list gives a set but empty string.
    if (environment) {
        process.environment.emplace();
        for (const std::string& entry : *environment) {
            *process.environment += entry + '\0';
        }
    }
    return process;
}

// Each row holds one process and the game expected from it, or nullopt. The match needs both a
// Wine loader as the program and a known name as the last part of the Windows path, which is why
// /opt/c2e/engine.exe and myengine.exe are refused. In the notepad row engine.exe is just an
// argument and doesn't count.
TEST(WineGame, FoundByItsProgramUnderWinesLoader)
{
    // The slash at the end of the prefix is deliberate input: the expected results carry the
    // prefix without it.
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
        // This has to be an ASSERT: once both sides agree on having a value, c.found can be
        // dereferenced below whenever found is set.
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.what;
        if (found) {
            EXPECT_EQ(found->program, c.found->program) << c.what;
            EXPECT_EQ(found->prefix, c.found->prefix) << c.what;
        }
    }
    // Compared as a vector, so the order of the names counts as well as the names.
    EXPECT_EQ(WineGamePrograms(), (std::vector<std::string>{"engine.exe", "orvanta-sim.exe"}));
}

// The hint is meant to be pasted into a shell, so the prefix has to survive the shell's reading of
// it and still come out as the same folder.
TEST(WineGame, TheHintNamesThePrefixAsTheShellTakesIt)
{
    // The home folder is shortened to ~ both in the sentence and in the command. The ~ stays
    // outside any quotes, since a shell doesn't expand it inside them.
    EXPECT_EQ(WineGameHint({"engine.exe", "/home/u/.wine-c2e"}, "/home/u", "scripts/run.sh --wine"),
              "The game runs under Wine (prefix ~/.wine-c2e). Orvanta's native build can't see it: run orvanta.exe "
              "in the same prefix: WINEPREFIX=~/.wine-c2e scripts/run.sh --wine");
    // Quotes appear just where the path has characters the shell would act on. For "it's; rm -rf
    // x" the single quote is written as '\'' (close, escaped quote, reopen), so the semicolon
    // stays part of the name. /home/user2/p shares its first letters with /home/u but isn't inside
    // it, so it gets no ~.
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
        // Both places are searched for separately, with the closing bracket or the command after
        // the prefix, so text left over behind it would fail the test.
        EXPECT_NE(hint.find(std::string("(prefix ") + p.shown + ")"), std::string::npos) << hint;
        EXPECT_NE(hint.find(std::string("WINEPREFIX=") + p.shown + " R"), std::string::npos) << hint;
    }
    // With an unknown prefix the sentence drops its bracket, and the command shows a placeholder
    // for the reader to fill in.
    EXPECT_EQ(WineGameHint({"engine.exe", std::nullopt}, "/home/u", "R"),
              "The game runs under Wine. Orvanta's native build can't see it: run orvanta.exe in the game's prefix: "
              "WINEPREFIX=<the game's prefix> R");
}

// The start of a mapping's file: the engine's header with its buffer size.
std::string HeaderStart(const char* magic, std::uint32_t bufferSize)
{
    // The result is 24 bytes: four of magic, twelve zeros, the size at offset 16, and four more
    // zeros. The magic must have at least four characters, because exactly four are read whatever
    // its length.
    std::string start(magic, 4);
    start += std::string(12, '\0');
    for (int i = 0; i < 4; ++i) {
        // The size is written lowest byte first, whatever the byte order of the machine running
        // the test. 1048576 is 0x100000, so its bytes come out as 00 00 10 00.
        start += static_cast<char>((bufferSize >> (8 * i)) & 0xFF);
    }
    return start + std::string(4, '\0');
}

// The default size is 1048576 + 4096 bytes, so a header claiming a data area of 1048576 fits the
// file. Tests that want a file too small for its header pass their own size. The device is left at
// its default.
Os::OpenFile Memory(std::string path, std::uint64_t inode, std::string start, std::uint64_t size = 1052672)
{
    Os::OpenFile file;
    file.path = std::move(path);
    file.deleted = true;
    file.regular = true;
    file.inode = inode;
    file.size = size;
    file.start = std::move(start);
    return file;
}

// Both device and inode are taken, since a Wine server's folder name gives the pair and a prefix
// is recognised by both together.
Os::OpenFile Folder(std::string path, std::uint64_t device, std::uint64_t inode)
{
    Os::OpenFile file;
    file.path = std::move(path);
    file.folder = true;
    file.device = device;
    file.inode = inode;
    return file;
}

TEST(WineGame, TheEnginesMemoryIsADeletedFileStartingWithItsHeader)
{
    const std::string header = HeaderStart("c2e@", 1048576);
    // These two copies differ from the accepted file in a single flag each, so a refusal can be
    // due to nothing but that flag.
    Os::OpenFile named = Memory("/tmp/wine-x/server-fe00-1/tmpmap-1", 7, header);
    named.deleted = false;
    Os::OpenFile pipe = Memory("/tmp/wine-x/server-fe00-1/tmpmap-1", 7, header);
    pipe.regular = false;
    // The size rows work with numbers: 1048576 bytes of data can't lie in a file of 4096, and a
    // data area of 0 is refused though it would fit. Cutting the start to 20 bytes keeps the magic
    // and the whole size field, yet is still too short to be accepted.
    const struct {
        const char* what;
        Os::OpenFile file;
        bool engine;
    } cases[] = {
        {"the engine's memory", Memory("/tmp/wine-x/server-fe00-1/tmpmap-1", 7, header), true},
        {"another mapping", Memory("/t/tmpmap-2", 8, HeaderStart("c2e!", 1048576)), false},
        {"the header alone", Memory("/t/tmpmap-3", 9, header.substr(0, 20)), false},
        {"a data area bigger than the file", Memory("/t/tmpmap-4", 10, header, 4096), false},
        {"no data area", Memory("/t/tmpmap-5", 11, HeaderStart("c2e@", 0), 4096), false},
        {"a file with a name", named, false},
        {"not a plain file", pipe, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsEngineMemoryFile(c.file), c.engine) << c.what;
    }
    // The last part of the path is server-DEVICE-INODE, both in hexadecimal: fe00 and a82b6d here.
    EXPECT_EQ(WineServerFolderIdentity("/tmp/wine-JeSUtZ/server-fe00-a82b6d"),
              std::make_optional(std::make_pair(std::uint64_t{0xfe00}, std::uint64_t{0xa82b6d})));
    // A slash at the end is accepted, and "803" is read as 0x803, not as a decimal number.
    EXPECT_EQ(WineServerFolderIdentity("/tmp/.wine-1000/server-803-2/"),
              std::make_optional(std::make_pair(std::uint64_t{0x803}, std::uint64_t{2})));
    // A name without the inode, one with an empty device and an empty path all give no identity,
    // rather than a pair with a zero in it.
    for (const char* other : {"/tmp/wine-x/server-fe00", "/tmp/server-FE00-1", "/home/u", "", "/tmp/server--1"}) {
        EXPECT_FALSE(WineServerFolderIdentity(other)) << other;
    }
}

// /proc as fixtures: the files each process holds open and maps.
class FixtureFiles final : public IProcessFiles {
public:
    // operator[] adds an empty list for a pid the test never filled in, so an unknown process
    // reads as one with no files instead of failing.
    std::vector<Os::OpenFile> OpenFiles(std::uint32_t pid) override { return open[pid]; }
    std::vector<Os::MappedFile> MappedFiles(std::uint32_t pid) override { return mapped[pid]; }
    // Keyed by pid and open to the test, which fills the maps before a search and changes them
    // between searches.
    std::map<std::uint32_t, std::vector<Os::OpenFile>> open;
    std::map<std::uint32_t, std::vector<Os::MappedFile>> mapped;
};

// The pid ties the process to its entries in FixtureFiles, and the folder is what the server's
// prefix is worked out from.
ProcessSnapshot Server(std::uint32_t pid, std::string folder, std::optional<std::vector<std::string>> environment)
{
    ProcessSnapshot server = Process("/usr/lib/wine/wineserver64", {"/usr/lib/wine/wineserver64"}, environment);
    server.pid = pid;
    server.workingFolder = std::move(folder);
    return server;
}

// The search goes from a server holding the engine's memory to the prefix: the server's working
// folder names a device and inode, and the open folder with that identity is the prefix. The
// environment is the fallback.
TEST(WineGame, FoundByItsMemoryInAWineServersPrefix)
{
    const std::string header = HeaderStart("c2e@", 1048576);
    const Os::OpenFile engineMemory = Memory("/tmp/wine-a/server-fe00-10/tmpmap-1", 5, header);
    FixtureFiles files;
    // Server 1 serves ~/.wine-c2e (device fe00, inode 0x10) and holds the
    // engine's memory; server 2 holds only other mappings; server 3 is
    // another prefix holding an engine's memory too.
    files.open[1] = {Folder("/home/u/.wine-c2e", 0xfe00, 0x10), Folder("/tmp/wine-a/server-fe00-10", 0xfe00, 0x99),
                     Memory("/tmp/wine-a/server-fe00-10/tmpmap-0", 4, std::string(24, 'x')), engineMemory};
    files.open[2] = {Folder("/home/u/.wine", 0xfe00, 0x20),
                     Memory("/tmp/wine-b/server-fe00-20/tmpmap-0", 6, std::string(24, 'x'))};
    files.open[3] = {Folder("/srv/prefix", 0xfe00, 0x30), Memory("/tmp/wine-c/server-fe00-30/tmpmap-7", 9, header)};
    // All three servers get the same WINEPREFIX on purpose. When server 3 answers /srv/prefix,
    // that can have come from its open folders alone.
    const std::vector<std::string> env{"HOME=/home/u", "WINEPREFIX=/home/u/.wine-c2e"};
    const ProcessSnapshot one = Server(1, "/tmp/wine-a/server-fe00-10", env);
    const ProcessSnapshot two = Server(2, "/tmp/wine-b/server-fe00-20", env);
    const ProcessSnapshot three = Server(3, "/tmp/wine-c/server-fe00-30", env);

    // Folds the result into one string, so that no game and a game without a known prefix show up
    // differently. The files are captured by reference, so later changes to the maps are seen by
    // later calls.
    auto find = [&](const std::vector<ProcessSnapshot>& processes, const std::string& preferred) {
        const std::optional<WineGame> found = FindWineServerGame(processes, files, "/home/u", {"C3"}, preferred);
        return found ? found->prefix.value_or("<no prefix>") : std::string("<none>");
    };
    // Server 2 comes first but holds no engine memory, so it is passed over. Servers 1 and 3 both
    // qualify, and the earlier one is taken.
    EXPECT_EQ(find({two, one, three}, ""), "/home/u/.wine-c2e");
    // The preference overrides the order of the processes, and its slash at the end doesn't stop
    // it from matching.
    EXPECT_EQ(find({one, three}, "/srv/prefix/"), "/srv/prefix") << "the program's own prefix first";
    // No server in this list serves the preferred prefix, so the first one holding an engine's
    // memory is still the answer.
    EXPECT_EQ(find({one, three}, "/home/u/.wine"), "/home/u/.wine-c2e");
    EXPECT_EQ(find({two}, ""), "<none>");
    EXPECT_EQ(find({Process("/usr/bin/cat", {"wineserver"}, env)}, ""), "<none>") << "not a Wine server";

    // A server whose folder names no prefix it holds: its environment's.
    const ProcessSnapshot moved = Server(1, "/tmp/wine-a/server-fe00-11", env);
    // The folder names inode 0x11, but the one prefix folder that pid 1 holds has 0x10. Nothing
    // matches, so WINEPREFIX decides.
    EXPECT_EQ(find({moved}, ""), "/home/u/.wine-c2e");
    // Here the working folder has no identity to read and there is no WINEPREFIX, which leaves
    // .wine in the HOME of the server's own environment, not in the home passed to the search.
    EXPECT_EQ(find({Server(1, "/elsewhere", std::vector<std::string>{"HOME=/home/v"})}, ""), "/home/v/.wine");

    // The stand-in's Windows build mapping the memory is judged by its game.
    ProcessSnapshot standIn =
        Process("/usr/lib/wine/wine64-preloader", {"Z:\\build\\orvanta-sim.exe", "--game", "Other"}, env);
    standIn.pid = 40;
    files.mapped[40] = {{"/usr/lib/wine/x86_64-windows/ntdll.dll", 77}, {engineMemory.path, engineMemory.inode}};
    // Server 1 still holds the memory, but the process mapping it serves "Other", which isn't
    // looked for, so the memory doesn't count as a game.
    EXPECT_EQ(find({one, standIn}, ""), "<none>");
    files.mapped[40] = {{engineMemory.path, engineMemory.inode + 1}};
    EXPECT_EQ(find({one, standIn}, ""), "/home/u/.wine-c2e") << "another file of the same name";
    ProcessSnapshot lookedFor =
        Process("/usr/lib/wine/wine64-preloader", {"Z:\\build\\orvanta-sim.exe", "--game", "C3"}, env);
    lookedFor.pid = 41;
    files.mapped[41] = {{engineMemory.path, engineMemory.inode}};
    EXPECT_EQ(find({one, lookedFor}, ""), "/home/u/.wine-c2e");
}

// The files taken to exist. It is shared state between InTree and the test below, which must set
// it before each group of calls.
std::set<std::string> tree;
bool InTree(const std::string& path)
{
    // Paths are compared as exact strings: a listed file doesn't make its folders exist, and
    // "x/../y" isn't simplified.
    return tree.count(path) > 0;
}

TEST(WineGame, TheCommandIsTheSourceTreesRunScriptOrTheInstalledProgram)
{
    const std::string elsewhere = "wine orvanta.exe (from the folder the Windows build is installed in)";
    const std::optional<std::string> prefix = "/home/u/.wine-c2e";
    // The tree holds both a source tree and an installed program, so the calls below show which
    // one is chosen for each program path.
    tree = {"/src/orv/scripts/run.sh", "/src/orv/CMakeLists.txt",
            "/home/u/.wine-c2e/drive_c/Program Files/Orvanta/orvanta.exe"};
    // The program lies in the tree's build folder and the current folder is the tree itself, so a
    // relative path to the script is enough.
    EXPECT_EQ(WindowsBuildCommand("/src/orv/build/main/cli/orvanta-cli", "/src/orv", prefix, "/home/u", "u", InTree),
              "scripts/run.sh --wine");
    // The same program run from /tmp needs the script's full path.
    EXPECT_EQ(WindowsBuildCommand("/src/orv/build/main/app/orvanta", "/tmp", prefix, "/home/u", "u", InTree),
              "/src/orv/scripts/run.sh --wine");
    // Outside a source tree: the program installed for every user, quoted.
    EXPECT_EQ(WindowsBuildCommand("/usr/bin/orvanta", "/src/orv", prefix, "/home/u", "u", InTree),
              "wine ~/'.wine-c2e/drive_c/Program Files/Orvanta/orvanta.exe'");
    // Now there is just an install under user u's own folder in the prefix. Its path has no
    // spaces, so the expected command has no quotes.
    tree = {"/home/u/.wine-c2e/drive_c/users/u/AppData/Local/Programs/Orvanta/orvanta.exe"};
    EXPECT_EQ(WindowsBuildCommand("/usr/bin/orvanta", "/", prefix, "/home/u", "u", InTree),
              "wine ~/.wine-c2e/drive_c/users/u/AppData/Local/Programs/Orvanta/orvanta.exe");
    // The user name is part of the path tried, so user v gets the general advice although u has
    // the program.
    EXPECT_EQ(WindowsBuildCommand("/usr/bin/orvanta", "/", prefix, "/home/u", "v", InTree), elsewhere)
        << "another user's install";
    EXPECT_EQ(WindowsBuildCommand("/usr/bin/orvanta", "/", prefix, "/home/u", "../u", InTree), elsewhere);
    // Without a prefix there is no drive_c to look in, even though the file is still in the tree.
    EXPECT_EQ(WindowsBuildCommand("/usr/bin/orvanta", "/", std::nullopt, "/home/u", "u", InTree), elsewhere);
    tree.clear();
    // An empty program path gives no source tree to search for, and the general advice is the
    // result.
    EXPECT_EQ(WindowsBuildCommand("", "/", prefix, "/home/u", "u", InTree), elsewhere) << "nothing installed";
}

}  // namespace

}  // namespace RoveraviDirezudada
