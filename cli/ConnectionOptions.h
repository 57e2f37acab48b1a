#pragma once

// The options every command that talks to the engine takes: which game, how
// long to wait, and whether scripts go with the "execute" line.

#include "connection/ConnectionSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

enum class ConnectionOptionParse {
    NotConnectionOption,  // args[i] is none of them; nothing changed
    Taken,                // stored in options; i is on the option's last word
    Failed,               // the option's value is missing or bad; error says so
};

// Reads args[i] if it is one of -g/--game NAME, --auto-detect,
// --no-auto-detect, -t/--timeout MS, --execute-line or --no-execute-line.
ConnectionOptionParse ParseConnectionOption(const std::vector<std::string>& args, std::size_t& i,
                                            ConnectionOptions& options, std::string& error);

// Copies the options into the connection's settings, leaving the rest as
// they are.
void ApplyConnectionOptions(const ConnectionOptions& options, RoveraviDirezudada::ConnectionSettings& settings);

}  // namespace Orvanta::Cli
