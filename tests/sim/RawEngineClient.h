#pragma once

// A bare client of the engine's script interface for the stand-in engine's
// own end-to-end tests: it opens the four objects of a game and exchanges raw
// requests, so that the tests see the header and the data area byte for byte.

#include "connection/os/NamedEvent.h"
#include "connection/os/NamedMutex.h"
#include "connection/os/SharedMapping.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvanta {

namespace SimTest {

// Which of a game's four objects can be opened.
struct ObjectsPresent {
    bool mutex = false;
    bool request = false;
    bool result = false;
    bool mapping = false;
};
ObjectsPresent ProbeObjects(const std::string& game);

class RawEngineClient {
public:
    // Opens all four objects and maps the memory; false when any is missing.
    bool Open(const std::string& game);
    void Close();

    std::string Magic() const;
    std::uint32_t Pid() const { return Field(4); }
    std::int32_t ResultCode() const { return static_cast<std::int32_t>(Field(8)); }
    std::uint32_t DataLength() const { return Field(12); }
    std::uint32_t BufferSize() const { return Field(16); }
    std::size_t ViewSize() const { return mapping.ViewSize(); }
    // `n` bytes of the data area (never beyond the view).
    std::string Data(std::size_t n) const;

    // Writes a request as a client does (under the engine mutex: the text,
    // its zero byte, length + 1, reset result, set request) and waits for the
    // result event. False when no answer came in time.
    bool Exchange(std::string_view request, std::chrono::milliseconds timeout);

    // Like Exchange, but writes `lengthField` as the data length and the
    // bytes without a zero byte, as a careless client might.
    bool ExchangeRaw(std::string_view bytes, std::uint32_t lengthField, std::chrono::milliseconds timeout);

    // The reply of the last exchange: data length bytes, zero byte removed.
    std::string Reply() const;

private:
    std::uint32_t Field(std::size_t offset) const;

    RoveraviDirezudada::Os::NamedMutex mutex;
    RoveraviDirezudada::Os::NamedEvent request;
    RoveraviDirezudada::Os::NamedEvent result;
    RoveraviDirezudada::Os::SharedMapping mapping;
};

}  // namespace SimTest

}  // namespace Orvanta
