#include "views/logic/KeyedRowSort.h"

#include <array>

namespace Orvanta {

// A least significant digit first radix sort in 16-bit digits, skipping the
// digits that all keys share (small numbers leave most of them alike).
void SortKeyedRows(std::vector<KeyedRow>& rows, std::vector<KeyedRow>& scratch)
{
    constexpr int digits = 4;
    std::vector<std::array<std::uint32_t, 65536>> counts(digits);
    for (auto& count : counts) {
        count.fill(0);
    }
    for (const KeyedRow& entry : rows) {
        for (int d = 0; d < digits; ++d) {
            ++counts[static_cast<std::size_t>(d)][(entry.key >> (16 * d)) & 0xFFFFu];
        }
    }
    scratch.resize(rows.size());
    for (int d = 0; d < digits; ++d) {
        auto& count = counts[static_cast<std::size_t>(d)];
        const std::uint32_t sample = rows.empty() ? 0 : (rows.front().key >> (16 * d)) & 0xFFFFu;
        if (count[sample] == rows.size()) {
            continue;
        }
        std::uint32_t start = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t n = c;
            c = start;
            start += n;
        }
        for (const KeyedRow& entry : rows) {
            scratch[count[(entry.key >> (16 * d)) & 0xFFFFu]++] = entry;
        }
        rows.swap(scratch);
    }
}

}  // namespace Orvanta
