// The commands pinned to the engine a report came from: the kills and the
// scripts of several steps (what a classifier runs, the changes that undo).

#include "capture/GameConnection.h"
#include "capture/KillScripts.h"
#include "capture/ReplyChecks.h"
#include "report/KillEligibility.h"

#include <string>

namespace Orvanta {

EngineOrigin GameConnection::CurrentOrigin() const
{
    std::lock_guard<std::mutex> lock(mutex);
    const RoveraviDirezudada::ConnectionSettings settings = connection->GetSettings();
    return EngineOrigin{settings.serverName, connection->GetEngineProcessId(), settings.port};
}

template <typename Command>
CommandResult GameConnection::RunPinned(const EngineOrigin& origin, Command command)
{
    // The connection is closed around the command so that it finds the
    // engine again under the pinned name, and the settings go back after.
    const RoveraviDirezudada::ConnectionSettings saved = connection->GetSettings();
    RoveraviDirezudada::ConnectionSettings pinned = saved;
    pinned.serverName = origin.gameName;
    pinned.autoDetectGame = false;
    if (origin.port != 0) {
        pinned.port = origin.port;
    }
    pinned.keepAlive = true;
    connection->Disconnect();
    connection->SetSettings(pinned);

    const CommandResult gone =
        CommandResult::Failure(CommandStatus::ConnectionFailed, 0, origin.gameName + ": " + kEngineGoneText + ".");
    CommandResult result;
    std::string reply;
    // Opened first, the connection stays open across both scripts: a harmless
    // one finds the engine's process id before anything is deleted.
    // Without a process id (a report read from a file) a failure keeps the
    // connection's own words.
    const bool known = origin.processId != 0;
    if (!connection->Connect() && known) {
        result = gone;
    } else if (result = RunScript("outv wtik", reply, false); !result.IsOk()) {
        if (known && !connection->IsConnected()) {
            result = gone;
        }
    } else if (origin.processId != 0 && connection->GetEngineProcessId() != origin.processId) {
        result = gone;
    } else {
        result = command();
    }
    connection->Disconnect();
    connection->SetSettings(saved);
    return result;
}

CommandResult GameConnection::KillAll(const Classifier& classifier, const EngineOrigin& origin)
{
    if (!IsKillEligible(classifier)) {
        return CommandResult::Failure(CommandStatus::Refused, 0, kKillNotEligibleText);
    }
    std::lock_guard<std::mutex> lock(mutex);
    return RunPinned(origin, [&] {
        std::string reply;
        const CommandResult result = RunScript(BuildKillAllScript(classifier), reply, false);
        return result.IsOk() ? CheckKillAllReply(reply) : result;
    });
}

CommandResult GameConnection::KillPercentage(const Classifier& classifier, std::uint32_t percentage,
                                             std::int32_t& deleted, const EngineOrigin& origin)
{
    if (percentage < 1 || percentage > 100) {
        return CommandResult::Failure(CommandStatus::Refused, 0, kKillPercentageRangeText);
    }
    if (!IsKillEligible(classifier)) {
        return CommandResult::Failure(CommandStatus::Refused, 0, kKillNotEligibleText);
    }
    std::lock_guard<std::mutex> lock(mutex);
    return RunPinned(origin, [&] {
        std::string reply;
        const CommandResult result = RunScript(BuildKillPercentageScript(classifier, percentage), reply, false);
        return result.IsOk() ? ParseKillPercentageReply(reply, deleted) : result;
    });
}

CommandResult GameConnection::KillAll(const Classifier& classifier, std::int32_t& deleted, const EngineOrigin& origin)
{
    if (!IsKillEligible(classifier)) {
        return CommandResult::Failure(CommandStatus::Refused, 0, kKillNotEligibleText);
    }
    std::lock_guard<std::mutex> lock(mutex);
    return RunPinned(origin, [&] {
        std::string reply;
        const CommandResult result = RunScript(BuildCountedKillAllScript(classifier), reply, false);
        return result.IsOk() ? ParseKillPercentageReply(reply, deleted) : result;
    });
}

CommandResult GameConnection::RunScripts(const EngineOrigin& origin,
                                         const std::function<CommandResult(const ScriptRunner& run)>& body)
{
    std::lock_guard<std::mutex> lock(mutex);
    return RunPinned(origin, [&] {
        const ScriptRunner run = [this](const std::string& script, std::string& reply) {
            return RunScript(script, reply, false);
        };
        return body(run);
    });
}

}  // namespace Orvanta
