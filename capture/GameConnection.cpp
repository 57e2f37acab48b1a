/*
 * Sends scripts to the engine and turns each outcome into a CommandResult. A command takes the
 * mutex, has RunScript send its script and check the reply, and then parses the reply text where
 * it needs a value from it. RunScript and the member CountAgentsInWorld rely on the mutex being
 * held already and don't lock it, since locking it twice on one thread is undefined behaviour. The
 * calls that only read or change connection state take the same mutex, so they too wait for a
 * running command to end.
 */
#include "capture/GameConnection.h"

#include "capture/AgentCountScript.h"
#include "capture/EngineText.h"
#include "capture/KillScripts.h"
#include "capture/ReplyChecks.h"
#include "capture/ReplyText.h"
#include "report/ReportReader.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Orvanta {

GameConnection::GameConnection(std::unique_ptr<RoveraviDirezudada::IConnection> ownedConnection)
    : connection(std::move(ownedConnection))
{
    // Each script opens and closes the engine's objects on its own, and waits
    // at most five seconds for the engine.
    RoveraviDirezudada::ConnectionSettings settings = connection->GetSettings();
    // Only these three fields are changed; the others, such as the port and the game name, stay as
    // the given connection had them.
    settings.timeoutMs = 5000;
    settings.keepAlive = false;
    settings.sendExecutePrefix = true;
    connection->SetSettings(settings);
}

GameConnection::~GameConnection()
{
    // Waits for a command still running on another thread. No new call may begin once destruction
    // has started, as the mutex goes away with the object.
    std::lock_guard<std::mutex> lock(mutex);
    connection->Disconnect();
}

void GameConnection::ReplaceConnection(std::unique_ptr<RoveraviDirezudada::IConnection> replacement)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The settings must be read while the old connection still exists: the move below destroys it.
    // Passing them on keeps changes made through SetSettings, such as another time-out, across the
    // swap.
    replacement->SetSettings(connection->GetSettings());
    connection->Disconnect();
    connection = std::move(replacement);
}

bool GameConnection::Connect(std::string& errorText)
{
    std::lock_guard<std::mutex> lock(mutex);
    const bool connected = connection->Connect();
    if (!connected) {
        errorText = EngineTextForMessage(connection->GetStatus().lastError);
    }
    return connected;
}

bool GameConnection::IsConnected() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return connection->IsConnected();
}

RoveraviDirezudada::ConnectionSettings GameConnection::GetSettings() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return connection->GetSettings();
}

void GameConnection::SetSettings(const RoveraviDirezudada::ConnectionSettings& settings)
{
    std::lock_guard<std::mutex> lock(mutex);
    connection->SetSettings(settings);
}

bool GameConnection::EngineOwesReply() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return connection->OwesReply();
}

void GameConnection::SetWaitForBusyEngine(bool wait)
{
    std::lock_guard<std::mutex> lock(mutex);
    connection->SetWaitForOwedReply(wait);
}

bool GameConnection::SettleOwedReply()
{
    std::lock_guard<std::mutex> lock(mutex);
    return connection->SettleOwedReply();
}

std::uint32_t GameConnection::EngineProcessId() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return connection->GetEngineProcessId();
}

// The single path by which this class sends a script. A script that couldn't be sent or got no
// answer gives ConnectionFailed; otherwise CheckScriptReply judges the result code and the reply.
// expectEmptyReply is true for the two profiler commands that return no text, and false where the
// caller goes on to read the reply.
CommandResult GameConnection::RunScript(const std::string& script, std::string& reply, bool expectEmptyReply)
{
    reply.clear();
    std::int32_t resultCode = 0;
    if (!connection->Execute(script, reply, resultCode)) {
        // The error may quote the configured game name, bytes of any kind.
        std::string message = EngineTextForMessage(connection->GetStatus().lastError);
        // Keeps the failure from reaching the user without any words when the connection left no
        // error text.
        if (message.empty()) {
            message = "Couldn't communicate with the game.";
        }
        return CommandResult::Failure(CommandStatus::ConnectionFailed, 0, std::move(message));
    }
    return CheckScriptReply(resultCode, reply, expectEmptyReply);
}

CommandResult GameConnection::RunQuery(const std::string& script, std::string& reply)
{
    std::lock_guard<std::mutex> lock(mutex);
    return RunScript(script, reply, false);
}

CommandResult GameConnection::ReadTickCount(std::int32_t& ticks)
{
    std::lock_guard<std::mutex> lock(mutex);
    std::string reply;
    CommandResult result = RunScript("outv wtik", reply, false);
    if (!result.IsOk()) {
        return result;
    }
    return ParseTickReply(reply, ticks);
}

CommandResult GameConnection::ReadWorldName(std::string& worldName)
{
    std::lock_guard<std::mutex> lock(mutex);
    std::string reply;
    CommandResult result = RunScript("outs wnam", reply, false);
    if (result.IsOk()) {
        worldName = std::string(ReplyText::Trim(reply));
    }
    return result;
}

CommandResult GameConnection::ResetProfiler()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::string reply;
    return RunScript("dbg: cpro", reply, true);
}

CommandResult GameConnection::StopProfiler()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::string reply;
    return RunScript("dbg: spro", reply, true);
}

CommandResult GameConnection::CaptureProfile(ProfileReport& report)
{
    std::lock_guard<std::mutex> lock(mutex);
    std::string reply;
    CommandResult result = RunScript("dbg: prof", reply, false);
    if (!result.IsOk()) {
        return result;
    }

    ReportParseResult parsed = ParseProfileReport(reply);
    if (!parsed.ok) {
        // Parsing can fail without naming an error; front() on the empty list would be undefined
        // behaviour, so this case gets its own text.
        if (parsed.errors.empty()) {
            return CommandResult::Failure(CommandStatus::BadReply, 0, "The profiler returned no classifier data.");
        }
        const ReportParseError& first = parsed.errors.front();
        std::string message;
        if (first.line > 0) {
            message = "line " + std::to_string(first.line) + ": ";
        }
        message += EngineTextForMessage(first.message);
        return CommandResult::Failure(CommandStatus::BadReply, 0, std::move(message));
    }

    // Reached only after a good parse, so on every failure above the caller's report keeps its old
    // content.
    report = std::move(parsed.report);
    CountAgentsInWorld(report.classifiers);
    return CommandResult::Success();
}

// Gathers the classifiers in row order and leaves the batching to the free function of the same
// name, which must be called with its namespace because this member hides it. Scripts go through
// RunScript rather than RunQuery, which would lock the held mutex again.
void GameConnection::CountAgentsInWorld(std::vector<ClassifierStats>& rows)
{
    std::vector<Classifier> classifiers;
    classifiers.reserve(rows.size());
    for (const ClassifierStats& row : rows) {
        classifiers.push_back(row.classifier);
    }
    // A failed batch is counted again in halves. After a time-out nothing
    // more is sent: each half would wait out the owed reply again.
    bool engineBusy = false;
    const AgentCountRunner run = [&](const std::string& script, std::string& reply) {
        if (engineBusy) {
            return false;
        }
        const bool ok = RunScript(script, reply, false).IsOk();
        // Separates two kinds of failure. A script error owes no reply, so smaller batches may
        // still be tried; a time-out leaves a reply owed, and from then on the runner returns
        // false at once without sending.
        engineBusy = !ok && connection->OwesReply();
        return ok;
    };
    // All batches must succeed before any count is stored, so a failure part
    // way through leaves every row as the report text gave it.
    const std::optional<std::vector<std::int32_t>> counts = Orvanta::CountAgentsInWorld(classifiers, run);
    if (!counts) {
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Counts are matched to rows by index, so classifiers must keep the order of rows, with no
        // row skipped.
        rows[i].worldCount = (*counts)[i];
    }
}

CommandResult GameConnection::KillAll(const Classifier& classifier)
{
    // Checked before the lock, so a refused kill returns at once even while another command is
    // running.
    if (!IsKillEligible(classifier)) {
        return CommandResult::Failure(CommandStatus::Refused, 0, kKillNotEligibleText);
    }
    std::lock_guard<std::mutex> lock(mutex);
    std::string reply;
    CommandResult result = RunScript(BuildKillAllScript(classifier), reply, false);
    if (!result.IsOk()) {
        return result;
    }
    return CheckKillAllReply(reply);
}

CommandResult GameConnection::KillPercentage(const Classifier& classifier, std::uint32_t percentage,
                                             std::int32_t& deleted)
{
    // The range is tested first: 0 percent of an ineligible classifier is reported as a range
    // error.
    if (percentage < 1 || percentage > 100) {
        return CommandResult::Failure(CommandStatus::Refused, 0, kKillPercentageRangeText);
    }
    if (!IsKillEligible(classifier)) {
        return CommandResult::Failure(CommandStatus::Refused, 0, kKillNotEligibleText);
    }
    std::lock_guard<std::mutex> lock(mutex);
    std::string reply;
    CommandResult result = RunScript(BuildKillPercentageScript(classifier, percentage), reply, false);
    if (!result.IsOk()) {
        return result;
    }
    return ParseKillPercentageReply(reply, deleted);
}

// body must send its scripts through run alone. Calling another public method of this object from
// body would lock the mutex a second time on the same thread.
CommandResult GameConnection::RunScripts(const std::function<CommandResult(const ScriptRunner& run)>& body)
{
    std::lock_guard<std::mutex> lock(mutex);
    const ScriptRunner run = [this](const std::string& script, std::string& reply) {
        return RunScript(script, reply, false);
    };
    return body(run);
}

}  // namespace Orvanta
