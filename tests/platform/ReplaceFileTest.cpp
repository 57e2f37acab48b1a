/*
 * Checks that replacing a file is all or nothing: afterwards the target holds either the whole new
 * text or exactly its old contents, with no temporary file beside it. Failures come from injected
 * faults, from targets that must be refused, and from a small file system that really fills up.
 * The usual pattern is to set up the target, call ReplaceFileContents, and then compare the
 * result, the target's contents and the names in the folder.
 */
#include "platform/ReplaceFile.h"
#include "tests/support/ReadFileBytes.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Orvanta {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    return Orvanta::Test::ReadFileBytes(path);
}

// Binary mode keeps Windows from turning line feeds into two bytes, so the file holds exactly the
// text given.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Lists every entry, so a temporary file left behind shows up whatever it is called.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class ReplaceFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Gives the owner full rights to the folder again. This runs before the members are
        // destroyed, and so before the temporary folder goes; a failure here is ignored.
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    static fs::path Base()
    {
        // When the variable is set, the tests of this fixture work in a folder on that file
        // system.
        const char* base = std::getenv("ORVANTA_SMALL_TMPFS");
        return base != nullptr ? fs::path(base) : fs::path();
    }

    // Must stay declared before folder, which is initialised from it: members are set up in the
    // order they are declared.
    Orvanta::Test::TemporaryFolder temporary{"replace", Base()};
    fs::path folder = temporary.Path();
    const std::string oldReport = std::string(287, 'o');
};

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesAnOldOneWhole)
{
    const fs::path target = folder / "profile.csv";
    ASSERT_TRUE(ReplaceFileContents(target.string(), "first").ok);
    EXPECT_EQ(ReadAll(target), "first");

    // 3 MiB take the place of five bytes, and all of it must arrive.
    const std::string big(3 << 20, 'x');
    const ReplaceFileResult result = ReplaceFileContents(target.string(), big);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(ReadAll(target), big);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"profile.csv"}));
}

// A write or a flush that fails part-way leaves the old file exactly as it was
// and nothing beside it.
TEST_F(ReplaceFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const fs::path target = folder / "profile.csv";
    const struct {
        const char* name;
        // The first value is the number of bytes after which the disk counts as full, empty for no
        // such fault; the second makes the flush fail. With 10000 bytes to write, 4096 stops
        // part-way.
        ReplaceFileFaults faults;
    } cases[] = {
        {"disk full at once", ReplaceFileFaults{0, false}},
        {"disk full mid-row", ReplaceFileFaults{4096, false}},
        {"flush fails", ReplaceFileFaults{std::nullopt, true}},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.name);
        // Written afresh for each fault, so that one case can't influence the next.
        WriteText(target, oldReport);
        const ReplaceFileResult result = ReplaceFileContents(target.string(), std::string(10000, 'n'), fault.faults);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(ReadAll(target), oldReport);
        EXPECT_EQ(Names(folder), (std::set<std::string>{"profile.csv"}));
    }
}

// The read-only mark is refused on every system (on Windows through the
// file's attribute).
TEST_F(ReplaceFileTest, AReadOnlyFileIsRefusedAndKept)
{
    const fs::path target = folder / "readonly.csv";
    WriteText(target, oldReport);
    // Without an option this sets the permissions outright, so no write bit is left for anyone.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const ReplaceFileResult result = ReplaceFileContents(target.string(), "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "The file is read-only.");
    EXPECT_EQ(ReadAll(target), oldReport);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"readonly.csv"}));
    // Makes the file writable again before the folder is cleaned up, since Windows can refuse to
    // delete a read-only file.
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
}

#if !defined(_WIN32)

TEST_F(ReplaceFileTest, KeepsThePermissionsOfTheReplacedFile)
{
    const fs::path target = folder / "profile.csv";
    WriteText(target, oldReport);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFileContents(target.string(), "new").ok);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The mask drops the file type, which st_mode also holds. A newly created file would get
    // default permissions, so 0640 shows that the old ones were carried over.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Absolute and relative links, and a chain of two, keep pointing where they
// did; the file at the end is replaced, even one that didn't exist yet.
TEST_F(ReplaceFileTest, ALinkKeepsPointingWhereItDid)
{
    fs::create_directories(folder / "real");
    const fs::path real = folder / "real" / "report.csv";
    WriteText(real, oldReport);
    fs::create_symlink(real, folder / "absolute.csv");
    // A relative target counts from the link's own folder, not from the current one. The chain
    // runs from chain.csv to relative.csv to real/report.csv.
    fs::create_symlink("real/report.csv", folder / "relative.csv");
    fs::create_symlink("relative.csv", folder / "chain.csv");
    // The folder exists but the file doesn't, so writing through this link has to create
    // real/later.csv.
    fs::create_symlink("real/later.csv", folder / "dangling.csv");

    for (const char* link : {"absolute.csv", "relative.csv", "chain.csv"}) {
        SCOPED_TRACE(link);
        const std::string text = std::string("via ") + link;
        ASSERT_TRUE(ReplaceFileContents((folder / link).string(), text).ok);
        // Renaming a new file onto the link itself would turn the link into a regular file and
        // leave the real one with its old text.
        EXPECT_TRUE(fs::is_symlink(folder / link));
        EXPECT_EQ(ReadAll(real), text);
    }
    ASSERT_TRUE(ReplaceFileContents((folder / "dangling.csv").string(), "made").ok);
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.csv"));
    EXPECT_EQ(ReadAll(folder / "real" / "later.csv"), "made");
    EXPECT_EQ(Names(folder / "real"), (std::set<std::string>{"later.csv", "report.csv"}));
}

// What can't or shouldn't be replaced is refused and left alone, by the check
// alone as by the replacement. A file marked read-only is refused even for the
// superuser, whom the system would let write it.
TEST_F(ReplaceFileTest, RefusesWhatIsNoWritableRegularFile)
{
    fs::create_directories(folder / "folder.csv");
    ASSERT_EQ(mkfifo((folder / "fifo.csv").c_str(), 0600), 0);
    WriteText(folder / "readonly.csv", oldReport);
    ASSERT_EQ(chmod((folder / "readonly.csv").c_str(), 0444), 0);
    fs::create_directories(folder / "locked");
    // Readable and searchable but not writable, so no new file can be made inside.
    ASSERT_EQ(chmod((folder / "locked").c_str(), 0555), 0);

    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder.csv", "A folder of that name is in the way."},
        {"fifo.csv", "It isn't a regular file."},
        {"readonly.csv", "The file is read-only."},
        {"locked/new.csv", "You don't have permission to write there."},
        {"missing/new.csv", "The folder doesn't exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (geteuid() == 0 && std::string(c.name).find("locked") != std::string::npos) {
            continue;  // a folder's permissions don't hold the superuser back
        }
        const std::string path = (folder / c.name).string();
        // The check alone must give the same reason as the attempt, so a caller can rely on it for
        // the message before writing.
        EXPECT_EQ(CheckReplaceable(path).reason, c.reason);
        const ReplaceFileResult result = ReplaceFileContents(path, "new");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, c.reason);
    }
    // A name that doesn't exist yet passes, as long as its folder is there and can be written to.
    EXPECT_TRUE(CheckReplaceable((folder / "new.csv").string()).ok);
    EXPECT_EQ(ReadAll(folder / "readonly.csv"), oldReport);
    EXPECT_TRUE(fs::is_directory(folder / "folder.csv"));
    // No temporary file was left behind, and the refused path didn't cause its missing folder to
    // be made.
    EXPECT_EQ(Names(folder), (std::set<std::string>{"fifo.csv", "folder.csv", "locked", "readonly.csv"}));
    EXPECT_TRUE(fs::is_empty(folder / "locked"));
}

// On a real, small file system that fills up (the test command mounts one
// where it can).
TEST_F(ReplaceFileTest, AFullFileSystemKeepsTheOldFile)
{
    // An ordinary file system would take the 1 MiB written below and the replacement would
    // succeed, so the test needs one with less room than that.
    if (std::getenv("ORVANTA_SMALL_TMPFS") == nullptr) {
        GTEST_SKIP() << "needs a small file system in ORVANTA_SMALL_TMPFS";
    }
    const fs::path target = folder / "profile.csv";
    WriteText(target, oldReport);
    const ReplaceFileResult result = ReplaceFileContents(target.string(), std::string(1 << 20, 'n'));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "The disk is full.");
    EXPECT_EQ(ReadAll(target), oldReport);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"profile.csv"}));
}

#endif

}  // namespace

}  // namespace Orvanta
