// orvanta-cli exec as a separate program against the stand-in engine: what
// it prints and its exit status.

#include "tests/support/ChildProcess.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef ORVANTA_CLI_PATH
#error "ORVANTA_CLI_PATH must name the orvanta-cli program"
#endif

namespace Orvanta {

namespace {

// What one run of the program left behind. The exit code is empty when the program couldn't be
// started, so comparing it with an optional that holds a number fails cleanly in that case.
struct CliRun {
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};

// Reads the bytes unchanged, which the --raw checks need. A file that isn't there gives an empty
// string.
std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program to its end with its two outputs sent to files of their own. Files can't fill up
// and stall the program as an unread pipe could, and the unique name keeps tests that run at the
// same time apart.
CliRun RunCli(const std::vector<std::string>& args)
{
    const auto base = std::filesystem::temp_directory_path() / Orvanta::Test::UniqueTemporaryName("cli-test");
    const std::string outPath = base.string() + ".out";
    const std::string errPath = base.string() + ".err";
    CliRun run;
    Orvanta::Test::ChildProcess child;
    std::string error;
    // The reason goes where the program's own error text would be, so the checks that print err
    // show why nothing ran.
    if (!child.Start(ORVANTA_CLI_PATH, args, outPath, errPath, error)) {
        run.err = error;
        return run;
    }
    // The files are read only after this wait, when the program has written all it will. The limit
    // of 30 seconds keeps a stuck program from holding up the tests.
    run.exitCode = child.WaitForExit(std::chrono::seconds(30));
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

// Standard error and output as text: on Windows its lines may end in CR LF.
std::string Lines(const std::string& text)
{
    // Drops every CR, not just one before an LF, so it suits text whose CRs don't matter. The
    // --raw checks compare the output without it.
    std::string lines;
    for (const char c : text) {
        if (c != '\r') {
            lines += c;
        }
    }
    return lines;
}

}  // namespace

TEST(CliExec, PrintsRepliesAndExitsByResult)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--tick-rate", "0", "--world-name", "Test World"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    const std::vector<std::string> game = {"exec", "--game", sim.GameName(), "--no-auto-detect"};
    // Copies the common arguments on each call, so one command line never carries over into the
    // next, and puts the script after the options.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = game;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };

    // The newline is added by the program to end the line; the --raw run below shows that the
    // reply has none.
    const CliRun ok = RunCli(with({"outs wnam"}));
    EXPECT_EQ(ok.exitCode, std::optional<int>(0)) << ok.err;
    EXPECT_EQ(ok.out, "Test World\n");

    const CliRun raw = RunCli(with({"--raw", "outv 12"}));
    EXPECT_EQ(raw.exitCode, std::optional<int>(0)) << raw.err;
    EXPECT_EQ(raw.out, "12");

    // An error from the engine is still a reply, so its text goes to standard output and just the
    // exit status of 1 tells it apart.
    const CliRun engineError = RunCli(with({"bogus"}));
    EXPECT_EQ(engineError.exitCode, std::optional<int>(1));
    EXPECT_NE(engineError.out.find("bogus"), std::string::npos) << engineError.out;

    // Without its "execute" line the script is a request type the engine
    // doesn't know: an empty reply, result code 0.
    const CliRun noLine = RunCli(with({"--no-execute-line", "-t", "2000", "outv 1"}));
    EXPECT_EQ(noLine.exitCode, std::optional<int>(0));
    EXPECT_EQ(noLine.out, "");

    // The engine's own record of the four requests, in order. It shows what was really sent: the
    // execute line heads the first three and is absent from the last.
    EXPECT_EQ(sim.Requests(),
              (std::vector<std::string>{"execute\nouts wnam", "execute\noutv 12", "execute\nbogus", "outv 1"}));
}

// A reply is text from the game: printed with its control characters escaped
// and its 8-bit letters as UTF-8, unless --raw asks for its bytes.
TEST(CliExec, RepliesReachTheTerminalEscapedUnlessRaw)
{
    // One 8-bit letter and two control characters, so a single reply shows both conversions. E9 is
    // é in Latin-1.
    const std::string name = "Caf\xE9\x1B]0;owned\x07";
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--tick-rate", "0", "--world-name", name});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    const CliRun shown = RunCli({"exec", "--game", sim.GameName(), "--no-auto-detect", "outs wnam"});
    EXPECT_EQ(shown.exitCode, std::optional<int>(0)) << shown.err;
    // The letter E9 becomes the two bytes C3 A9, while ESC and BEL are spelled out as visible
    // text, such as a backslash followed by x1B.
    EXPECT_EQ(shown.out, "Caf\xC3\xA9\\x1B]0;owned\\x07\n");
    const CliRun raw = RunCli({"exec", "--game", sim.GameName(), "--no-auto-detect", "--raw", "outs wnam"});
    // The same bytes as the engine was given, without a newline added.
    EXPECT_EQ(raw.out, name);
}

TEST(CliExec, AStrictEngineRefusesAScriptWithoutItsExecuteLine)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--strict-requests"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    const CliRun run = RunCli({"exec", "--game", sim.GameName(), "--no-auto-detect", "--no-execute-line", "outv 1"});
    // The same command line gets an empty reply and status 0 from the engine in the first test.
    // Here the engine answers with an error, and that has to show in the status.
    EXPECT_EQ(run.exitCode, std::optional<int>(1));
    EXPECT_EQ(Lines(run.out), "Unknown request type 'outv 1': only 'execute' requests are served\n");
}

TEST(CliExec, NoAnswerExitsTwoWithTheReason)
{
    // A fresh name that no engine serves. Without --no-auto-detect the program could look for
    // other engines, and the result would depend on what runs on the machine.
    const std::string absent = Orvanta::Test::UniqueGameName();
    const CliRun run = RunCli({"exec", "--game", absent, "--no-auto-detect", "outv 1"});
    EXPECT_EQ(run.exitCode, std::optional<int>(2));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err),
              "No running Creatures engine found (tried: " + absent +
                  ")\n\nMake sure the game is running, then check the --game, --transport and --timeout options.\n");

    // This engine can be found but never replies, so the program gets past the search and fails at
    // the wait. Both failures exit with 2, and the text is what tells them apart.
    Orvanta::Test::SimProcess hung(Orvanta::Test::UniqueGameName(), {"--hang"});
    ASSERT_TRUE(hung.IsReady()) << hung.Error();
    const CliRun timeout =
        RunCli({"exec", "--game", hung.GameName(), "--no-auto-detect", "--timeout", "100", "outv 1"});
    EXPECT_EQ(timeout.exitCode, std::optional<int>(2));
    EXPECT_NE(timeout.err.find("Timeout waiting for response"), std::string::npos) << timeout.err;
}

// A reply that comes after its request timed out: the program that gave up
// ends at its time-out and leaves the request marked unanswered, so the next
// program settles the late reply first and gets its own.
TEST(CliExec, ALateReplyIsNeverPrintedForTheNextScript)
{
    // The reply takes 1500 ms and the first program gives up after 1000, so the reply arrives
    // about half a second after that program stopped waiting.
    Orvanta::Test::SimProcess slow(Orvanta::Test::UniqueGameName(), {"--slow-ms", "1500"});
    ASSERT_TRUE(slow.IsReady()) << slow.Error();
    const std::vector<std::string> game = {"exec", "--game", slow.GameName(), "--no-auto-detect"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = game;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const CliRun first = RunCli(with({"-t", "1000", "outs \"first\""}));
    EXPECT_EQ(first.exitCode, std::optional<int>(2));
    EXPECT_NE(first.err.find("Timeout waiting for response"), std::string::npos) << first.err;
    // Runs with the default time-out, as it may have to wait for the first script's reply before
    // its own request is served.
    const CliRun second = RunCli(with({"outs \"second\""}));
    EXPECT_EQ(second.exitCode, std::optional<int>(0)) << second.err;
    EXPECT_EQ(Lines(second.out), "second\n");
    // Shows that the exchange is back in step: if replies ran one behind, this would print
    // "second".
    const CliRun third = RunCli(with({"outs \"third\""}));
    EXPECT_EQ(Lines(third.out), "third\n");
}

TEST(CliExec, UsageAndBadCommandLines)
{
    // Help that was asked for is a success and goes to standard output, unlike the errors below.
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, std::optional<int>(0));
    EXPECT_NE(help.out.find("exec"), std::string::npos);
    const CliRun execHelp = RunCli({"exec", "--help"});
    EXPECT_EQ(execHelp.exitCode, std::optional<int>(0));
    EXPECT_NE(execHelp.out.find("--no-auto-detect"), std::string::npos);

    // In turn: no command, an unknown one, no script, a time-out that isn't a number, an unknown
    // option and two scripts. No engine is started, since each must be refused from its command
    // line alone.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"frobnicate"},
                                               {"exec"},
                                               {"exec", "--timeout", "soon", "outv 1"},
                                               {"exec", "--bogus", "x"},
                                               {"exec", "a", "b"}}) {
        const CliRun bad = RunCli(args);
        // 64 is the usual status for wrong usage (EX_USAGE), distinct from 1 for an engine error
        // and 2 for no answer. The first row has no last argument to print, and back() on an empty
        // vector is undefined.
        EXPECT_EQ(bad.exitCode, std::optional<int>(64)) << (args.empty() ? "(none)" : args.back());
        EXPECT_FALSE(bad.err.empty());
    }
}

}  // namespace Orvanta
