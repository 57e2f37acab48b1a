// Any bytes a client may write as a request: the stand-in engine parses and
// runs them over a small world without crashing, hanging or overflowing its
// reply buffer.

#include "sim/engine/Engine.h"
#include "sim/server/RequestHandler.h"
#include "sim/world/WorldFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kWorld = R"(world-name Fuzz
engine-work 100
agents 2 1 1 1 pointer 2 name=Hand
agents 4 1 1 2 creature 500 name=Wanderer
agents 2 15 1000 6 simple 20 name=Example (agent)
agents 3 0 0 2 compound 10
agents 2 21 1 2 simple 5 paused
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Orvanta::Sim::WorldDescription description = Orvanta::Sim::ParseWorldText(kWorld).description;
    Orvanta::Sim::EngineSettings settings;
    settings.maxScriptSteps = 200'000;
    settings.preamble = [] { return std::string("date - user - version"); };
    Orvanta::Sim::Engine engine{Orvanta::Sim::World(description), settings};
    engine.Tick();
    // An input is a script sent behind the "execute" line; one that starts
    // with '!' is the whole request after it (any request type, "scrp"
    // included), and one that starts with '#' the same for a strict engine.
    Orvanta::Sim::HandlerSettings handling;
    handling.strictRequests = size > 0 && data[0] == '#';
    Orvanta::Sim::RequestHandler handler(engine, handling);
    std::string request;
    if (size > 0 && (data[0] == '!' || data[0] == '#')) {
        request.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    } else {
        request = "execute\n";
        request.append(reinterpret_cast<const char*>(data), size);
    }

    constexpr std::size_t kCapacity = 4096;
    const Orvanta::Sim::Reply reply = handler.Handle(request, kCapacity);
    if (reply.text.size() > kCapacity || (reply.resultCode != 0 && reply.resultCode != 1)) {
        std::abort();
    }
    return 0;
}
