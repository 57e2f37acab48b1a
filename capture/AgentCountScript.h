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

// The most classifiers one agent-count script counts. The engine's time for a
// script grows with its TOTL fragments (an index lookup each, the agents it
// gathers, and the parse of its bytes): about 0.5 to 1.3 microseconds a
// fragment in the stand-in, so this many take 1 to 3 ms, well inside 10 ms of
// the engine's time. The script (at most 55 bytes a fragment) and its reply (at
// most 12) stay far inside the engine's 1 MiB buffer. A batch the engine
// refuses or cuts anyway (a smaller buffer, an error) is counted again in halves.
inline constexpr std::size_t kAgentCountBatchSize = 2000;
// A classifier holding a 0 is counted through a counter variable named after
// its place in the batch, and the engine has VA00 to VA99.
inline constexpr std::size_t kAgentCountCounterPlaces = 100;
// Classifiers holding a 0 are counted in a walk over every agent, whose time
// grows with the agents times the classifiers it tests (about 1.6 ms for one
// test over 20,000 agents in the stand-in, 10 ms for eight): at most this many
// go into one script.
inline constexpr std::size_t kAgentCountZeroRowsPerScript = 4;

// One batch of consecutive report rows: [first, first + count).
struct AgentCountBatch {
    std::size_t first = 0;
    std::size_t count = 0;
};

// The batch that starts at row `first`: up to maxCount rows, ending early
// before a classifier holding a 0 that would sit past the last counter place
// or be the fifth such classifier of the batch.
// Empty when first is at or past the end; otherwise at least one row.
AgentCountBatch NextAgentCountBatch(std::span<const Classifier> classifiers, std::size_t first,
                                    std::size_t maxCount = kAgentCountBatchSize);
// The classifiers split into such batches, in order.
std::vector<AgentCountBatch> SplitIntoAgentCountBatches(std::span<const Classifier> classifiers,
                                                        std::size_t maxCount = kAgentCountBatchSize);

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
// batches through `run`. A batch that fails or whose reply can't be read is
// sent again as two halves, and later batches stay at most that size; nothing
// when a single classifier's script fails. A runner that can tell a lost
// connection should fail at once from then on, so the halves cost nothing.
std::optional<std::vector<std::int32_t>> CountAgentsInWorld(std::span<const Classifier> classifiers,
                                                            const AgentCountRunner& run,
                                                            std::size_t maxCount = kAgentCountBatchSize);

}  // namespace Orvanta
