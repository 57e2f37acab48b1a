#pragma once

// A child process for the tests: started with arguments, standard output and
// error sent to files, standard input from the null device (Linux) or from a
// pipe that RequestStop closes (Windows).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvanta {

namespace Test {

class ChildProcess {
public:
    ChildProcess();
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False with a reason in `error` when the program cannot be started.
    bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& outputPath,
               const std::string& errorPath, std::string& error);

    std::uint32_t Pid() const;
    bool IsRunning();
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    // The platform's clean stop: SIGTERM on Linux, closing standard input on
    // Windows.
    void RequestStop();
    void Kill();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The id of the calling process.
std::uint32_t CurrentPid();

}  // namespace Test

}  // namespace Orvanta
