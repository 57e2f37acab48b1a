/*
 * Cuts a report down to the rows that pass the table's filter, and hands the result out as a
 * shared read-only report with its counts and a note. ChartRowFilter folds the filter's text once,
 * KeptPlaces collects the indexes of the rows it keeps, and PartOfRows copies those rows into a
 * new report; with no filter or no report, WholeReport is used instead and copies no rows.
 * ChartPartCache takes the same path but first compares the report and the indexes with its last
 * result. It returns a reference to its own part, which the next call of Of may change.
 */
#include "views/logic/ChartFilter.h"

#include "views/logic/TableText.h"

#include <utility>

namespace Orvanta {

ChartRowFilter::ChartRowFilter(const TableRowFilter& filter) : needle(FoldedText(filter.text)), family(filter.family) {}

// The family is compared first, so that rows of another family cost no text work. The scratch text
// is reused from row to row, so one filter object must not be used by two threads at once.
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

namespace {

// The part of a (non-null) report made of the rows at the places given.
ChartPart PartOfRows(const std::shared_ptr<const ProfileReport>& report, const TableRowFilter& filter,
                     const std::vector<std::size_t>& places)
{
    ChartPart part;
    part.total = report->classifiers.size();
    // The other values without a copy of every row first.
    ProfileReport kept;
    // A value added to ProfileReport must be copied here too, or a filtered part holds its
    // default.
    kept.profileTicks = report->profileTicks;
    kept.averagePace = report->averagePace;
    kept.preamble = report->preamble;
    kept.source = report->source;
    kept.capturedAt = report->capturedAt;
    kept.capturedAtIsFileTime = report->capturedAtIsFileTime;
    kept.totalAgentTime = report->totalAgentTime;
    kept.captureReason = report->captureReason;
    kept.classifiers.reserve(places.size());
    for (const std::size_t place : places) {
        kept.classifiers.push_back(report->classifiers[place]);
    }
    part.shown = kept.classifiers.size();
    part.note = ChartPartNote(filter, part.shown, part.total);
    part.report = std::make_shared<const ProfileReport>(std::move(kept));
    return part;
}

std::vector<std::size_t> KeptPlaces(const ProfileReport& report, const ChartRowFilter& keep)
{
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < report.classifiers.size(); ++i) {
        if (keep.Keeps(report.classifiers[i])) {
            places.push_back(i);
        }
    }
    return places;
}

ChartPart WholeReport(const std::shared_ptr<const ProfileReport>& report)
{
    ChartPart part;
    // An empty report stands in for null, so part.report can be read without a check.
    part.report = report ? report : std::make_shared<const ProfileReport>();
    part.total = part.report->classifiers.size();
    part.shown = part.total;
    return part;
}

}  // namespace

ChartPart ChartPartOf(const std::shared_ptr<const ProfileReport>& report, const TableRowFilter& filter)
{
    const ChartRowFilter keep(filter);
    if (!report || !keep.Any()) {
        return WholeReport(report);
    }
    return PartOfRows(report, filter, KeptPlaces(*report, keep));
}

const ChartPart& ChartPartCache::Of(const std::shared_ptr<const ProfileReport>& report, const TableRowFilter& filter)
{
    const ChartRowFilter keep(filter);
    // Reports are compared by pointer: equal contents in another object count as a new report.
    const bool same = report && report == source;
    if (!report || !keep.Any()) {
        if (!(same && whole)) {
            last = WholeReport(report);
            source = report;
            whole = true;
            rows.clear();
        }
        last.note.clear();
        return last;
    }
    std::vector<std::size_t> places = KeptPlaces(*report, keep);
    // The rows are tested again on each filtered call; a match saves the copying and keeps the
    // report object.
    if (same && !whole && places == rows) {
        last.note = ChartPartNote(filter, last.shown, last.total);
        return last;
    }
    last = PartOfRows(report, filter, places);
    source = report;
    whole = false;
    rows = std::move(places);
    return last;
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
    // The plural follows the total, not the rows shown: "1 of 43 classifiers".
    note +=
        ": " + std::to_string(shown) + " of " + std::to_string(total) + (total == 1 ? " classifier" : " classifiers");
    return note;
}

}  // namespace Orvanta
