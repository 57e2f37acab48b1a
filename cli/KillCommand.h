#pragma once

// orvanta-cli kill: deletes the agents of one classifier from the running
// world with the same commands, eligibility rules and refusals as the table's
// Kill All and Kill Percentage.

#include "capture/GameConnection.h"
#include "cli/CliCommand.h"
#include "cli/ConnectionOptions.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvanta::Cli {

struct KillOptions : ConnectionOptions {
    Classifier classifier;
    std::optional<std::uint32_t> percentage;  // --percent P; none for --all
    bool help = false;
};

using KillParse = CommandParse<KillOptions>;

KillParse ParseKillArguments(const std::vector<std::string>& args);

// Adds the command to the program's command line, its options stored in
// options; its run connects to the game through shared memory and runs
// RunKill.
CliCommand AddKillCommand(CLI::App& program, KillOptions& options);

// Applies the options' connection settings and runs the kill: the outcome on
// out (success) or err (failure). Returns 0 on success, 1 when the game
// answered but didn't delete as asked, 2 when no answer came, 64 when the
// classifier or percentage is refused before anything is sent.
int RunKill(const KillOptions& options, GameConnection& game, std::ostream& out, std::ostream& err);

}  // namespace Orvanta::Cli
