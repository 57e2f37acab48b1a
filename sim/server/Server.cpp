/*
 * Runs the engine behind a set of named system objects that a client uses to pass requests. Start
 * creates them, then Run loops on one thread, alternating between waiting for the request event,
 * serving one request and ticking the world. A request travels from the shared area through the
 * log and the handler back into the same area, after which the result event tells the client to
 * read. Close undoes Start and may be called more than once.
 */
#include "sim/server/Server.h"

#include "connection/os/Process.h"
#include "sim/server/StopSignal.h"
#include "sim/server/TickScheduler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace Orvanta::Sim {

namespace Os = RoveraviDirezudada::Os;

namespace {

// The loop wakes at least this often to look at its parent process.
constexpr std::uint32_t kLongestWaitMs = 250;

}  // namespace

Server::Server(const SimOptions& simOptions, Engine& servedEngine, RequestHandler& requestHandler,
               RequestLog& requestLog)
    : options(simOptions), engine(servedEngine), handler(requestHandler), log(requestLog)
{}

Server::~Server()
{
    Close();
}

bool Server::Start(std::string& error)
{
    const std::string& game = options.game;
    std::string why;
    if (!mutex.Create(game + "_mutex", true, &why)) {
        error = "cannot create the mutex of '" + game + "': " + why;
        return false;
    }
    // Without a request event the result event and the mapping are left out too, so just the mutex
    // exists and Run does nothing but tick.
    const bool onlyMutex = options.noRequestEvent;
    if (!onlyMutex && !request.Create(game + "_request", &why)) {
        error = "cannot create the request event of '" + game + "': " + why;
        return false;
    }
    if (!onlyMutex && !options.noResultEvent && !result.Create(game + "_result", &why)) {
        error = "cannot create the result event of '" + game + "': " + why;
        return false;
    }
    if (!onlyMutex && !options.noMapping) {
        if (!mapping.Create(game + "_mem", SharedHeader::kHeaderSize + options.bufferSize, &why) || !mapping.Map()) {
            // Map reports no reason of its own, so an empty text here means that creation worked
            // and mapping failed.
            error = "cannot create the shared memory of '" + game + "': " + (why.empty() ? "mapping failed" : why);
            return false;
        }
        area = MakeSharedArea(mapping.Data(), mapping.ViewSize(), options.bufferSize);
        if (!area) {
            error = "the shared memory of '" + game + "' is too small";
            return false;
        }
        // The override changes just the size announced in the header; replies are still bounded by
        // the real capacity.
        const auto bufferField = options.headerBufferSize.value_or(static_cast<std::uint32_t>(area->capacity));
        WriteHeader(*area, options.badMagic ? kBadMagic : SharedHeader::kMagic, Os::CurrentProcessId(), bufferField);
    }
    // Released after the header is written, so a client that takes the mutex first finds the
    // header complete.
    mutex.Release();
    if (request.IsOpen()) {
        // A stop sets the request event to end the wait in Run early. The callback holds this
        // object's address, so Close must remove it.
        StopSignal::SetWake([this] { request.Set(); });
    }
    return true;
}

bool Server::ParentGone()
{
    return options.parentPid && !Os::IsProcessRunning(*options.parentPid);
}

int Server::Run()
{
    TickScheduler ticks(options.tickRate, TickScheduler::Clock::now());
    auto lastParentCheck = TickScheduler::Clock::now();
    while (!StopSignal::Requested()) {
        const auto now = TickScheduler::Clock::now();
        // If the next tick is 1000 ms away, the wait is still cut to 250 ms so that the parent
        // check isn't delayed.
        const std::uint32_t wait = std::min(ticks.MillisecondsUntilNext(now), kLongestWaitMs);
        bool pending = false;
        if (request.IsOpen()) {
            pending = request.Wait(wait) == Os::EventWait::Signalled;
        } else {
            StopSignal::SleepFor(std::chrono::milliseconds(wait));
        }
        // Checked again because the event may have been set by the stop callback, in which case
        // there is no request to read.
        if (StopSignal::Requested()) {
            break;
        }
        // Without a mapping the signal is consumed and nothing is served.
        if (pending && area) {
            ServeOne();
        }
        // The clock is read again because serving may have taken long. The world ticks at most
        // once per pass, so requests are never handled in the middle of a tick.
        const auto after = TickScheduler::Clock::now();
        if (ticks.TakeDue(after)) {
            engine.Tick();
        }
        if (after - lastParentCheck >= std::chrono::milliseconds(kLongestWaitMs)) {
            lastParentCheck = after;
            if (ParentGone()) {
                break;
            }
        }
    }
    return 0;
}

void Server::ServeOne()
{
    const std::string requestText = ReadRequest(*area);
    log.Append(requestText);
    if (options.exitDuringRequest) {
        // _Exit runs no destructors and need not flush stdout, so both are done by hand. The
        // request is already logged and gets no reply.
        Close();
        std::fflush(stdout);
        std::_Exit(3);
    }
    // The request stays unanswered and the result event unset, while Run keeps ticking.
    if (options.hang) {
        return;
    }
    // A true result from the sleep abandons the request without a reply.
    if (options.slowMs > 0 && StopSignal::SleepFor(std::chrono::milliseconds(options.slowMs))) {
        return;
    }
    const Reply reply = handler.Handle(requestText, area->capacity);
    ReplyShape shape;
    shape.zeroByte = !options.noZeroByte;
    shape.lengthOverride = options.replyLength;
    WriteReply(*area, reply.text, reply.resultCode, shape);
    // Set after the reply is in place, so a client woken by the event doesn't read a half-written
    // one.
    if (result.IsOpen()) {
        result.Set();
    }
}

void Server::Close()
{
    // The wake callback goes first because it uses the request event closed below. The area is
    // dropped before the mapping because it refers to the mapped memory.
    StopSignal::SetWake({});
    area.reset();
    mapping.Close();
    result.Close();
    request.Close();
    mutex.Close();
}

}  // namespace Orvanta::Sim
