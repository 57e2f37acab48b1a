#pragma once

#include "capture/WatchGrowth.h"
#include "capture/WorldWatch.h"
#include "diagnosis/Findings.h"
#include "report/Classifier.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace Orvanta {

// How much of a watch the Watch page's charts show: the last ten minutes, the
// last hour, or everything since the watch began.
enum class WatchSpan { TenMinutes, OneHour, All };
inline constexpr WatchSpan kWatchSpans[] = {WatchSpan::TenMinutes, WatchSpan::OneHour, WatchSpan::All};
// "10 min", "1 hour", "All".
const char* WatchSpanLabel(WatchSpan span);
// The span's length in seconds; none for All.
std::optional<double> WatchSpanSeconds(WatchSpan span);

// One poll on the page's time line.
struct WatchPoint {
    double seconds = 0.0;  // since the watch began
    double pace = 0.0;
    double agents = 0.0;
    bool afterGap = false;  // the game had gone away before this poll: no line joins it to the one before
};

// A classifier as the Watch page ranks it.
struct WatchRankRow {
    Classifier classifier;
    std::string name;
    std::int32_t agents = 0;  // at the latest poll
    Growth growth;            // over the last hour of polls
};

// What a watch has seen, for the Watch page: every poll's PACE and agent
// total, and each classifier's counts over the last hour, from which the
// ranking of what piles up comes (the classifiers of the world the latest
// counted poll saw). Polls further back than a day are thinned
// to every other one so that a watch of weeks stays small.
class WatchSeries {
public:
    void Add(const WatchSample& sample);
    // The game went away: the next poll starts a new stretch of line.
    void MarkGap();
    // A new watch.
    void Clear();

    const std::vector<WatchPoint>& Points() const { return points; }
    bool Empty() const { return points.empty(); }
    // The classifiers, those that pile up first (RankPileUps' order).
    std::vector<WatchRankRow> Ranking() const;
    // The world of the latest poll; empty when the engine didn't say.
    const std::string& World() const { return world; }
    // Each classifier's counts over the last hour, for the findings.
    std::vector<AgentCountSeries> AgentCounts() const;

private:
    struct Counts {
        Classifier classifier;
        std::string name;
        std::int32_t agents = 0;
        double lastSeconds = 0.0;
        std::vector<CountPoint> window;
    };
    void Thin();

    std::vector<WatchPoint> points;
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, Counts> counts;
    bool gap = false;
    std::string world;
};

// The growth figures are taken over this much of the watch.
inline constexpr double kWatchGrowthWindowHours = 1.0;
// Polls kept whole before the oldest are thinned.
inline constexpr std::size_t kWatchPointsKept = 100'000;

// The time range the charts show for a span: the span up to the latest poll
// (at least the span wide, so a young watch fills from the left), or the
// whole watch.
struct WatchRange {
    double from = 0.0;
    double to = 1.0;
};
WatchRange WatchRangeOf(std::span<const WatchPoint> points, WatchSpan span);

// The points within the range, at most about maxPoints of them: beyond that,
// each of maxPoints / 2 slices of the range keeps its lowest and highest value
// of the chosen figure (in time order), so peaks stay visible. A gap stays
// a gap.
enum class WatchFigure { Pace, Agents };
std::vector<WatchPoint> WatchVisiblePoints(std::span<const WatchPoint> points, const WatchRange& range,
                                           WatchFigure figure, std::size_t maxPoints);

// "00:12:05": a time since the watch began, for the time axis.
std::string WatchClockText(double seconds);

}  // namespace Orvanta
