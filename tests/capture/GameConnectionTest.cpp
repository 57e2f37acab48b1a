/*
 * Drives GameConnection against a fake engine and checks both the results it returns and the
 * scripts it sends. A test gives the fake a function from script to answer; the fake records each
 * script before calling that function, so a refusal can be shown to send nothing and a capture to
 * send a known number of scripts. Many of these functions hold local variables by reference, so a
 * test changes the next answer by assigning to them. A capture sends the report script first and
 * the counting scripts after it, and the last test shows that a kill does not fall between them.
 */
#include "capture/AgentCountScript.h"
#include "capture/GameConnection.h"

#include "FakeConnection.h"
#include "ProfileText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Orvanta {

namespace {

using capture_test::FakeAnswer;
using capture_test::FakeConnection;
using capture_test::NumberedClassifiers;
using capture_test::ProfileText;

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Answers an agent-count batch with each plain row's species as its count.
FakeAnswer CountBySpecies(const std::string& script)
{
    // Splits on white space and takes the three words after each totl as a classifier. Rows 2 15 1
    // and 2 15 2 give the reply "1 2 done", the form expected of a counting script: one number for
    // each row, in order, then done.
    std::istringstream words(script);
    std::string word;
    std::string reply;
    while (words >> word) {
        if (word == "totl") {
            std::string family;
            std::string genus;
            std::string species;
            words >> family >> genus >> species;
            reply += species + " ";
        }
    }
    return FakeAnswer::Reply(reply + "done");
}

// A game connection over a fake engine; `fake` stays valid while `game` lives.
struct Fixture {
    explicit Fixture(FakeConnection::Engine engine)
    {
        auto connection = std::make_unique<FakeConnection>(std::move(engine));
        // Taken before the move, which leaves connection null. This pointer does not own the fake.
        fake = connection.get();
        game = std::make_unique<GameConnection>(std::move(connection));
    }
    FakeConnection* fake = nullptr;
    std::unique_ptr<GameConnection> game;
};

TEST(GameConnectionTest, ConstructionSetsTheCommandSettingsAndKeepsTheRest)
{
    auto connection = std::make_unique<FakeConnection>([](const std::string&) { return FakeAnswer{}; });
    // These values differ from the ones the constructor must put in, so the checks cannot pass by
    // accident. The time-out of 100 becomes 5000, keepAlive goes off and the execute prefix goes
    // on, while the server name survives.
    connection->settings.serverName = "Creatures 3";
    connection->settings.timeoutMs = 100;
    connection->settings.keepAlive = true;
    connection->settings.sendExecutePrefix = false;
    GameConnection game(std::move(connection));
    const RoveraviDirezudada::ConnectionSettings settings = game.GetSettings();
    EXPECT_EQ(settings.serverName, "Creatures 3");
    EXPECT_EQ(settings.timeoutMs, 5000);
    EXPECT_FALSE(settings.keepAlive);
    EXPECT_TRUE(settings.sendExecutePrefix);
}

TEST(GameConnectionTest, ConnectReportsTheConnectionsErrorOnlyOnFailure)
{
    Fixture f([](const std::string&) { return FakeAnswer{}; });
    std::string error = "untouched";
    EXPECT_TRUE(f.game->Connect(error));
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(f.game->IsConnected());

    // Reset by hand, because the fake's failing Connect returns before it touches this flag, which
    // is still true from the first Connect.
    f.fake->connected = false;
    f.fake->connectError = "No running Creatures engine found (tried: Docking Station)";
    EXPECT_FALSE(f.game->Connect(error));
    EXPECT_EQ(error, "No running Creatures engine found (tried: Docking Station)");
    EXPECT_FALSE(f.game->IsConnected());
}

TEST(GameConnectionTest, AFailedExecuteIsAConnectionFailureWithTheLastError)
{
    Fixture f([](const std::string&) { return FakeAnswer::Fail("Timeout waiting for response"); });
    std::int32_t ticks = 0;
    CommandResult result = f.game->ReadTickCount(ticks);
    EXPECT_EQ(result.status, CommandStatus::ConnectionFailed);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.message, "Timeout waiting for response");

    // A failure without a last error gets a general message in place of an empty one.
    f.fake->engine = [](const std::string&) { return FakeAnswer::Fail(""); };
    result = f.game->ResetProfiler();
    EXPECT_EQ(result.status, CommandStatus::ConnectionFailed);
    EXPECT_EQ(result.message, "Couldn't communicate with the game.");
}

TEST(GameConnectionTest, ProfilerCommandsExpectAnEmptyReply)
{
    std::string answer;
    std::int32_t code = 0;
    Fixture f([&](const std::string&) { return FakeAnswer::Reply(answer, code); });

    answer = " \n";
    EXPECT_TRUE(f.game->ResetProfiler().IsOk());
    EXPECT_TRUE(f.game->StopProfiler().IsOk());
    EXPECT_EQ(f.fake->scripts, (std::vector<std::string>{"dbg: cpro", "dbg: spro"}));

    // The text marks the missing profiler; the result code here is still 0.
    answer = "Agent profiler not compiled in";
    CommandResult result = f.game->ResetProfiler();
    EXPECT_EQ(result.status, CommandStatus::ProfilerMissing);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.message, "Agent profiler not compiled in");

    // The result code is judged before the reply is used as a number. 5000 would be a valid tick
    // count, yet with code 1 it comes back as the error message.
    answer = "5000";
    code = 1;
    std::int32_t ticks = 0;
    result = f.game->ReadTickCount(ticks);
    EXPECT_EQ(result.status, CommandStatus::ScriptError);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.message, "5000");
    EXPECT_EQ(f.fake->scripts.back(), "outv wtik");
}

TEST(GameConnectionTest, WorldNameIsTrimmedAndKeptOnFailure)
{
    FakeAnswer answer = FakeAnswer::Reply("  My World \n");
    Fixture f([&](const std::string&) { return answer; });
    std::string name = "old";
    EXPECT_TRUE(f.game->ReadWorldName(name).IsOk());
    EXPECT_EQ(name, "My World");
    EXPECT_EQ(f.fake->scripts.back(), "outs wnam");

    answer = FakeAnswer::Reply("no world", 1);
    EXPECT_EQ(f.game->ReadWorldName(name).status, CommandStatus::ScriptError);
    EXPECT_EQ(name, "My World");
}

TEST(GameConnectionTest, CaptureProfileCountsSeventyRowsInOneScript)
{
    const std::string profile = ProfileText(NumberedClassifiers(70));
    Fixture f([&](const std::string& script) {
        return script == "dbg: prof" ? FakeAnswer::Reply(profile) : CountBySpecies(script);
    });
    ProfileReport report;
    ASSERT_TRUE(f.game->CaptureProfile(report).IsOk());

    ASSERT_EQ(f.fake->scripts.size(), 2u);
    EXPECT_EQ(f.fake->scripts[0], "dbg: prof");
    EXPECT_EQ(f.fake->scripts[1], BuildAgentCountScript(report.classifiers));

    ASSERT_EQ(report.classifiers.size(), 70u);
    // The fake counts each row by its species, so i + 1 in row i shows that the counts went back
    // to their rows in order: row 0 gets 1 and row 69 gets 70.
    for (std::size_t i = 0; i < report.classifiers.size(); ++i) {
        EXPECT_EQ(report.classifiers[i].worldCount, static_cast<std::int32_t>(i + 1));
    }
    EXPECT_EQ(report.profileTicks, 1200);
    EXPECT_DOUBLE_EQ(report.totalAgentTime, 0.25);
    EXPECT_EQ(report.source, "");
    EXPECT_FALSE(report.capturedAt.has_value());
}

// A batch reply that breaks the rules, for the batch and for each half,
// leaves every count as the report text gave it.
TEST(GameConnectionTest, BrokenBatchRepliesStoreNoCountAndStillSucceed)
{
    // Two rows whose report text carries counts of its own.
    const std::string profile = ProfileText({{2, 15, 1000}, {3, 0, 0}}) + "In world: 9, 8\n";
    // Two rows need exactly two counts from 0 up, then done as the last word, with result code 0.
    // The answers break this in turn: no counts, another last word, text after done, a negative
    // count, a non-zero code, no answer at all. Halving does not help, since a batch of one row
    // gets the same answer and that is wrong for it too.
    for (const FakeAnswer& batchAnswer :
         {FakeAnswer::Reply("done"), FakeAnswer::Reply("4 0 ok"), FakeAnswer::Reply("4 0 done extra"),
          FakeAnswer::Reply("4 -1 done"), FakeAnswer::Reply("4 0 done", 1),
          FakeAnswer::Fail("Engine process has exited")}) {
        Fixture f([&](const std::string& script) {
            return script == "dbg: prof" ? FakeAnswer::Reply(profile) : batchAnswer;
        });
        ProfileReport report;
        const CommandResult result = f.game->CaptureProfile(report);
        EXPECT_TRUE(result.IsOk()) << batchAnswer.reply;
        ASSERT_EQ(report.classifiers.size(), 2u);
        // 9 and 8 come from the "In world" line of the report text; a failed count does not undo
        // the report.
        EXPECT_EQ(report.classifiers[0].worldCount, 9) << batchAnswer.reply;
        EXPECT_EQ(report.classifiers[1].worldCount, 8) << batchAnswer.reply;
    }

    Fixture good([&](const std::string& script) {
        return script == "dbg: prof" ? FakeAnswer::Reply(profile) : FakeAnswer::Reply("4 0 done");
    });
    ProfileReport report;
    ASSERT_TRUE(good.game->CaptureProfile(report).IsOk());
    EXPECT_EQ(report.classifiers[0].worldCount, 4);
    EXPECT_EQ(report.classifiers[1].worldCount, 0);
}

// A batch the engine cuts is counted again in halves; after a time-out
// nothing more is sent, since each half would wait for the owed reply.
TEST(GameConnectionTest, ACutBatchIsCountedInHalvesAndATimeOutEndsTheCountingAtOnce)
{
    const std::string profile = ProfileText(NumberedClassifiers(70));
    Fixture cut([&](const std::string& script) {
        if (script == "dbg: prof") {
            return FakeAnswer::Reply(profile);
        }
        // The length of the script stands in for an engine that cuts its replies: over 500
        // characters the reply lacks its closing done, otherwise the rows are counted properly.
        return script.size() > 500 ? FakeAnswer::Reply("1 2 3") : CountBySpecies(script);
    });
    ProfileReport report;
    EXPECT_TRUE(cut.game->CaptureProfile(report).IsOk());
    // After a cut the batch size is halved, rounding down, and the smaller size is kept for the
    // rows that follow: 70, then 35, then 17. Four batches of 17 cover 68 rows and the last takes
    // 2. With the report script that makes 1 + 2 + 5 = 8.
    EXPECT_EQ(cut.fake->scripts.size(), 1u + 2u + 5u);  // 70 and 35 cut, then 17, 17, 17, 17, 2
    ASSERT_EQ(report.classifiers.size(), 70u);
    for (std::size_t i = 0; i < report.classifiers.size(); ++i) {
        EXPECT_EQ(report.classifiers[i].worldCount, static_cast<std::int32_t>(i + 1)) << i;
    }

    Fixture late([&](const std::string& script) {
        return script == "dbg: prof" ? FakeAnswer::Reply(profile) : FakeAnswer::Fail("timed out");
    });
    // Marks a reply as still owed, as after a time-out. The fake's Execute does not look at this
    // flag, so the report itself is still answered.
    late.fake->owesReply = true;
    EXPECT_TRUE(late.game->CaptureProfile(report).IsOk());
    EXPECT_EQ(late.fake->scripts.size(), 2u);
    // The same report object held the counts 1 to 70 from the capture above, so this also shows
    // that old counts are not carried over.
    for (const ClassifierStats& row : report.classifiers) {
        EXPECT_FALSE(row.worldCount.has_value());
    }
}

TEST(GameConnectionTest, CaptureProfileFailures)
{
    struct Case {
        FakeAnswer answer;
        CommandStatus status;
        std::string message;
    };
    const std::string headersOnly =
        "Profile ticks: 10 Average PACE: 1 \n\nClassifier, Updates, Agent Count, "
        "Time / Each Agent, Time / All Agents\n\nTotal average time spent on agent updates: 0 \n";
    // The missing profiler is recognised here with result code 1, and in an earlier test with code
    // 0 and a shorter text, so neither the code nor the full wording decides. A report with
    // headers but no rows gets a message of its own, apart from the parser's errors.
    for (const Case& c : {
             Case{FakeAnswer::Fail("Failed to acquire mutex"), CommandStatus::ConnectionFailed,
                  "Failed to acquire mutex"},
             Case{FakeAnswer::Reply("Agent profiler not compiled in this engine", 1), CommandStatus::ProfilerMissing,
                  "Agent profiler not compiled in this engine"},
             Case{FakeAnswer::Reply(headersOnly), CommandStatus::BadReply, "The profiler returned no classifier data."},
             Case{FakeAnswer::Reply(""), CommandStatus::BadReply, "The report is empty."},
             Case{FakeAnswer::Reply("hello\n"), CommandStatus::BadReply,
                  "line 1: Expected a header like 'Profile ticks: 1200 Average PACE: 1.0'."},
         }) {
        Fixture f([&](const std::string&) { return c.answer; });
        ProfileReport report;
        // A mark to show that a failed capture leaves this field of the caller's report as it was.
        report.source = "kept";
        const CommandResult result = f.game->CaptureProfile(report);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(report.source, "kept");
        EXPECT_EQ(f.fake->scripts.size(), 1u) << "no count script after a failed report";
    }
}

TEST(GameConnectionTest, KillRefusalsSendNothing)
{
    Fixture f([](const std::string&) { return FakeAnswer::Reply("done"); });
    const std::string notEligible =
        "Kill actions are disabled for creatures, the mouse pointer, and wildcard classifiers.";
    // A zero or negative part is refused, as in {2, 0, 5} and {2, 3, -1}. {2, 1, 1} has neither
    // and is refused as a single classifier: {2, 1, 2} is accepted in the next test.
    for (const Classifier c : {Classifier{4, 1, 1}, Classifier{2, 1, 1}, Classifier{2, 0, 5}, Classifier{0, 0, 0},
                               Classifier{-2, 1, 2}, Classifier{2, 3, -1}}) {
        const CommandResult all = f.game->KillAll(c);
        EXPECT_EQ(all.status, CommandStatus::Refused);
        EXPECT_EQ(all.code, 0);
        EXPECT_EQ(all.message, notEligible);
        std::int32_t deleted = 0;
        const CommandResult some = f.game->KillPercentage(c, 50, deleted);
        EXPECT_EQ(some.status, CommandStatus::Refused);
        EXPECT_EQ(some.message, notEligible);
    }
    // The values just outside 1 to 100, and the largest 32-bit unsigned number, which is what -1
    // becomes when converted.
    for (const std::uint32_t percentage : {0u, 101u, 4294967295u}) {
        std::int32_t deleted = 0;
        // The percentage is checked first, even for a classifier that is not eligible.
        for (const Classifier c : {Classifier{2, 15, 1000}, Classifier{4, 1, 1}}) {
            const CommandResult result = f.game->KillPercentage(c, percentage, deleted);
            EXPECT_EQ(result.status, CommandStatus::Refused);
            EXPECT_EQ(result.message, "Enter a percentage from 1 to 100.");
        }
    }
    // The refusals come before the connection is used, so not even a Connect is made.
    EXPECT_TRUE(f.fake->scripts.empty());
    EXPECT_EQ(f.fake->connectCalls, 0);
}

TEST(GameConnectionTest, KillCommandsCheckTheirReplies)
{
    FakeAnswer answer = FakeAnswer::Reply("done\n");
    Fixture f([&](const std::string&) { return answer; });
    EXPECT_TRUE(f.game->KillAll({2, 1, 2}).IsOk());
    EXPECT_EQ(f.fake->scripts.back(),
              "inst enum 2 1 2 doif type targ ne 4 and type targ ne 7 kill targ endi next outs \"done\"");

    // The closing word must match in case, although the line end after done was accepted above. A
    // result code of 0 does not make up for a wrong word.
    answer = FakeAnswer::Reply("Done");
    EXPECT_EQ(f.game->KillAll({2, 1, 2}).status, CommandStatus::ScriptError);

    answer = FakeAnswer::Reply("Invalid agent", 1);
    CommandResult result = f.game->KillAll({2, 1, 2});
    EXPECT_EQ(result.status, CommandStatus::ScriptError);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.message, "Invalid agent");

    std::int32_t deleted = 0;
    answer = FakeAnswer::Reply("3 killed");
    EXPECT_TRUE(f.game->KillPercentage({2, 15, 1000}, 50, deleted).IsOk());
    EXPECT_EQ(deleted, 3);
    // The multiplication comes before the division by 100, because integer division first would
    // lose small numbers: with 7 in va02, 7 * 50 = 350 and 350 / 100 = 3, whereas 7 / 100 is 0.
    // The spaces around the searched text keep 50 from matching part of a longer number.
    EXPECT_NE(f.fake->scripts.back().find(" mulv va02 50 divv va02 100 "), std::string::npos);

    // Text after "killed" spoils the reply even though it begins with a number. This command
    // reports BadReply, where the uncounted KillAll above reports ScriptError.
    answer = FakeAnswer::Reply("3 killed extra");
    result = f.game->KillPercentage({2, 15, 1000}, 50, deleted);
    EXPECT_EQ(result.status, CommandStatus::BadReply);
    EXPECT_EQ(result.message, "3 killed extra");

    answer = FakeAnswer::Fail("Engine process has exited");
    result = f.game->KillPercentage({2, 15, 1000}, 100, deleted);
    EXPECT_EQ(result.status, CommandStatus::ConnectionFailed);
    EXPECT_EQ(result.message, "Engine process has exited");
}

// The pinned commands reach the origin's game by its name alone, only while
// the engine there is the origin's process, and leave the settings as they were.
TEST(GameConnectionTest, PinnedScriptsAndTheCountedKillGoToTheOriginOnly)
{
    FakeAnswer answer = FakeAnswer::Reply("7 killed");
    Fixture f([&](const std::string&) { return answer; });
    RoveraviDirezudada::ConnectionSettings settings = f.game->GetSettings();
    settings.serverName = "Meadow";
    settings.autoDetectGame = true;
    f.game->SetSettings(settings);
    // The process id equals the 4242 that the fake reports, so the origin is accepted. The
    // settings name another game with detection on, so reaching the origin takes a temporary
    // change of both.
    const EngineOrigin origin{"Orchard", 4242, 0};

    std::vector<std::string> seen;
    const CommandResult ran = f.game->RunScripts(origin, [&](const ScriptRunner& run) {
        // Recorded inside the body, while the pinned settings are in force; the checks after the
        // call find Meadow and detection back in place.
        seen.push_back(f.fake->settings.serverName + (f.fake->settings.autoDetectGame ? " auto" : " pinned"));
        std::string reply;
        return run("outs \"x\"", reply);
    });
    EXPECT_TRUE(ran.IsOk()) << ran.message;
    EXPECT_EQ(seen, (std::vector<std::string>{"Orchard pinned"}));
    EXPECT_EQ(f.fake->scripts.back(), "outs \"x\"");
    EXPECT_EQ(f.game->GetSettings().serverName, "Meadow");
    EXPECT_TRUE(f.game->GetSettings().autoDetectGame);

    std::int32_t deleted = 0;
    ASSERT_TRUE(f.game->KillAll({2, 15, 1000}, deleted, origin).IsOk());
    EXPECT_EQ(deleted, 7);
    EXPECT_EQ(f.fake->scripts.back(), "inst setv va03 0 enum 2 15 1000 doif type targ ne 4 and type targ ne 7 "
                                      "addv va03 1 kill targ endi next outv va03 outs \" killed\"");
    // This reply satisfies the KillAll without an origin, but the counted form needs a number.
    answer = FakeAnswer::Reply("done");
    EXPECT_EQ(f.game->KillAll({2, 15, 1000}, deleted, origin).status, CommandStatus::BadReply);

    // Another process under the name: refused before body runs.
    f.fake->engineProcessId = 99;
    const std::size_t sent = f.fake->scripts.size();
    bool bodyRan = false;
    const CommandResult refused = f.game->RunScripts(origin, [&](const ScriptRunner&) {
        bodyRan = true;
        return CommandResult{};
    });
    EXPECT_EQ(refused.status, CommandStatus::ConnectionFailed);
    EXPECT_EQ(refused.message, "Orchard: the game this report came from is no longer running.");
    EXPECT_FALSE(bodyRan);
    EXPECT_EQ(f.fake->scripts.size(), sent + 1) << "only the harmless probe";
    EXPECT_EQ(f.game->GetSettings().serverName, "Meadow");
}

// A kill started while a capture is collecting waits until the whole
// CaptureProfile (the report and every count batch: the fake cuts the
// replies of long scripts, so the rows go in several) has finished.
TEST(GameConnectionTest, AKillWaitsForTheCommandInProgress)
{
    const std::string profile = ProfileText(NumberedClassifiers(40));
    // Two flags put the threads in order. The first goes up when the worker is inside the report
    // script, and the second lets that script finish once the main thread is about to call
    // KillAll.
    std::atomic<bool> profileRequested{false};
    std::atomic<bool> killStarted{false};
    Fixture f([&](const std::string& script) {
        if (script == "dbg: prof") {
            profileRequested = true;
            while (!killStarted) {
                std::this_thread::yield();
            }
            // Give the kill every chance to cut in if the lock were not held.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return FakeAnswer::Reply(profile);
        }
        if (StartsWith(script, "inst enum")) {
            return FakeAnswer::Reply("done");
        }
        return script.size() > 500 ? FakeAnswer::Reply("1 2") : CountBySpecies(script);
    });

    std::thread worker([&] {
        ProfileReport report;
        EXPECT_TRUE(f.game->CaptureProfile(report).IsOk());
    });
    while (!profileRequested) {
        std::this_thread::yield();
    }
    // Must be set before the call: KillAll waits for the capture, and the capture waits for this
    // flag, so setting it afterwards would leave both threads waiting for each other.
    killStarted = true;
    EXPECT_TRUE(f.game->KillAll({2, 10, 1}).IsOk());
    // The fake's list of scripts has no lock of its own, so it is read after the worker has ended.
    worker.join();

    // More than three scripts means at least two counting scripts between the report and the last
    // one, so there was a gap between batches where a kill could have slipped in.
    ASSERT_GT(f.fake->scripts.size(), 3u);
    EXPECT_EQ(f.fake->scripts[0], "dbg: prof");
    for (std::size_t i = 1; i + 1 < f.fake->scripts.size(); ++i) {
        EXPECT_TRUE(StartsWith(f.fake->scripts[i], "inst outv totl")) << i;
    }
    EXPECT_TRUE(StartsWith(f.fake->scripts.back(), "inst enum 2 10 1 "));
}

}  // namespace

}  // namespace Orvanta
