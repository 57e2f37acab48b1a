#include "cli/ConnectionOptions.h"

#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

namespace Orvanta::Cli {

void AddConnectionOptions(CLI::App& command, ConnectionOptions& options, bool manyScripts)
{
    command.add_option("-g,--game", options.game, "game to try first (default \"Docking Station\")")
        ->option_text("NAME");
    // The switches of a pair take effect in the order given.
    command
        .add_flag_callback(
            "--auto-detect", [&options] { options.autoDetect = true; }, "also try every known game (default)")
        ->trigger_on_parse();
    command
        .add_flag_callback(
            "--no-auto-detect", [&options] { options.autoDetect = false; }, "try only the game given with --game")
        ->trigger_on_parse();
    command
        .add_option("-t,--timeout", options.timeoutMs,
                    manyScripts ? "milliseconds to wait for the engine, and again for\neach reply (default 5000; 0 or "
                                  "less means 5000)"
                                : "milliseconds to wait for the engine, and again for\nits reply (default 5000; 0 or "
                                  "less means 5000)")
        ->option_text("MS");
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

void ApplyConnectionOptions(const ConnectionOptions& options, RoveraviDirezudada::ConnectionSettings& settings)
{
    settings.serverName = EngineBytesFromArgument(options.game);
    settings.autoDetectGame = options.autoDetect;
    settings.timeoutMs = options.timeoutMs;
    settings.sendExecutePrefix = options.executeLine;
}

}  // namespace Orvanta::Cli
