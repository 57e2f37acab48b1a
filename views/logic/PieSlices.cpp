#include "views/logic/PieSlices.h"

#include "views/logic/PieRanking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// A slice's part of the circle. Values that cannot be drawn as a wedge (not a
// number, negative, infinite) take none of it, so one odd row of a hand-made
// file cannot turn the others inside out.
double DrawableValue(double value)
{
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

void AssignAngles(std::vector<PieSlice>& slices)
{
    double drawable = 0.0;
    for (const PieSlice& slice : slices) {
        drawable += DrawableValue(slice.value);
    }
    if (!(drawable > 0.0) || !std::isfinite(drawable)) {
        return;
    }
    const double top = -std::numbers::pi / 2.0;
    double angle = top;
    for (PieSlice& slice : slices) {
        slice.startAngle = angle;
        angle += DrawableValue(slice.value) / drawable * 2.0 * std::numbers::pi;
        slice.endAngle = angle;
    }
    // The rounding of the running sum must not leave a sliver below twelve
    // o'clock that belongs to no slice.
    slices.back().endAngle = top + 2.0 * std::numbers::pi;
}

}  // namespace

PieChartData BuildPieChart(const ProfileReport& report)
{
    PieChartData chart;
    chart.hasData = !report.classifiers.empty();
    if (!chart.hasData) {
        return chart;
    }

    const std::vector<const ClassifierStats*> ranked = RankByTimePerTick(report.classifiers);
    const std::size_t named = std::min(kPieNamedSlices, ranked.size());
    chart.slices.reserve(named + 1);
    for (std::size_t i = 0; i < named; ++i) {
        PieSlice slice;
        slice.label = KeyAndNameLabel(*ranked[i]);
        slice.value = 100.0 * ranked[i]->timePerTick;
        chart.slices.push_back(std::move(slice));
    }
    if (ranked.size() > named) {
        const std::size_t rest = ranked.size() - named;
        char label[64];
        std::snprintf(label, sizeof label, "Other (%zu classifiers)", rest);
        PieSlice other;
        other.label = label;
        other.isRemainder = true;
        for (std::size_t i = named; i < ranked.size(); ++i) {
            other.value += 100.0 * ranked[i]->timePerTick;
        }
        chart.slices.push_back(std::move(other));
    }

    for (const PieSlice& slice : chart.slices) {
        chart.total += slice.value;
    }
    if (PieHasPicture(chart)) {
        AssignAngles(chart.slices);
    }
    return chart;
}

bool PieHasPicture(const PieChartData& chart)
{
    return PieHasPicture(chart.hasData, chart.slices.size(), chart.total);
}

bool PieHasPicture(bool hasData, std::size_t sliceCount, double total)
{
    return hasData && sliceCount > 0 && total > 0.0 && std::isfinite(total);
}

int PieSliceAt(const std::vector<PieSlice>& slices, double centreX, double centreY, double radius, double mx, double my)
{
    if (slices.empty() || !(radius > 0.0)) {
        return -1;
    }
    const double dx = mx - centreX;
    const double dy = my - centreY;
    if (std::sqrt(dx * dx + dy * dy) > radius) {
        return -1;
    }
    double a = std::atan2(dy, dx);
    if (a < -std::numbers::pi / 2.0) {
        a += 2.0 * std::numbers::pi;
    }
    for (std::size_t i = 0; i < slices.size(); ++i) {
        if (slices[i].startAngle <= a && a < slices[i].endAngle) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string PieLegendText(const PieSlice& slice)
{
    char share[512];
    std::snprintf(share, sizeof share, "%.1f%%  ", slice.value);
    return share + slice.label;
}

std::string PieCardShareText(const PieSlice& slice)
{
    char text[512];
    std::snprintf(text, sizeof text, "%.2f%% of tick budget", slice.value);
    return text;
}
