/*
 * Fits straight lines to agent counts over time and ranks classifiers by how fast they grow.
 * SeriesFromReports turns reports into one series per classifier, GrowthOf fits a series,
 * RankPileUps fits and sorts many, and GrowthText puts a slope into words. The functions share no
 * state, and a slope means something only where known is true.
 */
#include "capture/WatchGrowth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace Orvanta {

Growth GrowthOf(std::span<const CountPoint> points)
{
    Growth growth;
    double sumT = 0.0;
    double sumA = 0.0;
    double first = 0.0;
    double last = 0.0;
    std::size_t n = 0;
    for (const CountPoint& p : points) {
        if (!std::isfinite(p.hours) || !std::isfinite(p.agents)) {
            continue;
        }
        // The readings may come in any order, so the span runs from the smallest hour to the
        // largest, not between the ends of the list.
        first = n == 0 ? p.hours : std::min(first, p.hours);
        last = n == 0 ? p.hours : std::max(last, p.hours);
        sumT += p.hours;
        sumA += p.agents;
        ++n;
    }
    growth.points = n;
    growth.spanHours = last - first;
    // Points and span are already stored, so a caller still gets them while known is false. The
    // minimum of five points also keeps the later division by n - 2 valid.
    if (n < kMinGrowthPoints || growth.spanHours < kMinGrowthSpanHours) {
        return growth;
    }
    // Centred sums keep the arithmetic exact enough for hours-long watches.
    const double meanT = sumT / static_cast<double>(n);
    const double meanA = sumA / static_cast<double>(n);
    double stt = 0.0;
    double sta = 0.0;
    for (const CountPoint& p : points) {
        if (!std::isfinite(p.hours) || !std::isfinite(p.agents)) {
            continue;
        }
        stt += (p.hours - meanT) * (p.hours - meanT);
        sta += (p.hours - meanT) * (p.agents - meanA);
    }
    if (stt <= 0.0) {
        return growth;
    }
    // Counts 10, 12, 14, 16, 18 at hours 0 to 4 have means 14 and 2, so sta is 20, stt is 10 and
    // the slope is 2 an hour.
    growth.perHour = sta / stt;
    double residuals = 0.0;
    for (const CountPoint& p : points) {
        if (!std::isfinite(p.hours) || !std::isfinite(p.agents)) {
            continue;
        }
        const double r = p.agents - (meanA + growth.perHour * (p.hours - meanT));
        residuals += r * r;
    }
    // The line's own two parameters are taken off the number of readings, hence n - 2. Readings
    // exactly on the line give an error of 0, so any positive slope then counts as steady.
    growth.standardError = std::sqrt(residuals / static_cast<double>(n - 2) / stt);
    growth.known = true;
    growth.growsSteadily = growth.perHour > 0.0 && growth.perHour > 2.0 * growth.standardError;
    return growth;
}

std::vector<PileUp> RankPileUps(std::span<const ClassifierSeries> series)
{
    std::vector<PileUp> ranking;
    ranking.reserve(series.size());
    for (const ClassifierSeries& s : series) {
        PileUp pile;
        pile.classifier = s.classifier;
        pile.name = s.name;
        pile.growth = GrowthOf(s.points);
        if (!s.points.empty()) {
            const auto [firstIt, lastIt] =
                std::minmax_element(s.points.begin(), s.points.end(),
                                    [](const CountPoint& a, const CountPoint& b) { return a.hours < b.hours; });
            pile.firstAgents = firstIt->agents;
            pile.lastAgents = lastIt->agents;
        }
        ranking.push_back(std::move(pile));
    }
    // Gives (group, negated slope), so an ascending sort puts the fastest first: steady slopes of
    // 50 and 8 become (0, -50) and (0, -8). Unknown slopes share the value 0.0 and so fall back to
    // the order of their classifiers.
    const auto rank = [](const PileUp& p) {
        return std::make_tuple(p.growth.growsSteadily ? 0
                               : p.growth.known       ? 1
                                                      : 2,
                               p.growth.known ? -p.growth.perHour : 0.0);
    };
    std::stable_sort(ranking.begin(), ranking.end(), [&](const PileUp& a, const PileUp& b) {
        const auto ra = rank(a);
        const auto rb = rank(b);
        if (ra != rb) {
            return ra < rb;
        }
        return std::tie(a.classifier.family, a.classifier.genus, a.classifier.species) <
               std::tie(b.classifier.family, b.classifier.genus, b.classifier.species);
    });
    return ranking;
}

std::vector<ClassifierSeries> SeriesFromReports(std::span<const ProfileReport* const> reports)
{
    // The earliest time is found in a pass of its own because the reports may come in any order;
    // no hour is then negative.
    std::optional<CaptureTime> earliest;
    for (const ProfileReport* report : reports) {
        if (report != nullptr && report->capturedAt && (!earliest || *report->capturedAt < *earliest)) {
            earliest = report->capturedAt;
        }
    }
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, ClassifierSeries> byClassifier;
    if (!earliest) {
        return {};
    }
    for (const ProfileReport* report : reports) {
        if (report == nullptr || !report->capturedAt) {
            continue;
        }
        const double hours = std::chrono::duration<double, std::ratio<3600>>(*report->capturedAt - *earliest).count();
        for (const ClassifierStats& row : report->classifiers) {
            ClassifierSeries& s =
                byClassifier[std::make_tuple(row.classifier.family, row.classifier.genus, row.classifier.species)];
            s.classifier = row.classifier;
            // The first name that isn't empty is kept, even if a later report has another.
            if (s.name.empty()) {
                s.name = row.name;
            }
            const double agents = row.worldCount ? static_cast<double>(*row.worldCount) : row.updatesPerTick;
            s.points.push_back({hours, agents});
        }
    }
    std::vector<ClassifierSeries> series;
    series.reserve(byClassifier.size());
    for (auto& entry : byClassifier) {
        // The map's key order leaves the series sorted by family, genus and species.
        series.push_back(std::move(entry.second));
    }
    return series;
}

std::string GrowthText(const Growth& growth)
{
    if (!growth.known) {
        return "not known yet";
    }
    char buffer[64];
    const double rate = growth.perHour;
    // Rates from 10 up lose their decimals and smaller ones keep one: 119.6 gives "+120 an hour",
    // -3.46 gives "-3.5 an hour".
    if (std::fabs(rate) >= 10.0 || rate == 0.0) {
        std::snprintf(buffer, sizeof buffer, "%+.0f an hour", rate);
    } else {
        std::snprintf(buffer, sizeof buffer, "%+.1f an hour", rate);
    }
    return buffer;
}

}  // namespace Orvanta
