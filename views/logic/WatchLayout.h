#pragma once

#include "views/logic/WatchSeries.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Orvanta {

// Lengths of the Watch page. The defaults are device-independent pixels; the
// page converts them for its window with Scaled.
struct WatchMetrics {
    int pad = 16;
    int headerHeight = 26;  // the state line and the span buttons
    int noticeHeight = 24;  // the line of a notice (the game went away), when there is one
    int axisColumn = 56;    // left of the plots: the value labels
    int titleHeight = 20;   // a plot's title above it
    int plotGap = 14;       // between the two plots
    int timeRow = 22;       // below the plots: the times
    int listWidth = 360;    // right of the plots, when the page is wide enough
    int minPlotWidth = 320;
    int rowHeight = 22;  // a row of the ranking
    int listTitle = 60;  // the ranking's title and its two lines of notes
    int spanButtonWidth = 64;
    int spanButtonGap = 4;

    WatchMetrics Scaled(const std::function<int(int)>& toPixels) const;
};

struct WatchRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool Contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

struct WatchLayout {
    WatchRect header;
    WatchRect notice;          // empty without a notice
    WatchRect spanButtons[3];  // in kWatchSpans' order
    WatchRect pacePlot;
    WatchRect agentPlot;
    WatchRect list;      // the ranking: its title, then its rows
    WatchRect listRows;  // where the rows go
    std::size_t rowsShown = 0;
    WatchRange range;
    std::vector<double> paceTicks;   // from 0 to the axis top
    std::vector<double> agentTicks;  // likewise
    std::vector<double> timeTicks;   // seconds since the watch began, within the range

    double XOf(double seconds) const;
    double PaceY(double pace) const;
    double AgentsY(double agents) const;
    WatchRect Row(std::size_t index) const;
};

// The page's layout at a size: the header, the notice line when there is a
// notice, the two plots on the left (PACE above, agents below) and the
// ranking on the right, or under the plots on a narrow page. The axes reach
// the largest visible values (PACE at least 1.2, so the line of a full tick
// shows); rowCount is the ranking's length.
WatchLayout ComputeWatchLayout(int width, int height, const WatchRange& range, std::span<const WatchPoint> visible,
                               bool hasNotice, std::size_t rowCount, const WatchMetrics& metrics);

// Axis values for a time range: whole steps of 10 s, 30 s, 1, 2, 5, 10, 15
// or 30 min, 1, 2, 3, 6 or 12 h or whole days, about count of them.
std::vector<double> WatchTimeTicks(const WatchRange& range, int count);

// The span button under the pointer; nothing elsewhere.
std::optional<WatchSpan> WatchSpanAt(const WatchLayout& layout, double x, double y);
// The ranking row under the pointer; nothing elsewhere.
std::optional<std::size_t> WatchRowAt(const WatchLayout& layout, double x, double y);

}  // namespace Orvanta
