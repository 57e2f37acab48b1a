#pragma once

#include "views/logic/ScatterPoints.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvanta {

// Lengths of the scatter plot page. The defaults are device-independent
// pixels; the page converts them for its window with Scaled.
struct ScatterMetrics {
    int leftMargin = 56;
    int rightMargin = 20;
    int topMargin = 20;
    int bottomMargin = 36;
    int minPlotSize = 100;
    int minRadius = 4;
    int maxRadius = 24;
    int xGridLabelDx = 8;       // x grid label left of its line
    int xGridLabelGap = 4;      // x grid label below the plot
    int yGridLabelGap = 4;      // y grid labels end this far left of the plot
    int yGridLabelRise = 6;     // y grid label above its line
    int xTitleGap = 18;         // x axis title below the plot
    int yTitleX = 12;           // y axis title from the window's left edge
    int referenceLabelDx = 40;  // reference label left of the line's exit
    int referenceLabelDy = 2;   // reference label below the line's exit
    int bubbleLabelGap = 3;     // bubble label right of the bubble
    int bubbleLabelRise = 8;    // bubble label above the bubble's centre
    int labelMaxWidth = 200;    // longer bubble labels are shortened
    int pageGap = 4;            // texts kept this far inside the page and the plot

    ScatterMetrics Scaled(const std::function<int(int)>& toPixels) const;
};

inline constexpr double kScatterLowestX = 1e-6;
inline constexpr double kScatterLowestY = 1e-10;
inline constexpr double kScatterReferenceTimes[] = {0.001, 0.01, 0.1, 1.0};

// A logarithmic axis over whole decades: lo = 10^loDecade, hi = 10^hiDecade,
// at least one decade apart.
struct LogAxis {
    int loDecade = 0;
    int hiDecade = 1;
    double lo = 1.0;
    double hi = 10.0;
};

// The decades that hold every value from minValue to maxValue, starting no
// lower than the decade of lowestBound.
LogAxis ScatterAxisRange(double minValue, double maxValue, double lowestBound);

struct ScatterAxes {
    LogAxis x;
    LogAxis y;
};

// Both axes over all points (x: updates per tick, y: time per update).
ScatterAxes ComputeScatterAxes(const std::vector<ScatterPoint>& points);

// The plot box in a page of width x height pixels. It keeps its minimum size
// and may reach past a small window. Its left edge is the left margin, or
// leftNeeded when that is more: the room that the vertical axis title and the
// y grid labels beside it take.
struct ScatterPlotBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    double Bottom() const { return top + height; }
};

ScatterPlotBox ComputeScatterPlotBox(int width, int height, const ScatterMetrics& metrics, double leftNeeded = 0.0);

// The room left of the plot for the vertical title (its text height) and y
// grid labels of the given widest width, each after a gap of labelGap.
double ScatterLeftNeeded(const ScatterMetrics& metrics, double titleHeight, double widestLabel, int labelGap);

// Values to page positions on the log-log plane. Values are clamped below at
// 1e-18 before the logarithm; nothing is clipped to the box.
class ScatterMapping {
public:
    ScatterMapping(const ScatterAxes& axes, const ScatterPlotBox& box);
    double X(double value) const;
    double Y(double value) const;

private:
    ScatterPlotBox box;
    double logXLo;
    double logXSpan;
    double logYLo;
    double logYSpan;
};

// The grid values of an axis: every power of ten from lo to hi.
std::vector<double> ScatterGridValues(const LogAxis& axis);

// A grid label: "%g" of the value ("0.1", "1", "1e-06").
std::string ScatterGridLabel(double value);

// The segment of the line x * y = c that crosses the plot box.
struct ScatterReferenceLine {
    double c = 0.0;
    double entryX = 0.0;
    double entryY = 0.0;
    double exitX = 0.0;
    double exitY = 0.0;
};

// The reference lines for 0.001, 0.01, 0.1 and 1.0 base ticks per tick, in
// this order, leaving out each c above 10 x maxTimePerTick or below
// maxTimePerTick / 100000, and each line that passes wholly outside the box
// (c no more than lo x lo or no less than hi x hi), which would otherwise be
// drawn across the axis labels. Each line enters on the left or top edge and
// leaves on the right or bottom edge.
std::vector<ScatterReferenceLine> ScatterReferenceLines(const ScatterAxes& axes, double maxTimePerTick);

// A reference line's label: "%.3g" of its c.
std::string ScatterReferenceLabel(double c);

}  // namespace Orvanta
