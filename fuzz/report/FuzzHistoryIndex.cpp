// libFuzzer target for the index of a kept history: any bytes give entries
// (or none), and the entries written back read back as the same entries,
// their notes included.

#include "report/ReportHistoryStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace Orvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<HistoryIndexEntry> entries;
    ParseHistoryIndex(input, entries);

    std::vector<HistoryIndexEntry> again;
    if (!ParseHistoryIndex(FormatHistoryIndex(entries), again) || again.size() != entries.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (again[i].fileName != entries[i].fileName || again[i].capturedAt != entries[i].capturedAt ||
            again[i].note != entries[i].note) {
            std::abort();
        }
    }
    return 0;
}
