// The built program as a whole: the processor check at its entry.

#include "app/ProcessorCheck.h"
#include "tests/support/ReadFileBytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// POSIX has the program declare this variable itself. It is the environment that RunProgram copies
// for the child.
extern char** environ;

namespace Orvanta {

namespace {

struct Outcome {
    // Stays -1 when the program couldn't be started or was ended by a signal, so it can't be
    // mistaken for an exit code, which is 0 to 255.
    int exitCode = -1;
    std::string out;
    std::string err;
};

using Orvanta::Test::ReadFileBytes;

// Runs orvanta with the given arguments, its environment changed as asked
// (a null value removes the variable), and waits for it to end.
// whileRunning, when given, is called once the program has started, with
// its process id.
Outcome RunProgram(const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, const char*>>& changes,
                   const char* program = ORVANTA_PROGRAM_PATH, const std::function<void(pid_t)>& whileRunning = {})
{
    // The child gets a changed copy, so the environment of the test process stays as it was and
    // needs no restoring.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool changed = false;
        for (const auto& [name, value] : changes) {
            // The "=" makes the whole name count: a change to DISPLAY leaves WAYLAND_DISPLAY
            // alone, and would leave a longer name such as DISPLAY_X alone too.
            changed = changed || text.rfind(name + "=", 0) == 0;
        }
        if (!changed) {
            environment.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value != nullptr) {
            environment.push_back(name + "=" + value);
        }
    }
    // These pointers lead into the strings of environment, which must neither grow nor change from
    // here until the program has been started. The same holds for argv and argvText below.
    std::vector<char*> envp;
    for (std::string& text : environment) {
        envp.push_back(text.data());
    }
    // posix_spawn finds the end of both arrays by a null pointer.
    envp.push_back(nullptr);

    std::vector<std::string> argvText = {program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : argvText) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    // mkstemp writes the real name over the X characters, so these must be writable arrays. Output
    // goes to files rather than pipes because nobody reads while the program runs, and a full pipe
    // would block it.
    char outName[] = "/tmp/orvanta-out-XXXXXX";
    char errName[] = "/tmp/orvanta-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);

    Outcome outcome;
    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path and doesn't search PATH. It returns 0 on success and an
    // error number otherwise.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        if (whileRunning) {
            // Runs on this thread before the deadline below is set, so the time it takes isn't
            // part of the 30 seconds.
            whileRunning(pid);
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // With WNOHANG, waitpid returns 0 as long as the child is running, which lets the loop
        // watch the clock.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // A killed child still has to be collected, or it would remain as a zombie.
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "orvanta did not end";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A program ended by a signal has no exit code; the outcome keeps its -1.
        if (WIFEXITED(status)) {
            outcome.exitCode = WEXITSTATUS(status);
        }
    } else {
        ADD_FAILURE() << "could not start " << argv[0];
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    // Read only after the child has ended, so the output is complete.
    outcome.out = ReadFileBytes(outName);
    outcome.err = ReadFileBytes(errName);
    unlink(outName);
    unlink(errName);
    return outcome;
}

TEST(Program, ForcedProcessorFailureEndsWithCode1AndTheMessageBeforeAnyWindow)
{
    // No display at all: the program must end before the toolkit starts.
    const Outcome outcome =
        RunProgram({}, {{"CREATURES_CPUCHECK_FORCE_FAIL", "1"}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
    EXPECT_EQ(outcome.exitCode, 1);
    // The comparison is exact: any warning from a toolkit on stderr would fail the test as well.
    EXPECT_EQ(outcome.err, std::string(processorMessage) + "\n");
    EXPECT_EQ(outcome.out, "");
}

// The names of the top-level windows on the display, as the X server lists
// them.
std::string WindowList()
{
    std::string list;
    // Errors are discarded, so if xwininfo is missing or can't reach the display the list is
    // simply empty and no window is found.
    if (FILE* pipe = popen("xwininfo -root -tree 2>/dev/null", "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            list += buffer;
        }
        pclose(pipe);
    }
    return list;
}

// With a display, the refusal is a window as well: a program started from the
// desktop would otherwise vanish without a word.
TEST(Program, ForcedProcessorFailureShowsAWindowWhenThereIsADisplay)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    }
    bool shown = false;
    const Outcome outcome =
        RunProgram({}, {{"CREATURES_CPUCHECK_FORCE_FAIL", "1"}}, ORVANTA_PROGRAM_PATH, [&](pid_t pid) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
            while (!shown && std::chrono::steady_clock::now() < deadline) {
                // The quotes are part of the searched text, so the window's whole name must match
                // and not just a part of it.
                shown = WindowList().find("\"" ORVANTA_APP_NAME "\"") != std::string::npos;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            // Ends the program, which would otherwise keep its window open for the user. The exit
            // code then says nothing about the refusal and isn't checked.
            kill(pid, SIGTERM);
        });
    EXPECT_TRUE(shown) << "no window named " ORVANTA_APP_NAME;
    // Only the start of stderr is compared, since with a display more output may follow the
    // message.
    EXPECT_EQ(outcome.err.rfind(std::string(processorMessage) + "\n", 0), 0u) << outcome.err;
}

TEST(Program, TheCheckRunsBeforeAnyStaticInitialiserOfTheProgram)
{
    // The probe announces its static initialisers and main on stdout, so empty output shows that
    // neither was reached.
    const Outcome refused = RunProgram({}, {{"CREATURES_CPUCHECK_FORCE_FAIL", "1"}}, ORVANTA_ENTRY_PROBE_PATH);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "") << "nothing of the program ran";
    EXPECT_EQ(refused.err, std::string(processorMessage) + "\n");

    // The null value removes the variable, in case the tests were themselves started with it set.
    // This second run shows that the probe does announce itself when it is let through; otherwise
    // the empty output above would prove nothing.
    const Outcome passed = RunProgram({}, {{"CREATURES_CPUCHECK_FORCE_FAIL", nullptr}}, ORVANTA_ENTRY_PROBE_PATH);
    EXPECT_EQ(passed.exitCode, 0);
    EXPECT_EQ(passed.out, "static initialisers ran\nmain ran\n");
    EXPECT_EQ(passed.err, "");
}

TEST(Program, OtherValuesOfTheVariableHaveNoEffect)
{
    // --help: the toolkit starts, prints its usage and the program ends
    // without opening a window.
    for (const char* value : {"0", "11", "true", ""}) {
        const Outcome outcome = RunProgram({"--help"}, {{"CREATURES_CPUCHECK_FORCE_FAIL", value}});
        // 1 is the code of a refusal. Other codes are accepted, because what counts here is that
        // the check let the program pass.
        EXPECT_NE(outcome.exitCode, 1) << value;
        EXPECT_EQ(outcome.err.find("needs a processor"), std::string::npos) << value;
        // The usage text shows that the program got past the check and into the toolkit.
        EXPECT_NE(outcome.err.find("Usage: "), std::string::npos) << value << ": " << outcome.err;
    }
}

}  // namespace

}  // namespace Orvanta
