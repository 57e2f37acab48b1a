#pragma once

#include "report/ProfileReport.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace Orvanta {

// The most rows one agent-count script counts.
inline constexpr std::size_t kAgentCountBatchSize = 32;

// One batch of consecutive report rows: [first, first + count).
struct AgentCountBatch {
    std::size_t first = 0;
    std::size_t count = 0;
};

// Splits rowCount rows into batches of at most kAgentCountBatchSize rows, in order.
std::vector<AgentCountBatch> SplitIntoAgentCountBatches(std::size_t rowCount);

// The script that writes the number of agents in the world of each row of the
// batch, each followed by a blank, then "done". A wildcard row counts only the
// agents whose classifier equals the row exactly.
std::string BuildAgentCountScript(std::span<const ClassifierStats> rows);

}  // namespace Orvanta
