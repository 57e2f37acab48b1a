#pragma once

#include "report/Classifier.h"

#include "report/ProfileReport.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvanta {

// One bubble of the scatter plot.
struct ScatterPoint {
    std::string label;      // UTF-8: the display name, else the key text
    Classifier classifier;  // whose colour the item carries (not the remainder's)
    std::string title;      // UTF-8: the key text and the name, for the hover card
    double x = 0.0;         // updates per tick
    double y = 0.0;         // time per update, base ticks
    double size = 0.0;      // time per tick, base ticks
    bool labelled = false;
    // The classifiers at exactly this point (the same updates per tick and
    // time per update), this one among them, in the ranking's order: how
    // many, and the titles of the first kMostSharersListed of them. Every
    // point of such a group carries the same list; only the first of the
    // group plotted is labelled, its label saying how many more are there.
    std::size_t sharers = 1;
    std::vector<std::string> sharerTitles;
};

// What the scatter plot shows for one report.
struct ScatterData {
    std::vector<ScatterPoint> points;  // ranking order, largest time per tick first
    double maxTimePerTick = 0.0;       // largest size among the points
    bool hasData = false;              // the report had at least one row
};

inline constexpr std::size_t kMostScatterPoints = 30;
inline constexpr std::size_t kMostScatterLabels = 10;
inline constexpr std::size_t kMostSharersListed = 8;

// The thirty most expensive rows that updated (updates per tick above zero and
// finite) with a positive, finite time per update; labels on the first ten.
// Rows that share a point are counted over all candidates, also those beyond
// the thirty plotted.
ScatterData BuildScatter(const ProfileReport& report);

// True when there are points and a positive largest time per tick.
bool ScatterHasPicture(const ScatterData& data);

// A bubble's radius: minRadius + (maxRadius - minRadius) x sqrt(size / max),
// so its area grows with its time per tick. A size that gives no real root
// (below zero, not a number) takes the smallest radius, and nothing is drawn
// larger than the largest.
double ScatterBubbleRadius(double size, double maxTimePerTick, double minRadius, double maxRadius);

}  // namespace Orvanta
