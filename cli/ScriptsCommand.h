#pragma once

// orvanta-cli scripts: what a classifier runs: its event scripts, its agents'
// timer rates and how many are paused, and the timer script's source; or,
// with --source E, one event script's source alone. Exit codes as kill's.

#include "capture/GameConnection.h"
#include "cli/ConnectionOptions.h"
#include "report/Classifier.h"

#include <cstdint>
#include <optional>
#include <ostream>

namespace Orvanta::Cli {

struct ScriptsOptions : ConnectionOptions {
    Classifier classifier;
    std::optional<std::int32_t> sourceEvent;  // --source E: print that script's source only
};

int RunScripts(const ScriptsOptions& options, GameConnection& game, std::ostream& out, std::ostream& err);

}  // namespace Orvanta::Cli
