#include "report/ReportHistory.h"
#include "report/ReportHistoryStore.h"
#include "report/ReportWriter.h"
#include "tests/support/ReadFileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace Orvanta {

namespace {

namespace fs = std::filesystem;

ProfileReport Capture(int ticks, std::size_t rows = 1)
{
    ProfileReport report;
    report.profileTicks = ticks;
    report.averagePace = 1.0;
    for (std::size_t i = 0; i < rows; ++i) {
        ClassifierStats row;
        row.classifier = {2, static_cast<int>(i % 100), static_cast<int>(i)};
        row.name = "a classifier with a name of some length";
        row.totalUpdates = 10;
        row.updatesPerTick = 1.0;
        row.timePerUpdate = 0.001;
        row.timePerTick = 0.001;
        report.classifiers.push_back(row);
    }
    return report;
}

class HistorySaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("ORVANTA_SMALL_TMPFS");
        folder = fs::path(base != nullptr ? base : fs::temp_directory_path().string()) /
                 ("orvanta-history-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder;
};

// The files a save would replace are known before it writes, so that the user
// can be asked; the save then replaces them whole and leaves nothing beside.
TEST_F(HistorySaveTest, TheFilesToBeReplacedAreListedFirst)
{
    ReportHistory history;
    history.Add(Capture(11));
    history.Add(Capture(12));
    history.Add(Capture(13));
    EXPECT_TRUE(ExistingHistoryFiles(history, folder.string()).empty());

    const std::vector<std::string> names = HistoryFileNames(history);
    std::ofstream(folder / names[2]) << "an earlier run";
    fs::create_directories(folder / names[0]);
    EXPECT_EQ(ExistingHistoryFiles(history, folder.string()), (std::vector<std::string>{names[0], names[2]}));

    fs::remove(folder / names[0]);
    const HistorySaveResult saved = SaveHistoryFiles(history, folder.string());
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(saved.written, 3u);
    EXPECT_EQ(Orvanta::Test::ReadFileBytes(folder / names[2]), FormatProfileReportCsv(history.Report(2)));
    EXPECT_EQ(Names(), (std::set<std::string>(names.begin(), names.end())));
}

// A file that can't be replaced stops the save with its name and the reason,
// and stays as it was.
TEST_F(HistorySaveTest, AFailureNamesTheFileAndSaysWhy)
{
    ReportHistory history;
    history.Add(Capture(11));
    history.Add(Capture(12));
    const std::vector<std::string> names = HistoryFileNames(history);
    std::ofstream(folder / names[1]) << "kept";
    fs::permissions(folder / names[1], fs::perms::owner_read);

    const HistorySaveResult saved = SaveHistoryFiles(history, folder.string());
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.written, 1u);
    EXPECT_EQ(saved.message,
              "Couldn't write \"" + names[1] + "\" in \"" + folder.string() + "\".\n\nThe file is read-only.");
    EXPECT_EQ(Orvanta::Test::ReadFileBytes(folder / names[1]), "kept");
    fs::permissions(folder / names[1], fs::perms::owner_write, fs::perm_options::add);

    const HistorySaveResult missing = SaveHistoryFiles(history, (folder / "no such folder").string());
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("no such folder"), std::string::npos);
}

// On a real, small file system that fills up (the test command mounts one
// where it can): the run that doesn't fit leaves no empty or partial file,
// and the message says the disk is full.
TEST_F(HistorySaveTest, AFullDiskLeavesNoPartialFile)
{
    if (std::getenv("ORVANTA_SMALL_TMPFS") == nullptr) {
        GTEST_SKIP() << "needs a small file system in ORVANTA_SMALL_TMPFS";
    }
    ReportHistory history;
    history.Add(Capture(11, 10));
    history.Add(Capture(12, 4000));
    const std::vector<std::string> names = HistoryFileNames(history);
    const HistorySaveResult saved = SaveHistoryFiles(history, folder.string());
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.written, 1u);
    EXPECT_NE(saved.message.find("\"" + names[1] + "\""), std::string::npos) << saved.message;
    EXPECT_NE(saved.message.find("The disk is full."), std::string::npos) << saved.message;
    EXPECT_EQ(Names(), (std::set<std::string>{names[0]}));
}

}  // namespace

}  // namespace Orvanta

namespace Orvanta {

namespace {

// A saved history reads back in capture order, whatever the order of its
// files' names; the index's worlds and times go to the runs it names.
TEST_F(HistorySaveTest, ASavedFolderReadsBackByCaptureTimeWithTheIndexsWorlds)
{
    ReportHistory history;
    for (const int minutes : {5, 1, 3}) {
        ProfileReport run = Capture(100 + minutes);
        run.capturedAt = CaptureTime(std::chrono::milliseconds(1'700'000'000'000)) + std::chrono::minutes(minutes);
        history.Add(std::move(run));
    }
    ASSERT_TRUE(SaveHistoryFiles(history, folder.string()).ok);
    const std::vector<std::string> names = HistoryFileNames(history);
    // The index names the first run's file only, with a world and a time of
    // its own; a line that can't be read is skipped.
    const CaptureTime indexTime = CaptureTime(std::chrono::milliseconds(1'600'000'000'000));
    std::ofstream(folder / kHistoryIndexName, std::ios::binary)
        << names[0] << "\t" << indexTime.time_since_epoch().count() << "\tMeadowbank\r\n"
        << "not a line of the index\n";
    std::ofstream(folder / "capture-broken.csv") << "Profile ticks: x\n";
    std::ofstream(folder / "notes.csv") << "not a run";

    const HistoryFolderRead read = ReadHistoryFolder(folder.string());
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.indexDamaged);
    ASSERT_EQ(read.runs.size(), 3u);
    // The indexed run moves to its time (the earliest); the others by their own.
    EXPECT_EQ(read.runs[0].fileName, names[0]);
    EXPECT_EQ(read.runs[0].report.source, "Meadowbank");
    EXPECT_EQ(read.runs[0].report.capturedAt, indexTime);
    EXPECT_EQ(read.runs[1].report.profileTicks, 101);
    EXPECT_EQ(read.runs[1].report.source, read.runs[1].fileName);
    EXPECT_EQ(read.runs[2].report.profileTicks, 103);
    ASSERT_EQ(read.failures.size(), 2u);
    EXPECT_EQ(read.failures[0].rfind(kHistoryIndexName, 0), 0u) << read.failures[0];
    EXPECT_EQ(read.failures[1].rfind("capture-broken.csv: ", 0), 0u) << read.failures[1];

    EXPECT_FALSE(ReadHistoryFolder((folder / "missing").string()).ok);
}

// A note given to a run after its capture is saved with it; in a kept folder
// the index holds the latest note, which wins over the one in the run's file.
TEST_F(HistorySaveTest, RunNotesAreSavedAndTheIndexsNoteWins)
{
    ReportHistory history;
    ProfileReport run = Capture(100);
    run.capturedAt = CaptureTime(std::chrono::milliseconds(1'700'000'000'000));
    const std::uint64_t id = history.Add(std::move(run));
    const std::string note = "Changed before this run: killed 2 16 1 (40 agents)\n\"odd\", text, 100%";
    ASSERT_TRUE(history.SetNote(id, note));
    ASSERT_TRUE(SaveHistoryFiles(history, folder.string()).ok);
    const std::string name = HistoryFileNames(history)[0];
    HistoryFolderRead read = ReadHistoryFolder(folder.string());
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.runs.size(), 1u);
    EXPECT_EQ(read.runs[0].report.note, note);

    const std::string edited = "edited later\ttabbed";
    ASSERT_TRUE(WriteHistoryIndex(folder.string(), {HistoryIndexEntry{name, std::nullopt, "Meadowbank", edited}}).ok);
    read = ReadHistoryFolder(folder.string());
    ASSERT_EQ(read.runs.size(), 1u);
    EXPECT_EQ(read.runs[0].report.note, edited);
    EXPECT_EQ(read.runs[0].report.source, "Meadowbank");
}

// A new run's file name is free among those taken.
TEST(HistoryStore, NewFileNamesAvoidTakenOnes)
{
    ProfileReport untimed;
    EXPECT_EQ(NewHistoryFileName(untimed, {}), "capture-untimed.csv");
    EXPECT_EQ(NewHistoryFileName(untimed, {"capture-untimed.csv", "capture-untimed-2.csv"}), "capture-untimed-3.csv");
}

}  // namespace

}  // namespace Orvanta
