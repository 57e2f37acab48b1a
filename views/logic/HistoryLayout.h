#pragma once

#include "views/logic/HistoryChart.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace Orvanta {

// Lengths of the History page. The defaults are device-independent pixels;
// the page converts them for its window with Scaled.
struct HistoryMetrics {
    int pad = 16;
    int axisColumn = 56;     // left of the plots: the value labels
    int legendWidth = 250;   // right of the plots, when the page is wide enough
    int minPlotWidth = 320;  // the legend gives way below this plot width
    int titleHeight = 20;    // a plot's title above it
    int plotGap = 12;        // between the PACE plot and the time plot
    int timeRow = 22;        // below the plots: the capture times
    int legendRow = 20;
    int swatch = 10;
    int point = 3;     // radius of a run's marker
    int hitSlop = 24;  // how far from the plots a pointer still picks a run

    HistoryMetrics Scaled(const std::function<int(int)>& toPixels) const;
};

struct HistoryRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool Contains(double px, double py) const { return px >= x && px <= x + width && py >= y && py <= y + height; }
};

struct HistoryLayout {
    HistoryRect pacePlot;  // PACE over the runs (the upper third)
    HistoryRect timePlot;  // the lines' time per tick
    HistoryRect legend;    // empty when there is no room
    bool showLegend = false;
    std::vector<double> paceTicks;  // axis values, from 0 to the axis top
    std::vector<double> timeTicks;
    double lastSeconds = 0.0;

    // Where a run stands: its capture time across the plots' width (a single
    // run in the middle).
    double XOf(double seconds) const;
    double PaceY(double pace) const;
    double TimeY(double time) const;
};

HistoryLayout ComputeHistoryLayout(int width, int height, const HistoryChartData& chart, const HistoryMetrics& metrics);

// The run nearest to the pointer across, while the pointer is over the plots
// (or within the slop of them); nothing elsewhere.
std::optional<std::size_t> HistoryRunAt(const HistoryLayout& layout, const HistoryChartData& chart, double x, double y,
                                        const HistoryMetrics& metrics);

// The runs whose capture times are written under the plots: the first, the
// last and as many between as fit at labelWidth each without touching.
std::vector<std::size_t> HistoryLabelledRuns(const HistoryLayout& layout, const HistoryChartData& chart,
                                             double labelWidth);

// Where the hover card of a run goes: beside the run's guide line, on the
// right when it fits in the page, else on the left; level with the plots' top,
// kept inside the page.
struct HistoryCardPlace {
    double x = 0.0;
    double y = 0.0;
};
HistoryCardPlace PlaceHistoryCard(const HistoryLayout& layout, double runX, double cardWidth, double cardHeight,
                                  int width, int height, const HistoryMetrics& metrics);

}  // namespace Orvanta
