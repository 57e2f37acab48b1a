#pragma once

// The layout of the engine's shared memory area and the checked reads of it.
//
// The area starts with a 24-byte header (little-endian) followed by the data
// area:
//   0  magic "c2e@"            4  engine process id
//   8  result code (signed)   12  data length
//  16  buffer size            20  unused
//  24  data: the zero-terminated request, then the engine's reply
//
// A client marks its request unanswered in the result-code field (see
// kUnansweredResultCode); the engine's answer writes over the mark.
//
// Everything in it is written by another process, so no length read from it
// is trusted: the data area used is the smaller of the buffer-size field and
// what the mapped view really holds after the header, and a reply length is
// cut to that capacity.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace RoveraviDirezudada::SharedHeader {

inline constexpr std::size_t kMagicOffset = 0;
inline constexpr std::size_t kProcessIdOffset = 4;
inline constexpr std::size_t kResultCodeOffset = 8;
inline constexpr std::size_t kDataLengthOffset = 12;
inline constexpr std::size_t kBufferSizeOffset = 16;
inline constexpr std::size_t kHeaderSize = 24;
inline constexpr std::string_view kMagic = "c2e@";

// What a client writes into the result-code field along with its request.
// The engine writes its own result code there with every answer (0 or 1), so
// while the field still holds this value the request in the data area hasn't
// been answered, and any client, in any process, can see that an answer is
// still owed before it sends a request of its own.
inline constexpr std::int32_t kUnansweredResultCode = INT32_MIN;

// Reads and writes of 32-bit little-endian fields; the caller guarantees
// that offset + 4 lies inside the view.
std::uint32_t ReadU32(const std::uint8_t* view, std::size_t offset);
void WriteU32(std::uint8_t* view, std::size_t offset, std::uint32_t value);

// True when the view holds the whole header and starts with the magic.
bool HasMagic(const std::uint8_t* view, std::size_t viewSize);

// Bytes of data area that may be used: min(buffer-size field, viewSize - 24),
// 0 when the view does not even hold the header.
std::uint32_t Capacity(std::uint32_t bufferSizeField, std::size_t viewSize);

// Number of reply bytes to take from the data area: the data-length field cut
// to the capacity, less one trailing zero byte if there is one.
std::size_t ReplyLength(const std::uint8_t* data, std::uint32_t dataLengthField, std::uint32_t capacity);

// True when the reply the engine left fills the whole data area: the engine
// cuts a reply that doesn't fit at capacity - 1 bytes and adds its zero byte,
// so such a reply can't be told from a cut one and is never taken as whole.
bool ReplyFillsBuffer(std::uint32_t dataLengthField, std::uint32_t capacity);

// The reply the engine left in a view of viewSize bytes (which holds at least
// the header): its bytes inside the data area and the result code.
struct Reply {
    std::string_view text;
    std::int32_t resultCode = 0;
    bool cut = false;  // it fills the data area (ReplyFillsBuffer)
};
Reply ReadReply(const std::uint8_t* view, std::size_t viewSize);

}  // namespace RoveraviDirezudada::SharedHeader
