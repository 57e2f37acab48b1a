#pragma once

#include "capture/CommandResult.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The checks that turn an engine's answer into a CommandResult. They are pure
// functions of the reply text, so they can be tested and fuzzed on their own.
// Every reply is outside input: any bytes at all give a result, never a crash,
// and reply text quoted in a message is made fit to show (EngineText.h).

namespace Orvanta {

// The outcome of a script the engine answered, given its result code and reply.
// A non-zero code is an engine error. With expectEmptyReply, a reply that is not
// all white space is an error too. Errors carry the whole reply as the message
// and are ProfilerMissing when the reply speaks of the missing agent profiler.
CommandResult CheckScriptReply(std::int32_t resultCode, const std::string& reply, bool expectEmptyReply);

// True when the reply says that the engine has no agent profiler: it contains
// both "Agent profiler" and "compiled", letter case ignored.
bool IsProfilerMissingReply(std::string_view reply);

// Reads the reply of "outv wtik". On success stores the tick count.
CommandResult ParseTickReply(std::string_view reply, std::int32_t& ticks);

// Reads the reply of one agent-count batch of rowCount rows: one non-negative
// integer per row, then "done", then nothing. No value when the reply breaks
// any of these rules.
std::optional<std::vector<std::int32_t>> ParseAgentCountReply(std::string_view reply, std::size_t rowCount);

// Checks the reply of the Kill All script: "done" once trimmed.
CommandResult CheckKillAllReply(std::string_view reply);

// Reads the reply of the Kill Percentage script: a non-negative integer, then
// "killed", then nothing. On success stores the number of agents deleted.
CommandResult ParseKillPercentageReply(std::string_view reply, std::int32_t& deleted);

}  // namespace Orvanta
