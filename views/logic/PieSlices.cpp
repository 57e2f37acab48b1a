#include "views/logic/PieSlices.h"

#include "report/ReportFigures.h"
#include "views/logic/NumberText.h"
#include "views/logic/PieRanking.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace Orvanta {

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
    const double full = top + 2.0 * std::numbers::pi;
    // The last slice that takes part of the circle closes it, so that the
    // rounding of the running sum leaves no sliver below twelve o'clock.
    // Slices after it, and every slice with nothing to draw, begin and end
    // at the same angle: an empty wedge, never one that runs backwards
    // (which an arc would draw as almost the whole circle).
    std::size_t last = 0;
    for (std::size_t i = 0; i < slices.size(); ++i) {
        if (DrawableValue(slices[i].value) > 0.0) {
            last = i;
        }
    }
    double angle = top;
    for (std::size_t i = 0; i < slices.size(); ++i) {
        PieSlice& slice = slices[i];
        slice.startAngle = angle;
        if (i == last) {
            angle = full;
        } else if (i < last) {
            angle = std::min(angle + DrawableValue(slice.value) / drawable * 2.0 * std::numbers::pi, full);
        }
        slice.endAngle = angle;
    }
}

}  // namespace

PieChartData BuildPieChart(const ProfileReport& report)
{
    PieChartData chart;
    chart.hasData = !report.classifiers.empty();
    if (!chart.hasData) {
        return chart;
    }

    // The rows not shown are summed as the selection passes them over.
    double rest = 0.0;
    const std::vector<const ClassifierStats*> top =
        TopByTimePerTick(report.classifiers, kPieNamedSlices, {},
                         [&rest](const ClassifierStats& row) { rest += 100.0 * row.timePerTick; });
    chart.slices.reserve(top.size() + 1);
    for (const ClassifierStats* row : top) {
        PieSlice slice;
        slice.label = KeyAndNameLabel(*row);
        slice.classifier = row->classifier;
        slice.value = 100.0 * row->timePerTick;
        slice.agentShare = ReportFigures::PercentOfAgentWork(*row, report);
        chart.slices.push_back(std::move(slice));
    }
    if (report.classifiers.size() > top.size()) {
        PieSlice other;
        other.label =
            "Other (" + IntegerText(static_cast<long long>(report.classifiers.size() - top.size())) + " classifiers)";
        other.isRemainder = true;
        other.value = rest;
        ClassifierStats restRow;
        restRow.timePerTick = rest / 100.0;
        other.agentShare = ReportFigures::PercentOfAgentWork(restRow, report);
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
    return FixedText(slice.value, 1) + "%  " + slice.label;
}

std::string PieLegendTotalText(double total)
{
    return FixedText(total, 1) + "% in all";
}

std::string PieCardShareText(const PieSlice& slice)
{
    return FixedText(slice.value, 2) + "% of tick budget";
}

std::vector<std::string> PieCardLines(const PieSlice& slice)
{
    std::vector<std::string> lines{slice.label};
    if (std::isfinite(slice.agentShare)) {
        lines.push_back(FixedText(slice.agentShare, 1) + "% of the measured agent time");
    }
    lines.push_back(PieCardShareText(slice));
    return lines;
}

bool PieSliceIsDrawn(const PieSlice& slice)
{
    return slice.endAngle > slice.startAngle;
}

bool PieSliceIsWholeTurn(const PieSlice& slice)
{
    // What the other slices leave within this tolerance is far below a pixel
    // on any screen, so the disc shows the same as the wedge would.
    return slice.endAngle - slice.startAngle >= 2.0 * std::numbers::pi - 1e-9;
}

}  // namespace Orvanta
