/*
 * Turns the profiler's per-agent counters into a report in two steps. TakeProfileSnapshot walks
 * the world's classifiers, adds up the counters of their living agents and copies names and totals
 * into rows. FormatProfileText then works from those rows alone and needs neither the world nor
 * the profiler. The profiler is indexed by the slots of the world's agents, so the two have to be
 * in step when the snapshot is taken.
 */
#include "sim/world/ProfileText.h"

#include "sim/world/AgentProfiler.h"
#include "sim/world/StreamNumber.h"
#include "sim/world/World.h"

#include <algorithm>

namespace Orvanta::Sim {

namespace {

// The engine sums per classifier in a map with the ordering of its index,
// under which a classifier holding a 0 never finds itself: each of its
// agents gets a row of its own. The map's rows run in the index's order,
// those of one order key in creation order (each new row goes in front of
// the ones it compares "lower" than, and the agents come newest first).
// Family 0 is not profiled: the lookup of 0 0 0 starts after it.
void TakeEngineRows(const World& world, const AgentProfiler& profiler, std::vector<ProfileRow>& rows)
{
    struct Single {
        EngineOrderKey key;
        std::uint32_t slot;
        const std::string* name;
    };
    std::vector<Single> singles;
    // Writes the waiting agents oldest first, whichever classifier they came from: 2 0 0 and 2 0 5
    // share the key 2 -1 -1, so their rows are mixed by slot.
    const auto flush = [&] {
        std::sort(singles.begin(), singles.end(), [](const Single& a, const Single& b) { return a.slot < b.slot; });
        for (const Single& single : singles) {
            const Agent& agent = world.AgentAt(single.slot);
            const AgentUpdateStats& stats = profiler.StatsOf(single.slot);
            rows.push_back({agent.classifier, *single.name, stats.updates, stats.time});
        }
        singles.clear();
    };
    for (const auto& [key, entry] : world.Classifiers()) {
        const Classifier classifier{key[0], key[1], key[2]};
        if (entry.living == 0 || classifier.family == 0) {
            continue;
        }
        const EngineOrderKey order = EngineOrderKeyOf(classifier);
        // Classifiers with equal keys follow each other in the map, so a new key ends the run. The
        // run has to be written before the current classifier adds its own row, or the rows would
        // leave the index's order.
        if (!singles.empty() && singles.front().key != order) {
            flush();
        }
        if (!HoldsZero(classifier)) {
            ProfileRow row;
            row.classifier = classifier;
            row.name = entry.name;
            for (const std::uint32_t slot : entry.slots) {
                if (world.AgentAt(slot).alive) {
                    row.updates += profiler.StatsOf(slot).updates;
                    row.time += profiler.StatsOf(slot).time;
                }
            }
            rows.push_back(std::move(row));
            continue;
        }
        for (const std::uint32_t slot : entry.slots) {
            if (world.AgentAt(slot).alive) {
                singles.push_back({order, slot, &entry.name});
            }
        }
    }
    // The last run has no later classifier to end it.
    flush();
}

}  // namespace

ProfileSnapshot TakeProfileSnapshot(const World& world, const AgentProfiler& profiler)
{
    ProfileSnapshot snapshot;
    snapshot.ticks = profiler.Ticks();
    snapshot.paceSum = profiler.PaceSum();
    if (world.EngineClassifierLookup()) {
        TakeEngineRows(world, profiler, snapshot.rows);
        return snapshot;
    }
    for (const auto& [key, entry] : world.Classifiers()) {
        // An entry stays in the map after its last agent has died.
        if (entry.living == 0) {
            continue;
        }
        ProfileRow row;
        row.classifier = {key[0], key[1], key[2]};
        row.name = entry.name;
        for (const std::uint32_t slot : entry.slots) {
            // Killed agents can stay in the slot list for a while, so each slot is checked.
            if (!world.AgentAt(slot).alive) {
                continue;
            }
            const AgentUpdateStats& stats = profiler.StatsOf(slot);
            row.updates += stats.updates;
            row.time += stats.time;
        }
        snapshot.rows.push_back(std::move(row));
    }
    return snapshot;
}

std::string FormatProfileText(const ProfileSnapshot& snapshot, std::string_view preambleLine,
                              const ReportLabels& labels)
{
    const auto ticks = static_cast<double>(snapshot.ticks);
    std::string text;
    text.reserve(256 + snapshot.rows.size() * 72);
    text += labels.ticks;
    text += ": ";
    text += std::to_string(snapshot.ticks);
    text += ' ';
    text += labels.pace;
    text += ": ";
    // Before the first tick this is 0/0, which is written as -1.#IND.
    text += FormatStreamNumber(SafeDivide(snapshot.paceSum, ticks));
    text += " \n";
    text += preambleLine;
    text += "\n\n";
    for (std::size_t i = 0; i < labels.columns.size(); ++i) {
        text += i == 0 ? "" : ", ";
        text += labels.columns[i];
    }
    text += '\n';
    double total = 0.0;
    for (const ProfileRow& row : snapshot.rows) {
        // With 200 ticks, a row of 400 updates and 100 base ticks of time gives 2 updates per
        // tick, 0.25 per update and 0.5 per tick. A row that never updated gets -1.#IND for its
        // time per update.
        const auto updates = static_cast<double>(row.updates);
        text += row.classifier.ToString();
        if (!row.name.empty()) {
            text += " (";
            text += row.name;
            text += ')';
        }
        text += ", ";
        text += std::to_string(row.updates);
        text += ", ";
        text += FormatStreamNumber(SafeDivide(updates, ticks));
        text += ", ";
        text += FormatStreamNumber(SafeDivide(row.time, updates));
        text += ", ";
        text += FormatStreamNumber(SafeDivide(row.time, ticks));
        text += '\n';
        // The raw times are summed and divided once at the end, so the rounding of the printed
        // rows does not reach the total.
        total += row.time;
    }
    text += '\n';
    text += labels.total;
    text += ": ";
    text += FormatStreamNumber(SafeDivide(total, ticks));
    text += " \n";
    return text;
}

}  // namespace Orvanta::Sim
