#pragma once

#include <cstdint>
#include <vector>

namespace Orvanta {

// A report row with a key packed into one number whose unsigned order is the
// order wanted.
struct KeyedRow {
    std::uint64_t key;
    std::uint32_t row;
};

// Sorts by key, keeping the given order among equal keys (so rows given in
// report order come out with equal keys in report order), in linear time.
// scratch is working space, kept by the caller for further sorts.
void SortKeyedRows(std::vector<KeyedRow>& rows, std::vector<KeyedRow>& scratch);

}  // namespace Orvanta
