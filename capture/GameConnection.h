#pragma once

#include "capture/CommandResult.h"
#include "capture/ScriptRunner.h"
#include "connection/ConnectionSettings.h"
#include "connection/IConnection.h"
#include "report/Classifier.h"
#include "report/ProfileReport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Orvanta {

// The engine a script reached: the game name the connection found it under,
// its process id (0 where the connection has none, as over a socket) and the
// connection's port. A report captured from it keeps this, so that a command
// about the report goes to the same engine.
struct EngineOrigin {
    std::string gameName;
    std::uint32_t processId = 0;
    std::int32_t port = 0;
};

// The refusal of a command pinned to an engine that is no longer there.
inline constexpr const char* kEngineGoneText = "the game this report came from is no longer running";

// The one object through which the program talks to the running game. It owns
// the engine connection behind a plain mutex and turns single CAOS scripts into
// named commands whose outcome is one CommandResult.
//
// Every public operation takes the mutex before it sends anything and holds it
// until it returns, across every script it sends; so a command started on one
// thread waits for the command another thread is running. The mutex is not
// recursive: callers must not hold a lock of their own around these calls from
// inside another command. Nothing here throws for an expected failure, and a
// failed command leaves the object usable.
class GameConnection {
public:
    // Owns a shared-memory connection to the engine.
    GameConnection();
    // Owns the given connection (tests hand in a scripted one). It must not be null.
    explicit GameConnection(std::unique_ptr<RoveraviDirezudada::IConnection> connection);
    ~GameConnection();

    GameConnection(const GameConnection&) = delete;
    GameConnection& operator=(const GameConnection&) = delete;

    // Puts another engine connection (of another kind) in place of the one
    // owned, under the mutex, so after any command running now. The current
    // settings go to the new connection. It must not be null.
    void ReplaceConnection(std::unique_ptr<RoveraviDirezudada::IConnection> replacement);

    // Opens the connection. On failure errorText becomes the connection's last
    // error; on success it is left as it was.
    bool Connect(std::string& errorText);
    bool IsConnected() const;

    // The connection settings, read and replaced under the mutex. A replacement
    // takes effect at the next connection.
    RoveraviDirezudada::ConnectionSettings GetSettings() const;
    void SetSettings(const RoveraviDirezudada::ConnectionSettings& settings);

    // After a script the engine didn't answer in time its reply is owed, and
    // the next script, sent by this program or any other, first waits (within
    // the time-out) for it. A caller that has just waited out a time-out turns
    // that wait off, so a still-owed reply fails the next command at once
    // instead of making it wait again.
    bool EngineOwesReply() const;
    void SetWaitForBusyEngine(bool wait);
    // Throws away an owed reply that has come by now, without waiting: a
    // program may end at once after a time-out, since the engine's next
    // client settles a reply still owed. True when nothing is owed.
    bool SettleOwedReply();
    // The engine's process id at the last script sent, 0 before any.
    std::uint32_t EngineProcessId() const;

    // "outv wtik": the world's tick counter.
    CommandResult ReadTickCount(std::int32_t& ticks);
    // "outs wnam": the world's name, trimmed. Left as it was on failure.
    CommandResult ReadWorldName(std::string& worldName);
    // "dbg: cpro" and "dbg: spro": reset and stop the engine's agent profiler.
    CommandResult ResetProfiler();
    CommandResult StopProfiler();
    // "dbg: prof": the profile report, then the agents in the world of each row
    // counted in batches. The counts are optional: when counting fails every row
    // keeps the count the report text gave it, and the command still succeeds.
    CommandResult CaptureProfile(ProfileReport& report);

    // Runs a script that only reads the world (the watch's poll and its
    // agent counts) and gives its reply. The script is the caller's own text,
    // never the user's.
    CommandResult RunQuery(const std::string& script, std::string& reply);

    // Deletes every eligible agent of the classifier (not creatures, not the
    // pointer, no wildcards; anything else is refused before sending).
    CommandResult KillAll(const Classifier& classifier);
    // Deletes a random percentage (1 to 100) of the eligible agents of the
    // classifier; on success deleted holds the number of agents deleted.
    CommandResult KillPercentage(const Classifier& classifier, std::uint32_t percentage, std::int32_t& deleted);

    // The engine the last script reached (its game name, process id and
    // port); the configured game name and no process before any script.
    EngineOrigin CurrentOrigin() const;
    // The kill commands pinned to one engine: sent to its game name alone (no
    // auto-detection) and port, and, when origin has a process id, refused
    // unsent with kEngineGoneText unless the engine there is that process.
    // The settings are as they were afterwards.
    CommandResult KillAll(const Classifier& classifier, const EngineOrigin& origin);
    CommandResult KillPercentage(const Classifier& classifier, std::uint32_t percentage, std::int32_t& deleted,
                                 const EngineOrigin& origin);
    // Kill All pinned to one engine, counting: deleted holds the number of
    // agents deleted on success.
    CommandResult KillAll(const Classifier& classifier, std::int32_t& deleted, const EngineOrigin& origin);
    // Runs body with a runner of scripts (each checked as every command's
    // script is, a reply expected), holding the mutex until body returns: for
    // the commands of several scripts that live outside this class. The
    // runner must not be used after body returns.
    CommandResult RunScripts(const std::function<CommandResult(const ScriptRunner& run)>& body);
    // The same pinned to one engine, as the kill commands are: body runs only
    // once the engine there has been found to be origin's.
    CommandResult RunScripts(const EngineOrigin& origin,
                             const std::function<CommandResult(const ScriptRunner& run)>& body);

private:
    // Runs command (which sends its scripts with RunScript) on the engine of
    // origin alone; the mutex must be held.
    template <typename Command>
    CommandResult RunPinned(const EngineOrigin& origin, Command command);
    // Sends one script; the mutex must be held.
    CommandResult RunScript(const std::string& script, std::string& reply, bool expectEmptyReply);
    // Fills the rows' world counts; the mutex must be held.
    void CountAgentsInWorld(std::vector<ClassifierStats>& rows);

    mutable std::mutex mutex;
    std::unique_ptr<RoveraviDirezudada::IConnection> connection;
};

}  // namespace Orvanta
