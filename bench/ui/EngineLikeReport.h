#pragma once

// A large report shaped like the engine's own: many classifiers of a few
// families, each with a short agent name and figures of the magnitudes a
// busy world shows, written as the CSV the program opens.

#include "report/ProfileReport.h"
#include "report/ReportWriter.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace Orvanta {

namespace Bench {

inline ProfileReport EngineLikeReport(int rows)
{
    static const char* const names[] = {"Norn",         "Grendel",      "Ettin",     "Carrot", "Lift cabin",
                                        "Bee hive",     "Hand",         "Seed pod",  "Door",   "Food dispenser",
                                        "Gravity pad",  "Butterfly",    "Sea snail", "Cheese", "Learning computer",
                                        "Gene splicer", "Hatchery egg", "Weather",   "Lamp",   "Music box"};
    std::mt19937 random(11);
    std::uniform_real_distribution<double> perUpdate(0.00001, 0.004);
    std::uniform_int_distribution<int> updates(0, 40000);
    ProfileReport report;
    report.profileTicks = 1200;
    report.averagePace = 0.962;
    report.classifiers.reserve(static_cast<std::size_t>(rows));
    double total = 0.0;
    for (int i = 0; i < rows; ++i) {
        ClassifierStats row;
        row.classifier = {1 + i % 3, 1 + (i / 3) % 100, 1 + i / 300};
        if (i % 11 != 0) {
            row.name = std::string(names[i % 20]) + " " + std::to_string(i % 997);
        }
        row.totalUpdates = updates(random);
        row.updatesPerTick = row.totalUpdates / 1200.0;
        row.timePerUpdate = row.totalUpdates > 0 ? perUpdate(random) : 0.0;
        row.timePerTick = row.timePerUpdate * row.updatesPerTick;
        total += row.timePerTick;
        report.classifiers.push_back(std::move(row));
    }
    report.totalAgentTime = total;
    return report;
}

// Writes the report of `rows` rows to a CSV file in the temporary folder
// (once per path and size) and returns its path.
inline std::filesystem::path EngineLikeCsv(int rows)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orvanta-bench-" + std::to_string(rows) + "-rows.csv");
    if (!std::filesystem::exists(path)) {
        const std::string text = FormatProfileReportCsv(EngineLikeReport(rows));
        const std::filesystem::path partial = path.string() + ".partial";
        {
            std::ofstream out(partial, std::ios::binary);
            out << text;
        }
        std::filesystem::rename(partial, path);
    }
    return path;
}

}  // namespace Bench

}  // namespace Orvanta
