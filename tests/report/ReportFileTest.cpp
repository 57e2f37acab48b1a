/*
 * Runs ReadProfileReportFile on real files and checks what comes back. A test usually puts bytes
 * in the fixture's folder with Write, hands the returned UTF-8 path to the reader and inspects the
 * ReportParseResult. Paths that must fail go through ExpectCouldNotOpen, which pins down the whole
 * failure result. Cases that need POSIX permissions, pipes, devices or raw byte paths are left out
 * on Windows.
 */
#include "report/ReportReader.h"
#include "tests/report/ReportTestText.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace Orvanta {

namespace {

namespace fs = std::filesystem;

using ReportTestText::kFooter;
using ReportTestText::Report;

// A folder of its own for each test, removed afterwards.
class ReportFile : public ::testing::Test {
protected:
    // Runs while the folder still exists, since the members are destroyed after it. Tests that
    // made no unreadable.csv get an error here, which the error_code overload takes instead of
    // throwing.
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(folder / "unreadable.csv", fs::perms::owner_all, ignored);
    }

    // Writes the bytes to a file of the folder and gives its path as UTF-8.
    std::string Write(const std::u8string& name, const std::string& bytes)
    {
        // The char8_t name makes std::filesystem read it as UTF-8 whatever the platform's narrow
        // encoding is.
        const fs::path path = folder / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        return Utf8(path);
    }

    // In C++20 u8string() gives char8_t text, so the bytes are copied unchanged into the
    // std::string that the reader takes.
    static std::string Utf8(const fs::path& path)
    {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }

    Orvanta::Test::TemporaryFolder temporary{"report"};
    // Must stay declared after temporary, because members are initialised in declaration order.
    fs::path folder = temporary.Path();
};

void ExpectCouldNotOpen(const std::string& path)
{
    const ReportParseResult result = ReadProfileReportFile(path);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1U);
    EXPECT_EQ(result.errors[0].line, 0);
    EXPECT_EQ(result.errors[0].message, "Couldn't open \"" + path + "\".");
    EXPECT_TRUE(result.report.classifiers.empty());
    EXPECT_TRUE(result.warnings.empty());
}

TEST_F(ReportFile, ReadsAFileInBinaryMode)
{
    const std::string lf = Report({"2 15 1000 (Example agent), 1200, 1, 0.0005, 0.0005", "", kFooter});
    std::string crlf;
    for (char c : lf) {
        crlf += c == '\n' ? "\r\n" : std::string(1, c);
    }
    // Both passes use the same name; Write truncates, so nothing of the first text is left for the
    // second.
    for (const std::string& text : {lf, crlf}) {
        const ReportParseResult result = ReadProfileReportFile(Write(u8"report.csv", text));
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.report.classifiers[0].name, "Example agent");
        EXPECT_DOUBLE_EQ(result.report.totalAgentTime, 0.0008);
        EXPECT_TRUE(result.report.source.empty());
        EXPECT_FALSE(result.report.capturedAt.has_value());
    }
}

TEST_F(ReportFile, PathIsUtf8)
{
    // The name holds UTF-8 sequences of two, three and four bytes. The missing path below checks
    // that such a name also comes back unchanged in the message.
    const std::string path =
        Write(u8"Bericht \u00fcber Gr\u00fc\u00dfe \u2013 \U0001F600.csv", Report({"1 2 3, 1, 1, 1, 1", "", kFooter}));
    EXPECT_TRUE(ReadProfileReportFile(path).ok);
    ExpectCouldNotOpen(path + ".missing");
}

TEST_F(ReportFile, EmptyFileIsAnEmptyReport)
{
    const ReportParseResult result = ReadProfileReportFile(Write(u8"empty.csv", ""));
    ASSERT_EQ(result.errors.size(), 1U);
    EXPECT_EQ(result.errors[0].line, 0);
    EXPECT_EQ(result.errors[0].message, "The report is empty.");
}

TEST_F(ReportFile, FileLargerThanOneBlockIsReadWhole)
{
    std::string text = Report({});
    std::size_t rows = 0;
    // Grows the text to at least 3 MiB while counting the rows. The third number runs from 1 to
    // 60000 before the second moves on, so no two rows have the same three numbers.
    for (; text.size() < (3U << 20); ++rows) {
        text += "1 " + std::to_string(1 + rows / 60000) + " " + std::to_string(1 + rows % 60000) +
                " (a row long enough to fill blocks quickly), 1, 1, 1, 1\n";
    }
    const ReportParseResult result = ReadProfileReportFile(Write(u8"large.csv", text));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.report.classifiers.size(), rows);
}

// A file larger than any report is refused by its size, before it is read (the
// file here is sparse: it takes no room on the disk).
TEST_F(ReportFile, FileTooLargeIsRefusedBeforeReading)
{
    const std::string path = Write(u8"huge.csv", Report({"1 2 3, 1, 1, 1, 1"}));
    // One byte over the limit is the smallest size refused. The message rounds up to 257 MB, so it
    // doesn't claim that a file of 256 MB exceeds 256 MB.
    fs::resize_file(path, kLargestReportFile + 1);
    const ReportParseResult result = ReadProfileReportFile(path);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1U);
    EXPECT_EQ(result.errors[0].line, 0);
    EXPECT_EQ(result.errors[0].message,
              "\"" + path + "\" is too large to open as a report (257 MB; reports of up to 256 MB open).");
}

TEST_F(ReportFile, MissingFileDirectoryAndEmptyPathCannotBeOpened)
{
    ExpectCouldNotOpen(Utf8(folder / "missing.csv"));
    // On POSIX systems a directory can be opened for reading and fails later, when read; it must
    // give the same result as a missing file.
    ExpectCouldNotOpen(Utf8(folder));
    ExpectCouldNotOpen("");
    ExpectCouldNotOpen(Utf8(folder / "missing" / "deeper.csv"));
}

#ifndef _WIN32
TEST_F(ReportFile, UnreadableFileCannotBeOpened)
{
    const std::string path = Write(u8"unreadable.csv", Report({"1 2 3, 1, 1, 1, 1"}));
    fs::permissions(path, fs::perms::none);
    // A user such as root can open the file even without permissions, and then there is nothing to
    // test. TearDown still runs after the skip.
    if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
        std::fclose(probe);
        GTEST_SKIP() << "this user reads files whatever their permissions";
    }
    ExpectCouldNotOpen(path);
}

// A file that opens but fails when read: this process's memory read at its
// start, which no program maps.
TEST_F(ReportFile, ReadErrorIsACouldNotOpen)
{
    if (!fs::is_regular_file("/proc/self/mem")) {
        GTEST_SKIP() << "no /proc here";
    }
    ExpectCouldNotOpen("/proc/self/mem");
}

// A pipe would wait for a writer and a device may never end: neither is read.
TEST_F(ReportFile, PipesAndDevicesAreNotRead)
{
    const std::string pipe = Utf8(folder / "pipe");
    // Mode 0600 lets the owner read the pipe, so a refusal can't come from its permissions.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ExpectCouldNotOpen(pipe);
    ExpectCouldNotOpen("/dev/zero");
}

TEST_F(ReportFile, InvalidUtf8PathIsUsedAsItsBytes)
{
    // The bytes FF and FE never occur in valid UTF-8. The path is joined as a plain string so that
    // they reach the file system as they are.
    const std::string path = Utf8(folder) + "/\xFF\xFE.csv";
    {
        std::ofstream out(path, std::ios::binary);
        out << Report({"1 2 3, 1, 1, 1, 1"});
    }
    EXPECT_TRUE(ReadProfileReportFile(path).ok);
}
#endif

}  // namespace

}  // namespace Orvanta
