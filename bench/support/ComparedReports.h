#pragma once

// The reports the comparison benchmarks compare: rows classifiers with
// species numbers from firstSpecies on, names from a few words, times drawn
// from seed. Two reports whose species ranges overlap share those
// classifiers; the rest are new or gone.

#include "report/ProfileReport.h"

#include <random>
#include <string>

namespace Orvanta::Bench {

inline ProfileReport MakeComparedReport(int rows, int firstSpecies, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> time(0.0, 0.002);
    const char* words[] = {"Norn", "grendel", "Ettin", "carrot", "Lift", "bee hive", "Gene Splicer"};
    ProfileReport report;
    report.totalAgentTime = 0.6;
    report.classifiers.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const int species = firstSpecies + i;
        ClassifierStats row;
        row.classifier = {1 + species % 3, 1 + (species / 3) % 40, 1 + species};
        row.name = std::string(words[species % 7]) + " " + std::to_string(species);
        row.totalUpdates = 100;
        row.updatesPerTick = 0.5;
        row.timePerTick = time(random);
        row.timePerUpdate = row.timePerTick / 100;
        row.worldCount = species % 50;
        report.classifiers.push_back(std::move(row));
    }
    return report;
}

}  // namespace Orvanta::Bench
