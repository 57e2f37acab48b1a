#include "report/RepeatedRows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <tuple>

namespace Orvanta {

namespace {

bool StrictlyAscending(const std::vector<ClassifierStats>& rows)
{
    const auto key = [](const Classifier& c) { return std::tie(c.family, c.genus, c.species); };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (!(key(rows[i - 1].classifier) < key(rows[i].classifier))) {
            return false;
        }
    }
    return true;
}

std::uint64_t HashOf(const Classifier& c)
{
    std::uint64_t h = static_cast<std::uint32_t>(c.family);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(c.genus);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(c.species);
    return h * 0x9E3779B97F4A7C15ull;
}

// The time all updates of a row took, in base ticks: from the time per update
// where the row has updates, else from the time per tick.
double RowTime(const ClassifierStats& row, std::int32_t profileTicks)
{
    if (row.totalUpdates > 0 && std::isfinite(row.timePerUpdate)) {
        return row.timePerUpdate * row.totalUpdates;
    }
    if (profileTicks > 0 && std::isfinite(row.timePerTick)) {
        return row.timePerTick * profileTicks;
    }
    return 0.0;
}

struct Sum {
    std::int64_t updates = 0;
    double time = 0.0;
    double updatesPerTick = 0.0;  // used without profile ticks
    double timePerTick = 0.0;
    std::int64_t engineRows = 0;
    std::size_t rows = 0;
};

}  // namespace

bool MergeRepeatedRows(std::vector<ClassifierStats>& rows, std::int32_t profileTicks)
{
    // A report in order (as the engine writes one without repeats) has none.
    if (rows.size() < 2 || StrictlyAscending(rows)) {
        return false;
    }
    // Each row's first row of its classifier, through an open-addressing table.
    const std::size_t capacity = std::bit_ceil(rows.size() * 2);
    constexpr auto kEmpty = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> table(capacity, kEmpty);
    std::vector<std::uint32_t> firstOf(rows.size());
    bool repeated = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::size_t slot = HashOf(rows[i].classifier) & (capacity - 1);
        while (table[slot] != kEmpty && !(rows[table[slot]].classifier == rows[i].classifier)) {
            slot = (slot + 1) & (capacity - 1);
        }
        if (table[slot] == kEmpty) {
            table[slot] = static_cast<std::uint32_t>(i);
        } else {
            repeated = true;
        }
        firstOf[i] = table[slot];
    }
    if (!repeated) {
        return false;
    }
    std::vector<Sum> sums(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ClassifierStats& row = rows[i];
        Sum& sum = sums[firstOf[i]];
        sum.updates += row.totalUpdates;
        sum.time += RowTime(row, profileTicks);
        sum.updatesPerTick += row.updatesPerTick;
        sum.timePerTick += row.timePerTick;
        sum.engineRows += std::max(row.engineRows, 1);
        ++sum.rows;
        if (i != firstOf[i] && !rows[firstOf[i]].worldCount && row.worldCount) {
            rows[firstOf[i]].worldCount = row.worldCount;
        }
    }
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (firstOf[i] != i) {
            continue;
        }
        const Sum& sum = sums[i];
        ClassifierStats& row = rows[i];
        if (sum.rows > 1) {
            row.totalUpdates = static_cast<std::int32_t>(std::clamp(sum.updates, kLeast, kMost));
            // As the engine divides: no updates give 0/0, not a number.
            row.timePerUpdate = sum.time / static_cast<double>(sum.updates);
            if (profileTicks > 0) {
                row.updatesPerTick = static_cast<double>(sum.updates) / profileTicks;
                row.timePerTick = sum.time / profileTicks;
            } else {
                row.updatesPerTick = sum.updatesPerTick;
                row.timePerTick = sum.timePerTick;
            }
            row.engineRows = static_cast<std::int32_t>(std::min(sum.engineRows, kMost));
        }
        if (kept != i) {
            rows[kept] = std::move(row);
        }
        ++kept;
    }
    rows.resize(kept);
    return true;
}

bool IsWithinEngineRanges(const Classifier& c)
{
    return c.family >= 0 && c.family <= kLargestFamily && c.genus >= 0 && c.genus <= kLargestGenus && c.species >= 0 &&
           c.species <= kLargestSpecies;
}

std::string OutOfRangeWarning(const Classifier& classifier)
{
    return "the classifier " + classifier.ToString() +
           " is outside the engine's ranges (family and genus 0 to 255, species 0 to 65535)";
}

}  // namespace Orvanta
