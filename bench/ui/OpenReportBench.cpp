// File > Open as the user meets it: the program (the open probe, which is the
// program plus a clock and memory reading) started with a large engine-like
// report on its command line, until its main window is shown, painted and
// idle. Each iteration also starts it without a report and reads the same
// file in this process, so the counters compare in one run:
//   open_ms          start with the report minus start without it: reading,
//                    showing on every view and painting
//   read_ms          reading the file alone (the floor)
//   open_per_read    open_ms / read_ms
//   heap_B_per_row   heap in use with the report minus without, per row
//   rss_B_per_row    the same for the resident set
//   csv_B_per_row    the file's bytes per row
// A second benchmark opens the same file and then turns to the treemap page,
// as a click on its tab does:
//   first_show_ms      from the click to the page painted and idle
//   first_show_cpu_ms  the processor time the program spent in that
//   page_paints        the page's paint events in that time (the toolkit may
//                      expose a page more than once as it is shown)
// Needs a display (run under xvfb-run -a). Each start gets an empty home
// folder, so it starts without a settings file. ORVANTA_OPEN_PROBE_PROGRAM
// may name another build of the probe, to compare an older build with this
// one in runs that take turns.

#include "bench/ui/EngineLikeReport.h"
#include "report/ReportReader.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace Orvanta {

namespace {

struct ProbeReading {
    bool ok = false;
    double seconds = 0.0;  // from the start to the idle, painted window
    double heapBytes = 0.0;
    double residentBytes = 0.0;
    double pageSeconds = 0.0;  // the first show of the page asked for, if any
    int pagePaints = 0;        // the page's paint events in that time
    double pageProcessorSeconds = 0.0;
};

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

ProbeReading StartOnce(const std::vector<std::string>& args, int showPage = -1)
{
    ProbeReading reading;
    char home[] = "/tmp/orvanta-bench-open-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        return reading;
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (text.rfind("HOME=", 0) != 0 && text.rfind("XDG_CONFIG_HOME=", 0) != 0) {
            environment.push_back(text);
        }
    }
    environment.push_back(std::string("HOME=") + home);
    if (showPage >= 0) {
        environment.push_back("ORVANTA_OPEN_PROBE_PAGE=" + std::to_string(showPage));
    }
    std::vector<char*> envp;
    for (std::string& text : environment) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    const char* program = std::getenv("ORVANTA_OPEN_PROBE_PROGRAM");
    std::vector<std::string> argvText = {program != nullptr && *program != '\0' ? program : ORVANTA_OPEN_PROBE};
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

    const long long started = MonotonicNanoseconds();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        long long idle = 0;
        long long heap = 0;
        long long resident = 0;
        long long page = 0;
        int paints = 0;
        long long pageCpu = 0;
        std::ifstream out(outPath);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
            (out >> idle >> heap >> resident >> page >> paints >> pageCpu)) {
            reading.ok = true;
            reading.seconds = static_cast<double>(idle - started) / 1e9;
            reading.heapBytes = static_cast<double>(heap);
            reading.residentBytes = static_cast<double>(resident);
            reading.pageSeconds = static_cast<double>(page) / 1e9;
            reading.pagePaints = paints;
            reading.pageProcessorSeconds = static_cast<double>(pageCpu) / 1e9;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::system((std::string("rm -rf ") + home).c_str());
    return reading;
}

void BM_OpenUntilPainted(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::string csv = Orvanta::Bench::EngineLikeCsv(rows).string();
    double openSeconds = 0.0;
    double readSeconds = 0.0;
    double heap = 0.0;
    double resident = 0.0;
    for (auto _ : state) {
        const ProbeReading without = StartOnce({});
        const ProbeReading with = StartOnce({csv});
        const auto readStart = std::chrono::steady_clock::now();
        const ReportParseResult read = ReadProfileReportFile(csv);
        const auto readEnd = std::chrono::steady_clock::now();
        if (!without.ok || !with.ok || !read.ok) {
            state.SkipWithError("the probe or the reader failed (no display? run under xvfb-run -a)");
            return;
        }
        const double open = with.seconds - without.seconds;
        state.SetIterationTime(open);
        openSeconds += open;
        readSeconds += std::chrono::duration<double>(readEnd - readStart).count();
        heap += with.heapBytes - without.heapBytes;
        resident += with.residentBytes - without.residentBytes;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = openSeconds / n * 1e3;
    state.counters["read_ms"] = readSeconds / n * 1e3;
    state.counters["open_per_read"] = openSeconds / readSeconds;
    state.counters["heap_B_per_row"] = heap / n / rows;
    state.counters["rss_B_per_row"] = resident / n / rows;
    state.counters["csv_B_per_row"] = static_cast<double>(std::filesystem::file_size(csv)) / rows;
}
BENCHMARK(BM_OpenUntilPainted)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The treemap page is the fourth of the notebook.
constexpr int treemapPage = 3;

void BM_FirstShowOfTreemap(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::string csv = Orvanta::Bench::EngineLikeCsv(rows).string();
    double pageSeconds = 0.0;
    double pageProcessorSeconds = 0.0;
    int pagePaints = 0;
    for (auto _ : state) {
        const ProbeReading with = StartOnce({csv}, treemapPage);
        if (!with.ok || !(with.pageSeconds > 0.0)) {
            state.SkipWithError("the probe failed (no display? run under xvfb-run -a)");
            return;
        }
        state.SetIterationTime(with.pageSeconds);
        pageSeconds += with.pageSeconds;
        pageProcessorSeconds += with.pageProcessorSeconds;
        pagePaints += with.pagePaints;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_show_ms"] = pageSeconds / n * 1e3;
    state.counters["first_show_cpu_ms"] = pageProcessorSeconds / n * 1e3;
    state.counters["page_paints"] = pagePaints / n;
}
BENCHMARK(BM_FirstShowOfTreemap)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

}  // namespace Orvanta
