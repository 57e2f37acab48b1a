#pragma once

#include "report/ProfileReport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

// The script that writes the number of agents in the world of each classifier
// of the batch, each followed by a blank, then "done". A classifier without a
// 0 is counted by TOTL. The engine's own lookup of a classifier that holds a 0
// misses its agents (and may take others), so those are counted in one walk
// over every agent ("enum 0 0 0"), comparing each agent's numbers with theirs;
// that walk never reaches family 0, whose classifiers get a walk of their own
// with the 0s as wildcards.
std::string BuildAgentCountScript(std::span<const Classifier> classifiers);
std::string BuildAgentCountScript(std::span<const ClassifierStats> rows);

// Runs one script and gives its reply; false when the script failed.
using AgentCountRunner = std::function<bool(const std::string& script, std::string& reply)>;

// The number of agents in the world of each classifier, in order, counted in
// batches through `run`; nothing when a batch fails or its reply can't be read.
std::optional<std::vector<std::int32_t>> CountAgentsInWorld(std::span<const Classifier> classifiers,
                                                            const AgentCountRunner& run);

}  // namespace Orvanta
