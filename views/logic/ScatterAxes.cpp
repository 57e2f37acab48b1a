/*
 * Turns data ranges into logarithmic axes of whole decades, and data values into page positions.
 * ComputeScatterAxes picks the decades and ComputeScatterPlotBox the pixel area; a ScatterMapping
 * is then built from both. Grid values and reference lines are worked out in data values, so a
 * caller still has to pass them through the mapping to draw them. Axis bounds and grid values both
 * come from Decade, so the first and last grid values equal the bounds exactly.
 */
#include "views/logic/ScatterAxes.h"

#include "views/logic/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvanta {

namespace {

// The largest decade a double holds; anything beyond it lies past the axis.
constexpr int kHighestDecade = std::numeric_limits<double>::max_exponent10;

double Log10Clamped(double value)
{
    // Zero and negative values have no finite logarithm, so they are placed at 1e-18.
    return std::log10(std::max(value, 1e-18));
}

// 10 to the power of decade, as the nearest double: powers of ten up to 1e22
// are exact, and one correctly rounded division gives the negative ones.
// Library pow() is not correctly rounded everywhere (mingw-w64's is not).
double Decade(int decade)
{
    if (decade >= -22 && decade <= 22) {
        double power = 1.0;
        for (int i = 0; i < (decade < 0 ? -decade : decade); ++i) {
            power *= 10.0;
        }
        return decade < 0 ? 1.0 / power : power;
    }
    return std::pow(10.0, decade);
}

// The decade d with 10^d <= value < 10^(d+1), corrected for an inexact log10.
int DecadeOf(double value)
{
    // The value must be positive and finite, or the cast to int is undefined. If log10(1000) came
    // out just below 3, floor would give 2; since Decade(3) <= 1000, the decade is then raised to
    // 3.
    int decade = static_cast<int>(std::floor(std::log10(value)));
    if (Decade(decade) > value) {
        --decade;
    } else if (decade < kHighestDecade && Decade(decade + 1) <= value) {
        ++decade;
    }
    return decade;
}

}  // namespace

// Every length is converted separately. A new metric must be added here too, or it keeps its
// unscaled default.
ScatterMetrics ScatterMetrics::Scaled(const std::function<int(int)>& toPixels) const
{
    ScatterMetrics s;
    s.leftMargin = toPixels(leftMargin);
    s.rightMargin = toPixels(rightMargin);
    s.topMargin = toPixels(topMargin);
    s.bottomMargin = toPixels(bottomMargin);
    s.minPlotSize = toPixels(minPlotSize);
    s.minRadius = toPixels(minRadius);
    s.maxRadius = toPixels(maxRadius);
    s.xGridLabelDx = toPixels(xGridLabelDx);
    s.xGridLabelGap = toPixels(xGridLabelGap);
    s.yGridLabelGap = toPixels(yGridLabelGap);
    s.yGridLabelRise = toPixels(yGridLabelRise);
    s.xTitleGap = toPixels(xTitleGap);
    s.yTitleX = toPixels(yTitleX);
    s.referenceLabelDx = toPixels(referenceLabelDx);
    s.referenceLabelDy = toPixels(referenceLabelDy);
    s.bubbleLabelGap = toPixels(bubbleLabelGap);
    s.bubbleLabelRise = toPixels(bubbleLabelRise);
    s.labelMaxWidth = toPixels(labelMaxWidth);
    s.pageGap = toPixels(pageGap);
    return s;
}

LogAxis ScatterAxisRange(double minValue, double maxValue, double lowestBound)
{
    LogAxis axis;
    // Lifts zero and negative minimums to a positive bound, as DecadeOf needs.
    const double low = std::max(lowestBound, minValue);
    axis.loDecade = DecadeOf(low);
    // Leaves room for one more decade above, so that 10^(loDecade + 1) stays finite.
    axis.loDecade = std::min(axis.loDecade, kHighestDecade - 1);
    const double tenLo = Decade(axis.loDecade + 1);
    // Equal values still get a full decade. For 0.003 to 45 the low decade is -3 and high stays
    // 45, which ends the axis at 100.
    const double high = std::max(tenLo, maxValue);
    // Catches an infinite maximum before DecadeOf would cast its logarithm to int.
    if (std::log10(high) >= kHighestDecade) {
        axis.hiDecade = kHighestDecade;
    } else {
        axis.hiDecade = DecadeOf(high);
        // A maximum that is itself a power of ten stays on the edge: 100 ends the axis at 100, but
        // 101 ends it at 1000.
        if (Decade(axis.hiDecade) < high) {
            ++axis.hiDecade;
        }
    }
    if (axis.hiDecade <= axis.loDecade) {
        axis.hiDecade = axis.loDecade + 1;
    }
    axis.lo = Decade(axis.loDecade);
    axis.hi = Decade(axis.hiDecade);
    return axis;
}

ScatterAxes ComputeScatterAxes(const std::vector<ScatterPoint>& points)
{
    ScatterAxes axes;
    if (points.empty()) {
        return axes;
    }
    // Starts from a real point; starting from zero would drag each minimum down to its lowest
    // bound.
    double minX = points.front().x;
    double maxX = minX;
    double minY = points.front().y;
    double maxY = minY;
    for (const ScatterPoint& point : points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    axes.x = ScatterAxisRange(minX, maxX, kScatterLowestX);
    axes.y = ScatterAxisRange(minY, maxY, kScatterLowestY);
    return axes;
}

ScatterPlotBox ComputeScatterPlotBox(int width, int height, const ScatterMetrics& metrics, double leftNeeded)
{
    ScatterPlotBox box;
    box.left = std::max(static_cast<double>(metrics.leftMargin), std::ceil(leftNeeded));
    box.top = metrics.topMargin;
    // Uses box.left, which must be settled first: a wider left side takes its room from the plot's
    // width.
    box.width = std::max(static_cast<double>(metrics.minPlotSize), width - metrics.rightMargin - box.left);
    box.height = std::max(metrics.minPlotSize, height - metrics.topMargin - metrics.bottomMargin);
    return box;
}

double ScatterLeftNeeded(const ScatterMetrics& metrics, double titleHeight, double widestLabel, int labelGap)
{
    // The title is rotated, so its text height is what it takes up horizontally.
    return metrics.yTitleX + titleHeight + labelGap + widestLabel + metrics.yGridLabelGap;
}

ScatterMapping::ScatterMapping(const ScatterAxes& axes, const ScatterPlotBox& plotBox)
    : box(plotBox),
      logXLo(std::log10(axes.x.lo)),
      logXSpan(std::log10(axes.x.hi) - std::log10(axes.x.lo)),
      logYLo(std::log10(axes.y.lo)),
      logYSpan(std::log10(axes.y.hi) - std::log10(axes.y.lo))
{}

// On an axis from 0.01 to 100 with a box 400 wide, the value 1 lies (0 + 2) / 4 of the way, 200
// pixels from the left edge.
double ScatterMapping::X(double value) const
{
    return box.left + box.width * (Log10Clamped(value) - logXLo) / logXSpan;
}

double ScatterMapping::Y(double value) const
{
    // Page y grows downwards, so larger values are subtracted from the bottom edge.
    return box.Bottom() - box.height * (Log10Clamped(value) - logYLo) / logYSpan;
}

std::vector<double> ScatterGridValues(const LogAxis& axis)
{
    std::vector<double> values;
    for (int decade = axis.loDecade; decade <= axis.hiDecade; ++decade) {
        values.push_back(Decade(decade));
    }
    return values;
}

std::string ScatterGridLabel(double value)
{
    return GeneralText(value);
}

std::vector<ScatterReferenceLine> ScatterReferenceLines(const ScatterAxes& axes, double maxTimePerTick)
{
    const double xLo = axes.x.lo;
    const double xHi = axes.x.hi;
    const double yLo = axes.y.lo;
    const double yHi = axes.y.hi;
    std::vector<ScatterReferenceLine> lines;
    for (const double c : kScatterReferenceTimes) {
        // With a maxTimePerTick of 0.05, lines up to 0.5 are kept, so 1.0 is left out.
        if (c > 10.0 * maxTimePerTick || c < maxTimePerTick / 100000.0) {
            continue;
        }
        if (c <= xLo * yLo || c >= xHi * yHi) {
            continue;
        }
        ScatterReferenceLine line;
        line.c = c;
        // Where the line meets the left edge above the box, it enters through the top instead.
        // With x from 0.01 to 100, y from 1e-6 to 0.01 and c = 0.001, c / xLo is 0.1, so it enters
        // at x = 0.1, y = 0.01 and leaves on the right at y = 1e-5.
        if (c / xLo <= yHi) {
            line.entryX = xLo;
            line.entryY = c / xLo;
        } else {
            line.entryX = c / yHi;
            line.entryY = yHi;
        }
        // Division may round to just outside the box; this and the clamp of exitX pull the ends
        // back.
        line.entryX = std::max(line.entryX, xLo);
        if (c / xHi >= yLo) {
            line.exitX = xHi;
            line.exitY = c / xHi;
        } else {
            line.exitX = c / yLo;
            line.exitY = yLo;
        }
        line.exitX = std::min(line.exitX, xHi);
        lines.push_back(line);
    }
    return lines;
}

std::string ScatterReferenceLabel(double c)
{
    return GeneralText(c, 3);
}

}  // namespace Orvanta
