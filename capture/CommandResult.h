#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Orvanta {

// How a game command ended. The numbers are fixed: callers may store them.
enum class CommandStatus : std::int32_t {
    Ok = 0,                // the command succeeded
    ConnectionFailed = 2,  // the script could not be sent or no answer came
    ScriptError = 3,       // the engine reported an error, or replied where no reply was expected
    ProfilerMissing = 4,   // the engine has no agent profiler
    BadReply = 5,          // the reply did not have the expected form
    Refused = 6,           // refused before anything was sent
};

// The outcome of one game command, returned by value by every command.
struct CommandResult {
    CommandStatus status = CommandStatus::Ok;
    std::int32_t code = 0;  // the engine's result code when it reported an error, else 0
    std::string message;    // UTF-8 text for the user; empty on success

    bool IsOk() const { return status == CommandStatus::Ok; }

    static CommandResult Success() { return {}; }
    static CommandResult Failure(CommandStatus status, std::int32_t code, std::string message)
    {
        CommandResult result;
        result.status = status;
        result.code = code;
        result.message = std::move(message);
        return result;
    }
};

}  // namespace Orvanta
