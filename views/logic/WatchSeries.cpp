/*
 * Keeps the polls of a watch and prepares them for the charts and the ranking. Add files a sample
 * as a point on the time line, which Thin keeps bounded, and, when its counts are known, in a
 * one-hour window per classifier that Ranking and AgentCounts read. MarkGap only sets a flag,
 * which the next Add uses up. For a chart, WatchRangeOf gives the time range and
 * WatchVisiblePoints cuts the points to it. Both take the points as sorted by time, so samples
 * must be added in that order.
 */
#include "views/logic/WatchSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Orvanta {

namespace {

constexpr double kSecondsPerHour = 3600.0;
// Polls newer than this are never thinned.
constexpr double kKeptWholeSeconds = 24 * kSecondsPerHour;

double FigureOf(const WatchPoint& point, WatchFigure figure)
{
    return figure == WatchFigure::Pace ? point.pace : point.agents;
}

}  // namespace

const char* WatchSpanLabel(WatchSpan span)
{
    // A value outside the enum counts as All, here and in WatchSpanSeconds.
    switch (span) {
    case WatchSpan::TenMinutes:
        return "10 min";
    case WatchSpan::OneHour:
        return "1 hour";
    case WatchSpan::All:
        break;
    }
    return "All";
}

std::optional<double> WatchSpanSeconds(WatchSpan span)
{
    switch (span) {
    case WatchSpan::TenMinutes:
        return 600.0;
    case WatchSpan::OneHour:
        return kSecondsPerHour;
    case WatchSpan::All:
        break;
    }
    return std::nullopt;
}

void WatchSeries::Add(const WatchSample& sample)
{
    WatchPoint point;
    point.seconds = std::chrono::duration<double>(sample.elapsed).count();
    point.pace = sample.pace;
    point.agents = sample.totalAgents;
    // The very first point never carries the mark, as there is no earlier one to part it from. The
    // flag is cleared either way.
    point.afterGap = gap && !points.empty();
    gap = false;
    points.push_back(point);
    if (points.size() > kWatchPointsKept) {
        Thin();
    }

    // A sample without a world name leaves the last known name in place; only Clear empties it.
    if (!sample.world.empty()) {
        world = sample.world;
    }
    // Without counts, the windows and the latest agents stay as the last counted poll left them.
    if (!sample.countsKnown) {
        return;
    }
    const double hours = point.seconds / kSecondsPerHour;
    for (const WatchClassifierCount& count : sample.classifiers) {
        Counts& c = counts[std::make_tuple(count.classifier.family, count.classifier.genus, count.classifier.species)];
        c.classifier = count.classifier;
        if (!count.name.empty()) {
            c.name = count.name;
        }
        c.agents = count.agents;
        c.lastSeconds = point.seconds;
        c.window.push_back({hours, static_cast<double>(count.agents)});
        // The entry just added is always recent enough, so the search finds one. At 2.5 h the
        // window keeps entries from 1.5 h on, that moment included.
        const auto old = std::find_if(c.window.begin(), c.window.end(), [hours](const CountPoint& p) {
            return p.hours >= hours - kWatchGrowthWindowHours;
        });
        c.window.erase(c.window.begin(), old);
    }
    // A counted poll names every classifier the watch knows in this world:
    // those it leaves out belonged to a game that has since been started
    // again with another world.
    std::erase_if(counts, [&point](const auto& entry) { return entry.second.lastSeconds != point.seconds; });
}

void WatchSeries::MarkGap()
{
    gap = true;
}

void WatchSeries::Clear()
{
    points.clear();
    counts.clear();
    gap = false;
    world.clear();
}

// Needs at least one point. Each pass also thins what earlier passes left, so the line gets
// sparser the further back it goes.
void WatchSeries::Thin()
{
    // Every other poll older than a day goes; the first poll after a gap
    // always stays, so the gaps stay where they were.
    const double newest = points.back().seconds;
    std::vector<WatchPoint> kept;
    kept.reserve(points.size());
    bool drop = false;
    for (const WatchPoint& point : points) {
        // For old polls A, B, C and D with a gap before D, A stays, B goes, C stays, and D stays
        // although its turn to go has come.
        if (point.seconds < newest - kKeptWholeSeconds && drop && !point.afterGap) {
            drop = false;
            continue;
        }
        kept.push_back(point);
        drop = true;
    }
    // Without this step the size would stay over the limit and every later Add would thin in vain.
    // 100,001 polls lose 50,000 and keep 50,001. The new first poll has none before it, so its gap
    // mark goes.
    if (kept.size() == points.size()) {
        // Everything is within the day: the oldest half goes as a whole.
        kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kept.size() / 2));
        kept.front().afterGap = false;
    }
    points = std::move(kept);
}

std::vector<WatchRankRow> WatchSeries::Ranking() const
{
    std::vector<ClassifierSeries> series;
    series.reserve(counts.size());
    for (const auto& entry : counts) {
        series.push_back({entry.second.classifier, entry.second.name, entry.second.window});
    }
    std::vector<WatchRankRow> rows;
    rows.reserve(series.size());
    // RankPileUps decides the order, and the map supplies the latest count. The lookup throws for
    // a classifier that isn't in the map, so each pile must carry one of those passed in.
    for (const PileUp& pile : RankPileUps(series)) {
        const Counts& c =
            counts.at(std::make_tuple(pile.classifier.family, pile.classifier.genus, pile.classifier.species));
        rows.push_back({pile.classifier, pile.name, c.agents, pile.growth});
    }
    return rows;
}

std::vector<AgentCountSeries> WatchSeries::AgentCounts() const
{
    std::vector<AgentCountSeries> all;
    all.reserve(counts.size());
    for (const auto& entry : counts) {
        AgentCountSeries series{entry.second.classifier, entry.second.name, {}, AgentCountSource::Watch};
        series.samples.reserve(entry.second.window.size());
        for (const CountPoint& point : entry.second.window) {
            // Turns hours back into milliseconds: 0.5 becomes 1,800,000. Rounding removes the tiny
            // error that the division in Add can leave.
            series.samples.push_back({std::chrono::milliseconds(std::llround(point.hours * kSecondsPerHour * 1000.0)),
                                      std::llround(point.agents)});
        }
        all.push_back(std::move(series));
    }
    return all;
}

WatchRange WatchRangeOf(std::span<const WatchPoint> points, WatchSpan span)
{
    const double last = points.empty() ? 0.0 : points.back().seconds;
    if (const std::optional<double> length = WatchSpanSeconds(span)) {
        // With ten minutes chosen, a watch of 200 s gives 0 to 600, and one of 1500 s gives 900 to
        // 1500.
        const double to = std::max(last, *length);
        return {to - *length, to};
    }
    const double first = points.empty() ? 0.0 : points.front().seconds;
    // A single poll still gets a range to stand in.
    return {first, last > first ? last : first + 1.0};
}

std::vector<WatchPoint> WatchVisiblePoints(std::span<const WatchPoint> points, const WatchRange& range,
                                           WatchFigure figure, std::size_t maxPoints)
{
    // Polls exactly at either end of the range are included. The binary searches need the points
    // sorted by seconds.
    const auto begin = std::lower_bound(points.begin(), points.end(), range.from,
                                        [](const WatchPoint& p, double s) { return p.seconds < s; });
    const auto end =
        std::upper_bound(begin, points.end(), range.to, [](double s, const WatchPoint& p) { return s < p.seconds; });
    std::vector<WatchPoint> visible;
    const auto count = static_cast<std::size_t>(end - begin);
    if (count <= std::max<std::size_t>(maxPoints, 2)) {
        visible.assign(begin, end);
        if (!visible.empty()) {
            // A line that enters the range from a poll before it has no gap
            // to show at its start.
            visible.front().afterGap = false;
        }
        return visible;
    }
    // A maxPoints of 600 gives 300 slices, each 2 s wide over ten minutes. With 0 or 1 there is
    // still one slice, so up to two points come back.
    const std::size_t slices = std::max<std::size_t>(maxPoints / 2, 1);
    const double width = (range.to - range.from) / static_cast<double>(slices);
    visible.reserve(slices * 2);
    auto it = begin;
    for (std::size_t slice = 0; slice < slices && it != end; ++slice) {
        // The last slice ends at range.to itself, so rounding in the multiplication can't leave
        // out the final polls.
        const double sliceEnd = slice + 1 == slices ? range.to : range.from + width * static_cast<double>(slice + 1);
        // No poll falls in this slice, for example while the game was away. The iterator stays put
        // for a later slice.
        if (it->seconds > sliceEnd) {
            continue;
        }
        // The slice's lowest and highest poll, in time order; a gap inside
        // the slice marks the first of them.
        auto low = it;
        auto high = it;
        bool gapInside = false;
        for (; it != end && it->seconds <= sliceEnd; ++it) {
            gapInside = gapInside || (it != low && it->afterGap);
            // Strict comparisons keep the earliest of equal values. In a flat slice low and high
            // stay the same poll, which is then added once.
            if (FigureOf(*it, figure) < FigureOf(*low, figure)) {
                low = it;
            }
            if (FigureOf(*it, figure) > FigureOf(*high, figure)) {
                high = it;
            }
        }
        auto first = low->seconds <= high->seconds ? low : high;
        auto second = low->seconds <= high->seconds ? high : low;
        WatchPoint a = *first;
        a.afterGap = a.afterGap || (gapInside && !visible.empty());
        visible.push_back(a);
        if (second != first) {
            WatchPoint b = *second;
            b.afterGap = false;
            visible.push_back(b);
        }
    }
    if (!visible.empty()) {
        visible.front().afterGap = false;
    }
    return visible;
}

std::string WatchClockText(double seconds)
{
    // 725.9 s gives "00:12:05"; negative, infinite and NaN times give "00:00:00". Hours don't wrap
    // at a day: 100 hours read as "100:00:00".
    const long long whole = std::isfinite(seconds) && seconds > 0.0 ? std::llround(std::floor(seconds)) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return buffer;
}

}  // namespace Orvanta
