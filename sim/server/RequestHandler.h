#pragma once

// Turns one request into one reply. The first word of the first line names
// the request type, as the engine reads it: "execute" and "iscr" run the rest
// as CAOS, "scrp F G S E" installs the script that follows as an event script,
// and any other type gets an empty reply with result code 0. In strict mode
// (--strict-requests) only an "execute" line is served and anything else is
// refused with an error. The --answer and --garbage-replies switches are
// applied here.

#include "sim/engine/Engine.h"
#include "sim/world/Rng.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvanta::Sim {

struct Reply {
    std::string text;
    std::int32_t resultCode = 0;  // 0 success, 1 error (the text is the message)
};

struct HandlerSettings {
    // Scripts answered with a fixed reply (result code 0) instead of running.
    std::vector<std::pair<std::string, std::string>> answers;
    bool garbageReplies = false;
    bool strictRequests = false;
    std::uint64_t seed = 1;
};

class RequestHandler {
public:
    RequestHandler(Engine& engine, HandlerSettings settings);

    // `maxReplyBytes` bounds the output kept (the reply is cut to the shared
    // buffer anyway).
    Reply Handle(std::string_view request, std::size_t maxReplyBytes);

    // The event scripts installed with "scrp", by "F G S E".
    const std::map<std::string, std::string>& InstalledScripts() const { return installed; }

private:
    Reply RunCaos(std::string_view script, std::size_t maxReplyBytes);
    Reply InstallScript(std::string_view header, std::string_view script);
    void InstallInScriptorium(const std::string& key, std::string_view script);

    Engine& engine;
    HandlerSettings settings;
    Rng rng;
    std::map<std::string, std::string> installed;
};

}  // namespace Orvanta::Sim
