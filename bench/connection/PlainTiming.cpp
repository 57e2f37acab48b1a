// bench_connection_plain: the round trips of bench_connection timed with the
// standard clock alone, for builds without Google Benchmark (the mingw-w64
// build run under Wine). Usage: bench_connection_plain [ROUND_TRIPS]
// Starts its own stand-in engine and prints microseconds per round trip for
// each mode, the bare floor next to the connection's figure.

#include "bench/connection/RoundTrips.h"
#include "tests/support/SimProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace Orvanta;

using namespace Orvanta;

int main(int argc, char** argv)
{
    using Orvanta::Bench::Mode;
    const long trips = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    if (trips <= 0) {
        std::fprintf(stderr, "usage: bench_connection_plain [ROUND_TRIPS]\n");
        return 64;
    }
    Orvanta::Test::SimProcess sim(Orvanta::Test::SimOptions{{}, {"--tick-rate", "0"}, false});
    if (!sim.IsReady()) {
        std::fprintf(stderr, "stand-in engine: %s\n", sim.Error().c_str());
        return 2;
    }
    for (Mode mode : {Mode::BareKeptOpen, Mode::ExecuteKeepAlive, Mode::BareReopened, Mode::ExecuteDefault}) {
        std::string error;
        const auto runner = Orvanta::Bench::MakeRunner(mode, sim.GameName(), error);
        if (!runner) {
            std::fprintf(stderr, "%s: %s\n", Orvanta::Bench::ModeName(mode), error.c_str());
            return 2;
        }
        for (long i = 0; i < trips / 10 + 1; ++i) {  // warm-up
            runner->RoundTrip();
        }
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < trips; ++i) {
            if (!runner->RoundTrip()) {
                std::fprintf(stderr, "%s: %s\n", Orvanta::Bench::ModeName(mode), runner->Error().c_str());
                return 2;
            }
        }
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        std::printf("%-28s %10.1f us per round trip (%ld round trips)\n", Orvanta::Bench::ModeName(mode),
                    took.count() / static_cast<double>(trips), trips);
    }
    return 0;
}
