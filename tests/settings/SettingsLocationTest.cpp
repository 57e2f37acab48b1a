/*
 * Checks where the settings file belongs on Unix and how an old one is brought there. The first
 * test compares plain path strings; the others call MoveOldSettingsFile on in-memory files and
 * check both the path it returns, which is the one to use, and where the contents ended up.
 */
#include "settings/SettingsLocation.h"

#include "InMemorySettingsFiles.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(SettingsLocation, FollowsTheXdgConfigHome)
{
    // Unset, empty and relative values all count as no value, as the XDG rules ask, and fall back
    // to .config below the home directory.
    EXPECT_EQ(XdgSettingsPath(nullptr, "/home/ann", "Orvanta"), "/home/ann/.config/Orvanta/preferences.ini");
    EXPECT_EQ(XdgSettingsPath("", "/home/ann", "Orvanta"), "/home/ann/.config/Orvanta/preferences.ini");
    EXPECT_EQ(XdgSettingsPath("relative/cfg", "/home/ann", "Orvanta"), "/home/ann/.config/Orvanta/preferences.ini");
    EXPECT_EQ(XdgSettingsPath("/srv/cfg", "/home/ann", "Orvanta"), "/srv/cfg/Orvanta/preferences.ini");
    EXPECT_EQ(OldUnixSettingsPath("/home/ann", "Orvanta"), "/home/ann/.Orvanta/preferences.ini");
}

// GoogleTest builds a new fixture for each test, so files starts empty and without faults.
class MoveOldSettings : public testing::Test {
protected:
    InMemorySettingsFiles files;
    const std::string oldPath = "/home/ann/.Orvanta/preferences.ini";
    const std::string newPath = "/home/ann/.config/Orvanta/preferences.ini";
    const SettingsFileContents oldValues{{"/window/w", "900"}, {"/files/lastOpenDir", "/home/ann/reports"}};
};

TEST_F(MoveOldSettings, TheOldFileMovesOnceWithEveryValue)
{
    files.files[oldPath] = oldValues;
    EXPECT_EQ(MoveOldSettingsFile(files, oldPath, newPath), newPath);
    EXPECT_EQ(files.files.at(newPath), oldValues);
    EXPECT_EQ(files.files.count(oldPath), 0u);
    EXPECT_EQ(files.directories.count("/home/ann/.config/Orvanta"), 1u);

    // Once moved, later starts find the new file and touch nothing.
    std::vector<std::string> events;
    // Attached only now, so that the log holds just the second call.
    files.events = &events;
    EXPECT_EQ(MoveOldSettingsFile(files, oldPath, newPath), newPath);
    EXPECT_TRUE(events.empty() || events.back().rfind("move", 0) != 0);
}

TEST_F(MoveOldSettings, ANewFileWinsAndTheOldOneStays)
{
    files.files[oldPath] = oldValues;
    // The different width shows which of the two files was kept.
    files.files[newPath] = {{"/window/w", "1000"}};
    EXPECT_EQ(MoveOldSettingsFile(files, oldPath, newPath), newPath);
    EXPECT_EQ(files.files.at(newPath).at("/window/w"), "1000");
    EXPECT_EQ(files.files.at(oldPath), oldValues);
}

TEST_F(MoveOldSettings, AFailedMoveKeepsUsingTheOldFile)
{
    files.files[oldPath] = oldValues;
    files.forcedMoveResult = ISettingsFileSystem::MoveResult::Failed;
    EXPECT_EQ(MoveOldSettingsFile(files, oldPath, newPath), oldPath);
    EXPECT_EQ(files.files.at(oldPath), oldValues);

    // The move itself would work again now, so only the directory fault can cause the failure. The
    // old file is still there from the first half.
    files.forcedMoveResult = ISettingsFileSystem::MoveResult::Moved;
    files.failMakeDirectories = true;
    EXPECT_EQ(MoveOldSettingsFile(files, oldPath, newPath), oldPath);
}

TEST_F(MoveOldSettings, NothingOldMeansTheNewPlace)
{
    EXPECT_EQ(MoveOldSettingsFile(files, oldPath, newPath), newPath);
    // Not even an empty file may be left at either path.
    EXPECT_TRUE(files.files.empty());
}

}  // namespace

}  // namespace Orvanta
