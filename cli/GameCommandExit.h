#pragma once

// What the commands that act on a classifier share: the connection options
// applied to the game, and the exit code of a failed game command, as kill
// has them.

#include "capture/CommandResult.h"
#include "capture/GameConnection.h"
#include "cli/ConnectionOptions.h"

#include <ostream>

namespace Orvanta::Cli {

void ApplyToGame(const ConnectionOptions& options, GameConnection& game);

// Writes the message (and after a connection failure the advice) to err:
// 64 for a refusal, 2 when no answer came, 1 for anything else.
int ExitForFailure(const char* command, const CommandResult& result, GameConnection& game, std::ostream& err);

}  // namespace Orvanta::Cli
