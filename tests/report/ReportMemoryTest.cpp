// The reader when memory runs out: an allocation failure while reading a file
// or parsing a text ends in a clear error result, never in an exception. This
// executable replaces the global allocation functions with ones that refuse
// any single block above a limit the test sets.

#include "report/ReportReader.h"
#include "tests/report/ReportTestText.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <string>

using namespace Orvanta;

using namespace Orvanta;

// GCC takes the free of a block from the replaced operator new for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

std::atomic<std::size_t> largestBlock{std::numeric_limits<std::size_t>::max()};

// Refuses larger blocks while alive.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes) { largestBlock = bytes; }
    ~AllocationLimit() { largestBlock = std::numeric_limits<std::size_t>::max(); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace

void* operator new(std::size_t size)
{
    if (size <= largestBlock) {
        if (void* block = std::malloc(size == 0 ? 1 : size)) {
            return block;
        }
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

using ReportTestText::Lines;
using ReportTestText::Report;

void ExpectOneError(const ReportParseResult& result, const std::string& message)
{
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1U);
    EXPECT_EQ(result.errors[0].line, 0);
    EXPECT_EQ(result.errors[0].message, message);
    EXPECT_TRUE(result.report.classifiers.empty());
}

TEST(ReportMemory, TextTooLargeForTheMemoryLeftIsAnError)
{
    // Room for a row per line is taken in one block: far above the limit.
    std::string text = Report({});
    for (int i = 0; i < 2000000; ++i) {
        text += "1 2 3, 1, 1, 1, 1\n";
    }
    {
        const AllocationLimit limit(16 << 20);
        ExpectOneError(ParseProfileReport(text), "There isn't enough memory to read the report.");
    }
    EXPECT_TRUE(ParseProfileReport(text).ok);
}

TEST(ReportMemory, FileTooLargeForTheMemoryLeftIsAnError)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (Orvanta::Test::UniqueTemporaryName("report-memory") + ".csv");
    {
        std::ofstream out(path, std::ios::binary);
        out << Report({});
        for (int i = 0; i < 1000000; ++i) {
            out << "1 2 3 (a name), 1, 1, 1, 1\n";
        }
    }
    const std::u8string u8 = path.u8string();
    const std::string pathUtf8(u8.begin(), u8.end());
    {
        const AllocationLimit limit(8 << 20);
        ExpectOneError(ReadProfileReportFile(pathUtf8), "There isn't enough memory to read \"" + pathUtf8 + "\".");
    }
    EXPECT_TRUE(ReadProfileReportFile(pathUtf8).ok);
    std::filesystem::remove(path);
}

}  // namespace
