/*
 * Sends the same one-line script once per RoundTrip call, either by hand on the named OS objects
 * or through SharedMemoryConnection::Execute, so that the two can be timed side by side.
 * MakeRunner builds the runner for a mode, starts it and passes ownership to the caller, or
 * returns null with a reason. Both runners count a trip as good only when the reply is exactly
 * "1". BareRunner opens its objects in Start and, unless they are kept open, closes and opens them
 * again within each trip.
 */
#include "bench/connection/RoundTrips.h"

#include "connection/SharedHeader.h"
#include "connection/SharedMemoryConnection.h"
#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "connection/os/Process.h"
#include "connection/os/SharedMapping.h"

#include <cstring>

namespace Orvanta {

namespace Bench {

namespace {

using namespace RoveraviDirezudada;
namespace Header = SharedHeader;

constexpr char kScript[] = "outv 1";
// Written to the shared memory as it stands, with its terminating zero: sizeof gives 15, 14
// characters and the zero. kScript lacks the first line because ExecuteRunner sets
// sendExecutePrefix.
constexpr char kRequest[] = "execute\noutv 1";

// The four objects of the game, opened the way Connect opens them.
struct BareObjects {
    Os::NamedMutex mutex;
    Os::NamedEvent request;
    Os::NamedEvent result;
    Os::SharedMapping mapping;

    bool Open(const std::string& game)
    {
        // Stops at the first failure and leaves what was opened before it open. The magic check
        // comes last because it reads the mapped view.
        return mutex.Open(game + "_mutex") && request.Open(game + "_request") && result.Open(game + "_result") &&
               mapping.Open(game + "_mem") && mapping.Map() && Header::HasMagic(mapping.Data(), mapping.ViewSize());
    }
    void Close()
    {
        mapping.Unmap();
        mapping.Close();
        result.Close();
        request.Close();
        mutex.Close();
    }

    // One request and reply with the primitives alone.
    bool Exchange(std::string& reply)
    {
        // Held for the whole exchange, since request and reply share one view.
        if (mutex.Wait(5000) != Os::MutexWait::Acquired) {
            return false;
        }
        std::uint8_t* view = mapping.Data();
        std::memcpy(view + Header::kHeaderSize, kRequest, sizeof kRequest);
        Header::WriteU32(view, Header::kDataLengthOffset, sizeof kRequest);
        // Reset must come before Set: a result still signalled from an earlier exchange would end
        // the wait at once, and a reset after Set could wipe out the new answer.
        result.Reset();
        request.Set();
        Os::ProcessHandle process;
        bool answered = false;
        // Waiting on the engine's process as well ends the wait early if the engine exits, instead
        // of after the full 5 seconds.
        if (process.OpenForWait(Header::ReadU32(view, Header::kProcessIdOffset))) {
            answered = Os::WaitForEventOrProcess(result, process, 5000) == Os::EventOrProcessWait::Event;
            process.Close();
        }
        if (answered) {
            // Copied out before the mutex is released, after which another client may overwrite
            // the view.
            reply.assign(Header::ReadReply(view, mapping.ViewSize()).text);
        }
        mutex.Release();
        return answered;
    }
};

class BareRunner : public IRunner {
public:
    BareRunner(std::string gameName, bool keepConnectionOpen) : game(std::move(gameName)), keepOpen(keepConnectionOpen)
    {}
    bool Start() { return objects.Open(game); }
    bool RoundTrip() override
    {
        if (!keepOpen) {
            objects.Close();
            if (!objects.Open(game)) {
                error = "cannot open the engine's objects";
                return false;
            }
        }
        if (!objects.Exchange(reply) || reply != "1") {
            error = "no answer";
            return false;
        }
        return true;
    }

private:
    std::string game;
    bool keepOpen;
    BareObjects objects;
    std::string reply;
};

class ExecuteRunner : public IRunner {
public:
    ExecuteRunner(const std::string& game, bool keepSessionAlive) : keepAlive(keepSessionAlive)
    {
        ConnectionSettings s;
        s.serverName = game;
        s.autoDetectGame = false;
        s.sendExecutePrefix = true;
        s.keepAlive = keepSessionAlive;
        connection.SetSettings(s);
    }
    // Without keepAlive nothing is opened here, so an absent engine first shows in RoundTrip.
    bool Start() { return !keepAlive || connection.Connect(); }
    bool RoundTrip() override
    {
        if (!connection.Execute(kScript, reply, code) || reply != "1") {
            error = connection.GetStatus().lastError;
            return false;
        }
        return true;
    }
    std::string LastError() const { return connection.GetStatus().lastError; }

private:
    bool keepAlive;
    SharedMemoryConnection connection;
    std::string reply;
    std::int32_t code = 0;
};

}  // namespace

const char* ModeName(Mode mode)
{
    switch (mode) {
    case Mode::BareKeptOpen:
        return "bare, objects kept open";
    case Mode::ExecuteKeepAlive:
        return "Execute, keepAlive";
    case Mode::BareReopened:
        return "bare, objects reopened";
    case Mode::ExecuteDefault:
        return "Execute, default settings";
    }
    return "";
}

std::unique_ptr<IRunner> MakeRunner(Mode mode, const std::string& game, std::string& error)
{
    if (mode == Mode::BareKeptOpen || mode == Mode::BareReopened) {
        auto runner = std::make_unique<BareRunner>(game, mode == Mode::BareKeptOpen);
        if (!runner->Start()) {
            error = "cannot open the engine's objects";
            return nullptr;
        }
        return runner;
    }
    auto runner = std::make_unique<ExecuteRunner>(game, mode == Mode::ExecuteKeepAlive);
    if (!runner->Start()) {
        error = runner->LastError();
        return nullptr;
    }
    return runner;
}

}  // namespace Bench

}  // namespace Orvanta
