#pragma once

// Looking at the stand-in engine from beside the connection under test: one
// script run on a connection of its own, and the scripts the engine received.
// Header only; a test that includes it links orvanta_connection.

#include "connection/SharedMemoryConnection.h"
#include "tests/support/SimProcess.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvanta {

namespace Test {

// Runs one script on the engine of the given game (it shows in the request
// log like any other request). Its reply, or a text in angle brackets saying
// why there is none.
inline std::string QueryEngine(const std::string& gameName, const std::string& script)
{
    RoveraviDirezudada::SharedMemoryConnection connection;
    RoveraviDirezudada::ConnectionSettings settings = connection.GetSettings();
    settings.serverName = gameName;
    settings.autoDetectGame = false;
    settings.sendExecutePrefix = true;
    connection.SetSettings(settings);
    std::string reply;
    std::int32_t code = 0;
    if (!connection.Execute(script, reply, code)) {
        return "<no answer: " + connection.GetStatus().lastError + ">";
    }
    return code == 0 ? reply : "<error " + std::to_string(code) + ": " + reply + ">";
}

// The requests of the engine's log with their "execute\n" line removed.
inline std::vector<std::string> ReceivedScripts(const SimProcess& sim)
{
    std::vector<std::string> scripts;
    const std::string prefix = "execute\n";
    for (const std::string& request : sim.Requests()) {
        scripts.push_back(request.rfind(prefix, 0) == 0 ? request.substr(prefix.size()) : request);
    }
    return scripts;
}

}  // namespace Test

}  // namespace Orvanta
