/*
 * Works out where the bars, guide lines and axis texts go. ComputeBarLayout fixes the row height,
 * plot area and scale once from the page size, and the BarLayout methods derive positions from
 * those, so drawing and hit testing agree when given the same metrics and bar count. LayoutBarAxis
 * then places the labels with XOf.
 */
#include "views/logic/BarLayout.h"

#include "views/logic/NumberText.h"

#include <algorithm>
#include <cmath>

namespace Orvanta {

BarMetrics BarMetrics::Scaled(const std::function<int(int)>& toPixels) const
{
    BarMetrics scaled;
    scaled.pad = toPixels(pad);
    scaled.labelColumn = toPixels(labelColumn);
    scaled.valueColumn = toPixels(valueColumn);
    scaled.minPlotWidth = toPixels(minPlotWidth);
    scaled.minRowHeight = toPixels(minRowHeight);
    scaled.minBarHeight = toPixels(minBarHeight);
    scaled.barGap = toPixels(barGap);
    scaled.guideLabelDx = toPixels(guideLabelDx);
    scaled.guideLabelRise = toPixels(guideLabelRise);
    scaled.valueGap = toPixels(valueGap);
    scaled.textRise = toPixels(textRise);
    scaled.guideLabelGap = toPixels(guideLabelGap);
    return scaled;
}

double BarLayout::BarTop(std::size_t index, const BarMetrics& metrics) const
{
    const double rowTop = metrics.pad + static_cast<double>(index) * rowHeight;
    return rowTop + (rowHeight - barHeight) * 0.5;
}

double BarLayout::BarLength(double value) const
{
    // Written with negations so that a value that is not a number also gives no length.
    if (!(value > 0.0) || !(largestValue > 0.0)) {
        return 0.0;
    }
    return value / largestValue * plotWidth;
}

double BarLayout::XOf(double percentage) const
{
    // Divides by the scale without a check, so largestValue must be above zero here.
    return plotLeft + percentage * plotWidth / largestValue;
}

double BarLayout::RowsBottom(std::size_t barCount, const BarMetrics& metrics) const
{
    return metrics.pad + static_cast<double>(barCount) * rowHeight;
}

double BarLayout::LabelRoom(const BarMetrics& metrics) const
{
    return std::max(plotLeft - metrics.pad - metrics.valueGap, 0);
}

int BarLayout::BarAt(double y, std::size_t barCount, const BarMetrics& metrics) const
{
    // Tested before the cast, which would turn a position just above the first row into row 0.
    if (rowHeight <= 0 || y < metrics.pad) {
        return -1;
    }
    // The gap around a bar counts as its row: with pad 10 and rows of 25, y = 36 gives row 1.
    const auto row = static_cast<std::size_t>((y - metrics.pad) / rowHeight);
    return row < barCount ? static_cast<int>(row) : -1;
}

BarLayout ComputeBarLayout(int width, int height, std::size_t barCount, double largestValue, const BarMetrics& metrics)
{
    BarLayout layout;
    // No bars must not divide by zero.
    const int divisor = barCount >= 2 ? static_cast<int>(barCount) : 1;
    // Whole pixels: height 400, pad 10 and 15 bars give 380 / 15 = 25, leaving 5 spare. The
    // minimum can push rows past the page's bottom.
    layout.rowHeight = std::max(metrics.minRowHeight, (height - 2 * metrics.pad) / divisor);
    layout.barHeight = std::max(metrics.minBarHeight, layout.rowHeight - metrics.barGap);
    layout.plotLeft = metrics.pad + metrics.labelColumn;
    layout.plotWidth =
        std::max(metrics.minPlotWidth, width - (metrics.valueColumn + metrics.labelColumn + 2 * metrics.pad));
    layout.largestValue = largestValue;
    return layout;
}

std::vector<double> BarGuidePercentages(double largestValue)
{
    static constexpr double kGuides[] = {1.0, 5.0, 10.0, 25.0, 50.0, 100.0};
    std::vector<double> guides;
    for (const double guide : kGuides) {
        // A guide may lie up to 5% beyond the largest value: 9.6 still gets the 10% guide (limit
        // 10.08), 9.5 does not (9.975). The guides ascend, so the first one too large ends the
        // list.
        if (guide > 1.05 * largestValue) {
            break;
        }
        guides.push_back(guide);
    }
    return guides;
}

std::string BarGuideLabel(double percentage)
{
    return GeneralText(percentage) + "%";
}

}  // namespace Orvanta

namespace Orvanta {

BarAxis LayoutBarAxis(const BarLayout& layout, const BarMetrics& metrics, const TextWidthMeasure& measure)
{
    BarAxis axis;
    const double rowY = metrics.pad - metrics.guideLabelRise;
    axis.guides = BarGuidePercentages(layout.largestValue);
    // Right to left, so that the larger percentages keep their labels.
    double nextStart = 0.0;
    bool any = false;
    for (std::size_t i = axis.guides.size(); i-- > 0;) {
        BarAxisText label;
        label.text = BarGuideLabel(axis.guides[i]);
        label.x = layout.XOf(axis.guides[i]) + metrics.guideLabelDx;
        label.y = rowY;
        label.width = measure(label.text);
        // A label that would run into the last one kept is dropped, but its guide stays in
        // axis.guides.
        if (any && label.x + label.width + metrics.guideLabelGap > nextStart) {
            continue;
        }
        nextStart = label.x;
        any = true;
        // Inserted at the front to keep the labels in ascending order.
        axis.labels.insert(axis.labels.begin(), std::move(label));
    }
    axis.title.text = FitLabel(kBarAxisTitle, layout.LabelRoom(metrics), measure);
    axis.title.width = measure(axis.title.text);
    // Ends valueGap before the plot, but never starts left of the padding.
    axis.title.x = std::max<double>(metrics.pad, layout.plotLeft - metrics.valueGap - axis.title.width);
    axis.title.y = rowY;
    return axis;
}

}  // namespace Orvanta
