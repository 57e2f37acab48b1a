/*
 * Turns a history of captured runs into plot data, keeping sums per classifier between updates so
 * that the rows of old runs are not read in again. Update drops the runs that left the front of
 * the history, takes in the new ones at the back, then composes the chart afresh from what it
 * holds. TakeIn and Release mirror each other: both move the same totals, so a change to what one
 * adds must be made to what the other subtracts. Rows name a classifier by its place in totals,
 * which stays fixed while a held run lists it. The free functions at the end choose colours, axis
 * ticks and the hover card's text.
 */
#include "views/logic/HistoryChart.h"

#include "views/logic/NumberText.h"
#include "views/logic/TableFormat.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numeric>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace Orvanta {

namespace {

std::string ClockText(const CaptureTime& time)
{
    // An empty text tells Compose to fall back to the run's number.
    std::tm parts{};
    if (!LocalCalendarTime(time, parts)) {
        return {};
    }
    return FormatText("{:02}:{:02}:{:02}", parts.tm_hour, parts.tm_min, parts.tm_sec);
}

std::optional<double> Finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

// The builder lives only for this call, so the chart is returned as a copy and not as the
// reference Update gives.
HistoryChartData BuildHistoryChart(const ReportHistory& history, std::size_t lineCount)
{
    HistoryChartBuilder builder(lineCount);
    return builder.Update(history);
}

std::size_t HistoryChartBuilder::ClassifierHash::operator()(const Classifier& c) const
{
    // Multiplication binds before ^, so each step scales what came before and then mixes in the
    // next part of the key. The last shift folds high bits into the low ones, which also matter
    // when size_t is narrower than 64 bits.
    std::uint64_t h = static_cast<std::uint32_t>(c.family);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(c.genus);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(c.species);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void HistoryChartBuilder::Reset()
{
    runs.clear();
    placeOf.clear();
    totals.clear();
    freePlaces.clear();
    chart = HistoryChartData{};
}

// Appends the run at the back, so runs must be taken in in the history's order. The report must
// not be null; the run shares ownership of it, which lets Release read the same figures after the
// history has dropped it.
void HistoryChartBuilder::TakeIn(std::uint64_t id, std::shared_ptr<const ProfileReport> report)
{
    Run& run = runs.emplace_back();
    run.id = id;
    run.report = std::move(report);
    if (run.report->capturedAt) {
        run.clock = ClockText(*run.report->capturedAt);
    }
    const std::vector<ClassifierStats>& rows = run.report->classifiers;
    run.rows.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ClassifierStats& row = rows[r];
        // The 0 is a placeholder that a new classifier replaces at once. With five totals and no
        // free place it gets place 5; if place 2 was freed earlier it gets 2, so totals does not
        // grow as classifiers come and go.
        auto [found, added] = placeOf.try_emplace(row.classifier, 0);
        if (added) {
            if (freePlaces.empty()) {
                found->second = static_cast<std::uint32_t>(totals.size());
                totals.emplace_back();
            } else {
                found->second = freePlaces.back();
                freePlaces.pop_back();
            }
            // Overwriting the entry also clears any rounding error left in the time of a reused
            // place.
            totals[found->second] = Total{row.classifier, 0.0, 0};
        }
        run.rows.push_back(Row{found->second, static_cast<std::uint32_t>(r)});
    }
    // Sorting puts the rows of one classifier side by side, which the count below, Release and the
    // binary search in Compose depend on.
    std::sort(run.rows.begin(), run.rows.end());
    // Each classifier counts the run once, however often the run lists it.
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        Total& total = totals[run.rows[i].classifier];
        const double time = rows[run.rows[i].row].timePerTick;
        // One NaN or infinity would spoil the sum for good, since subtracting it later does not
        // bring the old value back. Release applies the same test.
        if (std::isfinite(time) && time > 0.0) {
            total.time += time;
        }
        if (i == 0 || run.rows[i - 1].classifier != run.rows[i].classifier) {
            ++total.runs;
        }
    }
}

// Undoes TakeIn for one run. The caller removes the run from the deque afterwards, because its
// rows and report are read here.
void HistoryChartBuilder::Release(const Run& run)
{
    const std::vector<ClassifierStats>& rows = run.report->classifiers;
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        Total& total = totals[run.rows[i].classifier];
        const double time = rows[run.rows[i].row].timePerTick;
        if (std::isfinite(time) && time > 0.0) {
            total.time -= time;
        }
        // Only the first row of each group counts: places 3, 3, 7 take one run off 3 and one off
        // 7. A place freed at its first row may still have time subtracted by its further rows,
        // which leaves no trace because TakeIn overwrites the entry on reuse.
        if (i == 0 || run.rows[i - 1].classifier != run.rows[i].classifier) {
            if (--total.runs == 0) {
                placeOf.erase(total.classifier);
                freePlaces.push_back(run.rows[i].classifier);
            }
        }
    }
}

const HistoryChartData& HistoryChartBuilder::Update(const ReportHistory& history)
{
    const std::size_t runCount = history.Size();
    if (runCount == 0) {
        Reset();
        return chart;
    }
    // Ids grow by one per run added, so the runs held are the history's when
    // the first and last ids agree; anything else is a history replaced.
    while (!runs.empty() && runs.front().id < history.Id(0)) {
        // Holding ids 4, 5, 6 against a history of 5, 6, 7 releases run 4 here, and the loop
        // further down takes in run 7 alone.
        Release(runs.front());
        runs.pop_front();
    }
    // The id tests come first so that the index given to SharedReport lies within the history.
    // Comparing the report pointers catches a replaced history whose ids happen to match.
    if (!runs.empty() && (runs.front().id != history.Id(0) || runs.back().id > history.Id(runCount - 1) ||
                          runs.back().report != history.SharedReport(runs.size() - 1))) {
        Reset();
    }
    for (std::size_t i = runs.size(); i < runCount; ++i) {
        TakeIn(history.Id(i), history.SharedReport(i));
    }
    // Composed even when no run came or went, since the notes and the run on display are read from
    // the history each time.
    Compose(history);
    return chart;
}

// Expects at least one run, and runs to match the history index for index, as Update leaves them.
void HistoryChartBuilder::Compose(const ReportHistory& history)
{
    chart = HistoryChartData{};
    const std::size_t runCount = runs.size();
    chart.hasData = true;

    // Runs by capture time; a run without a time follows the run before it.
    std::vector<std::size_t> order(runCount);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<double> seconds(runCount, 0.0);
    std::optional<CaptureTime> first;
    for (const Run& run : runs) {
        const std::optional<CaptureTime>& at = run.report->capturedAt;
        // The earliest time is the zero point, not the first run's, so a timed run never gets
        // negative seconds.
        if (at && (!first || *at < *first)) {
            first = at;
        }
    }
    double previous = 0.0;
    for (std::size_t i = 0; i < runCount; ++i) {
        const std::optional<CaptureTime>& at = runs[i].report->capturedAt;
        if (at && first) {
            seconds[i] = std::chrono::duration<double>(*at - *first).count();
        } else {
            // Runs at 10:00:00, without a time, and at 10:00:30 get 0, 1 and 30 seconds.
            seconds[i] = previous + 1.0;
        }
        previous = seconds[i];
    }
    // The sort is stable so that runs with equal seconds stay in the history's order.
    std::stable_sort(order.begin(), order.end(),
                     [&seconds](std::size_t a, std::size_t b) { return seconds[a] < seconds[b]; });

    const std::optional<std::size_t> shown = history.ShownIndex();
    chart.runs.reserve(runCount);
    for (std::size_t place = 0; place < runCount; ++place) {
        const std::size_t i = order[place];
        const Run& run = runs[i];
        HistoryRunPoint point;
        point.runId = run.id;
        point.seconds = seconds[i];
        point.pace = Finite(run.report->averagePace);
        // The number is the run's position in time order, counted from 1, not its id.
        point.timeText = run.clock.empty() ? "Run " + std::to_string(place + 1) : run.clock;
        // The history is asked by its own index i, while shownRun below holds the place in time
        // order.
        point.note = history.Note(i);
        point.captureReason = run.report->captureReason;
        if (shown && *shown == i) {
            chart.shownRun = place;
        }
        chart.lastSeconds = std::max(chart.lastSeconds, point.seconds);
        if (point.pace) {
            chart.largestPace = std::max(chart.largestPace, *point.pace);
        }
        chart.runs.push_back(std::move(point));
    }

    // The costliest classifiers over all runs: the largest sum of time per
    // tick, equal sums by key. A sum left by runs that came and went may keep
    // a rounding error; a classifier no run holds any more has none.
    std::vector<std::uint32_t> ranked;
    ranked.reserve(placeOf.size());
    for (const auto& entry : placeOf) {
        ranked.push_back(entry.second);
    }
    // No two places share a key, so ties are fully settled and the ranking does not depend on the
    // hash map's order.
    const auto key = [](const Classifier& c) { return std::tie(c.family, c.genus, c.species); };
    const std::size_t kept = std::min(lineCount, ranked.size());
    // Only the first kept entries need to be in order; the rest are cut off below.
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end(),
                      [this, &key](std::uint32_t a, std::uint32_t b) {
                          if (totals[a].time != totals[b].time) {
                              return totals[a].time > totals[b].time;
                          }
                          return key(totals[a].classifier) < key(totals[b].classifier);
                      });
    ranked.resize(kept);

    for (const std::uint32_t place : ranked) {
        HistoryLine line;
        line.classifier = totals[place].classifier;
        line.label = line.classifier.ToString();
        line.values.assign(runCount, 0.0);
        // No row of this place sorts before it, so lower_bound finds the classifier's first row.
        // In a run without the classifier it finds a later one or the end, and the value stays 0.
        const Row lowest{place, 0};
        const std::string* name = nullptr;
        for (std::size_t at = 0; at < runCount; ++at) {
            const Run& run = runs[order[at]];
            const std::vector<ClassifierStats>& rows = run.report->classifiers;
            // A classifier listed twice in one run adds up, as its agents'
            // time does; one figure that is not finite leaves the run without
            // a value. The label takes the newest name.
            auto row = std::lower_bound(run.rows.begin(), run.rows.end(), lowest);
            bool unknown = false;
            for (; row != run.rows.end() && row->classifier == place; ++row) {
                const ClassifierStats& stats = rows[row->row];
                if (std::isfinite(stats.timePerTick)) {
                    *line.values[at] += stats.timePerTick;
                } else {
                    unknown = true;
                }
                if (!stats.name.empty()) {
                    // Runs are visited by capture time, so the last name found wins. The pointer
                    // stays valid because the runs hold their reports.
                    name = &stats.name;
                }
            }
            // Cleared only after the loop, because further rows of the classifier still add
            // through the optional.
            if (unknown) {
                line.values[at].reset();
            }
        }
        if (name != nullptr) {
            line.label += " " + *name;
        }
        for (const std::optional<double>& value : line.values) {
            if (value) {
                chart.largestTime = std::max(chart.largestTime, *value);
            }
        }
        chart.lines.push_back(std::move(line));
    }
}

// Leaves out the heap memory of the chart and of the clock texts; the 4s are the size of a 32-bit
// place.
std::size_t HistoryChartBuilder::ApproximateBytes() const
{
    std::size_t bytes = sizeof(*this) + totals.capacity() * sizeof(Total) + freePlaces.capacity() * 4;
    // A hash node holds the key, the value and a link; the buckets a pointer each.
    bytes += placeOf.size() * (sizeof(Classifier) + 4 + 2 * sizeof(void*)) + placeOf.bucket_count() * sizeof(void*);
    for (const Run& run : runs) {
        bytes += sizeof(Run) + run.rows.capacity() * sizeof(Row);
    }
    return bytes;
}

std::vector<unsigned> HistoryLineSlots(const HistoryChartData& chart, ClassifierColourMap& colours)
{
    std::vector<Classifier> ranked;
    ranked.reserve(chart.lines.size());
    for (const HistoryLine& line : chart.lines) {
        ranked.push_back(line.classifier);
    }
    // The lines are already ranked by cost, so their order is handed on as it is, and the slots
    // are read only after Assign has run.
    colours.Assign(ranked);
    std::vector<unsigned> slots;
    slots.reserve(ranked.size());
    for (const Classifier& classifier : ranked) {
        slots.push_back(colours.SlotOf(classifier));
    }
    return slots;
}

std::vector<double> HistoryAxisTicks(double largest, int count)
{
    if (!std::isfinite(largest) || largest <= 0.0 || count < 1) {
        return {0.0, 1.0};
    }
    // For a largest of 7 and a count of 4, rough is 1.75 and power 1, so the step becomes 2 and
    // the ticks 0, 2, 4, 6, 8. Factor 10 covers a rough step above 5 times the power.
    const double rough = largest / count;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) {
            break;
        }
    }
    std::vector<double> ticks;
    // The small tolerance keeps a last tick that rounding left just under largest from drawing one
    // more. Multiplying by i avoids the error that repeated adding would build up.
    for (int i = 0; ticks.empty() || ticks.back() < largest * (1.0 - 1e-9); ++i) {
        ticks.push_back(step * i);
    }
    return ticks;
}

std::string HistoryPaceText(double pace)
{
    return FigureText("{:.2f}x", pace);
}

std::string HistoryTimeText(double time)
{
    return FigureText("{:.3g}", time);
}

std::vector<std::string> HistoryCardNoteLines(const HistoryRunPoint& run, std::size_t maxLines)
{
    std::vector<std::string> lines;
    const auto oneLine = [](std::string_view text) {
        std::string line(text);
        for (char& c : line) {
            // Without the cast, the bytes of multi-byte UTF-8 characters would be negative where
            // char is signed, and would be blanked too.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                c = ' ';
            }
        }
        return line;
    };
    if (!run.captureReason.empty() && maxLines > 0) {
        lines.push_back("Captured by the watch: " + oneLine(run.captureReason));
    }
    std::vector<std::string> noteLines;
    std::size_t from = 0;
    // The <= lets an empty remainder through once, which is then dropped as blank; end + 1 passes
    // the size and ends the loop.
    while (from <= run.note.size()) {
        std::size_t end = run.note.find('\n', from);
        if (end == std::string::npos) {
            end = run.note.size();
        }
        std::string line = oneLine(std::string_view(run.note).substr(from, end - from));
        if (line.find_first_not_of(' ') != std::string::npos) {
            noteLines.push_back(std::move(line));
        }
        from = end + 1;
    }
    for (std::size_t i = 0; i < noteLines.size(); ++i) {
        if (lines.size() == maxLines) {
            break;
        }
        std::string line = i == 0 ? "Note: " + noteLines[i] : noteLines[i];
        // Blank lines are already gone, so they cannot cause an ellipsis. With six lines allowed,
        // a capture reason and seven note lines, five note lines appear and the fifth ends in the
        // ellipsis, written as its UTF-8 bytes.
        if (lines.size() + 1 == maxLines && i + 1 < noteLines.size()) {
            line += "\xE2\x80\xA6";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Orvanta
