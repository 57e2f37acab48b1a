#pragma once

// A large report for the chart benchmarks: 10,000 classifiers in 4 families
// and 200 genera, with times spread over several decades as in a busy world.

#include "report/ProfileReport.h"

#include <cmath>
#include <random>
#include <string>

namespace Orvanta {

namespace chart_bench {

inline ProfileReport LargeReport(int rows = 10000)
{
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> decade(-7.0, -2.0);
    std::uniform_real_distribution<double> rate(-2.0, 1.5);
    ProfileReport report;
    report.profileTicks = 1200;
    report.averagePace = 1.1;
    report.classifiers.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        ClassifierStats row;
        row.classifier = Classifier{1 + i % 4, 1 + (i / 4) % 50, 1 + i};
        if (i % 3 == 0) {
            row.name = "Agent number " + std::to_string(i);
        }
        row.updatesPerTick = std::pow(10.0, rate(random));
        row.timePerUpdate = std::pow(10.0, decade(random));
        row.timePerTick = row.updatesPerTick * row.timePerUpdate;
        row.totalUpdates = static_cast<std::int32_t>(row.updatesPerTick * report.profileTicks);
        report.totalAgentTime += row.timePerTick;
        report.classifiers.push_back(std::move(row));
    }
    return report;
}

}  // namespace chart_bench

}  // namespace Orvanta
