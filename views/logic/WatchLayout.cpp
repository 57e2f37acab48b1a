/*
 * Places the parts of the watch page (header with span buttons, optional notice, pace plot above
 * agents plot, ranking list) and picks the axis ticks. ComputeWatchLayout uses its metrics as
 * given, so scaling with WatchMetrics::Scaled has to come before it. The result keeps the range,
 * ticks and rectangles, and XOf, PaceY, AgentsY and Row map values to pixels from these.
 * WatchSpanAt and WatchRowAt go the other way, from a point to a button or row, so drawing and
 * hit-testing share one geometry.
 */
#include "views/logic/WatchLayout.h"

#include "views/logic/HistoryChart.h"

#include <algorithm>
#include <cmath>

namespace Orvanta {

namespace {

constexpr double kPaceAxisAtLeast = 1.2;

double Top(const std::vector<double>& ticks)
{
    // The last tick is the top of the axis; the fallback of 1 keeps YOf from dividing by zero.
    return ticks.empty() || ticks.back() <= 0.0 ? 1.0 : ticks.back();
}

// Pixel y grows downwards, so the height is taken off the bottom edge: with y 100, height 200 and
// top 4, a value of 1 lands at 250. Non-finite values sit on the baseline, and values beyond the
// axis stop at its edge.
double YOf(const WatchRect& plot, double top, double value)
{
    const double clamped = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, top);
    return plot.y + plot.height - clamped / top * plot.height;
}

}  // namespace

WatchMetrics WatchMetrics::Scaled(const std::function<int(int)>& toPixels) const
{
    WatchMetrics scaled = *this;
    // Lengths are scaled one by one from this list; a length left out of it would keep its
    // unscaled size.
    for (int* length : {&scaled.pad, &scaled.headerHeight, &scaled.noticeHeight, &scaled.axisColumn,
                        &scaled.titleHeight, &scaled.plotGap, &scaled.timeRow, &scaled.listWidth, &scaled.minPlotWidth,
                        &scaled.rowHeight, &scaled.listTitle, &scaled.spanButtonWidth, &scaled.spanButtonGap}) {
        *length = toPixels(*length);
    }
    return scaled;
}

double WatchLayout::XOf(double seconds) const
{
    const double span = range.to - range.from;
    // Written as a negation so that a NaN span also takes the midpoint. Times outside the range
    // are not clamped and fall outside the plot.
    if (!(span > 0.0)) {
        return pacePlot.x + pacePlot.width * 0.5;
    }
    return pacePlot.x + (seconds - range.from) / span * pacePlot.width;
}

double WatchLayout::PaceY(double pace) const
{
    return YOf(pacePlot, Top(paceTicks), pace);
}

double WatchLayout::AgentsY(double agents) const
{
    return YOf(agentPlot, Top(agentTicks), agents);
}

WatchRect WatchLayout::Row(std::size_t index) const
{
    // The row count is checked first because it is the divisor; the index itself is not checked
    // against it.
    const double height = rowsShown == 0 ? 0.0 : listRows.height / static_cast<double>(rowsShown);
    return {listRows.x, listRows.y + height * static_cast<double>(index), listRows.width, height};
}

std::vector<double> WatchTimeTicks(const WatchRange& range, int count)
{
    constexpr double steps[] = {10, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
    const double span = range.to - range.from;
    if (!(span > 0.0) || count < 1) {
        return {};
    }
    double step = steps[std::size(steps) - 1];
    // The first step that needs no more than count intervals wins: a span of 3600 with count 6
    // passes over 300 (12 intervals) and takes 600.
    for (const double candidate : steps) {
        if (span / candidate <= static_cast<double>(count)) {
            step = candidate;
            break;
        }
    }
    // Spans too long for the largest step grow it by whole days: ten days with count 4 end at a
    // three-day step.
    while (span / step > static_cast<double>(count)) {
        step += 86400;
    }
    std::vector<double> ticks;
    // Ticks lie on multiples of the step, not at the start of the range, so they keep their times
    // as the range slides: from 1250 with step 600 the first is 1800. When both ends are multiples
    // there can be count + 1 ticks.
    for (double t = std::ceil(range.from / step) * step; t <= range.to; t += step) {
        ticks.push_back(t);
    }
    return ticks;
}

WatchLayout ComputeWatchLayout(int width, int height, const WatchRange& range, std::span<const WatchPoint> visible,
                               bool hasNotice, std::size_t rowCount, const WatchMetrics& m)
{
    WatchLayout layout;
    layout.range = range;
    const double w = std::max(width, 0);
    const double h = std::max(height, 0);
    const double pad = m.pad;

    layout.header = {pad, pad * 0.5, std::max(w - 2 * pad, 0.0), static_cast<double>(m.headerHeight)};
    double x = layout.header.x + layout.header.width;
    // Buttons are placed from the right edge leftwards, last index first, so they read in index
    // order from left to right; WatchSpanAt relies on the same index in kWatchSpans.
    for (std::size_t i = std::size(layout.spanButtons); i-- > 0;) {
        x -= m.spanButtonWidth;
        layout.spanButtons[i] = {x, layout.header.y + 1, static_cast<double>(m.spanButtonWidth),
                                 static_cast<double>(m.headerHeight - 2)};
        x -= m.spanButtonGap;
    }
    double top = layout.header.y + layout.header.height;
    if (hasNotice) {
        layout.notice = {pad, top + pad * 0.25, layout.header.width, static_cast<double>(m.noticeHeight)};
        top = layout.notice.y + layout.notice.height;
    }
    top += pad * 0.5;

    // The ranking beside the plots when both fit, else under them.
    const bool side = w - 2 * pad - m.axisColumn - m.listWidth - pad >= m.minPlotWidth;
    double plotsRight = w - pad;
    double plotsBottom = h - pad;
    if (side) {
        layout.list = {w - pad - m.listWidth, top, static_cast<double>(m.listWidth), std::max(h - pad - top, 0.0)};
        plotsRight = layout.list.x - pad;
    } else {
        // Under the plots the list takes 40 percent of the remaining height, but at least its
        // title and one row.
        const double listHeight = std::max((h - top) * 0.4, static_cast<double>(m.listTitle + m.rowHeight));
        layout.list = {pad, std::max(h - pad - listHeight, top), std::max(w - 2 * pad, 0.0), listHeight};
        plotsBottom = layout.list.y - pad;
    }
    layout.listRows = {layout.list.x, layout.list.y + m.listTitle, layout.list.width,
                       std::max(layout.list.height - m.listTitle, 0.0)};
    const auto fit = static_cast<std::size_t>(std::max(std::floor(layout.listRows.height / m.rowHeight), 0.0));
    layout.rowsShown = std::min(fit, rowCount);
    // Shrunk to the whole rows shown, so that Row and WatchRowAt get the row height back by
    // division: 130 pixels at 24 a row hold 5 rows and become 120.
    layout.listRows.height = static_cast<double>(layout.rowsShown) * m.rowHeight;

    const double plotX = pad + m.axisColumn;
    const double plotWidth = std::max(plotsRight - plotX, 1.0);
    // What is left after two titles, the gap and the time row is halved between the plots; the
    // minimum of 2 leaves each at least one pixel high.
    const double room = std::max(plotsBottom - top - 2 * m.titleHeight - m.plotGap - m.timeRow, 2.0);
    layout.pacePlot = {plotX, top + m.titleHeight, plotWidth, room * 0.5};
    layout.agentPlot = {plotX, layout.pacePlot.y + layout.pacePlot.height + m.plotGap + m.titleHeight, plotWidth,
                        room * 0.5};

    double largestPace = kPaceAxisAtLeast;
    double largestAgents = 0.0;
    for (const WatchPoint& p : visible) {
        if (std::isfinite(p.pace)) {
            largestPace = std::max(largestPace, p.pace);
        }
        if (std::isfinite(p.agents)) {
            largestAgents = std::max(largestAgents, p.agents);
        }
    }
    layout.paceTicks = HistoryAxisTicks(largestPace, 4);
    layout.agentTicks = HistoryAxisTicks(std::max(largestAgents, 1.0), 4);
    // About one label per 90 pixels, so 500 pixels give 5; at least 1, since WatchTimeTicks
    // returns nothing for less.
    const int timeLabels = std::max(static_cast<int>(plotWidth / 90.0), 1);
    layout.timeTicks = WatchTimeTicks(range, timeLabels);
    return layout;
}

std::optional<WatchSpan> WatchSpanAt(const WatchLayout& layout, double x, double y)
{
    for (std::size_t i = 0; i < std::size(layout.spanButtons); ++i) {
        if (layout.spanButtons[i].Contains(x, y)) {
            return kWatchSpans[i];
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> WatchRowAt(const WatchLayout& layout, double x, double y)
{
    if (layout.rowsShown == 0 || !layout.listRows.Contains(x, y)) {
        return std::nullopt;
    }
    const double rowHeight = layout.listRows.height / static_cast<double>(layout.rowsShown);
    const auto row = static_cast<std::size_t>((y - layout.listRows.y) / rowHeight);
    // Rounding in the division could yield rowsShown for a point at the very bottom, hence the
    // second check.
    return row < layout.rowsShown ? std::optional<std::size_t>(row) : std::nullopt;
}

}  // namespace Orvanta
