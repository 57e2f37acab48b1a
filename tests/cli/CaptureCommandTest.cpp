/*
 * Checks the capture command in two layers: how its arguments are parsed, and what a whole run
 * writes, prints and returns. The runs use a real GameConnection over a fake transport whose
 * replies come from the fixture, with a fake clock in place of real waiting. A test first sets the
 * fixture's state (the world's name, the profiler's reply, the output path, a hook on the clock's
 * sleep), then calls Run, and then looks at the exit code, the two text streams, the scripts the
 * engine was sent and the files in a temporary folder.
 */
#include "cli/CaptureCommand.h"

#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "tests/capture/CaptureFakes.h"
#include "tests/capture/FakeConnection.h"
#include "tests/capture/ProfileText.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Orvanta {

namespace {

using capture_test::FakeAnswer;
using capture_test::FakeClock;
using capture_test::FakeConnection;

// Binary mode keeps line ends as they are on disk, which the check for '\r' relies on. A file that
// can't be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// For arguments that should parse. A refusal is recorded as a test failure with the parser's
// message, and the test goes on with default options instead of reading an empty optional.
Orvanta::Cli::CaptureOptions Options(const std::vector<std::string>& args)
{
    const Orvanta::Cli::CaptureParse parsed = Orvanta::Cli::ParseCaptureArguments(args);
    EXPECT_TRUE(parsed.options.has_value()) << parsed.error;
    return parsed.options.value_or(Orvanta::Cli::CaptureOptions{});
}

// The connection options every engine command shares (AddConnectionOptions).
TEST(CaptureCommandTest, TheTransportHostAndPort)
{
    using RoveraviDirezudada::ConnectionKind;
    const Orvanta::Cli::CaptureOptions plain = Options({"-o", "x.csv"});
    EXPECT_EQ(plain.transport, ConnectionKind::SharedMemory) << "shared memory unless asked";
    EXPECT_FALSE(plain.host || plain.port);

    // Covers both spellings, "--transport auto" and "--transport=socket", with the later one
    // winning. The port's leading zero must not make it octal: 020002 would then be 8194.
    const Orvanta::Cli::CaptureOptions socket =
        Options({"-o", "x.csv", "--transport", "auto", "--transport=socket", "--host", "::1", "--port", "020002"});
    EXPECT_EQ(socket.transport, ConnectionKind::Socket);
    EXPECT_EQ(socket.host, std::optional<std::string>("::1"));
    EXPECT_EQ(socket.port, std::optional<std::int32_t>(20002));
    // Parsing alone doesn't touch the connection, so the step that copies the options into its
    // settings is checked as well.
    RoveraviDirezudada::ConnectionSettings settings;
    Orvanta::Cli::ApplyConnectionOptions(socket, settings);
    EXPECT_EQ(settings.port, 20002);
    // Port 1 is the lowest allowed, and auto accepts a port just as socket does.
    EXPECT_EQ(Options({"-o", "x.csv", "--transport", "auto", "--port", "1"}).transport, ConnectionKind::Automatic);

    // Each row breaks one rule and names the exact message. The ports 0 and 65536 lie just outside
    // the range, and their rows ask for the socket so that the rule about shared memory can't be
    // what refuses them.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"-o", "x.csv", "--transport", "tcp"}, "--transport: tcp not in {shm,socket,auto}"},
        {{"-o", "x.csv", "--port", "0", "--transport", "socket"}, "--port: needs a number from 1 to 65535"},
        {{"-o", "x.csv", "--port", "65536", "--transport", "socket"}, "--port: needs a number from 1 to 65535"},
        {{"-o", "x.csv", "--host", "", "--transport", "socket"}, "--host: needs a text that is not empty"},
        // Shared memory has no host or port: given one, the user meant the socket.
        {{"-o", "x.csv", "--host", "127.0.0.1"}, "--host and --port are for --transport socket or auto"},
        {{"-o", "x.csv", "--transport", "shm", "--port", "20001"},
         "--host and --port are for --transport socket or auto"},
    };
    for (const auto& c : bad) {
        const Orvanta::Cli::CaptureParse parsed = Orvanta::Cli::ParseCaptureArguments(c.args);
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CaptureCommandTest, ParsesItsOptions)
{
    // The last of a repeated option or of a pair of switches wins.
    const Orvanta::Cli::CaptureOptions options =
        Options({"--ticks", "0", "--output", "out.csv", "-g", "Creatures 3", "--auto-detect", "--no-auto-detect", "-t",
                 "9", "-t", "250", "--no-execute-line"});
    // Zero is a valid number of ticks, not a sign that the option was left out: without the option
    // the default is 1200, as checked below.
    EXPECT_EQ(options.ticks, 0);
    EXPECT_EQ(options.output, "out.csv");
    EXPECT_EQ(options.game, "Creatures 3");
    EXPECT_FALSE(options.autoDetect);
    EXPECT_EQ(options.timeoutMs, 250);
    EXPECT_FALSE(options.executeLine);
    EXPECT_EQ(Options({"-o", "x.csv"}).ticks, 1200);
    EXPECT_EQ(Options({"-n", "010", "-o", "x.csv"}).ticks, 10);  // decimal, not octal
    // Help is accepted without an output, which a capture otherwise has to name.
    EXPECT_TRUE(Options({"--help"}).help);
    EXPECT_TRUE(Options({"-o", "x.csv", "--without-rendering"}).withoutRendering);

    // Refused in turn: no arguments, no output, a negative count, trailing letters, hexadecimal, a
    // number too large for 32 bits, an option without its value, an empty output, --repeat without
    // a number, --repeat together with --without-rendering, and a stray argument.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{},
                                               {"--ticks", "100"},
                                               {"--ticks", "-1", "-o", "x.csv"},
                                               {"--ticks", "12x", "-o", "x.csv"},
                                               {"--ticks", "0x10", "-o", "x.csv"},
                                               {"--ticks", "99999999999", "-o", "x.csv"},
                                               {"-o"},
                                               {"-o", ""},
                                               {"-o", "x.csv", "--repeat"},
                                               {"-o", "x.csv", "--without-rendering", "--repeat", "2"},
                                               {"-o", "x.csv", "stray"}}) {
        EXPECT_FALSE(Orvanta::Cli::ParseCaptureArguments(bad).options.has_value());
    }
}

// Runs the command in-process with everything outside it replaced. The members are the test's
// controls: the fake looks them up when a script arrives, so a test can change them at any time
// before Run or, through the clock's hook, during it.
class CaptureCommandRunTest : public ::testing::Test {
protected:
    CaptureCommandRunTest()
    {
        // The callback holds the fixture itself and not copies of its members, so a world name or
        // profiler reply set after construction still takes effect.
        auto connection =
            std::make_unique<FakeConnection>([this](const std::string& script) { return Answer(script); });
        // Taken before the move, since the unique_ptr is empty afterwards. The GameConnection owns
        // the fake from then on, and this pointer is only for looking at it.
        fake = connection.get();
        game = std::make_unique<GameConnection>(std::move(connection));
        output = directory / "report.csv";
    }

    // Stands in for the engine. Scripts are matched by their exact text, apart from those that
    // begin with "inst", and one it doesn't know gets an empty successful reply, so a capture can
    // send other commands without the test listing them.
    FakeAnswer Answer(const std::string& script)
    {
        if (script == "outs wnam") {
            return FakeAnswer::Reply(world);
        }
        if (script == "dbg: prof") {
            return prof;
        }
        if (script == "outv wtik") {
            // Every question about the tick moves the world on by 25. A capture of 50 ticks that
            // starts at 25 sees 50 and then 75, so it reports 0 and 25 ticks done and then
            // collects.
            return FakeAnswer::Reply(std::to_string(tick += 25));
        }
        // Matched by its start because the rest of the script varies. The reply carries the world
        // counts in the order of the classifiers: 7 for the first and 0 for the second.
        if (script.rfind("inst", 0) == 0) {
            return FakeAnswer::Reply("7 0 done");
        }
        return FakeAnswer::Reply("");
    }

    // Takes the output path as it is at the moment of the call, so a test may change it between
    // runs. Extra arguments go last, where they override the ones given here. The streams, the
    // tick and the stop flag carry over from one run to the next.
    int Run(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args{"--ticks", "50", "--output", output.string(), "--game", "Sea-Monkeys"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Orvanta::Cli::RunCapture(Options(args), *game, stop, clock, out, err);
    }

    std::string world = "Albia";
    // Two classifiers, the second with zeros, so that a row without any activity has to survive
    // the way into the report and back.
    FakeAnswer prof = FakeAnswer::Reply(capture_test::ProfileText({{2, 15, 1000}, {3, 0, 0}}));
    std::int32_t tick = 0;
    FakeConnection* fake = nullptr;
    std::unique_ptr<GameConnection> game;
    std::atomic<bool> stop{false};
    FakeClock clock;
    std::ostringstream out;
    std::ostringstream err;
    // Has to be declared before directory, which is initialised from its path.
    Orvanta::Test::TemporaryFolder temporary{"capture-cli"};
    std::filesystem::path directory = temporary.Path();
    std::filesystem::path output;
};

TEST_F(CaptureCommandRunTest, WritesTheCapturedReportWithItsWorldCounts)
{
    ASSERT_EQ(Run(), Orvanta::Cli::kExitOk) << err.str();
    // The --game option has to reach the connection's settings, and the execute line is on unless
    // it is switched off.
    EXPECT_EQ(fake->settings.serverName, "Sea-Monkeys");
    EXPECT_TRUE(fake->settings.sendExecutePrefix);

    const std::string written = ReadAll(output);
    const ReportParseResult reread = ParseProfileReport(written);
    ASSERT_TRUE(reread.ok);
    // The rows are read by index below, so a wrong count ends the test here.
    ASSERT_EQ(reread.report.classifiers.size(), 2u);
    EXPECT_EQ(reread.report.classifiers[0].worldCount, 7);
    EXPECT_EQ(reread.report.classifiers[1].worldCount, 0);
    // Reading the file and formatting it again must give the same bytes, so nothing the writer
    // puts out is lost or changed by the reader.
    EXPECT_EQ(written, FormatProfileReportCsv(reread.report));
    // Lines end in LF alone on every platform. A file opened in text mode on Windows would fail
    // this.
    EXPECT_EQ(written.find('\r'), std::string::npos);

    // The whole text is compared, which fixes the order of the steps too. The progress lines
    // follow from the 25 ticks that each answer adds.
    EXPECT_EQ(err.str(), "Connecting...\nResetting the profiler...\nProfiling... 0 of 50 ticks\n"
                         "Profiling... 25 of 50 ticks\nCollecting results after 50 ticks...\n"
                         "Profile captured (2 classifiers) from Albia.\n");
    // Progress goes to the error stream, so that standard output is free for a report asked for
    // with "-".
    EXPECT_EQ(out.str(), "");
}

// The world's name comes from the game: its control characters are shown, not
// sent to the terminal.
TEST_F(CaptureCommandRunTest, TheWorldsNameIsPrintedEscaped)
{
    // ESC ]0; up to BEL is the sequence that sets a terminal's window title, so printing the name
    // as it is would let a world rename the user's window.
    world = "Albia\x1B]0;owned\x07";
    ASSERT_EQ(Run(), Orvanta::Cli::kExitOk) << err.str();
    // Each control character turns into four visible ones, a backslash, an x and two hex digits,
    // while the printable ones between them stay as they are.
    EXPECT_NE(err.str().find("Profile captured (2 classifiers) from Albia\\x1B]0;owned\\x07.\n"), std::string::npos)
        << err.str();
    EXPECT_EQ(err.str().find('\x1B'), std::string::npos);
}

TEST_F(CaptureCommandRunTest, OutputDashWritesToStandardOutput)
{
    // Built by hand because Run always names a file as its output.
    const std::vector<std::string> args{"--ticks", "0", "--output", "-"};
    ASSERT_EQ(Orvanta::Cli::RunCapture(Options(args), *game, stop, clock, out, err), Orvanta::Cli::kExitOk);
    // All of standard output is parsed as the report, so progress text has no place in it.
    EXPECT_TRUE(ParseProfileReport(out.str()).ok);
}

TEST_F(CaptureCommandRunTest, AFailedCaptureExitsWith2AndKeepsAnEarlierFile)
{
    {
        // The inner block closes the file before the run, so its text is on disk by then.
        std::ofstream earlier(output, std::ios::binary);
        earlier << "earlier report";
    }
    // The 1 is the reply's result code, which marks it as an error from the engine. The user gets
    // an explanation of what to do in place of the engine's own words.
    prof = FakeAnswer::Reply("Agent profiler not compiled in this engine", 1);
    EXPECT_EQ(Run(), 2);
    EXPECT_NE(err.str().find("This version of the game has no agent profiler. Use an engine built with "
                             "-DAGENT_PROFILER.\n"),
              std::string::npos);
    EXPECT_EQ(ReadAll(output), "earlier report");
}

// An output that can't be written fails before the capture, with the reason,
// and leaves what is there as it was.
TEST_F(CaptureCommandRunTest, AnUnwritableOutputFailsBeforeTheCapture)
{
    std::filesystem::create_directories(directory / "folder.csv");
    const std::filesystem::path readOnly = directory / "kept.csv";
    {
        std::ofstream file(readOnly, std::ios::binary);
        file << "kept";
    }
    // Only the owner's read permission is left, which on Windows becomes the read-only flag.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    struct Case {
        std::filesystem::path output;
        std::string reason;
    };
    const Case cases[] = {
        {directory / "missing" / "report.csv", "the folder doesn't exist"},
        {directory / "folder.csv", "a folder of that name is in the way"},
        {readOnly, "the file is read-only"},
    };
    for (const Case& c : cases) {
        // The stream is shared by the runs of one test, so it is emptied for the exact comparison
        // below.
        err.str("");
        output = c.output;
        EXPECT_EQ(Run(), 2);
        EXPECT_EQ(err.str(), "Couldn't write \"" + c.output.string() + "\": " + c.reason + ".\n");
        // No script at all was sent: the output is checked before the engine is troubled, not
        // after a long capture. The list isn't cleared between cases, so a script sent in one
        // would show in the next as well.
        EXPECT_TRUE(fake->scripts.empty()) << c.output;
    }
    EXPECT_EQ(ReadAll(readOnly), "kept");
    // Given back so that the temporary folder can be deleted, as Windows refuses to delete a
    // read-only file.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

// The report goes through a temporary file of its own beside the target,
// made only once the report is there to write: a user's file named like one
// is left alone, nothing lies beside the target during the capture (a signal
// then leaves nothing behind) or after it, and a replaced file keeps its
// permissions.
TEST_F(CaptureCommandRunTest, ATemporaryFileOfItsOwnOnlyWhileWritingAndThePermissionsKept)
{
    // Named as a temporary file for this output might be, to show that such a file is neither
    // overwritten nor cleaned up.
    const std::filesystem::path users = output.string() + ".partial";
    {
        std::ofstream file(users, std::ios::binary);
        file << "mine";
        std::ofstream earlier(output, std::ios::binary);
        earlier << "earlier";
    }
    const auto filesInFolder = [this] {
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
            ++files;
        }
        return files;
    };
    std::size_t mostDuringCapture = 0;
    // The clock's hook runs while the capture waits for ticks, the stretch in which no extra file
    // may lie in the folder. The largest count is kept, so a file that came and went between two
    // waits of the capture would have to miss each of them.
    clock.onSleep = [&](std::size_t) { mostDuringCapture = std::max(mostDuringCapture, filesInFolder()); };
    const auto shared = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                        std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    // Mode 0644. Replacing a file through a temporary one would otherwise leave it with the
    // permissions of the new file.
    std::filesystem::permissions(output, shared);
    ASSERT_EQ(Run(), Orvanta::Cli::kExitOk) << err.str();
    EXPECT_TRUE(ParseProfileReport(ReadAll(output)).ok);
    EXPECT_EQ(ReadAll(users), "mine");
#ifndef _WIN32
    // Windows keeps only a read-only flag, which a writable file doesn't have.
    EXPECT_EQ(std::filesystem::status(output).permissions() & std::filesystem::perms::all, shared);
#endif
    // The two are the earlier report and the user's own file. The same two are there after the
    // run, since the report took the place of the earlier one.
    EXPECT_EQ(mostDuringCapture, 2u);
    EXPECT_EQ(filesInFolder(), 2u);
}

#ifndef _WIN32
// A symbolic link keeps pointing where it did, and the file it leads to gets
// the report; a FIFO is written to as a stream, not replaced.
TEST_F(CaptureCommandRunTest, ALinkKeepsPointingWhereItDidAndAFifoIsWrittenTo)
{
    std::filesystem::create_directories(directory / "reports");
    const std::filesystem::path real = directory / "reports" / "real.csv";
    {
        std::ofstream file(real, std::ios::binary);
        file << "earlier";
    }
    // The link's target is relative to the folder the link is in, not to the working directory, so
    // the command has to resolve it from there to find the real file.
    std::filesystem::create_symlink("reports/real.csv", directory / "link.csv");
    output = directory / "link.csv";
    ASSERT_EQ(Run(), Orvanta::Cli::kExitOk) << err.str();
    // Renaming a temporary file onto the link's own path would have turned it into a plain file
    // and left real.csv with its old text.
    EXPECT_TRUE(std::filesystem::is_symlink(output));
    EXPECT_EQ(std::filesystem::read_symlink(output), "reports/real.csv");
    EXPECT_TRUE(ParseProfileReport(ReadAll(real)).ok);

    // The reader is there before the capture; the report fits in the pipe.
    const std::filesystem::path fifo = directory / "pipe.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened without blocking because a plain open for reading waits for a writer, and the writer
    // is the Run further down in this same thread.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    output = fifo;
    EXPECT_EQ(Run(), Orvanta::Cli::kExitOk) << err.str();
    std::string piped(1 << 16, '\0');
    const ssize_t length = ::read(reader, piped.data(), piped.size());
    ::close(reader);
    // Zero means that the pipe was closed with nothing written and a negative value that the read
    // failed. Both have to stop the test before the length is converted to an unsigned size.
    ASSERT_GT(length, 0);
    piped.resize(static_cast<std::size_t>(length));
    EXPECT_TRUE(ParseProfileReport(piped).ok);
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

// A FIFO that nobody reads would hold the finished report for ever: refused
// before the capture starts. /dev/null takes the report as a device.
TEST_F(CaptureCommandRunTest, AFifoWithoutAReaderIsRefusedAndADeviceIsWrittenTo)
{
    const std::filesystem::path fifo = directory / "pipe.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    output = fifo;
    // Opening such a pipe for writing would normally block until a reader came, so the run has to
    // find out without waiting.
    EXPECT_EQ(Run(), Orvanta::Cli::kExitNoAnswer);
    EXPECT_EQ(err.str(), "Couldn't write \"" + fifo.string() + "\": nobody is reading from the pipe.\n");
    EXPECT_TRUE(fake->scripts.empty());

    err.str("");
    // A device can't be replaced by a renamed file, so this passes only if the report is written
    // straight into it.
    output = "/dev/null";
    EXPECT_EQ(Run(), Orvanta::Cli::kExitOk) << err.str();
}
#else
// The devices of every folder take the report as they are, and the folder
// is left as it was.
TEST_F(CaptureCommandRunTest, NulAndItsKinTakeTheReportAsDevices)
{
    // The name is tried in both cases and with the device prefix, since Windows takes all three
    // for the same device.
    for (const char* device : {"NUL", "nul", "\\\\.\\NUL"}) {
        err.str("");
        output = device;
        EXPECT_EQ(Run(), Orvanta::Cli::kExitOk) << device << ": " << err.str();
    }
    // A file created under the device's name, or a temporary one left beside it, would show up
    // here.
    EXPECT_TRUE(std::filesystem::is_empty(directory));
}
#endif

TEST_F(CaptureCommandRunTest, AFileNameOutsideUtf8IsWrittenNotFatal)
{
    // A Latin-1 byte, as a command line in a Western code page gives it.
    const std::string name = directory.string() + "/caf\xE9.csv";
    // The byte E9 followed by a full stop is not valid UTF-8, so any step that converts the name
    // as UTF-8 and throws on bad input would end the program here.
    const std::vector<std::string> args{"--ticks", "0", "--output", name};
    ASSERT_EQ(Orvanta::Cli::RunCapture(Options(args), *game, stop, clock, out, err), Orvanta::Cli::kExitOk)
        << err.str();
    std::size_t files = 0;
    // The name itself isn't compared, just its extension and that it is the only entry, which also
    // rules out a temporary file left behind.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        EXPECT_EQ(entry.path().extension(), ".csv");
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(CaptureCommandRunTest, AStopBeforeTheReportWritesNothing)
{
    // Sets the flag at the first wait, as a signal would in the middle of a capture.
    clock.onSleep = [this](std::size_t) { stop = true; };
    EXPECT_EQ(Run(), Orvanta::Cli::kExitStopped);
    // A stop still sends this closing script, and nothing comes after it: the results are not
    // asked for.
    EXPECT_EQ(fake->scripts.back(), "dbg: spro");
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_NE(err.str().find("Capture stopped; no report written.\n"), std::string::npos);
}

}  // namespace

}  // namespace Orvanta
