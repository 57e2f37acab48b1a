// Feeds arbitrary bytes to the checks of the engine's replies: the tick
// counter, an agent-count batch, both kill replies and the general script
// reply rule. Besides not crashing, each accepted reply must keep the
// promises its caller relies on, and every message must be fit to show:
// valid UTF-8 with no control character but line feeds and tabs.

#include "capture/EngineText.h"
#include "capture/ReplyChecks.h"
#include "capture/ReplyText.h"
#include "common/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace Orvanta;

namespace {

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void RequireShowable(const std::string& message)
{
    Require(IsWellFormedUtf8(message));
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        Require(byte >= 0x20 || c == '\n' || c == '\t');
        Require(byte != 0x7F);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the batch size (0 to 32 rows); the rest is the reply.
    const std::size_t rowCount = data[0] % 33u;
    const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);

    std::int32_t ticks = 0;
    const CommandResult tick = ParseTickReply(reply, ticks);
    if (tick.IsOk()) {
        Require(std::to_string(ticks).size() <= ReplyText::Trim(reply).size());
    } else {
        Require(tick.status == CommandStatus::BadReply && !tick.message.empty());
        RequireShowable(tick.message);
    }

    const auto counts = ParseAgentCountReply(reply, rowCount);
    if (counts) {
        Require(counts->size() == rowCount);
        for (const std::int32_t count : *counts) {
            Require(count >= 0);
        }
    }

    const CommandResult killAll = CheckKillAllReply(reply);
    Require(killAll.IsOk() == (ReplyText::Trim(reply) == "done"));
    Require(killAll.IsOk() || !killAll.message.empty());
    RequireShowable(killAll.message);

    std::int32_t deleted = -1;
    const CommandResult killSome = ParseKillPercentageReply(reply, deleted);
    Require(killSome.IsOk() ? deleted >= 0 : (deleted == -1 && !killSome.message.empty()));
    RequireShowable(killSome.message);

    const std::int32_t code = static_cast<std::int32_t>(data[0] & 3u) - 1;
    const CommandResult script = CheckScriptReply(code, reply, (data[0] & 4u) != 0);
    Require(script.IsOk() || script.message == EngineTextForMessage(reply));
    RequireShowable(script.message);
    // Text that is already showable UTF-8 stays as it is.
    const std::string shown = EngineTextForMessage(reply);
    Require(EngineTextForMessage(shown) == shown);
    return 0;
}
