#pragma once

#include "views/logic/ScatterAxes.h"
#include "views/logic/ScatterPoints.h"

#include <functional>
#include <string>
#include <vector>

// The scatter plot's picture for a given page size, worked out without a
// screen: where the grid, the titles, the reference lines, the bubbles and
// their labels go. Lengths are pixels; the caller converts the metrics and
// measures texts for its window.

namespace Orvanta {

enum class ScatterFont {
    Grid,       // decade labels: the UI font x 0.8
    Title,      // axis titles: x 0.85, bold
    Reference,  // reference line labels: x 0.75
    Label,      // bubble labels: x 0.85
};

struct ScatterTextSize {
    double width = 0.0;
    double height = 0.0;
};

using ScatterMeasure = std::function<ScatterTextSize(ScatterFont font, const std::string& utf8)>;

// A text with its box: (x, y) is where it is drawn, its top left corner.
struct ScatterText {
    std::string text;  // UTF-8
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool Overlaps(const ScatterText& other) const;
};

struct ScatterSegment {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

struct ScatterBubble {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
};

struct ScatterPicture {
    ScatterPlotBox box;
    std::vector<double> gridX;  // page x of each vertical grid line
    std::vector<double> gridY;  // page y of each horizontal grid line
    std::vector<ScatterText> gridLabels;
    ScatterText xTitle;
    // The vertical title reads upwards: it is drawn rotated by -90 degrees
    // about (yTitleX, yTitleBaseY), its start at the bottom.
    std::string yTitle;
    double yTitleX = 0.0;
    double yTitleBaseY = 0.0;
    std::vector<ScatterSegment> referenceLines;
    std::vector<ScatterText> referenceLabels;
    std::vector<ScatterBubble> bubbles;  // one per point, in the points' order
    std::vector<ScatterText> labels;     // the labels that found a place
};

struct ScatterLayoutInput {
    const ScatterData* data = nullptr;
    int width = 0;  // page size in pixels
    int height = 0;
    ScatterMetrics metrics;  // already in pixels
    ScatterMeasure measure;
};

// Labels go where they touch no other label, no reference label and no axis
// (they stay inside the plot box): right of the bubble where there is room,
// else left, above, below or at a corner, preferring a place that covers no
// other bubble; a label with no free place is left out. A label is shortened
// to labelMaxWidth first. The reference labels stay inside the box, and the
// vertical title is centred on the plot, shortened and moved to fit the page.
ScatterPicture LayoutScatter(const ScatterLayoutInput& input);

// The bubble under the point, the one drawn last (on top) first; -1 for none.
int ScatterBubbleAt(const ScatterPicture& picture, double x, double y);

// The hover card of a point: its key text and name, then its figures.
std::vector<std::string> ScatterCardLines(const ScatterPoint& point);

inline constexpr const char* kScatterXTitle = "Updates per tick";
inline constexpr const char* kScatterYTitle = "Time per update (fraction of a base tick)";

}  // namespace Orvanta
