// The Execute round trip against the stand-in engine, beside bare round trips
// of the same OS-layer primitives in the same run: the difference is what the
// connection itself costs. Two modes each: objects kept open (keepAlive) and
// objects opened and closed for every request (the default settings).

#include "connection/SharedHeader.h"
#include "connection/SharedMemoryConnection.h"
#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "connection/os/Process.h"
#include "connection/os/SharedMapping.h"
#include "tests/support/SimProcess.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

using namespace RoveraviDirezudada;
namespace Header = SharedHeader;

constexpr char kScript[] = "outv 1";
constexpr char kRequest[] = "execute\noutv 1";

OrvantaTest::SimProcess& Sim() {
    static OrvantaTest::SimProcess sim(OrvantaTest::SimOptions{{}, {"--tick-rate", "0"}, false});
    return sim;
}

ConnectionSettings Settings(bool keepAlive) {
    ConnectionSettings s;
    s.serverName = Sim().GameName();
    s.autoDetectGame = false;
    s.sendExecutePrefix = true;
    s.keepAlive = keepAlive;
    return s;
}

// The four objects of the game, opened the way Connect opens them.
struct BareObjects {
    Os::NamedMutex mutex;
    Os::NamedEvent request;
    Os::NamedEvent result;
    Os::SharedMapping mapping;

    bool Open(const std::string& game) {
        return mutex.Open(game + "_mutex") && request.Open(game + "_request") && result.Open(game + "_result") &&
               mapping.Open(game + "_mem") && mapping.Map() &&
               Header::HasMagic(mapping.Data(), mapping.ViewSize());
    }
    void Close() {
        mapping.Unmap();
        mapping.Close();
        result.Close();
        request.Close();
        mutex.Close();
    }
};

// One request and reply with the primitives alone.
bool BareExchange(BareObjects& o, std::string& reply) {
    if (o.mutex.Wait(5000) != Os::MutexWait::Acquired) {
        return false;
    }
    std::uint8_t* view = o.mapping.Data();
    std::memcpy(view + Header::kHeaderSize, kRequest, sizeof kRequest);
    Header::WriteU32(view, Header::kDataLengthOffset, sizeof kRequest);
    o.result.Reset();
    o.request.Set();
    Os::ProcessHandle process;
    bool answered = false;
    if (process.OpenForWait(Header::ReadU32(view, Header::kProcessIdOffset))) {
        answered = Os::WaitForEventOrProcess(o.result, process, 5000) == Os::EventOrProcessWait::Event;
        process.Close();
    }
    if (answered) {
        reply.assign(Header::ReadReply(view, o.mapping.ViewSize()).text);
    }
    o.mutex.Release();
    return answered;
}

void RunExecute(benchmark::State& state, bool keepAlive) {
    if (!Sim().IsReady()) {
        state.SkipWithError(Sim().Error().c_str());
        return;
    }
    SharedMemoryConnection c;
    c.SetSettings(Settings(keepAlive));
    if (keepAlive && !c.Connect()) {
        state.SkipWithError(c.GetStatus().lastError.c_str());
        return;
    }
    std::string reply;
    std::int32_t code = 0;
    for (auto _ : state) {
        if (!c.Execute(kScript, reply, code)) {
            state.SkipWithError(c.GetStatus().lastError.c_str());
            return;
        }
        benchmark::DoNotOptimize(reply.data());
    }
}

void BM_Execute_KeepAlive(benchmark::State& state) { RunExecute(state, true); }
void BM_Execute_Default(benchmark::State& state) { RunExecute(state, false); }

void BM_Bare_KeptOpen(benchmark::State& state) {
    BareObjects objects;
    if (!Sim().IsReady() || !objects.Open(Sim().GameName())) {
        state.SkipWithError("cannot open the engine's objects");
        return;
    }
    std::string reply;
    for (auto _ : state) {
        if (!BareExchange(objects, reply)) {
            state.SkipWithError("no answer");
            return;
        }
        benchmark::DoNotOptimize(reply.data());
    }
}

void BM_Bare_Reopened(benchmark::State& state) {
    if (!Sim().IsReady()) {
        state.SkipWithError(Sim().Error().c_str());
        return;
    }
    std::string reply;
    for (auto _ : state) {
        BareObjects objects;
        if (!objects.Open(Sim().GameName()) || !BareExchange(objects, reply)) {
            state.SkipWithError("no answer");
            return;
        }
        objects.Close();
        benchmark::DoNotOptimize(reply.data());
    }
}

// Kept-open pair, then reopened pair, each bare figure next to its mode.
BENCHMARK(BM_Bare_KeptOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Execute_KeepAlive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bare_Reopened)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Execute_Default)->Unit(benchmark::kMicrosecond);

}  // namespace
