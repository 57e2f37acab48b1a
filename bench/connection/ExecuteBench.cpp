// The Execute round trip against the stand-in engine, beside bare round trips
// of the same OS-layer primitives in the same run: the difference is what the
// connection itself costs. Two modes each: objects kept open (keepAlive) and
// objects opened and closed for every request (the default settings).

#include "bench/connection/RoundTrips.h"
#include "tests/support/SimProcess.h"

#include <benchmark/benchmark.h>

namespace Orvanta {

namespace {

using Orvanta::Bench::Mode;

Orvanta::Test::SimProcess& Sim()
{
    static Orvanta::Test::SimProcess sim(Orvanta::Test::SimOptions{{}, {"--tick-rate", "0"}, false});
    return sim;
}

void RunMode(benchmark::State& state, Mode mode)
{
    if (!Sim().IsReady()) {
        state.SkipWithError(Sim().Error().c_str());
        return;
    }
    std::string error;
    const auto runner = Orvanta::Bench::MakeRunner(mode, Sim().GameName(), error);
    if (!runner) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!runner->RoundTrip()) {
            state.SkipWithError(runner->Error().c_str());
            return;
        }
    }
}

void BM_Bare_KeptOpen(benchmark::State& state)
{
    RunMode(state, Mode::BareKeptOpen);
}
void BM_Execute_KeepAlive(benchmark::State& state)
{
    RunMode(state, Mode::ExecuteKeepAlive);
}
void BM_Bare_Reopened(benchmark::State& state)
{
    RunMode(state, Mode::BareReopened);
}
void BM_Execute_Default(benchmark::State& state)
{
    RunMode(state, Mode::ExecuteDefault);
}

// Each bare figure next to the mode it is the floor of.
BENCHMARK(BM_Bare_KeptOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Execute_KeepAlive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bare_Reopened)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Execute_Default)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace Orvanta
