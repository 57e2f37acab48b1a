/*
 * Turns a report's largest rows into bars, with their values as percentages and the largest one
 * kept as the scale, then decides whether they can be drawn and writes their value texts.
 */
#include "views/logic/BarChart.h"

#include "views/logic/NumberText.h"
#include "views/logic/PieRanking.h"

#include <algorithm>
#include <cmath>

namespace Orvanta {

BarChartData BuildBarChart(const ProfileReport& report)
{
    BarChartData chart;
    chart.hasData = !report.classifiers.empty();
    if (!chart.hasData) {
        return chart;
    }
    const std::vector<const ClassifierStats*> top = TopByTimePerTick(report.classifiers, kMostBars);
    chart.bars.reserve(top.size());
    for (const ClassifierStats* row : top) {
        BarItem bar;
        bar.label = KeyAndNameLabel(*row);
        bar.classifier = row->classifier;
        // The time per tick is a fraction of the budget: 0.125 becomes 12.5, written as "12.50%".
        bar.value = 100.0 * row->timePerTick;
        // A value that is not a number never becomes the scale.
        if (bar.value > chart.largestValue) {
            chart.largestValue = bar.value;
        }
        chart.bars.push_back(std::move(bar));
    }
    return chart;
}

bool BarHasPicture(const BarChartData& chart)
{
    return BarHasPicture(chart.hasData, chart.bars.size(), chart.largestValue);
}

bool BarHasPicture(bool hasData, std::size_t barCount, double largestValue)
{
    // Rows alone are not enough: if all values are zero the scale stays 0, and bar lengths divide
    // by it.
    return hasData && barCount > 0 && largestValue > 0.0 && std::isfinite(largestValue);
}

std::string BarValueText(double value)
{
    return FixedText(value, 2) + "%";
}

std::string BarCardShareText(double value)
{
    return FixedText(value, 2) + "% of tick budget";
}

}  // namespace Orvanta
