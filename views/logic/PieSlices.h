#pragma once

#include "report/Classifier.h"

#include "report/ProfileReport.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvanta {

// One wedge of the pie chart. Angles are in radians in the graphics
// context's convention: 0 points right and angles grow clockwise on screen.
struct PieSlice {
    std::string label;      // UTF-8
    Classifier classifier;  // whose colour the item carries (not the remainder's)
    double value = 0.0;     // percent of the base tick budget
    // Percent of the measured agent time (the report's total of it); not a
    // number when the report's total isn't known.
    double agentShare = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    bool isRemainder = false;  // the grey "Other" slice
};

// What the pie chart shows for one report.
struct PieChartData {
    std::vector<PieSlice> slices;  // drawing order: largest first, "Other" last
    double total = 0.0;            // sum of the slice values
    bool hasData = false;          // the report had at least one row
};

inline constexpr std::size_t kPieNamedSlices = 12;

// The twelve largest rows by time per tick, one slice each, then one slice for
// the rest when there are more. Angles run clockwise from twelve o'clock and
// are assigned only when there is something to plot.
PieChartData BuildPieChart(const ProfileReport& report);

// True when the chart has slices whose total can be drawn.
bool PieHasPicture(const PieChartData& chart);
bool PieHasPicture(bool hasData, std::size_t sliceCount, double total);

// The index of the slice under the point (mx, my) for a pie with the given
// centre and radius, or -1. Angles are read clockwise from twelve o'clock, so
// the seam at -pi/2 belongs to the first slice.
int PieSliceAt(const std::vector<PieSlice>& slices, double centreX, double centreY, double radius, double mx,
               double my);

// Whether the slice takes any part of the circle; a slice with nothing to
// draw is neither painted nor hit.
bool PieSliceIsDrawn(const PieSlice& slice);

// Whether the slice is the whole circle (the only slice with time). Such a
// slice is drawn as a disc, not as a wedge: an arc that ends where it starts
// is nothing at all to some renderers.
bool PieSliceIsWholeTurn(const PieSlice& slice);

// Legend row text: "12.5%  2 15 1000  Hand".
std::string PieLegendText(const PieSlice& slice);

// The legend's last line, below the slices' rows: what they add up to,
// "31.0% in all" (beyond 100% when the agents overran the tick).
std::string PieLegendTotalText(double total);

// The second line of the hover card: "12.50% of tick budget".
std::string PieCardShareText(const PieSlice& slice);

// The hover card: the label, the slice's share of the measured agent time
// ("40.0% of the measured agent time", which the slice's angle shows) and of
// the tick budget (which the legend gives).
std::vector<std::string> PieCardLines(const PieSlice& slice);

}  // namespace Orvanta
