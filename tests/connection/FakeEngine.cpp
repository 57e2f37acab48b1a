/*
 * Plays the engine's half of the shared-memory exchange inside the test process. The constructor
 * creates the chosen named objects from one game name and fills in the header. Serve then starts a
 * thread that waits for the request event, reads the request out of the mapping, passes it to the
 * handler, writes the reply over it and sets the result event. The list of requests is shared with
 * the test's thread and guarded by a lock, while an atomic flag tells the loop to end.
 */
#include "tests/connection/FakeEngine.h"

#include "connection/SharedHeader.h"
#include "connection/os/Process.h"

#include <algorithm>
#include <cstring>

namespace Orvanta {

namespace Test {

namespace Os = RoveraviDirezudada::Os;
namespace Header = RoveraviDirezudada::SharedHeader;

std::string UniqueGameName(const std::string& what)
{
    // The process id keeps programs running at the same time apart, and the counter keeps calls
    // within one program apart, even when they pass the same text.
    static std::atomic<int> counter{0};
    return "Orvanta Fake " + std::to_string(Os::CurrentProcessId()) + " " + std::to_string(++counter) + " " + what;
}

FakeEngine::FakeEngine(std::string gameName, FakeEngineOptions engineOptions)
    : game(std::move(gameName)), options(engineOptions)
{
    const auto fail = [this](const std::string& why) {
        ok = false;
        error = why;
    };
    // Created already owned, so a client that opens the mutex early can't acquire it before the
    // header below is written.
    if (options.mutex && !mutex.Create(game + "_mutex", true, &error)) {
        fail(error);
    }
    if (options.requestEvent && !request.Create(game + "_request", &error)) {
        fail(error);
    }
    if (options.resultEvent && !result.Create(game + "_result", &error)) {
        fail(error);
    }
    if (options.mapping) {
        if (!mapping.Create(game + "_mem", options.mappingSize, &error) || !mapping.Map()) {
            fail(error.empty() ? "cannot map" : error);
        } else {
            std::uint8_t* view = mapping.Data();
            // The view may be larger than what was asked for, so the smaller size counts: with the
            // default 4120 bytes the buffer size field becomes 4096.
            const std::size_t size = std::min(mapping.ViewSize(), options.mappingSize);
            std::memcpy(view, options.magic.data(), std::min(options.magic.size(), size));
            // A mapping smaller than the header gets only as much of the magic as fits, and no
            // fields.
            if (size >= Header::kHeaderSize) {
                Header::WriteU32(view, Header::kProcessIdOffset, options.processId.value_or(Os::CurrentProcessId()));
                Header::WriteU32(view, Header::kDataLengthOffset, 0);
                Header::WriteU32(
                    view, Header::kBufferSizeOffset,
                    options.bufferSizeField.value_or(static_cast<std::uint32_t>(size - Header::kHeaderSize)));
            }
        }
    }
    if (options.mutex && mutex.IsOpen()) {
        mutex.Release();
    }
}

FakeEngine::~FakeEngine()
{
    // Set before the event, so that the woken loop sees it and doesn't take the wake-up for a
    // request.
    stop = true;
    if (thread.joinable()) {
        request.Set();
        thread.join();
    }
}

void FakeEngine::Serve(std::function<FakeReply(const std::string&)> replyHandler)
{
    // Stored before the thread starts, because Loop reads it without a lock.
    handler = std::move(replyHandler);
    thread = std::thread([this] { Loop(); });
}

std::vector<std::string> FakeEngine::Requests()
{
    std::lock_guard<std::mutex> lock(requestsLock);
    return requests;
}

void FakeEngine::Loop()
{
    while (!stop) {
        // The short wait bounds how long a stop can go unnoticed.
        if (request.Wait(50) != Os::EventWait::Signalled || stop) {
            continue;
        }
        std::uint8_t* view = mapping.Data();
        const std::uint32_t capacity =
            Header::Capacity(Header::ReadU32(view, Header::kBufferSizeOffset), mapping.ViewSize());
        // The length was written by the client, so it is limited before that many bytes are read.
        const std::uint32_t length = std::min(Header::ReadU32(view, Header::kDataLengthOffset), capacity);
        std::string requestText(reinterpret_cast<const char*>(view + Header::kHeaderSize), length);
        if (!requestText.empty() && requestText.back() == '\0') {
            requestText.pop_back();
        }
        {
            std::lock_guard<std::mutex> lock(requestsLock);
            requests.push_back(requestText);
        }
        const FakeReply reply = handler(requestText);
        std::string bytes = reply.bytes;
        if (reply.zeroByte) {
            bytes.push_back('\0');
        }
        const std::size_t room = mapping.ViewSize() - Header::kHeaderSize;
        std::memcpy(view + Header::kHeaderSize, bytes.data(), std::min(bytes.size(), room));
        Header::WriteU32(view, Header::kResultCodeOffset, static_cast<std::uint32_t>(reply.resultCode));
        Header::WriteU32(view, Header::kDataLengthOffset,
                         reply.dataLength.value_or(static_cast<std::uint32_t>(bytes.size())));
        // Comes last: a client woken by it must find the text, code and length complete.
        result.Set();
    }
}

}  // namespace Test

}  // namespace Orvanta
