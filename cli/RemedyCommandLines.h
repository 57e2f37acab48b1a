#pragma once

// The command lines of orvanta-cli scripts, pause, slow, undo and changes:
// each adds its subcommand to the program's parser, its options stored in
// the given options, and runs the command over a connection of its own.

#include "cli/CliCommand.h"
#include "cli/RemedyCommands.h"
#include "cli/ScriptsCommand.h"

namespace Orvanta::Cli {

CliCommand AddScriptsCommand(CLI::App& program, ScriptsOptions& options);
CliCommand AddPauseCommand(CLI::App& program, PauseOptions& options);
CliCommand AddSlowCommand(CLI::App& program, SlowOptions& options);
CliCommand AddUndoCommand(CLI::App& program, UndoOptions& options);
CliCommand AddChangesCommand(CLI::App& program, ChangesOptions& options);

}  // namespace Orvanta::Cli
