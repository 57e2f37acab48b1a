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
    static std::atomic<int> counter{0};
    return "Orvanta Fake " + std::to_string(Os::CurrentProcessId()) + " " + std::to_string(++counter) + " " + what;
}

FakeEngine::FakeEngine(std::string game, FakeEngineOptions options) : game_(std::move(game)), options_(options)
{
    const auto fail = [this](const std::string& why) {
        ok_ = false;
        error_ = why;
    };
    if (options_.mutex && !mutex_.Create(game_ + "_mutex", true, &error_)) {
        fail(error_);
    }
    if (options_.requestEvent && !request_.Create(game_ + "_request", &error_)) {
        fail(error_);
    }
    if (options_.resultEvent && !result_.Create(game_ + "_result", &error_)) {
        fail(error_);
    }
    if (options_.mapping) {
        if (!mapping_.Create(game_ + "_mem", options_.mappingSize, &error_) || !mapping_.Map()) {
            fail(error_.empty() ? "cannot map" : error_);
        } else {
            std::uint8_t* view = mapping_.Data();
            const std::size_t size = std::min(mapping_.ViewSize(), options_.mappingSize);
            std::memcpy(view, options_.magic.data(), std::min(options_.magic.size(), size));
            if (size >= Header::kHeaderSize) {
                Header::WriteU32(view, Header::kProcessIdOffset, options_.processId.value_or(Os::CurrentProcessId()));
                Header::WriteU32(view, Header::kDataLengthOffset, 0);
                Header::WriteU32(
                    view, Header::kBufferSizeOffset,
                    options_.bufferSizeField.value_or(static_cast<std::uint32_t>(size - Header::kHeaderSize)));
            }
        }
    }
    if (options_.mutex && mutex_.IsOpen()) {
        mutex_.Release();
    }
}

FakeEngine::~FakeEngine()
{
    stop_ = true;
    if (thread_.joinable()) {
        request_.Set();
        thread_.join();
    }
}

void FakeEngine::Serve(std::function<FakeReply(const std::string&)> handler)
{
    handler_ = std::move(handler);
    thread_ = std::thread([this] { Loop(); });
}

std::vector<std::string> FakeEngine::Requests()
{
    std::lock_guard<std::mutex> lock(requestsLock_);
    return requests_;
}

void FakeEngine::Loop()
{
    while (!stop_) {
        if (request_.Wait(50) != Os::EventWait::Signalled || stop_) {
            continue;
        }
        std::uint8_t* view = mapping_.Data();
        const std::uint32_t capacity =
            Header::Capacity(Header::ReadU32(view, Header::kBufferSizeOffset), mapping_.ViewSize());
        const std::uint32_t length = std::min(Header::ReadU32(view, Header::kDataLengthOffset), capacity);
        std::string request(reinterpret_cast<const char*>(view + Header::kHeaderSize), length);
        if (!request.empty() && request.back() == '\0') {
            request.pop_back();
        }
        {
            std::lock_guard<std::mutex> lock(requestsLock_);
            requests_.push_back(request);
        }
        const FakeReply reply = handler_(request);
        std::string bytes = reply.bytes;
        if (reply.zeroByte) {
            bytes.push_back('\0');
        }
        const std::size_t room = mapping_.ViewSize() - Header::kHeaderSize;
        std::memcpy(view + Header::kHeaderSize, bytes.data(), std::min(bytes.size(), room));
        Header::WriteU32(view, Header::kResultCodeOffset, static_cast<std::uint32_t>(reply.resultCode));
        Header::WriteU32(view, Header::kDataLengthOffset,
                         reply.dataLength.value_or(static_cast<std::uint32_t>(bytes.size())));
        result_.Set();
    }
}

}  // namespace Test

}  // namespace Orvanta
