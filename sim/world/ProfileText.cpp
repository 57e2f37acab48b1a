#include "sim/world/ProfileText.h"

#include "sim/world/AgentProfiler.h"
#include "sim/world/StreamNumber.h"
#include "sim/world/World.h"

namespace Orvanta::Sim {

ProfileSnapshot TakeProfileSnapshot(const World& world, const AgentProfiler& profiler)
{
    ProfileSnapshot snapshot;
    snapshot.ticks = profiler.Ticks();
    snapshot.paceSum = profiler.PaceSum();
    for (const auto& [key, entry] : world.Classifiers()) {
        if (entry.living == 0) {
            continue;
        }
        ProfileRow row;
        row.classifier = {key[0], key[1], key[2]};
        row.name = entry.name;
        for (const std::uint32_t slot : entry.slots) {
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
