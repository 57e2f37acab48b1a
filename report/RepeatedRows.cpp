#include "report/RepeatedRows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <tuple>

namespace Orvanta {

namespace {

// Whether the rows without a 0 are in strictly ascending order among
// themselves (as the engine writes them: none of them repeats); rowsWithZero
// counts the others.
bool PlainRowsAscend(const std::vector<ClassifierStats>& rows, std::size_t& rowsWithZero)
{
    const auto key = [](const Classifier& c) { return std::tie(c.family, c.genus, c.species); };
    const ClassifierStats* previous = nullptr;
    bool ascending = true;
    rowsWithZero = 0;
    for (const ClassifierStats& row : rows) {
        if (IsWildcard(row.classifier)) {
            ++rowsWithZero;
            continue;
        }
        if (previous != nullptr && !(key(previous->classifier) < key(row.classifier))) {
            ascending = false;
        }
        previous = &row;
    }
    return ascending;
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
    if (rows.size() < 2) {
        return false;
    }
    // Rows without a 0 in ascending order (as the engine writes them) are
    // each their classifier's only row; then only the others are looked up.
    std::size_t rowsWithZero = 0;
    const bool plainRowsAscend = PlainRowsAscend(rows, rowsWithZero);
    if (plainRowsAscend && rowsWithZero < 2) {
        return false;
    }
    const std::size_t looked = plainRowsAscend ? rowsWithZero : rows.size();
    // The rows looked up, by classifier in an open-addressing table: each
    // classifier's group (its first row and the sums of all its rows).
    struct Group {
        std::uint32_t first = 0;
        Sum sum;
    };
    std::vector<Group> groups;
    groups.reserve(looked);
    constexpr auto kNone = std::numeric_limits<std::uint32_t>::max();
    const std::size_t capacity = std::bit_ceil(looked * 2);
    std::vector<std::uint32_t> table(capacity, kNone);  // group numbers
    std::vector<std::uint32_t> groupOf(rows.size(), kNone);
    std::size_t firstRepeat = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ClassifierStats& row = rows[i];
        if (plainRowsAscend && !IsWildcard(row.classifier)) {
            continue;
        }
        std::size_t slot = HashOf(row.classifier) & (capacity - 1);
        while (table[slot] != kNone && !(rows[groups[table[slot]].first].classifier == row.classifier)) {
            slot = (slot + 1) & (capacity - 1);
        }
        if (table[slot] == kNone) {
            table[slot] = static_cast<std::uint32_t>(groups.size());
            groups.push_back({static_cast<std::uint32_t>(i), {}});
        } else if (firstRepeat == rows.size()) {
            firstRepeat = i;
        }
        groupOf[i] = table[slot];
        Group& group = groups[table[slot]];
        Sum& sum = group.sum;
        sum.updates += row.totalUpdates;
        sum.time += RowTime(row, profileTicks);
        sum.updatesPerTick += row.updatesPerTick;
        sum.timePerTick += row.timePerTick;
        sum.engineRows += std::max(row.engineRows, 1);
        ++sum.rows;
        if (group.first != i && !rows[group.first].worldCount && row.worldCount) {
            rows[group.first].worldCount = row.worldCount;
        }
    }
    if (firstRepeat == rows.size()) {
        return false;
    }
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
    for (const Group& group : groups) {
        const Sum& sum = group.sum;
        if (sum.rows < 2) {
            continue;
        }
        ClassifierStats& row = rows[group.first];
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
    // Drop the later rows of each classifier; those before the first of them stay where they are.
    std::size_t kept = firstRepeat;
    for (std::size_t i = firstRepeat; i < rows.size(); ++i) {
        if (groupOf[i] != kNone && groups[groupOf[i]].first != i) {
            continue;
        }
        rows[kept++] = std::move(rows[i]);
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
