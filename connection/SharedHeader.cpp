/*
 * Reads and writes the header fields byte by byte and bounds the lengths found there by the size
 * of the mapped view. ReadReply builds on the other helpers: capacity first, then the reply length
 * cut to it.
 */
#include "connection/SharedHeader.h"

#include <algorithm>
#include <cstring>

namespace RoveraviDirezudada::SharedHeader {

std::uint32_t ReadU32(const std::uint8_t* view, std::size_t offset)
{
    const std::uint8_t* p = view + offset;
    // Built from single bytes, so neither host byte order nor alignment matters: 21 4E 00 00 gives
    // 0x4E21, or 20001.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteU32(std::uint8_t* view, std::size_t offset, std::uint32_t value)
{
    std::uint8_t* p = view + offset;
    p[0] = static_cast<std::uint8_t>(value & 0xFFu);
    p[1] = static_cast<std::uint8_t>((value >> 8) & 0xFFu);
    p[2] = static_cast<std::uint8_t>((value >> 16) & 0xFFu);
    p[3] = static_cast<std::uint8_t>((value >> 24) & 0xFFu);
}

bool HasMagic(const std::uint8_t* view, std::size_t viewSize)
{
    return view != nullptr && viewSize >= kHeaderSize &&
           std::memcmp(view + kMagicOffset, kMagic.data(), kMagic.size()) == 0;
}

std::uint32_t Capacity(std::uint32_t bufferSizeField, std::size_t viewSize)
{
    if (viewSize < kHeaderSize) {
        return 0;
    }
    // The check above keeps this unsigned subtraction from wrapping. A field of 1048576 in a
    // 4096-byte view gives 4072.
    const std::size_t available = viewSize - kHeaderSize;
    return static_cast<std::uint32_t>(std::min<std::size_t>(bufferSizeField, available));
}

std::size_t ReplyLength(const std::uint8_t* data, std::uint32_t dataLengthField, std::uint32_t capacity)
{
    std::size_t n = std::min(dataLengthField, capacity);
    // Testing n first keeps an empty reply from reading data[-1]. "ping" with its zero has length
    // 5 and gives 4.
    if (n > 0 && data[n - 1] == 0) {
        --n;
    }
    return n;
}

bool ReplyFillsBuffer(std::uint32_t dataLengthField, std::uint32_t capacity)
{
    return dataLengthField >= capacity;
}

Reply ReadReply(const std::uint8_t* view, std::size_t viewSize)
{
    if (view == nullptr || viewSize < kHeaderSize) {
        return {};
    }
    const std::uint8_t* data = view + kHeaderSize;
    const std::uint32_t capacity = Capacity(ReadU32(view, kBufferSizeOffset), viewSize);
    const std::uint32_t dataLength = ReadU32(view, kDataLengthOffset);
    const std::size_t n = ReplyLength(data, dataLength, capacity);
    // The text points into the view, so copy it before the area is unmapped or reused.
    return {std::string_view(reinterpret_cast<const char*>(data), n),
            static_cast<std::int32_t>(ReadU32(view, kResultCodeOffset)), ReplyFillsBuffer(dataLength, capacity)};
}

}  // namespace RoveraviDirezudada::SharedHeader
