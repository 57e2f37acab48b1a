#include "capture/AgentCountScript.h"

#include "capture/ReplyChecks.h"

#include <algorithm>

namespace Orvanta {

std::vector<AgentCountBatch> SplitIntoAgentCountBatches(std::size_t rowCount)
{
    std::vector<AgentCountBatch> batches;
    for (std::size_t first = 0; first < rowCount; first += kAgentCountBatchSize) {
        batches.push_back({first, std::min(kAgentCountBatchSize, rowCount - first)});
    }
    return batches;
}

namespace {

// The variable that counts the classifier at `index` of its batch.
std::string CounterOf(std::size_t index)
{
    std::string name = "va";
    name += static_cast<char>('0' + index / 10);
    name += static_cast<char>('0' + index % 10);
    return name;
}

void AppendExactTest(std::string& script, const Classifier& classifier, const std::string& counter)
{
    script += " doif fmly eq ";
    script += std::to_string(classifier.family);
    script += " and gnus eq ";
    script += std::to_string(classifier.genus);
    script += " and spcs eq ";
    script += std::to_string(classifier.species);
    script += " addv ";
    script += counter;
    script += " 1 endi";
}

// Counted in the one walk over "enum 0 0 0": a 0 somewhere, family not 0 (or
// 0 0 0, which no lookup of the engine reaches any better).
bool CountedInTheWalk(const Classifier& c)
{
    return IsWildcard(c) && (c.family != 0 || (c.genus == 0 && c.species == 0));
}

}  // namespace

std::string BuildAgentCountScript(std::span<const Classifier> classifiers)
{
    static_assert(kAgentCountBatchSize <= 100, "one counter variable per classifier of a batch");
    std::string script = "inst";
    const bool walk = std::any_of(classifiers.begin(), classifiers.end(), CountedInTheWalk);
    if (walk) {
        for (std::size_t i = 0; i < classifiers.size(); ++i) {
            if (CountedInTheWalk(classifiers[i])) {
                script += " setv " + CounterOf(i) + " 0";
            }
        }
        script += " enum 0 0 0";
        for (std::size_t i = 0; i < classifiers.size(); ++i) {
            if (CountedInTheWalk(classifiers[i])) {
                AppendExactTest(script, classifiers[i], CounterOf(i));
            }
        }
        script += " next";
    }
    for (std::size_t i = 0; i < classifiers.size(); ++i) {
        const Classifier& c = classifiers[i];
        if (!IsWildcard(c)) {
            script += " outv totl ";
            script += c.ToString();
        } else if (CountedInTheWalk(c)) {
            script += " outv " + CounterOf(i);
        } else {
            // Family 0 with a genus or species: the engine walks every agent,
            // 0s matching anything; keep those that match exactly.
            const std::string counter = CounterOf(i);
            script += " setv " + counter + " 0 enum " + c.ToString();
            AppendExactTest(script, c, counter);
            script += " next outv " + counter;
        }
        script += " outs \" \"";
    }
    script += " outs \"done\"";
    return script;
}

std::string BuildAgentCountScript(std::span<const ClassifierStats> rows)
{
    std::vector<Classifier> classifiers;
    classifiers.reserve(rows.size());
    for (const ClassifierStats& row : rows) {
        classifiers.push_back(row.classifier);
    }
    return BuildAgentCountScript(std::span<const Classifier>(classifiers));
}

std::optional<std::vector<std::int32_t>> CountAgentsInWorld(std::span<const Classifier> classifiers,
                                                            const AgentCountRunner& run)
{
    std::vector<std::int32_t> counts;
    counts.reserve(classifiers.size());
    std::string reply;
    for (const AgentCountBatch& batch : SplitIntoAgentCountBatches(classifiers.size())) {
        if (!run(BuildAgentCountScript(classifiers.subspan(batch.first, batch.count)), reply)) {
            return std::nullopt;
        }
        const std::optional<std::vector<std::int32_t>> batchCounts = ParseAgentCountReply(reply, batch.count);
        if (!batchCounts) {
            return std::nullopt;
        }
        counts.insert(counts.end(), batchCounts->begin(), batchCounts->end());
    }
    return counts;
}

}  // namespace Orvanta
