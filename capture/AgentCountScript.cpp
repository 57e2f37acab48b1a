#include "capture/AgentCountScript.h"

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

void AppendCountFragment(std::string& script, const Classifier& classifier)
{
    const std::string key = classifier.ToString();
    if (!IsWildcard(classifier)) {
        script += " outv totl ";
        script += key;
        return;
    }
    // ENUM with a 0 visits every number in that position, so compare each
    // agent's classifier with the row's own numbers.
    script += " setv va00 0 enum ";
    script += key;
    script += " doif fmly eq ";
    script += std::to_string(classifier.family);
    script += " and gnus eq ";
    script += std::to_string(classifier.genus);
    script += " and spcs eq ";
    script += std::to_string(classifier.species);
    script += " addv va00 1 endi next outv va00";
}

}  // namespace

std::string BuildAgentCountScript(std::span<const ClassifierStats> rows)
{
    std::string script = "inst";
    for (const ClassifierStats& row : rows) {
        AppendCountFragment(script, row.classifier);
        script += " outs \" \"";
    }
    script += " outs \"done\"";
    return script;
}

}  // namespace Orvanta
