/*
 * Checks three file helpers against real files and devices: whether two names mean the same file,
 * the list of temporary files a signal handler has to remove, and output to devices and pipes,
 * which are written to in place. Each test gets its own folder with two small files of equal
 * contents. The stream tests differ by system: reserved device names on Windows, FIFOs and /dev
 * elsewhere.
 */
#include "platform/FileIdentity.h"
#include "platform/PendingFiles.h"
#include "platform/StreamOutput.h"
#include "tests/support/ReadFileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Orvanta {

namespace fs = std::filesystem;

namespace {

class FileServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock and the test's name together keep tests that run at the same time out of each
        // other's folder.
        folder = fs::temp_directory_path() /
                 ("orvanta-files-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        std::ofstream(folder / "a.csv") << "a";
        std::ofstream(folder / "b.csv") << "a";
    }
    void TearDown() override
    {
        // Taking an error code means that a failed clean-up doesn't throw and so doesn't fail the
        // test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string At(const char* name) const { return (folder / name).string(); }

    fs::path folder;
};

// The same file under any name is one file; two files with the same contents
// are two.
TEST_F(FileServicesTest, IdentityFollowsTheFileNotTheName)
{
    fs::create_hard_link(folder / "a.csv", folder / "hard.csv");
    fs::create_directories(folder / "sub");
    std::error_code noLinks;
    fs::create_symlink(folder / "a.csv", folder / "soft.csv", noLinks);  // Windows may not allow them

    EXPECT_TRUE(IsSameFile(At("a.csv"), At("a.csv")));
    EXPECT_TRUE(IsSameFile(At("a.csv"), At("sub/../a.csv")));
    EXPECT_TRUE(IsSameFile(At("a.csv"), At("hard.csv")));
    if (!noLinks) {
        EXPECT_TRUE(IsSameFile(At("soft.csv"), At("a.csv")));
    }
    EXPECT_FALSE(IsSameFile(At("a.csv"), At("b.csv")));
    // A missing file has no identity, so it isn't the same file as anything, itself included.
    EXPECT_FALSE(IsSameFile(At("missing.csv"), At("missing.csv")));
    EXPECT_FALSE(IdentifyFile(At("missing.csv")).has_value());
}

// A signal handler removes the temporary files under way, and only those.
TEST_F(FileServicesTest, PendingFilesAreRemovedUntilReleased)
{
    Platform::PendingFiles<char, 4096> pending;
    const std::string first = At("a.csv");
    const std::string second = At("b.csv");
    // Add returns a number to release the path by, or -1 when it can't take the path: 5000
    // characters don't fit in the 4096 given above.
    const int kept = pending.Add(first.data(), first.size());
    const int released = pending.Add(second.data(), second.size());
    ASSERT_GE(kept, 0);
    ASSERT_GE(released, 0);
    EXPECT_EQ(pending.Add(std::string(5000, 'x').data(), 5000), -1);
    pending.Release(released);
    // Only the first path is still pending here, so it alone is deleted and the released file
    // stays.
    pending.RemoveAll([](const char* path) { std::remove(path); });
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

#if !defined(_WIN32)

TEST_F(FileServicesTest, DevicesAndPipesAreStreams)
{
    ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);
    EXPECT_TRUE(IsStreamTarget("/dev/null"));
    EXPECT_TRUE(IsStreamTarget("/dev/stdout"));
    EXPECT_TRUE(IsStreamTarget(At("fifo")));
    EXPECT_FALSE(IsStreamTarget(At("a.csv")));
    EXPECT_FALSE(IsStreamTarget(At("missing.csv")));
    // A folder isn't a regular file either, but nothing can be streamed to it.
    EXPECT_FALSE(IsStreamTarget(folder.string()));

    StreamOutput nowhere;
    ASSERT_TRUE(nowhere.Open("/dev/null").ok);
    EXPECT_TRUE(nowhere.Write("text").ok);
}

// A FIFO nobody reads is refused at once rather than waited on; one with a
// reader gets every byte.
TEST_F(FileServicesTest, AFifoNeedsAReader)
{
    ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);
    StreamOutput unread;
    const FileResult refused = unread.Open(At("fifo"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, "Nobody is reading from the pipe.");

    // The reading end must be open before the writer's Open. O_NONBLOCK lets this call return at
    // once instead of waiting for a writer.
    const int reader = open(At("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    StreamOutput read;
    ASSERT_TRUE(read.Open(At("fifo")).ok);
    EXPECT_TRUE(read.Write("row 1\nrow 2\n").ok);
    char buffer[64] = {};
    // Two rows of 6 bytes. They fit in the pipe's own buffer, so a single thread can write first
    // and read afterwards.
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 12);
    EXPECT_EQ(std::string(buffer), "row 1\nrow 2\n");
    close(reader);
}

#else

// The devices of every folder are written to, not replaced.
TEST_F(FileServicesTest, DevicesAreStreams)
{
    // The name counts in either case and also in its full device form.
    for (const char* device : {"NUL", "nul", "\\\\.\\NUL"}) {
        SCOPED_TRACE(device);
        EXPECT_TRUE(IsStreamTarget(device));
        StreamOutput nowhere;
        ASSERT_TRUE(nowhere.Open(device).ok);
        EXPECT_TRUE(nowhere.Write("text").ok);
    }
    // The console and the ports, whether or not this program has one.
    for (const char* device : {"CON", "con.csv", "reports\\COM1", "lpt9.txt"}) {
        EXPECT_TRUE(IsStreamTarget(device)) << device;
    }
    // These only resemble devices: "console" merely starts with "con", and the port names end in a
    // single digit, so com10 is an ordinary file.
    for (const char* file : {"a.csv", "missing.csv", "console.csv", "com10"}) {
        EXPECT_FALSE(IsStreamTarget(At(file))) << file;
    }
    EXPECT_EQ(Orvanta::Test::ReadFileBytes(folder / "a.csv"), "a");
}

#endif

}  // namespace

}  // namespace Orvanta
