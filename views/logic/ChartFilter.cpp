#include "views/logic/ChartFilter.h"

#include "views/logic/TableText.h"

#include <utility>

namespace Orvanta {

ChartRowFilter::ChartRowFilter(const TableRowFilter& filter) : needle(FoldedText(filter.text)), family(filter.family) {}

bool ChartRowFilter::Keeps(const ClassifierStats& row) const
{
    if (family && row.classifier.family != *family) {
        return false;
    }
    if (needle.empty()) {
        return true;
    }
    scratch.clear();
    AppendTableSearchText(scratch, row);
    return MatchesFilter(scratch, needle);
}

ChartPart ChartPartOf(const std::shared_ptr<const ProfileReport>& report, const TableRowFilter& filter)
{
    ChartPart part;
    part.report = report ? report : std::make_shared<const ProfileReport>();
    part.total = part.report->classifiers.size();
    const ChartRowFilter keep(filter);
    if (!keep.Any()) {
        part.shown = part.total;
        return part;
    }
    // The other values without a copy of every row first.
    ProfileReport kept;
    kept.profileTicks = part.report->profileTicks;
    kept.averagePace = part.report->averagePace;
    kept.preamble = part.report->preamble;
    kept.source = part.report->source;
    kept.capturedAt = part.report->capturedAt;
    kept.capturedAtIsFileTime = part.report->capturedAtIsFileTime;
    kept.totalAgentTime = part.report->totalAgentTime;
    kept.captureReason = part.report->captureReason;
    for (const ClassifierStats& row : part.report->classifiers) {
        if (keep.Keeps(row)) {
            kept.classifiers.push_back(row);
        }
    }
    part.shown = kept.classifiers.size();
    part.note = ChartPartNote(filter, part.shown, part.total);
    part.report = std::make_shared<const ProfileReport>(std::move(kept));
    return part;
}

std::string ChartPartNote(const TableRowFilter& filter, std::size_t shown, std::size_t total)
{
    std::string note;
    if (filter.family) {
        note = "family " + std::to_string(*filter.family);
    }
    if (!filter.text.empty()) {
        if (!note.empty()) {
            note += ", ";
        }
        note += "\"" + filter.text + "\"";
    }
    note +=
        ": " + std::to_string(shown) + " of " + std::to_string(total) + (total == 1 ? " classifier" : " classifiers");
    return note;
}

}  // namespace Orvanta
