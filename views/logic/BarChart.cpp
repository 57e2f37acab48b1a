#include "views/logic/BarChart.h"

#include "views/logic/PieRanking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

BarChartData BuildBarChart(const ProfileReport& report)
{
    BarChartData chart;
    chart.hasData = !report.classifiers.empty();
    if (!chart.hasData) {
        return chart;
    }
    const std::vector<const ClassifierStats*> ranked = RankByTimePerTick(report.classifiers);
    const std::size_t count = std::min(kMostBars, ranked.size());
    chart.bars.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        BarItem bar;
        bar.label = KeyAndNameLabel(*ranked[i]);
        bar.value = 100.0 * ranked[i]->timePerTick;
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
    return hasData && barCount > 0 && largestValue > 0.0 && std::isfinite(largestValue);
}

std::string BarValueText(double value)
{
    char text[512];
    std::snprintf(text, sizeof text, "%.2f%%", value);
    return text;
}
