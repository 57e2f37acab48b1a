#pragma once

#include "report/Classifier.h"
#include "report/ProfileReport.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Orvanta {

// One reading of a classifier's agent count: hours since some fixed moment.
struct CountPoint {
    double hours = 0.0;
    double agents = 0.0;
};

// How fast a count grows, from a least-squares line through its readings.
struct Growth {
    double perHour = 0.0;        // the line's slope, agents per hour
    double standardError = 0.0;  // of the slope, agents per hour
    std::size_t points = 0;      // readings the line went through
    double spanHours = 0.0;      // from the first reading to the last
    bool known = false;          // enough readings over enough time for a slope
    bool growsSteadily = false;  // the slope is clearly above 0 (more than twice its error)
};

// Readings needed, and the time they must span, before a slope is given: two
// readings a few seconds apart say nothing about an hour.
inline constexpr std::size_t kMinGrowthPoints = 5;
inline constexpr double kMinGrowthSpanHours = 2.0 / 60.0;

// The growth of one series of readings, in any order. Readings whose time or
// count is not finite are left out.
Growth GrowthOf(std::span<const CountPoint> points);

// A classifier's readings over a watch or over reports.
struct ClassifierSeries {
    Classifier classifier;
    std::string name;
    std::vector<CountPoint> points;
};

struct PileUp {
    Classifier classifier;
    std::string name;
    double firstAgents = 0.0;  // at the first reading
    double lastAgents = 0.0;   // at the last reading
    Growth growth;
};

// Every classifier with its growth, those that pile up first: classifiers
// that grow steadily, fastest first, then the others by slope (classifiers
// without a known slope last), ties by classifier.
std::vector<PileUp> RankPileUps(std::span<const ClassifierSeries> series);

// The agent count of each classifier over reports (History's runs): one
// reading per report that has a capture time, from its "In world" count, or
// its agent count where it has none. Reports without a capture time are left
// out; the hours count from the earliest report.
std::vector<ClassifierSeries> SeriesFromReports(std::span<const ProfileReport* const> reports);

// "+120 an hour", "-3.5 an hour", "not known yet".
std::string GrowthText(const Growth& growth);

}  // namespace Orvanta
