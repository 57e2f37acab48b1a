#pragma once

#include "capture/CommandResult.h"

#include <functional>
#include <string>

namespace Orvanta {

// Runs one CAOS script on the game and gives its reply text. The commands
// that send several scripts in a row (a classifier's scripts, the changes
// that can be undone) take one, so they run through a GameConnection under
// its mutex or, in tests, through a fake.
using ScriptRunner = std::function<CommandResult(const std::string& script, std::string& reply)>;

}  // namespace Orvanta
