// Feeds arbitrary bytes to the reader of the record of changes. Besides not
// crashing, a record it accepts must write back to a text that reads as the
// same changes, and each change's description must be fit to show.

#include "capture/ChangesRecord.h"
#include "common/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace Orvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ChangesRecordParse parsed = ParseChangesRecord(text);
    if (parsed.ok != parsed.error.empty()) {
        std::abort();
    }
    if (!parsed.ok) {
        return 0;
    }
    const ChangesRecordParse again = ParseChangesRecord(FormatChangesRecord(parsed.changes));
    if (!again.ok || !(again.changes == parsed.changes)) {
        std::abort();
    }
    for (const WorldChange& change : parsed.changes) {
        if (!IsWellFormedUtf8(DescribeChange(change))) {
            std::abort();
        }
    }
    return 0;
}
