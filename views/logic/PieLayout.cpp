/*
 * Works out the places of a pie and its legend from the page size. ComputePieGeometry settles the
 * width of the pie's column, and the legend's left edge and width follow from it. The legend's
 * rows depend on the height alone. Metrics must be in the same pixels as the page, so they are
 * scaled first.
 */
#include "views/logic/PieLayout.h"

#include <algorithm>

namespace Orvanta {

PieMetrics PieMetrics::Scaled(const std::function<int(int)>& toPixels) const
{
    PieMetrics scaled;
    scaled.pad = toPixels(pad);
    scaled.legendWidth = toPixels(legendWidth);
    scaled.minPieWidth = toPixels(minPieWidth);
    scaled.legendRowHeight = toPixels(legendRowHeight);
    scaled.swatch = toPixels(swatch);
    scaled.swatchGap = toPixels(swatchGap);
    scaled.highlightInset = toPixels(highlightInset);
    scaled.cardOffset = toPixels(cardOffset);
    scaled.cardPadX = toPixels(cardPadX);
    scaled.cardPadY = toPixels(cardPadY);
    return scaled;
}

PieGeometry ComputePieGeometry(int width, int height, const PieMetrics& metrics)
{
    PieGeometry geometry;
    // The pie's column is no wider than the pie is high, so that on a wide
    // page the room beside it goes to the legend.
    const double pieHeight = height - 2 * metrics.pad;
    // The minimum is applied last and wins on a narrow page. With the default metrics, 1000 x 400
    // leaves 632 across and 368 down, so the column is 368; at 600 x 400 it is 232.
    geometry.pieWidth = std::max(
        static_cast<double>(metrics.minPieWidth),
        std::min(static_cast<double>(width - (3 * metrics.pad + metrics.legendWidth)), std::max(pieHeight, 0.0)));
    geometry.centreX = metrics.pad + 0.5 * geometry.pieWidth;
    geometry.centreY = metrics.pad + 0.5 * pieHeight;
    geometry.radius = std::min(pieHeight, geometry.pieWidth) * 0.45;
    return geometry;
}

double PieLegendX(const PieGeometry& geometry, const PieMetrics& metrics)
{
    return geometry.pieWidth + 2 * metrics.pad;
}

double PieLegendRoom(const PieGeometry& geometry, const PieMetrics& metrics, int width)
{
    return std::max(width - metrics.pad - PieLegendX(geometry, metrics), 0.0);
}

double PieLegendRowTop(const PieMetrics& metrics, std::size_t row)
{
    return metrics.pad + static_cast<double>(row + 1) * metrics.legendRowHeight;
}

std::size_t PieLegendRowsShown(int height, const PieMetrics& metrics, std::size_t sliceCount)
{
    std::size_t rows = 0;
    int y = metrics.pad + metrics.legendRowHeight;
    // The whole row must fit: with the defaults and height 100, rows end at 56 and 76, the next
    // would end at 96, past 84, so 2 are shown.
    while (rows < sliceCount && y + metrics.legendRowHeight <= height - metrics.pad) {
        ++rows;
        y += metrics.legendRowHeight;
    }
    return rows;
}

}  // namespace Orvanta
