#pragma once

#include <cstddef>
#include <functional>

namespace Orvanta {

// Lengths of the pie chart page. The defaults are device-independent pixels;
// the page converts them for its window with Scaled.
struct PieMetrics {
    int pad = 16;
    int legendWidth = 320;
    int minPieWidth = 100;
    int legendRowHeight = 20;
    int swatch = 12;
    int swatchGap = 6;
    int highlightInset = 4;
    int cardOffset = 14;
    int cardPadX = 8;
    int cardPadY = 6;

    PieMetrics Scaled(const std::function<int(int)>& toPixels) const;
};

// The smallest radius, in pixels, at which the pie is drawn at all.
inline constexpr double kPieMinRadius = 10.0;

// The pie's place in a page of width x height pixels.
struct PieGeometry {
    double pieWidth = 0.0;
    double centreX = 0.0;
    double centreY = 0.0;
    double radius = 0.0;
};

PieGeometry ComputePieGeometry(int width, int height, const PieMetrics& metrics);

// The left edge of the legend: right of the pie's column.
double PieLegendX(const PieGeometry& geometry, const PieMetrics& metrics);

// The legend's width: from its left edge to the page's right margin, at
// least legendWidth wherever the page is wide enough for the pie and that.
double PieLegendRoom(const PieGeometry& geometry, const PieMetrics& metrics, int width);

// The legend's heading (what its percentages are) takes the first row at the
// top margin; the slices' rows follow it.
inline constexpr const char* kPieLegendHeading = "Share of tick budget";
double PieLegendRowTop(const PieMetrics& metrics, std::size_t row);

// How many slice rows fit below the heading down to the bottom margin; the
// legend stops at the first row that would not fit.
std::size_t PieLegendRowsShown(int height, const PieMetrics& metrics, std::size_t sliceCount);

}  // namespace Orvanta
