/*
 * Gives a command the options for reaching the game and turns them into a connection.
 * AddConnectionOptions ties each option to a field of one ConnectionOptions object, which parsing
 * fills, so that object must outlive the parser. ConnectionOptionsError then judges the
 * combination, and MakeOptionsConnection copies the values into fresh settings and creates the
 * connection.
 */
#include "cli/ConnectionOptions.h"

#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"

#include "connection/MakeConnection.h"

#include <CLI/CLI.hpp>

namespace Orvanta::Cli {

void AddConnectionOptions(CLI::App& command, ConnectionOptions& options, bool manyScripts)
{
    using RoveraviDirezudada::ConnectionKind;
    // IsMember refuses other words before the callback runs; if a word still had no matching kind,
    // the transport would stay as it was.
    command
        .add_option_function<std::string>(
            "--transport",
            [&options](const std::string& word) {
                options.transport = RoveraviDirezudada::ConnectionKindFromWord(word).value_or(options.transport);
            },
            "how to reach the game: shm (its shared memory, default),\nsocket (the native Linux engine's local TCP "
            "socket) or\nauto (shared memory, then the socket)")
        ->option_text("KIND")
        ->check(CLI::IsMember({"shm", "socket", "auto"}));
    // The host and port stay empty unless given. ConnectionOptionsError relies on that to tell a
    // typed value from a default.
    command
        .add_option_function<std::string>(
            "--host", [&options](const std::string& host) { options.host = host; },
            "the socket's host, an address of this computer\n(default 127.0.0.1; any other is refused)")
        ->option_text("H");
    RequireText(command, "--host");
    command
        .add_option_function<std::int32_t>(
            "--port", [&options](const std::int32_t& port) { options.port = port; },
            "the socket's TCP port (default 20001)")
        ->option_text("N");
    RequireNumber(command, "--port", 1, 65535);
    command.add_option("-g,--game", options.game, "game to try first (default \"Docking Station\")")
        ->option_text("NAME");
    // The switches of a pair take effect in the order given.
    command
        .add_flag_callback(
            "--auto-detect", [&options] { options.autoDetect = true; }, "also try every known game (default)")
        ->trigger_on_parse();
    // trigger_on_parse runs the callback as the switch is read. Otherwise CLI11 would run the
    // callbacks in the order the options were added, and this one would win even in
    // "--no-auto-detect --auto-detect".
    command
        .add_flag_callback(
            "--no-auto-detect", [&options] { options.autoDetect = false; }, "try only the game given with --game")
        ->trigger_on_parse();
    // manyScripts changes only the wording of the help, here and below; the values are stored the
    // same way.
    command
        .add_option("-t,--timeout", options.timeoutMs,
                    manyScripts ? "milliseconds to wait for the engine, and again for\neach reply (default 5000; 0 or "
                                  "less means 5000)"
                                : "milliseconds to wait for the engine, and again for\nits reply (default 5000; 0 or "
                                  "less means 5000)")
        ->option_text("MS");
    // The whole range of a 32-bit int, so 0 and negative numbers are accepted. The lowest is
    // written as a subtraction because 2147483648 alone doesn't fit an int.
    RequireNumber(command, "--timeout", -2147483647 - 1, 2147483647);
    command
        .add_flag_callback(
            "--execute-line", [&options] { options.executeLine = true; },
            manyScripts ? "send the \"execute\" line in front of each script (default)"
                        : "send the \"execute\" line in front of the script (default)")
        ->trigger_on_parse();
    command
        .add_flag_callback(
            "--no-execute-line", [&options] { options.executeLine = false; },
            manyScripts ? "send the scripts alone" : "send the script alone")
        ->trigger_on_parse();
}

std::string ConnectionOptionsError(const ConnectionOptions& options)
{
    if (options.transport == RoveraviDirezudada::ConnectionKind::SharedMemory && (options.host || options.port)) {
        return "--host and --port are for --transport socket or auto";
    }
    return {};
}

// A port that wasn't given leaves the one already in settings. Transport and host aren't set here:
// MakeConnection takes them as arguments of their own.
void ApplyConnectionOptions(const ConnectionOptions& options, RoveraviDirezudada::ConnectionSettings& settings)
{
    if (options.port) {
        settings.port = *options.port;
    }
    settings.serverName = EngineBytesFromArgument(options.game);
    settings.autoDetectGame = options.autoDetect;
    settings.timeoutMs = options.timeoutMs;
    settings.sendExecutePrefix = options.executeLine;
}

// The caller owns the connection. Options should have passed ConnectionOptionsError first, as
// nothing here repeats that check.
std::unique_ptr<RoveraviDirezudada::IConnection> MakeOptionsConnection(const ConnectionOptions& options)
{
    RoveraviDirezudada::ConnectionSettings settings;
    ApplyConnectionOptions(options, settings);
    return RoveraviDirezudada::MakeConnection(options.transport,
                                              options.host.value_or(RoveraviDirezudada::kDefaultSocketHost), settings);
}

}  // namespace Orvanta::Cli
