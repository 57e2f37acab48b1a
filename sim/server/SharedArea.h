#pragma once

// The engine's side of the exchange over the shared memory area, whose layout
// is the connection's (connection/SharedHeader.h).
//
// Everything read from the area was written by a client and is checked: the
// request's length is clipped to the real capacity and the request ends at
// its first zero byte.

#include "connection/SharedHeader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvanta::Sim {

namespace SharedHeader = RoveraviDirezudada::SharedHeader;

// What --bad-magic writes instead of SharedHeader::kMagic.
inline constexpr std::string_view kBadMagic = "c2e!";

// A view of the mapped area: `base` holds `viewSize` bytes; the data area
// really holds `capacity` bytes (at least 1).
struct SharedArea {
    std::uint8_t* base = nullptr;
    std::size_t viewSize = 0;
    std::size_t capacity = 0;
};

// The area for a view, with the capacity the engine was asked for clipped to
// what the view holds after the header. Nothing when the view is too small to
// hold the header and one data byte.
std::optional<SharedArea> MakeSharedArea(std::uint8_t* base, std::size_t viewSize, std::size_t wantedCapacity);

void WriteHeader(const SharedArea& area, std::string_view magic, std::uint32_t pid, std::uint32_t bufferSizeField);

// The pending request: the bytes from offset 24 up to the first zero byte,
// within the data length the client wrote and never beyond the capacity.
std::string ReadRequest(const SharedArea& area);

struct ReplyShape {
    bool zeroByte = true;                         // false: no terminating zero byte
    std::optional<std::uint32_t> lengthOverride;  // written as the data length instead
};

// Writes the reply over the request: cut at capacity - 1 bytes, then the zero
// byte, the data length (zero byte counted) and the result code.
void WriteReply(const SharedArea& area, std::string_view reply, std::int32_t resultCode, const ReplyShape& shape);

}  // namespace Orvanta::Sim
