#include "sim/server/SharedArea.h"

#include <algorithm>
#include <cstring>

namespace OrvantaSim {

namespace {

constexpr std::size_t kPidOffset = 4;
constexpr std::size_t kResultOffset = 8;
constexpr std::size_t kLengthOffset = 12;
constexpr std::size_t kBufferSizeOffset = 16;

}  // namespace

std::uint32_t ReadU32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

void WriteU32(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    at[2] = static_cast<std::uint8_t>(value >> 16);
    at[3] = static_cast<std::uint8_t>(value >> 24);
}

std::optional<SharedArea> MakeSharedArea(std::uint8_t* base, std::size_t viewSize, std::size_t wantedCapacity)
{
    if (base == nullptr || viewSize < kHeaderSize + 1 || wantedCapacity == 0) {
        return std::nullopt;
    }
    SharedArea area;
    area.base = base;
    area.viewSize = viewSize;
    area.capacity = std::min(wantedCapacity, viewSize - kHeaderSize);
    return area;
}

void WriteHeader(const SharedArea& area, std::string_view magic, std::uint32_t pid, std::uint32_t bufferSizeField)
{
    std::memcpy(area.base, magic.data(), std::min<std::size_t>(magic.size(), 4));
    WriteU32(area.base + kPidOffset, pid);
    WriteU32(area.base + kResultOffset, 0);
    WriteU32(area.base + kLengthOffset, 0);
    WriteU32(area.base + kBufferSizeOffset, bufferSizeField);
}

std::string ReadRequest(const SharedArea& area)
{
    const std::size_t length = std::min<std::size_t>(ReadU32(area.base + kLengthOffset), area.capacity);
    const auto* data = reinterpret_cast<const char*>(area.base + kHeaderSize);
    const void* zero = std::memchr(data, 0, length);
    const std::size_t used = zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : length;
    return std::string(data, used);
}

void WriteReply(const SharedArea& area, std::string_view reply, std::int32_t resultCode, const ReplyShape& shape)
{
    const std::size_t n = std::min(reply.size(), area.capacity - 1);
    std::uint8_t* data = area.base + kHeaderSize;
    if (n > 0) {
        std::memcpy(data, reply.data(), n);
    }
    std::size_t length = n;
    if (shape.zeroByte) {
        data[n] = 0;
        ++length;
    }
    WriteU32(area.base + kResultOffset, static_cast<std::uint32_t>(resultCode));
    WriteU32(area.base + kLengthOffset,
             shape.lengthOverride ? *shape.lengthOverride : static_cast<std::uint32_t>(length));
}

}  // namespace OrvantaSim
