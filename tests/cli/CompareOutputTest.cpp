/*
 * Runs the compare command on real files to check where it agrees to write its CSV. Each test gets
 * its own folder, into which SetUp writes a baseline and a current report; Compare then runs the
 * command on those two with the output path under test. The fixture keeps the bytes of the current
 * report, so a test can tell whether a refused run left that file alone.
 */
#include "cli/CompareCommand.h"
#include "cli/CliCommand.h"
#include "report/ReportWriter.h"
#include "tests/support/ReadFileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

namespace fs = std::filesystem;

ProfileReport OneRow(double timePerTick)
{
    ProfileReport report;
    ClassifierStats row;
    row.classifier = {2, 15, 1000};
    row.name = "Lift";
    row.totalUpdates = 10;
    row.updatesPerTick = 1.0;
    row.timePerUpdate = timePerTick;
    row.timePerTick = timePerTick;
    report.classifiers.push_back(row);
    report.totalAgentTime = timePerTick;
    return report;
}

class CompareOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock count and the test's name keep the folders of tests running side by side
        // apart.
        folder = fs::temp_directory_path() /
                 ("orvanta-compare-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is read back below.
        std::ofstream(folder / "base.csv", std::ios::binary) << FormatProfileReportCsv(OneRow(0.001));
        std::ofstream(folder / "cur.csv", std::ios::binary) << FormatProfileReportCsv(OneRow(0.002));
        current = Orvanta::Test::ReadFileBytes(folder / "cur.csv");
    }
    void TearDown() override
    {
        // The overload with an error code doesn't throw, so a folder that can't be removed doesn't
        // fail the test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    int Compare(const fs::path& output)
    {
        // A test may call this several times; without the reset, messages of an earlier run would
        // still be there when the next one is checked.
        out.str("");
        err.str("");
        Cli::CompareOptions options;
        options.csvOutput = output.string();
        options.baseline = (folder / "base.csv").string();
        options.current = (folder / "cur.csv").string();
        return Cli::RunCompare(options, out, err);
    }

    fs::path folder;
    std::string current;
    std::ostringstream out;
    std::ostringstream err;
};

// Writing the comparison over one of the reports it compares would destroy
// that report: refused, whatever name reaches the file.
TEST_F(CompareOutputTest, AnOutputThatIsAnInputIsRefused)
{
    // A hard link is the same file under an unrelated name, so comparing paths, even normalised
    // ones, can't reveal it.
    fs::create_hard_link(folder / "cur.csv", folder / "hard.csv");
    std::vector<fs::path> outputs = {folder / "cur.csv", folder / "base.csv", folder / "." / "cur.csv",
                                     folder / "hard.csv"};
    std::error_code noLinks;
    // Creating a symbolic link can need extra rights, as on Windows. The case is then left out
    // instead of failing the test.
    fs::create_symlink(folder / "cur.csv", folder / "soft.csv", noLinks);
    if (!noLinks) {
        outputs.push_back(folder / "soft.csv");
    }
    for (const fs::path& output : outputs) {
        SCOPED_TRACE(output.string());
        EXPECT_EQ(Compare(output), Cli::kExitNoAnswer);
        EXPECT_NE(err.str().find("Couldn't write \"" + output.string() + "\": it is the input"), std::string::npos)
            << err.str();
        EXPECT_EQ(Orvanta::Test::ReadFileBytes(folder / "cur.csv"), current);
    }
}

// The comparison replaces an earlier file whole, and an unwritable place fails
// before anything is read.
TEST_F(CompareOutputTest, TheCsvReplacesAnEarlierFileOrSaysWhyNot)
{
    std::ofstream(folder / "changes.csv") << "earlier";
    ASSERT_EQ(Compare(folder / "changes.csv"), Cli::kExitOk) << err.str();
    // rfind with position 0 matches only at the very start, so this shows that the header has
    // taken the place of "earlier".
    EXPECT_EQ(Orvanta::Test::ReadFileBytes(folder / "changes.csv").rfind("Classifier,Name,Status", 0), 0u);

    EXPECT_EQ(Compare(folder / "missing" / "changes.csv"), Cli::kExitNoAnswer);
    // The whole of standard error is compared, so a second message would fail the test as well.
    EXPECT_EQ(err.str(), "orvanta-cli compare: Couldn't write \"" + (folder / "missing" / "changes.csv").string() +
                             "\": the folder doesn't exist.\n");
}

}  // namespace

}  // namespace Orvanta
