/*
 * Serves the TCP socket from a single loop that waits for a client, answers it and then ticks the
 * world. ServeOne runs inside that loop, so the world stands still while a client is served, and a
 * tick never meets a running request. ServeOne owns the client's socket and gathers bytes until
 * CompleteSocketRequest finds the end, then passes the script to the handler and sends back the
 * text. Start has to succeed before Run is called.
 */
#include "sim/server/SocketServer.h"

#include "connection/os/Process.h"
#include "sim/caos/Parser.h"
#include "sim/server/SocketExchange.h"
#include "sim/server/StopSignal.h"
#include "sim/server/TickScheduler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace Orvanta::Sim {

namespace Os = RoveraviDirezudada::Os;

namespace {

// The loop wakes at least this often to look for a stop and its parent.
constexpr std::uint32_t kLongestWaitMs = 100;
// A client that sends no complete request within this time is dropped
// unanswered, so that it can't hold up the world for long.
constexpr auto kRequestTime = std::chrono::seconds(5);
constexpr std::uint32_t kSendTimeoutMs = 10000;

}  // namespace

// Only references are kept, so all four objects have to outlive the server.
SocketServer::SocketServer(const SimOptions& simOptions, Engine& servedEngine, RequestHandler& requestHandler,
                           RequestLog& requestLog)
    : options(simOptions), engine(servedEngine), handler(requestHandler), log(requestLog)
{}

bool SocketServer::Start(std::uint16_t port, std::string& error)
{
    std::string why;
    if (!listener.Listen(Os::Ipv4Address(127, 0, 0, 1, port), why)) {
        error = "cannot listen on 127.0.0.1 port " + std::to_string(port) + ": " + why;
        return false;
    }
    return true;
}

std::uint16_t SocketServer::Port() const
{
    return listener.Port();
}

bool SocketServer::ParentGone() const
{
    return options.parentPid && !Os::IsProcessRunning(*options.parentPid);
}

int SocketServer::Run()
{
    TickScheduler ticks(options.tickRate, TickScheduler::Clock::now());
    auto lastParentCheck = TickScheduler::Clock::now();
    while (!StopSignal::Requested()) {
        const auto now = TickScheduler::Clock::now();
        // With the next tick 30 ms away Accept waits up to 30 ms; with it 400 ms away, up to 100.
        const std::uint32_t wait = std::min(ticks.MillisecondsUntilNext(now), kLongestWaitMs);
        Os::StreamSocket client;
        Os::SocketAddress peer;
        std::string why;
        const Os::SocketResult accepted = listener.Accept(client, peer, wait, why);
        // A stop may have come during the wait; a client accepted in that moment is dropped
        // unserved.
        if (StopSignal::Requested()) {
            break;
        }
        // Only this computer's clients, as the engine takes them.
        if (accepted == Os::SocketResult::Done && Os::IsLoopback(peer)) {
            ServeOne(std::move(client));
        }
        // The time is read again because ServeOne may have taken seconds, and ticks that fell due
        // meanwhile would be missed with the older value.
        const auto after = TickScheduler::Clock::now();
        if (ticks.TakeDue(after)) {
            engine.Tick();
        }
        // Passes can be much shorter than 100 ms at high tick rates, so this limits how often the
        // system is asked about the parent.
        if (after - lastParentCheck >= std::chrono::milliseconds(kLongestWaitMs)) {
            lastParentCheck = after;
            if (ParentGone()) {
                break;
            }
        }
    }
    return 0;
}

void SocketServer::ServeOne(Os::StreamSocket client)
{
    const std::size_t capacity = options.bufferSize;
    std::string received;
    std::optional<std::string_view> script;
    const auto deadline = std::chrono::steady_clock::now() + kRequestTime;
    std::string chunk(65536, '\0');
    bool closed = false;
    while (!script && !closed && received.size() < capacity && !StopSignal::Requested()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return;
        }
        std::size_t got = 0;
        std::string why;
        // The 50 ms limit brings the loop back to its tests for a stop and the deadline. The
        // deadline covers the whole request, so a client sending a byte now and then gains no
        // time.
        const Os::SocketResult result =
            client.Receive(chunk.data(), std::min(chunk.size(), capacity - received.size()), got, 50, why);
        if (result == Os::SocketResult::TimedOut) {
            continue;
        }
        if (result != Os::SocketResult::Done) {
            return;
        }
        // The loop condition leaves room for at least one byte, so the length asked for is never
        // 0, and receiving nothing means that the client closed its side.
        closed = got == 0;
        received.append(chunk.data(), got);
        // The script is a view into received, which must not grow once the view is set; the loop
        // condition ends the loop right then.
        script = CompleteSocketRequest(received);
    }
    // A client that closed its side, or filled the buffer, without the "rscr"
    // line has its text run as it came; one that sent nothing is no request.
    if (!script) {
        if (received.empty()) {
            return;
        }
        script = std::string_view(received);
    }
    // Logged ahead of the fault switches, so requests that are never answered appear in the log
    // too.
    log.Append(*script);
    if (options.exitDuringRequest) {
        // _Exit runs no destructors and flushes no streams, so the sockets are closed and the
        // output is flushed by hand.
        Close();
        std::fflush(stdout);
        std::_Exit(3);
    }
    if (options.hang) {
        unanswered.push_back(std::move(client));
        return;
    }
    if (options.slowMs > 0 && StopSignal::SleepFor(std::chrono::milliseconds(options.slowMs))) {
        return;
    }
    // One byte less than the buffer, the same limit that WriteReply has with its zero byte: the
    // default 1048576 allows 1048575 bytes of text.
    const std::size_t room = capacity > 0 ? capacity - 1 : 0;
    // Socket clients send bare CAOS, so the "execute" line is put in front here.
    const Reply reply = handler.Handle("execute\n" + std::string(*script), room);
    std::string text = reply.text;
    if (reply.resultCode != 0) {
        // The script is parsed again just to learn whether the error arose in reading or in
        // running it, which decides about the line break before the excerpt.
        text = SocketErrorText(reply.text, *script, !ParseScript(*script).ok);
    }
    // The excerpt is added after the handler applied its limit, so the text may have grown and is
    // cut again.
    if (text.size() > room) {
        text.resize(room);
    }
    std::string why;
    client.SendAll(text, kSendTimeoutMs, why);
}

void SocketServer::Close()
{
    unanswered.clear();
    listener.Close();
}

}  // namespace Orvanta::Sim
