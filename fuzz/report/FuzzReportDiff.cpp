// libFuzzer target for comparing reports: the input holds two report texts
// split at the first form feed; both are read and compared. Every row of the
// current report must appear once, every baseline row at most once, and the
// new and gone counts must agree with the changes, and a baseline's index
// must match the same rows each time it is used.

#include "report/ReportDiff.h"
#include "report/ReportReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace Orvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\f');
    const std::string_view first = input.substr(0, split);
    const std::string_view second = split == std::string_view::npos ? input : input.substr(split + 1);
    const ProfileReport baseline = ParseProfileReport(first).report;
    const ProfileReport current = ParseProfileReport(second).report;

    // An index made once serves every comparison alike.
    const BaselineIndex index(baseline);
    const ReportDiff once = DiffReports(index, baseline, current);
    ReportDiff diff = DiffReports(index, baseline, current);
    if (once.changes.size() != diff.changes.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < diff.changes.size(); ++i) {
        if (once.changes[i].currentRow != diff.changes[i].currentRow ||
            once.changes[i].baselineRow != diff.changes[i].baselineRow) {
            std::abort();
        }
    }
    std::vector<int> currentSeen(current.classifiers.size(), 0);
    std::vector<int> baselineSeen(baseline.classifiers.size(), 0);
    std::size_t newCount = 0;
    std::size_t goneCount = 0;
    for (const ClassifierChange& change : diff.changes) {
        if (change.currentRow >= 0) {
            ++currentSeen[static_cast<std::size_t>(change.currentRow)];
        }
        if (change.baselineRow >= 0) {
            ++baselineSeen[static_cast<std::size_t>(change.baselineRow)];
        }
        newCount += change.kind == ChangeKind::New ? 1 : 0;
        goneCount += change.kind == ChangeKind::Gone ? 1 : 0;
        if (!(ChangeRow(change, baseline, current).classifier == change.classifier)) {
            std::abort();
        }
    }
    for (const int seen : currentSeen) {
        if (seen != 1) {
            std::abort();
        }
    }
    for (const int seen : baselineSeen) {
        if (seen != 1) {
            std::abort();
        }
    }
    if (newCount != diff.newCount || goneCount != diff.goneCount) {
        std::abort();
    }
    SortByLargestChange(diff.changes);
    SortChanges(diff.changes, ChangeColumn::TimePerTickPercent, true);
    return 0;
}
