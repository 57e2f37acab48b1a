/*
 * Checks the choice between settings file and registry key, and the move of the key's values into
 * the file. The fixture tests prepare the two fakes, call Choose and then look at the store kind
 * returned, the key and the files. The sequence they guard is: look for the file, collect the key,
 * write and flush a temporary file, read it back, move it into place and only then delete the key.
 * The remaining tests take single parts: collecting entries, building paths and moving the old
 * recent-files text.
 */
#include "tests/settings/InMemoryRegistry.h"
#include "tests/settings/InMemorySettingsFiles.h"

#include "settings/SettingsCollection.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsMigration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Orvanta {

namespace {

const std::string settingsPath = "/home/user/.Orvanta/preferences.ini";
const std::string legacyPath = "Software\\orvanta.example\\Orvanta";

class SettingsMigration : public testing::Test {
protected:
    // Both fakes log to the same list, which lets a test compare the order of registry and file
    // operations.
    void SetUp() override
    {
        registry.events = &events;
        files.events = &events;
    }

    // The values an earlier version left behind.
    void AddTypicalLegacyValues()
    {
        // The reference stays valid through the calls below, because only the key's own subkeys
        // grow.
        InMemoryRegistry::Key& key = registry.At(legacyPath);
        key.Subkey("window").SetDword("w", 1300).SetDword("h", 900);
        key.Subkey("files").SetString("lastOpenDir", "C:\\Reports").SetString("lastSaveDir", "D:\\Saved");
    }

    SettingsStoreKind Choose() { return ChooseSettingsStore(&registry, files, settingsPath, legacyPath); }

    // Find neither creates the key nor logs, so asking doesn't disturb the result.
    bool KeyKept() const { return registry.Find(legacyPath) != nullptr; }

    bool TempFileLeft() const
    {
        // The added dot keeps the settings file itself from matching.
        return std::any_of(files.files.begin(), files.files.end(),
                           [](const auto& file) { return file.first.rfind(settingsPath + ".", 0) == 0; });
    }

    // Gives the first event that starts with prefix. Without one it gives events.size(), later
    // than any real event, which the order checks rely on.
    std::size_t IndexOf(const std::string& prefix) const
    {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].rfind(prefix, 0) == 0) {
                return i;
            }
        }
        return events.size();
    }

    // Gives events.size() for no match, like IndexOf, so a missing event counts as coming last.
    std::size_t LastIndexOf(const std::string& prefix) const
    {
        std::size_t last = events.size();
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].rfind(prefix, 0) == 0) {
                last = i;
            }
        }
        return last;
    }

    std::vector<std::string> events;
    InMemoryRegistry registry;
    InMemorySettingsFiles files;
};

TEST_F(SettingsMigration, ExistingSettingsFileWinsAndTheKeyIsNeitherReadNorDeleted)
{
    AddTypicalLegacyValues();
    files.files[settingsPath]["/window/w"] = "640";

    EXPECT_EQ(Choose(), SettingsStoreKind::File);
    // No open at all means that the key's values can't have been read.
    EXPECT_EQ(registry.openCount, 0);
    EXPECT_TRUE(KeyKept());
    EXPECT_EQ(files.files[settingsPath].at("/window/w"), "640");
}

TEST_F(SettingsMigration, WithoutFileOrKeyTheNewFileIsUsed)
{
    EXPECT_EQ(Choose(), SettingsStoreKind::File);
    EXPECT_EQ(registry.openCount, 0);
    EXPECT_TRUE(files.files.empty());

    // Without a registry at all (Linux) the same.
    EXPECT_EQ(ChooseSettingsStore(nullptr, files, settingsPath, legacyPath), SettingsStoreKind::File);
}

TEST_F(SettingsMigration, KeyWithoutValuesIsDeletedAndTheEmptyFileUsed)
{
    for (const bool withEmptySubkeys : {false, true}) {
        // The first round deletes the key, so At builds it anew in the second, this time with
        // subkeys that hold no values.
        InMemoryRegistry::Key& key = registry.At(legacyPath);
        if (withEmptySubkeys) {
            key.Subkey("window").Subkey("deeper");
            key.Subkey("files");
        }
        EXPECT_EQ(Choose(), SettingsStoreKind::File) << withEmptySubkeys;
        EXPECT_FALSE(KeyKept()) << withEmptySubkeys;
        EXPECT_FALSE(TempFileLeft());
        EXPECT_EQ(files.files.count(settingsPath), 0u) << "the file is created when first flushed";
    }
}

TEST_F(SettingsMigration, MovesEveryValueWithItsKindAndDeletesTheKey)
{
    InMemoryRegistry::Key& key = registry.At(legacyPath);
    // The values cover the kinds that can be moved, at depths from the top level to two below it.
    key.Set("top", InMemoryRegistry::String("at the top level"));
    key.Subkey("window").SetDword("w", 1300).Set("negative", InMemoryRegistry::Dword(0xFFFFFFFFu));
    key.Subkey("files").Set("path", InMemoryRegistry::ExpandString("%USERPROFILE%\\Reports"));
    key.Subkey("misc").Subkey("deep").Set("big", InMemoryRegistry::Qword(0x123456789ABCull));
    // Finds the misc key made above instead of adding a second one.
    key.Subkey("misc").Set("blob", InMemoryRegistry::Binary({0x00, 0xFF, 0x10}));

    EXPECT_EQ(Choose(), SettingsStoreKind::File);
    EXPECT_FALSE(KeyKept());
    EXPECT_FALSE(TempFileLeft());

    // A fresh store copies what was flushed and moved, so the reads below check the file's
    // contents and not what the migration had in memory.
    auto store = files.OpenFileStore(settingsPath);
    std::string text;
    std::int64_t number = 0;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(store->ReadString("/top", text));
    EXPECT_EQ(text, "at the top level");
    ASSERT_TRUE(store->ReadInteger("/window/w", number));
    EXPECT_EQ(number, 1300);
    ASSERT_TRUE(store->ReadInteger("/window/negative", number));
    EXPECT_EQ(number, -1) << "a REG_DWORD is sign-extended";
    ASSERT_TRUE(store->ReadString("/files/path", text));
    EXPECT_EQ(text, "%USERPROFILE%\\Reports") << "stored as written, not expanded";
    ASSERT_TRUE(store->ReadInteger("/misc/deep/big", number));
    EXPECT_EQ(number, 0x123456789ABCll);
    // The zero byte at the front must survive the trip through text.
    ASSERT_TRUE(store->ReadBytes("/misc/blob", bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));
    // The six values set above and nothing besides.
    EXPECT_EQ(files.files[settingsPath].size(), 6u);
}

TEST_F(SettingsMigration, EveryValueIsWrittenAndVerifiedBeforeTheKeyIsDeleted)
{
    AddTypicalLegacyValues();
    ASSERT_EQ(Choose(), SettingsStoreKind::File);

    const std::size_t deleted = IndexOf("delete " + legacyPath);
    const std::size_t moved = IndexOf("move ");
    // Needed first, since an absent deletion would be events.size() and could pass the next check.
    ASSERT_LT(deleted, events.size());
    EXPECT_LT(moved, deleted);
    // These checks chain the phases: all writes, then the flush, then all reads, then the move. A
    // phase that left no event fails one of them, for its index would be events.size().
    EXPECT_LT(LastIndexOf("write "), IndexOf("flush "));
    EXPECT_LT(IndexOf("flush "), IndexOf("read "));
    EXPECT_LT(LastIndexOf("read "), moved);
    // The order alone would hold with a single read; here each value must have been read back.
    for (const char* path : {"/window/w", "/window/h", "/files/lastOpenDir", "/files/lastSaveDir"}) {
        EXPECT_NE(std::find(events.begin(), events.end(), std::string("read ") + path), events.end()) << path;
    }
}

// Keys the file can't hold are not migrated, and not deleted; without a
// settings file the program runs on the key itself.
TEST_F(SettingsMigration, UnsupportedOrUnreadableKeysStayAndTheRegistryStoreIsUsed)
{
    struct Case {
        const char* what;
        std::function<void(InMemoryRegistry::Key&)> spoil;
    };
    // An empty value name is a key's default value. The count fault makes the files key report
    // three values while two are listed, so the mismatch is the only sign that something is
    // missing.
    const Case cases[] = {
        {"default value", [](InMemoryRegistry::Key& key) { key.SetString("", "default"); }},
        {"multi-string value",
         [](InMemoryRegistry::Key& key) { key.Subkey("window").Set("list", InMemoryRegistry::Other()); }},
        {"unreadable value", [](InMemoryRegistry::Key& key) { key.Subkey("window").unreadableValues.insert("h"); }},
        {"counts unreadable", [](InMemoryRegistry::Key& key) { key.failCounts = true; }},
        {"value count mismatch", [](InMemoryRegistry::Key& key) { key.Subkey("files").reportOneValueTooMany = true; }},
        {"value enumeration fails", [](InMemoryRegistry::Key& key) { key.failValueEnumeration = true; }},
        {"subkey enumeration fails", [](InMemoryRegistry::Key& key) { key.failSubkeyEnumeration = true; }},
        {"subkey can't be opened", [](InMemoryRegistry::Key& key) { key.Subkey("window").cannotOpen = true; }},
        {"key can't be opened", [](InMemoryRegistry::Key& key) { key.cannotOpen = true; }},
    };
    for (const Case& c : cases) {
        // New fakes for each case, so that no fault carries over. Their events pointers are null,
        // so these cases log nothing.
        registry = InMemoryRegistry();
        files = InMemorySettingsFiles();
        AddTypicalLegacyValues();
        c.spoil(registry.At(legacyPath));

        EXPECT_EQ(Choose(), SettingsStoreKind::ILegacyRegistry) << c.what;
        EXPECT_TRUE(KeyKept()) << c.what;
        EXPECT_TRUE(files.files.empty()) << c.what;
    }
}

TEST_F(SettingsMigration, AFileThatAppearsWhileCollectingIsUsedAndTheKeyStays)
{
    AddTypicalLegacyValues();
    registry.At(legacyPath).SetString("", "default");  // collection fails
    // OpenKey runs the hook, after the first look for the file has found nothing. The file must
    // therefore be looked for again once collecting has failed.
    registry.onOpenKey = [this] { files.files[settingsPath]["/window/w"] = "700"; };

    EXPECT_EQ(Choose(), SettingsStoreKind::File);
    EXPECT_TRUE(KeyKept());
}

// Anything that goes wrong between collecting and renaming keeps the key,
// leaves no temporary file and falls back to the key.
TEST_F(SettingsMigration, FailuresWhileWritingOrVerifyingKeepTheKey)
{
    struct Case {
        const char* what;
        std::function<void(InMemorySettingsFiles&)> spoil;
    };
    // The cases follow the order of the steps they break. With the read-back faults 900 comes back
    // as 9000 and C:\Reports as C:\Reports0, which only comparing the values can find; the stray
    // entry takes a look for entries that were never written.
    const Case cases[] = {
        {"settings directory", [](InMemorySettingsFiles& f) { f.failMakeDirectories = true; }},
        {"temporary file", [](InMemorySettingsFiles& f) { f.failCreateTempFile = true; }},
        {"one write", [](InMemorySettingsFiles& f) { f.failWritesTo.insert("/files/lastSaveDir"); }},
        {"flush", [](InMemorySettingsFiles& f) { f.failFlush = true; }},
        {"a value reads back different", [](InMemorySettingsFiles& f) { f.readBackDifferent.insert("/window/h"); }},
        {"a string reads back different",
         [](InMemorySettingsFiles& f) { f.readBackDifferent.insert("/files/lastOpenDir"); }},
        {"the file holds more than was written", [](InMemorySettingsFiles& f) { f.flushAddsStrayEntry = true; }},
        {"rename", [](InMemorySettingsFiles& f) { f.forcedMoveResult = ISettingsFileSystem::MoveResult::Failed; }},
    };
    for (const Case& c : cases) {
        registry = InMemoryRegistry();
        files = InMemorySettingsFiles();
        AddTypicalLegacyValues();
        c.spoil(files);

        EXPECT_EQ(Choose(), SettingsStoreKind::ILegacyRegistry) << c.what;
        EXPECT_TRUE(KeyKept()) << c.what;
        // From the third case on a temporary file has been made, and the failure path must remove
        // it.
        EXPECT_FALSE(TempFileLeft()) << c.what;
        EXPECT_EQ(files.files.count(settingsPath), 0u) << c.what;
    }
}

TEST_F(SettingsMigration, AFailedRenameUsesASettingsFileThatExistsByThen)
{
    AddTypicalLegacyValues();
    files.forcedMoveResult = ISettingsFileSystem::MoveResult::Failed;
    // The move reports Failed and not TargetExists, yet the file is there, because the hook runs
    // before the forced result. The choice must rest on the file and not on the reason for the
    // failure.
    files.beforeMove = [this] { files.files[settingsPath]["/window/w"] = "700"; };

    EXPECT_EQ(Choose(), SettingsStoreKind::File);
    EXPECT_TRUE(KeyKept());
    EXPECT_FALSE(TempFileLeft());
}

TEST_F(SettingsMigration, ASettingsFileThatAppearsBeforeTheRenameWins)
{
    AddTypicalLegacyValues();
    // Here the move itself finds the new file and answers TargetExists.
    files.beforeMove = [this] { files.files[settingsPath]["/window/w"] = "700"; };

    EXPECT_EQ(Choose(), SettingsStoreKind::File);
    EXPECT_TRUE(KeyKept()) << "the other writer's file wins; the key stays";
    EXPECT_FALSE(TempFileLeft());
    // Replaced or merged contents would show 1300 or an extra entry.
    EXPECT_EQ(files.files[settingsPath], (SettingsFileContents{{"/window/w", "700"}}));
}

TEST(SettingsCollection, RegistryPathsNameEveryGroupValuesBeforeSubkeys)
{
    InMemoryRegistry registry;
    InMemoryRegistry::Key& key = registry.At("Software\\Orvanta");
    // The window key is made before the top value, yet top has to come first in the result: the
    // collector takes values before subkeys.
    key.Subkey("window").SetDword("w", 5);
    key.SetString("top", "t");
    key.Subkey("window").Subkey("inner").SetString("x", "y");

    SettingsEntries entries;
    const auto opened = registry.OpenKey("Software\\Orvanta");
    ASSERT_TRUE(CollectRegistryEntries(*opened, "", entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, "/top");
    EXPECT_EQ(entries[1].path, "/window/w");
    EXPECT_EQ(entries[1].kind, SettingsEntry::Kind::Integer);
    EXPECT_EQ(entries[2].path, "/window/inner/x");
}

TEST(SettingsCollection, StoreWalkReadsEveryEntryAsTextGroupsAfterEntries)
{
    InMemorySettingsStore store;
    // The map sorts /z after the groups, so /z coming second in the result shows that a group's
    // own entries are listed before its subgroups are entered.
    store.values = {{"/a", "1"}, {"/g/b", "2"}, {"/g/h/c", "3"}, {"/z", "4"}};

    SettingsEntries entries;
    ASSERT_TRUE(CollectConfigEntries(store, "", entries));
    std::vector<std::string> paths;
    for (const SettingsEntry& entry : entries) {
        paths.push_back(entry.path + "=" + entry.stringValue);
        EXPECT_EQ(entry.kind, SettingsEntry::Kind::String);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"/a=1", "/z=4", "/g/b=2", "/g/h/c=3"}));
}

TEST(SettingsMigrationPaths, LegacyKeyAndDirectory)
{
    EXPECT_EQ(LegacyKeyPath("orvanta.example", "Orvanta"), "Software\\orvanta.example\\Orvanta");
    // An empty first name leaves no empty part in the path.
    EXPECT_EQ(LegacyKeyPath("", "Orvanta"), "Software\\Orvanta");
    // The registry store's local key: the toolkit adds "Software\\" itself.
    EXPECT_EQ(LegacyKeyBelowSoftware("orvanta.example", "Orvanta"), "orvanta.example\\Orvanta");
    EXPECT_EQ(LegacyKeyBelowSoftware("", "Orvanta"), "Orvanta");
    EXPECT_EQ(DirectoryOf("/home/u/.Orvanta/preferences.ini"), "/home/u/.Orvanta");
    // Both separators count, whatever platform the test runs on.
    EXPECT_EQ(DirectoryOf("C:\\Users\\u\\AppData\\Roaming\\Orvanta\\preferences.ini"),
              "C:\\Users\\u\\AppData\\Roaming\\Orvanta");
    EXPECT_EQ(DirectoryOf("preferences.ini"), "");
}

TEST(LegacyRecentFiles, TheOldTextIsReadToleratingDamage)
{
    // The two escapes are one UTF-8 character, which must come through byte for byte, as must the
    // ampersand.
    EXPECT_EQ(LegacyRecentPaths("/a/first & more.csv\n/b/second caf\xC3\xA9.csv", 10),
              (std::vector<std::string>{"/a/first & more.csv", "/b/second caf\xC3\xA9.csv"}));
    // Blank lines, the carriage return and the repeated path are dropped.
    EXPECT_EQ(LegacyRecentPaths("\n/x.csv\r\n/x.csv\n\n/y.csv\n", 10), (std::vector<std::string>{"/x.csv", "/y.csv"}));
    std::string many;
    for (int i = 0; i < 30; ++i) {
        many += "/" + std::to_string(i) + "\n";
    }
    EXPECT_EQ(LegacyRecentPaths(many, 10).size(), 10u);
    EXPECT_TRUE(LegacyRecentPaths("", 10).empty());
}

TEST(LegacyRecentFiles, MoveOnceAndOnlyOnceTheNewListIsStored)
{
    InMemorySettingsFiles files;
    std::vector<std::string> events;
    files.events = &events;
    // With an owner but no file map, the store logs and obeys the faults while Flush writes
    // nowhere.
    InMemorySettingsStore store(nullptr, &files, "preferences.ini");
    store.values["/files/recent"] = "/b.csv\n/a.csv";
    EXPECT_TRUE(MoveLegacyRecentFiles(store, 10));
    // The first line becomes file1, so the order of the list is kept.
    EXPECT_EQ(store.values, (SettingsFileContents{{"/recentFiles/file1", "/b.csv"}, {"/recentFiles/file2", "/a.csv"}}));
    // The old text goes only once the new list is flushed.
    EXPECT_EQ(events,
              (std::vector<std::string>{"read /files/recent", "write /recentFiles/file1", "write /recentFiles/file2",
                                        "flush preferences.ini", "delete /files/recent", "flush preferences.ini"}));
    EXPECT_FALSE(MoveLegacyRecentFiles(store, 10)) << "nothing left to move";
    EXPECT_EQ(store.values.size(), 2u);

    // A list already in the new place wins; the old text just goes.
    store.values["/files/recent"] = "/old.csv";
    // True means that old text was dealt with, even though the new list wasn't changed.
    EXPECT_TRUE(MoveLegacyRecentFiles(store, 10));
    EXPECT_EQ(store.values.count("/files/recent"), 0u);
    EXPECT_EQ(store.values["/recentFiles/file1"], "/b.csv");

    // A store that can't be written keeps the old text for the next start.
    InMemorySettingsStore failing(nullptr, &files, "preferences.ini");
    failing.values["/files/recent"] = "/c.csv";
    // The flag sits on the shared files object, so it would stop store as well; only failing is
    // used from here on.
    files.failFlush = true;
    EXPECT_FALSE(MoveLegacyRecentFiles(failing, 10));
    // Holds only if the old entry isn't deleted until the first flush has succeeded.
    EXPECT_EQ(failing.values["/files/recent"], "/c.csv");
}

}  // namespace

}  // namespace Orvanta
