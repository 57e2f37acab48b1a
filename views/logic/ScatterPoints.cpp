#include "views/logic/ScatterPoints.h"

#include "views/logic/PieRanking.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvanta {

namespace {

bool IsCandidate(const ClassifierStats& row)
{
    return row.updatesPerTick > 0.0 && std::isfinite(row.updatesPerTick) && row.timePerUpdate > 0.0 &&
           std::isfinite(row.timePerUpdate);
}

}  // namespace

ScatterData BuildScatter(const ProfileReport& report)
{
    ScatterData data;
    data.hasData = !report.classifiers.empty();
    if (!data.hasData) {
        return data;
    }
    const std::vector<const ClassifierStats*> ranked =
        TopByTimePerTick(report.classifiers, kMostScatterPoints, IsCandidate);
    data.points.reserve(ranked.size());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const ClassifierStats& row = *ranked[i];
        ScatterPoint point;
        point.label = NameOrKeyLabel(row);
        point.classifier = row.classifier;
        point.title = KeyAndNameLabel(row);
        point.x = row.updatesPerTick;
        point.y = row.timePerUpdate;
        point.size = row.timePerTick;
        point.labelled = i < kMostScatterLabels;
        if (std::isfinite(point.size) && point.size > data.maxTimePerTick) {
            data.maxTimePerTick = point.size;
        }
        data.points.push_back(std::move(point));
    }
    return data;
}

bool ScatterHasPicture(const ScatterData& data)
{
    return data.hasData && !data.points.empty() && data.maxTimePerTick > 0.0;
}

double ScatterBubbleRadius(double size, double maxTimePerTick, double minRadius, double maxRadius)
{
    double ratio = maxTimePerTick > 0.0 ? size / maxTimePerTick : 0.0;
    if (!(ratio > 0.0)) {
        ratio = 0.0;
    }
    ratio = std::min(ratio, 1.0);
    return minRadius + (maxRadius - minRadius) * std::sqrt(ratio);
}

}  // namespace Orvanta
