// The shared memory area as another process may leave it: any bytes, any
// size. Reading the reply must stay inside the view whatever the header says.

#include "connection/SharedHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace Header = RoveraviDirezudada::SharedHeader;
    // A heap copy of exactly `size` bytes, so that any read past the view is
    // caught by the address sanitizer.
    std::vector<std::uint8_t> view(data, data + size);
    const std::uint8_t* p = view.empty() ? nullptr : view.data();
    (void)Header::HasMagic(p, view.size());
    const Header::Reply reply = Header::ReadReply(p, view.size());
    const std::string copy(reply.text);
    if (!copy.empty() && (reply.text.data() < reinterpret_cast<const char*>(p) + Header::kHeaderSize ||
                          reply.text.data() + reply.text.size() > reinterpret_cast<const char*>(p) + view.size())) {
        __builtin_trap();
    }
    // A reply taken as whole never fills the data area: the engine cuts one
    // that doesn't fit at capacity - 1 bytes.
    if (size >= Header::kHeaderSize && !reply.cut &&
        reply.text.size() >= Header::Capacity(Header::ReadU32(p, Header::kBufferSizeOffset), view.size()) &&
        !reply.text.empty()) {
        __builtin_trap();
    }
    return 0;
}
