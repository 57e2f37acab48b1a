#pragma once

#include "report/ProfileReport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvanta {

// The engine sums its profile per classifier in a map whose ordering never
// finds a classifier that holds a 0 (one of them is "lower" than itself), so
// it lists every agent of such a classifier on a row of its own. These turn
// the rows of one classifier into the one row the engine meant to write.

// Combines the rows of each classifier into its first one, in place, keeping
// the order of first appearance: updates, times and engine rows are added,
// the per-tick figures and the time per update come from the sums, the world
// count is the first one given. profileTicks is the report's: per-tick
// figures are made from it when it is above 0, else added. Returns false
// (and changes nothing) when every classifier has one row.
bool MergeRepeatedRows(std::vector<ClassifierStats>& rows, std::int32_t profileTicks);

// The ranges the engine keeps a classifier's numbers in: family and genus
// 0 to 255, species 0 to 65535.
inline constexpr std::int32_t kLargestFamily = 255;
inline constexpr std::int32_t kLargestGenus = 255;
inline constexpr std::int32_t kLargestSpecies = 65535;

// True when every number is within the engine's ranges (0 included).
bool IsWithinEngineRanges(const Classifier& classifier);

// The reader's warning for a row outside those ranges.
std::string OutOfRangeWarning(const Classifier& classifier);

}  // namespace Orvanta
