/*
 * Turns the text a script sent back into a success, a parsed value or a failure with a message for
 * the user. The functions share no state, and each fits the reply of one kind of script. Numbers
 * go to the out parameters only on success, so a caller's value survives a failure. Game text
 * quoted in a message passes through EngineTextForMessage first.
 */
#include "capture/ReplyChecks.h"

#include "capture/EngineText.h"
#include "capture/ReplyText.h"

namespace Orvanta {

CommandResult CheckScriptReply(std::int32_t resultCode, const std::string& reply, bool expectEmptyReply)
{
    // With expectEmptyReply, a result code of 0 isn't enough: text left after trimming makes it a
    // failure, which then carries code 0.
    if (resultCode == 0 && (!expectEmptyReply || ReplyText::Trim(reply).empty())) {
        return CommandResult::Success();
    }
    const CommandStatus status =
        IsProfilerMissingReply(reply) ? CommandStatus::ProfilerMissing : CommandStatus::ScriptError;
    return CommandResult::Failure(status, resultCode, EngineTextForMessage(reply));
}

bool IsProfilerMissingReply(std::string_view reply)
{
    // Both phrases must occur, in either order and any letter case.
    return ReplyText::ContainsIgnoringCase(reply, "Agent profiler") &&
           ReplyText::ContainsIgnoringCase(reply, "compiled");
}

CommandResult ParseTickReply(std::string_view reply, std::int32_t& ticks)
{
    const std::string_view trimmed = ReplyText::Trim(reply);
    if (trimmed.empty()) {
        return CommandResult::Failure(CommandStatus::BadReply, 0, "The game returned no tick count.");
    }
    const std::optional<std::int32_t> value = ReplyText::ParseInt32(trimmed);
    if (!value) {
        std::string message = "The game returned \"";
        message += EngineTextForMessage(trimmed);
        message += "\" instead of a numeric tick count.";
        return CommandResult::Failure(CommandStatus::BadReply, 0, std::move(message));
    }
    ticks = *value;
    return CommandResult::Success();
}

std::optional<std::vector<std::int32_t>> ParseAgentCountReply(std::string_view reply, std::size_t rowCount)
{
    const std::vector<std::string_view> tokens = ReplyText::Tokens(reply);
    // The closing "done" shows that the script reached its end. For two rows, "5 0 done" gives 5
    // and 0; for no rows, "done" alone gives an empty list, which differs from nullopt.
    if (tokens.size() != rowCount + 1 || tokens.back() != "done") {
        return std::nullopt;
    }
    std::vector<std::int32_t> counts;
    counts.reserve(rowCount);
    for (std::size_t i = 0; i < rowCount; ++i) {
        const std::optional<std::int32_t> count = ReplyText::ParseInt32(tokens[i]);
        if (!count || *count < 0) {
            return std::nullopt;
        }
        counts.push_back(*count);
    }
    return counts;
}

CommandResult CheckKillAllReply(std::string_view reply)
{
    const std::string_view trimmed = ReplyText::Trim(reply);
    if (trimmed == "done") {
        return CommandResult::Success();
    }
    if (trimmed.empty()) {
        return CommandResult::Failure(CommandStatus::ScriptError, 0, "The game did not confirm completion.");
    }
    return CommandResult::Failure(CommandStatus::ScriptError, 0, EngineTextForMessage(trimmed));
}

CommandResult ParseKillPercentageReply(std::string_view reply, std::int32_t& deleted)
{
    const std::vector<std::string_view> tokens = ReplyText::Tokens(reply);
    // "12 killed" gives 12. A negative or unreadable count falls through to the failures below,
    // with deleted untouched.
    if (tokens.size() == 2 && tokens[1] == "killed") {
        const std::optional<std::int32_t> count = ReplyText::ParseInt32(tokens[0]);
        if (count && *count >= 0) {
            deleted = *count;
            return CommandResult::Success();
        }
    }
    const std::string_view trimmed = ReplyText::Trim(reply);
    if (trimmed.empty()) {
        return CommandResult::Failure(CommandStatus::BadReply, 0, "The game returned no deletion count.");
    }
    return CommandResult::Failure(CommandStatus::BadReply, 0, EngineTextForMessage(trimmed));
}

}  // namespace Orvanta
