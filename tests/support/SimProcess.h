#pragma once

// Shared test support: the stand-in engine started as a separate process.
//
//   #include "tests/support/SimProcess.h"
//
//   Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--hang"});
//   ASSERT_TRUE(sim.IsReady()) << sim.Error();
//   ... connect to sim.GameName() ...
//   EXPECT_EQ(sim.Requests().back(), "execute\nouts \"ping\"");
//
// Link the library `orvanta_test_support` (tests/support/CMakeLists.txt). It
// depends on the program `orvanta-sim`, so the program is built first, and it
// carries the compile definition ORVANTA_SIM_PATH="$<TARGET_FILE:orvanta-sim>"
// to whatever links it. A target that wants only the path calls
// `orvanta_use_sim(target)`, which adds the definition and the dependency.
//
// Each SimProcess starts the program with --game NAME, --ready, --log FILE
// (unless logging is off) and the given switches; on Linux also --parent PID,
// so that the engine goes away if the test process dies; on Windows it gives
// the engine a pipe as standard input and --stdin-exit, so that closing the
// pipe stops it cleanly. Its standard output and error go to files. The
// constructor waits for the "ready" line; the destructor stops the engine
// (SIGTERM on Linux, end of input on Windows, a hard kill after a time-out)
// and removes the files.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvanta {

namespace Test {

// The orvanta-sim program built with the tests (the environment variable
// ORVANTA_SIM_PATH, when set, wins over the compiled-in path).
std::string SimPath();

// A game name that no other test uses, in this process or any other running
// at the same time: "Orvanta Test <pid> <n>".
std::string UniqueGameName();

struct SimOptions {
    std::string gameName;           // --game; UniqueGameName() when empty
    std::vector<std::string> args;  // further switches, e.g. {"--tick-rate", "0"}
    bool logRequests = true;        // adds --log FILE, read by LogLines() and Requests()
    bool waitForReady = true;       // false: return at once (a test of the start itself)
    std::chrono::milliseconds readyTimeout{30000};
};

class SimProcess {
public:
    explicit SimProcess(SimOptions options);
    explicit SimProcess(std::string gameName, std::vector<std::string> args = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // True once the engine has printed its ready line.
    bool IsReady() const;
    // Why the engine is not ready (start failure, early exit with its output,
    // or the time-out), empty otherwise.
    const std::string& Error() const;

    // Waits for the ready line (the constructor does this unless told not to).
    bool WaitForReady(std::chrono::milliseconds timeout);

    std::uint32_t Pid() const;
    const std::string& GameName() const;
    const std::string& LogPath() const;

    // The request log as written (one escaped request per line) and decoded
    // back to the request bytes.
    std::vector<std::string> LogLines() const;
    std::vector<std::string> Requests() const;

    // What the engine wrote to standard output and standard error so far.
    std::string Output() const;

    bool IsRunning();
    // The exit code once the process has ended within the time-out.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    // Asks the engine to stop cleanly and waits; kills it after the time-out.
    // Returns the exit code (128 + signal number for a signal on Linux), or
    // nothing when it could not be stopped. Called by the destructor.
    std::optional<int> Stop(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

    // Ends the process at once, without a clean stop.
    void Kill();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Test

}  // namespace Orvanta
