/*
 * Plays the client's side of a script exchange over shared memory, guarded by a mutex and
 * signalled by two events. The memory starts with a 24-byte header (magic at 0, process id at 4,
 * result code at 8, data length at 12, buffer size at 16), and the data follows. Open must return
 * true before an exchange; Reply then reads what the last exchange left, so call it before the
 * next one.
 */
#include "tests/sim/RawEngineClient.h"

#include <algorithm>
#include <cstring>

namespace Orvanta {

namespace SimTest {

namespace Os = RoveraviDirezudada::Os;

// Tries each object on its own, unlike Open, which stops at the first failure, so a partly present
// set shows up.
ObjectsPresent ProbeObjects(const std::string& game)
{
    ObjectsPresent present;
    Os::NamedMutex mutex;
    Os::NamedEvent request;
    Os::NamedEvent result;
    Os::SharedMapping mapping;
    present.mutex = mutex.Open(game + "_mutex");
    present.request = request.Open(game + "_request");
    present.result = result.Open(game + "_result");
    present.mapping = mapping.Open(game + "_mem");
    return present;
}

bool RawEngineClient::Open(const std::string& game)
{
    // The minimum of 24 keeps ViewSize() - 24 from wrapping around in Data and ExchangeRaw.
    return mutex.Open(game + "_mutex") && request.Open(game + "_request") && result.Open(game + "_result") &&
           mapping.Open(game + "_mem") && mapping.Map() && mapping.ViewSize() >= 24;
}

void RawEngineClient::Close()
{
    mapping.Close();
    result.Close();
    request.Close();
    mutex.Close();
}

std::uint32_t RawEngineClient::Field(std::size_t offset) const
{
    // A field that cannot be read looks the same as one that holds 0.
    if (!mapping.IsMapped() || mapping.ViewSize() < offset + 4) {
        return 0;
    }
    std::uint32_t value = 0;
    std::memcpy(&value, mapping.Data() + offset, 4);
    return value;
}

std::string RawEngineClient::Magic() const
{
    return mapping.IsMapped() ? std::string(reinterpret_cast<const char*>(mapping.Data()), 4) : std::string();
}

std::string RawEngineClient::Data(std::size_t n) const
{
    if (!mapping.IsMapped()) {
        return {};
    }
    n = std::min(n, mapping.ViewSize() - 24);
    return std::string(reinterpret_cast<const char*>(mapping.Data() + 24), n);
}

std::string RawEngineClient::Reply() const
{
    std::string reply = Data(DataLength());
    if (!reply.empty() && reply.back() == '\0') {
        reply.pop_back();
    }
    return reply;
}

bool RawEngineClient::Exchange(std::string_view requestText, std::chrono::milliseconds timeout)
{
    std::string bytes(requestText);
    // The zero byte counts in the length: "ping" is sent as 5 bytes.
    bytes += '\0';
    return ExchangeRaw(bytes, static_cast<std::uint32_t>(bytes.size()), timeout);
}

bool RawEngineClient::ExchangeRaw(std::string_view bytes, std::uint32_t lengthField, std::chrono::milliseconds timeout)
{
    const auto ms = static_cast<std::uint32_t>(timeout.count());
    // Nothing else holds the mutex in these tests (the engine releases it
    // before it is ready), so an untimed wait cannot block; it also keeps the
    // thread sanitizer, which does not follow timed locks, accurate.
    const Os::MutexWait got = mutex.Wait(Os::kInfiniteTimeout);
    if (got != Os::MutexWait::Acquired && got != Os::MutexWait::Abandoned) {
        return false;
    }
    const std::size_t room = mapping.ViewSize() - 24;
    // Text beyond the view is cut, but the length field is still written as given.
    std::memcpy(mapping.Data() + 24, bytes.data(), std::min(bytes.size(), room));
    std::memcpy(mapping.Data() + 12, &lengthField, 4);
    // Reset comes before the request is set: a leftover signal would pass for an answer, and a
    // later reset could erase the real one.
    result.Reset();
    request.Set();
    const bool answered = result.Wait(ms) == Os::EventWait::Signalled;
    mutex.Release();
    return answered;
}

}  // namespace SimTest

}  // namespace Orvanta
