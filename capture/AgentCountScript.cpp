/*
 * Counts the agents of each classifier by generating engine scripts and reading back their
 * replies. The rows are cut into consecutive batches, each batch becomes one script, and the
 * caller's runner executes it. The number of counts gathered so far is also the index of the next
 * row to ask for, so results stay in input order and a failed batch resumes at its own first row.
 * Nothing is kept between calls.
 */
#include "capture/AgentCountScript.h"

#include "capture/ReplyChecks.h"

#include <algorithm>

namespace Orvanta {

AgentCountBatch NextAgentCountBatch(std::span<const Classifier> classifiers, std::size_t first, std::size_t maxCount)
{
    if (first >= classifiers.size()) {
        return {first, 0};
    }
    // Taking the minimum with the rows left before adding first keeps a huge maxCount from
    // overflowing. A maxCount of 0 acts as 1, so a batch can't be empty here. With 2500 rows,
    // first 2000 and maxCount 2000, end is 2500.
    const std::size_t end = first + std::min(std::max<std::size_t>(maxCount, 1), classifiers.size() - first);
    std::size_t zeroRows = IsWildcard(classifiers[first]) ? 1 : 0;
    std::size_t last = first + 1;
    for (; last < end; ++last) {
        if (IsWildcard(classifiers[last])) {
            // Only a row that needs a counter can end the batch early; rows counted by totl may
            // sit past place 99. Five such rows in a run give a batch of 4.
            if (last - first >= kAgentCountCounterPlaces || zeroRows == kAgentCountZeroRowsPerScript) {
                break;
            }
            ++zeroRows;
        }
    }
    return {first, last - first};
}

std::vector<AgentCountBatch> SplitIntoAgentCountBatches(std::span<const Classifier> classifiers, std::size_t maxCount)
{
    std::vector<AgentCountBatch> batches;
    // The step reads the batch just pushed, whose count is at least 1, so the loop always
    // advances.
    for (std::size_t first = 0; first < classifiers.size(); first += batches.back().count) {
        batches.push_back(NextAgentCountBatch(classifiers, first, maxCount));
    }
    return batches;
}

namespace {

// The variable that counts the classifier at `index` of its batch.
std::string CounterOf(std::size_t index)
{
    // Two digits exactly: 7 gives va07, 42 gives va42. The index must stay below 100, since 100
    // would put a colon in the name.
    std::string name = "va";
    name += static_cast<char>('0' + index / 10);
    name += static_cast<char>('0' + index % 10);
    return name;
}

void AppendExactTest(std::string& script, const Classifier& classifier, const std::string& counter)
{
    // The numbers are compared for equality, so a 0 matches only a literal 0 here, unlike in enum.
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
    // For example 2 0 5 and 0 0 0 share the walk, while 0 3 0 needs its own.
    return IsWildcard(c) && (c.family != 0 || (c.genus == 0 && c.species == 0));
}

}  // namespace

std::string BuildAgentCountScript(std::span<const Classifier> classifiers)
{
    std::string script = "inst";
    const bool walk = std::any_of(classifiers.begin(), classifiers.end(), CountedInTheWalk);
    if (walk) {
        for (std::size_t i = 0; i < classifiers.size(); ++i) {
            if (CountedInTheWalk(classifiers[i])) {
                // Counters are zeroed before the enum, because the tests inside it only add.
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
    // Output follows row order however a row was counted, so the nth number belongs to the nth
    // row.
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
    // Written after the last count, so a reply cut short lacks it.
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
                                                            const AgentCountRunner& run, std::size_t maxCount)
{
    std::vector<std::int32_t> counts;
    counts.reserve(classifiers.size());
    std::string reply;
    std::size_t limit = maxCount;
    while (counts.size() < classifiers.size()) {
        const AgentCountBatch batch = NextAgentCountBatch(classifiers, counts.size(), limit);
        reply.clear();
        std::optional<std::vector<std::int32_t>> batchCounts;
        if (run(BuildAgentCountScript(classifiers.subspan(batch.first, batch.count)), reply)) {
            batchCounts = ParseAgentCountReply(reply, batch.count);
        }
        // The retry halves the size of the batch actually sent, not the limit: a batch ended early
        // at 4 rows under a limit of 2000 would otherwise be resent unchanged.
        if (batchCounts) {
            counts.insert(counts.end(), batchCounts->begin(), batchCounts->end());
        } else if (batch.count > 1) {
            // Refused, cut at the buffer or stopped by the engine: the same
            // rows again in smaller scripts.
            limit = batch.count / 2;
        } else {
            return std::nullopt;
        }
    }
    return counts;
}

}  // namespace Orvanta
