#pragma once

// The options every command that talks to the engine takes: how to reach it
// (shared memory, the local socket, or both in turn), which game, how long to
// wait, and whether scripts go with the "execute" line.

#include "connection/ConnectionKind.h"
#include "connection/ConnectionSettings.h"
#include "connection/IConnection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace Orvanta::Cli {

// What a command says after the connection failed: where to look next.
inline constexpr const char* kConnectionAdvice =
    "Make sure the game is running, then check the --game, --transport and --timeout options.";

struct ConnectionOptions {
    // Shared memory unless asked: it is what every engine on Windows and
    // under Wine serves, and it sends nothing to a TCP port, which on this
    // computer may belong to any other program.
    RoveraviDirezudada::ConnectionKind transport = RoveraviDirezudada::ConnectionKind::SharedMemory;
    std::optional<std::string> host;   // --host; 127.0.0.1 when not given
    std::optional<std::int32_t> port;  // --port; 20001 when not given
    std::string game = "Docking Station";
    bool autoDetect = true;
    std::int32_t timeoutMs = 5000;
    bool executeLine = true;  // send the "execute" line in front of each script
};

// Adds --transport shm|socket|auto, --host H, --port N, -g/--game NAME,
// --auto-detect, --no-auto-detect, -t/--timeout MS, --execute-line and
// --no-execute-line to the command, stored in options (the last of a pair
// given wins). manyScripts: the command sends several scripts, and the help
// says so.
void AddConnectionOptions(CLI::App& command, ConnectionOptions& options, bool manyScripts);

// What the command's check refuses of the options, as a usage error; empty
// when they are fine (--host and --port only go with the socket).
std::string ConnectionOptionsError(const ConnectionOptions& options);

// Copies the options into the connection's settings, leaving the rest as
// they are.
void ApplyConnectionOptions(const ConnectionOptions& options, RoveraviDirezudada::ConnectionSettings& settings);

// The connection the options choose, with their settings.
std::unique_ptr<RoveraviDirezudada::IConnection> MakeOptionsConnection(const ConnectionOptions& options);

}  // namespace Orvanta::Cli
