/*
 * Turns a report into two independent sentences. The speed sentence sorts average PACE into bands.
 * The concentration sentence ranks the classifiers with a finite, positive time per tick and
 * counts how few of them reach the goal share. Neither half reads what the other works out.
 */
#include "views/logic/SummaryVerdict.h"

#include "views/logic/PieRanking.h"
#include "views/logic/TableFormat.h"
#include "views/logic/TextDirection.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvanta {

namespace {

constexpr double kAboutNormalBelow = 0.95;
constexpr double kAboutNormalAbove = 1.05;
constexpr double kMostOfTheTime = 0.8;

std::string SpeedText(double pace)
{
    // Tested first because NaN fails every comparison below and would otherwise reach llround.
    if (!std::isfinite(pace) || pace <= 0.0) {
        return "The report has no PACE, so how fast the world runs isn't known.";
    }
    if (pace < kAboutNormalBelow) {
        const long long spare = std::llround((1.0 - pace) * 100.0);
        return FormatText("The world runs at full speed, with about {} % of each tick to spare.", spare);
    }
    if (pace <= kAboutNormalAbove) {
        return "The world runs at about normal speed, with no time to spare.";
    }
    const double speed = 100.0 / pace;
    // Below 0.5 the rounding would print 0 %, so a PACE above 200 gets its own sentence; a PACE of
    // 1.47 gives 68 %.
    if (speed < 0.5) {
        return "The world runs far slower than normal, at less than 1 % of its speed.";
    }
    return FormatText("The world runs slower than normal, at about {} % of its speed.", std::llround(speed));
}

// A whole percentage that never claims more than the share: 79.6 % is "79 %".
long long PercentDown(double share)
{
    // The tiny addend makes up for binary rounding: 0.29 * 100 comes out just below 29 and would
    // be floored to 28.
    return static_cast<long long>(std::floor(share * 100.0 + 1e-9));
}

std::string ConcentrationText(const ProfileReport& report)
{
    // Holds pointers into the report's rows, so the report must outlive the ranking.
    std::vector<const ClassifierStats*> measured;
    double total = 0.0;
    for (const ClassifierStats& row : report.classifiers) {
        if (std::isfinite(row.timePerTick) && row.timePerTick > 0.0) {
            measured.push_back(&row);
            total += row.timePerTick;
        }
    }
    if (report.classifiers.empty()) {
        return {};
    }
    if (measured.empty() || !(total > 0.0) || !std::isfinite(total)) {
        return "No classifier took a measurable share of the agent time.";
    }
    const std::vector<const ClassifierStats*> ranked = RankByTimePerTick(std::move(measured));

    std::size_t count = 0;
    double taken = 0.0;
    // A sum that falls short of 80 % by rounding alone reaches it.
    const double enough = kMostOfTheTime * total * (1.0 - 1e-9);
    // The goal is above zero, so at least one row is taken. Times of 5, 3, 1 and 1 set a goal of
    // just under 8: the loop stops after 5 + 3 with count 2, and the text says 80 %.
    while (count < ranked.size() && taken < enough) {
        taken += ranked[count]->timePerTick;
        ++count;
    }
    // Adding in ranked order can round differently from the total, so the share is capped at 1.
    const double share = std::min(taken / total, 1.0);
    if (count == 1) {
        const std::string name = Isolated(NameOrKeyLabel(*ranked[0]));
        if (ranked.size() == 1) {
            return "One classifier, " + name + ", takes all of the agent time.";
        }
        return FormatText("One classifier, {}, takes {} % of the agent time.", name, PercentDown(share));
    }
    if (count == 2 && ranked.size() == 2) {
        return FormatText("Two classifiers share the agent time; the larger takes {} %.",
                          PercentDown(ranked[0]->timePerTick / total));
    }
    if (count == ranked.size()) {
        // No small group stands out: every classifier with time is needed.
        return FormatText("The agent time is spread over all {} classifiers that took any; the largest takes "
                          "{} %.",
                          ranked.size(), PercentDown(ranked[0]->timePerTick / total));
    }
    return FormatText("{} classifiers take {} % of the agent time.", count, PercentDown(share));
}

}  // namespace

SummaryVerdict ComputeSummaryVerdict(const ProfileReport& report)
{
    return SummaryVerdict{SpeedText(report.averagePace), ConcentrationText(report)};
}

}  // namespace Orvanta
