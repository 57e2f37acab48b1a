/*
 * Works out where the History page's two stacked plots, legend and hover card go, and maps between
 * values and positions. ComputeHistoryLayout runs first and fixes the plot rectangles, ticks and
 * time span that XOf, PaceY and TimeY rely on. Hit testing and labelling go through XOf too, so
 * they need the layout made from the same chart they are given.
 */
#include "views/logic/HistoryLayout.h"

#include <algorithm>
#include <cmath>

namespace Orvanta {

HistoryMetrics HistoryMetrics::Scaled(const std::function<int(int)>& toPixels) const
{
    HistoryMetrics scaled = *this;
    // A length missing from this list would keep its unscaled value.
    for (int* length :
         {&scaled.pad, &scaled.axisColumn, &scaled.legendWidth, &scaled.minPlotWidth, &scaled.titleHeight,
          &scaled.plotGap, &scaled.timeRow, &scaled.legendRow, &scaled.swatch, &scaled.point, &scaled.hitSlop}) {
        *length = toPixels(*length);
    }
    return scaled;
}

namespace {

// Falls back to 1 because YIn divides by the result.
double AxisTop(const std::vector<double>& ticks)
{
    return ticks.empty() || ticks.back() <= 0.0 ? 1.0 : ticks.back();
}

// Y grows downwards, so 0 sits on the bottom edge. In a plot at y 20 with height 100 and a top
// tick of 2, the value 0.5 gives 120 - 25 = 95. Values beyond the axis stick to its edge.
double YIn(const HistoryRect& plot, const std::vector<double>& ticks, double value)
{
    const double clamped = std::clamp(value, 0.0, AxisTop(ticks));
    return plot.y + plot.height - plot.height * clamped / AxisTop(ticks);
}

}  // namespace

double HistoryLayout::XOf(double seconds) const
{
    // A single run, or runs all at one time, span no seconds; they go to the middle, which also
    // avoids dividing by 0.
    if (lastSeconds <= 0.0) {
        return timePlot.x + timePlot.width * 0.5;
    }
    return timePlot.x + timePlot.width * std::clamp(seconds / lastSeconds, 0.0, 1.0);
}

double HistoryLayout::PaceY(double pace) const
{
    return YIn(pacePlot, paceTicks, pace);
}

double HistoryLayout::TimeY(double time) const
{
    return YIn(timePlot, timeTicks, time);
}

HistoryLayout ComputeHistoryLayout(int width, int height, const HistoryChartData& chart, const HistoryMetrics& metrics)
{
    HistoryLayout layout;
    layout.lastSeconds = chart.lastSeconds;
    // The pace axis reaches at least 1, even for slower runs or none: a largest of 1 gives the
    // ticks 0, 0.5 and 1.
    layout.paceTicks = HistoryAxisTicks(std::max(chart.largestPace, 1.0), 3);
    layout.timeTicks = HistoryAxisTicks(chart.largestTime, 4);

    const double left = metrics.pad + metrics.axisColumn;
    double right = width - metrics.pad;
    const double legendNeeds = metrics.legendWidth + metrics.pad;
    // The legend gives way first: it is left out when the plots would become narrower than
    // minPlotWidth.
    if (!chart.lines.empty() && right - left - legendNeeds >= metrics.minPlotWidth) {
        layout.showLegend = true;
        right -= legendNeeds;
        const double rows = static_cast<double>(chart.lines.size() + 1);  // the PACE entry and the lines
        layout.legend = {right + metrics.pad, static_cast<double>(metrics.pad + metrics.titleHeight),
                         static_cast<double>(metrics.legendWidth), rows * metrics.legendRow};
    }
    const double plotWidth = std::max(right - left, 0.0);

    const double top = metrics.pad;
    const double bottom = height - metrics.pad - metrics.timeRow;
    const double titles = 2.0 * metrics.titleHeight;
    const double plotsHeight = std::max(bottom - top - titles - metrics.plotGap, 0.0);
    // Pace gets a third, rounded down, and time the rest, so no height is lost: 200 splits into 66
    // and 134.
    const double paceHeight = std::floor(plotsHeight / 3.0);
    layout.pacePlot = {left, top + metrics.titleHeight, plotWidth, paceHeight};
    const double timeTop = layout.pacePlot.y + paceHeight + metrics.plotGap + metrics.titleHeight;
    layout.timePlot = {left, timeTop, plotWidth, std::max(plotsHeight - paceHeight, 0.0)};
    return layout;
}

std::optional<std::size_t> HistoryRunAt(const HistoryLayout& layout, const HistoryChartData& chart, double x, double y,
                                        const HistoryMetrics& metrics)
{
    if (chart.runs.empty()) {
        return std::nullopt;
    }
    const double slop = metrics.hitSlop;
    const double left = layout.timePlot.x - slop;
    const double right = layout.timePlot.x + layout.timePlot.width + slop;
    const double top = layout.pacePlot.y - slop;
    // The area reaches down over the time row, so pointing at a time label also finds a run.
    const double bottom = layout.timePlot.y + layout.timePlot.height + metrics.timeRow;
    if (x < left || x > right || y < top || y > bottom) {
        return std::nullopt;
    }
    // The runs are in time order, so the nearest is next to the first at or after x.
    std::size_t lo = 0;
    std::size_t hi = chart.runs.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (layout.XOf(chart.runs[mid].seconds) < x) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    // All runs lie left of x, so the last is the nearest.
    if (lo == chart.runs.size()) {
        return lo - 1;
    }
    // A tie goes to the earlier run: at x 105, between runs at 100 and 110, the one at 100 is
    // taken.
    if (lo > 0 && x - layout.XOf(chart.runs[lo - 1].seconds) <= layout.XOf(chart.runs[lo].seconds) - x) {
        return lo - 1;
    }
    return lo;
}

std::vector<std::size_t> HistoryLabelledRuns(const HistoryLayout& layout, const HistoryChartData& chart,
                                             double labelWidth)
{
    std::vector<std::size_t> labelled;
    if (chart.runs.empty()) {
        return labelled;
    }
    const std::size_t last = chart.runs.size() - 1;
    const double gap = labelWidth * 1.25;  // label width and some air
    const double lastX = layout.XOf(chart.runs[last].seconds);
    // Far enough left that the gap test cannot hold back the first run.
    double previousX = -1e300;
    for (std::size_t i = 0; i <= last; ++i) {
        const double x = layout.XOf(chart.runs[i].seconds);
        // Room is kept for the last run, so it always gets its label. With a gap of 50 and runs at
        // 0, 30, 60 and 100, those at 0 and 100 are labelled; 60 is too close to 100.
        const bool clearOfLast = i == last || lastX - x >= gap;
        if (x - previousX >= gap && clearOfLast) {
            labelled.push_back(i);
            previousX = x;
        }
    }
    return labelled;
}

HistoryCardPlace PlaceHistoryCard(const HistoryLayout& layout, double runX, double cardWidth, double cardHeight,
                                  int width, int height, const HistoryMetrics& metrics)
{
    const double gap = metrics.pad * 0.75;
    HistoryCardPlace place;
    place.x = runX + gap;
    // A card that would cross the right margin moves to the left of the run.
    if (place.x + cardWidth > width - metrics.pad) {
        place.x = runX - gap - cardWidth;
    }
    // In a narrow window the left side may lack room too; the card then starts at 0 and may cover
    // the run.
    place.x = std::max(place.x, 0.0);
    // Level with the top of the pace plot, but moved up when the card would run past the bottom.
    // The inner max keeps the upper bound from falling below 0, which clamp does not allow.
    place.y = std::clamp(layout.pacePlot.y, 0.0, std::max(height - cardHeight, 0.0));
    return place;
}

}  // namespace Orvanta
