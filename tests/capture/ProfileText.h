#pragma once

#include "report/Classifier.h"

#include <string>
#include <vector>

namespace Orvanta {

namespace capture_test {

// A profile report text in the engine's layout with one row per classifier.
inline std::string ProfileText(const std::vector<Classifier>& rows)
{
    std::string text = "Profile ticks: 1200 Average PACE: 0.97 \n";
    text += "1 Jan 2024 - tester - 2.286\n\n";
    text += "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n";
    for (const Classifier& row : rows) {
        text += row.ToString() + ", 1200, 1, 0.0005, 0.0005\n";
    }
    text += "\nTotal average time spent on agent updates: 0.25 \n";
    return text;
}

// count classifiers 2 10 1, 2 10 2, ...
inline std::vector<Classifier> NumberedClassifiers(int count)
{
    std::vector<Classifier> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back({2, 10, i});
    }
    return rows;
}

}  // namespace capture_test

}  // namespace Orvanta
