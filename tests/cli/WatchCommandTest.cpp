/*
 * Runs the watch command against an engine inside the test process and checks its printed lines,
 * its capture files, its CSV and its exit status. Watch builds a new engine, connection and clock
 * for each run and returns what the command printed, so runs share nothing but the options and
 * folder a test passes in. The remaining tests cover the command's words and its durations without
 * an engine.
 */
#include "cli/WatchCommand.h"
#include "tests/capture/InProcessEngine.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Orvanta {

namespace {

using capture_test::EngineClock;
using capture_test::InProcessEngine;

// Each egg costs 1 ms: after about 45 s the ticks take longer than 50 ms.
constexpr std::string_view kSlowingWorld = R"(world-name Slowing
engine-work 5000
agents 2 1 1 1 pointer 2 name=Hand
agents 2 10 1 1 simple 1000 births=60 name=Egg, laid
agents 2 16 1 20 simple 10 births=60 lifetime=20 name=Spark
)";

// A file that can't be opened yields an empty string, so the checks on its content fail instead of
// the read itself.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The exit starts at -1, which none of the expected statuses 0, 1 and 2 can be mistaken for.
struct WatchRun {
    int exit = -1;
    std::string out;
    std::string err;
};

WatchRun Watch(std::string_view world, const Cli::WatchOptions& options)
{
    // The engine is declared first so that it is destroyed last, after the connection and the
    // clock made from it.
    InProcessEngine engine(world);
    GameConnection game(engine.MakeConnection());
    EngineClock clock(engine);
    std::ostringstream out;
    std::ostringstream err;
    // Never set, so a run isn't ended from outside; the callers set forSeconds to bound it.
    const std::atomic<bool> stop{false};
    WatchRun run;
    run.exit = Cli::RunWatch(options, game, stop, clock, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(WatchCommand, ASlowStretchIsCaughtIntoTheFolderAndEveryPollIsARowPerClassifier)
{
    const Orvanta::Test::TemporaryFolder folder("watch-cli");
    Cli::WatchOptions options;
    // The world turns slow after about 45 s, so 180 s leave room for the 20 s that the pace must
    // stay above 1.0 and for the capture after them.
    options.intervalSeconds = 5;
    options.forSeconds = 180;
    options.capturePaceAbove = 1.0;
    options.forAtLeastSeconds = 20;
    options.captureTicks = 100;
    options.outputDir = folder.Path().string();
    options.csv = (folder.Path() / "watch.csv").string();
    const WatchRun run = Watch(kSlowingWorld, options);
    EXPECT_EQ(run.exit, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");

    std::istringstream lines(run.out);
    std::string first;
    std::getline(lines, first);
    // The 22 agents are the pointer, one egg and 20 sparks.
    EXPECT_EQ(first, "00:00:00  tick 0  PACE 0.90  agents 22");
    // 3600 an hour is one egg a second. At 1 ms each on top of the engine's 5 ms, 45 more eggs
    // fill a tick of 50 ms.
    EXPECT_NE(run.out.find("growing: 2 10 1 Egg, laid +3600/h"), std::string::npos) << run.out;
    const std::size_t caught = run.out.find("Slow stretch caught (PACE ");
    ASSERT_NE(caught, std::string::npos) << run.out;
    // The search starts at the capture's line, so earlier output can't satisfy it.
    EXPECT_NE(run.out.find(" died, ", caught), std::string::npos) << "the sparks churned during the capture";

    std::size_t reports = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        // The CSV lies in the same folder; the prefix keeps it out of the count.
        if (name.rfind("slow-", 0) == 0) {
            ++reports;
            EXPECT_NE(ReadAll(entry.path()).find("Capture reason: PACE "), std::string::npos);
        }
    }
    // The world only gets slower, so the stretch never ends, and it must be captured once and not
    // again and again.
    EXPECT_EQ(reports, 1u);

    const std::string csv = ReadAll(folder.Path() / "watch.csv");
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "time,tick,pace,classifier,name,agents");
    // The leading newline ties the match to the start of a row. The time is a fixed one, so the
    // clock handed to the command and not the computer's must supply it. The name is quoted
    // because of its comma.
    EXPECT_NE(csv.find("\n2023-11-14T22:13:20Z,0,0.90,2 10 1,\"Egg, laid\",1\n"), std::string::npos)
        << csv.substr(0, 300);
}

TEST(WatchCommand, TheExitStatusSaysWhetherASlowStretchWasCaught)
{
    const Orvanta::Test::TemporaryFolder folder("watch-cli");
    // The same options serve all three runs and are changed in between: no capture asked for gives
    // 0, one asked for but not caught gives 1, and a missing folder gives 2.
    Cli::WatchOptions options;
    options.forSeconds = 30;
    options.outputDir = folder.Path().string();
    constexpr std::string_view calm = "world-name Calm\nengine-work 5000\nagents 2 10 1 3 simple 10\n";
    EXPECT_EQ(Watch(calm, options).exit, 0) << "none asked for";
    options.capturePaceAbove = 1.0;
    const WatchRun none = Watch(calm, options);
    EXPECT_EQ(none.exit, 1);
    EXPECT_NE(none.out.find("No slow stretch was caught."), std::string::npos);
    options.outputDir = (folder.Path() / "missing").string();
    const WatchRun badFolder = Watch(calm, options);
    EXPECT_EQ(badFolder.exit, 2);
    EXPECT_NE(badFolder.err.find("doesn't exist"), std::string::npos);
}

}  // namespace

}  // namespace Orvanta

namespace Orvanta {

// The command's words: durations with their units, and the words refused.
TEST(WatchCommand, ItsWordsAreReadOrRefused)
{
    // Every value differs from the defaults checked below, so an ignored word would show; "10m"
    // becomes 600 seconds.
    const Cli::CommandParse<Cli::WatchOptions> full =
        Cli::ParseWatchArguments({"--interval", "2", "--for", "10m", "--capture-when-pace-above", "1.3",
                                  "--for-at-least", "40", "--output-dir", "slow", "--csv", "polls.csv"});
    ASSERT_TRUE(full.options) << full.error;
    EXPECT_EQ(full.options->intervalSeconds, 2.0);
    EXPECT_EQ(full.options->forSeconds, std::optional<double>(600.0));
    EXPECT_EQ(full.options->capturePaceAbove, std::optional<double>(1.3));
    EXPECT_EQ(full.options->forAtLeastSeconds, 40.0);
    EXPECT_EQ(full.options->outputDir, "slow");
    EXPECT_EQ(full.options->csv, "polls.csv");

    const Cli::CommandParse<Cli::WatchOptions> plain = Cli::ParseWatchArguments({});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->intervalSeconds, 5.0);
    EXPECT_FALSE(plain.options->forSeconds);
    EXPECT_FALSE(plain.options->capturePaceAbove);

    // Besides values out of range, this covers an unknown unit (5d), an exponent (1e3), an empty
    // file name, a port given along with shared memory, and a word that belongs to no option.
    const std::vector<std::vector<std::string>> refused = {
        {"--interval", "0.5"},
        {"--interval", "-1"},
        {"--for", "0"},
        {"--for", "5d"},
        {"--for", "1e3"},
        {"--capture-when-pace-above", "0"},
        {"--for-at-least", "-2"},
        {"--csv", ""},
        {"--transport", "shm", "--port", "20001"},
        {"surplus"},
    };
    for (const std::vector<std::string>& words : refused) {
        const Cli::CommandParse<Cli::WatchOptions> parsed = Cli::ParseWatchArguments(words);
        EXPECT_FALSE(parsed.options) << words[0];
        EXPECT_FALSE(parsed.error.empty()) << words[0];
    }
}

TEST(WatchCommand, DurationsTakeSecondsMinutesAndHours)
{
    // A bare number counts as seconds, and an empty optional marks a refusal. A leading space, a
    // plus sign and 0x10 are listed because strtod and its relatives would accept them. 99999999h
    // is well formed but comes to about 3.6e11 seconds, which is too long.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"90", 90.0}, {"1.5", 1.5}, {"90s", 90.0}, {"10m", 600.0}, {"2h", 7200.0}, {"", {}},          {"m", {}},
        {"1..2", {}}, {"0s", {}},   {" 5", {}},    {"+5", {}},     {"0x10", {}},   {"99999999h", {}},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(Cli::ParseDurationSeconds(text), seconds) << text;
    }
}

}  // namespace Orvanta
