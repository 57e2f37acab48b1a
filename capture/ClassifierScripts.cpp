/*
 * Builds short engine scripts, runs them through the caller's ScriptRunner and parses the text
 * replies into a ClassifierScripts. ReadClassifierScripts drives the whole read: it probes the
 * event numbers in batches, then collects the agent states in batches, summarises them, and last
 * fetches the timer script's source if the probe found one. That order matters, since the summary
 * looks up the timer event in the list the probe filled. A reply without the expected form ends
 * the read with BadReply. ClassifierCallouts turns the finished result into sentences and runs
 * nothing.
 */
#include "capture/ClassifierScripts.h"

#include "capture/EventNames.h"
#include "capture/ReplyText.h"
#include "report/RepeatedRows.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_set>

namespace Orvanta {

namespace {

std::string Numbers(const Classifier& c)
{
    return std::to_string(c.family) + " " + std::to_string(c.genus) + " " + std::to_string(c.species);
}

bool IsReadable(const Classifier& c)
{
    return c.family > 0 && c.genus > 0 && c.species > 0 && IsWithinEngineRanges(c);
}

CommandResult BadReply(std::string what)
{
    return CommandResult::Failure(CommandStatus::BadReply, 0, "The game's reply to " + what + " couldn't be read.");
}

std::string Percent(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

}  // namespace

std::string BuildEventProbeScript(const Classifier& classifier, std::int32_t first, std::int32_t count)
{
    std::string script;
    const std::string numbers = Numbers(classifier);
    for (std::int32_t event = first; event < first + count; ++event) {
        script += "outv sorq " + numbers + " " + std::to_string(event) + " outs \" \" ";
    }
    // The closing word lets the parser tell a complete reply from one cut short. A probe of two
    // events answers, for example, "1 0 done".
    script += "outs \"done\"";
    return script;
}

std::string BuildAgentStateScript(const Classifier& classifier, std::uint32_t first, std::uint32_t count)
{
    // VA00 counts the agents walked; only those in the window write a line.
    const std::uint64_t end = static_cast<std::uint64_t>(first) + count;
    return "setv va00 0 enum " + Numbers(classifier) + " doif va00 ge " + std::to_string(first) + " and va00 lt " +
           std::to_string(end) +
           " outv unid outs \" \" outv tick outs \" \" outv paus outs \"\\n\" endi addv va00 1 next "
           "outs \"total \" outv va00";
}

std::optional<std::vector<bool>> ParseEventProbeReply(std::string_view reply, std::int32_t count)
{
    const std::vector<std::string_view> words = ReplyText::Tokens(reply);
    // One word per event plus "done": 64 events must give exactly 65 words. A negative count is
    // turned away before the cast, since -1 would ask for 0 words and let back() run on an empty
    // list.
    if (count < 0 || words.size() != static_cast<std::size_t>(count) + 1 || words.back() != "done") {
        return std::nullopt;
    }
    std::vector<bool> found;
    found.reserve(words.size() - 1);
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] != "0" && words[i] != "1") {
            return std::nullopt;
        }
        found.push_back(words[i] == "1");
    }
    return found;
}

std::optional<AgentStateBatch> ParseAgentStateReply(std::string_view reply)
{
    const std::vector<std::string_view> words = ReplyText::Tokens(reply);
    // Three words per agent plus "total" and its number, so the count leaves 2 when divided by 3:
    // two agents give 8 words, none gives just "total 0".
    if (words.size() < 2 || words.size() % 3 != 2 || words[words.size() - 2] != "total") {
        return std::nullopt;
    }
    AgentStateBatch batch;
    const auto total = ReplyText::ParseInt32(words.back());
    if (!total || *total < 0) {
        return std::nullopt;
    }
    batch.total = static_cast<std::uint32_t>(*total);
    for (std::size_t i = 0; i + 2 < words.size(); i += 3) {
        const auto id = ReplyText::ParseInt32(words[i]);
        const auto rate = ReplyText::ParseInt32(words[i + 1]);
        if (!id || !rate || (words[i + 2] != "0" && words[i + 2] != "1")) {
            return std::nullopt;
        }
        batch.agents.push_back({*id, *rate, words[i + 2] == "1"});
    }
    return batch;
}

// Fills the counts and timer rates of `into` from the agents. Its events must already be there in
// ascending order, because the timer event is found by binary search.
void SummariseAgents(const std::vector<AgentTimerState>& agents, ClassifierScripts& into)
{
    std::unordered_set<std::int32_t> seen;
    std::map<std::int32_t, std::uint32_t> rates;
    into.agentCount = 0;
    into.pausedCount = 0;
    for (const AgentTimerState& agent : agents) {
        // Batches come from separate runs, so an agent may turn up in two windows if the world
        // changed in between. The first state seen is the one counted.
        if (!seen.insert(agent.uniqueId).second) {
            continue;
        }
        ++into.agentCount;
        into.pausedCount += agent.paused ? 1u : 0u;
        // Rates of 0 and below share the key 0: rates 10, 0, -1 and 1 become 0 for two agents,
        // then 1 and 10 for one each.
        ++rates[std::max(agent.timerRate, 0)];
    }
    into.timerRates.clear();
    for (const auto& [rate, count] : rates) {
        into.timerRates.push_back({rate, count});
    }
    const bool hasTimer = std::binary_search(into.events.begin(), into.events.end(), kTimerEvent);
    into.everyTickTimers = hasTimer && rates.count(1) != 0 ? rates[1] : 0;
}

CommandResult ReadScriptSource(const ScriptRunner& run, const Classifier& classifier, std::int32_t event,
                               std::optional<ScriptSource>& source)
{
    source.reset();
    std::string reply;
    CommandResult result = run("outv sorq " + Numbers(classifier) + " " + std::to_string(event), reply);
    if (!result.IsOk()) {
        return result;
    }
    if (ReplyText::Trim(reply) != "1") {
        return ReplyText::Trim(reply) == "0" ? CommandResult::Success() : BadReply("SORQ");
    }
    // SORC names only the script installed for exactly its classifier, and
    // fails for any other; the engine's own fallbacks are tried in its order.
    Classifier look = classifier;
    // Goes from the exact classifier to the widest, zeroing one more number each time: 2 13 7, 2
    // 13 0, 2 0 0, 0 0 0. The first that answers is recorded as the one the script is installed
    // for.
    for (int level = 0; level < 4; ++level) {
        if (level == 1) {
            look.species = 0;
        } else if (level == 2) {
            look.genus = 0;
        } else if (level == 3) {
            look.family = 0;
        }
        result = run("outs sorc " + Numbers(look) + " " + std::to_string(event), reply);
        if (result.IsOk()) {
            source = ScriptSource{look, event, reply};
            return result;
        }
        // Only a script error means "not installed here, try the next level". Another failure
        // would tell nothing about the script, so it goes back to the caller.
        if (result.status != CommandStatus::ScriptError) {
            return result;
        }
    }
    // SORQ said yes but no level gave a source; this counts as not found, with `source` left
    // empty.
    return CommandResult::Success();
}

CommandResult ReadAgentStates(const ScriptRunner& run, const Classifier& classifier,
                              std::vector<AgentTimerState>& agents)
{
    agents.clear();
    std::string reply;
    for (std::uint32_t first = 0;; first += kAgentBatchSize) {
        const CommandResult result = run(BuildAgentStateScript(classifier, first, kAgentBatchSize), reply);
        if (!result.IsOk()) {
            return result;
        }
        std::optional<AgentStateBatch> batch = ParseAgentStateReply(reply);
        if (!batch) {
            return BadReply("the agent listing");
        }
        agents.insert(agents.end(), batch->agents.begin(), batch->agents.end());
        // The total comes from the latest batch, so the loop follows a population that grows or
        // shrinks while it is read. With 2500 agents it stops after the window starting at 2000,
        // as 3000 reaches the total.
        if (static_cast<std::uint64_t>(first) + kAgentBatchSize >= batch->total) {
            return CommandResult::Success();
        }
    }
}

CommandResult ReadClassifierScripts(const ScriptRunner& run, const Classifier& classifier, ClassifierScripts& scripts)
{
    if (!IsReadable(classifier)) {
        return CommandResult::Failure(CommandStatus::Refused, 0,
                                      "Give a classifier without wildcards: three numbers above 0 within the "
                                      "engine's ranges.");
    }
    ClassifierScripts read;
    read.classifier = classifier;
    std::string reply;
    for (std::int32_t first = 0; first < kEventCount; first += kEventProbeBatchSize) {
        const CommandResult result = run(BuildEventProbeScript(classifier, first, kEventProbeBatchSize), reply);
        if (!result.IsOk()) {
            return result;
        }
        const std::optional<std::vector<bool>> found = ParseEventProbeReply(reply, kEventProbeBatchSize);
        if (!found) {
            return BadReply("SORQ");
        }
        for (std::int32_t i = 0; i < kEventProbeBatchSize; ++i) {
            if ((*found)[static_cast<std::size_t>(i)]) {
                read.events.push_back(first + i);
            }
        }
    }
    std::vector<AgentTimerState> agents;
    CommandResult result = ReadAgentStates(run, classifier, agents);
    if (!result.IsOk()) {
        return result;
    }
    SummariseAgents(agents, read);
    if (std::binary_search(read.events.begin(), read.events.end(), kTimerEvent)) {
        result = ReadScriptSource(run, classifier, kTimerEvent, read.timerScript);
        if (!result.IsOk()) {
            return result;
        }
    }
    // The caller's object is replaced only here, so after a failure it still holds what it held
    // before.
    scripts = std::move(read);
    return CommandResult::Success();
}

std::vector<std::string> ClassifierCallouts(const ClassifierScripts& scripts, const ClassifierStats* row)
{
    std::vector<std::string> callouts;
    if (scripts.everyTickTimers > 0) {
        callouts.push_back(scripts.everyTickTimers == 1 ? std::string("1 agent runs its timer script every tick.")
                                                        : std::to_string(scripts.everyTickTimers) +
                                                              " agents run their timer script every tick.");
    }
    if (row != nullptr) {
        // The row's own world count is preferred, and the count just read is used when the row has
        // none. The test for more than 0 below also guards the division.
        const std::int64_t agents = row->worldCount ? *row->worldCount : static_cast<std::int64_t>(scripts.agentCount);
        if (agents > 0 && row->timePerTick > 0.0) {
            // timePerTick is the share for all the agents together, with 1.0 as the whole budget:
            // 0.06 over 4 agents is 1.5 percent each, which reaches the threshold of 1.0.
            const double perAgent = 100.0 * row->timePerTick / static_cast<double>(agents);
            if (perAgent >= kHeavyAgentPercent) {
                callouts.push_back((agents == 1 ? "Its one agent takes " : "Each agent takes ") + Percent(perAgent) +
                                   "% of the tick budget.");
            }
        }
    }
    return callouts;
}

}  // namespace Orvanta
