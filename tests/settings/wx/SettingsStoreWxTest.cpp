// The settings store on the toolkit's file store and the real file system:
// kinds read back as they were written, the migration leaves a settings file
// the program reads, and an existing settings file is never replaced.

#include "tests/settings/InMemoryRegistry.h"
#include "tests/support/ReadFileBytes.h"
#include "tests/support/TemporaryFolder.h"

#include "settings/SettingsMigration.h"
#include "settings/SettingsStoreSetup.h"
#include "settings/WxConfigSettingsStore.h"
#include "settings/WxSettingsFileSystem.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

using namespace Orvanta;

using namespace Orvanta;

namespace {

// Both migration tests fill the key at this path and pass the same path to ChooseSettingsStore, so
// a later Find on it tells whether the migration deleted the key or kept it.
const std::string legacyPath = "Software\\orvanta.example\\Orvanta";

// The order of the members matters: path is initialised from folder, and members are initialised
// in the order they are declared. The tests declare a TempHome first, so it is destroyed last,
// after the stores that work inside the folder.
struct TempHome {
    Orvanta::Test::TemporaryFolder folder{"settings"};
    std::string path = folder.Utf8();
};

using Orvanta::Test::ReadFileBytes;

// Without wxDIR_DIRS the search stays in the directory itself and does not go down into
// subfolders. Hidden files are asked for as well, so that a leftover temporary file whose name
// begins with a dot would still be counted.
std::size_t FilesIn(const std::string& directory)
{
    wxArrayString files;
    return wxDir::GetAllFiles(wxString::FromUTF8(directory), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

// The real file system, with a hook that runs just before the rename.
class RacingFileSystem final : public ISettingsFileSystem {
public:
    // Empty unless a test sets it, in which case MoveWithoutReplacing calls it each time before
    // the real move.
    std::function<void()> beforeMove;

    bool FileExists(const std::string& path) override { return real.FileExists(path); }
    bool MakeDirectories(const std::string& directory) override { return real.MakeDirectories(directory); }
    std::string CreateTempFile(const std::string& prefix) override { return real.CreateTempFile(prefix); }
    MoveResult MoveWithoutReplacing(const std::string& from, const std::string& to) override
    {
        // Calling an empty std::function throws, so the hook is optional only because of this
        // check.
        if (beforeMove) {
            beforeMove();
        }
        return real.MoveWithoutReplacing(from, to);
    }
    void RemoveFile(const std::string& path) override { real.RemoveFile(path); }
    std::unique_ptr<ISettingsStore> OpenFileStore(const std::string& path) override { return real.OpenFileStore(path); }

private:
    WxSettingsFileSystem real;
};

TEST(WxSettingsStore, ValuesReadBackWithTheirKindsAndUnexpanded)
{
    TempHome home;
    // The inner block destroys the first store before the second one opens the same path, so the
    // values checked below come from the file and not from the memory of the store that wrote
    // them.
    const std::string file = home.path + "/store.ini";
    {
        WxConfigSettingsStore store(OpenWxFileStore(file));
        EXPECT_TRUE(store.WriteInteger("/window/w", 1300));
        // This magnitude needs 45 bits, so a store that cut integers down to 32 bits would fail
        // here, and the minus sign checks that the value stays signed.
        EXPECT_TRUE(store.WriteInteger("/big", -0x123456789ABCll));
        // wxConfigBase expands environment variables in strings by default, which would turn $HOME
        // into a path. The quotes, the trailing space and the non-ASCII letters are further places
        // where an INI file's escaping or encoding could change the text.
        EXPECT_TRUE(store.WriteString("/files/lastOpenDir", "$HOME/reports ünïcode \"quoted\" "));
        EXPECT_TRUE(store.WriteBytes("/blob", {0x00, 0xFF, 0x10, 0x80}));
        EXPECT_TRUE(store.WriteBytes("/empty", {}));
        EXPECT_TRUE(store.Flush());
    }
    WxConfigSettingsStore reopened(OpenWxFileStore(file));
    std::int64_t number = 0;
    std::string text;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(reopened.ReadInteger("/window/w", number));
    EXPECT_EQ(number, 1300);
    ASSERT_TRUE(reopened.ReadInteger("/big", number));
    EXPECT_EQ(number, -0x123456789ABCll);
    ASSERT_TRUE(reopened.ReadString("/files/lastOpenDir", text));
    EXPECT_EQ(text, "$HOME/reports ünïcode \"quoted\" ");
    ASSERT_TRUE(reopened.ReadBytes("/blob", bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0xFF, 0x10, 0x80}));
    // The vector still holds the four bytes of /blob, so finding it empty shows that the read
    // replaced the old content. The read must also succeed: an empty value is not a missing one.
    ASSERT_TRUE(reopened.ReadBytes("/empty", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(reopened.ReadInteger("/files/lastOpenDir", number)) << "text is not an integer";
    EXPECT_FALSE(reopened.ReadString("/missing", text));

    std::vector<std::string> groups;
    std::vector<std::string> entries;
    EXPECT_TRUE(reopened.ListGroups("/", groups));
    EXPECT_TRUE(reopened.ListEntries("/window", entries));
    // Sorted so that the test does not depend on the order in which the store lists groups. /big,
    // /blob and /empty are entries of the root, so they must not appear among its groups.
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(groups, (std::vector<std::string>{"files", "window"}));
    EXPECT_EQ(entries, (std::vector<std::string>{"w"}));
    // A group that doesn't exist is reported as a failure, not as a successful empty list.
    EXPECT_FALSE(reopened.ListEntries("/nowhere", entries));
}

TEST(WxSettingsStore, MigrationLeavesAFileTheProgramReads)
{
    TempHome home;
    // None of the three folders below the temporary one exists yet, so the migration has to create
    // the whole chain before it can write the file.
    const std::string settings = home.path + "/deep/er/.Orvanta/preferences.ini";
    InMemoryRegistry registry;
    InMemoryRegistry::Key& key = registry.At(legacyPath);
    key.Subkey("window").SetDword("w", 1300).SetDword("h", 0xFFFFFFFFu);
    key.Subkey("files").SetString("lastOpenDir", "C:\\Reports");
    key.Set("flags", InMemoryRegistry::Binary({1, 2, 3}));
    key.Set("stamp", InMemoryRegistry::Qword(1ull << 40));

    WxSettingsFileSystem files;
    ASSERT_EQ(ChooseSettingsStore(&registry, files, settings, legacyPath), SettingsStoreKind::File);
    EXPECT_EQ(registry.Find(legacyPath), nullptr) << "deleted once verified";
    EXPECT_EQ(FilesIn(home.path + "/deep/er/.Orvanta"), 1u) << "no temporary file left";

    // Read through wxConfigBase and not through the settings store, since the file has to make
    // sense to code that uses the toolkit's own calls.
    const std::unique_ptr<wxConfigBase> config = OpenWxFileStore(settings);
    long width = 0;
    long height = 0;
    EXPECT_TRUE(config->Read("/window/w", &width));
    EXPECT_EQ(width, 1300) << "a REG_DWORD reads back as an integer";
    EXPECT_TRUE(config->Read("/window/h", &height));
    // The DWORD 0xFFFFFFFF has to be stored as -1. Written as 4294967295 it would read back as
    // that positive number wherever long has 64 bits.
    EXPECT_EQ(height, -1);
    EXPECT_EQ(config->Read("/files/lastOpenDir", wxString()), "C:\\Reports");
    // 1 << 40 does not fit a long of 32 bits, so this value is read through the toolkit's 64-bit
    // type.
    wxLongLong_t stamp = 0;
    EXPECT_TRUE(config->Read("/stamp", &stamp));
    EXPECT_EQ(stamp, static_cast<wxLongLong_t>(1) << 40);
}

TEST(WxSettingsStore, AnExistingSettingsFileIsNeverReplaced)
{
    TempHome home;
    const std::string settings = home.path + "/preferences.ini";
    InMemoryRegistry registry;
    registry.At(legacyPath).Subkey("window").SetDword("w", 1300);
    RacingFileSystem files;
    // Plays another program that creates the settings file after the migration has prepared its
    // own but before the move. The stream is a temporary, closed at the end of the statement, so
    // its text is in the file when the move is tried.
    files.beforeMove = [&] { std::ofstream(settings, std::ios::binary) << "[window]\nw=640\n"; };

    EXPECT_EQ(ChooseSettingsStore(&registry, files, settings, legacyPath), SettingsStoreKind::File);
    // The width stays 640 from the other writer; 1300 would mean that the migrated file had
    // replaced it.
    EXPECT_EQ(ReadFileBytes(settings), "[window]\nw=640\n");
    EXPECT_NE(registry.Find(legacyPath), nullptr) << "the key stays";
    EXPECT_EQ(FilesIn(home.path), 1u) << "the temporary file is removed";
}

TEST(WxSettingsStore, MoveWithoutReplacing)
{
    TempHome home;
    WxSettingsFileSystem files;
    const std::string from = home.path + "/from";
    const std::string to = home.path + "/to";
    std::ofstream(from, std::ios::binary) << "new";
    std::ofstream(to, std::ios::binary) << "old";
    // The refused move must leave the source alone as well: the second move below succeeds with
    // the same file.
    EXPECT_EQ(files.MoveWithoutReplacing(from, to), ISettingsFileSystem::MoveResult::TargetExists);
    EXPECT_EQ(ReadFileBytes(to), "old");
    files.RemoveFile(to);
    EXPECT_EQ(files.MoveWithoutReplacing(from, to), ISettingsFileSystem::MoveResult::Moved);
    EXPECT_EQ(ReadFileBytes(to), "new");
    EXPECT_FALSE(files.FileExists(from));
    // The source is gone by now while the target exists, so this also settles which answer wins: a
    // missing source gives Failed, not TargetExists.
    EXPECT_EQ(files.MoveWithoutReplacing(from, to), ISettingsFileSystem::MoveResult::Failed);
}

TEST(WxSettingsStore, StartUpInstallsTheFileStoreInTheXdgConfigFolder)
{
    TempHome home;
    const char* previousHome = std::getenv("HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string savedHome = previousHome != nullptr ? previousHome : "";
    setenv("HOME", home.path.c_str(), 1);
    // With this variable unset, the path falls back to .config below HOME, which now points into
    // the temporary folder.
    unsetenv("XDG_CONFIG_HOME");

    InstallSettingsStore();
    // Passing false keeps Get from creating a default config on demand, so a null here would mean
    // that nothing was installed.
    wxConfigBase* config = wxConfigBase::Get(false);
    ASSERT_NE(dynamic_cast<wxFileConfig*>(config), nullptr);
    const std::string file = home.path + "/.config/Orvanta/preferences.ini";
    EXPECT_EQ(SettingsFilePath(), wxString::FromUTF8(file));
    EXPECT_EQ(FileStorePath(*config), file);
    config->Write("window/w", 777L);
    EXPECT_TRUE(config->Flush());
    EXPECT_NE(ReadFileBytes(file).find("w=777"), std::string::npos);

    // The path follows the environment at each call: it changes here without another install. The
    // variable is unset again before the second start, which must find the first file.
    setenv("XDG_CONFIG_HOME", (home.path + "/elsewhere").c_str(), 1);
    EXPECT_EQ(SettingsFilePath(), wxString::FromUTF8(home.path) + "/elsewhere/Orvanta/preferences.ini");
    unsetenv("XDG_CONFIG_HOME");

    // A second start opens the same file.
    InstallSettingsStore();
    long width = 0;
    EXPECT_TRUE(wxConfigBase::Get(false)->Read("window/w", &width));
    EXPECT_EQ(width, 777);

    // Set hands back the previous config, and the caller owns it. Passing null also leaves no
    // global config behind for later tests.
    delete wxConfigBase::Set(nullptr);
    setenv("HOME", savedHome.c_str(), 1);
}

// A store whose file can't be written says so only by its flush's result:
// nothing is shown, the file in the way stays, nothing is left beside it.
TEST(WxSettingsStore, AFlushThatCantWriteFailsQuietlyAndLeavesNothing)
{
    TempHome home;
    const std::string file = home.path + "/preferences.ini";
    // A folder with the file's name blocks the write whatever rights the test runs with, which a
    // read-only file would not do for root.
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(file)));
    {
        const std::unique_ptr<wxConfigBase> store = OpenWxFileStore(file);
        store->Write("window/w", 900L);
        EXPECT_FALSE(store->Flush());
    }  // and deleting it writes nothing either
    EXPECT_TRUE(wxFileName::DirExists(wxString::FromUTF8(file)));
    wxArrayString left;
    // Only files are collected, so the blocking folder itself does not count.
    wxDir::GetAllFiles(wxString::FromUTF8(home.path), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(left.empty());
}

}  // namespace

int main(int argc, char** argv)
{
    // Google Test goes first because it removes its own flags from argc and argv before the
    // toolkit sees them.
    testing::InitGoogleTest(&argc, argv);
    // The toolkit's base library only: no display needed.
    const wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk()) {
        return 1;
    }
    // wxTheApp exists only after the toolkit has started, so this has to follow the IsOk check.
    wxTheApp->SetAppName("Orvanta");
    return RUN_ALL_TESTS();
}
