#pragma once

// An engine inside the test process, built from the creating half of the OS
// layer. It can leave out any of the four objects and write any header, so
// it shows faults that a real engine never has; with Serve() a thread answers
// requests through a handler.

#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "connection/os/SharedMapping.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Orvanta {

namespace Test {

// A game name no other test and no running game uses.
std::string UniqueGameName(const std::string& what);

struct FakeEngineOptions {
    bool mutex = true;
    bool requestEvent = true;
    bool resultEvent = true;
    bool mapping = true;
    std::size_t mappingSize = 24 + 4096;
    std::string magic = "c2e@";
    std::optional<std::uint32_t> bufferSizeField;  // default: mappingSize - 24
    std::optional<std::uint32_t> processId;        // default: this process
};

struct FakeReply {
    FakeReply(std::string text = {}, std::int32_t code = 0, bool withZeroByte = true)
        : bytes(std::move(text)), resultCode(code), zeroByte(withZeroByte)
    {}
    std::string bytes;
    std::int32_t resultCode = 0;
    bool zeroByte = true;                     // append a zero byte (counted in the length)
    std::optional<std::uint32_t> dataLength;  // write this length instead of the true one
};

class FakeEngine {
public:
    FakeEngine(std::string game, FakeEngineOptions options = {});
    ~FakeEngine();
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    bool Ok() const { return ok; }
    const std::string& Error() const { return error; }
    const std::string& Game() const { return game; }

    // Answers every request on a thread with handler(request text).
    void Serve(std::function<FakeReply(const std::string& request)> handler);

    std::vector<std::string> Requests();
    std::uint8_t* View() { return mapping.Data(); }

    RoveraviDirezudada::Os::NamedMutex& Mutex() { return mutex; }

private:
    void Loop();

    std::string game;
    FakeEngineOptions options;
    bool ok = true;
    std::string error;
    RoveraviDirezudada::Os::NamedMutex mutex;
    RoveraviDirezudada::Os::NamedEvent request;
    RoveraviDirezudada::Os::NamedEvent result;
    RoveraviDirezudada::Os::SharedMapping mapping;
    std::function<FakeReply(const std::string&)> handler;
    std::atomic<bool> stop{false};
    std::thread thread;
    std::mutex requestsLock;
    std::vector<std::string> requests;
};

}  // namespace Test

}  // namespace Orvanta
