// Replies over the engine's socket as any peer may send them, for any script:
// telling an error from output must never read outside either text, and the
// engine's own error text (as the stand-in writes it, the failing place
// anywhere in the script) must always be told as an error.

#include "connection/SocketFraming.h"
#include "sim/server/SocketExchange.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace Framing = RoveraviDirezudada::SocketFraming;
    if (size < 2) {
        return 0;
    }
    const std::size_t split = data[0] % size;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string script = bytes.substr(0, split);
    const std::string reply = bytes.substr(split);
    const std::optional<std::string> request = Framing::BuildRequest(script);
    if (!request) {
        return 0;
    }
    (void)Framing::IsErrorReply(reply, *request);
    const std::size_t position = (split * 131 + reply.size()) % (script.size() + 1);
    if (!Framing::IsErrorReply(reply + Orvanta::Sim::ErrorExcerpt(script, position), *request)) {
        __builtin_trap();
    }
    return 0;
}
