// orvanta-cli capture as a separate program against the stand-in engine.

#include "tests/capture/e2e/EngineFixture.h"

#include "report/ReportReader.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/types.h>
#endif

#ifndef ORVANTA_CLI_PATH
#error "ORVANTA_CLI_PATH must name the orvanta-cli program"
#endif

namespace Orvanta {

namespace {

using capture_e2e::Scripts;
using namespace std::chrono_literals;

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Standard error is a text stream: on Windows its lines end in CR LF.
std::string ReadText(const std::filesystem::path& path)
{
    std::string text = ReadAll(path);
    std::string lines;
    for (const char c : text) {
        if (c != '\r') {
            lines += c;
        }
    }
    return lines;
}

// A path as the command line gives it: UTF-8.
std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class CaptureCliEndToEndTest : public ::testing::Test {
protected:
    CaptureCliEndToEndTest()
    {
        const std::string base = Orvanta::Test::UniqueTemporaryName("capture-cli");
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        output = temp / (base + ".csv");
        outPath = temp / (base + ".out");
        errPath = temp / (base + ".err");
    }
    ~CaptureCliEndToEndTest() override
    {
        std::error_code ignored;
        for (const auto& path : {output, outPath, errPath}) {
            std::filesystem::remove(path, ignored);
        }
    }

    // before and after: words put before the command's name and after its
    // options.
    bool Start(const std::string& game, const std::string& ticks, const std::vector<std::string>& before = {},
               const std::vector<std::string>& after = {})
    {
        std::vector<std::string> words = before;
        for (const std::string& word :
             {std::string("capture"), std::string("--game"), game, std::string("--no-auto-detect"),
              std::string("--ticks"), ticks, std::string("--output"), Utf8(output)}) {
            words.push_back(word);
        }
        words.insert(words.end(), after.begin(), after.end());
        std::string error;
        // A process of its own for each run.
        cli.emplace();
        const bool started = cli->Start(ORVANTA_CLI_PATH, words, outPath.string(), errPath.string(), error);
        EXPECT_TRUE(started) << error;
        return started;
    }

    std::optional<int> Wait() { return cli->WaitForExit(60s); }

    std::optional<Orvanta::Test::ChildProcess> cli;
    std::filesystem::path output;
    std::filesystem::path outPath;
    std::filesystem::path errPath;
};

TEST_F(CaptureCliEndToEndTest, WritesTheReportAndExitsWith0)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--tick-rate", "1000"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    ASSERT_TRUE(Start(sim.GameName(), "5"));
    EXPECT_EQ(Wait(), 0) << ReadText(errPath);

    const ReportParseResult written = ReadProfileReportFile(output.string());
    ASSERT_TRUE(written.ok);
    EXPECT_GE(written.report.profileTicks, 5);
    ASSERT_FALSE(written.report.classifiers.empty());
    for (const ClassifierStats& row : written.report.classifiers) {
        // The built-in world's eggs and sparks are born and die while it
        // runs: their counts move on after the capture.
        if (row.classifier == Classifier{2, 10, 1} || row.classifier == Classifier{2, 16, 1}) {
            continue;
        }
        EXPECT_EQ(std::to_string(row.worldCount.value_or(-1)),
                  capture_e2e::Query(sim.GameName(), "outv totl " + row.classifier.ToString()))
            << row.classifier.ToString();
    }
    const std::string progress = ReadText(errPath);
    EXPECT_NE(progress.find("Resetting the profiler...\nProfiling... 0 of 5 ticks\n"), std::string::npos) << progress;
    EXPECT_NE(progress.find("Collecting results after "), std::string::npos);
    // The sparks born during the capture are named after the report's line.
    EXPECT_NE(progress.find("2 16 1 (Spark): "), std::string::npos) << progress;
}

// --repeat N: one report per run, the run's number before the extension.
TEST_F(CaptureCliEndToEndTest, RepeatWritesOneReportPerRun)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--tick-rate", "1000"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    std::string error;
    cli.emplace();
    ASSERT_TRUE(cli->Start(ORVANTA_CLI_PATH,
                           {"capture", "--game", sim.GameName(), "--no-auto-detect", "--ticks", "2", "--repeat", "2",
                            "--output", Utf8(output)},
                           outPath.string(), errPath.string(), error))
        << error;
    EXPECT_EQ(Wait(), 0) << ReadText(errPath);
    EXPECT_FALSE(std::filesystem::exists(output));
    for (const char* run : {"-1.csv", "-2.csv"}) {
        std::filesystem::path path = output;
        path.replace_filename(output.stem().string() + run);
        EXPECT_TRUE(ReadProfileReportFile(path.string()).ok) << path;
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    EXPECT_NE(ReadText(errPath).find("Run 2 of 2\n"), std::string::npos);
}

// A file name outside the 8-bit code page (a snowman) is written under that
// name: on Windows the program reads its command line as UTF-16.
TEST_F(CaptureCliEndToEndTest, AFileNameOfAnyLettersIsWrittenUnderThatName)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--tick-rate", "1000"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    output = output.parent_path() / std::filesystem::path(u8"\u2603-" + output.filename().u8string());
    ASSERT_TRUE(Start(sim.GameName(), "2"));
    EXPECT_EQ(Wait(), 0) << ReadText(errPath);
    EXPECT_TRUE(ParseProfileReport(ReadAll(output)).ok);
}

TEST_F(CaptureCliEndToEndTest, NoEngineExitsWith2AndTheErrorText)
{
    const std::string absent = Orvanta::Test::UniqueGameName();
    ASSERT_TRUE(Start(absent, "5"));
    EXPECT_EQ(Wait(), 2);
    EXPECT_NE(ReadText(errPath).find("Couldn't connect to the game.\n\nNo running Creatures engine found (tried: " +
                                     absent + ")\n\nMake sure the game is running"),
              std::string::npos)
        << ReadText(errPath);
    EXPECT_FALSE(std::filesystem::exists(output));
}

// --verbose, before the command's name or after it, writes the diagnostic log
// to standard error: here the game name tried. Without it the log stays off.
TEST_F(CaptureCliEndToEndTest, VerboseWritesTheNamesTriedToStandardError)
{
    const std::string absent = Orvanta::Test::UniqueGameName();
    const std::string tried = "shared memory: '" + absent + "': no mutex";
    struct Case {
        std::vector<std::string> before;
        std::vector<std::string> after;
        bool logged;
    };
    for (const Case& c :
         {Case{{"--verbose"}, {}, true}, Case{{}, {"--verbose"}, true}, Case{{}, {"-v"}, true}, Case{{}, {}, false}}) {
        ASSERT_TRUE(Start(absent, "5", c.before, c.after));
        EXPECT_EQ(Wait(), 2);
        const std::string err = ReadText(errPath);
        EXPECT_EQ(err.find(tried) != std::string::npos, c.logged) << err;
        EXPECT_EQ(err.find("connection info:") != std::string::npos, c.logged) << err;
        EXPECT_NE(err.find("Couldn't connect to the game."), std::string::npos) << err;
    }
}

#ifndef _WIN32
// One Ctrl-C, a terminate or a hang-up ends the program at once with 128 and
// the signal's number, even while it waits for a reply that isn't coming, and
// writes nothing.
TEST_F(CaptureCliEndToEndTest, OneSignalEndsTheCaptureAtOnce)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--hang"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        Orvanta::Test::ChildProcess run;
        std::string error;
        ASSERT_TRUE(run.Start(
            ORVANTA_CLI_PATH,
            {"capture", "--game", sim.GameName(), "--no-auto-detect", "--timeout", "600000", "--output", Utf8(output)},
            outPath.string(), errPath.string(), error))
            << error;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (Scripts(sim).empty()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the capture never sent its first script";
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_EQ(::kill(static_cast<pid_t>(run.Pid()), signal), 0);
        EXPECT_EQ(run.WaitForExit(30s), 128 + signal) << ReadText(errPath);
        EXPECT_FALSE(std::filesystem::exists(output)) << signal;
    }
}
#endif

// Rendering takes two fifths of the tick, the rest a fifth.
const char* const kRenderingWorld = R"(world-name Studio
engine-work 5000
render-work 20000
agents 2 1 1 1 pointer 0
agents 2 13 7 10 simple 500 name=Bee hive
)";

TEST_F(CaptureCliEndToEndTest, WithoutRenderingSaysWhatRenderingCostsAndWritesTheReportWithout)
{
    capture_e2e::WorldFile world(kRenderingWorld);
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--tick-rate", "1000", "--world", world.Path()});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    ASSERT_TRUE(Start(sim.GameName(), "20", {}, {"--without-rendering"}));
    EXPECT_EQ(Wait(), 0) << ReadText(errPath);
    const std::string err = ReadText(errPath);
    EXPECT_NE(err.find(": rendering takes about 67 % of the tick. Display rendering is back as it was.\n"),
              std::string::npos)
        << err;
    const ReportParseResult written = ReadProfileReportFile(output.string());
    ASSERT_TRUE(written.ok);
    // Without rendering a tick is a fifth of the budget: 0.2 at 20 ticks a second.
    EXPECT_NEAR(written.report.averagePace, 0.2 * 1000 / 20, 0.5);
    EXPECT_EQ(capture_e2e::Query(sim.GameName(), "outv wolf 15 0"), "1");
}

#ifndef _WIN32
// The first Ctrl-C stops the measurement, which puts rendering back first.
TEST_F(CaptureCliEndToEndTest, ACtrlCDuringTheMeasurementPutsRenderingBack)
{
    capture_e2e::WorldFile world(kRenderingWorld);
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--tick-rate", "1000", "--world", world.Path()});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    // Three seconds with rendering, then far longer without.
    ASSERT_TRUE(Start(sim.GameName(), "3000", {}, {"--without-rendering"}));
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (capture_e2e::Query(sim.GameName(), "outv wolf 15 0") != "0") {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "rendering was never switched off";
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(cli->Pid()), SIGINT), 0);
    EXPECT_EQ(Wait(), 130) << ReadText(errPath);
    EXPECT_EQ(capture_e2e::Query(sim.GameName(), "outv wolf 15 0"), "1");
    EXPECT_FALSE(std::filesystem::exists(output));
}
#endif

}  // namespace

}  // namespace Orvanta
