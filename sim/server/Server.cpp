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

Server::Server(const SimOptions& options, Engine& engine, RequestHandler& handler, RequestLog& log)
    : options_(options), engine_(engine), handler_(handler), log_(log)
{}

Server::~Server()
{
    Close();
}

bool Server::Start(std::string& error)
{
    const std::string& game = options_.game;
    std::string why;
    if (!mutex_.Create(game + "_mutex", true, &why)) {
        error = "cannot create the mutex of '" + game + "': " + why;
        return false;
    }
    const bool onlyMutex = options_.noRequestEvent;
    if (!onlyMutex && !request_.Create(game + "_request", &why)) {
        error = "cannot create the request event of '" + game + "': " + why;
        return false;
    }
    if (!onlyMutex && !options_.noResultEvent && !result_.Create(game + "_result", &why)) {
        error = "cannot create the result event of '" + game + "': " + why;
        return false;
    }
    if (!onlyMutex && !options_.noMapping) {
        if (!mapping_.Create(game + "_mem", SharedHeader::kHeaderSize + options_.bufferSize, &why) || !mapping_.Map()) {
            error = "cannot create the shared memory of '" + game + "': " + (why.empty() ? "mapping failed" : why);
            return false;
        }
        area_ = MakeSharedArea(mapping_.Data(), mapping_.ViewSize(), options_.bufferSize);
        if (!area_) {
            error = "the shared memory of '" + game + "' is too small";
            return false;
        }
        const auto bufferField = options_.headerBufferSize.value_or(static_cast<std::uint32_t>(area_->capacity));
        WriteHeader(*area_, options_.badMagic ? kBadMagic : SharedHeader::kMagic, Os::CurrentProcessId(), bufferField);
    }
    mutex_.Release();
    if (request_.IsOpen()) {
        StopSignal::SetWake([this] { request_.Set(); });
    }
    return true;
}

bool Server::ParentGone()
{
    return options_.parentPid && !Os::IsProcessRunning(*options_.parentPid);
}

int Server::Run()
{
    TickScheduler ticks(options_.tickRate, TickScheduler::Clock::now());
    auto lastParentCheck = TickScheduler::Clock::now();
    while (!StopSignal::Requested()) {
        const auto now = TickScheduler::Clock::now();
        const std::uint32_t wait = std::min(ticks.MillisecondsUntilNext(now), kLongestWaitMs);
        bool pending = false;
        if (request_.IsOpen()) {
            pending = request_.Wait(wait) == Os::EventWait::Signalled;
        } else {
            StopSignal::SleepFor(std::chrono::milliseconds(wait));
        }
        if (StopSignal::Requested()) {
            break;
        }
        if (pending && area_) {
            ServeOne();
        }
        const auto after = TickScheduler::Clock::now();
        if (ticks.TakeDue(after)) {
            engine_.Tick();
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
    const std::string request = ReadRequest(*area_);
    log_.Append(request);
    if (options_.exitDuringRequest) {
        Close();
        std::fflush(stdout);
        std::_Exit(3);
    }
    if (options_.hang) {
        return;
    }
    if (options_.slowMs > 0 && StopSignal::SleepFor(std::chrono::milliseconds(options_.slowMs))) {
        return;
    }
    const Reply reply = handler_.Handle(request, area_->capacity);
    ReplyShape shape;
    shape.zeroByte = !options_.noZeroByte;
    shape.lengthOverride = options_.replyLength;
    WriteReply(*area_, reply.text, reply.resultCode, shape);
    if (result_.IsOpen()) {
        result_.Set();
    }
}

void Server::Close()
{
    StopSignal::SetWake({});
    area_.reset();
    mapping_.Close();
    result_.Close();
    request_.Close();
    mutex_.Close();
}

}  // namespace Orvanta::Sim
