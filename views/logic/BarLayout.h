#pragma once

#include <cstddef>
#include "views/logic/LabelFit.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvanta {

// Lengths of the bar chart page. The defaults are device-independent pixels;
// the page converts them for its window with Scaled.
struct BarMetrics {
    int pad = 16;
    int labelColumn = 240;
    int valueColumn = 70;
    int minPlotWidth = 60;
    int minRowHeight = 18;
    int minBarHeight = 10;
    int barGap = 6;
    int guideLabelDx = 2;     // guide label right of its line
    int guideLabelRise = 14;  // guide label above the first row
    int valueGap = 6;         // value text right of the bar's end
    int textRise = 1;         // label and value text above the bar's top
    int guideLabelGap = 8;    // the least room between two guide labels

    BarMetrics Scaled(const std::function<int(int)>& toPixels) const;
};

// Rows and plot area for barCount bars in a page of width x height pixels.
struct BarLayout {
    int rowHeight = 0;
    int barHeight = 0;
    int plotLeft = 0;
    int plotWidth = 0;
    double largestValue = 0.0;

    // The top of bar i (0 at the top).
    double BarTop(std::size_t index, const BarMetrics& metrics) const;
    // A bar's length: the largest value fills the plot width. Values below
    // zero or not numbers have no length.
    double BarLength(double value) const;
    // The x of a guide line or bar end at the given percentage.
    double XOf(double percentage) const;
    // The bottom of the last row, where the guide lines end.
    double RowsBottom(std::size_t barCount, const BarMetrics& metrics) const;
    // The room for a label: from the page's margin to a gap before the plot,
    // so that no label runs under its bar.
    double LabelRoom(const BarMetrics& metrics) const;
    // The bar whose row holds the point's height, or -1.
    int BarAt(double y, std::size_t barCount, const BarMetrics& metrics) const;
};

BarLayout ComputeBarLayout(int width, int height, std::size_t barCount, double largestValue, const BarMetrics& metrics);

// The guide line percentages for the largest value: 1, 5, 10, 25, 50 and 100,
// stopping at the first that lies beyond 1.05 x the largest value.
std::vector<double> BarGuidePercentages(double largestValue);

// A guide line's label: "%g%%" of its percentage.
std::string BarGuideLabel(double percentage);

// A text of the bar chart's axis, placed: (x, y) is its top left corner.
struct BarAxisText {
    std::string text;  // UTF-8
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
};

// The axis above the bars: the guide lines' percentages with the labels that
// are drawn, and the axis title.
struct BarAxis {
    std::vector<double> guides;  // every guide line, as BarGuidePercentages
    std::vector<BarAxisText> labels;
    BarAxisText title;
};

inline constexpr const char* kBarAxisTitle = "Share of tick budget";

// The guide labels sit right of their lines in one row above the bars. Two
// never run together: from the rightmost (the largest percentage) leftwards,
// a label is drawn only when it ends at least labelGap before the label drawn
// to its right; the lines themselves are all drawn. The title ends a gap
// before the plot, in the labels' row, shortened to the label column.
BarAxis LayoutBarAxis(const BarLayout& layout, const BarMetrics& metrics, const TextWidthMeasure& measure);

}  // namespace Orvanta
