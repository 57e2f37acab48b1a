/*
 * Turns a profile report into the bubbles of a scatter plot and works out how large each is drawn.
 * BuildScatter ranks the rows that pass IsCandidate, cuts them to the plot limit and copies them
 * into points, after which ShareOutPoints marks the points that coincide. That last step goes back
 * to the whole report, because rows outside the plotted ones count as sharers too.
 */
#include "views/logic/ScatterPoints.h"

#include "views/logic/PieRanking.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace Orvanta {

namespace {

// A NaN already fails the comparison with zero, so the isfinite tests are there for infinity.
// Keeping NaN out also matters to PointKey, since a map needs keys with a consistent order.
bool IsCandidate(const ClassifierStats& row)
{
    return row.updatesPerTick > 0.0 && std::isfinite(row.updatesPerTick) && row.timePerUpdate > 0.0 &&
           std::isfinite(row.timePerUpdate);
}

using PointKey = std::pair<double, double>;

// The plotted points that lie exactly where other candidates lie: each gets
// the group's count and the first titles, and the group's label goes on its
// first point alone.
void ShareOutPoints(const ProfileReport& report, const std::vector<const ClassifierStats*>& plotted, ScatterData& data)
{
    // Keyed by the plotted rows alone, so a candidate outside the ranking is counted only where it
    // lies on a plotted point.
    std::map<PointKey, std::vector<const ClassifierStats*>> groups;
    for (const ClassifierStats* row : plotted) {
        groups.emplace(PointKey{row->updatesPerTick, row->timePerUpdate}, std::vector<const ClassifierStats*>{});
    }
    for (const ClassifierStats& row : report.classifiers) {
        if (IsCandidate(row)) {
            if (const auto group = groups.find(PointKey{row.updatesPerTick, row.timePerUpdate});
                group != groups.end()) {
                group->second.push_back(&row);
            }
        }
    }
    std::map<PointKey, bool> labelTaken;
    for (ScatterPoint& point : data.points) {
        const PointKey key{point.x, point.y};
        std::vector<const ClassifierStats*>& sharers = groups[key];
        if (sharers.size() <= 1) {
            continue;
        }
        if (point.sharerTitles.empty()) {
            // Ranked once per group: the first point of it sorts it.
            std::stable_sort(sharers.begin(), sharers.end(), RanksBefore);
        }
        // The full count is kept although the titles are cut: eleven sharers give a count of 11
        // and eight titles.
        point.sharers = sharers.size();
        for (std::size_t i = 0; i < sharers.size() && i < kMostSharersListed; ++i) {
            point.sharerTitles.push_back(KeyAndNameLabel(*sharers[i]));
        }
        bool& taken = labelTaken[key];
        if (taken) {
            point.labelled = false;
        } else if (point.labelled) {
            // Three sharers make the label end in " +2", as the named row isn't counted among the
            // others.
            point.label += " +" + std::to_string(sharers.size() - 1);
            taken = true;
        }
    }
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
        // An infinite size is left out, as dividing by it would shrink every finite bubble to the
        // smallest radius.
        if (std::isfinite(point.size) && point.size > data.maxTimePerTick) {
            data.maxTimePerTick = point.size;
        }
        data.points.push_back(std::move(point));
    }
    ShareOutPoints(report, ranked, data);
    return data;
}

bool ScatterHasPicture(const ScatterData& data)
{
    return data.hasData && !data.points.empty() && data.maxTimePerTick > 0.0;
}

double ScatterBubbleRadius(double size, double maxTimePerTick, double minRadius, double maxRadius)
{
    double ratio = maxTimePerTick > 0.0 ? size / maxTimePerTick : 0.0;
    // Written as a negation so that NaN takes this branch as well as zero and negative ratios.
    if (!(ratio > 0.0)) {
        ratio = 0.0;
    }
    ratio = std::min(ratio, 1.0);
    // With radii from 4 to 20, a size a quarter of the largest gives 4 + 16 x 0.5 = 12.
    return minRadius + (maxRadius - minRadius) * std::sqrt(ratio);
}

}  // namespace Orvanta
