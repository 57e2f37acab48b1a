#pragma once

// The options every command that talks to the engine takes: which game, how
// long to wait, and whether scripts go with the "execute" line.

#include "connection/ConnectionSettings.h"

#include <cstdint>
#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace Orvanta::Cli {

// What a command says after the connection failed: where to look next.
inline constexpr const char* kConnectionAdvice =
    "Make sure the game is running, then check the --game and --timeout options.";

struct ConnectionOptions {
    std::string game = "Docking Station";
    bool autoDetect = true;
    std::int32_t timeoutMs = 5000;
    bool executeLine = true;  // send the "execute" line in front of each script
};

// Adds -g/--game NAME, --auto-detect, --no-auto-detect, -t/--timeout MS,
// --execute-line and --no-execute-line to the command, stored in options
// (the last of a pair given wins). manyScripts: the command sends several
// scripts, and the help says so.
void AddConnectionOptions(CLI::App& command, ConnectionOptions& options, bool manyScripts);

// Copies the options into the connection's settings, leaving the rest as
// they are.
void ApplyConnectionOptions(const ConnectionOptions& options, RoveraviDirezudada::ConnectionSettings& settings);

}  // namespace Orvanta::Cli
