// Start-up to a shown, idle main window: the time from starting the program
// (the start-up probe, which is the program plus a clock reading) to its first
// idle moment with the main window shown and painted. Needs a display (the
// bench script runs it under Xvfb). Each run gets an empty home directory, so
// it starts without a settings file, as a first start does.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace Orvanta {

namespace {

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts the probe with a fresh home directory; the seconds until its window
// was idle, or a negative value on failure.
double StartOnce(const std::vector<std::string>& args)
{
    char home[] = "/tmp/orvanta-bench-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        return -1.0;
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string(*entry).rfind("HOME=", 0) != 0) {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back(std::string("HOME=") + home);
    std::vector<char*> envp;
    for (std::string& text : environment) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    std::vector<std::string> argvText = {ORVANTA_STARTUP_PROBE};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : argvText) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    const std::string outPath = std::string(home) + "/probe.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    double seconds = -1.0;
    const long long started = MonotonicNanoseconds();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        long long idle = 0;
        std::ifstream out(outPath);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && (out >> idle)) {
            seconds = static_cast<double>(idle - started) / 1e9;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::system((std::string("rm -rf ") + home).c_str());
    return seconds;
}

void Run(benchmark::State& state, const std::vector<std::string>& args)
{
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    StartOnce(args);  // warm the file cache once
    for (auto _ : state) {
        const double seconds = StartOnce(args);
        if (seconds < 0) {
            state.SkipWithError("the probe failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartupToIdleWindow(benchmark::State& state)
{
    Run(state, {});
}

void BM_StartupToIdleWindowWithReport(benchmark::State& state)
{
    Run(state, {ORVANTA_SAMPLE_REPORT});
}

BENCHMARK(BM_StartupToIdleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_StartupToIdleWindowWithReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

}  // namespace Orvanta
