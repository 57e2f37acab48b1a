/*
 * Reads requests from and writes replies into one mapped area, where a header is followed by a
 * data area that both directions share. MakeSharedArea sets the bounds that the other functions
 * rely on without testing them again. A reply overwrites the request, so ReadRequest returns its
 * own copy, which has to be taken before WriteReply runs.
 */
#include "sim/server/SharedArea.h"

#include <algorithm>
#include <cstring>

namespace Orvanta::Sim {

using SharedHeader::kBufferSizeOffset;
using SharedHeader::kDataLengthOffset;
using SharedHeader::kHeaderSize;
using SharedHeader::kProcessIdOffset;
using SharedHeader::kResultCodeOffset;
using SharedHeader::ReadU32;
using SharedHeader::WriteU32;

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
    // At most four bytes are copied; a shorter magic leaves the rest of those four as they were.
    std::memcpy(area.base, magic.data(), std::min<std::size_t>(magic.size(), 4));
    WriteU32(area.base, kProcessIdOffset, pid);
    WriteU32(area.base, kResultCodeOffset, 0);
    WriteU32(area.base, kDataLengthOffset, 0);
    WriteU32(area.base, kBufferSizeOffset, bufferSizeField);
}

std::string ReadRequest(const SharedArea& area)
{
    const std::size_t length = std::min<std::size_t>(ReadU32(area.base, kDataLengthOffset), area.capacity);
    const auto* data = reinterpret_cast<const char*>(area.base + kHeaderSize);
    const void* zero = std::memchr(data, 0, length);
    const std::size_t used = zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : length;
    return std::string(data, used);
}

void WriteReply(const SharedArea& area, std::string_view reply, std::int32_t resultCode, const ReplyShape& shape)
{
    // MakeSharedArea gives a capacity of at least 1, so the subtraction can't wrap. The byte held
    // back is for the zero byte: with capacity 8, a 10-byte reply is cut to 7 and the zero goes to
    // index 7.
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
    WriteU32(area.base, kResultCodeOffset, static_cast<std::uint32_t>(resultCode));
    WriteU32(area.base, kDataLengthOffset,
             shape.lengthOverride ? *shape.lengthOverride : static_cast<std::uint32_t>(length));
}

}  // namespace Orvanta::Sim
