#include "views/logic/HistoryChart.h"

#include "views/logic/NumberText.h"
#include "views/logic/TableFormat.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numeric>
#include <unordered_map>

namespace Orvanta {

namespace {

struct ClassifierHash {
    std::size_t operator()(const Classifier& c) const
    {
        std::uint64_t h = static_cast<std::uint32_t>(c.family);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(c.genus);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(c.species);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

std::string ClockText(const CaptureTime& time)
{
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

HistoryChartData BuildHistoryChart(const ReportHistory& history, std::size_t lineCount)
{
    HistoryChartData chart;
    const std::size_t runCount = history.Size();
    if (runCount == 0) {
        return chart;
    }
    chart.hasData = true;

    // Runs by capture time; a run without a time follows the run before it.
    std::vector<std::size_t> order(runCount);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<double> seconds(runCount, 0.0);
    std::optional<CaptureTime> first;
    for (std::size_t i = 0; i < runCount; ++i) {
        const std::optional<CaptureTime>& at = history.Report(i).capturedAt;
        if (at && (!first || *at < *first)) {
            first = at;
        }
    }
    double previous = 0.0;
    for (std::size_t i = 0; i < runCount; ++i) {
        const std::optional<CaptureTime>& at = history.Report(i).capturedAt;
        if (at && first) {
            seconds[i] = std::chrono::duration<double>(*at - *first).count();
        } else {
            seconds[i] = previous + 1.0;
        }
        previous = seconds[i];
    }
    std::stable_sort(order.begin(), order.end(),
                     [&seconds](std::size_t a, std::size_t b) { return seconds[a] < seconds[b]; });

    const std::optional<std::size_t> shown = history.ShownIndex();
    for (std::size_t place = 0; place < runCount; ++place) {
        const std::size_t i = order[place];
        const ProfileReport& report = history.Report(i);
        HistoryRunPoint point;
        point.runId = history.Id(i);
        point.seconds = seconds[i];
        point.pace = Finite(report.averagePace);
        point.timeText = report.capturedAt ? ClockText(*report.capturedAt) : std::string();
        if (point.timeText.empty()) {
            point.timeText = "Run " + std::to_string(place + 1);
        }
        if (shown && *shown == i) {
            chart.shownRun = place;
        }
        chart.lastSeconds = std::max(chart.lastSeconds, point.seconds);
        if (point.pace) {
            chart.largestPace = std::max(chart.largestPace, *point.pace);
        }
        chart.runs.push_back(std::move(point));
    }

    // The costliest classifiers over all runs: the largest sum of time per tick.
    struct Total {
        double time = 0.0;
        std::size_t newestRun = 0;  // place of the newest run that has it
        std::size_t newestRow = 0;
        bool named = false;
    };
    std::unordered_map<Classifier, Total, ClassifierHash> totals;
    for (std::size_t place = 0; place < runCount; ++place) {
        const ProfileReport& report = history.Report(order[place]);
        for (std::size_t r = 0; r < report.classifiers.size(); ++r) {
            const ClassifierStats& row = report.classifiers[r];
            Total& total = totals[row.classifier];
            if (std::isfinite(row.timePerTick) && row.timePerTick > 0.0) {
                total.time += row.timePerTick;
            }
            // The label takes the newest name; an unnamed newer row keeps an older name.
            if (!row.name.empty() || !total.named) {
                total.newestRun = place;
                total.newestRow = r;
                total.named = !row.name.empty();
            }
        }
    }
    std::vector<std::pair<Classifier, Total>> ranked(totals.begin(), totals.end());
    const auto key = [](const Classifier& c) { return std::tie(c.family, c.genus, c.species); };
    const std::size_t kept = std::min(lineCount, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end(),
                      [&key](const auto& a, const auto& b) {
                          if (a.second.time != b.second.time) {
                              return a.second.time > b.second.time;
                          }
                          return key(a.first) < key(b.first);
                      });
    ranked.resize(kept);

    std::unordered_map<Classifier, std::size_t, ClassifierHash> lineOf;
    for (const auto& [classifier, total] : ranked) {
        HistoryLine line;
        line.classifier = classifier;
        const ClassifierStats& row = history.Report(order[total.newestRun]).classifiers[total.newestRow];
        line.label = classifier.ToString();
        if (!row.name.empty()) {
            line.label += " " + row.name;
        }
        line.values.assign(runCount, 0.0);
        lineOf.emplace(classifier, chart.lines.size());
        chart.lines.push_back(std::move(line));
    }
    for (std::size_t place = 0; place < runCount && !lineOf.empty(); ++place) {
        const ProfileReport& report = history.Report(order[place]);
        // A classifier listed twice in one run adds up, as its agents' time
        // does; one figure that is not finite leaves the run without a value.
        std::vector<bool> unknown(chart.lines.size(), false);
        for (const ClassifierStats& row : report.classifiers) {
            const auto found = lineOf.find(row.classifier);
            if (found == lineOf.end()) {
                continue;
            }
            if (std::isfinite(row.timePerTick)) {
                *chart.lines[found->second].values[place] += row.timePerTick;
            } else {
                unknown[found->second] = true;
            }
        }
        for (std::size_t line = 0; line < chart.lines.size(); ++line) {
            if (unknown[line]) {
                chart.lines[line].values[place].reset();
            }
        }
    }
    for (const HistoryLine& line : chart.lines) {
        for (const std::optional<double>& value : line.values) {
            if (value) {
                chart.largestTime = std::max(chart.largestTime, *value);
            }
        }
    }
    return chart;
}

std::vector<double> HistoryAxisTicks(double largest, int count)
{
    if (!std::isfinite(largest) || largest <= 0.0 || count < 1) {
        return {0.0, 1.0};
    }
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

}  // namespace Orvanta
