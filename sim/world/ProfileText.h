#pragma once

// DBG: PROF's answer: the profiler's figures for the classifiers of the
// living agents, as the engine writes them.
//
//   Profile ticks: N Average PACE: P <blank>
//   <preamble line>
//   <empty line>
//   Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents
//   F G S (name), updates, updates per tick, time per update, time per tick
//   ...
//   <empty line>
//   Total average time spent on agent updates: T <blank>
//
// Times are in base ticks; reals are written by FormatStreamNumber. A
// translated edition writes its own labels (ReportLabels.h) in the same layout.

#include "report/Classifier.h"
#include "sim/world/ReportLabels.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta::Sim {

class AgentProfiler;
class World;

struct ProfileRow {
    Classifier classifier;
    std::string name;
    std::uint64_t updates = 0;
    double time = 0.0;  // base ticks, all updates together
};

struct ProfileSnapshot {
    std::uint64_t ticks = 0;
    double paceSum = 0.0;
    std::vector<ProfileRow> rows;  // family, genus, species order
};

// One row per classifier that still has living agents, summing the
// profiler's figures of those agents (killed agents take theirs with them).
// In the engine's classifier lookup a classifier that holds a 0 has one row
// per living agent instead, and family 0 has none (see sim/README.md).
ProfileSnapshot TakeProfileSnapshot(const World& world, const AgentProfiler& profiler);

// In the English edition's labels unless others are given.
std::string FormatProfileText(const ProfileSnapshot& snapshot, std::string_view preambleLine,
                              const ReportLabels& labels = EnglishLabels());

}  // namespace Orvanta::Sim
