#pragma once

// Turns one request into one reply. The first line names the request type:
// "execute" runs the rest as CAOS; any other type is refused with an error.
// The --answer and --garbage-replies switches are applied here.

#include "sim/engine/Engine.h"
#include "sim/world/Rng.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrvantaSim {

struct Reply {
    std::string text;
    std::int32_t resultCode = 0;  // 0 success, 1 error (the text is the message)
};

struct HandlerSettings {
    // Scripts answered with a fixed reply (result code 0) instead of running.
    std::vector<std::pair<std::string, std::string>> answers;
    bool garbageReplies = false;
    std::uint64_t seed = 1;
};

class RequestHandler {
public:
    RequestHandler(Engine& engine, HandlerSettings settings);

    // `maxReplyBytes` bounds the output kept (the reply is cut to the shared
    // buffer anyway).
    Reply Handle(std::string_view request, std::size_t maxReplyBytes);

private:
    Engine& engine_;
    HandlerSettings settings_;
    Rng rng_;
};

}  // namespace OrvantaSim
