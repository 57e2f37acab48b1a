#pragma once

// What a classifier runs: the event scripts the engine would run for its
// agents, their timer rates and how many are paused, and the timer script's
// source. Everything is read with the engine's own commands (SORQ, SORC, ENUM
// with UNID, TICK and PAUS) in scripts kept short, so the game keeps running
// smoothly while a classifier of many thousand agents is read.

#include "capture/CommandResult.h"
#include "capture/ScriptRunner.h"
#include "report/Classifier.h"
#include "report/ProfileReport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta {

// Event numbers one SORQ script asks about.
inline constexpr std::int32_t kEventProbeBatchSize = 64;
// Agents one ENUM script reports or changes. The script still walks every
// agent of the classifier, but does nothing for those outside its window.
inline constexpr std::uint32_t kAgentBatchSize = 1000;

// One agent as ENUM saw it.
struct AgentTimerState {
    std::int32_t uniqueId = 0;
    std::int32_t timerRate = 0;  // TICK; 0 (or less) runs no timer
    bool paused = false;
};

// How many agents have one timer rate.
struct TimerRateCount {
    std::int32_t rate = 0;
    std::uint32_t agents = 0;
};

// The timer script that runs for the classifier's agents. The engine falls
// back to a script for the genus (species 0), the family (genus and species
// 0) or every agent (0 0 0); `installedFor` says which one runs.
struct ScriptSource {
    Classifier installedFor;
    std::int32_t event = 0;
    std::string text;  // the engine's bytes as they came
};

struct ClassifierScripts {
    Classifier classifier;
    // Event numbers (0 to 255, ascending) for which the engine would run a
    // script for these agents.
    std::vector<std::int32_t> events;
    std::uint32_t agentCount = 0;
    std::uint32_t pausedCount = 0;
    // Agents by timer rate, rates ascending; agents without a timer under 0.
    std::vector<TimerRateCount> timerRates;
    // Agents whose timer runs every tick (rate 1) while a timer script is installed.
    std::uint32_t everyTickTimers = 0;
    std::optional<ScriptSource> timerScript;
};

// The script that writes, for each of `count` events from `first`, 1 or 0
// (SORQ) followed by a blank.
std::string BuildEventProbeScript(const Classifier& classifier, std::int32_t first, std::int32_t count);
// The agent states from index `first` (in ENUM order) to first + count - 1:
// one line "UNID TICK PAUS" each, then "total N" with the agents ENUM walked.
std::string BuildAgentStateScript(const Classifier& classifier, std::uint32_t first, std::uint32_t count);

// The replies of those scripts; nothing when the reply doesn't have the form.
std::optional<std::vector<bool>> ParseEventProbeReply(std::string_view reply, std::int32_t count);
struct AgentStateBatch {
    std::vector<AgentTimerState> agents;
    std::uint32_t total = 0;
};
std::optional<AgentStateBatch> ParseAgentStateReply(std::string_view reply);

// The distribution of a set of agent states (duplicates by unique id counted once).
void SummariseAgents(const std::vector<AgentTimerState>& agents, ClassifierScripts& into);

// The source of the script the engine runs for the classifier's event,
// looked for as the engine looks: exactly, then species, genus and family
// read as 0 in turn. Not found: Ok with nothing in `source`.
CommandResult ReadScriptSource(const ScriptRunner& run, const Classifier& classifier, std::int32_t event,
                               std::optional<ScriptSource>& source);

// Reads everything above. Wildcard classifiers are refused as for a kill
// (the engine's ENUM would walk other classifiers' agents).
CommandResult ReadClassifierScripts(const ScriptRunner& run, const Classifier& classifier, ClassifierScripts& scripts);

// Every agent state of the classifier, read in batches (the remedies read
// the same way).
CommandResult ReadAgentStates(const ScriptRunner& run, const Classifier& classifier,
                              std::vector<AgentTimerState>& agents);

// What the panel calls out, as sentences; none when nothing stands out.
// `row` is the classifier's row of the capture on display, when there is one.
// One agent "takes a large share" from kHeavyAgentPercent of the tick budget.
inline constexpr double kHeavyAgentPercent = 1.0;
std::vector<std::string> ClassifierCallouts(const ClassifierScripts& scripts, const ClassifierStats* row);

}  // namespace Orvanta
