#pragma once

#include "report/Classifier.h"

#include "report/ProfileReport.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvanta {

// One bar of the bar chart.
struct BarItem {
    std::string label;      // UTF-8
    Classifier classifier;  // whose colour the item carries (not the remainder's)
    double value = 0.0;     // percent of the base tick budget
};

// What the bar chart shows for one report.
struct BarChartData {
    std::vector<BarItem> bars;  // top to bottom, largest first
    double largestValue = 0.0;
    bool hasData = false;  // the report had at least one row
};

inline constexpr std::size_t kMostBars = 15;

// The fifteen largest rows by time per tick; the rest are neither shown nor
// summed up.
BarChartData BuildBarChart(const ProfileReport& report);

// True when the chart has bars and a positive largest value.
bool BarHasPicture(const BarChartData& chart);
bool BarHasPicture(bool hasData, std::size_t barCount, double largestValue);

// The value at a bar's end: "12.50%".
std::string BarValueText(double value);

// The second line of a bar's hover card: "12.50% of tick budget".
std::string BarCardShareText(double value);

}  // namespace Orvanta
